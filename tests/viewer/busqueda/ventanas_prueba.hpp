// The search windows' tests share this: a main window with the search windows plugged in,
// on a temporary program folder with scripted dialogs, texts indexed by the indexing core
// and opened in the viewer, the word window opened on a small text, and helpers that drive
// the lists as the reader does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "formats/esquemas.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/formpalabras.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::prueba {

namespace MV = MVModulo;

inline QStringList Textos(const QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i) s << l->item(i)->text().trimmed();
    return s;
}

inline QListWidgetItem* Entrada(QListWidget* l, const QString& texto) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().trimmed() == texto) return l->item(i);
    return nullptr;
}

// Selects an entry as a click does (the selection change opens the next list).
inline void Elegir(QListWidget* l, const QString& texto) {
    QListWidgetItem* e = Entrada(l, texto);
    ASSERT_NE(e, nullptr) << texto.toStdString();
    l->setCurrentItem(e);
}

// Indexes a text (UTF-8 here, Windows-1252 on disk) as carpeta/nombre.txt, with the
// templates made in that folder; returns the base path.
inline std::string IndexarEnCarpeta(const QString& carpeta, const std::string& nombre,
                                    const std::string& titulo, const std::string& texto) {
    const std::string dir = carpeta.toStdString() + "/";
    EXPECT_TRUE(CrearPlantillas(dir));
    const std::string base = dir + nombre;
    EXPECT_TRUE(IndexarTextoUtf8(dir, base, texto, {.titulo = titulo}));
    return base;
}

class VentanasBusqueda_ : public ::testing::Test {
  protected:
    void SetUp() override {
        plataforma::EstablecerDialogos(&dialogos);
        carpeta = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(CrearPlantillas(carpeta.toStdString()));
        MV::Reiniciar();
        ventana = std::make_unique<MDIForm1>();
        ConectarBusqueda(*ventana);
        MV::RutaPrograma = carpeta;
        ventana->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        MV::CerrarTexto();
        ventana.reset();
        plataforma::EstablecerDialogos(nullptr);
    }

    // Indexes a text (UTF-8 here, Windows-1252 on disk) and opens it in the viewer.
    void AbrirTexto(const std::string& textoUtf8, bool temas = false,
                    const QString& nombre = QStringLiteral("texto")) {
        const std::string base = (carpeta + nombre).toStdString();
        ASSERT_TRUE(IndexarTextoUtf8(carpeta.toStdString(), base, textoUtf8, {.temas = temas}));
        MV::LineaOrdenes = QString::fromStdString(base + ".mvi");
        ASSERT_TRUE(MV::AbrirTexto());
    }

    QString Panel() const { return ventana->Panel(QStringLiteral("TituloBusqueda")); }
    std::vector<int32_t> Aciertos() const {
        return {MV::Aciertos.begin() + 1, MV::Aciertos.begin() + 1 + MV::NumAciertos};
    }

    plataforma::DialogosGuionados dialogos;
    QTemporaryDir dir;
    QString carpeta;
    std::unique_ptr<MDIForm1> ventana;
};

// Paragraph numbers: #L 1, #C 2, then the "#P" lines 3 to 9.
inline const std::string kTextoPalabras =
    "prólogo antes de las marcas\r\n"
    "#L Libro\r\n"
    "#C Uno\r\n"
    "#P 1\r\ndios es amor\r\n"       // 3
    "#P 2\r\ndios creó\r\n"          // 4
    "#P 3\r\namor y canción\r\n"     // 5
    "#P 4\r\ncanciones de amor\r\n"  // 6
    "#P 5\r\ndios y amor, amor\r\n"  // 7
    "#P 6\r\nnada que ver\r\n"       // 8
    "#P 7\r\nfin del texto\r\n";     // 9

class WordWindow : public VentanasBusqueda_ {
  protected:
    void SetUp() override {
        VentanasBusqueda_::SetUp();
        AbrirTexto(kTextoPalabras);
        f = VentanasBusqueda::Palabras;
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Activar());
        f->show();
    }
    // Typing over the selection (insert() edits as the keyboard does, accents included).
    void Escribir(const char* texto) {
        f->Text1->selectAll();
        f->Text1->insert(QString::fromUtf8(texto));
    }
    void EscribirYElegir(const char* texto) {
        Escribir(texto);
        QTest::keyClick(f->Text1, Qt::Key_Return);
    }
    QString LabPal(int i) const { return f->LabPal[size_t(i)]->text(); }
    FormPalabras* f = nullptr;
};

// Clicks a row of the hit list as the reader does.
inline void PulsarFila(PanelAciertos* panel, int fila) {
    QTreeView* vista = panel->ListaAciertos;
    const QRect r = vista->visualRect(panel->Modelo().index(fila, 0));
    ASSERT_TRUE(r.isValid()) << fila;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
}

// The marker example, and a second book with a single chapter.
inline const std::string kTextoCapitulos =
    "#L Primero\r\n"       // 1
    "#C Uno\r\n"           // 2
    "#P 1\r\nuno\r\n"      // 3
    "#T Nota\r\n"          // 4
    "#P 2\r\ndos\r\n"      // 5
    "#C Dos\r\n"           // 6
    "#P 3\r\ntres\r\n"     // 7
    "#L Segundo\r\n"       // 8
    "#C Único\r\n"         // 9
    "#P 4\r\ncuatro\r\n";  // 10

// Topic lines: paragraph 5 files FE: ACTO and ESPERANZA, paragraph 9 FE: ACTO; CARIDAD
// has three subtopics, one of them with an empty text after the colon (its "_General").
inline const std::string kTextoTemas =
    "#P 1\r\nuno\r\n"
    "#P 2\r\ndos\r\n"
    "#P 3\r\n\\CARIDAD: OBRAS\r\ntres\r\n"
    "#P 4\r\ncuatro\r\n"
    "#P 5\r\n\\FE: ACTO\\ESPERANZA\r\ncinco\r\n"
    "#P 6\r\nseis\r\n"
    "#P 7\r\n\\caridad: virtud\\CARIDAD:\r\nsiete\r\n"
    "#P 8\r\nocho\r\n"
    "#P 9\r\n\\FE: ACTO\r\nnueve\r\n";

}  // namespace morva::prueba
