#include "platform/aplicacion.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "formats/cp1252.hpp"

namespace morva::plataforma {

void CargarTraducciones(QApplication& app) {
    const QString ruta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nombre : {"qtbase_es", "qt_es"}) {
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(nombre), ruta))
            app.installTranslator(t);
        else
            delete t;
    }
}

QString RutaPrograma() { return QCoreApplication::applicationDirPath() + '/'; }

QString DesdeCp1252(std::string_view bytes) {
    QString s;
    s.reserve(qsizetype(bytes.size()));
    for (char c : bytes) s.append(QChar(char16_t(DecodificarByte(static_cast<unsigned char>(c)))));
    return s;
}

std::string ACp1252(const QString& texto) {
    std::string s;
    s.reserve(size_t(texto.size()));
    for (QChar c : texto) {
        unsigned char b;
        s.push_back(CodificarCaracter(c.unicode(), b) ? char(b) : '?');
    }
    return s;
}

CursorOcupado::CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorOcupado::~CursorOcupado() { QApplication::restoreOverrideCursor(); }

}  // namespace morva::plataforma
