/*
 * Keeps bookmarks per text in one INI file, a "Textos" array whose entries hold a text's path and
 * its "Marcas" array, and converts between a bookmark and a paragraph number through the reference
 * finder. Every read parses the whole file through LeerTodos, and GuardarMarcadores rewrites the
 * whole array with the given text's entry replaced. A bookmark stores book, chapter and paragraph
 * rather than a paragraph number, and ParrafoDeMarcador resolves those again to find the
 * paragraph.
 */
#include "lugares/marcadores.hpp"

#include <QSettings>

#include "formats/letras.hpp"
#include "lugares/buscador_referencias.hpp"
#include "lugares/carpeta_ajustes.hpp"

namespace morva {
namespace {

// QString::fromStdString reads UTF-8, so the Windows-1252 bytes are converted first.
QString Desde1252(const std::string& cp1252) {
    return QString::fromStdString(Utf8DesdeCp1252(cp1252));
}

const QString kTextos = QStringLiteral("Textos");
const QString kTexto = QStringLiteral("Texto");
const QString kMarcas = QStringLiteral("Marcas");

struct MarcadoresDeTexto {
    QString texto;
    std::vector<Marcador> marcas;
};

std::vector<MarcadoresDeTexto> LeerTodos(QSettings& s) {
    std::vector<MarcadoresDeTexto> todos;
    const int n = s.beginReadArray(kTextos);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        MarcadoresDeTexto t{s.value(kTexto).toString(), {}};
        const int m = s.beginReadArray(kMarcas);
        // Each text keeps at most kMaximoMarcadores bookmarks; the rest, and rows with a
        // non-numeric or negative chapter or paragraph, are dropped on reading and so vanish at
        // the next save.
        for (int j = 0; j < m && int(t.marcas.size()) < kMaximoMarcadores; ++j) {
            s.setArrayIndex(j);
            bool ok1 = false, ok2 = false;
            Marcador k;
            k.libro = s.value(QStringLiteral("Libro")).toString();
            k.capitulo = s.value(QStringLiteral("Capitulo")).toInt(&ok1);
            k.parrafo = s.value(QStringLiteral("Parrafo")).toInt(&ok2);
            k.referencia = s.value(QStringLiteral("Referencia")).toString();
            k.nota = s.value(QStringLiteral("Nota")).toString();
            if (ok1 && ok2 && k.capitulo >= 0 && k.parrafo >= 0) t.marcas.push_back(std::move(k));
        }
        s.endArray();
        // An entry without a path is dropped with its bookmarks.
        if (!t.texto.isEmpty()) todos.push_back(std::move(t));
    }
    s.endArray();
    return todos;
}

}  // namespace

QString RutaArchivoMarcadores() { return CarpetaAjustes() + QStringLiteral("Marcadores.ini"); }

std::vector<Marcador> LeerMarcadores(const QString& rutaTexto) {
    QSettings s(RutaArchivoMarcadores(), QSettings::IniFormat);
    for (MarcadoresDeTexto& t : LeerTodos(s))
        if (t.texto == rutaTexto) return std::move(t.marcas);
    return {};
}

bool GuardarMarcadores(const QString& rutaTexto, const std::vector<Marcador>& marcadores) {
    QSettings s(RutaArchivoMarcadores(), QSettings::IniFormat);
    std::vector<MarcadoresDeTexto> todos = LeerTodos(s);
    std::erase_if(todos, [&rutaTexto](const MarcadoresDeTexto& t) { return t.texto == rutaTexto; });
    // An empty list removes the text's entry; a saved text's entry moves to the end of the array.
    if (!marcadores.empty()) todos.push_back({rutaTexto, marcadores});
    // Removed first, so that no entry of a longer earlier array is left behind the rewritten one.
    s.remove(kTextos);
    s.beginWriteArray(kTextos, int(todos.size()));
    for (int i = 0; i < int(todos.size()); ++i) {
        s.setArrayIndex(i);
        const MarcadoresDeTexto& t = todos[size_t(i)];
        s.setValue(kTexto, t.texto);
        s.beginWriteArray(kMarcas, int(t.marcas.size()));
        for (int j = 0; j < int(t.marcas.size()); ++j) {
            s.setArrayIndex(j);
            const Marcador& k = t.marcas[size_t(j)];
            s.setValue(QStringLiteral("Libro"), k.libro);
            s.setValue(QStringLiteral("Capitulo"), k.capitulo);
            s.setValue(QStringLiteral("Parrafo"), k.parrafo);
            s.setValue(QStringLiteral("Referencia"), k.referencia);
            s.setValue(QStringLiteral("Nota"), k.nota);
        }
        s.endArray();
    }
    s.endArray();
    // sync writes the file now, so status can report a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}

namespace {

// The reference a bookmark stands for. A paragraph of a book without chapters is written
// as "Judas 3": the lone number after the book is then the paragraph's.
Referencia ReferenciaDeMarcador(const Marcador& m) {
    Referencia r;
    r.libro = Cp1252DesdeUtf8(m.libro.toStdString());
    if (m.capitulo == 0 && m.parrafo > 0) {
        r.capitulo = m.parrafo;
    } else {
        r.capitulo = m.capitulo;
        // With chapter and paragraph both 0 this leaves only the book, with desde and hasta 0.
        r.desde = r.hasta = m.parrafo;
    }
    return r;
}

}  // namespace

bool MarcadorDeParrafo(BuscadorReferencias& buscador, int32_t n, Marcador& marcador) {
    Referencia r;
    if (!buscador.ReferenciaDe(n, r)) return false;
    Marcador m;
    m.libro = Desde1252(r.libro);
    m.capitulo = r.capitulo;
    // The bookmark's paragraph is the reference's desde, or 0 when the reference has neither a
    // chapter nor a desde above 0, which leaves a bookmark to the book alone.
    m.parrafo = r.capitulo > 0 || r.desde > 0 ? r.desde : 0;
    Pasaje pasaje;
    // The label is the resolved passage's text, or just the book's name when the bookmark does not
    // resolve.
    m.referencia =
        buscador.Resolver(ReferenciaDeMarcador(m), pasaje) ? Desde1252(pasaje.texto) : m.libro;
    marcador = std::move(m);
    return true;
}

bool ParrafoDeMarcador(BuscadorReferencias& buscador, const Marcador& marcador, int32_t& n) {
    Pasaje pasaje;
    // A passage starting before paragraph 1 gives no paragraph, and n is then left as it was.
    if (!buscador.Resolver(ReferenciaDeMarcador(marcador), pasaje) || pasaje.primero < 1)
        return false;
    n = pasaje.primero;
    return true;
}

}  // namespace morva
