/*
 * Opens a chapter store read-only and runs its checks in a fixed order, returning at the first
 * failure with a Spanish reason. The path must exist and be a regular file, and SQLite must open
 * it. Each of the three tables must exist with every index the readers use. The paragraph cursor
 * must then show a last row, a row numbered 1 and a last start position inside the source text.
 */
#include "formats/almacen_capitulos.hpp"

#include <sys/stat.h>

#include <vector>

#include "formats/reglas.hpp"

namespace morva {

FalloAlmacen AbrirAlmacenCapitulos(const std::string& ruta, int64_t longitudTexto,
                                   AlmacenCapitulos& a, std::string& motivo) {
    // Resetting first releases whatever an earlier open left in the struct; a failing call keeps
    // the tables that were set up before the failing check.
    a = {};
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) {
        motivo = "No existe el almacén de capítulos del texto.";
        return FalloAlmacen::Almacen;
    }
    if (!S_ISREG(st.st_mode)) {
        motivo = "El almacén de capítulos no es un archivo normal.";
        return FalloAlmacen::Almacen;
    }
    a.base = BaseDatos::Abrir(ruta, true);
    if (!a.base) {
        motivo = "El archivo no es un almacén de capítulos válido.";
        return FalloAlmacen::Almacen;
    }
    // Each index is selected in turn only to prove it exists. The cursor stays on the last one,
    // and the table reaches the struct only once all of its indexes pass.
    struct Requisito {
        const char* tabla;
        std::vector<const char*> indices;  // the last one is left selected
        std::unique_ptr<Tabla>* destino;
    };
    Requisito requisitos[] = {{"Libros", {"IdLibro"}, &a.libros},
                              {"Capitulos", {"IdLibro", "IdCapitulo"}, &a.capitulos},
                              {"Parrafos", {"IdCapitulo", "Posicion", "IdParrafo"}, &a.parrafos}};
    for (auto& r : requisitos) {
        auto t = std::make_unique<Tabla>(*a.base, r.tabla);
        if (!t->Valida()) {
            motivo = std::string("No es un almacén de capítulos válido: le falta la tabla \"") +
                     r.tabla + "\".";
            return FalloAlmacen::Almacen;
        }
        for (const char* i : r.indices) {
            if (!t->SeleccionarIndice(i)) {
                motivo = std::string("No es un almacén de capítulos válido: la tabla \"") +
                         r.tabla + "\" no tiene el índice \"" + i + "\".";
                return FalloAlmacen::Almacen;
            }
        }
        *r.destino = std::move(t);
    }
    Tabla& p = *a.parrafos;
    // On the IdParrafo index, the last row is the highest paragraph number.
    p.MoverUltimo();
    if (!p.EnFila()) {
        motivo = "El almacén de capítulos no tiene ningún párrafo.";
        return FalloAlmacen::SinParrafos;
    }
    // Both values are read before Buscar moves the cursor away from the last row.
    const int64_t ultimo = p.Entero("IdParrafo");
    const int64_t posUltimo = p.Entero("Posicion");
    // A text holds at most 32,767 paragraphs: a larger number is damage, and would take
    // the readers' paragraph arithmetic past its range.
    if (ultimo < 1 || ultimo > reglas::kMaximoContador) {
        motivo = "El almacén de capítulos está dañado (número de párrafo " +
                 std::to_string(ultimo) + ").";
        return FalloAlmacen::Almacen;
    }
    // On success the paragraph cursor is left standing on paragraph 1.
    if (!p.Buscar(Tabla::Comparacion::Igual, int64_t(1)) || p.Entero("Posicion") < 0) {
        motivo = "El almacén de capítulos no tiene el párrafo 1.";
        return FalloAlmacen::Almacen;
    }
    // A start equal to the text length is already outside the text: with 5,000 bytes, a last
    // paragraph at 5000 is a Texto fault, and one at 4999 passes.
    if (posUltimo < 0 || posUltimo >= longitudTexto) {
        motivo = "El texto no corresponde a su almacén de capítulos: el párrafo " +
                 std::to_string(ultimo) + " empieza en la posición " + std::to_string(posUltimo) +
                 " y el texto tiene " + std::to_string(longitudTexto) +
                 " bytes. Indexe el texto de nuevo.";
        return FalloAlmacen::Texto;
    }
    a.numParrafos = int32_t(ultimo);
    return FalloAlmacen::Ninguno;
}

}  // namespace morva
