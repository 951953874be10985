/*
 * Builds Bible citations and copied Bible passages, and keeps each text's choice of citation form
 * in the reading settings file. The choices are an INI array of text path and form, read through
 * LeerElecciones by both LeerFormaCita and GuardarFormaCita. Saving rewrites the whole array with
 * the saved text first, so the list runs from the latest choice back and holds at most 100 texts.
 */
#include "cita/cita_biblica.hpp"

#include <QSettings>
#include <QStringList>
#include <utility>
#include <vector>

#include "lugares/carpeta_ajustes.hpp"
#include "lugares/referencias.hpp"

namespace morva::salida {
namespace {

const QString kCitas = QStringLiteral("Citas");
const QString kTexto = QStringLiteral("Texto");
const QString kForma = QStringLiteral("Forma");
const QString kBiblica = QStringLiteral("Biblica");
const QString kGeneral = QStringLiteral("General");

// As many texts as the reading places keep.
constexpr int kMaximoElecciones = 100;

using Eleccion = std::pair<QString, FormaCita>;

// Entries with an empty path, or with a form other than the two known names, are skipped, and
// reading stops once 100 are kept.
std::vector<Eleccion> LeerElecciones(QSettings& s) {
    std::vector<Eleccion> elecciones;
    const int n = s.beginReadArray(kCitas);
    for (int i = 0; i < n && int(elecciones.size()) < kMaximoElecciones; ++i) {
        s.setArrayIndex(i);
        const QString texto = s.value(kTexto).toString();
        const QString forma = s.value(kForma).toString();
        if (!texto.isEmpty() && (forma == kBiblica || forma == kGeneral))
            elecciones.emplace_back(texto,
                                    forma == kBiblica ? FormaCita::Biblica : FormaCita::General);
    }
    s.endArray();
    return elecciones;
}

bool SoloDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

}  // namespace

QString CitaBiblica(const LugarBiblico& desde, const LugarBiblico& hasta) {
    LugarBiblico a = desde, b = hasta;
    // A selection that starts on a heading starts at the first verse after it.
    if (a.versiculo == 0 && b.versiculo > 0 && b.libro == a.libro) {
        if (a.capitulo == 0) a.capitulo = b.capitulo;
        if (a.capitulo == b.capitulo) a.versiculo = 1;
    }
    // An end in another book is left out.
    const NumerosReferencia fin =
        b.libro == a.libro ? NumerosReferencia{b.capitulo, b.versiculo} : NumerosReferencia{};
    const QByteArray libro = a.libro.toUtf8();
    return QString::fromStdString(EscribirReferencia(
        std::string_view(libro.constData(), size_t(libro.size())), {a.capitulo, a.versiculo}, fin));
}

QString NumerosEnLinea(const QString& seleccion) {
    QString resultado;
    resultado.reserve(seleccion.size());
    QString pendiente;  // a verse number waiting for its text
    qsizetype i = 0;
    while (i < seleccion.size()) {
        // One line and the line end that follows it.
        qsizetype fin = i;
        while (fin < seleccion.size() && seleccion[fin] != u'\r' && seleccion[fin] != u'\n' &&
               seleccion[fin] != QChar::ParagraphSeparator)
            ++fin;
        qsizetype siguiente = fin;
        // A CR LF pair, or a CR followed by a paragraph separator, counts as one line end.
        if (siguiente < seleccion.size() && seleccion[siguiente] == u'\r') ++siguiente;
        if (siguiente < seleccion.size() &&
            (seleccion[siguiente] == u'\n' || seleccion[siguiente] == QChar::ParagraphSeparator))
            ++siguiente;
        const QString linea = seleccion.mid(i, fin - i);
        const QString limpia = linea.trimmed();
        // A line holding only digits (after trimming) is held instead of copied, so "16\n
        // Porque\n" becomes "16 Porque\n". A second number line before any text replaces the
        // first.
        if (SoloDigitos(limpia)) {
            pendiente = limpia;
        } else if (!limpia.isEmpty() && !pendiente.isEmpty()) {
            // The line's leading blanks are dropped so that exactly one blank follows the number;
            // the line end after the line is kept.
            resultado += pendiente + u' ' + linea.mid(linea.indexOf(limpia.front()));
            resultado += seleccion.mid(fin, siguiente - fin);
            pendiente.clear();
        } else {
            // Blank lines pass through unchanged and do not release a held number.
            resultado += seleccion.mid(i, siguiente - i);
        }
        i = siguiente;
    }
    // A number with no text after it ends the result, without a line end.
    if (!pendiente.isEmpty()) resultado += pendiente;
    return resultado;
}

FormaCita LeerFormaCita(const QString& rutaTexto, FormaCita predeterminada) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    for (const auto& [texto, forma] : LeerElecciones(s))
        if (texto == rutaTexto) return forma;
    return predeterminada;
}

void GuardarFormaCita(const QString& rutaTexto, FormaCita forma) {
    if (rutaTexto.isEmpty()) return;
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    // The other texts keep their order after the saved one; once 100 are held, the oldest are
    // dropped.
    std::vector<Eleccion> elecciones{{rutaTexto, forma}};
    for (Eleccion& e : LeerElecciones(s))
        if (e.first != rutaTexto && int(elecciones.size()) < kMaximoElecciones)
            elecciones.push_back(std::move(e));
    // The old group is removed first, so entries beyond the new size do not survive.
    s.remove(kCitas);
    s.beginWriteArray(kCitas, int(elecciones.size()));
    for (int i = 0; i < int(elecciones.size()); ++i) {
        s.setArrayIndex(i);
        s.setValue(kTexto, elecciones[size_t(i)].first);
        s.setValue(kForma,
                   elecciones[size_t(i)].second == FormaCita::Biblica ? kBiblica : kGeneral);
    }
    s.endArray();
}

}  // namespace morva::salida
