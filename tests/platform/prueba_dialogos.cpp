/*
 * Tests for the platform's dialog layer: filter strings turned into Qt's form, the scripted
 * dialogs installed with EstablecerDialogos, the busy pointer giving way while a dialog is up, and
 * conversion to code page 1252. Each test that installs a scripted object removes it at the end
 * with EstablecerDialogos(nullptr), so later tests get the normal dialogs again. DialogosQueMiran
 * notes the override pointer at each dialog call and then passes the call on to the scripted
 * answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <optional>
#include <vector>

#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"

using namespace morva::plataforma;

TEST(Dialogos, FilterTurnsIntoQtForm) {
    // Pairs of description and pattern separated by "|" become entries joined by ";;", and a
    // description's "(*.*)" is shown as "(*)".
    EXPECT_EQ(FiltroQt("Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"),
              "Archivos de texto (*.txt);;Todos los archivos (*)");
    // A description without a pattern in parentheses gets one added, with ";" turned into a space:
    // "*.mvi;*.MVI" gives "(*.mvi *.MVI)".
    EXPECT_EQ(FiltroQt("Textos indexados|*.mvi;*.MVI"), "Textos indexados (*.mvi *.MVI)");
}

TEST(Dialogos, ScriptedAnswersAreGivenInOrderAndRecorded) {
    DialogosGuionados guion;
    EstablecerDialogos(&guion);
    // One scripted answer of each kind: the first box gets Si and the first prompt gets "Biblia".
    // Later calls fall back to the defaults.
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
    // The only scripted text has been used up, so this prompt answers nullopt, as a cancelled one
    // would.
    EXPECT_EQ(dialogos().PedirTexto("Nombre", {}, {}), std::nullopt);
    EXPECT_TRUE(dialogos().AbrirArchivo({}).isEmpty());
    dialogos().Pitido();

    // Every box is recorded in order, including the unscripted one and the one shown through
    // MsgBox.
    EXPECT_EQ(guion.Mensajes(), QStringList({"¿Seguir?", "¿Seguir?", "Hecho"}));
    EXPECT_EQ(guion.pitidos, 1);
    EstablecerDialogos(nullptr);
}

// Scripted dialogs that note the pointer each one is shown with (nullopt: no pointer
// put over the application's).
struct DialogosQueMiran : DialogosGuionados {
    std::vector<std::optional<Qt::CursorShape>> punteros;
    void Mirar() {
        const QCursor* c = QApplication::overrideCursor();
        // The shape is taken only when something is put over the pointer. Otherwise nullopt is
        // stored.
        punteros.push_back(c ? std::optional(c->shape()) : std::nullopt);
    }
    Respuesta MostrarMensaje(const Mensaje& m) override {
        Mirar();
        // The pointer is noted before the call is passed on, so it is the pointer that was in
        // place while the dialog was up.
        return DialogosGuionados::MostrarMensaje(m);
    }
    std::optional<QString> PedirTexto(const QString& p, const QString& t,
                                      const QString& d) override {
        Mirar();
        return DialogosGuionados::PedirTexto(p, t, d);
    }
    QString GuardarArchivo(const DialogoArchivo& d) override {
        Mirar();
        return DialogosGuionados::GuardarArchivo(d);
    }
};

// While a dialog is up the pointer is the normal one, even in a busy operation (nested ones
// included); once it is closed the pointer is busy again. Outside a busy operation nothing
// is put over the pointer.
TEST(Dialogos, TheBusyPointerGivesWayWhileADialogIsUp) {
    DialogosQueMiran guion;
    EstablecerDialogos(&guion);
    auto ocupado = [] {
        const QCursor* c = QApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };
    {
        const CursorOcupado uno;
        MsgBox("uno");
        EXPECT_TRUE(ocupado());
        {
            // A second CursorOcupado inside the first checks that nested busy operations also give
            // way to a dialog.
            const CursorOcupado dos;
            dialogos().PedirTexto("Nombre", {}, {});
            EXPECT_TRUE(ocupado());
        }
        dialogos().GuardarArchivo({});
        EXPECT_TRUE(ocupado());
    }
    // Both scopes have ended, so nothing may remain over the pointer after the dialogs restored
    // it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    MsgBox("fuera");
    // Three arrows for the three dialogs shown inside busy operations, and nullopt for "fuera",
    // shown outside any.
    const std::vector<std::optional<Qt::CursorShape>> esperados = {Qt::ArrowCursor, Qt::ArrowCursor,
                                                                   Qt::ArrowCursor, std::nullopt};
    EXPECT_EQ(guion.punteros, esperados);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EstablecerDialogos(nullptr);
}

TEST(Aplicacion, QStringToCp1252IsOneBytePerCharacter) {
    // In code page 1252, é is 0xE9, the curly opening quote is 0x93 and € is 0x80. U+0081 passes
    // through as byte 0x81.
    EXPECT_EQ(ACp1252(QString::fromUtf8("Génesis “€\xC2\x81")), "G\xE9nesis \x93\x80\x81");
    // A character that has no byte in code page 1252 becomes "?".
    EXPECT_EQ(ACp1252(QString::fromUtf8("α")), "?");
}
