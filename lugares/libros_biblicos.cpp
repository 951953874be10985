/*
 * Builds, once, a lookup from name keys to the Bible books of kTabla, and answers which book a
 * name or title stands for. ClaveNombre reduces a Windows-1252 name to a key; LaTabla converts
 * every title and abbreviation of each row from UTF-8 to Windows-1252, keys it and maps the key to
 * its book. LibroBiblicoDeNombre looks the key up as it is, while LibroBiblicoDeTitulo also strips
 * leading words such as "evangelio segun " one at a time until a key matches or nothing more can
 * be stripped.
 */
#include "lugares/libros_biblicos.hpp"

#include <unordered_map>

#include "formats/letras.hpp"

namespace morva {

namespace {

// Each book: its titles (the usual one first) and its abbreviations, separated by '|'.
struct FilaTabla {
    const char* titulos;
    const char* abreviaturas;
};

// A row's place gives the book's orden, counting from 1, and its first title becomes nombre; the
// literals are UTF-8 and are converted before keying.
constexpr FilaTabla kTabla[] = {
    {"Génesis", "Gn|Gen|Gé|Ge"},
    {"Éxodo", "Ex|Éx|Exo|Éxo"},
    {"Levítico", "Lv|Lev|Le"},
    {"Números", "Nm|Núm|Num|Nu"},
    {"Deuteronomio", "Dt|Deut|Deu"},
    {"Josué", "Jos"},
    {"Jueces", "Jue|Jc|Juec"},
    {"Rut", "Rt"},
    {"1 Samuel", "1 S|1 Sm|1 Sam|1 Sa"},
    {"2 Samuel", "2 S|2 Sm|2 Sam|2 Sa"},
    {"1 Reyes", "1 R|1 Re|1 Rey"},
    {"2 Reyes", "2 R|2 Re|2 Rey"},
    {"1 Crónicas|1 Paralipómenos", "1 Cr|1 Cró|1 Cro|1 Crón|1 Par"},
    {"2 Crónicas|2 Paralipómenos", "2 Cr|2 Cró|2 Cro|2 Crón|2 Par"},
    {"Esdras", "Esd"},
    {"Nehemías", "Ne|Neh"},
    {"Tobías", "Tb|Tob"},
    {"Judit", "Jdt"},
    {"Ester", "Est"},
    {"1 Macabeos", "1 M|1 Mac|1 Ma"},
    {"2 Macabeos", "2 M|2 Mac|2 Ma"},
    {"Job", "Jb"},
    {"Salmos|Salmo|Libro de los Salmos", "Sal|Sl|Slm|Ps"},
    {"Proverbios", "Pr|Prov|Pro|Prv"},
    {"Eclesiastés|Qohélet|Cohélet", "Ecl|Qo|Qoh"},
    {"Cantares|Cantar de los Cantares|El Cantar de los Cantares|Cantar", "Ct|Cant|Cnt|Cn"},
    {"Sabiduría", "Sb|Sab"},
    {"Eclesiástico|Sirácida|Sirácide|Sirac", "Si|Sir|Eclo"},
    {"Isaías", "Is"},
    {"Jeremías", "Jr|Jer"},
    {"Lamentaciones", "Lm|Lam"},
    {"Baruc", "Ba|Bar"},
    {"Ezequiel", "Ez|Eze"},
    {"Daniel", "Dn|Dan"},
    {"Oseas", "Os"},
    {"Joel", "Jl"},
    {"Amós", "Am"},
    {"Abdías", "Ab|Abd"},
    {"Jonás", "Jon"},
    {"Miqueas", "Mi|Miq"},
    {"Nahum|Nahúm", "Na|Nah"},
    {"Habacuc", "Ha|Hab"},
    {"Sofonías", "So|Sof"},
    {"Hageo|Ageo", "Ag|Hag"},
    {"Zacarías", "Za|Zac"},
    {"Malaquías", "Ml|Mal"},
    {"Mateo", "Mt|Mat"},
    {"Marcos", "Mc|Mr|Mar|Mrc"},
    {"Lucas", "Lc|Lu|Luc"},
    {"Juan", "Jn"},
    {"Hechos|Hechos de los Apóstoles|Los Hechos", "Hch|Hech"},
    {"Romanos", "Rm|Ro|Rom"},
    {"1 Corintios", "1 Co|1 Cor"},
    {"2 Corintios", "2 Co|2 Cor"},
    {"Gálatas", "Ga|Gá|Gál|Gal"},
    {"Efesios", "Ef|Efe"},
    {"Filipenses", "Flp|Fil|Fp"},
    {"Colosenses", "Col"},
    {"1 Tesalonicenses", "1 Ts|1 Tes"},
    {"2 Tesalonicenses", "2 Ts|2 Tes"},
    {"1 Timoteo", "1 Tm|1 Tim|1 Ti"},
    {"2 Timoteo", "2 Tm|2 Tim|2 Ti"},
    {"Tito", "Tt|Tit"},
    {"Filemón", "Flm|Film"},
    {"Hebreos", "Hb|Heb"},
    {"Santiago", "St|Sant|Stg"},
    {"1 Pedro", "1 P|1 Pe|1 Pd|1 Ped"},
    {"2 Pedro", "2 P|2 Pe|2 Pd|2 Ped"},
    {"1 Juan", "1 Jn"},
    {"2 Juan", "2 Jn"},
    {"3 Juan", "3 Jn"},
    {"Judas", "Jds|Jud"},
    {"Apocalipsis|Revelación", "Ap|Apoc|Apc"},
};

// Words that editions put before a book's own name in its title ("Evangelio según San
// Juan", "Epístola de San Pablo a los Romanos"), as keys, longest first.
constexpr const char* kAntepuestos[] = {
    "el santo evangelio segun ",
    "santo evangelio segun ",
    "evangelio segun ",
    "epistola de san pablo a los ",
    "carta de san pablo a los ",
    "epistola a los ",
    "carta a los ",
    "libro de los ",
    "libro de ",
    "profecia de ",
    "san ",
    "s ",
};

// Splits on '|'; a trailing '|' adds no empty part, but "a||b" keeps an empty one between.
std::vector<std::string> Partes(const char* lista) {
    std::vector<std::string> partes;
    std::string_view resto(lista);
    while (!resto.empty()) {
        const size_t barra = resto.find('|');
        partes.emplace_back(resto.substr(0, barra));
        if (barra == std::string_view::npos) break;
        resto.remove_prefix(barra + 1);
    }
    return partes;
}

struct Tabla {
    std::vector<LibroBiblico> libros;
    std::unordered_map<std::string, int> porClave;  // key -> index in libros
};

const Tabla& LaTabla() {
    // A function-local static, so the table is built on the first call only, and the language
    // makes that build happen once even when first calls run at the same time.
    static const Tabla tabla = [] {
        Tabla t;
        int orden = 0;
        for (const FilaTabla& fila : kTabla) {
            LibroBiblico libro;
            libro.orden = ++orden;
            const auto titulos = Partes(fila.titulos);
            // front() needs at least one part; every row of kTabla has a title, so Partes never
            // returns an empty list here.
            libro.nombre = titulos.front();
            for (const auto& t8 : titulos) libro.claves.push_back(ClaveNombre(Cp1252DesdeUtf8(t8)));
            for (const auto& a : Partes(fila.abreviaturas))
                libro.claves.push_back(ClaveNombre(Cp1252DesdeUtf8(a)));
            t.libros.push_back(std::move(libro));
        }
        for (size_t i = 0; i < t.libros.size(); ++i)
            for (const auto& clave : t.libros[i].claves) t.porClave.emplace(clave, int(i));
        return t;
    }();
    return tabla;
}

// Takes a byte already lower-cased and accent-folded; '*' and '_' become blanks in a key even if
// EsCaracterPalabra accepts them.
bool EsLetraOCifra(unsigned char minuscula) {
    return minuscula != '*' && minuscula != '_' && EsCaracterPalabra(minuscula);
}

}  // namespace

std::string ClaveNombre(std::string_view cp1252) {
    // Lower case, accents folded, notes left out, every other sign a blank, blanks single.
    std::string plano;
    plano.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        // A note "((...))" becomes a single blank; setting i to the first ')' lets the loop's ++i
        // step past the second. An unclosed "((" is kept and read byte by byte like anything else.
        if (cp1252.substr(i, 2) == "((") {
            const size_t cierra = cp1252.find("))", i + 2);
            if (cierra != std::string_view::npos) {
                i = cierra + 1;
                plano += ' ';
                continue;
            }
        }
        const unsigned char c = QuitarAcento(Minuscula(static_cast<unsigned char>(cp1252[i])));
        plano += EsLetraOCifra(c) ? char(c) : ' ';
    }
    std::vector<std::string> palabras;
    // Splitting into words drops leading, trailing and doubled blanks.
    for (size_t i = 0; i < plano.size();) {
        while (i < plano.size() && plano[i] == ' ') ++i;
        size_t j = i;
        while (j < plano.size() && plano[j] != ' ') ++j;
        if (j > i) palabras.push_back(plano.substr(i, j - i));
        i = j;
    }
    if (!palabras.empty()) {
        // A leading book number: "i", "ii", "iii" as a word, or figures glued to letters.
        std::string& p = palabras.front();
        // A Roman numeral is read as a number only when another word follows, so a lone "i" stays
        // a word; its length is the number: "ii co" becomes "2 co".
        if (p == "i" || p == "ii" || p == "iii") {
            if (palabras.size() > 1) p = std::to_string(p.size());
        } else {
            // Figures glued to letters are split off: "1co" becomes "1" and "co"; a word of
            // figures only is left as it is.
            size_t cifras = 0;
            while (cifras < p.size() && p[cifras] >= '0' && p[cifras] <= '9') ++cifras;
            if (cifras > 0 && cifras < p.size()) {
                std::string resto = p.substr(cifras);
                p.resize(cifras);
                palabras.insert(palabras.begin() + 1, std::move(resto));
            }
        }
    }
    std::string clave;
    for (const auto& p : palabras) {
        if (!clave.empty()) clave += ' ';
        clave += p;
    }
    return clave;
}

const std::vector<LibroBiblico>& LibrosBiblicos() { return LaTabla().libros; }

// Exact key only; no leading words are stripped here.
const LibroBiblico* LibroBiblicoDeNombre(std::string_view cp1252) {
    const Tabla& t = LaTabla();
    const auto it = t.porClave.find(ClaveNombre(cp1252));
    return it == t.porClave.end() ? nullptr : &t.libros[size_t(it->second)];
}

const LibroBiblico* LibroBiblicoDeTitulo(std::string_view cp1252) {
    const Tabla& t = LaTabla();
    std::string clave = ClaveNombre(cp1252);
    for (;;) {
        const auto it = t.porClave.find(clave);
        if (it != t.porClave.end()) return &t.libros[size_t(it->second)];
        bool quitado = false;
        // kAntepuestos is ordered longest first, so "el santo evangelio segun " is tried before
        // the shorter forms it contains. Example: "Evangelio según San Juan" gives "evangelio
        // segun san juan", then "san juan", then "juan", which is a key of Juan.
        for (const char* antes : kAntepuestos) {
            const std::string_view a(antes);
            // A prefix is stripped only when something is left after it, and each pass shortens
            // the key, so the loop always ends.
            if (clave.size() > a.size() && clave.compare(0, a.size(), a) == 0) {
                clave.erase(0, a.size());
                quitado = true;
                break;
            }
        }
        if (!quitado) return nullptr;
    }
}

}  // namespace morva
