// The citation of the place under the caret, from the viewer's shared state: the general
// form of cita/cita.hpp, or the Bible form of cita/cita_biblica.hpp when the text has it.
#pragma once

#include <QString>
#include <cstdint>

#include "cita/cita_biblica.hpp"

namespace morva::MVModulo {

// The citation of the paragraph that holds the start of the view's selection (the caret
// when nothing is selected). Locates that paragraph first (ActualizarUbicacion, which
// also refreshes the book and chapter panels); when none is found, the titles of the last
// lookup are used.
QString ConstruirCita();

// The form of the open text: the reader's choice, else the default for its kind.
salida::FormaCita FormaCitaActual();
// Keeps the reader's choice for the open text.
void ElegirFormaCita(salida::FormaCita forma);
// The paragraphs the selection spans (the caret's alone without a selection); false when
// the view shows no paragraph.
bool ParrafosDeSeleccion(int32_t& primero, int32_t& ultimo);
// The citation of paragraphs primero to ultimo in the text's form: "Juan 3:1-36" in the
// Bible form; in the general form that of the first paragraph that is not a heading, and
// when the last is another, " - " and its own: "(Juan, Capítulo 3, 1) - (Juan, Capítulo
// 3, 36)". The titles on the status bar are left as they were.
QString CitaDeParrafos(int32_t primero, int32_t ultimo);

}  // namespace morva::MVModulo
