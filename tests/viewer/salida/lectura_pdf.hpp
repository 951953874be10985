// Reading printed pages back from a PDF file with pdftotext (poppler-utils), and the lines
// the screen gives to the characters of a view, to compare them with.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "viewer/ventana/richtextbox.hpp"

namespace morva::salida {

// One line of text as pdftotext finds it: its page (from 1), its top left corner in
// millimetres from the page's corner, and its words.
struct LineaPdf {
    int pagina;
    double x, y;
    QString texto;
};

inline bool HayPdftotext() { return QFileInfo(QStringLiteral(PDFTOTEXT)).isExecutable(); }

inline QString Ejecutar(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext falla>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line as compared: blanks simplified, and compatibility forms (the "fi" ligature that the
// font's shaping puts on paper) written out.
inline QString Normal(const QString& l) {
    return l.normalized(QString::NormalizationForm_KC).simplified();
}

// The text lines of the PDF with "pdftotext -layout", page by page; empty lines left out.
inline std::vector<QStringList> PaginasPdf(const QString& pdf) {
    std::vector<QStringList> paginas;
    for (const QString& pagina :
         Ejecutar({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f')) {
        QStringList lineas;
        for (const QString& l : pagina.split(u'\n'))
            if (!l.simplified().isEmpty()) lineas << Normal(l);
        paginas.push_back(lineas);
    }
    while (!paginas.empty() && paginas.back().isEmpty()) paginas.pop_back();
    return paginas;
}

// Where each line lies, from "pdftotext -bbox-layout"; in reading order, one per height.
inline std::vector<LineaPdf> CajasPdf(const QString& pdf) {
    const QString xml = Ejecutar({QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    std::vector<LineaPdf> r;
    QXmlStreamReader x(xml);
    int pagina = 0;
    constexpr double kMmPorPunto = 25.4 / 72;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("page")) {
            ++pagina;
        } else if (x.name() == QLatin1String("line")) {
            const auto a = x.attributes();
            r.push_back({pagina, a.value(QLatin1String("xMin")).toDouble() * kMmPorPunto,
                         a.value(QLatin1String("yMin")).toDouble() * kMmPorPunto, QString()});
        } else if (x.name() == QLatin1String("word") && !r.empty()) {
            if (!r.back().texto.isEmpty()) r.back().texto += u' ';
            r.back().texto += x.readElementText();
        }
    }
    std::sort(r.begin(), r.end(), [](const LineaPdf& a, const LineaPdf& b) {
        return a.pagina != b.pagina ? a.pagina < b.pagina : a.y < b.y - 0.3;
    });
    return r;
}

// The lines the screen gives to the characters [inicio, fin) of the view: for each
// displayed line that holds something printable, its number and those characters.
inline std::vector<std::pair<int, QString>> LineasEnPantalla(RichTextBox& v, int inicio, int fin) {
    std::vector<std::pair<int, QString>> r;
    const QString& t = v.Text();
    for (int i = inicio; i < fin; ++i) {
        const QChar c = t[i];
        if (c.unicode() < 21 && c != u'\t') continue;
        const int linea = v.GetLineFromChar(i);
        if (r.empty() || r.back().first != linea) r.emplace_back(linea, QString());
        r.back().second += c;
    }
    return r;
}

inline QStringList Textos(const std::vector<std::pair<int, QString>>& lineas) {
    QStringList r;
    for (const auto& [n, t] : lineas)
        if (!t.simplified().isEmpty()) r << Normal(t);
    return r;
}

// One line per entry, so that a failure shows the lines that differ.
inline std::string Renglones(const QStringList& l) { return l.join(u'\n').toStdString(); }

inline QStringList Juntas(const std::vector<QStringList>& paginas) {
    QStringList r;
    for (const QStringList& p : paginas) r += p;
    return r;
}

}  // namespace morva::salida
