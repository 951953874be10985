#include "platform/portapapeles.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace morva::plataforma {
namespace {

class PortapapelesQt : public Portapapeles {
  public:
    QString Texto() override {
        const QClipboard* c = QGuiApplication::clipboard();
        return c ? c->text(QClipboard::Clipboard) : QString();
    }
    void EstablecerTexto(const QString& texto) override {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(texto, QClipboard::Clipboard);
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
