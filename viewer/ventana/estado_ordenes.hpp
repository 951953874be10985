// Which commands of the main window are available, and why: one rule per toolbar button
// and menu, all here, drawn from the situation of the viewer (a text open or not, the
// whole text being modified, a selection, changes not saved, something copied to paste,
// the reading history). MVModulo::ActualizarOrdenes gathers the situation and applies
// the result; nothing else enables or disables these commands.
//
// The menu items that follow a button (FilaComando::sigue) take its state when their
// menu opens, and a command without a handler stays disabled whatever is asked of it
// (MDIForm1). Check marks are not here: each one is the setting it shows.
#pragma once

#include <vector>

#include "viewer/ventana/comandos.hpp"

namespace morva {

struct SituacionOrdenes {
    bool textoAbierto = false;
    // The view holds the whole text, editable ("Modificar texto").
    bool modificando = false;
    // The descriptor lets the text be modified.
    bool modificable = false;
    // The text has a topic file that could be read.
    bool temas = false;
    // Something is selected in the view.
    bool seleccion = false;
    // The text being modified has changes not saved.
    bool cambiosSinGuardar = false;
    // Something was copied or cut here that can be pasted into the text being modified.
    bool paraPegar = false;
    // The reading history has a place behind, and one ahead.
    bool atras = false;
    bool adelante = false;

    bool operator==(const SituacionOrdenes&) const = default;
};

struct EstadoOrdenes {
    struct Boton {
        ClaveBoton clave;
        bool habilitado;
    };
    struct Menu {
        NombreMenu nombre;  // a menu or a menu item
        bool habilitado;
    };
    std::vector<Boton> botones;
    std::vector<Menu> menus;
};

// Every rule, as a pure function of the situation.
EstadoOrdenes CalcularOrdenes(const SituacionOrdenes& s);

}  // namespace morva
