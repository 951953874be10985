// Indexing the whole Bible with the indexing core, every file of the set written, against
// yardsticks measured in the same run: SQLite FTS5 indexes of the same paragraphs and a
// bare pass that only reads the file and splits it into words. Also the ten-times text
// (same markers, each verse ten times) for linearity, and single indexings in processes of
// their own (peak memory, and the time a user of the command-line indexer or of the window
// sees, memory taken afresh from the system). The ratios and figures are printed at the
// end:
//
//   build/bin/bench_indexar --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//
// (interleaved repetitions, so that a slow spell of the machine weighs on every benchmark
// alike and the ratios of medians compare like with like).
//
// Data: bench/data/biblia.txt and bench/data/biblia10.txt (bench/preparar-textos.sh);
// MORVA_BENCH_BIBLIA and MORVA_BENCH_BIBLIA10 name other files. Without the data the
// program says so and ends without measuring. Everything is written in a temporary folder.
//
// Both FTS5 builds get the paragraphs as the indexer numbers them (from one marker "#" +
// L, C, T or P to the next; rowid = paragraph number), in UTF-8 prepared beforehand, one
// row per paragraph, in one transaction, into a database file in the temporary folder:
//   - Fts5Ajustado: tuned as far as FTS5 allows, the strongest competitor: a tokenizer
//     that keeps accents and takes '*' and '_' as word characters, and the journal
//     settings of the indexer's own databases (journal in memory, no syncing);
//   - Fts5Normal: as FTS5 is normally built: default tokenizer (unicode61), default
//     journal mode and synchronous setting.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "indexar/indexador.hpp"

namespace {

namespace fs = std::filesystem;
using namespace morva;

struct Datos {
    std::string carpeta;                // temporary folder with the templates and the texts
    std::string biblia, biblia10;       // base paths of the copies (without ".txt")
    std::vector<std::string> parrafos;  // the Bible's paragraphs in UTF-8, index = number
};

Datos* datos = nullptr;

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Entorno(const char* nombre, const std::string& omision) {
    const char* v = std::getenv(nombre);
    return v && *v ? std::string(v) : omision;
}

void Indexar(const std::string& base) {
    indexar::OpcionesIndexado op;
    op.rutaPrograma = datos->carpeta;
    op.rutaTexto = base;
    op.tituloTexto = "Santa Biblia";
    const indexar::ResultadoIndexado r = indexar::IndexarTexto(op);
    if (r.estado != indexar::Estado::Completo) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        std::exit(1);
    }
    indexar::BorrarTemporales(base, {});
}

void BM_Indexar(benchmark::State& state, bool diez) {
    const std::string& base = diez ? datos->biblia10 : datos->biblia;
    for (auto _ : state) Indexar(base);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(base + ".txt")));
}

void BM_Fts5(benchmark::State& state, bool ajustado) {
    const std::string ruta = datos->carpeta + "fts5.db";
    const char* preparacion = ajustado
                                  ? "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;"
                                    "CREATE VIRTUAL TABLE parrafos USING fts5(texto, tokenize = "
                                    "\"unicode61 remove_diacritics 0 tokenchars '*_'\");"
                                    "BEGIN"
                                  : "CREATE VIRTUAL TABLE parrafos USING fts5(texto); BEGIN";
    for (auto _ : state) {
        fs::remove(ruta);
        fs::remove(ruta + "-journal");
        sqlite3* db = nullptr;
        sqlite3_open(ruta.c_str(), &db);
        if (sqlite3_exec(db, preparacion, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO parrafos (rowid, texto) VALUES (?1, ?2)", -1, &st,
                           nullptr);
        for (size_t n = 1; n < datos->parrafos.size(); ++n) {
            sqlite3_bind_int64(st, 1, int64_t(n));
            sqlite3_bind_text(st, 2, datos->parrafos[n].data(), int(datos->parrafos[n].size()),
                              SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
    }
    fs::remove(ruta);
    fs::remove(ruta + "-journal");
}

// Read the file into memory and split it into lower-cased words of at most 16 characters,
// by the same 63 word characters; nothing is recorded.
void BM_LeerYPartir(benchmark::State& state) {
    std::array<unsigned char, 256> minuscula{};
    std::array<bool, 256> letra{};
    for (int b = 0; b < 256; ++b) {
        minuscula[size_t(b)] = Minuscula(static_cast<unsigned char>(b));
        letra[size_t(b)] = EsCaracterPalabra(minuscula[size_t(b)]);
    }
    const std::string ruta = datos->biblia + ".txt";
    for (auto _ : state) {
        const std::string texto = Leer(ruta);
        char palabra[16];
        int longitud = 0;
        size_t palabras = 0;
        unsigned suma = 0;
        for (char c : texto) {
            const auto b = static_cast<unsigned char>(c);
            if (letra[b]) {
                if (longitud < 16) palabra[longitud] = char(minuscula[b]);
                ++longitud;
            } else if (longitud > 0) {
                ++palabras;
                suma += unsigned(palabra[0]);
                longitud = 0;
            }
        }
        benchmark::DoNotOptimize(palabras);
        benchmark::DoNotOptimize(suma);
    }
}

// Collects the real and CPU times of each benchmark to print the ratios after the table:
// the median over the repetitions when there are several (--benchmark_repetitions=N).
class Informe : public benchmark::ConsoleReporter {
  public:
    Informe() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string nombre = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration) {
                if (!medianas.count(nombre)) {
                    tiempos[nombre] = r.GetAdjustedRealTime();
                    cpu[nombre] = r.GetAdjustedCPUTime();
                }
            } else if (r.aggregate_name == "median") {
                medianas.insert(nombre);
                tiempos[nombre] = r.GetAdjustedRealTime();
                cpu[nombre] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tiempos, cpu;  // real time; CPU time of every thread
    std::set<std::string> medianas;
};

bool Copiar(const std::string& origen, const std::string& destino) {
    std::error_code ec;
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// The hidden first argument that makes this program index one text and end, printing the
// time taken: the single indexings run in processes of their own, started afresh.
constexpr const char* kUnaVez = "--indexar-una-vez";

int IndexarUnaVez(const std::string& carpeta, const std::string& base) {
    Datos d;
    d.carpeta = carpeta;
    datos = &d;
    const auto inicio = std::chrono::steady_clock::now();
    Indexar(base);
    std::printf("%.3f\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                    .count());
    return 0;
}

// One indexing of the Bible by a new process: its time (ms, taken in the process around
// the run alone), the CPU time of the whole process, every thread, user and system (ms)
// and its peak resident memory (KB). False when it fails.
bool IndexarEnProcesoPropio(double& milisegundos, double& cpu, long& memoria) {
    int tubo[2];
    if (::pipe(tubo) != 0) return false;
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(tubo[1], 1);
        ::close(tubo[0]);
        ::close(tubo[1]);
        ::execl("/proc/self/exe", "bench_indexar", kUnaVez, datos->carpeta.c_str(),
                datos->biblia.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(tubo[1]);
    std::string salida;
    char trozo[64];
    ssize_t n;
    while (hijo > 0 && (n = ::read(tubo[0], trozo, sizeof trozo)) > 0)
        salida.append(trozo, size_t(n));
    ::close(tubo[0]);
    int estado = 0;
    struct rusage uso {};
    if (hijo < 0 || ::wait4(hijo, &estado, 0, &uso) < 0 || !WIFEXITED(estado) ||
        WEXITSTATUS(estado) != 0 || salida.empty())
        return false;
    milisegundos = std::strtod(salida.c_str(), nullptr);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    cpu = ms(uso.ru_utime) + ms(uso.ru_stime);
    memoria = uso.ru_maxrss;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kUnaVez) return IndexarUnaVez(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    const std::string fuente = Entorno("MORVA_BENCH_BIBLIA", MORVA_BENCH_DATA "/biblia.txt");
    const std::string fuente10 = Entorno("MORVA_BENCH_BIBLIA10", MORVA_BENCH_DATA "/biblia10.txt");
    if (!fs::is_regular_file(fuente) || !fs::is_regular_file(fuente10)) {
        std::printf(
            "No están los textos %s y %s: prepárelos con «bash bench/preparar-textos.sh».\n",
            fuente.c_str(), fuente10.c_str());
        return 0;
    }

    Datos d;
    datos = &d;
    char plantilla[] = "/tmp/morva-bench-indexar-XXXXXX";
    if (!::mkdtemp(plantilla)) return 1;
    d.carpeta = std::string(plantilla) + "/";
    d.biblia = d.carpeta + "biblia";
    d.biblia10 = d.carpeta + "biblia10";
    std::string error;
    if (!CrearPlantillas(d.carpeta, &error) || !Copiar(fuente, d.biblia + ".txt") ||
        !Copiar(fuente10, d.biblia10 + ".txt")) {
        std::fprintf(stderr, "No se puede preparar %s: %s\n", d.carpeta.c_str(), error.c_str());
        return 1;
    }

    // Single indexings first, each by a new process: the median time of five and the
    // largest peak memory.
    long memoria = -1;
    double unaVez = -1, cpuUnaVez = -1;
    {
        std::vector<double> tiempos, cpus;
        for (int i = 0; i < 5; ++i) {
            double ms = 0, cpu = 0;
            long kb = 0;
            if (!IndexarEnProcesoPropio(ms, cpu, kb)) break;
            tiempos.push_back(ms);
            cpus.push_back(cpu);
            memoria = std::max(memoria, kb);
        }
        if (tiempos.size() == 5) {
            std::sort(tiempos.begin(), tiempos.end());
            std::sort(cpus.begin(), cpus.end());
            unaVez = tiempos[2];
            cpuUnaVez = cpus[2];
        } else {
            memoria = -1;
        }
    }

    // The paragraphs as the indexer numbers them, for FTS5 (index 0 stays empty).
    {
        const std::string texto = Leer(fuente);
        std::vector<size_t> marcas;
        for (size_t i = 0; i + 1 < texto.size(); ++i)
            if (reglas::EsMarcaEn(texto, i)) marcas.push_back(i);
        d.parrafos.resize(marcas.size() + 1);
        for (size_t k = 0; k < marcas.size(); ++k) {
            const size_t fin = k + 1 < marcas.size() ? marcas[k + 1] : texto.size();
            d.parrafos[k + 1] =
                Utf8DesdeCp1252(std::string_view(texto).substr(marcas[k], fin - marcas[k]));
        }
    }

    // Every benchmark in milliseconds of real time, with the CPU time of all threads.
    auto medir = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
    };
    medir(benchmark::RegisterBenchmark("Indexar/biblia", BM_Indexar, false));
    medir(benchmark::RegisterBenchmark("Fts5Ajustado/biblia", BM_Fts5, true));
    medir(benchmark::RegisterBenchmark("Fts5Normal/biblia", BM_Fts5, false));
    medir(benchmark::RegisterBenchmark("LeerYPartir/biblia", BM_LeerYPartir));
    medir(benchmark::RegisterBenchmark("Indexar/biblia10", BM_Indexar, true));

    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    auto t = [&](const char* nombre) {
        const auto i = informe.tiempos.find(nombre);
        return i == informe.tiempos.end() ? 0.0 : i->second;
    };
    const double indexar = t("Indexar/biblia"), ajustado = t("Fts5Ajustado/biblia"),
                 normal = t("Fts5Normal/biblia"), partir = t("LeerYPartir/biblia"),
                 diez = t("Indexar/biblia10");
    std::printf("\nPárrafos: %zu\n", d.parrafos.size() - 1);
    if (indexar > 0) {
        std::printf("Indexar la Biblia: %.1f ms (objetivo: 300 ms como mucho)\n", indexar);
        if (ajustado > 0)
            std::printf("Indexar / FTS5 ajustado (%.1f ms): %.3f (objetivo: 0.25 como mucho)\n",
                        ajustado, indexar / ajustado);
        if (normal > 0)
            std::printf("Indexar / FTS5 normal (%.1f ms): %.3f (objetivo: 0.25 como mucho)\n",
                        normal, indexar / normal);
        if (partir > 0)
            std::printf("Indexar / leer y partir: %.1f (objetivo: 15 como mucho)\n",
                        indexar / partir);
        if (diez > 0)
            std::printf("Texto diez veces mayor / Biblia: %.2f (objetivo: 12 como mucho)\n",
                        diez / indexar);
        // The chapter store is written on a second thread: the work of both threads
        // together, against FTS5's one.
        const double cpuIndexar = informe.cpu["Indexar/biblia"],
                     cpuAjustado = informe.cpu["Fts5Ajustado/biblia"];
        if (cpuIndexar > 0 && cpuAjustado > 0)
            std::printf(
                "Tiempo de CPU, todos los hilos: indexar %.1f ms, FTS5 ajustado %.1f ms, "
                "proporción %.3f\n",
                cpuIndexar, cpuAjustado, cpuIndexar / cpuAjustado);
    }
    if (unaVez >= 0)
        std::printf(
            "Indexar la Biblia en un proceso propio (mediana de 5): %.1f ms; tiempo de CPU "
            "del proceso entero, sus dos hilos, arranque y salida incluidos: %.1f ms\n",
            unaVez, cpuUnaVez);
    if (memoria >= 0)
        std::printf("Memoria máxima al indexar la Biblia: %.1f MB (objetivo: 64 MB como mucho)\n",
                    double(memoria) / 1024.0);
    fs::remove_all(d.carpeta);
    return 0;
}
