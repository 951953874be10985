#include "cita/cita.hpp"

#include <algorithm>
#include <iterator>

namespace morva {
namespace salida {

namespace {

bool EsCifra(QChar c) { return c >= u'0' && c <= u'9'; }

QString Entre(std::initializer_list<QString> partes) {
    QString r = QStringLiteral("(");
    for (const QString& p : partes) r += p;
    r += u')';
    return r;
}

const QString kComa = QStringLiteral(", ");

}  // namespace

QString ClaveArchivo(const QString& rutaTexto) {
    return rutaTexto.mid(rutaTexto.lastIndexOf(u'/') + 1);
}

QString EtiquetaLibro(const QString& libro) {
    // The note must have at least four characters before it, so a title that is itself a
    // parenthesised note stays whole.
    const qsizetype abre = libro.indexOf(QStringLiteral(" (("), 4);
    if (abre < 0) return libro;
    const qsizetype cierra = libro.indexOf(QStringLiteral("))"), abre + 3);
    if (cierra < 0) return libro;
    return libro.left(abre) + libro.mid(cierra + 2);
}

QString EtiquetaCapitulo(const QString& capitulo) {
    return capitulo.startsWith(QStringLiteral("Pag. ")) ? capitulo.mid(5) : capitulo;
}

QString EtiquetaParrafo(const QString& parrafo) {
    if (parrafo.isEmpty() || !EsCifra(parrafo[0])) return parrafo;
    const qsizetype blanco = parrafo.indexOf(u' ', 1);
    return blanco < 0 ? parrafo : parrafo.left(blanco);
}

QString ConstruirCita(const DatosCita& d) {
    const QString& clave = d.clave;
    const QString& libro = d.libro;
    const QString& capitulo = d.capitulo;
    const QString& parrafo = d.parrafo;
    const QString etiquetaLibro = EtiquetaLibro(libro);
    const QString etiquetaCapitulo = EtiquetaCapitulo(capitulo);
    const QString etiquetaParrafo = EtiquetaParrafo(parrafo);
    const bool bibliaJerusalen = clave.startsWith(kClaveBibliaJerusalen);

    // A chapter "Cap. n" whose paragraphs are bracketed notes: the chapter alone.
    if (capitulo.startsWith(QStringLiteral("Cap.")) && parrafo.startsWith(u'['))
        return Entre({etiquetaLibro, kComa, capitulo.mid(4)});
    // Page-numbered texts, the rosary and the numbered notes of the Jerusalem Bible: book,
    // chapter and the paragraph's whole title.
    const bool rosario = std::any_of(std::begin(kLibrosRosario), std::end(kLibrosRosario),
                                     [&](const QString& r) { return libro.startsWith(r); });
    if (capitulo.startsWith(QStringLiteral("Pag. ")) || rosario ||
        (bibliaJerusalen && parrafo.startsWith(QStringLiteral("No"))))
        return Entre({etiquetaLibro, kComa, etiquetaCapitulo, kComa, parrafo});
    // The rest of the Jerusalem Bible: book and the paragraph's whole title.
    if (bibliaJerusalen) return Entre({etiquetaLibro, kComa, parrafo});
    // The short catechism's canons: "C. n" cited as "CIC, n".
    if (clave == kClaveCatecismoBreve && parrafo.startsWith(QStringLiteral("C.")))
        return Entre({kEncabezadoCatecismoBreve, parrafo.mid(2)});
    if (clave == kClaveBreviario)
        return Entre({kEncabezadoBreviario, libro, kComa, capitulo, kComa, etiquetaParrafo});
    if (clave == kClaveCatecismo) return Entre({kEncabezadoCatecismo, kComa, etiquetaParrafo});
    // The compiler's surname is the heading.
    if (clave == kClaveCompilador) return Entre({clave, kComa, etiquetaParrafo});
    if (clave == kClaveConcilio) return Entre({kEncabezadoConcilio, libro, kComa, etiquetaParrafo});
    if (clave == kClaveEnciclicasPrimerPapa)
        return Entre({kEncabezadoPrimerPapa, libro, kComa, etiquetaParrafo});
    if (clave == kClaveEnciclicasSegundoPapa)
        return Entre({kEncabezadoSegundoPapa, libro, kComa, etiquetaParrafo});
    if (clave == kClaveSacerdotes) {
        if (libro == kLibroCartasSacerdotes)
            return Entre({libro, kComa, capitulo, kComa, etiquetaParrafo});
        return Entre({kEncabezadoPrimerPapa, libro, kComa, etiquetaParrafo});
    }
    if (clave == kClaveAntologia)
        return Entre({kEncabezadoAntologia, kComa, etiquetaCapitulo, kComa, etiquetaParrafo});
    if (clave == kClaveConferencia)
        return Entre(
            {kEncabezadoConferencia, libro, kComa, etiquetaCapitulo, kComa, etiquetaParrafo});
    // The general form.
    return Entre({etiquetaLibro, kComa, etiquetaCapitulo, kComa, etiquetaParrafo});
}

}  // namespace salida
}  // namespace morva
