/*
 * Starts programs and finds executables through QProcess and QStandardPaths, or through a
 * Programas a test installs instead.
 */
#include "platform/programas.hpp"

#include <QProcess>
#include <QStandardPaths>

namespace morva::plataforma {
namespace {

class ProgramasQt : public Programas {
  public:
    bool IniciarDesacoplado(const QString& programa, const QStringList& argumentos) override {
        // An empty name is refused before Qt sees it.
        if (programa.isEmpty()) return false;
        return QProcess::startDetached(programa, argumentos);
    }
    QString BuscarEnRuta(const QString& nombre) override {
        // An empty name finds nothing.
        if (nombre.isEmpty()) return {};
        return QStandardPaths::findExecutable(nombre);
    }
};

Programas* g_programas = nullptr;

}  // namespace

Programas& programas() {
    static ProgramasQt qt;
    return g_programas ? *g_programas : qt;
}

void EstablecerProgramas(Programas* p) { g_programas = p; }

}  // namespace morva::plataforma
