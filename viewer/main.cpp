// Morvalet, the viewer: at most one argument, the path of a descriptor (".mvi") to open.
//
// MORVALET_ESPERA_MS (milliseconds) shortens or lengthens the least time the splash
// stays up (2000 by default). SIGTERM and SIGINT close the main window as its close
// box does: the text is closed and the settings are written.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "cita/cita.hpp"
#include "platform/aplicacion.hpp"
#include "platform/ordenes.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/herramientas/conexion.hpp"
#include "viewer/herramientas/formpresentacion.hpp"
#include "viewer/salida/conexion.hpp"
#include "viewer/ventana/mdiform1.hpp"

namespace {

int g_senal[2] = {-1, -1};

void AlRecibirSenal(int) {
    const char c = 1;
    [[maybe_unused]] auto r = ::write(g_senal[1], &c, 1);
}

morva::plataforma::LineaDeOrdenes Ordenes() {
    morva::plataforma::LineaDeOrdenes l;
    l.programa = QStringLiteral("morvalet");
    l.argumentos = QStringLiteral("[RUTA.mvi]");
    l.descripcion = QStringLiteral(
        "Muestra un texto indexado (libros, capítulos y párrafos) párrafo a párrafo, busca\n"
        "pasajes por palabras unidas con «Y» y «O», por libro y capítulo y por temas, y los\n"
        "copia o imprime con su cita. RUTA.mvi es el descriptor del texto que se abre al\n"
        "empezar; sin él, el texto se elige con «Archivo > Abrir ...».\n");
    l.maximoArgumentos = -1;  // a path with blanks may come in pieces; they are joined
    l.notas = QStringLiteral(
        "Los ajustes se guardan en ~/.config/Morvalet/ (Morvalet.ini, Lectura.ini,\n"
        "Morvaemp.TXK). Los textos se preparan con «morvalet-indexar» o «morva-indexar».\n");
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any window or setting: "--help" and "--version" answer without a display.
    const auto ordenes = morva::plataforma::LeerLineaDeOrdenes(argc, argv, Ordenes());
    if (ordenes.salida) return *ordenes.salida;
    // Past a file-size limit a write (the settings, a saved text) fails with EFBIG and gets
    // its message, instead of the program being killed halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));
    morva::plataforma::CargarTraducciones(app);
    morva::plataforma::MostrarFocoSiempre(app);

    morva::MDIForm1 principal;
    morva::ConectarBusqueda(principal);
    // "Copiar la lista" cites each hit as "Copiar con cita" does.
    morva::VentanasBusqueda::Aciertos->Citar = [](const QString& libro, const QString& capitulo,
                                                  const QString& parrafo) {
        return morva::salida::ConstruirCita(
            {morva::salida::ClaveArchivo(morva::MVModulo::RutaTexto), libro, capitulo, parrafo});
    };
    morva::ConectarHerramientas(principal);
    morva::ConectarSalida(principal);

    // Signals arrive through a socket so that the window closes from the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_senal) == 0) {
        auto* aviso = new QSocketNotifier(g_senal[0], QSocketNotifier::Read, &app);
        QObject::connect(aviso, &QSocketNotifier::activated, &principal, [&principal] {
            char c;
            [[maybe_unused]] auto r = ::read(g_senal[0], &c, 1);
            principal.close();
        });
        struct sigaction sa {};
        sa.sa_handler = AlRecibirSenal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }

    morva::MDIForm1::Arranque arranque;
    arranque.carpetaPrograma = morva::plataforma::RutaPrograma();
    arranque.argumentos = ordenes.argumentos;
    arranque.crearPresentacion = [] { return new morva::herramientas::FormPresentacion; };
    bool ok = false;
    const int espera = qEnvironmentVariableIntValue("MORVALET_ESPERA_MS", &ok);
    if (ok && espera >= 0) arranque.esperaMs = espera;
    principal.Iniciar(arranque);
    if (principal.HaSalido()) return 0;
    return QApplication::exec();
}
