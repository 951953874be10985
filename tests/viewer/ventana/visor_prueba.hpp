// A main window on a temporary program folder with scripted dialogs, and the sample
// text the viewer's tests read.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "conjunto_visor.hpp"
#include "formats/reglas.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {

namespace MV = morva::MVModulo;

// Nine paragraphs: a book, two chapters with a "#T" entry between, a paragraph of three
// lines, a title beginning with "[", and a last paragraph without a line end. The line
// before the first marker belongs to no paragraph.
inline const std::string kTexto =
    "Prólogo sin marca\r\n"                                             // (no paragraph)
    "#L Génesis\r\n"                                                    // 1
    "#C Capítulo 1\r\n"                                                 // 2
    "#P 1\r\nEn el principio creó Dios\r\nlos cielos y la tierra.\r\n"  // 3
    "#P 2\r\nY la tierra estaba desordenada y vacía.\r\n"               // 4
    "#T Nota\r\n"                                                       // 5
    "#P [3]\r\nUna nota d'amor: el amor, amores y 'amor' (amor').\r\n"  // 6
    "#C Capítulo 2\r\n"                                                 // 7
    "#P 4\r\nY dijo Dios: Sea la luz; y fue la luz.\r\n"                // 8
    "#P 5\r\nFin sin salto";                                            // 9

inline const std::string& TextoCp1252() {
    static const std::string t = Cp1252DesdeUtf8(kTexto);
    return t;
}

// Byte offset of each marker, paragraph k at [k] (1-based).
inline std::vector<int> Posiciones() {
    std::vector<int> p{0};
    const std::string& t = TextoCp1252();
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '#' && std::string("LCTP").find(t[i + 1]) != std::string::npos)
            p.push_back(int(i));
    return p;
}

// The bytes of paragraphs a..b of the sample as the view shows them.
inline QString Ventana(int a, int b) {
    const auto p = Posiciones();
    const std::string& t = TextoCp1252();
    const int fin = b + 1 < int(p.size()) ? p[size_t(b) + 1] : int(t.size());
    QString s =
        DesdeCp1252(std::string_view(t).substr(size_t(p[size_t(a)]), size_t(fin - p[size_t(a)])));
    reglas::BlanquearMarcas(s);
    return s;
}

class VisorPrueba : public ::testing::Test {
  protected:
    void SetUp() override {
        plataforma::EstablecerDialogos(&dialogos);
        ventana = std::make_unique<MDIForm1>();
        // The windows as the paragraph rules make them; the full view, which adds what
        // fits the view, has tests of its own.
        LlenarVentana(false);
        ConectarOrdenesAjenas();
        MV::RutaPrograma = programa.path() + QLatin1Char('/');
        ventana->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        ventana.reset();
        plataforma::EstablecerDialogos(nullptr);
    }

    // Stand-ins for the handlers that other windows plug in (clipboard, printing, search,
    // ...), which note their runs in ejecutadas: a command without a handler stays
    // disabled, and these tests are about when the module enables the rest.
    void ConectarOrdenesAjenas() {
        for (const Comando& c : ventana->Ordenes().Filas()) {
            if (c.EsSeparador() || c.Disponible()) continue;
            const QString orden = *c.nombre ? c.Nombre() : c.Clave();
            EXPECT_TRUE(ventana->Ordenes().ConectarFila(c, [this, orden] { ejecutadas << orden; }));
        }
    }

    // Opens a descriptor as from the command line.
    bool Abrir(const QString& ruta) {
        MV::LineaOrdenes = ruta;
        return MV::AbrirTexto();
    }
    // Opens the sample text (written once per test).
    QString AbrirMuestra(bool conTemas = false) {
        const QString ruta = conjunto.Escribir(QStringLiteral("muestra"), kTexto,
                                               "  Texto de prueba  ", "True", conTemas);
        EXPECT_TRUE(Abrir(ruta));
        return ruta;
    }

    // The setting as the reader leaves it: in force, and in the file a start reads.
    void LlenarVentana(bool llenar) {
        GuardarLlenarVentana(llenar);
        MV::LlenarVentana = llenar;
        ventana->MarcarMenu("mnuLlenarVentanaElemento", llenar);
    }

    RichTextBox& Vista() { return ventana->Vista(); }
    QString Panel(const char* clave) { return ventana->Panel(QString::fromUtf8(clave)); }
    bool Boton(const char* clave) { return ventana->BotonHabilitado(QString::fromUtf8(clave)); }
    bool Menu(const char* nombre) { return ventana->MenuHabilitado(QString::fromUtf8(nombre)); }
    void Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Vista().EnviarTecla(tecla, mods);
    }

    plataforma::DialogosGuionados dialogos;
    QStringList ejecutadas;  // commands run through ConectarOrdenesAjenas
    QTemporaryDir programa;
    ConjuntoVisor conjunto;
    std::unique_ptr<MDIForm1> ventana;
};

}  // namespace morva::prueba
