/*
 * Builds the viewer's main window: an MDI area with one text subwindow holding a FormTexto, plus
 * menus, a toolbar and a status bar, all generated from static tables and then reached by name
 * through maps. Menu items and toolbar buttons funnel into Ejecutar, which handles open, close and
 * exit itself and otherwise runs an action registered with EstablecerAccion; buttons reach their
 * menu items through the button table. The constructor registers the window as MVModulo::Marco and
 * the destructor clears the shared tables. Iniciar runs after construction: it shows the splash,
 * sets the paths, reads Morvalet.ini and opens a text named on the command line. Salir writes the
 * settings back once and ends the event loop.
 */
#include "viewer/core/mdiform1.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include "viewer/core/ajustes.hpp"
#include "viewer/core/formtexto.hpp"
#include "viewer/core/presentacion.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/core/unidades.hpp"

// Resources must be registered from the global namespace.
static void IniciarRecursosVisor() { Q_INIT_RESOURCE(iconos); }

namespace morva {
namespace {

// One menu row: nombre is the key in elementos_ and the object name, titulo carries the &
// accelerator, and atajo is a key sequence or empty for none.
struct DefinicionElemento {
    const char* nombre;
    const char* titulo;  // "-" for a separator
    const char* atajo;
};

// nombre keys menus_ and is what AlAbrirMenu receives when the menu opens.
struct DefinicionMenu {
    const char* nombre;
    const char* titulo;
    std::vector<DefinicionElemento> elementos;
};

// Built once on first call as a function-local static, so the char pointers and the vector live
// for the whole program; the order here is the order in the menu bar.
const std::vector<DefinicionMenu>& Menus() {
    static const std::vector<DefinicionMenu> menus = {
        {"mnuArchivo",
         "     &Archivo   ",
         {{"mnuAbrirElemento", "&Abrir ...", ""},
          {"mnuCerrarElemento", "&Cerrar", ""},
          {"mnuGuardarElemento", "&Guardar", ""},
          {"mnuGuardarComoElemento", "G&uardar como ...", ""},
          {"mnuSep1", "-", ""},
          {"mnuImprimirElemento", "&Imprimir", ""},
          {"mnuSep2", "-", ""},
          {"mnuSalirElemento", "&Salir", ""}}},
        {"mnuEditar",
         "&Editar   ",
         {{"mnuCortarElemento", "Cor&tar", "Ctrl+X"},
          {"mnuCopiarElemento", "&Copiar", "Ctrl+C"},
          {"mnuCopiarCitaElemento", "C&opiar con cita", "Ctrl+I"},
          {"mnuPegarElemento", "&Pegar", "Ctrl+V"},
          {"mnuSep3", "-", ""},
          {"mnuAñadirElemento", "&Añadir a lo copiado", ""},
          {"mnuVaciarPortapapelesElemento", "&Vaciar Portapapeles", ""},
          {"mnuSeleccionarTodoElemento", "&Seleccionar todo", "Ctrl+E"}}},
        {"mnuVer",
         "&Ver     ",
         {{"mnuFuenteElemento", "&Fuente", ""},
          {"mnuColorFondoElemento", "&Color de fondo", ""},
          {"mnuColorTextoElemento", "Color de &texto", ""}}},
        {"mnuBuscar",
         "&Buscar    ",
         {{"mnuBuscarCapítulosElemento", "Buscar por &capítulos", "Ctrl+P"},
          {"mnuBuscarPalabrasElemento", "Por &palabras o combinaciones", "Ctrl+B"},
          {"mnuBuscarTemasElemento", "&Buscar por temas", "Ctrl+T"}}},
        {"mnuHerramientas",
         "&Herramientas ",
         {{"mnuModificarTextoElemento", "&Modificar texto actual", ""},
          {"mnuSep8", "-", ""},
          {"mnuVerTextoElemento", "&Ver otros textos (con  WordPad)", ""},
          {"mnuIndexarElemento", "&Indexar un nuevo texto", ""}}},
        {"mnuAyuda",
         "A&yuda",
         {{"mnuAyudaElemento", "&Ayuda", ""},
          {"mnuSep5", "-", ""},
          {"mnuAcercaDeElemento", "A&cerca de", ""}}},
    };
    return menus;
}

// The toolbar, position by position; an empty key is a separator, "Separador" the
// placeholder that pushes "Exit" to the right edge.
struct DefinicionBoton {
    // The key in botones_, and what PulsarBoton and HabilitarBloqueBotones compare against.
    const char* clave;
    const char* consejo;
    const char* tema;      // name in the desktop's icon theme ("" when none fits)
    const char* archivo;   // bundled image
    // Empty for the arrows, which PulsarBoton handles itself, and for separators.
    const char* elemento;  // menu item whose command the button runs
};

// HabilitarBloqueBotones walks this order from "Cerrar" to "FlechaDn", so moving rows changes
// which buttons it switches.
const std::vector<DefinicionBoton>& Botones() {
    static const std::vector<DefinicionBoton> botones = {
        {"", "", "", "", ""},
        {"Abrir", "Abrir un texto", "document-open", "abrir", "mnuAbrirElemento"},
        {"Cerrar", "Cerrar el texto", "document-close", "cerrar", "mnuCerrarElemento"},
        {"Guardar", "Guardar en disco", "document-save", "guardar", "mnuGuardarElemento"},
        {"Imprimir", "Imprimir el texto", "document-print", "imprimir", "mnuImprimirElemento"},
        {"", "", "", "", ""},
        {"Cortar", "Cortar lo seleccionado", "edit-cut", "cortar", "mnuCortarElemento"},
        {"Copiar", "Copiar lo seleccionado", "edit-copy", "copiar", "mnuCopiarElemento"},
        {"CopiarCita", "Copiar poniendo cita", "", "copiarcita", "mnuCopiarCitaElemento"},
        {"Pegar", "Pegar", "edit-paste", "pegar", "mnuPegarElemento"},
        {"", "", "", "", ""},
        {"Fuente", "Modificar tipo de letra", "preferences-desktop-font", "fuente",
         "mnuFuenteElemento"},
        {"ColorFondo", "Modificar color de fondo", "", "colorfondo", "mnuColorFondoElemento"},
        {"ColorTexto", "Modificar el color del texto", "", "colortexto", "mnuColorTextoElemento"},
        {"", "", "", "", ""},
        {"BuscarCapítulos", "Buscar por capítulos", "", "buscarcapitulos",
         "mnuBuscarCapítulosElemento"},
        {"BuscarPalabras", "Buscar en el texto por palabras", "edit-find", "buscarpalabras",
         "mnuBuscarPalabrasElemento"},
        {"BuscarTemas", "Buscar en el fichero de temas", "", "buscartemas",
         "mnuBuscarTemasElemento"},
        {"FlechaUp", "Mover al item anterior", "go-up", "flechaup", ""},
        {"FlechaDn", "Mover al item posterior", "go-down", "flechadn", ""},
        {"", "", "", "", ""},
        {"Ayuda", "Ayuda", "help-contents", "ayuda", "mnuAyudaElemento"},
        {"Separador", "", "", "", ""},
        {"Exit", "Salir del programa", "application-exit", "exit", "mnuSalirElemento"},
    };
    return botones;
}

// Status bar panels: key and initial width in twips.
const std::vector<std::pair<const char*, int>>& Paneles() {
    // The widths become stretch factors of twips/100, e.g. TituloLibro 6174 gives 61 and
    // Separador1 247 gives 2.
    static const std::vector<std::pair<const char*, int>> paneles = {
        {"TituloLibro", 6174},    {"TituloCapitulo", 7056},
        {"Separador1", 247},      {"ControlBusqueda", 1587},
        {"TituloBusqueda", 2999}, {"Separador2", 882},
        {"Reloj", 1058}};
    return paneles;
}

// The tables hold UTF-8 literals, some with accents such as "mnuAñadirElemento", so they are
// decoded as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// The menus name the keys as the program writes them ("Ctrl+X"), not as Qt's own Spanish
// translation does ("Control+X"). Every other text falls through to the next translator.
class NombresDeTeclas : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // Without a loaded file QTranslator reports itself empty and Qt would skip it; returning false
    // keeps this one consulted.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QShortcut") == 0 && qstrcmp(texto, "Ctrl") == 0)
            return QStringLiteral("Ctrl");
        // A null string tells Qt there is no translation here, so the next translator is asked.
        return {};
    }
};

}  // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    // Registers the bundled icons before any ":/iconos/" path below is loaded.
    IniciarRecursosVisor();
    // Parented to the window, so the translator is deleted with it.
    QCoreApplication::installTranslator(new NombresDeTeclas(this));
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Morvalet"));
    MVModulo::Reiniciar();
    MVModulo::Marco = this;

    AreaMdi = new QMdiArea(this);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    AreaMdi->setBackground(QColor(128, 128, 128));
    setCentralWidget(AreaMdi);
    // Created without a parent; addSubWindow makes it the subwindow's widget.
    formTexto_ = new FormTexto;
    subventana_ = AreaMdi->addSubWindow(formTexto_);
    subventana_->setObjectName(QStringLiteral("SubventanaTexto"));
    // Closing the subwindow must not destroy it, since formTexto_ and subventana_ are used for the
    // window's whole life.
    subventana_->setAttribute(Qt::WA_DeleteOnClose, false);
    const QIcon libro(QStringLiteral(":/iconos/buscarcapitulos.png"));
    setWindowIcon(libro);
    subventana_->setWindowIcon(libro);
    // Lets eventFilter record the subwindow's normal place as it is moved or resized.
    subventana_->installEventFilter(this);
    // Stays hidden until MostrarVentanaTexto shows it for a loaded text.
    subventana_->hide();

    CrearMenus();
    CrearBarraHerramientas();
    CrearBarraEstado();

    // Place and size at design, kept when the settings file gives none.
    move(TwipsAPixelesX(1575), TwipsAPixelesY(1980));
    resize(TwipsAPixelesX(8820), TwipsAPixelesY(4635));
    // The window starts as though no text were open: editing, view and search menus and most
    // buttons are off.
    EstadoSinTexto();
}

MDIForm1::~MDIForm1() {
    // Only the instance that registered itself clears the shared tables, so destroying any other
    // instance leaves them alone.
    if (MVModulo::Marco == this) {
        MVModulo::TablaLibros.reset();
        MVModulo::TablaCapitulos.reset();
        MVModulo::TablaParrafos.reset();
        MVModulo::BaseCapitulos.reset();
        MVModulo::Marco = nullptr;
    }
}

void MDIForm1::CrearMenus() {
    for (const DefinicionMenu& dm : Menus()) {
        QMenu* menu = menuBar()->addMenu(U(dm.titulo));
        menu->setObjectName(U(dm.nombre));
        // The menu's own action shares its name, so Elemento can return it and HabilitarMenu can
        // disable a whole menu.
        menu->menuAction()->setObjectName(U(dm.nombre));
        menus_.insert(U(dm.nombre), menu);
        for (const DefinicionElemento& de : dm.elementos) {
            QAction* a = nullptr;
            if (QString::fromUtf8(de.titulo) == QLatin1String("-")) {
                a = menu->addSeparator();
            } else {
                a = menu->addAction(U(de.titulo));
                // An empty shortcut string gives the item no shortcut.
                if (*de.atajo) a->setShortcut(QKeySequence(U(de.atajo)));
                const QString nombre = U(de.nombre);
                connect(a, &QAction::triggered, this, [this, menu, nombre] {
                    // A disabled menu keeps its items from running by their shortcuts.
                    if (!menu->menuAction()->isEnabled()) return;
                    Ejecutar(nombre);
                });
            }
            // Separators are named and stored too, so every row in the table resolves through
            // Elemento.
            a->setObjectName(U(de.nombre));
            elementos_.insert(U(de.nombre), a);
        }
        const QString nombreMenu = U(dm.nombre);
        // Just before a menu opens, AlAbrirMenu refreshes its items from the buttons' state.
        connect(menu, &QMenu::aboutToShow, this, [this, nombreMenu] { AlAbrirMenu(nombreMenu); });
    }
    // The only checkable item; setChecked from MarcarMenu has an effect only on checkable actions.
    elementos_.value(QStringLiteral("mnuAñadirElemento"))->setCheckable(true);
}

void MDIForm1::CrearBarraHerramientas() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Small buttons, so that the whole bar fits the window at its size of design.
    Toolbar1->setIconSize(QSize(18, 18));
    // A fixed toolbar with no context menu, so the user cannot move, float or hide it.
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const DefinicionBoton& db : Botones()) {
        const QString clave = U(db.clave);
        if (clave.isEmpty()) {
            Toolbar1->addSeparator();
            continue;
        }
        // A zero-width spacer that AjustarSeparador later widens; it is stored in botones_ so
        // AnchoSeparador can leave it out of its sum.
        if (clave == QLatin1String("Separador")) {
            separador_ = new QWidget(Toolbar1);
            separador_->setObjectName(QStringLiteral("Separador"));
            separador_->setFixedWidth(0);
            QAction* a = Toolbar1->addWidget(separador_);
            a->setObjectName(clave);
            botones_.insert(clave, a);
            continue;
        }
        const QIcon propio(QStringLiteral(":/iconos/%1.png").arg(U(db.archivo)));
        // The desktop theme's icon with the bundled image as fallback; an empty theme name uses
        // the bundled image alone.
        const QIcon icono = *db.tema ? QIcon::fromTheme(U(db.tema), propio) : propio;
        QAction* a = Toolbar1->addAction(icono, U(db.consejo));
        a->setObjectName(clave);
        a->setToolTip(U(db.consejo));
        if (clave == QLatin1String("FlechaUp")) a->setWhatsThis(QStringLiteral("Flecha Arriba"));
        if (clave == QLatin1String("FlechaDn")) a->setWhatsThis(QStringLiteral("Flecha Abajo"));
        // clave is captured by value, so each button reports its own key.
        connect(a, &QAction::triggered, this, [this, clave] { PulsarBoton(clave); });
        botones_.insert(clave, a);
    }
}

void MDIForm1::CrearBarraEstado() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    for (const auto& [clave, twips] : Paneles()) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(U(clave));
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // The minimum width never exceeds 24 pixels, whatever the twips give.
        l->setMinimumWidth(std::min(TwipsAPixelesX(twips), 24));  // the titles may shrink
        l->setTextFormat(Qt::PlainText);
        // The panels share the bar's width in the proportion of their widths.
        StatusBar1->addWidget(l, std::max(1, twips / 100));
        paneles_.insert(U(clave), l);
    }
    QLabel* busqueda = paneles_.value(QStringLiteral("ControlBusqueda"));
    busqueda->setText(QStringLiteral("Búsqueda:"));
    QLabel* hora = paneles_.value(QStringLiteral("Reloj"));
    hora->setAlignment(Qt::AlignCenter);
    // The fixed texts always show whole.
    busqueda->setMinimumWidth(busqueda->sizeHint().width());
    // The width of "00:00" plus 12 pixels of room, so the clock's text is never cut.
    hora->setMinimumWidth(hora->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12);
    reloj_ = new QTimer(this);
    auto marcar = [hora] { hora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    connect(reloj_, &QTimer::timeout, this, marcar);
    // Called once so the clock shows at once; the one-second timer then keeps the minute current.
    marcar();
    reloj_->start(1000);
}

void MDIForm1::EstadoSinTexto() {
    // The Herramientas menu stays enabled while its "Modificar texto actual" item is off; the
    // button block from "Cerrar" to "FlechaDn" is disabled, leaving "Abrir", "Ayuda" and "Exit"
    // usable.
    for (const char* m : {"mnuEditar", "mnuVer", "mnuBuscar", "mnuModificarTextoElemento",
                          "mnuGuardarComoElemento"})
        HabilitarMenu(U(m), false);
    HabilitarMenu(QStringLiteral("mnuHerramientas"), true);
    MarcarMenu(QStringLiteral("mnuAñadirElemento"), false);
    HabilitarBloqueBotones(false);
}

void MDIForm1::Iniciar(const Arranque& arranque) {
    // A caller-supplied splash factory is used when given, otherwise the plain splash.
    QWidget* presentacion =
        arranque.crearPresentacion ? arranque.crearPresentacion() : new PresentacionSencilla;
    presentacion->show();
    // Lets the splash paint before the slower setup work below.
    QCoreApplication::processEvents();
    QElapsedTimer reloj;
    reloj.start();

    MVModulo::PrimeraVezCapitulos = 1;
    MVModulo::PrimeraVezTemas = 1;

    QString programa = arranque.carpetaPrograma;
    // A trailing slash lets later code append file names directly, as RutaAjustes does with
    // "Morvalet.ini".
    if (!programa.endsWith(u'/')) programa += u'/';
    MVModulo::RutaPrograma = programa;
    // TEMP first, then TMPDIR, then /tmp, always ending in a slash.
    QString temporal = qEnvironmentVariable("TEMP");
    if (temporal.isEmpty()) temporal = qEnvironmentVariable("TMPDIR");
    if (temporal.isEmpty()) temporal = QStringLiteral("/tmp");
    if (!temporal.endsWith(u'/')) temporal += u'/';
    MVModulo::RutaTemporal = temporal;

    // Reserves 7600 twips for the first layout; later resizes reserve 7150.
    AjustarSeparador(7600);
    EstadoSinTexto();
    // Must follow setting RutaPrograma, since RutaAjustes builds the path from it.
    LeerArchivoAjustes();

    const int textos = int(MVModulo::RutaTextos.indexOf(QStringLiteral("Textos/")));
    // Cuts the path just after the first "Textos/" (7 characters), e.g. "/p/Textos/Biblias/"
    // becomes "/p/Textos/"; a path without it is kept whole.
    if (textos >= 0) MVModulo::RutaTextos = MVModulo::RutaTextos.left(textos + 7);

    show();
    presentacion->raise();
    presentacion->repaint();

    // The main window does not react to the user while the splash is up.
    while (reloj.elapsed() < arranque.esperaMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
    presentacion->hide();
    delete presentacion;

    MVModulo::LineaOrdenes = arranque.argumentos.join(u' ');
    // A text is opened at startup only when some arguments were given, joined by spaces.
    if (!MVModulo::LineaOrdenes.isEmpty()) MVModulo::AbrirTexto();
}

QString MDIForm1::RutaAjustes() const {
    return MVModulo::RutaPrograma + QStringLiteral("Morvalet.ini");
}

void MDIForm1::LeerArchivoAjustes() {
    using namespace MVModulo;
    AjustesVisor a;
    // Each optional field below is applied only when the file held it; absent fields keep their
    // current values.
    const bool leido = LeerAjustes(RutaAjustes(), a);

    if (a.EstadoPrincipal) {
        const int estado = *a.EstadoPrincipal;
        // 2 maximizes, 1 minimizes and any other value restores normally; only 0 also restores the
        // saved place and size.
        setWindowState(estado == 2   ? Qt::WindowMaximized
                       : estado == 1 ? Qt::WindowMinimized
                                     : Qt::WindowNoState);
        if (estado == 0) {
            QPoint p = pos();
            QSize s = size();
            if (a.ArribaPrincipal) p.setY(TwipsAPixelesY(*a.ArribaPrincipal));
            if (a.IzquierdaPrincipal) p.setX(TwipsAPixelesX(*a.IzquierdaPrincipal));
            // A height or width that converts to zero or less pixels keeps the current size
            // instead.
            if (a.AltoPrincipal && TwipsAPixelesY(*a.AltoPrincipal) > 0)
                s.setHeight(TwipsAPixelesY(*a.AltoPrincipal));
            if (a.AnchoPrincipal && TwipsAPixelesX(*a.AnchoPrincipal) > 0)
                s.setWidth(TwipsAPixelesX(*a.AnchoPrincipal));
            move(p);
            resize(s);
        }
    }
    if (a.EstadoVentanaTexto) MVModulo::EstadoVentanaTexto = *a.EstadoVentanaTexto;
    if (a.ArribaVentanaTexto) ArribaVentanaTexto = *a.ArribaVentanaTexto;
    if (a.IzquierdaVentanaTexto) IzquierdaVentanaTexto = *a.IzquierdaVentanaTexto;
    if (a.AltoVentanaTexto) AltoVentanaTexto = *a.AltoVentanaTexto;
    if (a.AnchoVentanaTexto) AnchoVentanaTexto = *a.AnchoVentanaTexto;
    if (a.NombreFuente) NombreFuente = *a.NombreFuente;
    if (a.TamanoFuente) TamanoFuente = *a.TamanoFuente;
    if (a.ColorLetra) ColorLetra = *a.ColorLetra;
    if (a.ColorFondoTexto) ColorFondoTexto = *a.ColorFondoTexto;

    // On a successful read RutaTextos is taken as given; on failure the fixed defaults below
    // overwrite anything applied above.
    if (leido) {
        RutaTextos = *a.RutaTextos;
    } else {
        MVModulo::EstadoVentanaTexto = 2;
        NombreFuente = QStringLiteral("Arial");
        TamanoFuente = 11;
        ColorLetra = 0;
        ColorFondoTexto = 16777215;
        // The "Textos" folder beside the program when it exists, otherwise the program folder
        // itself.
        RutaTextos = QDir(RutaPrograma + QStringLiteral("Textos")).exists()
                         ? RutaPrograma + QStringLiteral("Textos/")
                         : RutaPrograma;
    }
}

void MDIForm1::EscribirArchivoAjustes() {
    using namespace MVModulo;
    AjustesVisor a;
    a.RutaTextos = RutaTextos;
    // The same encoding LeerArchivoAjustes reads: 1 minimized, 2 maximized, 0 otherwise; places
    // and sizes are stored in twips.
    a.EstadoPrincipal = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    a.ArribaPrincipal = PixelesATwipsY(pos().y());
    a.IzquierdaPrincipal = PixelesATwipsX(pos().x());
    a.AltoPrincipal = PixelesATwipsY(height());
    a.AnchoPrincipal = PixelesATwipsX(width());
    a.EstadoVentanaTexto = MVModulo::EstadoVentanaTexto;
    a.ArribaVentanaTexto = ArribaVentanaTexto;
    a.IzquierdaVentanaTexto = IzquierdaVentanaTexto;
    a.AltoVentanaTexto = AltoVentanaTexto;
    a.AnchoVentanaTexto = AnchoVentanaTexto;
    a.NombreFuente = NombreFuente;
    a.TamanoFuente = TamanoFuente;
    a.ColorLetra = ColorLetra;
    a.ColorFondoTexto = ColorFondoTexto;
    EscribirAjustes(RutaAjustes(), a);  // a failure is ignored: the program ends anyway
}

void MDIForm1::Salir() {
    // Both the Salir menu path and closeEvent arrive here; the flag makes the second call do
    // nothing.
    if (salido_) return;
    salido_ = true;
    MVModulo::CerrarTexto();
    // The text is closed before saving, and the settings are written only when the file is not
    // read-only.
    if (!ArchivoSoloLectura(RutaAjustes())) EscribirArchivoAjustes();
    MVModulo::Diccionario.Cerrar();
    // Ends the event loop with code 0.
    QCoreApplication::exit(0);
}

void MDIForm1::EstablecerAccion(const QString& elemento, std::function<void()> accion) {
    acciones_.insert(elemento, std::move(accion));
}

void MDIForm1::Ejecutar(const QString& elemento) {
    // Opening, closing and leaving are handled here; any other item runs its registered action,
    // and an unknown name or an empty action does nothing.
    if (elemento == QLatin1String("mnuAbrirElemento")) {
        MVModulo::AbrirTexto();
    } else if (elemento == QLatin1String("mnuCerrarElemento")) {
        MVModulo::CerrarTexto();
    } else if (elemento == QLatin1String("mnuSalirElemento")) {
        Salir();
    } else if (auto it = acciones_.constFind(elemento); it != acciones_.constEnd() && *it) {
        (*it)();
    }
}

void MDIForm1::PulsarBoton(const QString& clave) {
    // The arrows step through results directly and have no menu item.
    if (clave == QLatin1String("FlechaUp")) return MVModulo::ResultadoAnterior();
    if (clave == QLatin1String("FlechaDn")) return MVModulo::ResultadoSiguiente();
    // "Exit" closes the text, then reaches Salir through its menu item below.
    if (clave == QLatin1String("Exit")) MVModulo::CerrarTexto();
    for (const DefinicionBoton& db : Botones()) {
        // Runs the first row with this key that names a menu item; a key without one does nothing.
        if (clave == U(db.clave) && *db.elemento) return Ejecutar(U(db.elemento));
    }
}

void MDIForm1::AlAbrirMenu(const QString& menu) {
    // Menu items take the enabled state of the matching button, so the menu never offers what the
    // toolbar has switched off; both copy items follow "Copiar".
    auto copiar = [this](const char* elemento, const char* boton) {
        HabilitarMenu(U(elemento), BotonHabilitado(U(boton)));
    };
    if (menu == QLatin1String("mnuArchivo")) {
        copiar("mnuCerrarElemento", "Cerrar");
        copiar("mnuGuardarElemento", "Guardar");
        copiar("mnuImprimirElemento", "Imprimir");
    } else if (menu == QLatin1String("mnuEditar")) {
        copiar("mnuCopiarElemento", "Copiar");
        copiar("mnuCopiarCitaElemento", "Copiar");
        copiar("mnuPegarElemento", "Pegar");
        copiar("mnuCortarElemento", "Cortar");
    } else if (menu == QLatin1String("mnuBuscar")) {
        copiar("mnuBuscarTemasElemento", "BuscarTemas");
    }
}

QAction* MDIForm1::Elemento(const QString& nombre) const {
    // Menus are checked first, so a menu's name gives its menu action; an unknown name gives null,
    // and every caller below checks for it.
    if (QMenu* m = menus_.value(nombre)) return m->menuAction();
    return elementos_.value(nombre);
}

QMenu* MDIForm1::Menu(const QString& nombre) const { return menus_.value(nombre); }
QAction* MDIForm1::Boton(const QString& clave) const { return botones_.value(clave); }
QLabel* MDIForm1::EtiquetaPanel(const QString& clave) const { return paneles_.value(clave); }

int MDIForm1::AnchoSeparador(int anchoInterior, double restaTwips) const {
    // Sums the size hints of every toolbar widget except the spacer, each with one spacing, then
    // margins, two more spacings and 8 pixels of slack. Example: interior 800 px, others 600 px,
    // reserve 500 px gives min(300, 200) = 200.
    int otros = 0;
    const int espacio = Toolbar1->layout() ? Toolbar1->layout()->spacing() : 0;
    for (QAction* a : Toolbar1->actions()) {
        if (a == botones_.value(QStringLiteral("Separador"))) continue;
        if (QWidget* w = Toolbar1->widgetForAction(a)) otros += w->sizeHint().width() + espacio;
    }
    const QMargins m = Toolbar1->contentsMargins();
    otros += m.left() + m.right() + 2 * espacio + 8;
    // The width the buttons leave free, never more (so "Exit" stays in sight) and
    // never below nothing.
    const int libre = std::min(anchoInterior - TwipsAPixelesX(restaTwips), anchoInterior - otros);
    return std::max(0, libre);
}

void MDIForm1::AjustarSeparador(double restaTwips) {
    // Does nothing until CrearBarraHerramientas has created the spacer.
    if (separador_) separador_->setFixedWidth(AnchoSeparador(width(), restaTwips));
}

// ---- MarcoVisor ----

void MDIForm1::PonerPanel(const QString& clave, const QString& texto) {
    if (QLabel* l = paneles_.value(clave)) l->setText(texto);
}

QString MDIForm1::Panel(const QString& clave) const {
    const QLabel* l = paneles_.value(clave);
    return l ? l->text() : QString();
}

void MDIForm1::HabilitarBoton(const QString& clave, bool habilitado) {
    if (QAction* a = botones_.value(clave)) a->setEnabled(habilitado);
}

bool MDIForm1::BotonHabilitado(const QString& clave) const {
    const QAction* a = botones_.value(clave);
    return a && a->isEnabled();
}

void MDIForm1::HabilitarBloqueBotones(bool habilitado) {
    // Positions 3 to 20: from "Cerrar" to "FlechaDn".
    bool dentro = false;
    // The range is found by keys, so the unnamed separators inside it are skipped.
    for (const DefinicionBoton& db : Botones()) {
        const QString clave = U(db.clave);
        if (clave == QLatin1String("Cerrar")) dentro = true;
        if (dentro && !clave.isEmpty()) HabilitarBoton(clave, habilitado);
        if (clave == QLatin1String("FlechaDn")) break;
    }
}

void MDIForm1::HabilitarMenu(const QString& nombre, bool habilitado) {
    if (QAction* a = Elemento(nombre)) a->setEnabled(habilitado);
}

bool MDIForm1::MenuHabilitado(const QString& nombre) const {
    const QAction* a = Elemento(nombre);
    return a && a->isEnabled();
}

void MDIForm1::MarcarMenu(const QString& nombre, bool marcado) {
    if (QAction* a = Elemento(nombre)) a->setChecked(marcado);
}

bool MDIForm1::MenuMarcado(const QString& nombre) const {
    const QAction* a = Elemento(nombre);
    return a && a->isChecked();
}

RichTextBox& MDIForm1::Vista() { return *formTexto_->RichTextBox1; }

// All three are shown because FormTexto starts with its box hidden.
void MDIForm1::MostrarVentanaTexto() {
    subventana_->show();
    formTexto_->show();
    formTexto_->RichTextBox1->show();
}

// Only the subwindow is hidden; the form and box keep their own visibility for the next show.
void MDIForm1::OcultarVentanaTexto() { subventana_->hide(); }

void MDIForm1::TituloVentanaTexto(const QString& titulo) {
    formTexto_->setWindowTitle(titulo);
    subventana_->setWindowTitle(titulo);
}

int MDIForm1::EstadoVentanaTexto() const {
    if (subventana_->isMinimized()) return 1;
    if (subventana_->isMaximized()) return 2;
    return 0;
}

void MDIForm1::EstadoVentanaTexto(int estado) {
    // The place the window's restore button goes back to: the remembered one, or most of
    // the area while none is known (the window's own size is a bare title bar).
    if (!lugarNormal_.isValid()) {
        const QSize area = AreaMdi->viewport()->size();
        // Example: an 800×600 viewport gives 600×450 at the origin; a 300×200 one gives the floor
        // of 320×200.
        lugarNormal_ =
            QRect(0, 0, std::max(area.width() * 3 / 4, 320), std::max(area.height() * 3 / 4, 200));
    }
    // Setting the geometry while normal makes it the place Qt returns to when restoring from
    // maximized or minimized.
    if (!subventana_->isMaximized() && !subventana_->isMinimized())
        subventana_->setGeometry(lugarNormal_);
    switch (estado) {
        case 2:
            subventana_->showMaximized();
            break;
        case 1:
            subventana_->showMinimized();
            break;
        default:
            subventana_->showNormal();
            // Set again after showNormal so the restored window lands exactly on the remembered
            // place.
            subventana_->setGeometry(lugarNormal_);
            break;
    }
}

MarcoVisor::Lugar MDIForm1::LugarVentanaTexto() const {
    QRect r = lugarNormal_;
    // A visible normal window reports its live geometry; otherwise the remembered place is used,
    // and the current geometry only when none is known.
    if (EstadoVentanaTexto() == 0 && subventana_->isVisible()) r = subventana_->geometry();
    if (!r.isValid()) r = subventana_->geometry();
    return {PixelesATwipsY(r.y()), PixelesATwipsX(r.x()), PixelesATwipsY(r.height()),
            PixelesATwipsX(r.width())};
}

void MDIForm1::LugarVentanaTexto(const Lugar& lugar) {
    lugarNormal_ = QRect(TwipsAPixelesX(lugar.izquierda), TwipsAPixelesY(lugar.arriba),
                         TwipsAPixelesX(lugar.ancho), TwipsAPixelesY(lugar.alto));
    // Stored for later restores; applied at once only when the window is currently normal.
    if (EstadoVentanaTexto() == 0) subventana_->setGeometry(lugarNormal_);
}

void MDIForm1::FocoPrincipal() {
    activateWindow();
    // Focus goes to the box only when it is showing.
    if (formTexto_->RichTextBox1->isVisible()) formTexto_->RichTextBox1->setFocus();
}

void MDIForm1::CargarVentanasTexto(bool conTemas) {
    // Runs the registered callbacks in order, skipping empty ones.
    for (auto& f : alCargarVentanasTexto)
        if (f) f(conTemas);
}

void MDIForm1::DescargarVentanasTexto() {
    for (auto& f : alDescargarVentanasTexto)
        if (f) f();
}

// ---- Events ----

void MDIForm1::closeEvent(QCloseEvent* evento) {
    // A close from the window manager goes through Salir so settings are saved; the window is
    // accepted as closed either way.
    if (!salido_) {
        MVModulo::CerrarTexto();
        Salir();
    }
    evento->accept();
}

void MDIForm1::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // Keeps "Exit" at the right edge as the window changes width.
    AjustarSeparador(7150);
}

void MDIForm1::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // Acts only when the window gains activation.
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    RichTextBox& v = Vista();
    // A view whose Tag is empty gets its subwindow hidden.
    if (v.Tag().isEmpty()) OcultarVentanaTexto();
    if (v.isVisible()) {
        // The subwindow is focused before the box so that the box ends up with the keyboard focus.
        subventana_->setFocus();
        v.setFocus();
    }
}

bool MDIForm1::eventFilter(QObject* objeto, QEvent* evento) {
    // Records the place only while the subwindow is visible and normal, so maximizing or
    // minimizing never overwrites the restore place; the event still goes on to the base filter.
    if (objeto == subventana_ &&
        (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) &&
        subventana_->isVisible() && !subventana_->isMaximized() && !subventana_->isMinimized()) {
        lugarNormal_ = subventana_->geometry();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

}  // namespace morva
