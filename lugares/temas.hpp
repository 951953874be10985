// The topic file of an open text (RutaTexto + ".mdb", tables "Temas", "Subtemas" and
// "Referencias", laid out in formats/esquemas.hpp) as the topic browser reads it.
// GUI-free; the topic window FormTemas calls it and writes what it returns.
//
// A topic ("Temas": IdTema, Tema) has its subtopics in "Subtemas" (IdTema, SubTema,
// IdReferencia); each subtopic names by IdReferencia a group of "Referencias" rows, its
// citations, each the first (Comienzo) and last (Final) paragraph of a passage. The file
// is opened read-only and its three cursors stay open until Cerrar (or destruction).
//
// Texts are Windows-1252 bytes, as the table store hands them out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/almacen.hpp"

namespace morva {

// One subtopic of a topic: its text and the group of its citations.
struct SubtemaListado {
    std::string texto;
    int64_t idReferencia = 0;
};

// One citation, a row of the hit list RefsTema: the first and last paragraph of the
// passage, 0 when the file gives none.
struct CitaTema {
    int32_t Comienzo = 0;
    int32_t Final = 0;
    bool operator==(const CitaTema&) const = default;
};

class FicheroTemas {
  public:
    FicheroTemas();
    ~FicheroTemas();
    FicheroTemas(const FicheroTemas&) = delete;
    FicheroTemas& operator=(const FicheroTemas&) = delete;

    // Opens the topic file read-only with the cursors on "Temas", "Subtemas" and
    // "Referencias" by their indexes "IndiceTemas", "IndiceSubtemas" and
    // "IndiceReferencias". False, with the reason in ErrorString, when the file, a table
    // or an index is missing; nothing stays open then.
    bool Abrir(const std::string& ruta);
    void Cerrar();
    bool Abierto() const { return base_ != nullptr; }

    // The topic texts that are not empty, in the order of OrdenarTemas.
    std::vector<std::string> Temas();

    // The subtopics of a topic, in "IndiceSubtemas" order; subtopics with an empty text
    // are left out. Empty for a topic the file does not hold.
    std::vector<SubtemaListado> Subtemas(std::string_view tema);

    // The number of citations of a group (consecutive "Referencias" rows with that
    // IdReferencia); 0 for a group the file does not hold.
    int ContarCitas(int64_t idReferencia);
    // The sum of the citations of the subtopics, as shown for a topic.
    int ContarCitas(std::span<const SubtemaListado> subtemas);

    // The citations of the groups, one after another in the order given and each group
    // in index order: the hit list of a search. A missing, empty or non-numeric Comienzo
    // or Final is 0. The list stops at kMaximoContador rows (its counters are 2-byte).
    std::vector<CitaTema> Citas(std::span<const int64_t> grupos);

    const std::string& ErrorString() const { return error_; }

  private:
    // Appends the rows of a group; false once the list is full.
    bool RecogerCitas(int64_t idReferencia, std::vector<CitaTema>& citas);

    std::unique_ptr<BaseDatos> base_;
    std::unique_ptr<Tabla> temas_, subtemas_, referencias_;
    std::string error_;
};

// The order of the topic list: Spanish alphabetical order (ñ after n) without regard to
// case or accents, the texts compared as the reader sees them (Windows-1252 decoded).
// Texts that differ only in case keep their order.
void OrdenarTemas(std::vector<std::string>& temas);

}  // namespace morva
