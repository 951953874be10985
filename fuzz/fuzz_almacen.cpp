// The table store's reading side over a damaged chapter store or topic file: any bytes as
// an SQLite file (wrong tables, columns or types, damaged pages, a truncated file). Every
// table and index the viewer uses is opened, walked both ways, sought and read field by
// field, and the file is read as the topic browser reads its topic file; whatever the
// file holds, the readers answer or refuse with a reason.
//
// The last 13 bytes of the input give the keys sought; the rest, from its first byte, is
// the database, so that seeds are database files with a few bytes appended.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comun.hpp"
#include "formats/almacen.hpp"
#include "lugares/temas.hpp"

namespace {

struct TablaConocida {
    const char* nombre;
    std::vector<std::string> indices;
    std::vector<std::string> campos;
};

// The tables of the chapter store and of the topic file, with their indexes and fields.
const std::vector<TablaConocida>& Tablas() {
    static const std::vector<TablaConocida> tablas = {
        {"Libros", {"IdLibro"}, {"IdLibro", "Titulo", "IdParrafo"}},
        {"Capitulos", {"IdLibro", "IdCapitulo"}, {"IdLibro", "IdCapitulo", "Titulo", "IdParrafo"}},
        {"Parrafos",
         {"IdParrafo", "IdCapitulo", "Posicion"},
         {"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"}},
        {"Temas", {"IndiceTemas"}, {"IdTema", "Tema"}},
        {"Subtemas", {"IndiceSubtemas"}, {"IdTema", "SubTema", "IdReferencia"}},
        {"Referencias", {"IndiceReferencias"}, {"IdReferencia", "Comienzo", "Final"}},
    };
    return tablas;
}

// Reads every field of the row the cursor is on.
void LeerFila(const morva::Tabla& t, const TablaConocida& c) {
    for (const auto& campo : c.campos) {
        (void)t.Campo(campo);
        (void)t.Entero(campo);
        (void)t.Texto(campo);
    }
}

constexpr int kMaximoFilas = 500;  // a walk stops here: the store need not be small

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    FuzzedDataProvider entrada(datos, tamano);
    // FuzzedDataProvider takes integers from the end of the input.
    const int64_t claveEntera = entrada.ConsumeIntegral<int64_t>();
    const uint32_t letras = entrada.ConsumeIntegral<uint32_t>();
    const std::string claveTexto(reinterpret_cast<const char*>(&letras),
                                 entrada.ConsumeIntegralInRange<size_t>(0, sizeof letras));
    const std::string ruta = fuzz::Carpeta() + "texto.cap";
    fuzz::Escribir(ruta, entrada.ConsumeRemainingBytesAsString());

    std::string error;
    auto bd = morva::BaseDatos::Abrir(ruta, true, &error);
    if (!bd) {
        COMPROBAR(!error.empty());
        return 0;
    }
    for (const TablaConocida& c : Tablas()) {
        morva::Tabla t(*bd, c.nombre);
        if (!t.Valida()) {
            COMPROBAR(!t.ErrorString().empty());
            continue;
        }
        (void)t.NumeroFilas();
        for (const auto& campo : c.campos) (void)t.AnchoCampo(campo);
        // Insertion order first, then each index.
        std::vector<std::string> ordenes = {""};
        ordenes.insert(ordenes.end(), c.indices.begin(), c.indices.end());
        for (const std::string& indice : ordenes) {
            if (!indice.empty() && !t.SeleccionarIndice(indice)) continue;
            int n = 0;
            for (t.MoverPrimero(); !t.EOF_() && n < kMaximoFilas; t.MoverSiguiente(), ++n)
                LeerFila(t, c);
            n = 0;
            for (t.MoverUltimo(); t.EnFila() && n < kMaximoFilas; t.MoverAnterior(), ++n)
                LeerFila(t, c);
            if (indice.empty()) continue;
            for (const morva::Valor& clave :
                 {morva::Valor(claveEntera), morva::Valor(claveTexto), morva::Valor()}) {
                if (t.Buscar(morva::Tabla::Comparacion::Igual, clave)) LeerFila(t, c);
                if (t.Buscar(morva::Tabla::Comparacion::MayorOIgual, clave)) {
                    LeerFila(t, c);
                    t.MoverSiguiente();
                    if (t.EnFila()) LeerFila(t, c);
                }
            }
        }
    }
    bd.reset();

    // The topic browser's reading of the same file.
    morva::FicheroTemas temas;
    if (!temas.Abrir(ruta)) {
        COMPROBAR(!temas.ErrorString().empty());
        return 0;
    }
    const std::vector<std::string> lista = temas.Temas();
    for (size_t i = 0; i < lista.size() && i < 50; ++i) {
        const std::vector<morva::SubtemaListado> subtemas = temas.Subtemas(lista[i]);
        (void)temas.ContarCitas(subtemas);
        std::vector<int64_t> grupos;
        for (const auto& s : subtemas) grupos.push_back(s.idReferencia);
        const std::vector<morva::CitaTema> citas = temas.Citas(grupos);
        COMPROBAR(citas.size() <= size_t(32767));
    }
    (void)temas.Citas(std::vector<int64_t>{claveEntera});
    return 0;
}
