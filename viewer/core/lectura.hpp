// The reader's own settings, kept apart from "Morvalet.ini" (whose fifteen lines stay
// as they are): a QSettings file in INI form, "Lectura.ini" in the desktop's
// configuration folder (QStandardPaths::AppConfigLocation: ~/.config/Morvalet/).
//
//   [General]
//   LlenarVentana=true            a paragraph window shorter than the view gets the
//                                 paragraphs that follow it until the view is full
//   ParteListaAciertos=0.35       the share of the window's width that the hit list takes
//                                 beside the text (the reader moves it with the mouse)
//   [Lugares]
//   size=2                        the places where texts were left, latest first
//   1\Texto=/ruta/BibliaRV1909    RutaTexto of the text (its descriptor without ".mvi")
//   1\Parrafo=23145               the paragraph at the top of the view when it was left
//   2\Texto=...
//
// At most kMaximoLugares places are kept; a text left again moves to the front. A file
// that is missing or cannot be read gives the defaults (the view filled, no place); one
// that cannot be written is left as it was.
#pragma once

#include <QString>
#include <cstdint>

namespace morva {

inline constexpr int kMaximoLugares = 100;
inline constexpr bool kLlenarVentanaPredeterminado = true;
// The hit list's share of the window's width: by default a third, and never so much that
// the text is left a column of a few words, nor so little that the list shows nothing.
inline constexpr double kParteListaPredeterminada = 0.35;
inline constexpr double kParteListaMinima = 0.12;
inline constexpr double kParteListaMaxima = 0.6;

// "Lectura.ini" in the desktop's configuration folder.
QString RutaArchivoLectura();

bool LeerLlenarVentana();
void GuardarLlenarVentana(bool llenar);

// The hit list's share of the window's width, within its limits.
double LeerParteListaAciertos();
void GuardarParteListaAciertos(double parte);

// The paragraph where the text at rutaTexto was left; 0 when none is kept.
int32_t LugarDeLectura(const QString& rutaTexto);
// Keeps the place of a text (a paragraph below 1 is not kept).
void GuardarLugarDeLectura(const QString& rutaTexto, int32_t parrafo);

}  // namespace morva
