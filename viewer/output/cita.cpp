/*
 * Builds the parenthesised citation for a place in an indexed text from the text's file key and
 * its book, chapter and paragraph titles. ClaveArchivo reduces a text path to that key, and the
 * three Etiqueta functions trim the titles to the short forms a citation uses. ConstruirCita tests
 * its rules in a fixed order, and the first that matches decides the form. Some rules use the raw
 * titles and others the trimmed ones.
 */
#include "viewer/output/cita.hpp"

namespace morva {
namespace salida {

namespace {

bool EsCifra(QChar c) { return c >= u'0' && c <= u'9'; }

// Joins the parts with no separator of its own, so callers put kComa between the parts they want
// separated.
QString Entre(std::initializer_list<QString> partes) {
    QString r = QStringLiteral("(");
    for (const QString& p : partes) r += p;
    r += u')';
    return r;
}

const QString kComa = QStringLiteral(", ");

}  // namespace

QString ClaveArchivo(const QString& rutaTexto) {
    // With no slash, lastIndexOf gives -1 and the whole string is returned; "/a/b/Texto" gives
    // "Texto".
    return rutaTexto.mid(rutaTexto.lastIndexOf(u'/') + 1);
}

QString EtiquetaLibro(const QString& libro) {
    // The note must have at least four characters before it, so a title that is itself a
    // parenthesised note stays whole.
    const qsizetype abre = libro.indexOf(QStringLiteral(" (("), 4);
    // Example: "Libro (( nota )) fin" finds " ((" at 5 and "))" at 14, giving "Libro" + " fin" =
    // "Libro fin". With no opening or no closing mark, the title is returned unchanged.
    if (abre < 0) return libro;
    const qsizetype cierra = libro.indexOf(QStringLiteral("))"), abre + 3);
    if (cierra < 0) return libro;
    return libro.left(abre) + libro.mid(cierra + 2);
}

QString EtiquetaCapitulo(const QString& capitulo) {
    return capitulo.startsWith(QStringLiteral("Pag. ")) ? capitulo.mid(5) : capitulo;
}

QString EtiquetaParrafo(const QString& parrafo) {
    // Only a title that starts with a digit is cut, at its first blank: "12 Título" gives "12". A
    // title with no blank, an empty title or one starting with a letter comes back whole.
    if (parrafo.isEmpty() || !EsCifra(parrafo[0])) return parrafo;
    const qsizetype blanco = parrafo.indexOf(u' ', 1);
    return blanco < 0 ? parrafo : parrafo.left(blanco);
}

QString ConstruirCita(const DatosCita& d) {
    const QString& F = d.clave;
    const QString& B = d.libro;
    const QString& C = d.capitulo;
    const QString& P = d.parrafo;
    // The rules below mix these trimmed forms with the raw B, C and P, so swapping one for the
    // other changes what gets cited.
    const QString B1 = EtiquetaLibro(B);
    const QString C1 = EtiquetaCapitulo(C);
    const QString P1 = EtiquetaParrafo(P);

    // 1: a chapter "Cap. n" whose paragraphs are bracketed notes cites the chapter only.
    if (C.startsWith(QStringLiteral("Cap.")) && P.startsWith(u'['))
        return Entre({B1, kComa, C.mid(4)});
    // 2-6: book, chapter and the raw paragraph title.
    if (C.startsWith(QStringLiteral("Pag. ")) || B.startsWith(QStringLiteral("Santo Rosario")) ||
        B.startsWith(QStringLiteral("Saint Rosaire")) ||
        B.startsWith(QStringLiteral("Holy Rosary")) ||
        (F.startsWith(QStringLiteral("BJ-")) && P.startsWith(QStringLiteral("No"))))
        return Entre({B1, kComa, C1, kComa, P});
    // 7
    if (F.startsWith(QStringLiteral("BJ-"))) return Entre({B1, kComa, P});
    // 8
    if (F == QLatin1String("CIC") && P.startsWith(QStringLiteral("C.")))
        return Entre({QStringLiteral("CIC, "), P.mid(2)});
    // 9
    if (F == QLatin1String("LectBreviario"))
        return Entre({QStringLiteral("Lecturas del Breviario, "), B, kComa, C, kComa, P1});
    // 10
    if (F == QLatin1String("CatecismoIglesia"))
        return Entre({QStringLiteral("Catecismo de la Iglesia Católica"), kComa, P1});
    // 11: the compiler's surname is the heading.
    if (F == kClaveCompilador) return Entre({F, kComa, P1});
    // 12
    if (F == QLatin1String("ConcilioVatic-II"))
        return Entre({QStringLiteral("Concilio Vaticano II, "), B, kComa, P1});
    // 13, 14
    if (F == kClaveEnciclicasPrimerPapa) return Entre({kEncabezadoPrimerPapa, B, kComa, P1});
    if (F == kClaveEnciclicasSegundoPapa) return Entre({kEncabezadoSegundoPapa, B, kComa, P1});
    // 15
    if (F == kClaveSacerdotes) {
        // Under this key, only the book with this exact title is cited with its chapter. Every
        // other book takes the first pope's heading, as rule 13 does.
        if (B == QLatin1String("CARTAS A LOS SACERDOTES")) return Entre({B, kComa, C, kComa, P1});
        return Entre({kEncabezadoPrimerPapa, B, kComa, P1});
    }
    // 16
    if (F == kClaveAntologia) return Entre({kEncabezadoAntologia, kComa, C1, kComa, P1});
    // 17
    if (F == QLatin1String("DocumCEE"))
        return Entre({QStringLiteral("Conferencia Episcopal Española, "), B, kComa, C1, kComa, P1});
    // 18: the general form.
    return Entre({B1, kComa, C1, kComa, P1});
}

}  // namespace salida
}  // namespace morva
