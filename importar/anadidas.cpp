#include "importar/anadidas.hpp"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

namespace morva::importar {
namespace {

// A piece of the OSIS text: a tag, or text between tags.
struct Trozo {
    std::string_view bytes;
    bool etiqueta = false;
    qsizetype visible = 0;  // where the piece begins in the text without its tags
};

enum class Marca { Otra, Apertura, Cierre };

bool SigueFinDeNombre(std::string_view etiqueta, std::size_t posicion) {
    return posicion < etiqueta.size() &&
           (etiqueta[posicion] == ' ' || etiqueta[posicion] == '>' || etiqueta[posicion] == '\t');
}

Marca TipoDeEtiqueta(std::string_view etiqueta) {
    constexpr std::string_view kApertura = "<transChange";
    constexpr std::string_view kCierre = "</transChange";
    if (etiqueta.starts_with(kCierre) && SigueFinDeNombre(etiqueta, kCierre.size())) {
        return Marca::Cierre;
    }
    // A self-closing element encloses nothing.
    if (etiqueta.starts_with(kApertura) && SigueFinDeNombre(etiqueta, kApertura.size()) &&
        !etiqueta.ends_with("/>")) {
        return Marca::Apertura;
    }
    return Marca::Otra;
}

std::vector<Trozo> Trocear(std::string_view osis, QString& visible) {
    std::vector<Trozo> trozos;
    std::size_t p = 0;
    while (p < osis.size()) {
        std::size_t fin;
        bool etiqueta = false;
        if (osis[p] == '<' && (fin = osis.find('>', p)) != std::string_view::npos) {
            ++fin;
            etiqueta = true;
        } else {
            fin = osis.find('<', p + 1);
            if (fin == std::string_view::npos) fin = osis.size();
        }
        const std::string_view bytes = osis.substr(p, fin - p);
        trozos.push_back({bytes, etiqueta, visible.size()});
        if (!etiqueta) {
            visible += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        p = fin;
    }
    return trozos;
}

bool EsLetra(const QString& texto, qsizetype i) {
    return i >= 0 && i < texto.size() && texto[i].isLetter();
}

qsizetype InicioDePalabra(const QString& texto, qsizetype fin) {
    while (fin > 0 && texto[fin - 1].isLetter()) --fin;
    return fin;
}

qsizetype FinDePalabra(const QString& texto, qsizetype inicio, qsizetype limite) {
    while (inicio < limite && texto[inicio].isLetter()) ++inicio;
    return inicio;
}

QSet<QString> Conjunto(std::initializer_list<const char16_t*> palabras) {
    QSet<QString> conjunto;
    for (const char16_t* palabra : palabras) conjunto.insert(QString::fromUtf16(palabra));
    return conjunto;
}

bool EsPronombreAtono(const QString& palabra) {
    static const QSet<QString> kSimples =
        Conjunto({u"me", u"te", u"se", u"nos", u"os", u"le", u"les", u"lo", u"la", u"los", u"las"});
    if (kSimples.contains(palabra)) return true;
    // Two together, the first one of those that go before another: "selo", "noslo".
    for (const char16_t* primero : {u"me", u"te", u"se", u"nos", u"os"}) {
        const QString delante = QString::fromUtf16(primero);
        if (palabra.startsWith(delante) && kSimples.contains(palabra.mid(delante.size()))) {
            return true;
        }
    }
    return false;
}

// Words a pronoun can follow without being their enclitic: conjunctions, prepositions,
// adverbs, relatives and interrogatives, and the pronouns themselves.
const QSet<QString>& Funcionales() {
    static const QSet<QString> kPalabras = Conjunto(
        {u"no",      u"ni",     u"y",        u"e",        u"é",        u"o",        u"ó",
         u"u",       u"a",      u"á",        u"que",      u"qué",      u"como",     u"cómo",
         u"cuando",  u"cuándo", u"donde",    u"dónde",    u"quien",    u"quién",    u"quienes",
         u"quiénes", u"cual",   u"cuál",     u"cuales",   u"cuáles",   u"cuanto",   u"cuánto",
         u"cuanta",  u"cuánta", u"cuantos",  u"cuántos",  u"cuantas",  u"cuántas",  u"si",
         u"sí",      u"ya",     u"también",  u"tampoco",  u"aún",      u"aun",      u"más",
         u"mas",     u"así",    u"bien",     u"nunca",    u"jamás",    u"siempre",  u"porque",
         u"pues",    u"sino",   u"pero",     u"aunque",   u"yo",       u"tú",       u"él",
         u"ella",    u"ello",   u"nosotros", u"nosotras", u"vosotros", u"vosotras", u"ellos",
         u"ellas",   u"usted",  u"ustedes",  u"me",       u"te",       u"se",       u"nos",
         u"os",      u"le",     u"les",      u"lo",       u"la",       u"los",      u"las",
         u"de",      u"del",    u"al",       u"en",       u"con",      u"por",      u"para",
         u"sin",     u"sobre",  u"entre",    u"hacia",    u"hasta",    u"desde",    u"contra",
         u"según",   u"tras",   u"ante",     u"bajo"});
    return kPalabras;
}

// Articles and possessives: the word after one is a noun.
const QSet<QString>& Determinantes() {
    static const QSet<QString> kPalabras = Conjunto(
        {u"el",       u"la",      u"los",      u"las",      u"un",       u"una",     u"unos",
         u"unas",     u"su",      u"sus",      u"mi",       u"mis",      u"tu",      u"tus",
         u"nuestro",  u"nuestra", u"nuestros", u"nuestras", u"vuestro",  u"vuestra", u"vuestros",
         u"vuestras", u"este",    u"esta",     u"estos",    u"estas",    u"ese",     u"esa",
         u"esos",     u"esas",    u"aquel",    u"aquella",  u"aquellos", u"aquellas"});
    return kPalabras;
}

bool TieneTilde(const QString& palabra) {
    for (const QChar c : palabra) {
        if (QStringView(u"áéíóúÁÉÍÓÚ").contains(c)) return true;
    }
    return false;
}

// Whether the word that ends at `fin` can be a verb carrying an enclitic pronoun.
bool PuedeSerVerbo(const QString& texto, qsizetype fin) {
    const qsizetype inicio = InicioDePalabra(texto, fin);
    const QString palabra = texto.mid(inicio, fin - inicio);
    const QString minusculas = palabra.toLower();
    if (Funcionales().contains(minusculas)) return false;

    qsizetype antes = inicio;
    while (antes > 0 && texto[antes - 1].isSpace()) --antes;
    const bool principioDeFrase =
        antes == 0 || QStringView(u".:;?!¿¡«\"“(—").contains(texto[antes - 1]);
    // A capital inside a sentence begins a name; a word in capitals opens a book or verse.
    if (palabra[0].isUpper() && palabra != palabra.toUpper() && !principioDeFrase) return false;

    if (antes < inicio && EsLetra(texto, antes - 1)) {
        const qsizetype previa = InicioDePalabra(texto, antes);
        if (Determinantes().contains(texto.mid(previa, antes - previa).toLower())) return false;
    }

    // Participles take no enclitic; the old spelling's "hécholo" keeps the verb's accent.
    static const QRegularExpression kParticipio(QStringLiteral("(ad|id)[oa]s?$"));
    if (!TieneTilde(minusculas) && kParticipio.match(minusculas).hasMatch()) return false;
    return true;
}

// Whether the added element from `inicio` to `fin` of the text opens with a pronoun that
// is the enclitic of the word before it.
bool EmpiezaPorEnclitico(const QString& texto, qsizetype inicio, qsizetype fin) {
    const qsizetype finPrimera = FinDePalabra(texto, inicio, fin);
    const QString primera = texto.mid(inicio, finPrimera - inicio).toLower();
    if (!EsPronombreAtono(primera)) return false;
    qsizetype otra = finPrimera;
    while (otra < fin && !texto[otra].isLetter()) ++otra;
    if (otra < fin) {
        // At the head of more words "la", "los" and "las" are articles, and so is "lo"
        // before a relative ("lo que").
        if (primera == u"la" || primera == u"los" || primera == u"las") return false;
        const QString siguiente = texto.mid(otra, FinDePalabra(texto, otra, fin) - otra).toLower();
        if (primera == u"lo" && (siguiente == u"que" || siguiente == u"cual")) return false;
    }
    return PuedeSerVerbo(texto, inicio);
}

}  // namespace

std::string SepararAnadidas(std::string_view osis, bool espanol) {
    if (osis.find("<transChange") == std::string_view::npos) return std::string(osis);
    QString visible;
    const std::vector<Trozo> trozos = Trocear(osis, visible);

    std::vector<bool> blancoAntes(trozos.size()), blancoDespues(trozos.size());
    std::vector<std::size_t> abiertas;  // the opening tags not yet closed
    for (std::size_t i = 0; i < trozos.size(); ++i) {
        if (!trozos[i].etiqueta) continue;
        const Marca marca = TipoDeEtiqueta(trozos[i].bytes);
        const qsizetype p = trozos[i].visible;
        if (marca == Marca::Apertura) {
            abiertas.push_back(i);
        } else if (marca == Marca::Cierre && !abiertas.empty()) {
            const std::size_t apertura = abiertas.back();
            abiertas.pop_back();
            const qsizetype inicio = trozos[apertura].visible;
            if (inicio == p) continue;  // nothing added: no boundary
            if (EsLetra(visible, inicio - 1) && EsLetra(visible, inicio) &&
                !(espanol && EmpiezaPorEnclitico(visible, inicio, p))) {
                blancoAntes[apertura] = true;
            }
            if (EsLetra(visible, p - 1) && EsLetra(visible, p)) blancoDespues[i] = true;
        }
    }

    std::string salida;
    salida.reserve(osis.size() + 16);
    for (std::size_t i = 0; i < trozos.size(); ++i) {
        if (blancoAntes[i]) salida += ' ';
        salida += trozos[i].bytes;
        if (blancoDespues[i]) salida += ' ';
    }
    return salida;
}

}  // namespace morva::importar
