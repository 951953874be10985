#include "viewer/ventana/comandos.hpp"

#include <QKeySequence>
#include <iterator>
#include <utility>

namespace morva {

Comandos::Comandos() {
    filas_.reserve(std::size(kComandos));
    for (const FilaComando& f : kComandos) filas_.push_back(Comando{f});
}

const Comando* Comandos::Buscar(const QString& nombreOClave) const {
    if (nombreOClave.isEmpty()) return nullptr;
    for (const Comando& c : filas_)
        if (c.Nombre() == nombreOClave || c.Clave() == nombreOClave) return &c;
    return nullptr;
}

void Comandos::Poner(Comando& fila, std::function<void()> manejador) {
    fila.manejador = std::move(manejador);
    if (alConectar) alConectar(fila);
}

void Comandos::Conectar(Orden orden, std::function<void()> manejador) {
    // The name is a row's (checked when compiled), never a separator's.
    auto* c = const_cast<Comando*>(Buscar(orden.Texto()));
    Q_ASSERT(c && !c->EsSeparador());
    if (c) Poner(*c, std::move(manejador));
}

bool Comandos::ConectarFila(const Comando& fila, std::function<void()> manejador) {
    if (fila.EsSeparador()) return false;
    for (Comando& c : filas_) {
        if (&c != &fila) continue;
        Poner(c, std::move(manejador));
        return true;
    }
    return false;
}

bool Comandos::Ejecutar(const QString& nombreOClave) const {
    const Comando* c = Buscar(nombreOClave);
    if (!c || !c->manejador) return false;
    c->manejador();
    return true;
}

bool Comandos::Disponible(const QString& nombreOClave) const {
    const Comando* c = Buscar(nombreOClave);
    return c && c->Disponible();
}

namespace {

// clang-format off
constexpr const char* kBarra[] = {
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

// The table's own references, checked while compiling: each item's menu is a menu of the
// bar, each button an item follows is a button, and each position of the toolbar is a
// button of a row (or a separator, or the placeholder).
consteval bool TablaCoherente() {
    using detalle_ordenes::Clase;
    using detalle_ordenes::Hay;
    for (const FilaComando& f : kComandos) {
        if (*f.menu) {
            bool esMenu = false;
            for (const MenuPrincipal& m : kMenus)
                esMenu = esMenu || std::string_view(f.menu) == m.nombre;
            if (!esMenu) return false;
        }
        if (*f.sigue && !Hay(f.sigue, Clase::Boton)) return false;
    }
    for (const char* k : kBarra)
        if (*k && std::string_view(k) != "Separador" && !Hay(k, Clase::Boton)) return false;
    return true;
}
static_assert(TablaCoherente(), "the command table names a menu or a button it lacks");

}  // namespace

const std::vector<const char*>& Comandos::Barra() {
    static const std::vector<const char*> barra(std::begin(kBarra), std::end(kBarra));
    return barra;
}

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
    static const QList<QKeyCombination> atajos = [] {
        QList<QKeyCombination> lista;
        for (const FilaComando& c : kComandos) {
            if (!*c.atajo || !*c.menu) continue;
            const QKeySequence s =
                QKeySequence::fromString(QString::fromUtf8(c.atajo), QKeySequence::PortableText);
            if (!s.isEmpty()) lista << s[0];
        }
        return lista;
    }();
    return atajos;
}

}  // namespace morva
