// The damaged-set table: each file of an indexed text set missing, empty, truncated at
// several sizes, of the wrong kind, or holding values out of range or out of order, taken
// through the viewer's own code (opening the text, then the word window and one chosen
// word) and through morva-buscar. Every case ends in one Spanish message that names the
// damaged file: the viewer keeps the text it had open (or, for a damaged word index, the
// text it just opened) and shows nothing from the damaged files; morva-buscar prints no
// answer and exits with 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "busqueda/biblioteca.hpp"
#include "formats/almacen.hpp"
#include "formats/diccionario.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/proceso.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/formpalabras.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;
namespace fs = std::filesystem;

// Paragraphs 1 to 5; "dios" is in 3 and 4.
const std::string kTexto =
    "#L Libro\r\n#C Uno\r\n#P 1\r\ndios es amor\r\n#P 2\r\ndios creó\r\n#P 3\r\nfin\r\n";

// Where the viewer meets the damage: opening the text, opening the word window, or
// reading the paragraphs of the chosen word "dios".
enum class Etapa { Apertura, Indice, Palabra };

struct Caso {
    const char* nombre;
    Etapa etapa;
    const char* archivo;  // the extension of the file both messages name
    const char* motivo;   // part of both messages
    std::function<void(const std::string& base)> danar;
};

void Escribir(const std::string& ruta, const std::string& bytes) {
    ASSERT_TRUE(pruebas::EscribirBytes(ruta, bytes)) << ruta;
}
void Recortar(const std::string& ruta, int64_t tamano) {
    fs::resize_file(ruta, uint64_t(tamano < 0 ? int64_t(fs::file_size(ruta)) + tamano : tamano));
}
void Mitad(const std::string& ruta) { fs::resize_file(ruta, fs::file_size(ruta) / 2); }
void Carpeta(const std::string& ruta) {
    fs::remove(ruta);
    fs::create_directory(ruta);
}
// A link in the file's place that leads nowhere.
void EnlaceRoto(const std::string& ruta) {
    fs::remove(ruta);
    fs::create_symlink(ruta + ".no-existe", ruta);
}
void Tuberia(const std::string& ruta) {
    fs::remove(ruta);
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0644), 0) << ruta;
}
void Sql(const std::string& ruta, const std::string& sql) {
    auto bd = BaseDatos::Abrir(ruta, false);
    ASSERT_TRUE(bd) << ruta;
    ASSERT_TRUE(bd->Ejecutar(sql)) << bd->ErrorString();
}
// Rewrites field bytes of dictionary record n (1-based): Contador at 16, Puntero at 18.
void Registro(const std::string& base, int n, int desplazamiento, const std::string& bytes) {
    std::string in1 = pruebas::LeerBytes(base + ".in1");
    in1.replace(size_t(n - 1) * kLongitudRegistro + size_t(desplazamiento), bytes.size(), bytes);
    Escribir(base + ".in1", in1);
}
std::string Entero16(int16_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Entero32(int32_t v) {
    std::string s;
    AnexarEntero32(s, v);
    return s;
}
// The record number of a word in the dictionary.
int NumeroDe(const std::string& base, const std::string& palabra) {
    IndicePalabras indice;
    if (!indice.Abrir(base)) return 0;
    RegistroDiccionario r;
    for (int n = 1; n <= indice.NumRegistros(); ++n)
        if (indice.Registro(n, r) && r.palabra() == palabra) return n;
    return 0;
}
// Writes paragraph numbers over the start of the block of "dios".
void BloqueDeDios(const std::string& base, const std::string& numeros) {
    IndicePalabras indice;
    ASSERT_TRUE(indice.Abrir(base));
    RegistroDiccionario r;
    ASSERT_TRUE(indice.Registro(NumeroDe(base, "dios"), r));
    std::string in2 = pruebas::LeerBytes(base + ".in2");
    in2.replace(size_t(r.Puntero), numeros.size(), numeros);
    Escribir(base + ".in2", in2);
}

const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        // The descriptor.
        {"sin descriptor", Etapa::Apertura, ".mvi", "no existe",
         [](const std::string& b) { fs::remove(b + ".mvi"); }},
        {"descriptor vacío (indexación sin terminar)", Etapa::Apertura, ".mvi", "vacío",
         [](const std::string& b) { Escribir(b + ".mvi", ""); }},
        {"descriptor de una línea", Etapa::Apertura, ".mvi", "una sola línea",
         [](const std::string& b) { Escribir(b + ".mvi", "Prueba\r\n"); }},
        {"descriptor que es una carpeta", Etapa::Apertura, ".mvi", "no es un archivo normal",
         [](const std::string& b) { Carpeta(b + ".mvi"); }},
        {"descriptor que es una tubería", Etapa::Apertura, ".mvi", "no es un archivo normal",
         [](const std::string& b) { Tuberia(b + ".mvi"); }},
        {"descriptor que es un enlace roto", Etapa::Apertura, ".mvi", "no existe",
         [](const std::string& b) { EnlaceRoto(b + ".mvi"); }},
        // The source text.
        {"sin texto", Etapa::Apertura, ".txt", "no existe",
         [](const std::string& b) { fs::remove(b + ".txt"); }},
        {"texto vacío", Etapa::Apertura, ".txt", "Indexe el texto de nuevo",
         [](const std::string& b) { Escribir(b + ".txt", ""); }},
        {"texto truncado a la mitad", Etapa::Apertura, ".txt", "Indexe el texto de nuevo",
         [](const std::string& b) { Mitad(b + ".txt"); }},
        {"texto que es una carpeta", Etapa::Apertura, ".txt", "no es un archivo normal",
         [](const std::string& b) { Carpeta(b + ".txt"); }},
        {"texto que es una tubería", Etapa::Apertura, ".txt", "no es un archivo normal",
         [](const std::string& b) { Tuberia(b + ".txt"); }},
        // The exact name wins even as a dead link; a name in another letter case is taken
        // whatever it is, so a folder there is refused by its own name.
        {"texto que es un enlace roto junto a un .TXT", Etapa::Apertura, ".txt", "no existe",
         [](const std::string& b) {
             fs::copy_file(b + ".txt", b + ".TXT");
             EnlaceRoto(b + ".txt");
         }},
        {"sólo una carpeta .TXT", Etapa::Apertura, ".TXT", "no es un archivo normal",
         [](const std::string& b) {
             fs::remove(b + ".txt");
             fs::create_directory(b + ".TXT");
         }},
        // The chapter store.
        {"sin almacén", Etapa::Apertura, ".cap", "No existe el almacén",
         [](const std::string& b) { fs::remove(b + ".cap"); }},
        {"almacén vacío", Etapa::Apertura, ".cap", "almacén de capítulos",
         [](const std::string& b) { Escribir(b + ".cap", ""); }},
        {"almacén truncado a 100 bytes", Etapa::Apertura, ".cap", "almacén de capítulos",
         [](const std::string& b) { Recortar(b + ".cap", 100); }},
        {"almacén truncado a 4096 bytes", Etapa::Apertura, ".cap", "almacén de capítulos",
         [](const std::string& b) { Recortar(b + ".cap", 4096); }},
        {"almacén truncado a la mitad", Etapa::Apertura, ".cap", "almacén de capítulos",
         [](const std::string& b) { Mitad(b + ".cap"); }},
        {"un texto en lugar del almacén", Etapa::Apertura, ".cap", "almacén de capítulos válido",
         [](const std::string& b) {
             fs::copy_file(b + ".txt", b + ".cap", fs::copy_options::overwrite_existing);
         }},
        {"almacén que es una carpeta", Etapa::Apertura, ".cap", "no es un archivo normal",
         [](const std::string& b) { Carpeta(b + ".cap"); }},
        {"almacén sin ningún párrafo", Etapa::Apertura, ".cap", "ningún párrafo",
         [](const std::string& b) { Sql(b + ".cap", "DELETE FROM Parrafos"); }},
        {"almacén sin la tabla Parrafos", Etapa::Apertura, ".cap", "\"Parrafos\"",
         [](const std::string& b) { Sql(b + ".cap", "DROP TABLE Parrafos"); }},
        {"almacén sin el párrafo 1", Etapa::Apertura, ".cap", "no tiene el párrafo 1",
         [](const std::string& b) {
             Sql(b + ".cap", "UPDATE Parrafos SET IdParrafo = 9 WHERE IdParrafo = 1");
         }},
        {"último IdParrafo 2147483647", Etapa::Apertura, ".cap", "número de párrafo 2147483647",
         [](const std::string& b) {
             Sql(b + ".cap", "UPDATE Parrafos SET IdParrafo = 2147483647 WHERE IdParrafo = 5");
         }},
        {"último IdParrafo negativo", Etapa::Apertura, ".cap", "número de párrafo",
         [](const std::string& b) {
             Sql(b + ".cap", "UPDATE Parrafos SET IdParrafo = -IdParrafo");
         }},
        {"Posicion del último párrafo fuera del texto", Etapa::Apertura, ".txt",
         "Indexe el texto de nuevo",
         [](const std::string& b) {
             Sql(b + ".cap", "UPDATE Parrafos SET Posicion = 1099511627776 WHERE IdParrafo = 5");
         }},
        // The dictionary and the postings file.
        {"sin diccionario", Etapa::Indice, ".in1", "No se puede abrir el diccionario",
         [](const std::string& b) { fs::remove(b + ".in1"); }},
        {"sin archivo de apariciones", Etapa::Indice, ".in2", "No se puede abrir el archivo",
         [](const std::string& b) { fs::remove(b + ".in2"); }},
        {"diccionario vacío", Etapa::Indice, ".in2", "debería tener 0 bytes",
         [](const std::string& b) { Escribir(b + ".in1", ""); }},
        {"diccionario sin su último byte", Etapa::Indice, ".in1", "múltiplo de 22",
         [](const std::string& b) { Recortar(b + ".in1", -1); }},
        {"diccionario sin su último registro", Etapa::Indice, ".in2", "no corresponde",
         [](const std::string& b) { Recortar(b + ".in1", -kLongitudRegistro); }},
        {"diccionario truncado a la mitad", Etapa::Indice, ".in1", "diccionario",
         [](const std::string& b) { Mitad(b + ".in1"); }},
        {"diccionario que es una tubería", Etapa::Indice, ".in1", "no es un archivo normal",
         [](const std::string& b) { Tuberia(b + ".in1"); }},
        {"archivo de apariciones vacío", Etapa::Indice, ".in2", "sólo da para 0",
         [](const std::string& b) { Escribir(b + ".in2", ""); }},
        {"archivo de apariciones truncado", Etapa::Indice, ".in2", "no corresponde",
         [](const std::string& b) { Recortar(b + ".in2", -4); }},
        {"diccionario desordenado", Etapa::Indice, ".in1", "no está en orden",
         [](const std::string& b) {
             // The words of the first two records change places; counts and offsets stay.
             std::string in1 = pruebas::LeerBytes(b + ".in1");
             std::swap_ranges(in1.begin(), in1.begin() + kLongitudPalabra,
                              in1.begin() + kLongitudRegistro);
             Escribir(b + ".in1", in1);
         }},
        {"Contador 0", Etapa::Indice, ".in1", "no está en ningún párrafo",
         [](const std::string& b) { Registro(b, NumeroDe(b, "dios"), 16, Entero16(0)); }},
        {"Contador 32767", Etapa::Indice, ".in1", "no apunta a su sitio",
         [](const std::string& b) { Registro(b, 1, 16, Entero16(32767)); }},
        {"Puntero que no es múltiplo de 4", Etapa::Indice, ".in1", "no apunta a su sitio",
         [](const std::string& b) { Registro(b, NumeroDe(b, "dios"), 18, Entero32(2)); }},
        {"Puntero fuera del archivo", Etapa::Indice, ".in1", "no apunta a su sitio",
         [](const std::string& b) { Registro(b, NumeroDe(b, "dios"), 18, Entero32(INT32_MAX)); }},
        // The paragraphs of a word.
        {"párrafo 40000 en las apariciones", Etapa::Palabra, ".in2", "párrafo 40000",
         [](const std::string& b) { BloqueDeDios(b, Entero32(3) + Entero32(40000)); }},
        {"párrafo 6 en un texto de 5", Etapa::Palabra, ".in2", "sólo tiene 5",
         [](const std::string& b) { BloqueDeDios(b, Entero32(3) + Entero32(6)); }},
        {"párrafos desordenados", Etapa::Palabra, ".in2", "orden creciente",
         [](const std::string& b) { BloqueDeDios(b, Entero32(4) + Entero32(3)); }},
        {"párrafo negativo", Etapa::Palabra, ".in2", "orden creciente",
         [](const std::string& b) { BloqueDeDios(b, Entero32(-3) + Entero32(4)); }},
    };
    return casos;
}

class DamagedSets : public ::testing::Test {
  protected:
    void SetUp() override {
        plataforma::EstablecerDialogos(&dialogos);
        carpeta = dir.path().toStdString() + "/";
        ASSERT_TRUE(CrearPlantillas(carpeta));
        MV::Reiniciar();
        ventana = std::make_unique<MDIForm1>();
        ConectarBusqueda(*ventana);
        MV::RutaPrograma = dir.path() + QLatin1Char('/');
        ventana->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        MV::CerrarTexto();
        ventana.reset();
        plataforma::EstablecerDialogos(nullptr);
    }

    // Indexes kTexto as nombre.txt with the given title; returns the base path.
    std::string Indexar(const std::string& nombre, const std::string& titulo) {
        const std::string base = carpeta + nombre;
        fs::remove_all(base + ".mvi");
        fs::remove_all(base + ".txt");
        fs::remove_all(base + ".cap");
        fs::remove_all(base + ".in1");
        fs::remove_all(base + ".TXT");
        EXPECT_TRUE(prueba::IndexarTextoUtf8(carpeta, base, kTexto, {.titulo = titulo}));
        return base;
    }

    bool AbrirEnElVisor(const std::string& base) {
        MV::LineaOrdenes = QString::fromStdString(base + ".mvi");
        return MV::AbrirTexto();
    }

    plataforma::DialogosGuionados dialogos;
    QTemporaryDir dir;
    std::string carpeta;
    std::unique_ptr<MDIForm1> ventana;
};

TEST_F(DamagedSets, EachDamageGivesAMessageNamingTheFile) {
    const std::string previo = Indexar("previo", "Previo");
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        const std::string base = Indexar("danado", "Dañado");
        c.danar(base);
        const QString archivo = QString::fromStdString(base + c.archivo);
        const QString motivo = QString::fromUtf8(c.motivo);

        // The viewer, with another text open.
        ASSERT_TRUE(AbrirEnElVisor(previo));
        dialogos.llamadas.clear();
        const bool abierto = AbrirEnElVisor(base);
        EXPECT_EQ(abierto, c.etapa != Etapa::Apertura);
        if (c.etapa == Etapa::Apertura) {
            // The text open before stays open, on view.
            EXPECT_EQ(MV::RutaTexto.toStdString(), previo);
            EXPECT_EQ(MV::TituloTexto, QStringLiteral("Previo"));
            EXPECT_TRUE(MV::TextoAbierto());
        } else if (abierto) {
            FormPalabras* f = VentanasBusqueda::Palabras;
            ASSERT_NE(f, nullptr);
            const bool activa = f->Activar();
            EXPECT_EQ(activa, c.etapa == Etapa::Palabra);
            if (activa) {
                f->Text1->setText(QStringLiteral("dios"));
                f->ElegirPalabra();
                EXPECT_EQ(MV::NumPalabras, -1);  // nothing chosen
            }
            EXPECT_TRUE(MV::TextoAbierto());
            EXPECT_EQ(MV::RutaTexto.toStdString(), base);
        }
        const QStringList mensajes = dialogos.Mensajes();
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].contains(archivo)) << mensajes[0].toStdString();
        EXPECT_TRUE(mensajes[0].contains(motivo)) << mensajes[0].toStdString();

        // morva-buscar.
        pruebas::Limites lim;
        lim.segundos = 20;
        const pruebas::Ejecucion e = pruebas::Ejecutar({MORVA_BUSCAR, base + ".mvi", "dios"}, lim);
        EXPECT_FALSE(e.colgado);
        EXPECT_EQ(e.estado, 2) << e.salida;
        EXPECT_EQ(e.salida.rfind("morva-buscar: ", 0), 0u) << e.salida;
        EXPECT_NE(e.salida.find(archivo.toStdString()), std::string::npos) << e.salida;
        EXPECT_NE(e.salida.find(c.motivo), std::string::npos) << e.salida;

        // The library of the folder: the same file and reason, and the text left out of the
        // search (a damaged block only when the search reads it). A descriptor that is
        // missing or a folder is no text to list; a dead link in its place is a damaged one.
        // The word index is read through after the listing (ComprobarIndices, as the window
        // does it), or else before the text's first search.
        biblioteca::Biblioteca primera;
        primera.PonerCarpetas({carpeta});
        primera.Actualizar();
        biblioteca::Biblioteca libreria;
        libreria.PonerCarpetas({carpeta});
        libreria.Actualizar();
        libreria.ComprobarIndices();
        const auto& textos = libreria.Textos();
        const auto t = std::find_if(textos.begin(), textos.end(),
                                    [&](const auto& x) { return x.descriptor == base + ".mvi"; });
        const fs::file_status mvi = fs::symlink_status(base + ".mvi");
        if (!fs::exists(mvi) || fs::is_directory(mvi)) {
            EXPECT_EQ(t, textos.end());
        } else {
            ASSERT_NE(t, textos.end());
            const size_t indice = size_t(t - textos.begin());
            EXPECT_EQ(t->estado == biblioteca::Estado::Listo, c.etapa == Etapa::Palabra);
            Consulta consulta;
            std::string error;
            ASSERT_TRUE(AnalizarConsulta({"dios"}, consulta, error));
            const auto r = libreria.Buscar(consulta);
            EXPECT_NE(std::find(r.omitidos.begin(), r.omitidos.end(), indice), r.omitidos.end());
            const auto buscada = primera.Buscar(consulta);
            EXPECT_EQ(buscada.omitidos, r.omitidos);
            for (const auto* b : {&libreria, &primera}) {
                const auto& danado = b->Textos()[indice];
                EXPECT_EQ(danado.estado, biblioteca::Estado::Danado);
                EXPECT_EQ(danado.archivo, archivo.toStdString());
                EXPECT_NE(danado.motivo.find(c.motivo), std::string::npos) << danado.motivo;
            }
        }
        MV::CerrarTexto();
    }
}

// The undamaged set, for contrast: both find the word.
TEST_F(DamagedSets, TheSoundSetAnswers) {
    const std::string base = Indexar("sano", "Sano");
    ASSERT_TRUE(AbrirEnElVisor(base));
    ASSERT_TRUE(VentanasBusqueda::Palabras->Activar());
    const pruebas::Ejecucion e = pruebas::Ejecutar({MORVA_BUSCAR, base + ".mvi", "dios"});
    EXPECT_EQ(e.estado, 0) << e.salida;
    EXPECT_EQ(e.salida, "2\n3\n4\n");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

}  // namespace
}  // namespace morva
