// Finding a string in a source text from a byte on, as the view's find does in what it
// holds: the markers blanked, letter case ignored unless asked, whole words optional (the
// apostrophe and '_' count as letters). The reader's find goes on with it past the
// paragraphs on view. GUI-free.
#pragma once

#include <QString>
#include <cstdint>

namespace morva {

struct OpcionesBuscarTexto {
    bool palabraCompleta = false;
    bool coincidirMayusculas = false;
};

// The byte offset (from 0) of the first occurrence that starts at or after desde in the
// file at ruta (Windows-1252; buscado holds one character per byte, as the view's texts);
// -1 when there is none, when buscado is empty or when the file cannot be read.
int64_t BuscarEnTexto(const QString& ruta, int64_t desde, const QString& buscado,
                      OpcionesBuscarTexto opciones = {});

// Whether the n characters of texto from position p stand as a whole word: neither the
// character before them nor the one after is a letter, a figure, the apostrophe or '_'.
// The rule of "palabra completa" here and in the view's find.
bool EsPalabraCompleta(const QString& texto, qsizetype p, qsizetype n);

}  // namespace morva
