// Typing in modifying mode on the whole Bible: one key typed at the start, in the middle
// and at the end of the text, from the key press to the view shown again (target 16 ms
// a key, one frame). Each measure is the key as the view receives it (the key handler of
// the viewer first), with everything the keystroke sets off: the document's change and
// its undo step, the "Guardar" button enabled, the caret's book and chapter in the status
// bar, and the window events it leaves pending (the new layout of the paragraph and the
// repaint). The keys alternate between a letter and Backspace, so the text stays as it
// was loaded.
//
// Data: bench/data/biblia.mvi with its .txt and .cap (bench/preparar-textos.sh), or another
// indexed text named with MORVA_BENCH_TEXTO=RUTA.mvi. Without the data the program says so
// and ends without measuring. Runs headless (QT_QPA_PLATFORM=offscreen unless set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdio>
#include <memory>

#include "bench/texto_banco.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/salida/conexion.hpp"
#include "viewer/salida/modificar.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

namespace MV = morva::MVModulo;

morva::MDIForm1* g_ventana = nullptr;
morva::plataforma::DialogosGuionados* g_dialogos = nullptr;

// The whole text in modifying mode, as the command loads it, the caret at the start (0),
// in the middle (1) or at the end (2) and in sight.
bool TextoEditable(int64_t donde) {
    morva::RichTextBox& v = g_ventana->Vista();
    if (v.Locked()) {
        g_dialogos->respuestasMensaje.push_back(morva::plataforma::Respuesta::Aceptar);
        morva::salida::ModificarTexto();
        if (v.Locked()) return false;
    }
    // Somewhere inside a verse, not on a line end.
    int p = int(int64_t(v.Longitud()) * donde / 2);
    if (donde == 2) p = v.Longitud() - 3;
    v.SetSelStart(p);
    v.ensureCursorVisible();
    QCoreApplication::processEvents();
    return true;
}

void BM_TeclaEnTextoCompleto(benchmark::State& estado) {
    if (!TextoEditable(estado.range(0))) {
        estado.SkipWithError("no se pudo pasar al modo de modificar");
        return;
    }
    morva::RichTextBox& v = g_ventana->Vista();
    bool letra = true;
    for (auto _ : estado) {
        if (letra)
            v.EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        else
            v.EnviarTecla(Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::processEvents();
        letra = !letra;
    }
    if (!letra) {
        v.EnviarTecla(Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    estado.counters["caracteres"] = v.Longitud();
    estado.counters["deshacer"] = v.document()->isUndoAvailable() ? 1 : 0;
    estado.counters["guardar"] = g_ventana->BotonHabilitado(QStringLiteral("Guardar")) ? 1 : 0;
}
BENCHMARK(BM_TeclaEnTextoCompleto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));

    const QString descriptor =
        morva::banco::TextoDeBanco("bench_escribir", {".mvi", ".txt", ".cap"});
    if (descriptor.isEmpty()) return 0;

    morva::plataforma::DialogosGuionados dialogos;
    morva::plataforma::EstablecerDialogos(&dialogos);
    g_dialogos = &dialogos;
    auto ventana = std::make_unique<morva::MDIForm1>();
    morva::ConectarSalida(*ventana);  // "Guardar" and the editing commands
    ventana->resize(1000, 700);
    ventana->show();
    g_ventana = ventana.get();
    MV::LineaOrdenes = descriptor;
    if (!MV::AbrirTexto()) {
        std::printf("bench_escribir: no se pudo abrir %s: %s\n", qPrintable(descriptor),
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
        return 1;
    }
    std::printf("bench_escribir: %s, %d párrafos, %d bytes\n", qPrintable(descriptor),
                MV::NumParrafos, MV::LongitudTexto);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Leaving modifying mode asks whether to save: the answer is no, the text stays.
    dialogos.respuestasMensaje.push_back(morva::plataforma::Respuesta::No);
    ventana.reset();
    morva::plataforma::EstablecerDialogos(nullptr);
    return 0;
}
