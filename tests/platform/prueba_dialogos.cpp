#include <gtest/gtest.h>

#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"

using namespace morva::plataforma;

TEST(Dialogos, FilterTurnsIntoQtForm) {
    EXPECT_EQ(FiltroQt("Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"),
              "Archivos de texto (*.txt);;Todos los archivos (*)");
    EXPECT_EQ(FiltroQt("Textos indexados|*.mvi;*.MVI"), "Textos indexados (*.mvi *.MVI)");
}

TEST(Dialogos, ScriptedAnswersAreGivenInOrderAndRecorded) {
    DialogosGuionados guion;
    EstablecerDialogos(&guion);
    guion.respuestasMensaje = {Respuesta::Si};
    guion.respuestasTexto = {QString("Biblia")};

    Mensaje m;
    m.texto = "¿Seguir?";
    m.botones = Botones::SiNo;
    EXPECT_EQ(dialogos().MostrarMensaje(m), Respuesta::Si);
    // Unscripted boxes get their harmless answer: No, Cancel, OK.
    EXPECT_EQ(dialogos().MostrarMensaje(m), Respuesta::No);
    EXPECT_EQ(MsgBox("Hecho"), Respuesta::Aceptar);
    EXPECT_EQ(dialogos().PedirTexto("Nombre", {}, {}), std::optional<QString>("Biblia"));
    EXPECT_EQ(dialogos().PedirTexto("Nombre", {}, {}), std::nullopt);
    EXPECT_TRUE(dialogos().AbrirArchivo({}).isEmpty());
    dialogos().Pitido();

    EXPECT_EQ(guion.Mensajes(), QStringList({"¿Seguir?", "¿Seguir?", "Hecho"}));
    EXPECT_EQ(guion.pitidos, 1);
    EstablecerDialogos(nullptr);
}

TEST(Aplicacion, Cp1252ToQStringIsOneCharacterPerByte) {
    const std::string bytes = "G\xE9nesis \x93\x80\x81";
    const QString texto = DesdeCp1252(bytes);
    EXPECT_EQ(texto.size(), qsizetype(bytes.size()));
    EXPECT_EQ(texto, QString::fromUtf8("Génesis “€\xC2\x81"));
    EXPECT_EQ(ACp1252(texto), bytes);
    EXPECT_EQ(ACp1252(QString::fromUtf8("α")), "?");
}
