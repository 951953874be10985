/*
 * Serves the system clipboard's plain text through QClipboard, converting line ends both ways, or
 * any Portapapeles a test installs instead.
 */
#include "platform/portapapeles.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace morva::plataforma {
namespace {

class PortapapelesQt : public Portapapeles {
  public:
    QString Texto() override {
        const QClipboard* c = QGuiApplication::clipboard();
        // A null clipboard reads as holding no text.
        if (!c) return {};
        QString t = c->text(QClipboard::Clipboard);
        // CR LF and then lone CR are narrowed to LF before every LF is widened, so "a\r\nb\rc"
        // becomes "a\r\nb\r\nc" with no doubled CR.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        t.replace(u'\n', QStringLiteral("\r\n"));
        return t;
    }
    void EstablecerTexto(const QString& texto) override {
        QClipboard* c = QGuiApplication::clipboard();
        if (!c) return;
        QString t = texto;
        // Only CR LF is narrowed; a lone CR goes out unchanged.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        c->setText(t, QClipboard::Clipboard);
    }
    void Vaciar() override {
        if (QClipboard* c = QGuiApplication::clipboard()) c->clear(QClipboard::Clipboard);
    }
};

Portapapeles* g_portapapeles = nullptr;

}  // namespace

Portapapeles& portapapeles() {
    static PortapapelesQt qt;
    return g_portapapeles ? *g_portapapeles : qt;
}

void EstablecerPortapapeles(Portapapeles* p) { g_portapapeles = p; }

}  // namespace morva::plataforma
