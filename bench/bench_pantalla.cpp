// A font or text colour choice applied to the text view: on the whole Bible loaded
// editable, as the modifying mode holds it (target 0.5 s each), and on a reading window
// with the words of a search marked (target 5 ms each). Each measure is the change and the
// window events it leaves pending (the repaint and the first step of the new layout), so
// what the reader waits for before the view answers again.
//
// Data: bench/data/biblia.mvi with its .txt and .cap (bench/preparar-textos.sh), or another
// indexed text named with MORVA_BENCH_TEXTO=RUTA.mvi. Without the data the program says so
// and ends without measuring. Runs headless (QT_QPA_PLATFORM=offscreen unless set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "bench/texto_banco.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/herramientas/pantalla.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

namespace MV = morva::MVModulo;

QString g_descriptor;
morva::MDIForm1* g_ventana = nullptr;

// Two fonts and two colours taken in turn, so that every round is a real change.
QFont Fuente(int i) {
    morva::plataforma::EleccionFuente e;
    e.nombre = (i % 2) ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
    e.puntos = (i % 2) ? 12 : 11;
    e.cursiva = (i % 2) != 0;
    return morva::herramientas::FuenteDeEleccion(e, g_ventana->Vista().font());
}
int32_t Color(int i) { return (i % 2) ? 0x800000 : 0x000080; }

// The whole text loaded editable, the caret at the start (0), in the middle (1) or at the
// end (2): the view scrolls to the caret, which needs the new layout of all the text
// before it.
void TextoCompletoEditable(int64_t donde) {
    morva::RichTextBox& v = g_ventana->Vista();
    if (v.Locked() || v.Longitud() < 1000000) {
        v.LoadFile(MV::RutaArchivo(QStringLiteral(".txt")));
        v.SetLocked(false);
    }
    v.SetSelStart(int(int64_t(v.Longitud()) * donde / 2));
    v.ensureCursorVisible();
    QCoreApplication::processEvents();
}

void VentanaDeLectura() {
    // A word search for "dios": its first hit on view, the word marked.
    MV::PalabrasBusqueda[1] = QStringLiteral("dios");
    MV::NumPalabras = 1;
    MV::ModoBusqueda = morva::Busqueda::Palabras;
    MV::TituloParrafoActual.clear();
    MV::ParrafoActual = 2;
    MV::MostrarParrafo(2);
    // A few paragraphs more, as after some PageDown presses.
    morva::RichTextBox& v = g_ventana->Vista();
    for (int k = 0; k < 4; ++k) {
        v.SetSelStart(v.Longitud());
        MV::TeclaEnVista(Qt::Key_PageDown, Qt::NoModifier);
    }
    v.SetSelStart(3);
    QCoreApplication::processEvents();
}

void BM_FuenteTextoCompleto(benchmark::State& estado) {
    TextoCompletoEditable(estado.range(0));
    int i = 0;
    for (auto _ : estado) {
        morva::herramientas::AplicarFuente(g_ventana->Vista(), Fuente(++i), MV::ColorLetra);
        QCoreApplication::processEvents();
    }
    estado.counters["caracteres"] = g_ventana->Vista().Longitud();
}
BENCHMARK(BM_FuenteTextoCompleto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ColorLetraTextoCompleto(benchmark::State& estado) {
    TextoCompletoEditable(estado.range(0));
    int i = 0;
    for (auto _ : estado) {
        morva::herramientas::AplicarColorLetra(g_ventana->Vista(), Color(++i));
        QCoreApplication::processEvents();
    }
    estado.counters["caracteres"] = g_ventana->Vista().Longitud();
}
BENCHMARK(BM_ColorLetraTextoCompleto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FuenteLectura(benchmark::State& estado) {
    VentanaDeLectura();
    int i = 0;
    for (auto _ : estado) {
        morva::herramientas::AplicarFuente(g_ventana->Vista(), Fuente(++i), MV::ColorLetra);
        QCoreApplication::processEvents();
    }
    estado.counters["caracteres"] = g_ventana->Vista().Longitud();
}
BENCHMARK(BM_FuenteLectura)->Unit(benchmark::kMicrosecond);

void BM_ColorLetraLectura(benchmark::State& estado) {
    VentanaDeLectura();
    int i = 0;
    for (auto _ : estado) {
        morva::herramientas::AplicarColorLetra(g_ventana->Vista(), Color(++i));
        QCoreApplication::processEvents();
    }
    estado.counters["caracteres"] = g_ventana->Vista().Longitud();
}
BENCHMARK(BM_ColorLetraLectura)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));

    g_descriptor = morva::banco::TextoDeBanco("bench_pantalla", {".mvi", ".txt", ".cap"});
    if (g_descriptor.isEmpty()) return 0;

    morva::plataforma::DialogosGuionados dialogos;
    morva::plataforma::EstablecerDialogos(&dialogos);
    auto ventana = std::make_unique<morva::MDIForm1>();
    ventana->resize(1000, 700);
    ventana->show();
    g_ventana = ventana.get();
    MV::LineaOrdenes = g_descriptor;
    if (!MV::AbrirTexto()) {
        std::printf("bench_pantalla: no se pudo abrir %s: %s\n", qPrintable(g_descriptor),
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
        return 1;
    }
    std::printf("bench_pantalla: %s, %d párrafos, %d bytes\n", qPrintable(g_descriptor),
                MV::NumParrafos, MV::LongitudTexto);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!dialogos.Mensajes().isEmpty())
        std::printf("bench_pantalla: mensajes durante la medida: %s\n",
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
    ventana.reset();
    morva::plataforma::EstablecerDialogos(nullptr);
    return 0;
}
