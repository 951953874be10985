/*
 * Parses the references readers type, and writes them back out, working on Windows-1252 bytes.
 * AnalizarReferencia trims the text and drops trailing signs. It then reads numbers and separators
 * backwards from the end, so whatever is left in front, digits included, becomes the book.
 * EscribirReferencia goes the other way, from a book and numbers to text. NumeroDeTitulo pulls a
 * number out of a heading and falls back to Roman numerals through ValorRomano.
 */
#include "lugares/referencias.hpp"

#include <algorithm>
#include <vector>

#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace morva {

namespace {

bool EsCifra(char c) { return c >= '0' && c <= '9'; }
bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The en dash of the code page, as readers' texts write ranges.
constexpr char kGuionMedio = '\x96';

int32_t ValorRomano(std::string_view p) {
    int32_t total = 0, previo = 0;
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        int32_t v = 0;
        switch (*it) {
            case 'I':
                v = 1;
                break;
            case 'V':
                v = 5;
                break;
            case 'X':
                v = 10;
                break;
            case 'L':
                v = 50;
                break;
            case 'C':
                v = 100;
                break;
            default:
                return 0;
        }
        total += v < previo ? -v : v;
        previo = std::max(previo, v);
    }
    return total > 0 ? total : 0;
}

}  // namespace

std::string RecortarEscrito(std::string_view s) {
    size_t i = 0, j = s.size();
    while (i < j && EsBlanco(s[i])) ++i;
    while (j > i && EsBlanco(s[j - 1])) --j;
    return std::string(s.substr(i, j - i));
}

// Figures win over numerals, so "Capítulo 12 (XII)" gives 12. A first run of figures beyond
// reglas::kMaximoContador returns 0 at once, without trying later runs or numerals.
int32_t NumeroDeTitulo(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!EsCifra(t[i])) continue;
        int64_t n = 0;
        for (; i < t.size() && EsCifra(t[i]); ++i) {
            n = n * 10 + (t[i] - '0');
            if (n > reglas::kMaximoContador) return 0;
        }
        return int32_t(n);
    }
    // A Roman numeral standing as a word, followed at most by a stop.
    for (size_t i = 0; i < t.size();) {
        while (i < t.size() && EsBlanco(t[i])) ++i;
        size_t j = i;
        while (j < t.size() && !EsBlanco(t[j])) ++j;
        std::string_view palabra = t.substr(i, j - i);
        // One trailing stop is dropped, so "XIV." still reads as 14, while a word such as "Título"
        // holds other letters and gives 0.
        if (palabra.ends_with('.') || palabra.ends_with(',') || palabra.ends_with(':'))
            palabra.remove_suffix(1);
        if (const int32_t v = ValorRomano(palabra); v > 0) return v;
        i = j;
    }
    return 0;
}

bool AnalizarReferencia(std::string_view texto, Referencia& r, std::string* error) {
    auto falla = [&](std::string m) {
        if (error) *error = std::move(m);
        return false;
    };
    std::string s = RecortarEscrito(texto);
    // A sign left at the end ("Juan 3:") says nothing more.
    while (!s.empty() && (s.back() == ':' || s.back() == ',' || s.back() == '.' ||
                          s.back() == '-' || s.back() == kGuionMedio || EsBlanco(s.back())))
        s.pop_back();
    if (s.empty()) return falla("Escriba una referencia, como «Juan 3:16» o «Sal 23».");

    // Read from the end: [PÁRRAFO [- PÁRRAFO] SEP] CAPÍTULO, then the book.
    struct Numero {
        int64_t valor = 0;
        size_t inicio = 0;
    };
    size_t fin = s.size();
    auto saltarBlancos = [&] {
        while (fin > 0 && EsBlanco(s[fin - 1])) --fin;
    };
    auto leerNumero = [&](Numero& n) {
        saltarBlancos();
        size_t i = fin;
        while (i > 0 && EsCifra(s[i - 1])) --i;
        // A run of more than nine figures is not read as a number and stays in front as part of
        // the book; smaller values beyond kMaximoContador are refused by the range check below.
        if (i == fin || fin - i > 9) return false;
        n.valor = std::stoll(s.substr(i, fin - i));
        n.inicio = i;
        fin = i;
        return true;
    };
    auto leerSigno = [&](std::string_view signos) {
        saltarBlancos();
        if (fin == 0 || signos.find(s[fin - 1]) == std::string_view::npos) return false;
        --fin;
        return true;
    };

    Referencia leida;
    std::vector<int64_t> numeros;  // in the order read (from the end)
    Numero n;
    // For "Juan 3:16-18", 18 is read, then "-" and 16, then ":" and 3. That leaves numeros as {18,
    // 16, 3} and the book as "Juan".
    if (leerNumero(n)) {
        numeros.push_back(n.valor);
        const size_t tras = fin;
        Numero m;
        if (leerSigno("-\x96") && leerNumero(m)) {
            numeros.push_back(m.valor);
            Numero c;
            // A range needs its chapter: "Juan 3-5" reads 5 and 3, then finds no separator before
            // 3 and fails here.
            if (!(leerSigno(":,.") && leerNumero(c)))
                return falla("No se entiende la referencia «" + Utf8DesdeCp1252(s) +
                             "»: tras el capítulo va «:» y el párrafo, como en «Juan 3:16-18».");
            numeros.push_back(c.valor);
        } else {
            // Without a range, reading goes back to just after the last number, so a "-" read with
            // no number before it is given back. "Sal 23" finds no separator either and keeps 23
            // as the chapter alone.
            fin = tras;
            Numero c;
            const size_t antes = fin;
            if (leerSigno(":,.") && leerNumero(c))
                numeros.push_back(c.valor);
            else
                fin = antes;
        }
    }
    // Everything before the numbers is the book. "1 Corintios 13:4" keeps its leading 1 there,
    // because reading stops after the chapter, and "3:16" leaves an empty book.
    std::string libro = RecortarEscrito(std::string_view(s).substr(0, fin));
    for (int64_t v : numeros)
        if (v < 1 || v > reglas::kMaximoContador)
            return falla("El número " + std::to_string(v) +
                         " no es un capítulo ni un párrafo: van de 1 a " +
                         std::to_string(reglas::kMaximoContador) + ".");
    leida.libro = libro;
    // numeros is filled from the end, so its last element is always the chapter. An empty list, as
    // for "Génesis", leaves the chapter and both paragraphs at 0.
    switch (numeros.size()) {
        case 1:
            leida.capitulo = int32_t(numeros[0]);
            break;
        case 2:
            leida.capitulo = int32_t(numeros[1]);
            leida.desde = leida.hasta = int32_t(numeros[0]);
            break;
        case 3:
            leida.capitulo = int32_t(numeros[2]);
            leida.desde = int32_t(numeros[1]);
            leida.hasta = int32_t(numeros[0]);
            if (leida.hasta < leida.desde)
                return falla("El párrafo final (" + std::to_string(leida.hasta) +
                             ") va antes del primero (" + std::to_string(leida.desde) + ").");
            break;
        default:
            break;
    }
    r = std::move(leida);
    return true;
}

// rango needs both paragraphs and b strictly after a. So a = {3,16} with b = {3,16} writes "Juan
// 3:16", while a = {3,36} with b = {4,2} writes "Juan 3:36-4:2".
std::string EscribirReferencia(std::string_view libro, NumerosReferencia a, NumerosReferencia b) {
    const bool rango =
        b.parrafo > 0 && a.parrafo > 0 &&
        (b.capitulo > a.capitulo || (b.capitulo == a.capitulo && b.parrafo > a.parrafo));
    std::string r(libro);
    auto anadir = [&r](const std::string& parte) {
        if (!r.empty()) r += ' ';
        r += parte;
    };
    // With no chapter only a paragraph follows, and a range only when b has no chapter either:
    // "Judas" with {0,3} and {0,5} gives "Judas 3-5".
    if (a.capitulo == 0) {
        if (a.parrafo > 0) {
            anadir(std::to_string(a.parrafo));
            if (rango && b.capitulo == 0) r += "-" + std::to_string(b.parrafo);
        }
        return r;
    }
    if (a.parrafo == 0) {
        anadir(std::to_string(a.capitulo));
        return r;
    }
    anadir(std::to_string(a.capitulo) + ":" + std::to_string(a.parrafo));
    if (rango) {
        if (b.capitulo == a.capitulo)
            r += "-" + std::to_string(b.parrafo);
        else
            r += "-" + std::to_string(b.capitulo) + ":" + std::to_string(b.parrafo);
    }
    return r;
}

}  // namespace morva
