// The commands of the main window in one table: one row per command with the menu item
// and the toolbar button that start it, and what they show. MDIForm1 builds its menus
// and its toolbar from the rows, and the rich-text view lets the rows' shortcuts through
// to the menus.
//
// Code names a command, a menu or a toolbar button by the names of this table only:
// Orden (a menu item's name or a button's key), NombreMenu (a menu or menu item) and
// ClaveBoton (a toolbar button) take a literal and check it against the table while the
// program is compiled, so a name that no row has fails the build:
//
//     principal.Ordenes().Conectar("mnuCopiarElemento", [] { ... });
//     Marco->HabilitarBoton("Guardar", false);
//
// Each window holds its own copy of the table (Comandos) with the handlers plugged into
// it. A command runs its handler; a command without one is disabled, whatever the
// window asks, until a handler is plugged in with Conectar. A toolbar button runs the
// handler of its row (the row of its menu item), so one handler serves both.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace morva {

// One row of the table: what a command shows.
struct FilaComando {
    // Object name of the menu item ("mnuAbrirElemento"); "" for a button without a menu
    // item, which is then known by its key.
    const char* nombre = "";
    const char* titulo = "";       // caption as shown, "&" before the access letter; "-" a line
    const char* atajo = "";        // shortcut of the menu item ("Ctrl+X")
    const char* menu = "";         // menu of the item ("mnuArchivo"); "" for none
    const char* clave = "";        // key of the toolbar button ("Abrir"); "" for none
    const char* consejo = "";      // tool tip of the button
    const char* descripcion = "";  // description of the button
    const char* icono = "";        // name in the desktop's icon theme; "" when none fits
    const char* imagen = "";       // bundled image, ":/iconos/<imagen>.png"
    // Button whose state the menu item takes each time its menu opens; "" for none.
    const char* sigue = "";
    // A check-mark item: clicking it inverts the mark, which is all it does; it needs
    // no handler.
    bool marca = false;

    constexpr bool EsSeparador() const { return titulo[0] == '-' && titulo[1] == '\0'; }
};

// A menu of the menu bar.
struct MenuPrincipal {
    const char* nombre;  // "mnuArchivo"
    const char* titulo;  // "     &Archivo   "
};

// The menu bar, in order.
inline constexpr MenuPrincipal kMenus[] = {
    {"mnuArchivo", "     &Archivo   "},
    {"mnuEditar", "&Editar   "},
    {"mnuVer", "&Ver     "},
    {"mnuBuscar", "&Buscar    "},
    {"mnuMarcadores", "&Marcadores "},
    {"mnuHerramientas", "&Herramientas "},
    {"mnuAyuda", "A&yuda"},
};

// Menu by menu, item by item; then the buttons that have no menu item.
inline constexpr FilaComando kComandos[] = {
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
     .atajo = "Ctrl+S",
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
    {.nombre = "mnuSep12", .titulo = "-", .menu = "mnuVer"},
    // The size of the view's letters, over the font's own size; kept.
    {.nombre = "mnuAmpliarElemento", .titulo = "&Ampliar", .atajo = "Ctrl++", .menu = "mnuVer"},
    {.nombre = "mnuReducirElemento", .titulo = "&Reducir", .atajo = "Ctrl+-", .menu = "mnuVer"},
    {.nombre = "mnuTamanoNormalElemento",
     .titulo = "Tamaño &normal",
     .atajo = "Ctrl+0",
     .menu = "mnuVer"},
    {.nombre = "mnuSep9", .titulo = "-", .menu = "mnuVer"},
    // On: a paragraph window shorter than the view gets the following paragraphs.
    {.nombre = "mnuLlenarVentanaElemento",
     .titulo = "&Llenar la ventana",
     .menu = "mnuVer",
     .marca = true},
    // On: this text is cited as Bibles are ("Juan 3:16"); kept per text.
    {.nombre = "mnuCitaBiblicaElemento",
     .titulo = "Citas &bíblicas (Juan 3:16)",
     .menu = "mnuVer",
     .marca = true},
    {.nombre = "mnuTextoParaleloElemento", .titulo = "Texto en &paralelo ...", .menu = "mnuVer"},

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
    // Finds a string in the view from the caret on, and past it in the text when reading.
    {.nombre = "mnuBuscarEnTextoElemento",
     .titulo = "Buscar en el &texto ...",
     .atajo = "Ctrl+F",
     .menu = "mnuBuscar"},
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
    // On: a chart of the hits per book beside the list.
    {.nombre = "mnuDistribucionElemento",
     .titulo = "Distribución de los aci&ertos",
     .menu = "mnuBuscar",
     .marca = true},

    // "&Marcadores "
    {.nombre = "mnuAnadirMarcadorElemento",
     .titulo = "&Añadir marcador ...",
     .atajo = "Ctrl+D",
     .menu = "mnuMarcadores"},
    {.nombre = "mnuListaMarcadoresElemento",
     .titulo = "&Lista de marcadores ...",
     .atajo = "Ctrl+Shift+D",
     .menu = "mnuMarcadores"},

    // "&Herramientas "
    {.nombre = "mnuModificarTextoElemento",
     .titulo = "&Modificar texto actual",
     .menu = "mnuHerramientas"},
    {.nombre = "mnuSep8", .titulo = "-", .menu = "mnuHerramientas"},
    {.nombre = "mnuVerTextoElemento",
     .titulo = "&Ver otros textos (con el procesador de textos)",
     .menu = "mnuHerramientas"},
    {.nombre = "mnuIndexarElemento",
     .titulo = "&Indexar un nuevo texto",
     .menu = "mnuHerramientas"},

    // "A&yuda"
    {.nombre = "mnuAyudaElemento",
     .titulo = "&Ayuda",
     .atajo = "F1",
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

namespace detalle_ordenes {

enum class Clase { Orden, Menu, Boton };

consteval bool Hay(std::string_view nombre, Clase clase) {
    if (nombre.empty()) return false;
    if (clase == Clase::Menu)
        for (const MenuPrincipal& m : kMenus)
            if (nombre == m.nombre) return true;
    for (const FilaComando& f : kComandos) {
        if (f.EsSeparador()) continue;
        if (clase != Clase::Boton && nombre == f.nombre) return true;
        if (clase != Clase::Menu && nombre == f.clave) return true;
    }
    return false;
}

// Not constexpr: reaching one of these while compiling stops the build with its name.
inline void NingunaOrdenSeLlamaAsi() {}
inline void NingunMenuSeLlamaAsi() {}
inline void NingunBotonTieneEsaClave() {}

}  // namespace detalle_ordenes

// A command by the name of its menu item or the key of its button ("mnuCopiarElemento",
// "Copiar"), checked against the table at compile time.
struct Orden {
    consteval Orden(const char* n) : nombre(n) {
        if (!detalle_ordenes::Hay(n, detalle_ordenes::Clase::Orden))
            detalle_ordenes::NingunaOrdenSeLlamaAsi();
    }
    QString Texto() const { return QString::fromUtf8(nombre); }
    const char* nombre;
};

// A menu of the bar or a menu item by its object name ("mnuBuscar",
// "mnuModificarTextoElemento"), checked against the table at compile time.
struct NombreMenu {
    consteval NombreMenu(const char* n) : nombre(n) {
        if (!detalle_ordenes::Hay(n, detalle_ordenes::Clase::Menu))
            detalle_ordenes::NingunMenuSeLlamaAsi();
    }
    QString Texto() const { return QString::fromUtf8(nombre); }
    const char* nombre;
};

// A toolbar button by its key ("Guardar"), checked against the table at compile time.
struct ClaveBoton {
    consteval ClaveBoton(const char* c) : clave(c) {
        if (!detalle_ordenes::Hay(c, detalle_ordenes::Clase::Boton))
            detalle_ordenes::NingunBotonTieneEsaClave();
    }
    QString Texto() const { return QString::fromUtf8(clave); }
    const char* clave;
};

// A row of a window's table with its handler.
struct Comando : FilaComando {
    // What the command does; empty until the window or Conectar fills it in.
    std::function<void()> manejador = {};

    QString Nombre() const { return QString::fromUtf8(nombre); }
    QString Clave() const { return QString::fromUtf8(clave); }
    // True when it can run: it has a handler, or it is a check mark.
    bool Disponible() const { return marca || bool(manejador); }
};

// A panel of the status bar.
struct PanelEstado {
    const char* clave;
    int anchoTwips;     // initial width
    const char* texto;  // fixed text ("" for none)
};

class Comandos {
  public:
    // Every row of the table, no handler plugged in yet.
    Comandos();

    // The rows in menu order (menu items, separator lines among them, then the buttons
    // that have no menu item).
    const std::vector<Comando>& Filas() const { return filas_; }
    // The row of a menu item by its name, or of a toolbar button by its key; null when
    // there is none.
    const Comando* Buscar(const QString& nombreOClave) const;

    // Plugs the handler into the command; an empty function unplugs it.
    void Conectar(Orden orden, std::function<void()> manejador);
    // The same for a row of Filas() (for code that walks the table). False for a row of
    // another table or a separator line.
    [[nodiscard]] bool ConectarFila(const Comando& fila, std::function<void()> manejador);
    // Runs the handler of the command; false when it has none.
    bool Ejecutar(const QString& nombreOClave) const;
    // True when the command named has a handler (or is a check mark).
    bool Disponible(const QString& nombreOClave) const;
    // Told after each Conectar (the window brings its menu item and button up to date).
    std::function<void(const Comando&)> alConectar;

    // The menu bar, in order.
    static std::span<const MenuPrincipal> Menus() { return kMenus; }
    // The toolbar, position by position: a key of a row, "" for a separator, "Separador"
    // for the placeholder that pushes "Exit" to the right edge.
    static const std::vector<const char*>& Barra();
    // The status bar, panel by panel.
    static const std::vector<PanelEstado>& Paneles();
    // The shortcuts of the menu items, which the menus own even while the text view has
    // the focus.
    static const QList<QKeyCombination>& AtajosDeMenu();

  private:
    void Poner(Comando& fila, std::function<void()> manejador);
    std::vector<Comando> filas_;
};

}  // namespace morva
