// Display settings of the text view: its font, the colour of its text and its background
// colour, chosen through the platform's font and colour choosers (plataforma::dialogos)
// and kept in the shared values NombreFuente, TamanoFuente, ColorLetra and
// ColorFondoTexto of MVModulo, which the settings file saves at exit and which the
// paragraph window applies to every text it shows.
//
// A choice reaches everything the view holds at once, in reading mode and in modifying
// mode alike: the view's default font and palette change, and runs of text that carry a
// font or colour of their own drop it, so the whole view shows the choice. The words
// marked by the word search keep their blue and their weight: the marks stay readable.
// The caret is put back where it was, with nothing selected. The cost grows with the
// number of runs that carry a format of their own, not with the length of the text.
#pragma once

#include <QFont>
#include <QTextCharFormat>
#include <cstdint>
#include <optional>

#include "platform/dialogos.hpp"

namespace morva {
class RichTextBox;
}

namespace morva::herramientas {

// The colour value the three choosers share (the main window's one dialog component): the
// last colour any of them was preset with or gave back; black before the first use. The
// background chooser opens on it.
inline int32_t ColorDialogo = 0;

// "&Fuente": the font chooser, preset with NombreFuente, TamanoFuente, the weight and
// slant of the selection (the view's own where it mixes them) and ColorLetra. On confirmation the
// chosen name and size go into NombreFuente and TamanoFuente, the colour it gives back (ColorLetra,
// unchanged) into ColorLetra, and the font, without underline and strike-through, onto the whole
// view. False when cancelled or when the choice cannot be used (no name, no size).
bool CambiarFuente();
// "Color de &texto": the colour chooser preset with the colour of the selection
// (ColorLetra where it mixes colours); the chosen colour goes into ColorLetra and onto
// the whole view. False when cancelled.
bool CambiarColorTexto();
// "&Color de fondo": the colour chooser on ColorDialogo; the chosen colour goes into
// ColorFondoTexto and becomes the view's background. Caret and selection stay.
bool CambiarColorFondo();

// "Ampliar" and "Reducir" (pasos 1 and -1, or the notches of the wheel with Ctrl): the view's
// scale (MVModulo::EscalaVista) moves that many steps of kEscalas, is kept in the reader's
// settings and applied to the view at once; a beep at either end. The font's own size
// (TamanoFuente), what is printed and the settings file do not change.
void CambiarEscala(int pasos);
// "Tamaño normal": the scale back to 1.
void EscalaNormal();

// Puts the caret at a character position of the view, nothing selected, and scrolls to
// it: exactly there up to 31999; beyond, just after the first blank from posicion - 1 to
// posicion + 50 (at posicion itself, within the text, when that stretch has no blank).
// Ocupado is set meanwhile, so the next/previous-hit commands wait.
void SituarCursor(int32_t posicion);

// What the selection of the view shows throughout: a value, or nothing when it mixes
// several. With nothing selected, the format at the caret. Words marked by the word
// search do not count (their blue and weight are the search's, not the text's): a
// selection of marks alone, or a caret in one, shows the view's own font and colour.
struct FormatoSeleccion {
    std::optional<bool> negrita;
    std::optional<bool> cursiva;
    std::optional<int32_t> color;
};
FormatoSeleccion LeerFormatoSeleccion(const RichTextBox& vista);

// True for a run that the word search marked (its blue), which the changes leave as it is.
bool EsMarcaBusqueda(const QTextCharFormat& formato);

// The font of a choice: name, size, weight and slant; no underline, no strike-through.
QFont FuenteDeEleccion(const plataforma::EleccionFuente& eleccion, const QFont& base);
// Applies to the whole view, keeping the caret where it was with nothing selected:
// the font and the colour of a font choice (as the view's defaults, over every run but
// the search marks' colour and weight) ...
void AplicarFuente(RichTextBox& vista, const QFont& fuente, int32_t colorLetra);
// ... and the colour of the text (every run but the search marks').
void AplicarColorLetra(RichTextBox& vista, int32_t color);

}  // namespace morva::herramientas
