/*
 * Pairs a second text with the first by place, and reads and searches that second text.
 * LibroParalelo pairs books by their order in the Bible's table, else by position. LugarParalelo
 * turns a paragraph of the first text into its reference, pairs the book, and resolves the same
 * chapter and paragraph in the second text, widening to the chapter and then to the book when that
 * fails. TextoParalelo::Abrir must succeed before Parrafos or Buscar do anything, because it fills
 * the chapter store and the reference finder they read. The word index and the source text are
 * opened only at the first search.
 */
#include "busqueda/paralelo.hpp"

#include <fstream>

#include "busqueda/comprobar_conjunto.hpp"
#include "formats/reglas.hpp"
#include "lugares/libros_biblicos.hpp"

namespace morva {

int LibroParalelo(const std::vector<LibroTexto>& origen, size_t i,
                  const std::vector<LibroTexto>& destino) {
    if (i >= origen.size()) return -1;
    if (const LibroBiblico* b = LibroBiblicoDeTitulo(origen[i].titulo)) {
        for (size_t k = 0; k < destino.size(); ++k) {
            const LibroBiblico* d = LibroBiblicoDeTitulo(destino[k].titulo);
            if (d && d->orden == b->orden) return int(k);
        }
    }
    // With no Bible match (or a title outside the table), books pair by position, so book 5 pairs
    // with book 5 when the second text has at least six books.
    return i < destino.size() ? int(i) : -1;
}

int32_t LugarParalelo(BuscadorReferencias& origen, int32_t n, BuscadorReferencias& destino) {
    Referencia r;
    if (!origen.ReferenciaDe(n, r)) return 0;
    const auto& libros = origen.Libros();
    size_t i = 0;
    while (i < libros.size() && libros[i].titulo != r.libro) ++i;
    const int k = LibroParalelo(libros, i, destino.Libros());
    if (k < 0) return 0;
    // The start paragraph is given as both ends, so the passage is just that paragraph.
    Referencia d{destino.Libros()[size_t(k)].titulo, r.capitulo, r.desde, r.desde};
    Pasaje p;
    if (destino.Resolver(d, p)) return p.primero;
    // When the paragraph is missing there, the chapter alone is tried, then the book alone.
    d.desde = d.hasta = 0;
    if (d.capitulo > 0 && destino.Resolver(d, p)) return p.primero;
    d.capitulo = 0;
    return destino.Resolver(d, p) ? p.primero : 0;
}

bool TextoParalelo::Abrir(const std::string& descriptor) {
    // Everything is cleared before the check, so a failed open leaves Abierto false and the next
    // search reopens the index of the new set.
    buscador_.reset();
    almacen_ = {};
    diccionario_.Cerrar();
    fuente_.Cerrar();
    ConjuntoComprobado c;
    if (!ComprobarConjunto(descriptor, c, nullptr, &almacen_)) {
        error_ = c.Mensaje();
        return false;
    }
    base_ = c.base;
    titulo_ = c.titulo;
    longitud_ = c.longitudTexto;
    buscador_ = std::make_unique<BuscadorReferencias>(*almacen_.libros, *almacen_.capitulos,
                                                      *almacen_.parrafos);
    return true;
}

std::string TextoParalelo::Parrafos(int32_t desde, int32_t cuantos) {
    if (!Abierto() || desde < 1 || desde > almacen_.numParrafos) return {};
    Tabla& parrafos = *almacen_.parrafos;
    parrafos.SeleccionarIndice("IdParrafo");
    if (!parrafos.Buscar(Tabla::Comparacion::Igual, int64_t(desde))) return {};
    const int64_t inicio = parrafos.Entero("Posicion");
    int64_t fin = longitud_;
    // The paragraph after the last one wanted marks the end; past the final paragraph the end is
    // the text's length. For example, desde 10 and cuantos 3 read from paragraph 10's position up
    // to paragraph 13's.
    const int32_t ultimo = desde + cuantos;
    if (ultimo <= almacen_.numParrafos &&
        parrafos.Buscar(Tabla::Comparacion::Igual, int64_t(ultimo)))
        fin = parrafos.Entero("Posicion");
    if (inicio < 0 || fin < inicio || fin > longitud_) return {};
    std::ifstream f(ArchivoDelConjunto(base_, ".txt"), std::ios::binary);
    // At most 1 MiB is read, and the string is then shrunk to what the read returned.
    std::string bytes(size_t(std::min<int64_t>(fin - inicio, 1 << 20)), '\0');
    f.seekg(inicio);
    f.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(f.gcount()));
    reglas::BlanquearMarcas(bytes);
    return bytes;
}

bool TextoParalelo::Buscar(const Consulta& consulta, ResultadoConsulta& resultado) {
    resultado = {};
    if (!Abierto()) {
        error_ = "No hay ningún texto en paralelo.";
        return false;
    }
    if (!diccionario_.Abierto()) {
        if (!diccionario_.Abrir(ArchivoDelConjunto(base_, ".in1"),
                                ArchivoDelConjunto(base_, ".in2"))) {
            error_ = diccionario_.ErrorString();
            return false;
        }
        diccionario_.LimitarParrafos(almacen_.numParrafos);
    }
    // The .cap and .txt pair is opened only when a phrase first asks for a paragraph, and it stays
    // open for later searches.
    const LectorParrafo leer = [this](int32_t n, std::string& bytes, std::string& fallo) {
        if ((fuente_.Abierto() ||
             fuente_.Abrir(ArchivoDelConjunto(base_, ".cap"), ArchivoDelConjunto(base_, ".txt"))) &&
            fuente_.LeerParrafo(n, bytes))
            return true;
        fallo = fuente_.ErrorString();
        return false;
    };
    if (BuscarConsulta(diccionario_, consulta, resultado, true, leer)) return true;
    error_ = resultado.error;
    return false;
}

}  // namespace morva
