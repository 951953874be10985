/*
 * Puts the program's dialogs behind the Dialogos interface. dialogos() always returns the same
 * DialogosConPuntero. On each call it picks the implementation set by EstablecerDialogos, or the
 * Qt one when none is set, and wraps each visible dialog in PunteroNormal. DialogosQt maps Mensaje
 * onto QMessageBox and the other requests onto Qt's standard dialogs, each parented to the active
 * window. FiltroQt rewrites the "description|patterns" filter form in Qt's syntax.
 */
#include "platform/dialogos.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/unidades.hpp"

namespace morva::plataforma {
namespace {

QString TituloOPrograma(const QString& titulo) {
    return titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
}

class DialogosQt : public Dialogos {
  public:
    Respuesta MostrarMensaje(const Mensaje& m) override {
        QMessageBox caja(QApplication::activeWindow());
        caja.setWindowTitle(TituloOPrograma(m.titulo));
        caja.setText(m.texto);
        switch (m.icono) {
            case Icono::Ninguno:
                caja.setIcon(QMessageBox::NoIcon);
                break;
            case Icono::Informacion:
                caja.setIcon(QMessageBox::Information);
                break;
            case Icono::Pregunta:
                caja.setIcon(QMessageBox::Question);
                break;
            case Icono::Exclamacion:
                caja.setIcon(QMessageBox::Warning);
                break;
            case Icono::Error:
                caja.setIcon(QMessageBox::Critical);
                break;
        }
        // Pairs each Qt button with the answer it stands for, in the order botonPredeterminado
        // indexes.
        std::vector<std::pair<QMessageBox::StandardButton, Respuesta>> botones;
        switch (m.botones) {
            case Botones::Aceptar:
                botones = {{QMessageBox::Ok, Respuesta::Aceptar}};
                break;
            case Botones::AceptarCancelar:
                botones = {{QMessageBox::Ok, Respuesta::Aceptar},
                           {QMessageBox::Cancel, Respuesta::Cancelar}};
                break;
            case Botones::SiNo:
                botones = {{QMessageBox::Yes, Respuesta::Si}, {QMessageBox::No, Respuesta::No}};
                break;
            case Botones::SiNoCancelar:
                botones = {{QMessageBox::Yes, Respuesta::Si},
                           {QMessageBox::No, Respuesta::No},
                           {QMessageBox::Cancel, Respuesta::Cancelar}};
                break;
            case Botones::AbortarReintentarIgnorar:
                botones = {{QMessageBox::Abort, Respuesta::Abortar},
                           {QMessageBox::Retry, Respuesta::Reintentar},
                           {QMessageBox::Ignore, Respuesta::Ignorar}};
                break;
        }
        QMessageBox::StandardButtons todos;
        for (auto& b : botones) todos |= b.first;
        caja.setStandardButtons(todos);
        // Out-of-range defaults are clamped: with SiNo, 5 becomes 1 (No) and -1 becomes 0 (Sí).
        int predeterminado = std::clamp(m.botonPredeterminado, 0, int(botones.size()) - 1);
        caja.setDefaultButton(botones[size_t(predeterminado)].first);
        // Closing the box with Escape or the title bar answers like its cancel button.
        const auto pulsado = static_cast<QMessageBox::StandardButton>(caja.exec());
        for (auto& b : botones)
            if (b.first == pulsado) return b.second;
        // When the result matches no listed button, a Yes/No box answers No, an OK-only box
        // Aceptar, and every other set Cancelar.
        if (m.botones == Botones::SiNo) return Respuesta::No;
        return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
    }

    std::optional<QString> PedirTexto(const QString& prompt, const QString& titulo,
                                      const QString& predeterminado) override {
        bool ok = false;
        QString texto = QInputDialog::getText(QApplication::activeWindow(), TituloOPrograma(titulo),
                                              prompt, QLineEdit::Normal, predeterminado, &ok);
        // Cancelling gives nullopt, so an accepted empty text stays distinct from no answer.
        if (!ok) return std::nullopt;
        return texto;
    }

    QString AbrirArchivo(const DialogoArchivo& d) override {
        QString carpeta = d.carpeta;
        // The name is appended to the folder with no separator, so carpeta needs its trailing '/'
        // for the dialog to open there with that name.
        if (!d.nombre.isEmpty()) carpeta = carpeta + d.nombre;
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), d.titulo, carpeta,
                                            FiltroQt(d.filtro));
    }

    QString GuardarArchivo(const DialogoArchivo& d) override {
        QString carpeta = d.carpeta;
        if (!d.nombre.isEmpty()) carpeta = carpeta + d.nombre;
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), d.titulo, carpeta,
                                            FiltroQt(d.filtro));
    }

    void Pitido() override { QApplication::beep(); }

    std::optional<EleccionFuente> ElegirFuente(const EleccionFuente& inicial) override {
        QFont f(inicial.nombre);
        // A size of 0 or less keeps QFont's default size.
        if (inicial.puntos > 0) f.setPointSizeF(inicial.puntos);
        f.setBold(inicial.negrita);
        f.setItalic(inicial.cursiva);
        // Qt's own dialog, so that its effects (underline, strike-through) can be left out.
        QFontDialog d(f, QApplication::activeWindow());
        d.setOption(QFontDialog::DontUseNativeDialog);
        // Groups holding a checkbox are the effects and are hidden; the group holding a line edit
        // is the sample.
        for (QGroupBox* grupo : d.findChildren<QGroupBox*>()) {
            if (!grupo->findChildren<QCheckBox*>().isEmpty()) grupo->hide();
            // The sample shared its rows with the effects: keep it tall enough to read.
            if (!grupo->findChildren<QLineEdit*>().isEmpty()) grupo->setMinimumHeight(90);
        }
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        const QFont elegida = d.selectedFont();
        EleccionFuente r;
        // The first family, or family() when the list is empty.
        r.nombre = elegida.families().value(0, elegida.family());
        // pointSizeF is -1 for a font sized in pixels, and the starting size is kept then.
        r.puntos = elegida.pointSizeF() > 0 ? elegida.pointSizeF() : inicial.puntos;
        r.negrita = elegida.bold();
        r.cursiva = elegida.italic();
        // The font dialog picks no colour, so the caller's colour passes through.
        r.color = inicial.color;
        return r;
    }

    std::optional<int32_t> ElegirColor(int32_t inicial) override {
        const QColor c =
            QColorDialog::getColor(ColorDesdeNumero(inicial), QApplication::activeWindow());
        // Cancelling the colour dialog yields an invalid colour.
        if (!c.isValid()) return std::nullopt;
        return NumeroDesdeColor(c);
    }
};

DialogosQt& Qt() {
    static DialogosQt qt;
    return qt;
}

// Null means the Qt dialogs; EstablecerDialogos sets it.
Dialogos* g_dialogos = nullptr;

// While a dialog is up the pointer is the normal one, even in the middle of a busy
// operation (CursorOcupado): the reader is asked something. The busy pointer is back when
// the dialog closes.
class PunteroNormal {
  public:
    // The arrow is pushed only when some override cursor is active, and popped only then, so a
    // dialog outside busy work leaves the cursor stack untouched.
    PunteroNormal() : ocupado_(QApplication::overrideCursor() != nullptr) {
        if (ocupado_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PunteroNormal() {
        if (ocupado_) QApplication::restoreOverrideCursor();
    }
    PunteroNormal(const PunteroNormal&) = delete;
    PunteroNormal& operator=(const PunteroNormal&) = delete;

  private:
    bool ocupado_;
};

// What every caller reaches through dialogos(): the dialogs in force, each shown with the
// normal pointer.
class DialogosConPuntero final : public Dialogos {
  public:
    Respuesta MostrarMensaje(const Mensaje& mensaje) override {
        const PunteroNormal puntero;
        return EnUso().MostrarMensaje(mensaje);
    }
    std::optional<QString> PedirTexto(const QString& prompt, const QString& titulo,
                                      const QString& predeterminado) override {
        const PunteroNormal puntero;
        return EnUso().PedirTexto(prompt, titulo, predeterminado);
    }
    QString AbrirArchivo(const DialogoArchivo& dialogo) override {
        const PunteroNormal puntero;
        return EnUso().AbrirArchivo(dialogo);
    }
    QString GuardarArchivo(const DialogoArchivo& dialogo) override {
        const PunteroNormal puntero;
        return EnUso().GuardarArchivo(dialogo);
    }
    // A beep shows no window, so the pointer is left as it is.
    void Pitido() override { EnUso().Pitido(); }
    std::optional<EleccionFuente> ElegirFuente(const EleccionFuente& inicial) override {
        const PunteroNormal puntero;
        return EnUso().ElegirFuente(inicial);
    }
    std::optional<int32_t> ElegirColor(int32_t inicial) override {
        const PunteroNormal puntero;
        return EnUso().ElegirColor(inicial);
    }

  private:
    // Chosen on every call, so EstablecerDialogos takes effect from the next dialog, and setting
    // null goes back to the Qt dialogs.
    static Dialogos& EnUso() { return g_dialogos ? *g_dialogos : Qt(); }
};

}  // namespace

Dialogos& dialogos() {
    static DialogosConPuntero conPuntero;
    return conPuntero;
}
// The pointer is only stored, never deleted here.
void EstablecerDialogos(Dialogos* d) { g_dialogos = d; }

// The other Mensaje fields keep their defaults.
Respuesta MsgBox(const QString& texto, Icono icono, const QString& titulo) {
    Mensaje m;
    m.texto = texto;
    m.icono = icono;
    m.titulo = titulo;
    return dialogos().MostrarMensaje(m);
}

QString FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split('|');
    QStringList salida;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString desc = partes[i];
        QString patrones = partes[i + 1];
        patrones.replace(';', ' ');
        // "*.*" means every file; in Qt it would leave out names without a dot.
        patrones.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // Qt reads the patterns from the parentheses of the description.
        if (!desc.contains('('))
            desc += " (" + patrones + ")";
        else
            desc = desc.left(desc.indexOf('(')) + "(" + patrones + ")";
        salida << desc;
    }
    return salida.join(";;");
}

}  // namespace morva::plataforma
