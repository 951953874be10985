// The viewer's paragraph window on the whole Bible: opening the set and showing
// paragraph 1 (target 100 ms), MostrarParrafo (5 ms) as the paragraph rules make the
// window and as the full view ("Llenar la ventana") fills a screen (5 ms),
// ActualizarUbicacion (1 ms), a PageDown growth of the window (5 ms), reading on with
// Av Pág in the full view, one screen per press (16 ms, the view's size flat), the hit list
// of a search for "y" (about 23,600 hits) opened and its first screen drawn (100 ms), "Ir a"
// from a typed reference to the passage shown (5 ms), morva-leer as a process printing
// a passage (30 ms), and the chart of the hits of "y" per book counted and drawn (50 ms).
//
// Data: bench/data/biblia.mvi with its .txt and .cap (bench/preparar-textos.sh, then
// morva-indexar on bench/data/biblia.txt). Another indexed text can be named with
// MORVA_BENCH_TEXTO=RUTA.mvi. Without the data the program says so and ends without
// measuring. Runs headless (QT_QPA_PLATFORM=offscreen unless set).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/texto_banco.hpp"
#include "busqueda/palabras.hpp"
#include "formats/letras.hpp"
#include "lugares/buscador_referencias.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/busqueda/paneldistribucion.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

namespace MV = morva::MVModulo;

QString g_descriptor;
morva::MDIForm1* g_ventana = nullptr;
morva::plataforma::DialogosGuionados* g_dialogos = nullptr;

bool AbrirConjunto() {
    MV::LineaOrdenes = g_descriptor;
    return MV::AbrirTexto();
}

// Paragraph numbers spread over the whole text, the same on every run.
int32_t Parrafo(uint32_t i) {
    return int32_t(1 + (uint64_t(i) * 2654435761u) % uint32_t(MV::NumParrafos));
}

void Mostrar(int32_t n) {
    MV::TituloParrafoActual.clear();  // one paragraph per window
    MV::ParrafoActual = n;
    MV::MostrarParrafo(n);
}

void BM_AbrirYMostrarParrafo1(benchmark::State& estado) {
    for (auto _ : estado) {
        if (!AbrirConjunto()) estado.SkipWithError("no se pudo abrir el texto");
    }
    estado.counters["parrafos"] = MV::NumParrafos;
}
BENCHMARK(BM_AbrirYMostrarParrafo1)->Unit(benchmark::kMillisecond);

void BM_MostrarParrafo(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    MV::LlenarVentana = false;
    uint32_t i = 0;
    for (auto _ : estado) Mostrar(Parrafo(++i));
    estado.counters["bytes_vista"] = MV::LongitudVentana;
}
BENCHMARK(BM_MostrarParrafo)->Unit(benchmark::kMicrosecond);

// A window that fills the view (1000 x 700 main window): one read, one layout, and the
// paragraphs below the view's edge cut off again.
void BM_MostrarParrafoVistaLlena(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    MV::LlenarVentana = true;
    uint32_t i = 0;
    int64_t parrafos = 0;
    for (auto _ : estado) {
        Mostrar(Parrafo(++i));
        parrafos += MV::UltimoParrafo - MV::PrimerParrafo + 1;
    }
    MV::LlenarVentana = false;
    estado.counters["bytes_vista"] = MV::LongitudVentana;
    estado.counters["parrafos_vista"] =
        benchmark::Counter(double(parrafos), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MostrarParrafoVistaLlena)->Unit(benchmark::kMicrosecond);

void BM_ActualizarUbicacion(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    morva::RichTextBox& v = g_ventana->Vista();
    // A window of a few paragraphs, the caret walking over it.
    Mostrar(Parrafo(7));
    for (int k = 0; k < 6 && MV::UltimoParrafo < MV::NumParrafos; ++k) {
        v.SetSelStart(int(v.Text().size()));
        MV::TeclaEnVista(Qt::Key_PageDown, Qt::NoModifier);
    }
    MV::SeguirCursor = false;
    const int longitud = int(v.Text().size());
    int caret = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        caret = (caret + 37) % (longitud + 1);
        v.SetSelStart(caret);
        estado.ResumeTiming();
        MV::ActualizarUbicacion();
    }
    estado.counters["parrafos_vista"] = MV::UltimoParrafo - MV::PrimerParrafo + 1;
}
BENCHMARK(BM_ActualizarUbicacion)->Unit(benchmark::kMicrosecond);

void BM_PageDownCrece(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    MV::LlenarVentana = false;
    morva::RichTextBox& v = g_ventana->Vista();
    uint32_t i = 0;
    int crecimientos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        // A fresh window every 20 growths, so the view stays a reading window.
        if (crecimientos % 20 == 0 || MV::UltimoParrafo >= MV::NumParrafos)
            Mostrar(Parrafo(++i) % std::max(1, MV::NumParrafos - 30) + 1);
        v.SetSelStart(int(v.Text().size()));
        estado.ResumeTiming();
        v.EnviarTecla(Qt::Key_PageDown);
        ++crecimientos;
    }
    estado.counters["bytes_vista"] = MV::LongitudVentana;
}
BENCHMARK(BM_PageDownCrece)->Unit(benchmark::kMicrosecond);

// Reading on with Av Pág in the full view: one press (the paragraphs ahead read and laid
// out, those far behind taken out, the view scrolled and painted), through the whole text
// from its first screen to its last and again; the view's size stays flat (bytes_vista_max).
void BM_AvPagLectura(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    MV::LlenarVentana = true;
    morva::RichTextBox& v = g_ventana->Vista();
    Mostrar(1);
    int mayor = 0;
    int64_t vueltas = 0;
    for (auto _ : estado) {
        v.EnviarTecla(Qt::Key_PageDown);
        QApplication::processEvents();  // what the event loop does after the key
        v.viewport()->repaint();
        mayor = std::max(mayor, v.Longitud());
        if (MV::UltimoParrafo >= MV::NumParrafos) {
            estado.PauseTiming();
            Mostrar(1);
            ++vueltas;
            estado.ResumeTiming();
        }
    }
    MV::LlenarVentana = false;
    estado.counters["bytes_vista_max"] = mayor;
    estado.counters["textos_enteros"] = double(vueltas);
    estado.counters["parrafo_final"] = MV::ParrafoEnPantalla();
}
BENCHMARK(BM_AvPagLectura)->Unit(benchmark::kMillisecond);

// The whole Bible open and the hits of "y" as the current search's hit array; false (the
// benchmark marked as failed) when the word cannot be read.
bool BuscarY(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    morva::DiccionarioPalabras diccionario;
    morva::PalabraListada y;
    std::vector<int32_t> aciertos;
    if (!diccionario.Abrir(QFile::encodeName(MV::RutaTexto).toStdString()) ||
        !diccionario.ElegirPalabra("y", y) || !diccionario.LeerAciertos(y.registro, aciertos)) {
        estado.SkipWithError("no se pudo leer la palabra «y»");
        return false;
    }
    MV::Aciertos.assign(1, 0);
    MV::Aciertos.insert(MV::Aciertos.end(), aciertos.begin(), aciertos.end());
    MV::NumAciertos = int32_t(aciertos.size());
    return true;
}

// The hit list of "y": the model takes the hit array, the view draws its first screen
// (the rows it shows are read and formatted then, and no others).
void BM_ListaDeAciertosDeY(benchmark::State& estado) {
    if (!BuscarY(estado)) return;
    MV::PalabrasBusqueda[1] = QStringLiteral("y");
    MV::NumPalabras = 1;
    MV::ModoBusqueda = morva::Busqueda::Palabras;
    MV::AciertoActual = 1;
    morva::PanelAciertos panel(g_ventana);
    g_ventana->addDockWidget(Qt::RightDockWidgetArea, &panel);
    panel.resize(500, 650);
    panel.AbrirTexto();
    for (auto _ : estado) {
        panel.MostrarBusqueda();
        panel.ListaAciertos->viewport()->repaint();
    }
    estado.counters["aciertos"] = panel.Modelo().rowCount();
    g_ventana->removeDockWidget(&panel);
}
BENCHMARK(BM_ListaDeAciertosDeY)->Unit(benchmark::kMillisecond);

// "Distribución de los aciertos" for "y": the hits counted per book (the books read from
// the store) and the chart drawn.
void BM_DistribucionDeY(benchmark::State& estado) {
    if (!BuscarY(estado)) return;
    MV::ModoBusqueda = morva::Busqueda::Palabras;
    morva::PanelDistribucion panel(g_ventana);
    g_ventana->addDockWidget(Qt::RightDockWidgetArea, &panel);
    panel.resize(500, 400);
    panel.show();
    for (auto _ : estado) {
        panel.MostrarBusqueda();
        panel.Grafico->repaint();
    }
    int64_t total = 0;
    for (const auto& l : panel.Grafico->Libros()) total += l.cuenta;
    estado.counters["aciertos"] = double(total);
    estado.counters["libros"] = double(panel.Grafico->Libros().size());
    g_ventana->removeDockWidget(&panel);
}
BENCHMARK(BM_DistribucionDeY)->Unit(benchmark::kMillisecond);

// References as a reader types them, in turn: a verse, a range, a chapter, abbreviations.
const char* const kReferencias[] = {"Jn 3:16",  "Sal 119:105",  "1 Co 13:4-7", "Génesis 1",
                                    "Ap 22:21", "romanos 8,28", "Judas 3",     "Sal 23"};

void BM_IrA(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    MV::LlenarVentana = true;
    size_t i = 0;
    for (auto _ : estado) {
        const QString r = QString::fromUtf8(kReferencias[i++ % std::size(kReferencias)]);
        if (!morva::IrAReferencia(r)) estado.SkipWithError("referencia no encontrada");
    }
}
BENCHMARK(BM_IrA)->Unit(benchmark::kMillisecond);

// The look-up alone, without showing the passage.
void BM_ResolverReferencia(benchmark::State& estado) {
    if (!MV::TextoAbierto()) AbrirConjunto();
    morva::BuscadorReferencias buscador(*MV::TablaLibros, *MV::TablaCapitulos, *MV::TablaParrafos);
    morva::Pasaje pasaje;
    size_t i = 0;
    for (auto _ : estado) {
        const char* r = kReferencias[i++ % std::size(kReferencias)];
        if (!buscador.Resolver(morva::Cp1252DesdeUtf8(r), pasaje))
            estado.SkipWithError("referencia no encontrada");
    }
}
BENCHMARK(BM_ResolverReferencia)->Unit(benchmark::kMicrosecond);

// morva-leer started as a program and waited for, its output thrown away.
void BM_MorvaLeerProceso(benchmark::State& estado) {
    const std::string programa =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/morva-leer")).toStdString();
    const std::string texto = QFile::encodeName(g_descriptor).toStdString();
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    size_t i = 0;
    for (auto _ : estado) {
        std::string referencia = kReferencias[i++ % std::size(kReferencias)];
        char* argv[] = {const_cast<char*>(programa.c_str()), const_cast<char*>(texto.c_str()),
                        referencia.data(), nullptr};
        pid_t pid = 0;
        int salida = -1;
        if (posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv, environ) != 0 ||
            waitpid(pid, &salida, 0) != pid || !WIFEXITED(salida) || WEXITSTATUS(salida) != 0) {
            estado.SkipWithError("morva-leer no terminó bien");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&acciones);
}
BENCHMARK(BM_MorvaLeerProceso)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));

    g_descriptor = morva::banco::TextoDeBanco("bench_visor", {".mvi", ".txt", ".cap"});
    if (g_descriptor.isEmpty()) return 0;

    morva::plataforma::DialogosGuionados dialogos;
    morva::plataforma::EstablecerDialogos(&dialogos);
    g_dialogos = &dialogos;
    auto ventana = std::make_unique<morva::MDIForm1>();
    morva::InstalarIrA(*ventana);
    ventana->resize(1000, 700);
    ventana->show();
    g_ventana = ventana.get();
    if (!AbrirConjunto()) {
        std::printf("bench_visor: no se pudo abrir %s: %s\n", qPrintable(g_descriptor),
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
        return 1;
    }
    std::printf("bench_visor: %s, %d párrafos, %d bytes\n", qPrintable(g_descriptor),
                MV::NumParrafos, MV::LongitudTexto);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!dialogos.Mensajes().isEmpty())
        std::printf("bench_visor: mensajes durante la medida: %s\n",
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
    ventana.reset();
    morva::plataforma::EstablecerDialogos(nullptr);
    return 0;
}
