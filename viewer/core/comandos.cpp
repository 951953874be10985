/*
 * Holds the main window's command table and the fixed layouts of its menu bar, toolbar and status
 * bar. Tabla builds the rows in menu order, and each Comandos keeps its own copy. Buscar finds a
 * row by menu item name or button key, and Conectar, Ejecutar and Disponible all go through that
 * look-up. Conectar stores a handler in the row and then calls alConectar, and Ejecutar runs the
 * stored handler. Menus, Barra, Paneles and AtajosDeMenu are function-local statics built on first
 * call and shared by every instance.
 */
#include "viewer/core/comandos.hpp"

#include <QKeySequence>

namespace morva {
namespace {

// Menu by menu, item by item; then the buttons that have no menu item.
std::vector<Comando> Tabla() {
    // Rows use designated initialisers, and fields left out keep Comando's defaults ("" strings,
    // marca false, no handler). A row whose titulo is "-" is a separator, and Conectar refuses it.
    // sigue may name another row's button: "C&opiar con cita" follows "Copiar", not its own key.
    // The last two rows have no name and no menu, so they are found only by key, and AtajosDeMenu
    // skips them.
    return {
        // "     &Archivo   "
        {.nombre = "mnuAbrirElemento",
         .titulo = "&Abrir ...",
         .menu = "mnuArchivo",
         .clave = "Abrir",
         .consejo = "Abrir un texto",
         .icono = "document-open",
         .imagen = "abrir"},
        {.nombre = "mnuBibliotecaElemento", .titulo = "&Biblioteca ...", .menu = "mnuArchivo"},
        {.nombre = "mnuCerrarElemento",
         .titulo = "&Cerrar",
         .menu = "mnuArchivo",
         .clave = "Cerrar",
         .consejo = "Cerrar el texto",
         .icono = "document-close",
         .imagen = "cerrar",
         .sigue = "Cerrar"},
        {.nombre = "mnuGuardarElemento",
         .titulo = "&Guardar",
         .menu = "mnuArchivo",
         .clave = "Guardar",
         .consejo = "Guardar en disco",
         .icono = "document-save",
         .imagen = "guardar",
         .sigue = "Guardar"},
        {.nombre = "mnuGuardarComoElemento", .titulo = "G&uardar como ...", .menu = "mnuArchivo"},
        {.nombre = "mnuSep1", .titulo = "-", .menu = "mnuArchivo"},
        {.nombre = "mnuImprimirElemento",
         .titulo = "&Imprimir",
         .menu = "mnuArchivo",
         .clave = "Imprimir",
         .consejo = "Imprimir el texto",
         .icono = "document-print",
         .imagen = "imprimir",
         .sigue = "Imprimir"},
        {.nombre = "mnuSep2", .titulo = "-", .menu = "mnuArchivo"},
        {.nombre = "mnuSalirElemento",
         .titulo = "&Salir",
         .menu = "mnuArchivo",
         .clave = "Exit",
         .consejo = "Salir del programa",
         .icono = "application-exit",
         .imagen = "exit"},

        // "&Editar   "
        {.nombre = "mnuCortarElemento",
         .titulo = "Cor&tar",
         .atajo = "Ctrl+X",
         .menu = "mnuEditar",
         .clave = "Cortar",
         .consejo = "Cortar lo seleccionado",
         .icono = "edit-cut",
         .imagen = "cortar",
         .sigue = "Cortar"},
        {.nombre = "mnuCopiarElemento",
         .titulo = "&Copiar",
         .atajo = "Ctrl+C",
         .menu = "mnuEditar",
         .clave = "Copiar",
         .consejo = "Copiar lo seleccionado",
         .icono = "edit-copy",
         .imagen = "copiar",
         .sigue = "Copiar"},
        {.nombre = "mnuCopiarCitaElemento",
         .titulo = "C&opiar con cita",
         .atajo = "Ctrl+I",
         .menu = "mnuEditar",
         .clave = "CopiarCita",
         .consejo = "Copiar poniendo cita",
         .imagen = "copiarcita",
         .sigue = "Copiar"},
        {.nombre = "mnuPegarElemento",
         .titulo = "&Pegar",
         .atajo = "Ctrl+V",
         .menu = "mnuEditar",
         .clave = "Pegar",
         .consejo = "Pegar",
         .icono = "edit-paste",
         .imagen = "pegar",
         .sigue = "Pegar"},
        {.nombre = "mnuSep3", .titulo = "-", .menu = "mnuEditar"},
        {.nombre = "mnuAñadirElemento",
         .titulo = "&Añadir a lo copiado",
         .menu = "mnuEditar",
         .marca = true},
        {.nombre = "mnuVaciarPortapapelesElemento",
         .titulo = "&Vaciar Portapapeles",
         .menu = "mnuEditar"},
        {.nombre = "mnuSeleccionarTodoElemento",
         .titulo = "&Seleccionar todo",
         .atajo = "Ctrl+E",
         .menu = "mnuEditar"},

        // "&Ver     "
        {.nombre = "mnuFuenteElemento",
         .titulo = "&Fuente",
         .menu = "mnuVer",
         .clave = "Fuente",
         .consejo = "Modificar tipo de letra",
         .icono = "preferences-desktop-font",
         .imagen = "fuente"},
        {.nombre = "mnuColorFondoElemento",
         .titulo = "&Color de fondo",
         .menu = "mnuVer",
         .clave = "ColorFondo",
         .consejo = "Modificar color de fondo",
         .imagen = "colorfondo"},
        {.nombre = "mnuColorTextoElemento",
         .titulo = "Color de &texto",
         .menu = "mnuVer",
         .clave = "ColorTexto",
         .consejo = "Modificar el color del texto",
         .imagen = "colortexto"},
        {.nombre = "mnuSep9", .titulo = "-", .menu = "mnuVer"},
        // On: a paragraph window shorter than the view gets the following paragraphs.
        {.nombre = "mnuLlenarVentanaElemento",
         .titulo = "&Llenar la ventana",
         .menu = "mnuVer",
         .marca = true},

        // "&Buscar    "
        {.nombre = "mnuBuscarCapítulosElemento",
         .titulo = "Buscar por &capítulos",
         .atajo = "Ctrl+P",
         .menu = "mnuBuscar",
         .clave = "BuscarCapítulos",
         .consejo = "Buscar por capítulos",
         .imagen = "buscarcapitulos",
         .sigue = "BuscarCapítulos"},
        {.nombre = "mnuBuscarPalabrasElemento",
         .titulo = "Por &palabras o combinaciones",
         .atajo = "Ctrl+B",
         .menu = "mnuBuscar",
         .clave = "BuscarPalabras",
         .consejo = "Buscar en el texto por palabras",
         .icono = "edit-find",
         .imagen = "buscarpalabras"},
        {.nombre = "mnuBuscarTemasElemento",
         .titulo = "&Buscar por temas",
         .atajo = "Ctrl+T",
         .menu = "mnuBuscar",
         .clave = "BuscarTemas",
         .consejo = "Buscar en el fichero de temas",
         .imagen = "buscartemas",
         .sigue = "BuscarTemas"},
        // Puts the focus in the toolbar's box where a reference is typed ("Jn 3:16").
        {.nombre = "mnuIrAElemento", .titulo = "&Ir a ...", .atajo = "Ctrl+L", .menu = "mnuBuscar"},
        // The places visited by the jumps, back and forth.
        {.nombre = "mnuAtrasElemento",
         .titulo = "&Atrás",
         .atajo = "Alt+Left",
         .menu = "mnuBuscar",
         .clave = "Atras",
         .consejo = "Volver al lugar anterior",
         .icono = "go-previous",
         .imagen = "atras",
         .sigue = "Atras"},
        {.nombre = "mnuAdelanteElemento",
         .titulo = "A&delante",
         .atajo = "Alt+Right",
         .menu = "mnuBuscar",
         .clave = "Adelante",
         .consejo = "Ir al lugar siguiente",
         .icono = "go-next",
         .imagen = "adelante",
         .sigue = "Adelante"},
        {.nombre = "mnuSep10", .titulo = "-", .menu = "mnuBuscar"},
        // On: a search shows its hits in the panel beside the text.
        {.nombre = "mnuListaAciertosElemento",
         .titulo = "&Lista de aciertos",
         .menu = "mnuBuscar",
         .marca = true},

        // "&Herramientas "
        {.nombre = "mnuModificarTextoElemento",
         .titulo = "&Modificar texto actual",
         .menu = "mnuHerramientas"},
        {.nombre = "mnuSep8", .titulo = "-", .menu = "mnuHerramientas"},
        {.nombre = "mnuVerTextoElemento",
         .titulo = "&Ver otros textos (con  WordPad)",
         .menu = "mnuHerramientas"},
        {.nombre = "mnuIndexarElemento",
         .titulo = "&Indexar un nuevo texto",
         .menu = "mnuHerramientas"},

        // "A&yuda"
        {.nombre = "mnuAyudaElemento",
         .titulo = "&Ayuda",
         .menu = "mnuAyuda",
         .clave = "Ayuda",
         .consejo = "Ayuda",
         .icono = "help-contents",
         .imagen = "ayuda"},
        {.nombre = "mnuSep5", .titulo = "-", .menu = "mnuAyuda"},
        {.nombre = "mnuAcercaDeElemento", .titulo = "A&cerca de", .menu = "mnuAyuda"},

        // The toolbar's arrows: previous and next entry of the hit list.
        {.clave = "FlechaUp",
         .consejo = "Mover al item anterior",
         .descripcion = "Flecha Arriba",
         .icono = "go-up",
         .imagen = "flechaup"},
        {.clave = "FlechaDn",
         .consejo = "Mover al item posterior",
         .descripcion = "Flecha Abajo",
         .icono = "go-down",
         .imagen = "flechadn"},
    };
}

}  // namespace

// Every instance takes a fresh vector from Tabla, so handlers plugged into one window's table do
// not reach another's.
Comandos::Comandos() : filas_(Tabla()) {}

const Comando* Comandos::Buscar(const QString& nombreOClave) const {
    // Without this check, an empty argument would match the first row whose name or key is "". The
    // key of mnuBibliotecaElemento is "", so that row would be returned.
    if (nombreOClave.isEmpty()) return nullptr;
    for (const Comando& c : filas_)
        if (c.Nombre() == nombreOClave || c.Clave() == nombreOClave) return &c;
    return nullptr;
}

Comando* Comandos::Fila(const QString& nombreOClave) {
    // The row lives in filas_, which this non-const object owns, so the const from Buscar is
    // removed to let Conectar write the handler.
    return const_cast<Comando*>(std::as_const(*this).Buscar(nombreOClave));
}

bool Comandos::Conectar(const QString& nombreOClave, std::function<void()> manejador) {
    Comando* c = Fila(nombreOClave);
    // For an unknown name or a separator, nothing is stored and alConectar is not told.
    if (!c || c->EsSeparador()) return false;
    c->manejador = std::move(manejador);
    // alConectar runs after the store, so it sees the new handler, or an empty one when
    // unplugging.
    if (alConectar) alConectar(*c);
    return true;
}

bool Comandos::Ejecutar(const QString& nombreOClave) const {
    const Comando* c = Buscar(nombreOClave);
    // A check-mark row without a handler returns false here, even though Disponible reports it as
    // available.
    if (!c || !c->manejador) return false;
    c->manejador();
    return true;
}

bool Comandos::Disponible(const QString& nombreOClave) const {
    const Comando* c = Buscar(nombreOClave);
    return c && c->Disponible();
}

const std::vector<MenuPrincipal>& Comandos::Menus() {
    // Built once on first call. The titles keep their spaces as written, matching the comments
    // that head each menu in Tabla.
    static const std::vector<MenuPrincipal> menus = {
        {"mnuArchivo", "     &Archivo   "},
        {"mnuEditar", "&Editar   "},
        {"mnuVer", "&Ver     "},
        {"mnuBuscar", "&Buscar    "},
        {"mnuHerramientas", "&Herramientas "},
        {"mnuAyuda", "A&yuda"},
    };
    return menus;
}

// Each non-empty entry other than "Separador" is the key of a row. Entry 26, "Exit", is the key of
// mnuSalirElemento, and the placeholder at 25 pushes it to the right edge; "" entries are
// separator lines.
const std::vector<const char*>& Comandos::Barra() {
    // clang-format off
    static const std::vector<const char*> barra = {
        "",                                                         // 1
        "Abrir", "Cerrar", "Guardar", "Imprimir", "",               // 2 to 6
        "Cortar", "Copiar", "CopiarCita", "Pegar", "",              // 7 to 11
        "Fuente", "ColorFondo", "ColorTexto", "",                   // 12 to 15
        "BuscarCapítulos", "BuscarPalabras", "BuscarTemas",         // 16 to 18
        "FlechaUp", "FlechaDn",                                     // 19 to 20
        "Atras", "Adelante", "",                                    // 21 to 23
        "Ayuda", "Separador", "Exit",                               // 24 to 26
    };
    // clang-format on
    return barra;
}

// Widths are in twips, as the field's name says, and "Búsqueda:" is the only fixed text.
const std::vector<PanelEstado>& Comandos::Paneles() {
    // "Reloj" shows the time of day, which the window keeps up to date.
    static const std::vector<PanelEstado> paneles = {
        {"TituloLibro", 6174, ""},    {"TituloCapitulo", 7056, ""},
        {"Separador1", 247, ""},      {"ControlBusqueda", 1587, "Búsqueda:"},
        {"TituloBusqueda", 2999, ""}, {"Separador2", 882, ""},
        {"Reloj", 1058, ""},
    };
    return paneles;
}

const QList<QKeyCombination>& Comandos::AtajosDeMenu() {
    // Read from a fresh Tabla instead of a window's copy, because only the shortcut strings
    // matter; the static is computed once.
    static const QList<QKeyCombination> atajos = [] {
        QList<QKeyCombination> lista;
        for (const Comando& c : Tabla()) {
            // Rows without a shortcut or without a menu are skipped. *c.atajo is the first
            // character, so "" counts as none.
            if (!*c.atajo || !*c.menu) continue;
            // PortableText reads "Ctrl+X" in its portable form. A string that does not parse gives
            // an empty sequence and is skipped. Only the first key combination of each sequence is
            // kept; "Alt+Left", for example, has just one.
            const QKeySequence s =
                QKeySequence::fromString(QString::fromUtf8(c.atajo), QKeySequence::PortableText);
            if (!s.isEmpty()) lista << s[0];
        }
        return lista;
    }();
    return atajos;
}

}  // namespace morva
