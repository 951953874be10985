// The window frmInstalMV headless: its controls and captions, the buttons' enabling through
// a run, and the ways the program ends. The installations themselves are checked in
// prueba_instalacion.cpp; here the scripted dialogs also look at the window while a message
// is up.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "distribucion_prueba.hpp"
#include "installer/frminstalmv.hpp"
#include "platform/dialogos.hpp"

using namespace prueba;
using morva::frmInstalMV;
using morva::plataforma::Respuesta;

namespace {

class FrmInstalMV : public Maquina {
  protected:
    // Each file named by the runtime library table is written into the program folder, with
    // content that does not matter here.
    void SetUp() override {
        Maquina::SetUp();
        // The libraries of the runtime library table, which the build puts beside the
        // programs.
        for (const morva::instalar::Biblioteca& b : morva::instalar::TablaBibliotecas())
            EscribirBytes(programa_ + b.archivo, "biblioteca");
        form_ = std::make_unique<frmInstalMV>(entorno_, dist_);
    }
    // The window is destroyed while the scripted dialogs are still installed, since
    // Maquina::TearDown uninstalls them.
    void TearDown() override {
        form_.reset();
        Maquina::TearDown();
    }

    // A missing control is recorded as a test failure, and null is returned.
    template <class T>
    T* Control(const char* nombre) {
        T* c = form_->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QPushButton* Boton(const char* nombre) { return Control<QPushButton>(nombre); }
    // Enabling of Command1 and Command2.
    std::pair<bool, bool> Botones() {
        return {Boton("Command1")->isEnabled(), Boton("Command2")->isEnabled()};
    }
    // The folder given as the answer to the input boxes lies inside the scratch root.
    QString Destino() const { return raiz_ + "/Archivos de programa/Morvalet/"; }

    std::unique_ptr<frmInstalMV> form_;
};

TEST_F(FrmInstalMV, HasItsControlsWithTheirTexts) {
    EXPECT_EQ(form_->windowTitle(), "Instalar Morvalet");
    EXPECT_EQ(Control<QLabel>("Label1")->text(), "Morvalet");
    EXPECT_EQ(Control<QLabel>("Label2")->text(), "Programa de instalación");
    EXPECT_EQ(Control<QLabel>("Label4")->text(), textos::Observacion);
    EXPECT_FALSE(Control<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(Boton("Command1")->text(), "Instalación del programa");
    EXPECT_EQ(Boton("Command2")->text(), "Instalación de los textos");
    EXPECT_EQ(Boton("Command4")->text(), "Desinstalar");
    EXPECT_EQ(Boton("Command3")->text(), "Salir");
    EXPECT_TRUE(Control<QLabel>("Label3")->text().startsWith("Versión "));
    EXPECT_EQ(Botones(), std::make_pair(true, true));
    // A fixed window without maximise and minimise buttons.
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(FrmInstalMV, ProgramThenTextsWithTheirButtonsAtEachStep) {
    QSignalSpy fin(form_.get(), &frmInstalMV::programaTerminado);
    std::vector<std::tuple<QString, std::pair<bool, bool>, QString, bool>> vistos;
    // At each message, this records the two buttons' enabling, the status line and whether an
    // override cursor is set.
    dialogos_.alMostrarMensaje = [&](const morva::plataforma::Mensaje& m) {
        vistos.emplace_back(m.texto, Botones(), Control<QLabel>("Label3")->text(),
                            QApplication::overrideCursor() != nullptr);
    };
    // Answers are consumed in order: the program folder for the first input box, then its
    // "Textos/" subfolder for the second.
    dialogos_.respuestasTexto = {Destino(), Destino() + "Textos/"};

    Boton("Command1")->click();
    // After the program install only Command1 is disabled, and the texts can still be installed.
    EXPECT_EQ(Botones(), std::make_pair(false, true));
    EXPECT_EQ(Control<QLabel>("Label3")->text(), textos::EstadoFinPrograma);
    Boton("Command2")->click();
    EXPECT_EQ(Botones(), std::make_pair(false, false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // programaTerminado is emitted only by exiting, once.
    EXPECT_EQ(fin.count(), 0);
    Boton("Command3")->click();
    EXPECT_TRUE(form_->Terminado());
    EXPECT_EQ(fin.count(), 1);

    const auto nada = std::make_pair(false, false);
    const QString log = Destino() + "Instalac_MV.log";
    // Each message with the buttons, the status line and the pointer as they were then.
    const decltype(vistos) esperado = {
        {textos::FinPrimeraFase, nada, QString(), false},
        {textos::FinSegundaFase, nada, textos::EstadoFinPrograma, false},
        {textos::FinTextos, nada, QString(), false},
        {textos::Salida + log, nada, QString(), false},
    };
    EXPECT_EQ(vistos, esperado);
    EXPECT_TRUE(
        LineasRegistro(log).contains(textos::CopiadoArchivo + Destino() + "Textos/Huerta.mvi"));
}

TEST_F(FrmInstalMV, IfTheShortcutsAreNotCreatedTheTextsAreNotOffered) {
    // Without the desktop template the shortcuts cannot be made, so after SinAccesos both buttons
    // stay disabled and the program does not end.
    QFile::remove(programa_ + "morvalet.desktop.in");
    dialogos_.respuestasTexto.push_back(Destino());
    Boton("Command1")->click();
    EXPECT_EQ(Mensajes(), QStringList({textos::FinPrimeraFase, textos::SinAccesos}));
    EXPECT_EQ(Botones(), std::make_pair(false, false));
    EXPECT_FALSE(form_->Terminado());
    EXPECT_FALSE(LineasRegistro(Destino() + "Instalac_MV.log").contains(textos::AccesosCreados));
}

TEST_F(FrmInstalMV, NoAnswerReturnsWithTheButtonsAsTheyWere) {
    // No answer is queued in respuestasTexto.
    Boton("Command1")->click();  // the input box is cancelled
    EXPECT_EQ(Botones(), std::make_pair(true, true));
    // An answer of blanks is treated like no answer: no message, and the buttons are unchanged.
    dialogos_.respuestasTexto.push_back(QStringLiteral("  "));
    Boton("Command2")->click();
    EXPECT_EQ(Botones(), std::make_pair(true, true));
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_FALSE(form_->Terminado());
}

TEST_F(FrmInstalMV, CancelAfterACopyErrorEndsTheProgram) {
    // A folder already standing where the Indexar program is copied makes that copy fail. The
    // queued Cancelar answers the error message.
    QDir().mkpath(Destino() + "Indexar");
    QSignalSpy fin(form_.get(), &frmInstalMV::programaTerminado);
    dialogos_.respuestasTexto.push_back(Destino());
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    Boton("Command1")->click();
    EXPECT_TRUE(form_->Terminado());
    EXPECT_EQ(fin.count(), 1);
    // Even after a cancel, the last message names the log in the destination folder, and the
    // cursor is restored.
    EXPECT_EQ(Mensajes().last(), textos::Salida + Destino() + "Instalac_MV.log");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmInstalMV, ClosingTheWindowIsLikeExiting) {
    QSignalSpy fin(form_.get(), &frmInstalMV::programaTerminado);
    // Closing the shown window ends the program like Command3. Since nothing was installed, the
    // only message is SalidaSinRegistro.
    form_->show();
    form_->close();
    EXPECT_TRUE(form_->Terminado());
    EXPECT_EQ(fin.count(), 1);
    EXPECT_EQ(Mensajes(), QStringList({textos::SalidaSinRegistro}));
}

}  // namespace
