// The library of texts on 100 indexed Bibles (bench/preparar-textos.sh makes
// bench/data/biblioteca/: 50 copies of the Spanish Bible and 50 of the King James Version):
//   - listing the folder: every text found and checked from nothing (a new library, as the
//     window does when it opens), and again with nothing changed; and the listing followed
//     by every word index read through (the window's check in the background);
//   - "dios Y amor" across the 100 texts with the files in the page cache, by the library
//     core and by SQLite FTS5 over one database holding all the same paragraphs;
//   - morva-buscar --biblioteca as a process, with the files in the page cache and with the
//     library's files dropped from it first (posix_fadvise, only those files);
//   - the peak memory of morva-buscar on the library and on one text alone, measured by
//     /usr/bin/time (Debian package "time"), which starts the program from a process of its
//     own: the peak of a child forked from this benchmark would count this benchmark's own
//     pages too, whatever the child maps after exec.
// Another folder can be named with MORVA_BENCH_BIBLIOTECA=CARPETA. Without the data the
// program says so and ends without measuring.
//
// The FTS5 database (bench/data/biblioteca-fts5.db, built once when missing, which takes a
// few minutes) holds each paragraph of each text as the indexer numbers them (from one
// marker "#L", "#C", "#T" or "#P" to the next), its rowid text * 100000 + paragraph; the
// tokenizer keeps accents and takes '*' and '_' as word characters, as the dictionary does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "busqueda/biblioteca.hpp"
#include "busqueda/consulta.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace {

using namespace morva;
namespace fs = std::filesystem;

std::string carpeta;
biblioteca::Biblioteca* caliente = nullptr;
Consulta consulta;
sqlite3* fts = nullptr;
sqlite3_stmt* consultaFts = nullptr;
int64_t aciertosNuestros = 0, aciertosFts = 0;
size_t textosListados = 0;

std::string LeerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool CrearFts(const std::string& ruta, const std::vector<biblioteca::Texto>& textos) {
    const std::string temporal = ruta + ".tmp";
    fs::remove(temporal);
    sqlite3* db = nullptr;
    if (sqlite3_open(temporal.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db,
                 "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                 "CREATE VIRTUAL TABLE p USING fts5(texto, tokenize = "
                 "\"unicode61 remove_diacritics 0 tokenchars '*_'\"); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insertar = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO p(rowid, texto) VALUES(?, ?)", -1, &insertar, nullptr);
    for (size_t t = 0; t < textos.size(); ++t) {
        const std::string texto = LeerArchivo(textos[t].base + ".txt");
        int64_t parrafo = 0;
        size_t inicio = 0;
        auto guardar = [&](size_t fin) {
            if (parrafo == 0) return;
            const std::string utf8 =
                Utf8DesdeCp1252(std::string_view(texto).substr(inicio, fin - inicio));
            sqlite3_bind_int64(insertar, 1, int64_t(t) * 100000 + parrafo);
            sqlite3_bind_text(insertar, 2, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
            sqlite3_step(insertar);
            sqlite3_reset(insertar);
        };
        for (size_t i = 0; i < texto.size(); ++i) {
            if (!reglas::EsMarcaEn(texto, i)) continue;
            guardar(i);
            ++parrafo, inicio = i;
        }
        guardar(texto.size());
        std::fprintf(stderr, "\rFTS5: %zu de %zu textos", t + 1, textos.size());
    }
    std::fprintf(stderr, "\n");
    sqlite3_finalize(insertar);
    const bool bien = sqlite3_exec(db, "COMMIT; INSERT INTO p(p) VALUES('optimize');", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!bien) return false;
    fs::rename(temporal, ruta);
    return true;
}

// Runs morva-buscar --biblioteca on the folder.
void Proceso() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::execl(MORVA_BUSCAR, MORVA_BUSCAR, "--biblioteca", carpeta.c_str(), "dios", "Y", "amor",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
}

// The peak resident memory (KB) of morva-buscar with these arguments, as /usr/bin/time
// reports it; -1 when it cannot be had.
long MemoriaMaximaKb(const std::vector<std::string>& argumentos) {
    constexpr const char* kTime = "/usr/bin/time";
    if (::access(kTime, X_OK) != 0) return -1;
    char salida[] = "/tmp/bench_biblioteca_memoria_XXXXXX";
    const int fd = ::mkstemp(salida);
    if (fd < 0) return -1;
    ::close(fd);
    std::vector<std::string> orden = {kTime, "-f", "%M", "-o", salida, MORVA_BUSCAR};
    orden.insert(orden.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& a : orden) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::execv(kTime, argv.data());
        ::_exit(127);
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    long kb = -1;
    std::istringstream(LeerArchivo(salida)) >> kb;
    ::unlink(salida);
    return kb;
}

// Drops the library's files (and nothing else) from the page cache.
void Enfriar() {
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const int fd = ::open(e.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void BM_ListarBiblioteca(benchmark::State& state) {
    for (auto _ : state) {
        biblioteca::Biblioteca b;
        b.PonerCarpetas({carpeta});
        textosListados = b.Actualizar().size();
        benchmark::DoNotOptimize(textosListados);
    }
    state.counters["textos"] = double(textosListados);
}

// The listing, then every word index read through (what the window does meanwhile in the
// background, and a search before it searches a text not yet read through).
void BM_ListarYComprobarIndices(benchmark::State& state) {
    for (auto _ : state) {
        biblioteca::Biblioteca b;
        b.PonerCarpetas({carpeta});
        b.Actualizar();
        b.ComprobarIndices();
        benchmark::DoNotOptimize(b.PorComprobar());
    }
}

void BM_ListarDeNuevo(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(caliente->Actualizar().size());
}

void BM_DiosYAmor_Biblioteca(benchmark::State& state) {
    for (auto _ : state) aciertosNuestros = caliente->Buscar(consulta).total;
    state.counters["aciertos"] = double(aciertosNuestros);
}

void BM_DiosYAmor_FTS5(benchmark::State& state) {
    for (auto _ : state) {
        std::map<int64_t, int64_t> porTexto;
        int64_t total = 0;
        while (sqlite3_step(consultaFts) == SQLITE_ROW) {
            porTexto[sqlite3_column_int64(consultaFts, 0)] = sqlite3_column_int64(consultaFts, 1);
            total += sqlite3_column_int64(consultaFts, 1);
        }
        sqlite3_reset(consultaFts);
        aciertosFts = total;
        benchmark::DoNotOptimize(porTexto.size());
    }
    state.counters["aciertos"] = double(aciertosFts);
}

void BM_ProcesoCaliente(benchmark::State& state) {
    for (auto _ : state) Proceso();
}

void BM_ProcesoFrio(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Enfriar();
        state.ResumeTiming();
        Proceso();
    }
}

class Registro : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> tiempos;  // mean real time, milliseconds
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
    const char* elegida = std::getenv("MORVA_BENCH_BIBLIOTECA");
    carpeta = elegida && *elegida ? elegida : MORVA_BENCH_DATA "/biblioteca";
    biblioteca::Biblioteca b;
    b.PonerCarpetas({carpeta});
    const auto& textos = b.Actualizar();
    const auto listos = std::count_if(textos.begin(), textos.end(), [](const auto& t) {
        return t.estado == biblioteca::Estado::Listo;
    });
    if (listos == 0) {
        std::printf(
            "bench_biblioteca: %s no tiene ningún texto indexado listo; no se mide nada.\n"
            "Prepárelo con: bash bench/preparar-textos.sh\n",
            carpeta.c_str());
        return 0;
    }
    b.ComprobarIndices();
    caliente = &b;
    std::string error;
    if (!AnalizarConsulta({"dios", "Y", "amor"}, consulta, error)) return 1;

    const std::string rutaFts = carpeta + "/../biblioteca-fts5.db";
    if (!fs::exists(rutaFts) && !CrearFts(rutaFts, textos)) {
        std::fprintf(stderr, "bench_biblioteca: no se puede crear %s\n", rutaFts.c_str());
        return 1;
    }
    if (sqlite3_open_v2(rutaFts.c_str(), &fts, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(fts,
                           "SELECT rowid / 100000, count(*) FROM p WHERE p MATCH "
                           "'\"dios\" AND \"amor\"' GROUP BY 1",
                           -1, &consultaFts, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_biblioteca: FTS5: %s\n", sqlite3_errmsg(fts));
        return 1;
    }
    int64_t bytes = 0;
    for (const auto& t : textos) bytes += t.tamano;
    std::string primero;  // the first ready text, searched alone for the memory figure
    for (const auto& t : textos)
        if (primero.empty() && t.estado == biblioteca::Estado::Listo) primero = t.descriptor;
    std::printf("Biblioteca: %s, %zu textos (%ld listos), %.0f MB de texto\n", carpeta.c_str(),
                textos.size(), long(listos), double(bytes) / 1e6);

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_ListarBiblioteca", BM_ListarBiblioteca)->Unit(ms);
    benchmark::RegisterBenchmark("BM_ListarYComprobarIndices", BM_ListarYComprobarIndices)
        ->Unit(ms);
    benchmark::RegisterBenchmark("BM_ListarDeNuevo", BM_ListarDeNuevo)->Unit(ms);
    benchmark::RegisterBenchmark("BM_DiosYAmor_Biblioteca", BM_DiosYAmor_Biblioteca)->Unit(ms);
    benchmark::RegisterBenchmark("BM_DiosYAmor_FTS5", BM_DiosYAmor_FTS5)->Unit(ms);
    benchmark::RegisterBenchmark("BM_ProcesoCaliente", BM_ProcesoCaliente)
        ->Unit(ms)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_ProcesoFrio", BM_ProcesoFrio)
        ->Unit(ms)
        ->UseRealTime()
        ->Iterations(3);
    Registro registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    auto& t = registro.tiempos;
    std::printf(
        "\nObjetivos: listar 100 textos <= 200 ms; «dios Y amor» <= 100 ms en caliente y "
        "<= 1000 ms con el proceso en frío; al menos 5 veces más rápido que FTS5.\n");
    if (t.count("BM_ListarBiblioteca"))
        std::printf(
            "Listar %zu textos: %.1f ms (de nuevo, sin cambios: %.2f ms; con cada índice "
            "comprobado entero después: %.1f ms)\n",
            textosListados, t["BM_ListarBiblioteca"], t["BM_ListarDeNuevo"],
            t["BM_ListarYComprobarIndices"]);
    if (t.count("BM_DiosYAmor_Biblioteca") && t.count("BM_DiosYAmor_FTS5"))
        std::printf(
            "«dios Y amor»: biblioteca %.2f ms, FTS5 %.2f ms, razón FTS5/biblioteca = %.1f;"
            " aciertos: biblioteca %lld, FTS5 %lld\n",
            t["BM_DiosYAmor_Biblioteca"], t["BM_DiosYAmor_FTS5"],
            t["BM_DiosYAmor_FTS5"] / t["BM_DiosYAmor_Biblioteca"],
            static_cast<long long>(aciertosNuestros), static_cast<long long>(aciertosFts));
    if (t.count("BM_ProcesoCaliente") && t.count("BM_ProcesoFrio"))
        std::printf("morva-buscar --biblioteca: %.0f ms en caliente, %.0f ms en frío\n",
                    t["BM_ProcesoCaliente"], t["BM_ProcesoFrio"]);
    const long memoriaBiblioteca = MemoriaMaximaKb({"--biblioteca", carpeta, "dios", "Y", "amor"});
    const long memoriaUno = MemoriaMaximaKb({primero, "dios", "Y", "amor"});
    if (memoriaBiblioteca < 0 || memoriaUno < 0)
        std::printf("Memoria máxima: sin medir (hace falta /usr/bin/time, paquete time)\n");
    else
        std::printf(
            "Memoria máxima de morva-buscar (/usr/bin/time -f %%M): %ld KB con --biblioteca "
            "(%zu textos), %ld KB con un solo texto (%s)\n",
            memoriaBiblioteca, textos.size(), memoriaUno, primero.c_str());
    sqlite3_finalize(consultaFts);
    sqlite3_close(fts);
    return 0;
}
