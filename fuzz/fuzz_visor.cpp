// The viewer's opening and its paragraph window over a damaged chapter store, headless:
// the text and the descriptor are those of a sample text, the chapter store is the input
// (any bytes as an SQLite file: rows with positions or numbers out of range, wrong types,
// missing rows, damaged pages). The text opens or is refused with one message; an open
// text then shows paragraphs, grows its window with the page keys and finds the paragraph
// under the caret, each step shown or refused with a message, the view never holding more
// than the text.
//
// The last bytes of the input choose the paragraphs; the rest, from its first byte, is the
// chapter store (seeds are chapter stores with a few bytes appended).
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <QApplication>
#include <QFile>
#include <cstdint>
#include <memory>
#include <string>

#include "comun.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

namespace MV = morva::MVModulo;

struct Visor {
    morva::plataforma::DialogosGuionados dialogos;
    std::unique_ptr<morva::MDIForm1> ventana;
    std::string base;
    int64_t longitud = 0;
};

Visor& ElVisor() {
    static Visor* v = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char nombre[] = "fuzz_visor";
        static char* argv[] = {nombre, nullptr};
        new QApplication(argc, argv);
        auto* visor = new Visor;
        morva::plataforma::EstablecerDialogos(&visor->dialogos);
        visor->ventana = std::make_unique<morva::MDIForm1>();
        MV::RutaPrograma = QString::fromStdString(fuzz::Carpeta());
        visor->base = fuzz::Carpeta() + "texto";
        const std::string texto = fuzz::Leer(MORVA_TEXTO_VISOR);
        if (texto.empty()) std::abort();
        visor->longitud = int64_t(texto.size());
        fuzz::Escribir(visor->base + ".txt", texto);
        fuzz::Escribir(visor->base + ".mvi", "Relatos\r\nTrue\r\n");
        return visor;
    }();
    return *v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    Visor& v = ElVisor();
    FuzzedDataProvider entrada(datos, tamano);
    const int32_t a = entrada.ConsumeIntegral<int16_t>();
    const int32_t b = entrada.ConsumeIntegral<int16_t>();
    const uint8_t teclas = entrada.ConsumeIntegral<uint8_t>();
    fuzz::Escribir(v.base + ".cap", entrada.ConsumeRemainingBytesAsString());

    v.dialogos.llamadas.clear();
    MV::LineaOrdenes = QString::fromStdString(v.base + ".mvi");
    const bool abierto = MV::AbrirTexto();
    if (!abierto) {
        COMPROBAR(v.dialogos.Mensajes().size() == 1);
        return 0;
    }
    COMPROBAR(MV::NumParrafos >= 1 && MV::NumParrafos <= 32767);
    morva::RichTextBox& vista = v.ventana->Vista();
    for (const int32_t n : {int32_t(1), MV::NumParrafos, a, b}) {
        MV::ParrafoActual = n;
        const auto mensajes = v.dialogos.Mensajes().size();
        if (MV::MostrarParrafo(n)) {
            COMPROBAR(MV::PrimerParrafo == n && MV::UltimoParrafo >= n);
            COMPROBAR(vista.Text().size() <= v.longitud);
        } else {
            COMPROBAR(v.dialogos.Mensajes().size() == mensajes + 1);
        }
        // The page keys at both ends of the window, and the paragraph under the caret.
        for (int k = 0; k < 3; ++k) {
            if (teclas & (1 << k)) {
                vista.SetSelStart(0);
                vista.EnviarTecla(Qt::Key_PageUp);
            }
            if (teclas & (8 << k)) {
                vista.SetSelStart(int(vista.Text().size()));
                vista.EnviarTecla(Qt::Key_PageDown);
            }
        }
        COMPROBAR(vista.Text().size() <= v.longitud);
        MV::ActualizarUbicacion();
        MV::BuscarTitulos(n);
    }
    MV::CerrarTexto();
    return 0;
}
