// The library of texts: what it lists (title, size, state with its reason), how it follows
// the folder, and its search across texts against each text searched alone, through the
// core and through morva-buscar --biblioteca.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "busqueda/biblioteca.hpp"
#include "busqueda/comprobar_conjunto.hpp"
#include "busqueda/consulta.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/texto_indexado.hpp"

namespace morva {
namespace {

namespace fs = std::filesystem;
using biblioteca::Biblioteca;
using biblioteca::Estado;

struct Salida {
    int codigo = -1;
    std::string out, err;
};

Salida Ejecutar(const QStringList& argumentos, int ms = 60000) {
    QProcess p;
    p.start(QStringLiteral(MORVA_BUSCAR), argumentos);
    p.waitForFinished(ms);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Indexes a text (UTF-8 here, Windows-1252 on disk) as carpeta/nombre.txt.
std::string Indexar(const fs::path& carpeta, const std::string& nombre, const std::string& titulo,
                    const std::string& texto) {
    const std::string dir = carpeta.string() + "/";
    EXPECT_TRUE(CrearPlantillas(dir));
    const std::string base = dir + nombre;
    EXPECT_TRUE(prueba::IndexarTextoUtf8(dir, base, texto, {.titulo = titulo}));
    return base;
}

// The source text made newer than its index by a minute.
void Modificar(const std::string& base) {
    const fs::path txt = base + ".txt";
    fs::last_write_time(txt, fs::last_write_time(base + ".mvi") + std::chrono::minutes(1));
}

Consulta Q(std::vector<std::string> partes) {
    Consulta c;
    std::string error;
    EXPECT_TRUE(AnalizarConsulta(partes, c, error)) << error;
    return c;
}

const char* const kUno =
    "#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\nEn el principio creó Dios\r\n"
    "#P 2\r\nY dijo Dios: sea la luz, y amor\r\n";
const char* const kDos = "#L Cartas\r\n#P 1\r\nDios es amor\r\n#P 2\r\nel amor todo lo puede\r\n";

TEST(Biblioteca, ListsTitleSizeAndStateOfEachText) {
    pruebas::CarpetaTemporal carpeta("biblioteca_lista");
    const std::string uno = Indexar(carpeta.Ruta(), "uno", "  Primero  ", kUno);
    const std::string dos = Indexar(carpeta.Ruta(), "dos", "Segundo", kDos);
    const std::string tres = Indexar(carpeta.Ruta(), "tres", "Tercero", kDos);
    const std::string cuatro = Indexar(carpeta.Ruta(), "cuatro", "Cuarto", kUno);
    // A subfolder is not walked; other files are not texts.
    fs::create_directory(carpeta.Ruta() / "sub");
    Indexar(carpeta.Ruta() / "sub", "cinco", "Quinto", kUno);
    Modificar(tres);
    fs::remove(cuatro + ".cap");

    Biblioteca b;
    b.PonerCarpetas({carpeta.Ruta().string() + "/", carpeta.Ruta().string()});
    const auto& textos = b.Actualizar();
    ASSERT_EQ(textos.size(), 4u);
    struct Esperado {
        std::string base, titulo;
        Estado estado;
        const char* archivo;
        const char* motivo;
    };
    const std::vector<Esperado> esperados = {
        {cuatro, "Cuarto", Estado::Danado, ".cap", "No existe el almacén de capítulos"},
        {dos, "Segundo", Estado::Listo, "", ""},
        {tres, "Tercero", Estado::Desfasado, ".txt", "Indexe el texto de nuevo"},
        {uno, "Primero", Estado::Listo, "", ""},
    };
    for (size_t i = 0; i < esperados.size(); ++i) {
        const auto& e = esperados[i];
        SCOPED_TRACE(e.titulo);
        EXPECT_EQ(textos[i].descriptor, e.base + ".mvi");
        EXPECT_EQ(textos[i].titulo, e.titulo);
        EXPECT_EQ(textos[i].tamano, int64_t(fs::file_size(e.base + ".txt")));
        EXPECT_EQ(textos[i].estado, e.estado);
        EXPECT_EQ(textos[i].archivo, *e.archivo ? e.base + e.archivo : "");
        EXPECT_NE(textos[i].motivo.find(e.motivo), std::string::npos) << textos[i].motivo;
    }

    // The search names and skips the stale and the damaged text; "amor" is in both others.
    auto r = b.Buscar(Q({"dios", "Y", "amor"}));
    EXPECT_EQ(r.buscados, 2u);
    EXPECT_EQ(r.omitidos, (std::vector<size_t>{0, 2}));
    ASSERT_EQ(r.textos.size(), 2u);
    EXPECT_EQ(r.textos[0].texto, 1u);
    EXPECT_EQ(r.textos[0].aciertos, (std::vector<int32_t>{2}));
    EXPECT_EQ(r.textos[1].texto, 3u);
    EXPECT_EQ(r.textos[1].aciertos, (std::vector<int32_t>{4}));
    EXPECT_EQ(r.total, 2);

    // The folder changes: a text indexed again, one gone, one new.
    Indexar(carpeta.Ruta(), "tres", "Tercero otra vez", kDos);
    fs::remove(dos + ".mvi");
    Indexar(carpeta.Ruta(), "seis", "Sexto", kUno);
    b.Actualizar();
    std::vector<std::pair<std::string, Estado>> vistos;
    for (const auto& t : b.Textos()) vistos.emplace_back(t.titulo, t.estado);
    EXPECT_EQ(vistos,
              (std::vector<std::pair<std::string, Estado>>{{"Cuarto", Estado::Danado},
                                                           {"Sexto", Estado::Listo},
                                                           {"Tercero otra vez", Estado::Listo},
                                                           {"Primero", Estado::Listo}}));
}

// A word that one text lacks is in none of its paragraphs: "O" still answers from the other
// word there, "Y" gives nothing; a word no text has is reported. The same answers when each
// text gives its pages back after its search (the next search reads them again).
TEST(Biblioteca, AWordMissingInOneTextCountsAsFoundNowhereThere) {
    pruebas::CarpetaTemporal carpeta("biblioteca_ausente");
    Indexar(carpeta.Ruta(), "a", "A", kUno);  // no "puede"
    Indexar(carpeta.Ruta(), "b", "B", kDos);
    for (const bool soltar : {false, true}) {
        SCOPED_TRACE(soltar ? "pages given back after each text" : "pages kept");
        Biblioteca b;
        b.SoltarTrasBuscar(soltar);
        b.PonerCarpetas({carpeta.Ruta().string()});
        b.Actualizar();
        auto r = b.Buscar(Q({"luz", "O", "puede"}));
        ASSERT_EQ(r.textos.size(), 2u);
        EXPECT_EQ(r.textos[0].aciertos, (std::vector<int32_t>{4}));  // a: luz
        EXPECT_EQ(r.textos[1].aciertos, (std::vector<int32_t>{3}));  // b: puede
        EXPECT_TRUE(r.ausentes.empty());
        r = b.Buscar(Q({"luz", "Y", "puede"}));
        EXPECT_TRUE(r.textos.empty());
        r = b.Buscar(Q({"dios", "O", "zarza"}));
        EXPECT_EQ(r.total, 3);
        EXPECT_EQ(r.ausentes, std::vector<int>{1});
    }
}

// Between two searches, with no new look at the folder: a text indexed again answers from
// its new index (not from the files kept open), a text changed after its indexing is
// named and skipped, a text removed is damaged.
TEST(Biblioteca, ASearchSeesWhatChangedInTheFolderSinceTheLastOne) {
    pruebas::CarpetaTemporal carpeta("biblioteca_cambios");
    const std::string a = Indexar(carpeta.Ruta(), "a", "A", kUno);
    const std::string b = Indexar(carpeta.Ruta(), "b", "B", kUno);
    Biblioteca lib;
    lib.PonerCarpetas({carpeta.Ruta().string()});
    lib.Actualizar();
    auto r = lib.Buscar(Q({"amor"}));
    ASSERT_EQ(r.textos.size(), 2u);
    EXPECT_EQ(r.textos[0].aciertos, (std::vector<int32_t>{4}));

    Indexar(carpeta.Ruta(), "a", "A", kDos);
    fs::remove(b + ".in2");
    r = lib.Buscar(Q({"amor"}));
    ASSERT_EQ(r.textos.size(), 1u);
    EXPECT_EQ(r.textos[0].aciertos, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(r.omitidos, std::vector<size_t>{1});
    EXPECT_EQ(lib.Textos()[1].estado, Estado::Danado);
    EXPECT_EQ(lib.Textos()[1].archivo, b + ".in2");

    Modificar(a);
    r = lib.Buscar(Q({"amor"}));
    EXPECT_TRUE(r.textos.empty());
    EXPECT_EQ(r.omitidos, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(lib.Textos()[0].estado, Estado::Desfasado);
}

// A postings block out of order is met only when its word is read: that text is named and
// skipped, the others answer, and it stays damaged for the next search.
TEST(Biblioteca, ATextFoundDamagedDuringTheSearchIsSkippedAndNamed) {
    pruebas::CarpetaTemporal carpeta("biblioteca_bloque");
    Indexar(carpeta.Ruta(), "a", "A", kUno);
    const std::string b = Indexar(carpeta.Ruta(), "b", "B", kDos);
    // "amor" is in paragraphs 3 and 4 of b: make its block descend.
    IndicePalabras indice;
    ASSERT_TRUE(indice.Abrir(b));
    RegistroDiccionario r;
    int32_t puntero = -1;
    for (int n = 1; n <= indice.NumRegistros(); ++n)
        if (indice.Registro(n, r) && r.palabra() == "amor") puntero = r.Puntero;
    indice.Cerrar();
    ASSERT_GE(puntero, 0);
    std::string in2 = pruebas::LeerBytes(b + ".in2");
    std::string bloque;
    AnexarEntero32(bloque, 4);
    AnexarEntero32(bloque, 3);
    in2.replace(size_t(puntero), bloque.size(), bloque);
    // Same size, same second: only the search finds it.
    const auto momento = fs::last_write_time(b + ".in2");
    ASSERT_TRUE(pruebas::EscribirBytes(b + ".in2", in2));
    fs::last_write_time(b + ".in2", momento);

    Biblioteca lib;
    lib.PonerCarpetas({carpeta.Ruta().string()});
    lib.Actualizar();
    auto res = lib.Buscar(Q({"amor"}));
    EXPECT_EQ(res.omitidos, std::vector<size_t>{1});
    ASSERT_EQ(res.textos.size(), 1u);
    EXPECT_EQ(res.textos[0].texto, 0u);
    const auto& t = lib.Textos()[1];
    EXPECT_EQ(t.estado, Estado::Danado);
    EXPECT_EQ(t.archivo, b + ".in2");
    EXPECT_NE(t.motivo.find("orden creciente"), std::string::npos) << t.motivo;
    res = lib.Buscar(Q({"dios"}));
    EXPECT_EQ(res.omitidos, std::vector<size_t>{1});
}

// Every item runs exactly once: in a plain call, in calls from two threads at once (one of
// them finds the threads busy), and in a call made from inside an item.
TEST(ParaCada, EachItemOnceAlsoInCallsAtOnceAndFromInside) {
    std::vector<std::atomic<int>> solo(1000);
    biblioteca::ParaCada(solo.size(), [&](size_t i) { ++solo[i]; });
    std::vector<std::atomic<int>> a(300), b(300);
    auto repetir = [](std::vector<std::atomic<int>>& v) {
        for (int vuelta = 0; vuelta < 50; ++vuelta)
            biblioteca::ParaCada(v.size(), [&v](size_t i) { ++v[i]; });
    };
    std::thread otro(repetir, std::ref(b));
    repetir(a);
    otro.join();
    std::vector<std::atomic<int>> anidado(40);
    biblioteca::ParaCada(4, [&](size_t i) {
        biblioteca::ParaCada(10, [&, i](size_t j) { ++anidado[i * 10 + j]; });
    });
    auto todos = [](const std::vector<std::atomic<int>>& v, int veces) {
        return std::all_of(v.begin(), v.end(), [veces](const auto& x) { return x == veces; });
    };
    EXPECT_TRUE(todos(solo, 1));
    EXPECT_TRUE(todos(a, 50));
    EXPECT_TRUE(todos(b, 50));
    EXPECT_TRUE(todos(anidado, 1));
}

// Copies every indexed set of a folder (source text first, so that it is never newer than
// its index) into another.
void CopiarConjuntos(const fs::path& de, const fs::path& a) {
    for (const auto& e : fs::directory_iterator(de)) {
        if (e.path().extension() != ".mvi") continue;
        const fs::path base = e.path().parent_path() / e.path().stem();
        for (const char* ext : {".txt", ".cap", ".in1", ".in2", ".mdb", ".mvi"}) {
            const fs::path f = fs::path(base.string() + ext);
            if (fs::exists(f)) fs::copy_file(f, a / f.filename());
        }
    }
}

// morva-buscar --biblioteca against morva-buscar on each text alone: the same count for
// every text (a text without hits, or without one of the words of a "Y", has no line), and
// the total is their sum.
void CompararConCadaTexto(const fs::path& carpeta, const std::vector<QStringList>& consultas) {
    std::vector<std::string> descriptores;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".mvi") descriptores.push_back(e.path().string());
    std::sort(descriptores.begin(), descriptores.end());
    ASSERT_GE(descriptores.size(), 2u);
    for (const QStringList& consulta : consultas) {
        SCOPED_TRACE(consulta.join(' ').toStdString());
        const Salida s = Ejecutar(
            QStringList{"--biblioteca", QString::fromStdString(carpeta.string())} + consulta);
        EXPECT_EQ(s.codigo, 0) << s.err;
        std::string esperado;
        int64_t total = 0;
        for (const std::string& d : descriptores) {
            const Salida solo = Ejecutar(QStringList{QString::fromStdString(d)} + consulta);
            ASSERT_TRUE(solo.codigo == 0 || solo.codigo == 1) << solo.err;
            if (solo.codigo == 1) continue;  // a word the text lacks: a "Y" finds nothing
            const int64_t n = std::stoll(solo.out.substr(0, solo.out.find('\n')));
            if (n > 0) esperado += std::to_string(n) + "\t" + d + "\n";
            total += n;
        }
        esperado += "Total: " + std::to_string(total) + "\n";
        EXPECT_EQ(s.out, esperado);
    }
}

TEST(MorvaBuscarBiblioteca, AgreesTextByTextWithEachBundledSampleAlone) {
    pruebas::CarpetaTemporal carpeta("biblioteca_muestras");
    CopiarConjuntos(MORVA_TEXTOS, carpeta.Ruta());
    CompararConCadaTexto(carpeta.Ruta(), {{"de"},
                                          {"de", "Y", "la"},
                                          {"que", "Y", "el", "O", "los"},
                                          {"tierra", "Y", "la"},
                                          {"Y", "O", "Que", "Y", "vida"},
                                          {"\"de la\"", "Y", "que"}});
}

TEST(MorvaBuscarBiblioteca, SkipsAndNamesStaleAndDamagedTextsAndRefusesAnEmptyFolder) {
    pruebas::CarpetaTemporal carpeta("biblioteca_cli");
    const std::string uno = Indexar(carpeta.Ruta(), "uno", "Uno", kUno);
    const std::string dos = Indexar(carpeta.Ruta(), "dos", "Dos", kDos);
    const std::string tres = Indexar(carpeta.Ruta(), "tres", "Tres", kDos);
    Modificar(dos);
    fs::remove(tres + ".in1");
    const QString ruta = QString::fromStdString(carpeta.Ruta().string());
    Salida s = Ejecutar({"--biblioteca", ruta, "Dios", "Y", "amor"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "1\t" + uno + ".mvi\nTotal: 1\n");
    EXPECT_NE(s.err.find("se omite " + dos + ".mvi (índice anterior al texto): " + dos + ".txt"),
              std::string::npos)
        << s.err;
    EXPECT_NE(s.err.find("se omite " + tres + ".mvi (dañado): " + tres + ".in1"), std::string::npos)
        << s.err;
    EXPECT_NE(s.err.find("No se puede abrir el diccionario"), std::string::npos) << s.err;

    // A word no text has: the answer, and exit 1.
    s = Ejecutar({"--biblioteca", ruta, "dios", "O", "zarza"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, "2\t" + uno + ".mvi\nTotal: 2\n");
    EXPECT_NE(s.err.find("«zarza»"), std::string::npos) << s.err;

    pruebas::CarpetaTemporal vacia("biblioteca_vacia");
    fs::remove(uno + ".mvi");
    for (const QStringList& args :
         {QStringList{"--biblioteca", QString::fromStdString(vacia.Ruta().string()), "dios"},
          QStringList{"--biblioteca", ruta + "/no-existe", "dios"},
          QStringList{"--biblioteca", ruta, "dios"}}) {  // only stale or damaged texts left
        SCOPED_TRACE(args.join(' ').toStdString());
        s = Ejecutar(args);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_EQ(s.out, "");
        EXPECT_NE(s.err.find("morva-buscar: "), std::string::npos);
    }
    s = Ejecutar({"--biblioteca", ruta, "dios", "Y"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("falta una palabra"), std::string::npos) << s.err;
}

// The whole Bible beside the bundled samples.
TEST(MorvaBuscarBibliotecaBiblia, AgreesTextByTextWithEachTextAlone) {
    const fs::path biblia = MORVA_BIBLIA_PRUEBAS;
    if (!fs::exists(biblia)) GTEST_SKIP() << "no está " << biblia << " (módulo no instalado)";
    pruebas::CarpetaTemporal carpeta("biblioteca_biblia");
    CopiarConjuntos(MORVA_TEXTOS, carpeta.Ruta());
    fs::copy_file(biblia, carpeta.Ruta() / "biblia.txt");
    const std::string dir = carpeta.Ruta().string() + "/";
    ASSERT_TRUE(CrearPlantillas(dir));
    indexar::OpcionesIndexado op;
    op.rutaPrograma = dir;
    op.rutaTexto = dir + "biblia";
    op.tituloTexto = "Santa Biblia";
    ASSERT_EQ(indexar::IndexarTexto(op).estado, indexar::Estado::Completo);
    CompararConCadaTexto(carpeta.Ruta(),
                         {{"dios", "Y", "amor"}, {"y"}, {"jehová", "O", "señor", "Y", "casa"}});
}

}  // namespace
}  // namespace morva
