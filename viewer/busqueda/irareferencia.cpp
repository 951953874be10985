/*
 * Adds the "Ir a" box to the main toolbar and resolves what is typed there as a reference to a
 * paragraph of the open text. The finder over the chapter store is built on first use and dropped
 * on every text load and unload, so the next use builds it over the current tables. While the
 * reader types a book name, the box offers completions from the finder. Enter resolves the
 * reference through IrAReferencia, which shows the passage's first paragraph and its title, or a
 * message with the finder's error.
 */
#include "viewer/busqueda/irareferencia.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QToolBar>
#include <memory>

#include "lugares/buscador_referencias.hpp"
#include "lugares/capitulos.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace {

QPointer<QLineEdit> g_caja;
// The finder of the open text: made when a text opens, over its chapter store.
std::unique_ptr<BuscadorReferencias> g_buscador;

BuscadorReferencias* Buscador() {
    // The finder is built only when all three tables exist; otherwise the result is null and the
    // next call tries again.
    if (!g_buscador && MVModulo::TablaLibros && MVModulo::TablaCapitulos && MVModulo::TablaParrafos)
        g_buscador = std::make_unique<BuscadorReferencias>(
            *MVModulo::TablaLibros, *MVModulo::TablaCapitulos, *MVModulo::TablaParrafos);
    return g_buscador.get();
}

// The book part of what is being typed: nothing once a figure follows a letter (the
// reader is writing the chapter).
bool EscribeElLibro(const QString& texto) {
    // Worked cases: "1 Co" is true, since a digit before any letter is ignored. "Jn 3" is false,
    // since a digit follows a letter. "12" is false, since it has no letter.
    bool letra = false;
    for (const QChar c : texto) {
        if (c.isLetter()) letra = true;
        if (c.isDigit() && letra) return false;
    }
    return letra;
}

}  // namespace

QLineEdit* CajaIrA() { return g_caja.data(); }

BuscadorReferencias* BuscadorDelTexto() { return MVModulo::TextoAbierto() ? Buscador() : nullptr; }

bool IrAReferencia(const QString& referencia) {
    BuscadorReferencias* buscador = MVModulo::TextoAbierto() ? Buscador() : nullptr;
    if (!buscador) {
        plataforma::dialogos().Pitido();
        return false;
    }
    Pasaje pasaje;
    // The reference goes to the finder as cp1252. On failure the message shows the finder's own
    // error text.
    if (!buscador->Resolver(plataforma::ACp1252(referencia), pasaje)) {
        plataforma::Mensaje m;
        m.texto = QString::fromStdString(buscador->ErrorString());
        m.icono = plataforma::Icono::Exclamacion;
        plataforma::dialogos().MostrarMensaje(m);
        return false;
    }
    // The mode becomes chapter browsing before the paragraph is shown, so it has already changed
    // if MostrarParrafo returns false.
    MVModulo::ModoBusqueda = Busqueda::Capitulos;
    MVModulo::ParrafoActual = pasaje.primero;
    if (!MVModulo::MostrarParrafo(pasaje.primero)) return false;
    if (MVModulo::Marco) {
        MVModulo::Marco->PonerPanel(QStringLiteral("TituloBusqueda"), DesdeCp1252(pasaje.texto));
        MVModulo::Marco->Vista().setFocus();
        // The hit list beside the text is no longer the walk in course.
        MVModulo::Marco->AciertosCambiados(false);
    }
    return true;
}

void InstalarIrA(MDIForm1& principal) {
    MDIForm1* p = &principal;
    auto* caja = new QLineEdit(p->Toolbar1);
    caja->setObjectName(QStringLiteral("IrA"));
    caja->setPlaceholderText(QStringLiteral("Ir a: Jn 3:16"));
    caja->setToolTip(
        QStringLiteral("Ir a una referencia: libro, capítulo y párrafo (Juan 3:16, Sal 23)"));
    caja->setClearButtonEnabled(true);
    // The width fits the longest sample reference plus a 40-pixel allowance.
    caja->setMaximumWidth(
        caja->fontMetrics().horizontalAdvance(QStringLiteral("1 Corintios 13:4-13")) + 40);
    // The box stays disabled until a text's windows load.
    caja->setEnabled(false);
    g_caja = caja;

    // Before the placeholder that pushes "Exit" to the right edge.
    QAction* antes = nullptr;
    for (QAction* a : p->Toolbar1->actions())
        if (a->objectName() == QLatin1String("Separador")) antes = a;
    QAction* accion = antes ? p->Toolbar1->insertWidget(antes, caja) : p->Toolbar1->addWidget(caja);
    accion->setObjectName(QStringLiteral("IrA"));

    // Book names as the reader types them (case, accents and abbreviations as the finder
    // takes them, so the completer itself filters nothing).
    auto* modelo = new QStringListModel(caja);
    auto* completar = new QCompleter(modelo, caja);
    completar->setWidget(caja);
    // The unfiltered mode shows the model's list exactly as the finder returned it.
    completar->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    QObject::connect(
        caja, &QLineEdit::textEdited, caja, [caja, modelo, completar](const QString& t) {
            BuscadorReferencias* b = MVModulo::TextoAbierto() ? Buscador() : nullptr;
            QStringList lista;
            if (b && EscribeElLibro(t))
                for (const auto& titulo : b->Completar(plataforma::ACp1252(t.trimmed())))
                    lista << DesdeCp1252(titulo);
            // Nothing to offer once the name is written whole.
            if (lista.size() == 1 && lista.front().compare(t.trimmed(), Qt::CaseInsensitive) == 0)
                lista.clear();
            modelo->setStringList(lista);
            // The popup is hidden when there is nothing to offer, so a stale list does not stay on
            // screen.
            if (lista.isEmpty())
                completar->popup()->hide();
            else
                completar->complete();
            (void)caja;
        });
    QObject::connect(completar, qOverload<const QString&>(&QCompleter::activated), caja,
                     [caja](const QString& titulo) { caja->setText(titulo + u' '); });
    QObject::connect(caja, &QLineEdit::returnPressed, caja, [caja, completar] {
        // Enter while the popup is open belongs to the completer's choice, not to a jump.
        if (completar->popup()->isVisible()) return;
        // On success the text is selected, so the next reference typed replaces it.
        if (IrAReferencia(caja->text())) caja->selectAll();
    });

    p->alCargarVentanasTexto.push_back([caja](bool) {
        // Dropping the finder makes the next use build it over the newly loaded tables.
        g_buscador.reset();
        caja->setEnabled(true);
    });
    p->alDescargarVentanasTexto.push_back([caja] {
        g_buscador.reset();
        caja->setEnabled(false);
    });
    p->EstablecerAccion("mnuIrAElemento", [caja] {
        // The shortcut only focuses the box while a text's windows are loaded.
        if (!caja->isEnabled()) return;
        caja->setFocus(Qt::ShortcutFocusReason);
        caja->selectAll();
    });
}

}  // namespace morva
