// The writers that the crash test kills at each of their write calls, and the reader that
// looks at what each kill left behind.
//
//   escritor_choques guardar RUTA.txt NUEVO       the viewer's save of the bytes of NUEVO
//   escritor_choques reindexar BASE PROGRAMA/     the viewer's indexing again of BASE
//   escritor_choques ajustes RUTA.ini             the settings file "Morvalet.ini"
//   escritor_choques lectura                      "Lectura.ini" (in $XDG_CONFIG_HOME)
//   escritor_choques mostrar-lectura              what a start reads from "Lectura.ini"
//   escritor_choques abrir RUTA.mvi               opens the set as the viewer does and
//                                                 prints every paragraph with its titles
//                                                 and topic references, or "RECHAZADO"
//                                                 and the viewer's message
//
// Writers end with 0 when the write succeeded. The reader runs offscreen.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include <string>

#include "formats/letras.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "viewer/ventana/lectura.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

using namespace morva;
namespace MV = MVModulo;

void Imprimir(const QString& texto) {
    const std::string s = Utf8DesdeCp1252(plataforma::ACp1252(texto));
    std::fwrite(s.data(), 1, s.size(), stdout);
}

int Guardar(const QString& ruta, const QString& nuevo) {
    QFile f(nuevo);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const QByteArray bytes = f.readAll();
    const auto r = salida::GuardarTexto(
        ruta, DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size()))));
    return r.Correcto() ? 0 : 1;
}

int Reindexar(const QString& base, const QString& programa) {
    const auto r = salida::ReindexarTexto(base, programa);
    if (r.estado != indexar::Estado::Completo) Imprimir(r.error + u'\n');
    return r.estado == indexar::Estado::Completo ? 0 : 1;
}

int Ajustes(const QString& ruta) {
    AjustesVisor a;
    a.RutaTextos = QStringLiteral("/textos/nuevos/");
    a.EstadoPrincipal = 0;
    a.ArribaPrincipal = 1500;
    a.IzquierdaPrincipal = 1200;
    a.AltoPrincipal = 6000;
    a.AnchoPrincipal = 9000;
    a.EstadoVentanaTexto = 0;
    a.ArribaVentanaTexto = 100;
    a.IzquierdaVentanaTexto = 200;
    a.AltoVentanaTexto = 3000;
    a.AnchoVentanaTexto = 4000;
    a.NombreFuente = QStringLiteral("DejaVu Serif");
    a.TamanoFuente = 10.5f;
    a.ColorLetra = 255;
    a.ColorFondoTexto = 65280;
    int numero = 0;
    return EscribirAjustes(ruta, a, &numero) ? 0 : 1;
}

// One save of the file: a text left at a new place.
int Lectura() {
    GuardarLugarDeLectura(QStringLiteral("/textos/nuevo1"), 101);
    return 0;
}

int MostrarLectura() {
    Imprimir(QStringLiteral("LlenarVentana=%1\n").arg(LeerLlenarVentana()));
    for (const char* t : {"/textos/viejo1", "/textos/viejo2", "/textos/nuevo1"})
        Imprimir(QStringLiteral("%1=%2\n")
                     .arg(QString::fromUtf8(t))
                     .arg(LugarDeLectura(QString::fromUtf8(t))));
    return 0;
}

int Abrir(const QString& descriptor) {
    plataforma::DialogosGuionados dialogos;
    plataforma::EstablecerDialogos(&dialogos);
    int codigo = 0;
    {
        MDIForm1 ventana;
        ventana.resize(900, 700);
        MV::LlenarVentana = false;
        MV::LineaOrdenes = descriptor;
        if (!MV::AbrirTexto()) {
            Imprimir(QStringLiteral("RECHAZADO\n") + dialogos.Mensajes().join(u'\n') + u'\n');
            codigo = 3;
        } else {
            Imprimir(MV::TituloTexto + QStringLiteral("\nparrafos %1\n").arg(MV::NumParrafos));
            for (int32_t n = 1; n <= MV::NumParrafos; ++n) {
                MV::ParrafoActual = n;
                if (!MV::MostrarParrafo(n)) {
                    Imprimir(QStringLiteral("RECHAZADO en el párrafo %1\n").arg(n) +
                             dialogos.Mensajes().join(u'\n') + u'\n');
                    codigo = 3;
                    break;
                }
                Imprimir(QStringLiteral("[%1|%2|%3|%4]\n")
                             .arg(n)
                             .arg(MV::TituloLibroActual, MV::TituloCapituloActual,
                                  MV::TituloParrafoActual) +
                         ventana.Vista().Text() + u'\n');
            }
            MV::CerrarTexto();
        }
    }
    MV::Reiniciar();
    plataforma::EstablecerDialogos(nullptr);
    return codigo;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string orden = argv[1];
    auto arg = [&](int i) { return i < argc ? QString::fromLocal8Bit(argv[i]) : QString(); };
    if (orden == "guardar") return Guardar(arg(2), arg(3));
    if (orden == "reindexar") return Reindexar(arg(2), arg(3));
    if (orden == "ajustes") return Ajustes(arg(2));
    QCoreApplication::setApplicationName(QStringLiteral("Morvalet"));
    if (orden == "lectura") return Lectura();
    if (orden == "mostrar-lectura") return MostrarLectura();
    if (orden == "abrir") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Morvalet"));
        return Abrir(arg(2));
    }
    return 2;
}
