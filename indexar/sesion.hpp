// One indexing session, as the indexer's window, morva-indexar and the viewer's
// reindexing run it:
//   1. ComprobarFuente, before anything is written beside the source text: its name ends
//      in ".txt" (any case) and it can be read as a source text;
//   2. the empty descriptor (CrearDescriptorVacio, formats/descriptor.hpp), which the run
//      fills in at its end, where the caller wants it (the window before it asks for the
//      name);
//   3. IndexarSesion: the run, the topic file when the text admits one and the caller asks
//      for it, and the temporary databases removed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "indexar/indexador.hpp"

namespace morva::indexar {

enum class FalloFuente { Ninguno, Extension, Ilegible };

struct ComprobacionFuente {
    FalloFuente fallo = FalloFuente::Ninguno;
    std::string mensaje;  // "ERROR: ..." (UTF-8) when the text is refused
};

// Whether a source text can be indexed: its name ends in ".txt" and it can be read.
ComprobacionFuente ComprobarFuente(const std::string& rutaFuente);

// The source text's base path: rutaFuente without its ".txt".
std::string BaseDeFuente(const std::string& rutaFuente);

struct Sesion {
    OpcionesIndexado opciones;
    // Told when the run has completed, before the topic file.
    std::function<void(const ResultadoIndexado&)> alIndexar;
    // Asked when the run has completed and the text admits a topic file: the folder (with a
    // trailing '/') for the topic staging database, nothing for no topic file, or an empty
    // folder when none could be had (the session then fails at Paso::CarpetaTemas).
    std::function<std::optional<std::string>(const ResultadoIndexado&)> carpetaTemas;
    // Told when everything is built, before the temporary databases go (the window shows
    // its last message then).
    std::function<void(const ResultadoIndexado&)> alTerminar;
    // The folder whose "Temporal.mdb" goes with the word table at the end; empty for the
    // staging folder of this session.
    std::string carpetaTemporales;
    // A cancelled topic pass leaves its files on disk, as a cancelled run does.
    bool conservarAlCancelar = false;
};

enum class Paso { Indexado, CarpetaTemas, Temas };

struct ResultadoSesion {
    Estado estado = Estado::Completo;
    Paso paso = Paso::Indexado;  // where the session ended when not complete
    TipoError tipoError = TipoError::Ninguno;
    std::string error;  // the Spanish message (UTF-8) of the run or the topic pass
    ResultadoIndexado indexado;
    bool conTemas = false;
};

// The run, the topic file on request and the clean-up. A run that fails or is cancelled
// leaves what it leaves (indexador.hpp); after that the word table and the staging
// database are removed however the session ends, except after a cancel with
// conservarAlCancelar.
ResultadoSesion IndexarSesion(const Sesion& sesion, const Avisos& avisos = {});

}  // namespace morva::indexar
