/*
 * Finds exact phrases. PrepararFrase turns the quoted term into its words and each word's
 * dictionary forms. BuscarFrase intersects the paragraph lists of those forms, then reads each
 * candidate and checks with ContieneFrase that the words stand one after another. RecorrerPalabras
 * walks a text's words as the indexer records them, and it feeds PalabrasDelTexto,
 * PalabrasMarcadas and ContieneFrase, so all three agree on what a word is.
 */
#include "busqueda/frases.hpp"

#include <algorithm>

#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace morva {

bool EsFrase(std::string_view termino) {
    const std::string_view t = reglas::RecortarBlancos(termino);
    return !t.empty() && t.front() == '"';
}

std::string_view TextoDeFrase(std::string_view termino) {
    std::string_view t = reglas::RecortarBlancos(termino);
    // Each quote is removed at most once, so "\"abc" gives abc and a lone quote gives an empty
    // text.
    if (!t.empty() && t.front() == '"') t.remove_prefix(1);
    if (!t.empty() && t.back() == '"') t.remove_suffix(1);
    return t;
}

namespace {

// Calls palabra(word, first byte, length) for each word of the text as the indexer records
// it (the word lowered and cut to 16 characters; the length is the whole word's); with
// hastaElFinal, a word that the text's end cuts counts too.
template <typename F>
void RecorrerPalabras(std::string_view texto, F&& palabra, bool hastaElFinal = false) {
    std::string actual;
    size_t inicio = 0;
    auto terminar = [&] {
        const size_t largo = actual.size();
        // largo is taken before the cut, so callers can mark the whole word while they compare its
        // stored, cut form.
        if (actual.size() > size_t(kLongitudPalabra)) actual.resize(size_t(kLongitudPalabra));
        palabra(actual, inicio, largo);
        actual.clear();
    };
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = Minuscula(static_cast<unsigned char>(texto[i]));
        if (EsCaracterPalabra(c)) {
            if (actual.empty()) inicio = i;
            actual.push_back(char(c));
        } else if (c == reglas::kAlmohadilla) {
            actual.clear();
        } else if (!actual.empty()) {
            terminar();
        }
    }
    // Without hastaElFinal, a word that runs to the text's end is never reported; callers that
    // need it append a blank.
    if (hastaElFinal && !actual.empty()) terminar();
}

bool EsForma(const std::string& palabra, const std::vector<PalabraListada>& formas) {
    return std::any_of(formas.begin(), formas.end(), [&palabra](const PalabraListada& f) {
        return f.registro.palabra() == palabra;
    });
}

}  // namespace

std::vector<std::string> PalabrasDelTexto(std::string_view texto) {
    std::vector<std::string> palabras;
    RecorrerPalabras(texto,
                     [&palabras](const std::string& p, size_t, size_t) { palabras.push_back(p); });
    return palabras;
}

std::vector<std::pair<size_t, size_t>> PalabrasMarcadas(std::string_view texto,
                                                        const std::vector<std::string>& elegidas) {
    struct Palabra {
        std::string forma;
        size_t inicio, largo;
    };
    std::vector<Palabra> palabras;
    RecorrerPalabras(
        texto,
        [&palabras](const std::string& p, size_t inicio, size_t largo) {
            palabras.push_back({p, inicio, largo});
        },
        true);
    std::vector<bool> marcada(palabras.size(), false);
    for (const std::string& elegida : elegidas) {
        // An entry with a blank is a phrase. A blank is appended so that its last word is taken,
        // and its words are taken exactly as the text's words are.
        if (elegida.find(' ') != std::string::npos) {
            // A phrase: its words one after another.
            std::string escrita = elegida + ' ';
            const std::vector<std::string> frase = PalabrasDelTexto(escrita);
            if (frase.empty()) continue;
            // Every place where the whole sequence matches marks all its words, and overlapping
            // matches are all marked.
            for (size_t i = 0; i + frase.size() <= palabras.size(); ++i) {
                size_t k = 0;
                while (k < frase.size() && palabras[i + k].forma == frase[k]) ++k;
                if (k == frase.size())
                    for (k = 0; k < frase.size(); ++k) marcada[i + k] = true;
            }
            continue;
        }
        // Otherwise each '|' form is compared, as given, with the stored form of every word of the
        // text.
        size_t desde = 0;
        while (desde <= elegida.size()) {
            const size_t hasta = std::min(elegida.find('|', desde), elegida.size());
            const std::string_view forma = std::string_view(elegida).substr(desde, hasta - desde);
            if (!forma.empty())
                for (size_t i = 0; i < palabras.size(); ++i)
                    if (palabras[i].forma == forma) marcada[i] = true;
            desde = hasta + 1;
        }
    }
    std::vector<std::pair<size_t, size_t>> marcas;
    for (size_t i = 0; i < palabras.size(); ++i)
        if (marcada[i]) marcas.emplace_back(palabras[i].inicio, palabras[i].largo);
    return marcas;
}

std::string Frase::Texto() const {
    std::string t;
    for (const auto& f : formas) {
        if (!t.empty()) t += ' ';
        // PrepararFrase leaves no word without forms, so front() has an element for a phrase it
        // built.
        t += f.front().registro.palabra();
    }
    return t;
}

bool PrepararFrase(DiccionarioPalabras& diccionario, std::string_view texto, Frase& frase,
                   std::string& falta) {
    frase = Frase{};
    falta.clear();
    // The words as the reader wrote them, taken as the text's own words are (a separator
    // after the last one so that it counts).
    std::string escrito(TextoDeFrase(texto));
    // The trailing blank ends the last word so that RecorrerPalabras reports it.
    escrito += ' ';
    frase.escritas = PalabrasDelTexto(escrito);
    if (frase.escritas.empty()) return false;
    for (const std::string& w : frase.escritas) {
        // The first word with no form stops the preparation and is reported in falta.
        std::vector<PalabraListada> formas = diccionario.FormasExactas(w);
        if (formas.empty()) {
            falta = w;
            return false;
        }
        frase.formas.push_back(std::move(formas));
    }
    return true;
}

bool ContieneFrase(std::string_view parrafo, const Frase& frase) {
    const size_t n = frase.formas.size();
    if (n == 0) return false;
    // The last n words of the paragraph read so far, in a ring.
    std::vector<std::string> ultimas(n);
    size_t leidas = 0;
    bool hallada = false;
    // The callback runs once per word, without hastaElFinal, as the indexer counts words.
    RecorrerPalabras(parrafo, [&](const std::string& p, size_t, size_t) {
        if (hallada) return;
        // Word number leidas goes into slot leidas % n, overwriting the oldest one.
        ultimas[leidas % n] = p;
        ++leidas;
        if (leidas < n) return;
        for (size_t i = 0; i < n; ++i)
            if (!EsForma(ultimas[(leidas - n + i) % n], frase.formas[i])) return;
        hallada = true;
    });
    return hallada;
}

bool BuscarFrase(DiccionarioPalabras& diccionario, const Frase& frase, const LectorParrafo& leer,
                 std::vector<int32_t>& aciertos, std::string& error) {
    aciertos.clear();
    error.clear();
    // The paragraphs of each word (all its forms), the shortest list first so that the
    // intersection shrinks at once.
    std::vector<std::vector<int32_t>> listas(frase.formas.size());
    for (size_t i = 0; i < frase.formas.size(); ++i) {
        if (!diccionario.LeerAciertos(frase.formas[i], listas[i])) {
            error = diccionario.ErrorString();
            return false;
        }
    }
    // Shortest list first, so the candidates start as small as possible.
    std::sort(listas.begin(), listas.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // A phrase with no words gives no candidates and so no hits.
    std::vector<int32_t> candidatos = listas.empty() ? std::vector<int32_t>{} : listas[0];
    for (size_t i = 1; i < listas.size() && !candidatos.empty(); ++i)
        Combinar(candidatos, listas[i], Operador::Y);

    std::string bytes;
    for (const int32_t p : candidatos) {
        // The first paragraph that cannot be read ends the search with leer's message, and no
        // hits.
        if (!leer(p, bytes, error)) {
            aciertos.clear();
            return false;
        }
        if (ContieneFrase(bytes, frase)) aciertos.push_back(p);
    }
    return true;
}

}  // namespace morva
