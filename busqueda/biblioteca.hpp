// The reader's library: every indexed text found in a few folders, each with its title,
// its size and its state, and one word search run over all the ready ones at once.
// GUI-free; the library window and morva-buscar --biblioteca call it.
//
// A text is a descriptor (".mvi", any letter case) directly inside one of the folders;
// subfolders are not walked (a subfolder is a folder of its own to add). Each text is
// checked as the viewer checks a text it opens (ComprobarConjunto; its word index read
// through at the latest before its first search, see ComprobarIndices) and is:
//   - ready: it can be searched and opened;
//   - stale: its source text was changed after it was indexed (IndiceDesfasado); its
//     positions no longer fit, so it is named and left out of searches until it is
//     indexed again;
//   - damaged: a file of the set is missing or wrong; named with the file and the reason,
//     and left out.
// A check is kept as long as none of the set's files changes (size, time, inode), so that
// listing again costs one look at each file, not a new check.
//
// A ready text's word index stays open between searches, its two files mapped into memory
// (shared with the system's file cache, read as the look-ups reach them: nothing is loaded
// whole). The folders are watched (inotify): a search looks again at the files of a folder
// only when something in it changed, or always for a folder that cannot be watched. The
// search reads, for each text, the few dictionary records and postings blocks of the
// query's words, on as many threads as the machine has cores (at most kMaximoHilos); a
// phrase also reads the candidate paragraphs from the source text. A text found damaged
// during the search (a block out of order) is named and skipped; the others answer.
//
// Copies of a library share its open indexes and its watch on the folders: use one copy at
// a time (the library window hands its library to one job after another).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "busqueda/consulta.hpp"

namespace morva::biblioteca {

inline constexpr int kMaximoHilos = 8;

enum class Estado { Listo, Desfasado, Danado };

struct Texto {
    std::string descriptor;  // the .mvi file as found
    std::string base;        // RutaTexto: the descriptor's path without ".mvi"
    std::string titulo;      // line 1 of the descriptor, trimmed (UTF-8); "" when unreadable
    int64_t tamano = 0;      // bytes of the source text (0 when it cannot be had)
    Estado estado = Estado::Danado;
    int32_t numParrafos = 0;
    std::string archivo;  // damaged: the file at fault
    std::string motivo;   // damaged or stale: why (Spanish, UTF-8)
};

// The state in a word or two, as a list shows it: "listo", "índice anterior al texto",
// "dañado".
std::string NombreEstado(Estado estado);

// The hits of one text.
struct AciertosTexto {
    size_t texto = 0;                   // index in Textos()
    std::vector<int32_t> aciertos;      // paragraphs, ascending
    std::vector<std::string> elegidas;  // dictionary words chosen (Windows-1252), "" if absent
};

struct ResultadoBiblioteca {
    std::vector<AciertosTexto> textos;  // the texts with hits, in the list's order
    std::vector<size_t> omitidos;       // texts left out (stale or damaged), in order
    int64_t total = 0;                  // hits in all
    size_t buscados = 0;                // texts searched
    // Words of the query (index) that no searched text has in its dictionary.
    std::vector<int> ausentes;
};

// Runs f(i) for i in [0, n) on up to kMaximoHilos threads (as many as the machine has
// cores): the calling one and threads kept waiting for the next call. Each i runs once;
// returns when all are done. A call made while another is running (from another thread,
// or from inside f) runs its items on the calling thread alone.
void ParaCada(size_t n, const std::function<void(size_t)>& f);

class Biblioteca {
  public:
    // The folders to look in, in order; repeated ones count once.
    void PonerCarpetas(std::vector<std::string> carpetas);
    const std::vector<std::string>& Carpetas() const { return carpetas_; }

    // Looks at the folders again: new texts are checked, changed ones checked again, gone
    // ones dropped. Returns the texts by folder, then by file name.
    const std::vector<Texto>& Actualizar();
    const std::vector<Texto>& Textos() const { return textos_; }

    // The query on every ready text. A text whose files changed since the last Actualizar
    // is checked again first, and a text whose word index has not been checked as a whole
    // yet (ComprobarIndices) is checked before it is searched.
    ResultadoBiblioteca Buscar(const Consulta& consulta);

    // For a program that searches once (morva-buscar --biblioteca): each text's index gives
    // its pages back as soon as that text has been searched, so that the peak memory stays
    // near that of one text (a page of a mapped file, once touched, counts in the process's
    // memory until it is given back, and the system maps a large part of the file around
    // it). Off by default: the window searches again and again, and finds the few pages
    // each search reads already in place.
    void SoltarTrasBuscar(bool soltar) { soltar_ = soltar; }

    // Actualizar checks each word index only as far as its sizes tell (a whole number of
    // records, the last block ending where the postings file ends); this reads each ready
    // text's index through (the dictionary's order, each block's place), as the viewer
    // does when it opens a text, and names the damaged ones. PorComprobar: some ready text
    // still waits for it.
    void ComprobarIndices();
    bool PorComprobar() const;

  private:
    // What a check depends on: size, time and inode of each file of the set.
    struct Firma {
        int64_t datos[5][3] = {};
        bool operator==(const Firma&) const = default;
    };
    // The word index of a ready text, open and mapped.
    struct Abierto;
    // The watch on the folders.
    struct Vigilancia;

    static Firma FirmaDe(const std::string& base, const std::string& descriptor);
    static void Examinar(Texto& t, std::shared_ptr<Abierto>& abierto);
    // The whole check of a ready text's word index, once; false (the text damaged) when it
    // fails. soltar: the pages the check read are given back at once.
    static bool ComprobarIndice(Texto& t, std::shared_ptr<Abierto>& abierto, bool soltar);

    std::vector<std::string> carpetas_;
    std::vector<Texto> textos_;
    std::vector<Firma> firmas_;
    std::vector<std::shared_ptr<Abierto>> abiertos_;  // per text; null unless ready
    std::vector<std::string> carpetaDe_;              // per text: its folder
    std::shared_ptr<Vigilancia> vigilancia_;
    bool soltar_ = false;
};

}  // namespace morva::biblioteca
