// Word search on the whole Bible's index: the listing for one keystroke (words typed
// with and without their accents), the "Y" and "O" queries of the two most frequent
// words and the phrase "de tal manera", answered by the search core and by SQLite FTS5
// over the same paragraphs; the ratios are printed at the end.
//
// Data: bench/data/biblia.mvi with its .txt, .in1 and .in2 (bench/preparar-textos.sh,
// then morva-indexar). Another indexed text can be named with MORVA_BENCH_TEXTO=RUTA.mvi.
// Without the data the program says so and ends without measuring.
//
// The FTS5 table is built in the setup from the source text's paragraphs: paragraph n
// runs from the n-th marker ("#" followed by L, C, T or P) to the next one, as the
// indexer numbers them; its rowid is n. The tokenizer keeps accents and takes '*' and
// '_' as word characters, as the dictionary does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "busqueda/contexto.hpp"
#include "busqueda/frases.hpp"
#include "busqueda/palabras.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace {

using namespace morva;

struct Datos {
    std::string rutaTexto;  // without extension
    DiccionarioPalabras diccionario;
    std::string primera, segunda;  // the two most frequent words (Windows-1252)
    int contadorPrimera = 0, contadorSegunda = 0;
    std::vector<std::string> tecleos;  // typed texts for the keystroke benchmark
    sqlite3* fts = nullptr;
    sqlite3_stmt* consultaY = nullptr;
    sqlite3_stmt* consultaO = nullptr;
    sqlite3_stmt* consultaFrase = nullptr;
    ContextoAciertos fuente;  // the source text, for the check of a phrase
    size_t aciertosFrase = 0, aciertosFraseFts = 0;
    size_t aciertosY = 0, aciertosO = 0, aciertosYFts = 0, aciertosOFts = 0;
};

Datos* datos = nullptr;

std::string LeerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Preparar(const std::string& mvi, std::string& error) {
    datos->rutaTexto = mvi.substr(0, mvi.size() - 4);
    if (!datos->diccionario.Abrir(datos->rutaTexto)) {
        error = datos->diccionario.ErrorString();
        return false;
    }
    const int32_t n = datos->diccionario.NumEntradas();
    // The two most frequent words; and every 97th word, typed letter by letter.
    RegistroDiccionario r;
    IndicePalabras indice;
    indice.Abrir(datos->rutaTexto);
    for (int32_t k = 1; k <= n; ++k) {
        if (!indice.Registro(k, r)) continue;
        const std::string w(r.palabra());
        if (r.Contador > datos->contadorPrimera) {
            datos->segunda = datos->primera, datos->contadorSegunda = datos->contadorPrimera;
            datos->primera = w, datos->contadorPrimera = r.Contador;
        } else if (r.Contador > datos->contadorSegunda) {
            datos->segunda = w, datos->contadorSegunda = r.Contador;
        }
        if (k % 97 == 0) {
            // Typed as written, and without accents (the listing then folds them).
            const std::string sin = QuitarAcentos(w);
            for (size_t l = 1; l <= w.size(); ++l) {
                datos->tecleos.push_back(w.substr(0, l));
                if (sin != w) datos->tecleos.push_back(sin.substr(0, l));
            }
        }
    }
    if (datos->segunda.empty()) {
        error = "el diccionario tiene menos de dos palabras";
        return false;
    }

    // FTS5 over the source text's paragraphs, in memory.
    const std::string texto = LeerArchivo(datos->rutaTexto + ".txt");
    if (sqlite3_open(":memory:", &datos->fts) != SQLITE_OK) {
        error = "no se puede crear la base de datos FTS5";
        return false;
    }
    char* mensaje = nullptr;
    if (sqlite3_exec(datos->fts,
                     "CREATE VIRTUAL TABLE p USING fts5(texto, tokenize = "
                     "\"unicode61 remove_diacritics 0 tokenchars '*_'\");"
                     "BEGIN;",
                     nullptr, nullptr, &mensaje) != SQLITE_OK) {
        error = std::string("FTS5: ") + (mensaje ? mensaje : "");
        sqlite3_free(mensaje);
        return false;
    }
    sqlite3_stmt* insertar = nullptr;
    sqlite3_prepare_v2(datos->fts, "INSERT INTO p(rowid, texto) VALUES(?, ?)", -1, &insertar,
                       nullptr);
    auto esMarca = [&](size_t i) { return reglas::EsMarcaEn(texto, i); };
    int64_t parrafo = 0;
    size_t inicio = 0;
    auto guardar = [&](size_t fin) {
        if (parrafo == 0) return;  // text before the first marker
        const std::string utf8 =
            Utf8DesdeCp1252(std::string_view(texto).substr(inicio, fin - inicio));
        sqlite3_bind_int64(insertar, 1, parrafo);
        sqlite3_bind_text(insertar, 2, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_step(insertar);
        sqlite3_reset(insertar);
    };
    for (size_t i = 0; i < texto.size(); ++i) {
        if (!esMarca(i)) continue;
        guardar(i);
        ++parrafo, inicio = i;
    }
    guardar(texto.size());
    sqlite3_finalize(insertar);
    sqlite3_exec(datos->fts, "COMMIT; INSERT INTO p(p) VALUES('optimize');", nullptr, nullptr,
                 nullptr);

    const std::string a = Utf8DesdeCp1252(datos->primera), b = Utf8DesdeCp1252(datos->segunda);
    const std::string y = "SELECT rowid FROM p WHERE p MATCH '\"" + a + "\" AND \"" + b + "\"'";
    const std::string o = "SELECT rowid FROM p WHERE p MATCH '\"" + a + "\" OR \"" + b + "\"'";
    if (sqlite3_prepare_v2(datos->fts, y.c_str(), -1, &datos->consultaY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(datos->fts, o.c_str(), -1, &datos->consultaO, nullptr) != SQLITE_OK) {
        error = std::string("FTS5: ") + sqlite3_errmsg(datos->fts);
        return false;
    }
    if (sqlite3_prepare_v2(datos->fts, "SELECT rowid FROM p WHERE p MATCH '\"de tal manera\"'", -1,
                           &datos->consultaFrase, nullptr) != SQLITE_OK) {
        error = std::string("FTS5: ") + sqlite3_errmsg(datos->fts);
        return false;
    }
    if (!datos->fuente.Abrir(datos->rutaTexto + ".cap", datos->rutaTexto + ".txt")) {
        error = datos->fuente.ErrorString();
        return false;
    }
    std::printf("Texto: %s.txt, %lld párrafos, %d palabras en el diccionario\n",
                datos->rutaTexto.c_str(), static_cast<long long>(parrafo), n);
    std::printf("Las dos palabras más frecuentes: «%s» (%d párrafos) y «%s» (%d párrafos)\n",
                a.c_str(), datos->contadorPrimera, b.c_str(), datos->contadorSegunda);
    return true;
}

// The whole query as the word window answers it: choose the first word, read its
// paragraphs, choose the second, read and combine.
size_t ConsultaNuestra(Operador operador) {
    std::vector<int32_t> aciertos, nuevos;
    PalabraListada elegida;
    datos->diccionario.ElegirPalabra(datos->primera, elegida);
    datos->diccionario.LeerAciertos(elegida.registro, nuevos);
    Combinar(aciertos, nuevos, Operador::Ninguno);
    datos->diccionario.ElegirPalabra(datos->segunda, elegida);
    datos->diccionario.LeerAciertos(elegida.registro, nuevos);
    Combinar(aciertos, nuevos, operador);
    benchmark::DoNotOptimize(aciertos.data());
    return aciertos.size();
}

size_t ConsultaFts(sqlite3_stmt* st) {
    std::vector<int64_t> filas;
    while (sqlite3_step(st) == SQLITE_ROW) filas.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
    benchmark::DoNotOptimize(filas.data());
    return filas.size();
}

void BM_ListadoPorTecla(benchmark::State& state) {
    size_t i = 0, listadas = 0;
    for (auto _ : state) {
        const auto lista = datos->diccionario.Listar(datos->tecleos[i]);
        listadas += lista.size();
        benchmark::DoNotOptimize(lista.data());
        if (++i == datos->tecleos.size()) i = 0;
    }
    state.counters["palabras_listadas"] =
        benchmark::Counter(double(listadas), benchmark::Counter::kAvgIterations);
}

// The phrase as the word window answers it: its words taken, their paragraphs
// intersected, each candidate checked in the source text.
size_t FraseNuestra() {
    Frase frase;
    std::string falta, error;
    std::vector<int32_t> aciertos;
    if (!PrepararFrase(datos->diccionario, "\"de tal manera\"", frase, falta)) return 0;
    BuscarFrase(
        datos->diccionario, frase,
        [](int32_t n, std::string& b, std::string& e) {
            if (datos->fuente.LeerParrafo(n, b)) return true;
            e = datos->fuente.ErrorString();
            return false;
        },
        aciertos, error);
    benchmark::DoNotOptimize(aciertos.data());
    return aciertos.size();
}

void BM_Frase_Nuestro(benchmark::State& state) {
    for (auto _ : state) datos->aciertosFrase = FraseNuestra();
    state.counters["aciertos"] = double(datos->aciertosFrase);
}
void BM_Frase_FTS5(benchmark::State& state) {
    for (auto _ : state) datos->aciertosFraseFts = ConsultaFts(datos->consultaFrase);
    state.counters["aciertos"] = double(datos->aciertosFraseFts);
}

void BM_Y_Nuestro(benchmark::State& state) {
    for (auto _ : state) datos->aciertosY = ConsultaNuestra(Operador::Y);
    state.counters["aciertos"] = double(datos->aciertosY);
}
void BM_O_Nuestro(benchmark::State& state) {
    for (auto _ : state) datos->aciertosO = ConsultaNuestra(Operador::O);
    state.counters["aciertos"] = double(datos->aciertosO);
}
void BM_Y_FTS5(benchmark::State& state) {
    for (auto _ : state) datos->aciertosYFts = ConsultaFts(datos->consultaY);
    state.counters["aciertos"] = double(datos->aciertosYFts);
}
void BM_O_FTS5(benchmark::State& state) {
    for (auto _ : state) datos->aciertosOFts = ConsultaFts(datos->consultaO);
    state.counters["aciertos"] = double(datos->aciertosOFts);
}

// Keeps the mean real time of every run (in microseconds) for the ratios.
class Registro : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> tiempos;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                tiempos[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* elegido = std::getenv("MORVA_BENCH_TEXTO");
    const std::string mvi = elegido && *elegido ? elegido : MORVA_BENCH_DATA "/biblia.mvi";
    for (const char* ext : {".mvi", ".txt", ".in1", ".in2", ".cap"}) {
        const std::string ruta = mvi.substr(0, mvi.size() - 4) + ext;
        if (!std::filesystem::exists(ruta)) {
            std::printf(
                "bench_buscar: falta %s; no se mide nada.\n"
                "Prepárelo con:\n"
                "  bash bench/preparar-textos.sh\n"
                "  build/bin/morva-indexar --titulo \"Santa Biblia\" bench/data/biblia.txt\n"
                "o indique otro texto indexado con MORVA_BENCH_TEXTO=RUTA.mvi.\n",
                ruta.c_str());
            return 0;
        }
    }
    Datos d;
    datos = &d;
    std::string error;
    if (!Preparar(mvi, error)) {
        std::fprintf(stderr, "bench_buscar: %s\n", error.c_str());
        return 1;
    }

    const auto us = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("BM_ListadoPorTecla", BM_ListadoPorTecla)->Unit(us);
    benchmark::RegisterBenchmark("BM_Y_Nuestro", BM_Y_Nuestro)->Unit(us);
    benchmark::RegisterBenchmark("BM_Y_FTS5", BM_Y_FTS5)->Unit(us);
    benchmark::RegisterBenchmark("BM_O_Nuestro", BM_O_Nuestro)->Unit(us);
    benchmark::RegisterBenchmark("BM_O_FTS5", BM_O_FTS5)->Unit(us);
    benchmark::RegisterBenchmark("BM_Frase_Nuestro", BM_Frase_Nuestro)->Unit(us);
    benchmark::RegisterBenchmark("BM_Frase_FTS5", BM_Frase_FTS5)->Unit(us);
    Registro registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    auto& t = registro.tiempos;
    std::printf(
        "\nObjetivos: listado por tecla <= 200 us; Y y O <= 2000 us; al menos 5 veces más "
        "rápido que FTS5; la frase \"de tal manera\" <= 5000 us.\n");
    if (t.count("BM_ListadoPorTecla"))
        std::printf("Listado por tecla: %.1f us\n", t["BM_ListadoPorTecla"]);
    for (const char* op : {"Y", "O"}) {
        const std::string nuestro = std::string("BM_") + op + "_Nuestro";
        const std::string fts = std::string("BM_") + op + "_FTS5";
        if (!t.count(nuestro) || !t.count(fts)) continue;
        std::printf("«%s» %s «%s»: nuestro %.1f us, FTS5 %.1f us, razón FTS5/nuestro = %.1f\n",
                    Utf8DesdeCp1252(d.primera).c_str(), op, Utf8DesdeCp1252(d.segunda).c_str(),
                    t[nuestro], t[fts], t[fts] / t[nuestro]);
    }
    if (t.count("BM_Frase_Nuestro") && t.count("BM_Frase_FTS5"))
        std::printf(
            "Frase \"de tal manera\": nuestro %.1f us (%zu aciertos), FTS5 %.1f us (%zu "
            "aciertos)\n",
            t["BM_Frase_Nuestro"], d.aciertosFrase, t["BM_Frase_FTS5"], d.aciertosFraseFts);
    if (t.count("BM_Y_Nuestro") && t.count("BM_Y_FTS5"))
        std::printf("Aciertos Y: nuestro %zu, FTS5 %zu; aciertos O: nuestro %zu, FTS5 %zu\n",
                    d.aciertosY, d.aciertosYFts, d.aciertosO, d.aciertosOFts);
    sqlite3_finalize(d.consultaY);
    sqlite3_finalize(d.consultaO);
    sqlite3_finalize(d.consultaFrase);
    sqlite3_close(d.fts);
    return 0;
}
