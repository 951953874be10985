#include "lugares/referencias.hpp"

#include <algorithm>

#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "lugares/libros_biblicos.hpp"

namespace morva {

namespace {

using Cmp = Tabla::Comparacion;

bool EsCifra(char c) { return c >= '0' && c <= '9'; }
bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The en dash of the code page, as readers' texts write ranges.
constexpr char kGuionMedio = '\x96';

std::string Recortar(std::string_view s) {
    size_t i = 0, j = s.size();
    while (i < j && EsBlanco(s[i])) ++i;
    while (j > i && EsBlanco(s[j - 1])) --j;
    return std::string(s.substr(i, j - i));
}

bool EsEncabezado(std::string_view titulo) {
    return titulo.starts_with("#C") || titulo.starts_with("#T") || titulo.starts_with("#L");
}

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

std::string Utf8(std::string_view cp1252) { return Utf8DesdeCp1252(cp1252); }

// "a", "a o b", "a, b o c".
std::string Enumeracion(const std::vector<std::string>& nombres) {
    std::string r;
    for (size_t i = 0; i < nombres.size(); ++i) {
        if (i > 0) r += i + 1 == nombres.size() ? " o " : ", ";
        r += nombres[i];
    }
    return r;
}

// Where a number stands in a list of titles: the first row whose title carries it, or,
// when no title carries a number, the n-th row. -1 when none.
template <class Filas>
int Buscar(const Filas& filas, int32_t n) {
    const bool numerados =
        std::any_of(filas.begin(), filas.end(), [](const auto& f) { return f.numero > 0; });
    if (!numerados) return n >= 1 && size_t(n) <= filas.size() ? n - 1 : -1;
    for (size_t i = 0; i < filas.size(); ++i)
        if (filas[i].numero == n) return int(i);
    return -1;
}

// The label of a book in a written reference: its title without a note "((...))".
std::string EtiquetaLibro(std::string_view titulo) {
    const size_t abre = titulo.find(" ((", 4);
    if (abre == std::string_view::npos) return std::string(titulo);
    const size_t cierra = titulo.find("))", abre + 3);
    if (cierra == std::string_view::npos) return std::string(titulo);
    return std::string(titulo.substr(0, abre)) + std::string(titulo.substr(cierra + 2));
}

}  // namespace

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
    std::string s = Recortar(texto);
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
    if (leerNumero(n)) {
        numeros.push_back(n.valor);
        const size_t tras = fin;
        Numero m;
        if (leerSigno("-\x96") && leerNumero(m)) {
            numeros.push_back(m.valor);
            Numero c;
            if (!(leerSigno(":,.") && leerNumero(c)))
                return falla("No se entiende la referencia «" + Utf8(s) +
                             "»: tras el capítulo va «:» y el párrafo, como en «Juan 3:16-18».");
            numeros.push_back(c.valor);
        } else {
            fin = tras;
            Numero c;
            const size_t antes = fin;
            if (leerSigno(":,.") && leerNumero(c))
                numeros.push_back(c.valor);
            else
                fin = antes;
        }
    }
    std::string libro = Recortar(std::string_view(s).substr(0, fin));
    for (int64_t v : numeros)
        if (v < 1 || v > reglas::kMaximoContador)
            return falla("El número " + std::to_string(v) +
                         " no es un capítulo ni un párrafo: van de 1 a " +
                         std::to_string(reglas::kMaximoContador) + ".");
    leida.libro = libro;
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

std::string EscribirReferencia(std::string_view libro, NumerosReferencia a, NumerosReferencia b) {
    const bool rango =
        b.parrafo > 0 && a.parrafo > 0 &&
        (b.capitulo > a.capitulo || (b.capitulo == a.capitulo && b.parrafo > a.parrafo));
    std::string r(libro);
    auto anadir = [&r](const std::string& parte) {
        if (!r.empty()) r += ' ';
        r += parte;
    };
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

const std::vector<LibroTexto>& BuscadorReferencias::Libros() {
    if (librosLeidos_) return listaLibros_;
    librosLeidos_ = true;
    libros_.SeleccionarIndice("IdLibro");
    for (libros_.MoverPrimero(); libros_.EnFila(); libros_.MoverSiguiente()) {
        LibroTexto l;
        l.id = libros_.Entero("IdLibro");
        l.titulo = Recortar(libros_.Texto("Titulo"));
        l.clave = ClaveNombre(l.titulo);
        l.parrafo = int32_t(libros_.Entero("IdParrafo"));
        listaLibros_.push_back(std::move(l));
    }
    return listaLibros_;
}

bool BuscadorReferencias::Fallo(std::string mensaje) {
    error_ = std::move(mensaje);
    return false;
}

const LibroTexto* BuscadorReferencias::LibroDeNombre(std::string_view nombre) {
    const auto& libros = Libros();
    const std::string clave = ClaveNombre(nombre);
    if (clave.empty()) {
        Fallo("Falta el libro: escriba, por ejemplo, «" +
              (libros.empty() ? std::string("Juan") : Utf8(EtiquetaLibro(libros.front().titulo))) +
              " 1».");
        return nullptr;
    }
    // The whole title.
    for (const auto& l : libros)
        if (l.clave == clave) return &l;
    // A title that begins with it, when only one does (books of one title count once).
    std::vector<const LibroTexto*> empiezan;
    for (const auto& l : libros) {
        if (!l.clave.starts_with(clave)) continue;
        if (std::none_of(empiezan.begin(), empiezan.end(),
                         [&](const LibroTexto* e) { return e->clave == l.clave; }))
            empiezan.push_back(&l);
    }
    if (empiezan.size() == 1) return empiezan.front();
    // A Bible book's other title or abbreviation.
    if (const LibroBiblico* biblico = LibroBiblicoDeTitulo(nombre)) {
        for (const auto& l : libros)
            if (LibroBiblicoDeTitulo(l.titulo) == biblico) return &l;
    }
    if (empiezan.size() > 1) {
        std::vector<std::string> nombres;
        for (const auto* l : empiezan) nombres.push_back(Utf8(EtiquetaLibro(l->titulo)));
        if (nombres.size() > 6) {
            nombres.resize(5);
            nombres.push_back("otros");
        }
        Fallo("«" + Utf8(Recortar(nombre)) + "» puede ser " + Enumeracion(nombres) +
              ": escriba más letras del libro.");
        return nullptr;
    }
    Fallo("No hay ningún libro «" + Utf8(Recortar(nombre)) + "» en este texto.");
    return nullptr;
}

std::vector<std::string> BuscadorReferencias::Completar(std::string_view escrito, size_t maximo) {
    std::vector<std::string> r;
    const std::string clave = ClaveNombre(escrito);
    if (clave.empty()) return r;
    const LibroBiblico* biblico = LibroBiblicoDeTitulo(escrito);
    for (const auto& l : Libros()) {
        if (r.size() >= maximo) break;
        if (l.clave.starts_with(clave) || (biblico && LibroBiblicoDeTitulo(l.titulo) == biblico))
            r.push_back(EtiquetaLibro(l.titulo));
    }
    return r;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::CapitulosDe(int64_t idLibro) {
    std::vector<Fila> filas;
    capitulos_.SeleccionarIndice("IdLibro");
    if (!capitulos_.Buscar(Cmp::Igual, idLibro)) return filas;
    for (; capitulos_.EnFila() && capitulos_.Entero("IdLibro") == idLibro;
         capitulos_.MoverSiguiente()) {
        Fila f;
        f.id = capitulos_.Entero("IdCapitulo");
        f.titulo = Recortar(capitulos_.Texto("Titulo"));
        f.parrafo = int32_t(capitulos_.Entero("IdParrafo"));
        f.numero = NumeroDeTitulo(f.titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::ParrafosDeCapitulo(int64_t idLibro,
                                                                               int64_t idCapitulo) {
    std::vector<Fila> filas;
    parrafos_.SeleccionarIndice("IdCapitulo");
    if (!parrafos_.Buscar(Cmp::Igual, idCapitulo)) return filas;
    // Paragraphs of a later book written before its first chapter carry this chapter's
    // number too: they are not this chapter's.
    for (; parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente()) {
        std::string titulo = Recortar(parrafos_.Texto("Titulo"));
        if (EsEncabezado(titulo) || parrafos_.Entero("IdLibro") != idLibro) continue;
        Fila f;
        f.id = parrafos_.Entero("IdParrafo");
        f.parrafo = int32_t(f.id);
        f.numero = NumeroDeTitulo(titulo);
        f.titulo = std::move(titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::ParrafosDeLibro(
    const LibroTexto& libro) {
    std::vector<Fila> filas;
    parrafos_.SeleccionarIndice("IdParrafo");
    if (!parrafos_.Buscar(Cmp::MayorOIgual, int64_t(libro.parrafo) + 1)) return filas;
    for (; parrafos_.EnFila() && parrafos_.Entero("IdLibro") == libro.id;
         parrafos_.MoverSiguiente()) {
        std::string titulo = Recortar(parrafos_.Texto("Titulo"));
        if (EsEncabezado(titulo)) break;
        Fila f;
        f.id = parrafos_.Entero("IdParrafo");
        f.parrafo = int32_t(f.id);
        f.numero = NumeroDeTitulo(titulo);
        f.titulo = std::move(titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

bool BuscadorReferencias::CapituloEnSuSitio(int64_t idLibro, int32_t n, Fila& c) {
    capitulos_.SeleccionarIndice("IdLibro");
    if (!capitulos_.Buscar(Cmp::Igual, idLibro)) return false;
    const int64_t id = capitulos_.Entero("IdCapitulo") + n - 1;
    capitulos_.SeleccionarIndice("IdCapitulo");
    const bool hallado = capitulos_.Buscar(Cmp::Igual, id) &&
                         capitulos_.Entero("IdLibro") == idLibro &&
                         NumeroDeTitulo(capitulos_.Texto("Titulo")) == n;
    if (hallado) {
        c.id = id;
        c.titulo = Recortar(capitulos_.Texto("Titulo"));
        c.parrafo = int32_t(capitulos_.Entero("IdParrafo"));
        c.numero = n;
    }
    capitulos_.SeleccionarIndice("IdLibro");
    return hallado;
}

int32_t BuscadorReferencias::ParrafoEnSuSitio(int64_t idLibro, const Fila& c, int32_t n) {
    parrafos_.SeleccionarIndice("IdParrafo");
    if (!parrafos_.Buscar(Cmp::Igual, int64_t(c.parrafo) + n)) return 0;
    const std::string titulo = parrafos_.Texto("Titulo");
    if (parrafos_.Entero("IdCapitulo") != c.id || parrafos_.Entero("IdLibro") != idLibro ||
        EsEncabezado(titulo) || NumeroDeTitulo(titulo) != n)
        return 0;
    return int32_t(parrafos_.Entero("IdParrafo"));
}

bool BuscadorReferencias::TieneParrafos(int64_t idLibro, int64_t idCapitulo) {
    parrafos_.SeleccionarIndice("IdCapitulo");
    if (!parrafos_.Buscar(Cmp::Igual, idCapitulo)) return false;
    for (; parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente())
        if (!EsEncabezado(parrafos_.Texto("Titulo")) && parrafos_.Entero("IdLibro") == idLibro)
            return true;
    return false;
}

int32_t BuscadorReferencias::UltimoDeLibro(size_t i) {
    const auto& libros = Libros();
    if (i + 1 < libros.size()) return libros[i + 1].parrafo - 1;
    parrafos_.SeleccionarIndice("IdParrafo");
    parrafos_.MoverUltimo();
    return parrafos_.EnFila() ? int32_t(parrafos_.Entero("IdParrafo")) : libros[i].parrafo;
}

bool BuscadorReferencias::Resolver(std::string_view texto, Pasaje& pasaje) {
    Referencia r;
    if (!AnalizarReferencia(texto, r, &error_)) return false;
    // A title that ends in a figure ("Carta 2") read whole before "Carta", chapter 2.
    if (r.capitulo > 0 && r.desde == 0) {
        const std::string clave = ClaveNombre(texto);
        for (const auto& l : Libros())
            if (l.clave == clave) return Resolver(Referencia{l.titulo, 0, 0, 0}, pasaje);
    }
    return Resolver(r, pasaje);
}

bool BuscadorReferencias::Resolver(const Referencia& r, Pasaje& pasaje) {
    const auto& libros = Libros();
    Pasaje p;
    const LibroTexto* libro = nullptr;
    size_t indiceLibro = 0;
    if (r.libro.empty() && libros.size() <= 1) {
        libro = libros.empty() ? nullptr : &libros.front();
    } else {
        libro = LibroDeNombre(r.libro);
        if (!libro) return false;
        indiceLibro = size_t(libro - libros.data());
    }
    const std::string etiqueta = libro ? EtiquetaLibro(libro->titulo) : std::string();
    if (libro) {
        p.idLibro = libro->id;
        p.libro = libro->titulo;
        p.texto = etiqueta;
    }
    const std::string nombreLibro = libro ? Utf8(EtiquetaLibro(libro->titulo)) : "El texto";

    if (r.capitulo == 0) {
        if (!libro) return Fallo("Escriba el capítulo, como en «3:16».");
        p.primero = libro->parrafo;
        p.ultimo = UltimoDeLibro(indiceLibro);
        pasaje = std::move(p);
        return true;
    }

    // The usual numbering first (a Bible's): the n-th chapter entry of the book carries n,
    // and the d-th paragraph of that chapter carries d; a few seeks instead of reading the
    // chapter lists. Anything else is looked for row by row below.
    if (r.desde > 0) {
        Fila c;
        if (CapituloEnSuSitio(p.idLibro, r.capitulo, c)) {
            const int32_t a = ParrafoEnSuSitio(p.idLibro, c, r.desde);
            const int32_t b = r.hasta == r.desde ? a : ParrafoEnSuSitio(p.idLibro, c, r.hasta);
            if (a > 0 && b > 0) {
                p.idCapitulo = c.id;
                p.capitulo = c.titulo;
                p.primero = a;
                p.ultimo = b;
                p.texto =
                    EscribirReferencia(etiqueta, {r.capitulo, r.desde}, {r.capitulo, r.hasta});
                pasaje = std::move(p);
                return true;
            }
        }
    }

    const auto capitulos = CapitulosDe(p.idLibro);
    int elegido = -1;
    if (std::any_of(capitulos.begin(), capitulos.end(),
                    [](const Fila& f) { return f.numero > 0; })) {
        elegido = Buscar(capitulos, r.capitulo);
    } else {
        // By order, lists of chapters ("#T", without paragraphs) left out.
        int32_t cuenta = 0;
        for (size_t i = 0; i < capitulos.size() && elegido < 0; ++i)
            if (TieneParrafos(p.idLibro, capitulos[i].id) && ++cuenta == r.capitulo)
                elegido = int(i);
    }
    capitulos_.SeleccionarIndice("IdLibro");

    std::vector<Fila> parrafos;
    int32_t desde = r.desde, hasta = r.hasta;
    int32_t capitulo = 0;  // the chapter number written out, 0 when the number is a paragraph
    if (elegido >= 0) {
        const Fila& c = capitulos[size_t(elegido)];
        p.idCapitulo = c.id;
        p.capitulo = c.titulo;
        capitulo = r.capitulo;
        parrafos = ParrafosDeCapitulo(p.idLibro, c.id);
        if (desde == 0) {
            p.primero = c.parrafo;
            p.ultimo = parrafos.empty() ? c.parrafo : parrafos.back().parrafo;
            p.texto = EscribirReferencia(etiqueta, {capitulo, 0}, {capitulo, 0});
            pasaje = std::move(p);
            return true;
        }
    } else if (r.desde == 0 && capitulos.size() <= 1 && libro) {
        // One number for a book without chapters, or of one chapter: a paragraph.
        desde = hasta = r.capitulo;
        if (capitulos.empty()) {
            parrafos = ParrafosDeLibro(*libro);
        } else {
            p.idCapitulo = capitulos.front().id;
            p.capitulo = capitulos.front().titulo;
            parrafos = ParrafosDeCapitulo(p.idLibro, p.idCapitulo);
        }
        if (Buscar(parrafos, desde) < 0)
            return Fallo(nombreLibro +
                         (capitulos.empty() ? " no tiene capítulos ni el párrafo "
                                            : " no tiene el capítulo ni el párrafo ") +
                         std::to_string(r.capitulo) + ".");
    } else if (capitulos.empty()) {
        return Fallo(nombreLibro + " no tiene capítulos.");
    } else {
        return Fallo(nombreLibro + " no tiene el capítulo " + std::to_string(r.capitulo) + ".");
    }

    const int i = Buscar(parrafos, desde);
    const std::string donde =
        nombreLibro + (capitulo > 0 ? " " + std::to_string(capitulo) : std::string());
    if (i < 0) return Fallo(donde + " no tiene el párrafo " + std::to_string(desde) + ".");
    const int j = hasta == desde ? i : Buscar(parrafos, hasta);
    if (j < 0) return Fallo(donde + " no tiene el párrafo " + std::to_string(hasta) + ".");
    if (j < i)
        return Fallo("En " + donde + " el párrafo " + std::to_string(hasta) + " va antes del " +
                     std::to_string(desde) + ".");
    p.primero = parrafos[size_t(i)].parrafo;
    p.ultimo = parrafos[size_t(j)].parrafo;
    p.texto = EscribirReferencia(etiqueta, {capitulo, desde}, {capitulo, hasta});
    pasaje = std::move(p);
    return true;
}

bool BuscadorReferencias::ReferenciaDe(int32_t n, Referencia& r) {
    parrafos_.SeleccionarIndice("IdParrafo");
    if (!parrafos_.Buscar(Cmp::Igual, int64_t(n))) return false;
    const int64_t idLibro = parrafos_.Entero("IdLibro");
    const int64_t idCapitulo = parrafos_.Entero("IdCapitulo");
    const std::string titulo = Recortar(parrafos_.Texto("Titulo"));
    Referencia leida;
    const LibroTexto* libro = nullptr;
    for (const auto& l : Libros())
        if (l.id == idLibro) libro = &l;
    if (libro) leida.libro = EtiquetaLibro(libro->titulo);
    if (titulo.starts_with("#L")) {
        r = std::move(leida);
        return true;
    }
    // A chapter's heading names its own entry; a paragraph, the chapter before it.
    const auto capitulos = CapitulosDe(idLibro);
    capitulos_.SeleccionarIndice("IdLibro");
    const bool numerados =
        std::any_of(capitulos.begin(), capitulos.end(), [](const Fila& f) { return f.numero > 0; });
    int32_t orden = 0;
    for (const Fila& c : capitulos) {
        const bool cuenta = numerados || TieneParrafos(idLibro, c.id);
        if (cuenta) ++orden;
        if (c.id == idCapitulo) {
            leida.capitulo = numerados ? c.numero : orden;
            break;
        }
    }
    if (EsEncabezado(titulo)) {
        r = std::move(leida);
        return true;
    }
    const auto parrafos = idCapitulo > 0 && leida.capitulo > 0
                              ? ParrafosDeCapitulo(idLibro, idCapitulo)
                              : (libro ? ParrafosDeLibro(*libro) : std::vector<Fila>{});
    const bool parrafosNumerados =
        std::any_of(parrafos.begin(), parrafos.end(), [](const Fila& f) { return f.numero > 0; });
    for (size_t i = 0; i < parrafos.size(); ++i) {
        if (parrafos[i].parrafo != n) continue;
        leida.desde = leida.hasta = parrafosNumerados ? parrafos[i].numero : int32_t(i + 1);
        break;
    }
    r = std::move(leida);
    return true;
}

bool EsBibliaImportada(Tabla& libros, Tabla& capitulos, Tabla& parrafos) {
    // The titles the store gives paragraphs 1 to 3, in order.
    parrafos.SeleccionarIndice("IdParrafo");
    std::string titulos[3];
    for (int32_t n = 1; n <= 3; ++n) {
        if (!parrafos.Buscar(Cmp::Igual, int64_t(n))) return false;
        titulos[n - 1] = Recortar(parrafos.Texto("Titulo"));
    }
    if (titulos[0] != "#L" || titulos[1] != "#C" || titulos[2] != "1") return false;
    libros.SeleccionarIndice("IdLibro");
    if (!libros.Buscar(Cmp::Igual, int64_t(1)) ||
        !LibroBiblicoDeTitulo(Recortar(libros.Texto("Titulo"))))
        return false;
    capitulos.SeleccionarIndice("IdCapitulo");
    const bool primero = capitulos.Buscar(Cmp::Igual, int64_t(1));
    const std::string capitulo = primero ? Recortar(capitulos.Texto("Titulo")) : std::string();
    capitulos.SeleccionarIndice("IdLibro");
    return capitulo == "Cap\xEDtulo 1" || capitulo == "Chapter 1";
}

}  // namespace morva
