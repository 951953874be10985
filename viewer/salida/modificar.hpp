// Editing and saving the source text of the open text, on the main window in force
// (MVModulo::Marco):
//
//   ModificarTexto       "&Modificar texto actual": after a warning, the whole source text
//                        in the view, editable (modifying mode)
//   GuardarTextoActual   "&Guardar", button "Guardar": the view over the source text
//   GuardarTextoComo     "G&uardar como ...": in modifying mode the view's text (what is
//                        on screen, as "Guardar" writes it) under another name; in
//                        reading mode a copy of the source text as it is on disk
//
// A saved text no longer matches its index. After every save of the open text (the button,
// the menu, or the question asked when modifying mode is left), and when a text is opened
// whose source text is newer than its index (AntesDeAbrir), the reader is offered to index
// it again at once with the same title and options, or to go on with it as it is.
#pragma once

#include <QString>

namespace morva::salida {

inline const QString kTituloModificar = QStringLiteral("PRECAUCION: OPCION DE MODIFICAR UN TEXTO");
// The warning, each line followed by CR LF, one empty line after the first.
QString AvisoModificar();
// "ATENCION: el archivo es de sólo lectura." CR LF "No se puede modificar."
QString AvisoSoloLectura();

// True when the source text at that path may be replaced by a save: the file and its
// folder are writable (a save writes a new file beside it and renames it over the old).
bool SePuedeGuardar(const QString& rutaFuente);
// Why the source text cannot be replaced by a save: AvisoSoloLectura when the file itself
// cannot be written, AvisoCarpetaSoloLectura when its folder cannot; "" when it can.
QString MotivoNoSePuedeGuardar(const QString& rutaFuente);
// "ATENCION: no se puede escribir en la carpeta del texto:" CR LF the folder CR LF
// "No se puede modificar."
QString AvisoCarpetaSoloLectura(const QString& carpeta);

void ModificarTexto();
// Writes the view's whole text over the source text (modifying mode only). A failure is
// told in a message and leaves "Guardar" enabled. True when the text was written.
bool GuardarTextoActual();
// "&Guardar": GuardarTextoActual, then the offer to index the text again; when accepted,
// the text is opened anew (reading mode) at the paragraph that held the caret.
void GuardarYOfrecerReindexar();
void GuardarTextoComo();

// What becomes of the action that leaves modifying mode.
enum class Desenlace {
    Seguir,     // go on: nothing to save, the changes given up, or saved
    Volver,     // stay in modifying mode with the changes: "Cancelar", or the save failed
    Reabierto,  // saved and indexed again: the text was opened anew (reading mode)
};
// Before the editable view gives its text up (MVModulo::AntesDeDescartarEdicion): when it
// holds changes not saved, asks "Sí / No / Cancelar". "Sí" saves, then offers to index
// again like "Guardar"; the text is opened anew after the indexing only when it stays open
// (cierra false: a paragraph window is about to be shown, or the text loaded again).
Desenlace CambiosSinGuardar(bool cierra);
QString PreguntaCambiosSinGuardar();

// The question after a save, and the one when a text changed after its indexing is opened
// (nombre: the source text's path).
QString PreguntaTrasGuardar();
QString PreguntaIndiceDesfasado(const QString& nombre);
// The question before a text with characters that Windows-1252 cannot hold (perdidos, as
// CaracteresSinCp1252 gives them) is written.
QString PreguntaCaracteresPerdidos(const QString& perdidos);

// Indexes the set at base (path without extension) again in this process, with a progress
// window that can cancel it. A failure is told in a message. True when the new set is in
// place.
bool ReindexarConProgreso(const QString& base);

// Before a set is read (MVModulo::AntesDeLeerConjunto): when its source text is newer than
// its index, asks whether to index it again first.
void AntesDeAbrir(const QString& base);

}  // namespace morva::salida
