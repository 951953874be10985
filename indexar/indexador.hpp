// The indexing run without its window: from a marked-up source text RutaTexto + ".txt" to
// the indexed text set beside it (".cap", ".in2", ".in1", ".mvi") and, on request, the
// topic file (".mdb").
//
// The run copies its databases from the templates in the program folder, reads the source
// text into memory once and scans it byte by byte:
//   - a marker "#L", "#C", "#T" or "#P" at any byte position numbers a paragraph and adds
//     its rows to the chapter store (TratarMarca);
//   - every word (lower-cased, cut to 16 characters) is recorded once per paragraph in the
//     word table and the per-word paragraph lists (RegistrarPalabra, Apariciones).
// After the scan the postings file and then the dictionary are written in dictionary
// order, and the descriptor is written last, so a run that stops early never leaves a set
// that looks complete.
//
// The word table "TablaPalabras" of RutaTexto + "temp.mdb" is the run's working state,
// and that database is deleted at the end of every run: its rows are kept in memory and
// written only where they can stay behind, that is when the run is cancelled, or when it
// completes with topic paragraphs (the program then goes on to the topic question and
// the topic pass, which can still be cancelled).
//
// Progress is reported through Avisos; a false answer cancels the run at that point and
// what was written so far stays on disk (rows of the chapter store up to the last marker
// scanned, the word table as it stood, and the partial postings or dictionary file once
// their pass has begun). On an error the run keeps the first one, ends in order and
// removes the word-table database; the descriptor stays as it was (empty).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace morva::indexar {

// The passes that report progress.
enum class Fase {
    Lectura,      // the scan: at every progress step, value = 1-based byte position
    Indices,      // postings then dictionary: once per word-table row, values 2 .. 2W + 1
    TemasLineas,  // topic pass 1: once per line, value = 1-based position of the next byte
    TemasFilas,   // topic pass 2: once per staging row, values 1 .. rows
};

struct Avisos {
    // A pass begins; its progress runs from minimo to maximo.
    std::function<void(Fase fase, int64_t minimo, int64_t maximo)> alComenzarFase;
    // A progress point; returning false cancels the run there.
    std::function<bool(Fase fase, int64_t valor)> alAvanzar;
};

enum class Estado { Completo, Cancelado, Fallido };

enum class TipoError {
    Ninguno,
    ArchivoVacio,    // "ERROR: el archivo está vacío"
    PrimeraPalabra,  // a "#P" title cannot be cut to its first word
    Otro,            // counters past 32,767, failed writes, missing templates...
};

struct OpcionesIndexado {
    std::string rutaPrograma;  // folder of the templates, with a trailing '/'
    std::string rutaTexto;     // the base path: the source text without ".txt"
    // The source text as chosen; empty means RutaTexto + ".txt". A name chosen as ".TXT"
    // is read under its own name, as file names are case-sensitive here.
    std::string rutaFuente;
    std::string tituloTexto;          // Windows-1252, exactly as typed
    bool soloPrimeraPalabra = false;  // "Título de párrafos: sólo primera palabra"
};

struct ResultadoIndexado {
    Estado estado = Estado::Completo;
    TipoError tipoError = TipoError::Ninguno;
    std::string error;  // the Spanish message (UTF-8) when estado is Fallido

    int64_t longitud = 0;  // bytes of the source text
    int numLibros = 0;
    int numCapitulos = 0;  // chapter entries, "#C" and "#T" together
    int numParrafos = 0;
    int parrafosTematicos = 0;  // "#P" paragraphs whose next line begins with "\"
    int64_t numPalabras = 0;    // distinct words (rows of the word table)
};

// The run proper: templates, scan, word index files, descriptor.
ResultadoIndexado IndexarTexto(const OpcionesIndexado& opciones, const Avisos& avisos = {});

struct OpcionesTematico {
    std::string rutaPrograma;  // folder of the templates, with a trailing '/'
    std::string rutaTextos;    // folder of "Temporal.mdb", with a trailing '/'
    std::string rutaTexto;     // the base path of the text
    std::string rutaFuente;    // the source text as chosen; empty means RutaTexto + ".txt"
};

struct ResultadoTematico {
    Estado estado = Estado::Completo;
    std::string error;
    int numEntradas = 0;  // staging rows
    int numTemas = 0;
    int numGrupos = 0;
};

// Builds RutaTexto + ".mdb" from the topic lines of the source text, staging the entries
// in RutaTextos + "Temporal.mdb". A failure removes the partial topic file and the staging
// database; a cancel leaves both as they stand.
ResultadoTematico ConstruirFicheroTematico(const OpcionesTematico& opciones,
                                           const Avisos& avisos = {});

// End-of-run clean-up: deletes RutaTexto + "temp.mdb" and, when rutaTextos is not empty,
// RutaTextos + "Temporal.mdb".
void BorrarTemporales(const std::string& rutaTexto, const std::string& rutaTextos);

// RutaPrograma + "Textos/" when that folder exists, else RutaPrograma.
std::string CarpetaTextos(const std::string& rutaPrograma);

// Bytes between two progress points of the scan: floor(L / 300), at most 1000, at least 1.
int64_t PasoProgreso(int64_t longitud);

// Names of the files of a run.
std::string RutaTablaPalabras(const std::string& rutaTexto);  // RutaTexto + "temp.mdb"
std::string RutaTemporal(const std::string& rutaTextos);      // RutaTextos + "Temporal.mdb"

}  // namespace morva::indexar
