// The main window with the output commands plugged in, scripted dialogs, clipboard and
// printers, and a small text indexed by the indexing core in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "formats/descriptor.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/impresoras_guionadas.hpp"
#include "tests/apoyo/portapapeles_guionado.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "viewer/salida/conexion.hpp"
#include "viewer/salida/formimprimir.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {

namespace MV = morva::MVModulo;

// A line before the first marker (it belongs to no paragraph), a book, two chapters;
// paragraphs 1 (#L), 2 (#C), 3, 4, 5 (#C), 6.
inline const char* const kTexto =
    "Prólogo sin marca\r\n"
    "#L Génesis\r\n"
    "#C Capítulo 1\r\n"
    "#P 1 En el principio\r\nEn el principio creó Dios\r\nlos cielos y la tierra.\r\n"
    "#P 2\r\nY la tierra estaba desordenada y vacía.\r\n"
    "#C Capítulo 2\r\n"
    "#P 3\r\nY dijo Dios: Sea la luz; y fue la luz.\r\n";

inline QByteArray Cp(const std::string& utf8) {
    return QByteArray::fromStdString(Cp1252DesdeUtf8(utf8));
}
inline QString Vista1252(const std::string& utf8) { return DesdeCp1252(Cp1252DesdeUtf8(utf8)); }
inline QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se puede leer>");
}
inline bool Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class VentanaSalida : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        plataforma::EstablecerDialogos(&dialogos);
        plataforma::EstablecerPortapapeles(&portapapeles);
        plataforma::EstablecerImpresoras(&impresoras);
        FormImprimir::ImpresoraElegida.reset();
        ventana = std::make_unique<MDIForm1>();
        // The windows as the paragraph rules make them (one paragraph shown is one
        // paragraph copied or printed); the full view has tests of its own.
        MV::LlenarVentana = false;
        ventana->resize(900, 700);
        ConectarSalida(*ventana);
        ConectarOrdenesAjenas();
        MV::RutaPrograma = QStringLiteral(MORVA_BIN_DIR);  // the templates are there
        MV::RutaTemporal = dir.path() + QStringLiteral("/tmp/");
        ASSERT_TRUE(QDir().mkpath(MV::RutaTemporal));
        MV::RutaTextos = dir.path() + u'/';
        base = dir.path() + QStringLiteral("/texto");
        ventana->show();
        QApplication::processEvents();
    }
    // Stand-ins for the handlers of other windows (search, display, programs, help), which
    // note their runs in ejecutadas: a command without a handler stays disabled.
    void ConectarOrdenesAjenas() {
        for (const Comando& c : ventana->Ordenes().Filas()) {
            if (c.EsSeparador() || c.Disponible()) continue;
            const QString orden = *c.nombre ? c.Nombre() : c.Clave();
            EXPECT_TRUE(ventana->Ordenes().ConectarFila(c, [this, orden] { ejecutadas << orden; }));
        }
    }

    void TearDown() override {
        MV::CerrarTexto();
        ventana.reset();
        MV::Reiniciar();
        FormImprimir::ImpresoraElegida.reset();
        plataforma::EstablecerImpresoras(nullptr);
        plataforma::EstablecerPortapapeles(nullptr);
        plataforma::EstablecerDialogos(nullptr);
    }

    // Writes the text (UTF-8 here, Windows-1252 on disk) and indexes it as the indexer
    // would, paragraph titles whole.
    void Indexar(const std::string& textoUtf8, const char* titulo = "Texto de prueba") {
        ASSERT_TRUE(IndexarTextoUtf8(MORVA_BIN_DIR, QFile::encodeName(base).toStdString(),
                                     textoUtf8, {.titulo = titulo}));
    }
    bool Abrir() {
        MV::LineaOrdenes = base + QStringLiteral(".mvi");
        return MV::AbrirTexto();
    }
    void IndexarYAbrir(const std::string& textoUtf8 = kTexto,
                       const char* titulo = "Texto de prueba") {
        Indexar(textoUtf8, titulo);
        ASSERT_TRUE(Abrir()) << dialogos.Mensajes().join(u'|').toStdString();
    }
    // Shows the paragraph window that starts at n, as a search does.
    bool Mostrar(int32_t n) {
        MV::ParrafoActual = n;
        return MV::MostrarParrafo(n);
    }
    // Makes the index files look older than the source text.
    void EnvejecerIndice(int segundos = 60) {
        for (const char* e : {".mvi", ".in1", ".in2", ".cap"}) {
            QFile f(base + QLatin1String(e));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                                      QFileDevice::FileModificationTime));
        }
    }
    // Enters modifying mode, confirming the warning.
    void Modificar() {
        dialogos.respuestasMensaje.push_back(plataforma::Respuesta::Aceptar);
        ventana->Ejecutar(QStringLiteral("mnuModificarTextoElemento"));
        ASSERT_FALSE(Vista().Locked()) << dialogos.Mensajes().join(u'|').toStdString();
    }
    // Selects the first occurrence of the text in the view.
    void Seleccionar(const QString& texto) {
        const int i = int(Vista().Text().indexOf(texto));
        ASSERT_GE(i, 0) << texto.toStdString();
        Vista().SetSelStart(i);
        Vista().SetSelLength(int(texto.size()));
    }
    void Seleccionar(const char* utf8) { Seleccionar(Vista1252(utf8)); }

    RichTextBox& Vista() { return ventana->Vista(); }
    bool Boton(const char* clave) { return ventana->BotonHabilitado(QString::fromUtf8(clave)); }
    bool Menu(const char* nombre) { return ventana->MenuHabilitado(QString::fromUtf8(nombre)); }
    // The last message shown, and how.
    const plataforma::Mensaje& UltimoMensaje() {
        static const plataforma::Mensaje ninguno;
        for (auto it = dialogos.llamadas.rbegin(); it != dialogos.llamadas.rend(); ++it)
            if (it->tipo == plataforma::DialogosGuionados::Llamada::Mensaje) return it->mensaje;
        return ninguno;
    }

    plataforma::DialogosGuionados dialogos;
    plataforma::PortapapelesGuionado portapapeles;
    plataforma::ImpresorasGuionadas impresoras;
    QTemporaryDir dir;
    QString base;
    QStringList ejecutadas;
    std::unique_ptr<MDIForm1> ventana;
};

}  // namespace morva::prueba
