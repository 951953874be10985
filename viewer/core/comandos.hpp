// The commands of the main window in one table: one row per command with the menu item
// and the toolbar button that start it, and what they show. MDIForm1 builds its menus
// and its toolbar from the rows, and the rich-text view lets the rows' shortcuts through
// to the menus.
//
// Each window holds its own copy of the table (Comandos) with the handlers plugged into
// it. A command runs its handler; a command without one is disabled, whatever the
// window asks, until a handler is plugged in with Conectar:
//
//     principal.Ordenes().Conectar(QStringLiteral("mnuCopiarElemento"), [] { ... });
//
// A toolbar button runs the handler of its row (the row of its menu item), so one
// handler serves both.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace morva {

struct Comando {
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
    // What the command does; empty until the window or Conectar fills it in.
    std::function<void()> manejador = {};

    QString Nombre() const { return QString::fromUtf8(nombre); }
    QString Clave() const { return QString::fromUtf8(clave); }
    bool EsSeparador() const { return titulo[0] == '-' && titulo[1] == '\0'; }
    // True when it can run: it has a handler, or it is a check mark.
    bool Disponible() const { return marca || bool(manejador); }
};

// A menu of the menu bar.
struct MenuPrincipal {
    const char* nombre;  // "mnuArchivo"
    const char* titulo;  // "     &Archivo   "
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

    // Plugs the handler into the command named (menu item name or button key); an empty
    // function unplugs it. False for a name that is no command.
    bool Conectar(const QString& nombreOClave, std::function<void()> manejador);
    // Runs the handler of the command; false when it has none.
    bool Ejecutar(const QString& nombreOClave) const;
    // True when the command named has a handler (or is a check mark).
    bool Disponible(const QString& nombreOClave) const;
    // Told after each Conectar (the window brings its menu item and button up to date).
    std::function<void(const Comando&)> alConectar;

    // The menu bar, in order.
    static const std::vector<MenuPrincipal>& Menus();
    // The toolbar, position by position: a key of a row, "" for a separator, "Separador"
    // for the placeholder that pushes "Exit" to the right edge.
    static const std::vector<const char*>& Barra();
    // The status bar, panel by panel.
    static const std::vector<PanelEstado>& Paneles();
    // The shortcuts of the menu items, which the menus own even while the text view has
    // the focus.
    static const QList<QKeyCombination>& AtajosDeMenu();

  private:
    Comando* Fila(const QString& nombreOClave);
    std::vector<Comando> filas_;
};

}  // namespace morva
