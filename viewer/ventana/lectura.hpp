// The reader's own settings, kept apart from "Morvalet.ini" (whose fifteen lines stay
// as they are): a QSettings file in INI form, "Lectura.ini" in the desktop's
// configuration folder (RutaArchivoLectura of lugares/carpeta_ajustes.hpp: ~/.config/Morvalet/).
//
//   [General]
//   LlenarVentana=true            a paragraph window shorter than the view gets the
//                                 paragraphs that follow it until the view is full
//   ParteListaAciertos=0.35       the share of the window's width that the hit list takes
//                                 beside the text (the reader moves it with the mouse)
//   Escala=1.25                   the scale of the view's letters over the font's size
//                                 ("Ver > Ampliar", "Reducir", "Tamaño normal")
//   [Recientes]
//   size=2                        the texts opened last, latest first
//   1\Ruta=/ruta/BibliaRV1909.mvi  the descriptor as it was opened
//   1\Titulo=Biblia              its title then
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
#include <vector>

namespace morva {

inline constexpr int kMaximoLugares = 100;
inline constexpr bool kLlenarVentanaPredeterminado = true;
// The hit list's share of the window's width: by default a third, and never so much that
// the text is left a column of a few words, nor so little that the list shows nothing.
inline constexpr double kParteListaPredeterminada = 0.35;
inline constexpr double kParteListaMinima = 0.12;
inline constexpr double kParteListaMaxima = 0.6;

// The scales of the view, from the smallest to the largest; 1 is the font's own size.
inline constexpr double kEscalas[] = {0.5, 0.67, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3};
inline constexpr int kMaximoRecientes = 8;

bool LeerLlenarVentana();
void GuardarLlenarVentana(bool llenar);

// The hit list's share of the window's width, within its limits.
double LeerParteListaAciertos();
void GuardarParteListaAciertos(double parte);

// The scale pasos steps of kEscalas away from actual (which need not be one of them),
// within the first and the last.
double EscalaVecina(double actual, int pasos);
// The scale kept (1 when none, or one outside kEscalas' range).
double LeerEscala();
void GuardarEscala(double escala);

// A text opened: its descriptor's path and its title.
struct TextoReciente {
    QString ruta;
    QString titulo;
};
// The texts opened last, latest first, at most kMaximoRecientes.
std::vector<TextoReciente> TextosRecientes();
// Puts a text at the head of the list (once: opened again, it moves there).
void AnotarTextoReciente(const QString& ruta, const QString& titulo);
void QuitarTextoReciente(const QString& ruta);

// The paragraph where the text at rutaTexto was left; 0 when none is kept.
int32_t LugarDeLectura(const QString& rutaTexto);
// Keeps the place of a text (a paragraph below 1 is not kept).
void GuardarLugarDeLectura(const QString& rutaTexto, int32_t parrafo);

}  // namespace morva
