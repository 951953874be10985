/*
 * Builds what a hit list shows for one paragraph. ContextoAciertos opens the chapter store and the
 * source text. For a paragraph it finds the row by IdParrafo, reads the paragraph's byte range
 * from the text, and looks up the book and chapter titles, caching each title by id.
 * ExtraerContexto folds those bytes to one line, cuts an excerpt around the first search word, and
 * records where the search words stand in it. LineaAcierto flattens a row to tab-separated text,
 * and LugaresDePalabras marks words and phrases in any text. Abrir must succeed before Fila or
 * LeerParrafo, and PonerPalabras sets the words that every later Fila uses.
 */
#include "busqueda/contexto.hpp"

#include <algorithm>

#include "formats/diccionario.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace morva {

namespace {

using Cmp = Tabla::Comparacion;

constexpr char kPuntos = '\x85';  // "…" in Windows-1252
// A cut before the word is made only when it leaves out at least this many characters.
constexpr size_t kCorteMinimo = 10;

// Only these six bytes count as blanks; every other byte is kept as text.
bool EsBlanco(unsigned char b) {
    return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == '\f' || b == '\v';
}

// The byte is lowered before the test, so an upper-case letter counts whenever its lower form is a
// word character.
bool EsLetra(unsigned char b) { return EsCaracterPalabra(Minuscula(b)); }

// The stored form of a word of the text: lower case, cut to 16 characters.
std::string FormaGuardada(std::string_view palabra) {
    return Minusculas(palabra.substr(0, size_t(kLongitudPalabra)));
}

// A linear search over buscadas, so each word of the line costs one comparison per entry.
bool EsPalabraBuscada(std::string_view palabra, std::span<const std::string> buscadas) {
    return std::find(buscadas.begin(), buscadas.end(), FormaGuardada(palabra)) != buscadas.end();
}

// The words of a text as the indexer cuts them: (first byte, length) of each run of word
// characters.
std::vector<std::pair<size_t, size_t>> CortarPalabras(std::string_view texto) {
    std::vector<std::pair<size_t, size_t>> palabras;
    for (size_t i = 0; i < texto.size();) {
        if (!EsLetra(static_cast<unsigned char>(texto[i]))) {
            ++i;
            continue;
        }
        // j runs to the end of the word, and the scan goes on from there; for example, "ab cd"
        // gives (0,2) and then (3,2).
        size_t j = i;
        while (j < texto.size() && EsLetra(static_cast<unsigned char>(texto[j]))) ++j;
        palabras.emplace_back(i, j - i);
        i = j;
    }
    return palabras;
}

std::string Recortado(std::string_view s) { return std::string(reglas::RecortarBlancos(s)); }

std::string SinTabuladores(std::string s) {
    std::replace(s.begin(), s.end(), '\t', ' ');
    return s;
}

}  // namespace

// Splits each entry at '|' into forms and each form at blanks into a lowered word sequence. It
// then walks the text's words, and at each word it takes the longest sequence that matches from
// there. It records the span from that sequence's first word to the end of its last word, and
// jumps past it, so spans never overlap.
std::vector<std::pair<int, int>> LugaresDePalabras(std::string_view texto,
                                                   std::span<const std::string> palabras) {
    // Every entry's forms, each as its sequence of words.
    std::vector<std::vector<std::string>> formas;
    for (const std::string& entrada : palabras) {
        size_t i = 0;
        // The loop runs while i <= size so that the form after the last '|' is taken too; an empty
        // form, as after a trailing '|', yields no sequence and is dropped.
        while (i <= entrada.size()) {
            size_t j = entrada.find('|', i);
            if (j == std::string::npos) j = entrada.size();
            std::vector<std::string> secuencia;
            const std::string_view forma = std::string_view(entrada).substr(i, j - i);
            for (size_t a = 0; a < forma.size();) {
                // A run of blanks gives b == a and adds nothing, so padding and doubled blanks are
                // ignored; min() turns npos into the form's end for the last word.
                const size_t b = std::min(forma.find(' ', a), forma.size());
                if (b > a) secuencia.push_back(Minusculas(forma.substr(a, b - a)));
                a = b + 1;
            }
            if (!secuencia.empty()) formas.push_back(std::move(secuencia));
            i = j + 1;
        }
    }
    // The words of the text with their stored forms.
    struct Palabra {
        int desde, largo;
        std::string forma;
    };
    std::vector<Palabra> cortadas;
    for (const auto& [desde, largo] : CortarPalabras(texto))
        cortadas.push_back({int(desde), int(largo), FormaGuardada(texto.substr(desde, largo))});
    std::vector<std::pair<int, int>> lugares;
    for (size_t i = 0; i < cortadas.size();) {
        size_t mayor = 0;
        for (const auto& secuencia : formas) {
            // Skips a sequence that is no longer than the best match so far or that would run past
            // the last word of the text.
            if (secuencia.size() <= mayor || i + secuencia.size() > cortadas.size()) continue;
            bool iguales = true;
            for (size_t k = 0; k < secuencia.size() && iguales; ++k)
                iguales = cortadas[i + k].forma == secuencia[k];
            // With entries "de" and "de tal" on "de tal manera", both match at the first word and
            // mayor ends as 2.
            if (iguales) mayor = secuencia.size();
        }
        if (mayor == 0) {
            ++i;
            continue;
        }
        const Palabra& ultima = cortadas[i + mayor - 1];
        // The span covers whatever stands between the words, so "de, tal" gives (0,7).
        lugares.emplace_back(cortadas[i].desde, ultima.desde + ultima.largo - cortadas[i].desde);
        i += mayor;
    }
    return lugares;
}

// Splits every entry at blanks and '|' alike, so each word of a phrase and each form counts on its
// own as a search word.
Extracto ExtraerContexto(std::string_view parrafo, std::span<const std::string> palabras) {
    std::vector<std::string> buscadas;
    for (const std::string& p : palabras) {
        size_t i = 0;
        while (i < p.size()) {
            size_t j = p.find_first_of(" |", i);
            if (j == std::string::npos) j = p.size();
            if (j > i) buscadas.push_back(p.substr(i, j - i));
            i = j + 1;
        }
    }

    // One line: markers blanked, blank runs made one blank; where the body (what
    // follows the marker line) begins in it.
    std::string bytes(parrafo);
    reglas::BlanquearMarcas(bytes);
    std::string linea;
    linea.reserve(bytes.size());
    size_t cuerpo = std::string::npos;
    bool enPrimeraLinea = true;
    // Each run of blanks becomes one ' ' and none leads. cuerpo is set at the first non-blank byte
    // after the first line end. For example, "Ab\r\n cd" gives linea "Ab cd" with cuerpo 3.
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r' || b == '\n') enPrimeraLinea = false;
        if (EsBlanco(b)) {
            if (!linea.empty() && linea.back() != ' ') linea.push_back(' ');
            continue;
        }
        if (!enPrimeraLinea && cuerpo == std::string::npos) cuerpo = linea.size();
        linea.push_back(ch);
    }
    // A trailing blank would otherwise be counted in the excerpt and in fin.
    if (!linea.empty() && linea.back() == ' ') linea.pop_back();
    // With no text after the first line end, the excerpt is based at the line's start.
    if (cuerpo == std::string::npos) cuerpo = 0;  // the marker line alone

    // The search words in the line.
    std::vector<std::pair<size_t, size_t>> halladas;
    // Positions are taken in the folded line, not in the paragraph's bytes, so they stay valid in
    // the excerpt.
    for (const auto& [desde, largo] : CortarPalabras(linea))
        if (EsPalabraBuscada(std::string_view(linea).substr(desde, largo), buscadas))
            halladas.emplace_back(desde, largo);

    // The first word in the body, else the first in the marker line.
    const auto primera = std::find_if(halladas.begin(), halladas.end(),
                                      [cuerpo](const auto& h) { return h.first >= cuerpo; });
    // base is where the excerpt may start without a leading "…". It is the body, or 0 when the
    // chosen word stands only in the marker line. Without any found word, the excerpt starts at
    // the body with no cut.
    size_t base = cuerpo;
    size_t inicio = cuerpo;
    size_t palabraFin = cuerpo;
    if (!halladas.empty()) {
        const auto& h = primera != halladas.end() ? *primera : halladas.front();
        if (h.first < cuerpo) base = 0;
        // A cut is made only when the word starts at least kContextoAntes + kCorteMinimo = 30
        // characters past base. A word at 45 gives inicio 25; a word at 25 gives inicio base, so
        // nothing is left out.
        inicio = h.first >= base + kContextoAntes + kCorteMinimo ? h.first - kContextoAntes : base;
        // Not in the middle of a word: from the next blank on, or from the word itself.
        if (inicio > base && linea[inicio - 1] != ' ') {
            const size_t blanco = linea.find(' ', inicio);
            inicio = blanco < h.first ? blanco + 1 : h.first;
        }
        palabraFin = h.first + h.second;
    }
    // The excerpt holds at most kContextoLargo characters from inicio, leaving out the "…" marks.
    size_t fin = std::min(linea.size(), inicio + size_t(kContextoLargo));
    // If fin falls inside a word, the end moves back to the last blank at or before fin. It does
    // so only when the found word stays whole and something remains; otherwise the cut stays
    // mid-word.
    if (fin < linea.size() && linea[fin] != ' ') {
        const size_t blanco = linea.rfind(' ', fin);
        if (blanco != std::string::npos && blanco >= palabraFin && blanco > inicio) fin = blanco;
    }
    while (fin > inicio && linea[fin - 1] == ' ') --fin;

    Extracto e;
    const bool cortadoAntes = inicio > base;
    if (cortadoAntes) e.texto.push_back(kPuntos);
    e.texto.append(linea, inicio, fin - inicio);
    if (fin < linea.size()) e.texto.push_back(kPuntos);
    // The leading "…" is one byte, so positions in e.texto are one more than in the line when it
    // is present.
    const size_t desplazamiento = cortadoAntes ? 1 : 0;
    for (const auto& [p, n] : halladas) {
        // Only words that start inside the excerpt are reported; a word that the end cuts gets the
        // length fin - p.
        if (p < inicio || p >= fin) continue;
        e.palabras.emplace_back(int(p - inicio + desplazamiento), int(std::min(n, fin - p)));
    }
    return e;
}

// Tabs inside the titles become blanks so the three tabs stay the only field separators; the
// excerpt holds no tabs because ExtraerContexto folds them.
std::string LineaAcierto(const FilaAcierto& fila) {
    return SinTabuladores(fila.libro) + '\t' + SinTabuladores(fila.capitulo) + '\t' +
           SinTabuladores(fila.titulo) + '\t' + fila.extracto.texto;
}

ContextoAciertos::ContextoAciertos() = default;
ContextoAciertos::~ContextoAciertos() { Cerrar(); }

bool ContextoAciertos::Abrir(const std::string& rutaCapitulos, const std::string& rutaTexto) {
    // Closing first means a second Abrir keeps no tables, caches or stream from the earlier store.
    Cerrar();
    error_.clear();
    base_ = BaseDatos::Abrir(rutaCapitulos, true, &error_);
    if (base_) {
        libros_ = std::make_unique<Tabla>(*base_, "Libros");
        capitulos_ = std::make_unique<Tabla>(*base_, "Capitulos");
        parrafos_ = std::make_unique<Tabla>(*base_, "Parrafos");
        for (const auto* t : {libros_.get(), capitulos_.get(), parrafos_.get()})
            if (!t->Valida() && error_.empty()) error_ = t->ErrorString();
        if (error_.empty() && (!libros_->SeleccionarIndice("IdLibro") ||
                               !capitulos_->SeleccionarIndice("IdCapitulo") ||
                               !parrafos_->SeleccionarIndice("IdParrafo")))
            error_ = "falta un índice del almacén de capítulos " + rutaCapitulos;
    } else if (error_.empty()) {
        error_ = "No se puede abrir el almacén de capítulos " + rutaCapitulos;
    }
    if (error_.empty()) {
        texto_.open(rutaTexto, std::ios::binary);
        // Seeking to the end gives the text's length, which bounds every later read in
        // LeerParrafo.
        if (!texto_ || !texto_.seekg(0, std::ios::end)) {
            error_ = "No se puede leer el texto " + rutaTexto;
        } else {
            longitudTexto_ = int64_t(texto_.tellg());
        }
    }
    // On any failure everything opened so far is closed, and the first message is kept for
    // ErrorString.
    if (!error_.empty()) {
        const std::string error = error_;
        Cerrar();
        error_ = error;
        return false;
    }
    return true;
}

// The tables are reset before base_ because they were built on *base_. The title caches are
// cleared because their ids belong to the closed store.
void ContextoAciertos::Cerrar() {
    libros_.reset();
    capitulos_.reset();
    parrafos_.reset();
    base_.reset();
    if (texto_.is_open()) texto_.close();
    texto_.clear();
    longitudTexto_ = 0;
    libro_.clear();
    capitulo_.clear();
}

// Each entry is trimmed, and an entry that is empty after trimming is dropped.
void ContextoAciertos::PonerPalabras(std::vector<std::string> palabras) {
    palabras_.clear();
    for (std::string& p : palabras) {
        std::string w = Recortado(p);
        if (!w.empty()) palabras_.push_back(std::move(w));
    }
}

const std::string& ContextoAciertos::TituloLibro(int64_t id) {
    // try_emplace inserts an empty title on the first request for an id, and the table is searched
    // only then; an id without a row stays cached as "".
    auto [it, nuevo] = libro_.try_emplace(id);
    if (nuevo && libros_->Buscar(Cmp::Igual, id)) it->second = Recortado(libros_->Texto("Titulo"));
    return it->second;
}

const std::string& ContextoAciertos::TituloCapitulo(int64_t id) {
    auto [it, nuevo] = capitulo_.try_emplace(id);
    // An id of 0 or less, as for a paragraph outside any chapter, gets "" without a lookup.
    if (nuevo && id > 0 && capitulos_->Buscar(Cmp::Igual, id))
        it->second = Recortado(capitulos_->Texto("Titulo"));
    return it->second;
}

// The paragraph's bytes run from its Posicion to the Posicion of the next row in IdParrafo order,
// or to the end of the text for the last row.
bool ContextoAciertos::LeerParrafo(int32_t n, std::string& bytes, Ubicacion* ubicacion) {
    bytes.clear();
    if (!Abierto()) {
        error_ = "El texto no está abierto";
        return false;
    }
    if (!parrafos_->Buscar(Cmp::Igual, int64_t(n))) {
        error_ = "El almacén de capítulos no tiene el párrafo " + std::to_string(n);
        return false;
    }
    const int64_t posicion = parrafos_->Entero("Posicion");
    if (ubicacion) {
        ubicacion->idLibro = parrafos_->Entero("IdLibro");
        ubicacion->idCapitulo = parrafos_->Entero("IdCapitulo");
        ubicacion->titulo = Recortado(parrafos_->Texto("Titulo"));
    }
    // Leaves the store's cursor on the row after n.
    parrafos_->MoverSiguiente();
    const int64_t siguiente = parrafos_->EnFila() ? parrafos_->Entero("Posicion") : longitudTexto_;

    // Clamping keeps both ends inside the text and the end not before the start. For example,
    // Posicion 500, a next Posicion of 300 and a length of 1000 read nothing from 500.
    const int64_t desde = std::clamp<int64_t>(posicion, 0, longitudTexto_);
    const int64_t hasta = std::clamp<int64_t>(siguiente, desde, longitudTexto_);
    bytes.assign(size_t(std::min(hasta - desde, kMaximoLeido)), '\0');
    // Clears any fail state from an earlier read, which would otherwise make seekg fail.
    texto_.clear();
    if (!texto_.seekg(desde) || !texto_.read(bytes.data(), std::streamsize(bytes.size()))) {
        error_ = "No se puede leer el texto en la posición " + std::to_string(desde);
        texto_.clear();
        bytes.clear();
        return false;
    }
    return true;
}

bool ContextoAciertos::Fila(int32_t n, FilaAcierto& fila) {
    // The row is reset and numbered before reading, so on failure it holds the number alone.
    fila = FilaAcierto{};
    fila.parrafo = n;
    std::string bytes;
    Ubicacion u;
    if (!LeerParrafo(n, bytes, &u)) return false;
    const int64_t idLibro = u.idLibro;
    const int64_t idCapitulo = u.idCapitulo;
    std::string titulo = std::move(u.titulo);
    // A heading's row carries its marker in place of a title.
    for (const char* marca : {"#L", "#C", "#T"})
        if (titulo.starts_with(marca)) titulo.clear();

    fila.libro = TituloLibro(idLibro);
    fila.capitulo = TituloCapitulo(idCapitulo);
    fila.titulo = std::move(titulo);
    fila.extracto = ExtraerContexto(bytes, palabras_);
    return true;
}

}  // namespace morva
