#include "viewer/ventana/estado_ordenes.hpp"

namespace morva {

EstadoOrdenes CalcularOrdenes(const SituacionOrdenes& s) {
    const bool texto = s.textoAbierto;
    const bool modificando = texto && s.modificando;
    // Reading: a window of paragraphs, locked.
    const bool leyendo = texto && !modificando;
    EstadoOrdenes e;
    e.botones = {
        // "Abrir", "Ayuda" and "Exit" are always available.
        {"Cerrar", texto},
        // Only the whole text is saved, and only when it changed.
        {"Guardar", modificando && s.cambiosSinGuardar},
        {"Imprimir", texto},
        // A paragraph window cannot lose text: its positions are those of the source.
        {"Cortar", modificando && s.seleccion},
        {"Copiar", texto && s.seleccion},
        {"CopiarCita", texto && s.seleccion},
        {"Pegar", modificando && s.paraPegar},
        {"Fuente", texto},
        {"ColorFondo", texto},
        {"ColorTexto", texto},
        // The chapter and topic browsers show paragraph windows: not while modifying.
        {"BuscarCapítulos", leyendo},
        {"BuscarPalabras", texto},
        {"BuscarTemas", leyendo && s.temas},
        {"FlechaUp", texto},
        {"FlechaDn", texto},
        {"Atras", s.atras},
        {"Adelante", s.adelante},
    };
    e.menus = {
        {"mnuGuardarComoElemento", texto},
        {"mnuEditar", texto},
        {"mnuVer", texto},
        {"mnuBuscar", texto},
        {"mnuMarcadores", texto},
        {"mnuHerramientas", true},
        {"mnuModificarTextoElemento", texto && s.modificable},
        // Follows its button when "Buscar" opens; set here as well so that its shortcut
        // does what the button shows before the menu is ever opened.
        {"mnuBuscarCapítulosElemento", !modificando},
    };
    return e;
}

}  // namespace morva
