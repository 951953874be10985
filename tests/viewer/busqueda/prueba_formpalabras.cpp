// The word window: typing, choosing and combining words and phrases, what it refuses,
// and a damaged index.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "ventanas_prueba.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

TEST_F(WordWindow, TypeChooseCombineAndSearch) {
    Escribir("dio");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"3"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "dios");
    EXPECT_EQ(f->Label3->text(), "3");
    EXPECT_EQ(f->Label1->text(), "Apretar BUSCAR o un OPERADOR");
    EXPECT_EQ(MV::NumPalabras, 0);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 4, 7}));

    // "y" on BUSCAR is the operator Y; other letters are not.
    QTest::keyClick(f->Command3, Qt::Key_X);
    EXPECT_EQ(f->OperadorPendiente(), "");
    QTest::keyClick(f->Command3, Qt::Key_Y);
    EXPECT_EQ(f->OperadorPendiente(), "Y");
    EXPECT_EQ(LabPal(1), " Y - ");
    EXPECT_EQ(f->Label1->text(), "Escribir la palabra deseada");
    EscribirYElegir("amor");
    EXPECT_EQ(LabPal(1), " Y - amor");
    EXPECT_EQ(f->Label3->text(), "2");
    EXPECT_EQ(MV::NumAciertosPrevio, 3);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 7}));

    QTest::keyClick(f->Command3, Qt::Key_O);
    EXPECT_EQ(LabPal(2), " O - ");
    EscribirYElegir("canc");  // takes "canción", the first word listed
    EXPECT_EQ(LabPal(2), " O - canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 5, 7}));

    QTest::keyClick(f->Command3, Qt::Key_Return);  // BUSCAR
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::NumPalabras, 3);
    EXPECT_EQ(MV::AciertoActual, 1);
    EXPECT_EQ(MV::ParrafoActual, 3);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Palabras);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  3"));
    EXPECT_FALSE(MV::Diccionario.Abierto());
    RichTextBox& v = ventana->Vista();
    EXPECT_TRUE(v.Text().contains("dios es amor"));
    // The chosen words are coloured in the paragraph shown.
    v.SetSelStart(int(v.Text().indexOf("amor")));
    v.SetSelLength(4);
    EXPECT_TRUE(v.SelBold());
    v.SetSelStart(int(v.Text().indexOf(" es ")) + 1);
    v.SetSelLength(2);
    EXPECT_FALSE(v.SelBold());

    // The next-hit command walks the list left behind.
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::ParrafoActual, 5);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  2 de  3"));
}

TEST_F(WordWindow, WhatTheWindowRefusesIsABeep) {
    // A word the dictionary lacks: both lists stay empty and Enter beeps.
    EscribirYElegir("diosa");
    EXPECT_EQ(f->ListPalabras->count(), 0);
    EXPECT_EQ(f->List2->count(), 0);
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(MV::NumPalabras, -1);

    // A capital is looked up as the indexer stored the word, in lower case.
    Escribir("Dios");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(LabPal(0), "dios");
    // A second word without an operator.
    EscribirYElegir("amor");
    EXPECT_EQ(dialogos.pitidos, 2);
    EXPECT_EQ(LabPal(0), "dios");
    EXPECT_EQ(MV::NumPalabras, 0);

    // "Y" with a word that shares no paragraph: count 0, and BUSCAR beeps.
    f->Command1->click();
    EscribirYElegir("nada");
    EXPECT_EQ(f->Label3->text(), "0");
    f->Command3->click();
    EXPECT_EQ(dialogos.pitidos, 3);
    EXPECT_TRUE(f->isVisible());

    // Ten words in all are accepted; then the operators and the eleventh word beep.
    for (int i = 2; i <= 9; ++i) {
        f->Command2->click();
        EscribirYElegir("amor");
    }
    EXPECT_EQ(MV::NumPalabras, 9);
    EXPECT_EQ(LabPal(9), " O - amor");
    EXPECT_EQ(dialogos.pitidos, 3);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 5, 6, 7}));
    f->Command1->click();
    QTest::keyClick(f->Command3, Qt::Key_O);
    EscribirYElegir("dios");
    EXPECT_EQ(dialogos.pitidos, 6);
    EXPECT_EQ(MV::NumPalabras, 9);
    EXPECT_EQ(f->OperadorPendiente(), "");
    EXPECT_EQ(LabPal(9), " O - amor");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

TEST_F(WordWindow, CancionAndCanciones) {
    // Typed without its accent, the listing folds accents and Enter takes the word that
    // is written so with its accent, not the plural.
    Escribir("cancion");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"canción", "canciones"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{5}));
    EXPECT_EQ(MV::PalabrasBusqueda[1], "canción");

    // A double click on a listed word takes exactly that word.
    f->BorrarSeleccion();
    Escribir("CAN");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"canción", "canciones"}));
    f->ElegirDeLaLista(Entrada(f->ListPalabras, "canciones"));
    EXPECT_EQ(LabPal(0), "canciones");
    EXPECT_EQ(f->Text1->text(), "canciones");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6}));
}

TEST_F(WordWindow, AQuotedPhraseIsChosenAndCombinedLikeAWord) {
    // "amor" is in 3, 5, 6, 7; "dios y amor" only in 7, "de amor" in 6.
    Escribir("\"dios y amor");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios", "y", "amor"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "\"dios y amor\"");
    EXPECT_EQ(f->Label3->text(), "1");
    EXPECT_EQ(MV::PalabrasBusqueda[1], "dios y amor");
    f->ElegirOperador(Operador::O);
    EscribirYElegir("\"de amor\"");
    EXPECT_EQ(LabPal(1), " O - \"de amor\"");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6, 7}));
    // A word of a phrase that the text lacks: listed with no hits, and Enter beeps.
    f->BorrarSeleccion();
    Escribir("\"dios y amo");
    EXPECT_EQ(Textos(f->List2), QStringList({"3", "2", "0"}));
    const int pitidos = dialogos.pitidos;
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(dialogos.pitidos, pitidos + 1);
    EXPECT_EQ(LabPal(0), "");
}

TEST_F(WordWindow, ClearSelectionKeepsTheListAndCancelEmptiesIt) {
    EscribirYElegir("canciones");
    f->Command5->click();  // Borrar selección
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(LabPal(i).isEmpty());
    EXPECT_TRUE(f->Label3->text().isEmpty());
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->ListPalabras->count(), 0);
    EXPECT_EQ(MV::NumPalabras, -1);
    EXPECT_TRUE(MV::Diccionario.Abierto());
    // The result list is kept: BUSCAR shows its only hit.
    f->Command3->click();
    EXPECT_EQ(MV::ParrafoActual, 6);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  1"));
    EXPECT_EQ(MV::NumPalabras, 0);

    // An operator chosen first combines with the list held from the previous search.
    ASSERT_TRUE(f->Activar());
    f->show();
    f->Command2->click();
    EXPECT_EQ(LabPal(0), " O - ");
    EscribirYElegir("canción");
    EXPECT_EQ(LabPal(0), " O - canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{5, 6}));

    QTest::keyClick(f->Text1, Qt::Key_Escape);  // Cancelar
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::NumAciertos, 0);
    EXPECT_EQ(MV::AciertoActual, 0);
    EXPECT_EQ(MV::NumPalabras, 0);  // nothing left to colour
    EXPECT_FALSE(MV::Diccionario.Abierto());
}

TEST_F(WordWindow, WordsBeforeTheFirstMarkerGiveNoHits) {
    // "prólogo" stands only before the first marker (paragraph 0), which no paragraph
    // window can show: it is listed with no hit, and its choice yields none.
    Escribir("pról");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"prólogo"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"0"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Label3->text(), "0");
    f->Command3->click();
    EXPECT_EQ(dialogos.pitidos, 1);

    // "de" stands there and in one paragraph: the count beside it is the one hit.
    f->BorrarSeleccion();
    Escribir("de");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"de", "del"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"1", "1"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Label3->text(), "1");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6}));
}

TEST_F(WordWindow, TheMenuOpensTheWindowAsModal) {
    f->hide();
    bool vista = false;
    QTimer::singleShot(0, [&] {
        vista = f->isVisible() && f->isModal();
        f->Command4->click();
    });
    ventana->Ejecutar(QStringLiteral("mnuBuscarPalabrasElemento"));
    EXPECT_TRUE(vista);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(VentanasBusqueda_, ADamagedIndexGivesAMessageAndDoesNotOpenTheWindow) {
    AbrirTexto("#P 1\r\ndios\r\n");
    // The dictionary loses a byte: no longer a whole number of records.
    const std::string in1 = (carpeta + "texto.in1").toStdString();
    std::filesystem::resize_file(in1, std::filesystem::file_size(in1) - 1);
    EXPECT_FALSE(VentanasBusqueda::Palabras->Activar());
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains("múltiplo de 22"))
        << dialogos.Mensajes()[0].toStdString();
}

}  // namespace
}  // namespace morva::prueba
