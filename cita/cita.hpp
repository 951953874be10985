// The citation of a passage: a short reference in parentheses, such as the book, the
// chapter and the paragraph of the text, built from the titles of the chapter store and
// the name of the text's file.
//
// Well-known collections are cited in their customary way, recognised by their file key
// (the base name of the text, without folder or extension) or by the shape of their
// titles; every other text gets the general form "(book, chapter, paragraph)". The rules
// are tried in order and the first that applies gives the citation (see cita.cpp).
//
// Every comparison is exact and case-sensitive.
#pragma once

#include <QString>

namespace morva {

namespace salida {

// What a citation is made of.
struct DatosCita {
    QString clave;     // file key: the base name of the text ("CIC", "BJ-Cartas", ...)
    QString libro;     // title of the book, trimmed
    QString capitulo;  // title of the chapter, trimmed; "" when there is none
    QString parrafo;   // title of the paragraph, trimmed; "" for headings
};

// The file keys of the collections cited in their own way (besides those recognised by the
// shape of their titles), and the headings their citations begin with.
inline const QString kClaveBibliaJerusalen = QStringLiteral("BJ-");  // a prefix of the key
inline const QString kClaveCatecismoBreve = QStringLiteral("CIC");
inline const QString kClaveBreviario = QStringLiteral("LectBreviario");
inline const QString kClaveCatecismo = QStringLiteral("CatecismoIglesia");
inline const QString kClaveCompilador = QStringLiteral("Arrieta");
inline const QString kClaveConcilio = QStringLiteral("ConcilioVatic-II");
inline const QString kClaveEnciclicasPrimerPapa = QStringLiteral("LinoII-Enciclicas");
inline const QString kClaveEnciclicasSegundoPapa = QStringLiteral("EvaristoII-Enciclicas");
inline const QString kClaveSacerdotes = QStringLiteral("LinoII-Sacerdotes");
inline const QString kClaveAntologia = QStringLiteral("Olaberri");
inline const QString kClaveConferencia = QStringLiteral("DocumCEE");
inline const QString kEncabezadoCatecismoBreve = QStringLiteral("CIC, ");
inline const QString kEncabezadoBreviario = QStringLiteral("Lecturas del Breviario, ");
inline const QString kEncabezadoCatecismo = QStringLiteral("Catecismo de la Iglesia Católica");
inline const QString kEncabezadoConcilio = QStringLiteral("Concilio Vaticano II, ");
inline const QString kEncabezadoPrimerPapa = QStringLiteral("Lino II, ");
inline const QString kEncabezadoSegundoPapa = QStringLiteral("Evaristo II, ");
inline const QString kEncabezadoAntologia = QStringLiteral("J. Olaberri, Antología de Textos");
inline const QString kEncabezadoConferencia = QStringLiteral("Conferencia Episcopal Española, ");
// The book of the letters to priests, cited with its chapter inside kClaveSacerdotes.
inline const QString kLibroCartasSacerdotes = QStringLiteral("CARTAS A LOS SACERDOTES");
// Books of the rosary in each language of the texts: cited with the raw paragraph title.
inline const QString kLibrosRosario[] = {QStringLiteral("Santo Rosario"),
                                         QStringLiteral("Saint Rosaire"),
                                         QStringLiteral("Holy Rosary")};

// The file key of a base path: what follows its last '/'.
QString ClaveArchivo(const QString& rutaTexto);

// Book label: the title without its first note " ((...))", when that note starts at the
// fifth character or later and is closed; otherwise the title as it is.
QString EtiquetaLibro(const QString& libro);
// Chapter label: the title without a leading "Pag. ".
QString EtiquetaCapitulo(const QString& capitulo);
// Paragraph label: for a title that begins with a digit, the part before its first blank;
// otherwise the whole title.
QString EtiquetaParrafo(const QString& parrafo);

// The citation: one line, "(" ... ")", no line end.
QString ConstruirCita(const DatosCita& datos);

}  // namespace salida
}  // namespace morva
