/*
 * Builds the main window: an MDI area with a single text subwindow, menus and a toolbar drawn from
 * the Comandos tables, status bar panels with a clock, and the commands linked to their handlers
 * through ordenes_. Every enabling goes through PonerHabilitado, which stores the state asked for
 * in pedidos_ and enables the action only when its command is also available, so a handler
 * connected later (alConectar) brings up the stored request. Startup runs through Iniciar and
 * TerminarPresentacion, which opens the text named on the command line; Salir closes the text,
 * writes the settings and ends the event loop, and closeEvent goes through it. The MarcoVisor
 * section gives the module its panels, buttons, menus and text window.
 */
#include "viewer/ventana/mdiform1.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include "formats/errores.hpp"
#include "formats/reglas.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/unidades.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "viewer/ventana/formtexto.hpp"
#include "viewer/ventana/lectura.hpp"
#include "viewer/ventana/presentacion_sencilla.hpp"
#include "viewer/ventana/richtextbox.hpp"

// Resources must be registered from the global namespace.
static void IniciarRecursosVisor() { Q_INIT_RESOURCE(iconos); }

namespace morva {
namespace {

// The tables hold UTF-8 C strings, some with non-ASCII names such as "mnuAñadirElemento".
QString U(const char* s) { return QString::fromUtf8(s); }

// A title panel of the status bar that gives way when the bar is narrow: its text is
// cut with "…" to the room it has, and shown whole in its tool tip. text() keeps the
// whole text.
class PanelCedible : public QLabel {
  public:
    using QLabel::QLabel;

    // The tool tip carries the whole text while the panel may show it cut.
    void PonerTexto(const QString& texto) {
        setText(texto);
        setToolTip(texto);
    }

  protected:
    // Replaces QLabel's painting: the frame, then the text elided at the right to the contents
    // rectangle less the margin and 2 pixels on each side.
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        drawFrame(&pintor);
        const QRect r = contentsRect().adjusted(margin() + 2, margin(), -margin() - 2, -margin());
        pintor.drawText(r, int(alignment()),
                        fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// The menus name the keys as the program writes them ("Ctrl+X"), not as Qt's own Spanish
// translation does ("Control+X"). Every other text falls through to the next translator.
class NombresDeTeclas : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // Answers from code with no file loaded, so it reports itself as not empty.
    bool isEmpty() const override { return false; }
    // An empty string lets the lookup go on to the next translator; only "Ctrl" in the QShortcut
    // context is answered here.
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QShortcut") == 0 && qstrcmp(texto, "Ctrl") == 0)
            return QStringLiteral("Ctrl");
        return {};
    }
};

}  // namespace

// The order matters: PrepararVentana sets MVModulo::Marco before anything uses it, and the menus
// and toolbar must exist before ConectarOrdenesPropias looks their actions up.
MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    PrepararVentana();
    CrearAreaTexto();
    CrearMenus();
    CrearBarraHerramientas();
    CrearBarraEstado();
    ConectarOrdenesPropias();
    // Place and size at design, kept when the settings file gives none.
    move(TwipsAPixelesX(1575), TwipsAPixelesY(1980));
    resize(TwipsAPixeles(8820, 4635));
    EstadoSinTexto();
}

// The module's tables are let go only when this window is still the one the module points to.
MDIForm1::~MDIForm1() {
    if (MVModulo::Marco == this) {
        MVModulo::TablaLibros.reset();
        MVModulo::TablaCapitulos.reset();
        MVModulo::TablaParrafos.reset();
        MVModulo::BaseCapitulos.reset();
        MVModulo::Marco = nullptr;
    }
}

void MDIForm1::PrepararVentana() {
    IniciarRecursosVisor();
    // Parented to the window, so it goes with it; installed last, it is asked before the
    // translators installed earlier.
    QCoreApplication::installTranslator(new NombresDeTeclas(this));
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Morvalet"));
    setWindowIcon(QIcon(QStringLiteral(":/iconos/buscarcapitulos.png")));
    // The module is reset before this window becomes its frame.
    MVModulo::Reiniciar();
    MVModulo::Marco = this;
}

void MDIForm1::CrearAreaTexto() {
    AreaMdi = new QMdiArea(this);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    AreaMdi->setBackground(QColor(128, 128, 128));
    setCentralWidget(AreaMdi);
    formTexto_ = new FormTexto;
    subventana_ = AreaMdi->addSubWindow(formTexto_);
    subventana_->setObjectName(QStringLiteral("SubventanaTexto"));
    // Closing the subwindow keeps it and FormTexto alive, to be shown again for the next text.
    subventana_->setAttribute(Qt::WA_DeleteOnClose, false);
    subventana_->setWindowIcon(windowIcon());
    // The filter keeps lugarNormal_ up to date as the subwindow moves or is resized (eventFilter
    // below).
    subventana_->installEventFilter(this);
    subventana_->hide();
}

void MDIForm1::CrearMenus() {
    // For each main menu, every row of ordenes_ is walked and those naming this menu are added in
    // table order.
    for (const MenuPrincipal& mp : Comandos::Menus()) {
        const QString nombreMenu = U(mp.nombre);
        QMenu* menu = menuBar()->addMenu(U(mp.titulo));
        menu->setObjectName(nombreMenu);
        menu->menuAction()->setObjectName(nombreMenu);
        menus_.insert(nombreMenu, menu);
        for (const Comando& c : ordenes_.Filas()) {
            if (U(c.menu) != nombreMenu) continue;
            QAction* a = nullptr;
            if (c.EsSeparador()) {
                a = menu->addSeparator();
            } else {
                a = menu->addAction(U(c.titulo));
                // An empty shortcut string means none; PortableText reads the tables' "Ctrl+X"
                // form whatever the locale.
                if (*c.atajo)
                    a->setShortcut(
                        QKeySequence::fromString(U(c.atajo), QKeySequence::PortableText));
                a->setCheckable(c.marca);
                const QString nombre = c.Nombre();
                // The menu is captured so that a shortcut does nothing while its whole menu is
                // disabled.
                connect(a, &QAction::triggered, this, [this, menu, nombre] {
                    // A disabled menu keeps its items from running by their shortcuts.
                    if (!menu->menuAction()->isEnabled()) return;
                    Ejecutar(nombre);
                });
            }
            // Separators are named and stored as well, but only real items go through
            // PonerHabilitado.
            a->setObjectName(c.Nombre());
            elementos_.insert(c.Nombre(), a);
            // Asks for enabled; an item whose command has no handler yet still starts disabled.
            if (!c.EsSeparador()) PonerHabilitado(a, true);
        }
        // Each opening brings the items that follow a button up to date (AlAbrirMenu).
        connect(menu, &QMenu::aboutToShow, this, [this, nombreMenu] { AlAbrirMenu(nombreMenu); });
    }
}

void MDIForm1::CrearBarraHerramientas() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Small buttons, so that the whole bar fits the window at its size of design.
    Toolbar1->setIconSize(QSize(18, 18));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // An empty key is a plain separator, "Separador" the stretching blank, any other a command's
    // key.
    for (const char* k : Comandos::Barra()) {
        const QString clave = U(k);
        if (clave.isEmpty()) {
            Toolbar1->addSeparator();
            continue;
        }
        if (clave == QLatin1String("Separador")) {
            separador_ = new QWidget(Toolbar1);
            separador_->setObjectName(clave);
            // It takes the room the buttons leave, up to its width of rule, and gives it
            // up first: a width fixed beforehand outlived the window's size of the moment
            // and pushed the last buttons into the toolbar's overflow menu.
            separador_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            // Minimum and maximum start at 0; AjustarSeparador sets the maximum once the window's
            // width is known.
            separador_->setMinimumWidth(0);
            separador_->setMaximumWidth(0);
            QAction* a = Toolbar1->addWidget(separador_);
            a->setObjectName(clave);
            botones_.insert(clave, a);
            continue;
        }
        const Comando* c = ordenes_.Buscar(clave);
        // Every key of the bar must have a row in ordenes_; Q_ASSERT checks it only in debug
        // builds.
        Q_ASSERT(c);
        const QIcon propio(QStringLiteral(":/iconos/%1.png").arg(U(c->imagen)));
        // The theme's icon when the row names one, with the program's own image as fallback.
        const QIcon icono = *c->icono ? QIcon::fromTheme(U(c->icono), propio) : propio;
        QAction* a = Toolbar1->addAction(icono, U(c->consejo));
        a->setObjectName(clave);
        a->setToolTip(U(c->consejo));
        if (*c->descripcion) a->setWhatsThis(U(c->descripcion));
        connect(a, &QAction::triggered, this, [this, clave] { PulsarBoton(clave); });
        botones_.insert(clave, a);
        PonerHabilitado(a, true);
    }
}

void MDIForm1::CrearBarraEstado() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    for (const PanelEstado& p : Comandos::Paneles()) {
        const QString clave = U(p.clave);
        // Only the two title panels give way and elide their text.
        const bool cede =
            clave == QLatin1String("TituloLibro") || clave == QLatin1String("TituloCapitulo");
        QLabel* l =
            cede ? new PanelCedible(U(p.texto), StatusBar1) : new QLabel(U(p.texto), StatusBar1);
        l->setObjectName(clave);
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        // The titles may shrink; the fixed texts always show whole, and so does the
        // search counter at its widest, "Párrafo  32767 de  32767".
        int minimo = *p.texto ? l->sizeHint().width() : std::min(TwipsAPixelesX(p.anchoTwips), 24);
        if (clave == QLatin1String("TituloBusqueda")) {
            const QString mayor =
                MVModulo::TextoPanelBusqueda(reglas::kMaximoContador, reglas::kMaximoContador);
            // The widest counter text plus the frame on both sides and 8 pixels.
            minimo = l->fontMetrics().horizontalAdvance(mayor) + 2 * l->frameWidth() + 8;
        }
        l->setMinimumWidth(minimo);
        // The panels share the bar's width in the proportion of their widths.
        StatusBar1->addWidget(l, std::max(1, p.anchoTwips / 100));
        paneles_.insert(clave, l);
    }
    QLabel* hora = paneles_.value(QStringLiteral("Reloj"));
    hora->setAlignment(Qt::AlignCenter);
    // Room for "00:00" plus 12 pixels.
    hora->setMinimumWidth(hora->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12);
    reloj_ = new QTimer(this);
    auto marcar = [hora] { hora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    connect(reloj_, &QTimer::timeout, this, marcar);
    marcar();
    // Ticks every second while showing only minutes, so the shown time changes within a second of
    // each new minute.
    reloj_->start(1000);
    // The window is never narrower than the bar's panels at their least.
    setMinimumWidth(std::max(minimumWidth(), StatusBar1->minimumSizeHint().width()));
}

// Set before the Conectar calls below, so those connections already update their items.
void MDIForm1::ConectarOrdenesPropias() {
    // From here on, a handler plugged in brings its menu item and button up to date.
    ordenes_.alConectar = [this](const Comando& c) {
        // A command may be both a menu item (by Nombre) and a button (by Clave); each gets its
        // stored request, true when none was stored.
        for (QAction* a : {elementos_.value(c.Nombre()), botones_.value(c.Clave())})
            if (a) PonerHabilitado(a, pedidos_.value(a, true));
    };
    ordenes_.Conectar("mnuAbrirElemento", [] { MVModulo::AbrirTexto(); });
    ordenes_.Conectar("mnuCerrarElemento", [] { MVModulo::CerrarTexto(); });
    ordenes_.Conectar("mnuSalirElemento", [this] { Salir(); });
    ordenes_.Conectar("FlechaUp", [] { MVModulo::ResultadoAnterior(); });
    ordenes_.Conectar("FlechaDn", [] { MVModulo::ResultadoSiguiente(); });
    // The mark is the setting; the window on view is shown again under it.
    MarcarMenu("mnuLlenarVentanaElemento", MVModulo::LlenarVentana);
    ordenes_.Conectar("mnuLlenarVentanaElemento", [this] {
        MVModulo::LlenarVentana = MenuMarcado(QStringLiteral("mnuLlenarVentanaElemento"));
        GuardarLlenarVentana(MVModulo::LlenarVentana);
        // Only a paragraph window (the view locked) is redrawn, from its first paragraph, under
        // the new setting.
        if (MVModulo::TextoAbierto() && Vista().Locked() && MVModulo::PrimerParrafo >= 1) {
            MVModulo::ParrafoActual = MVModulo::PrimerParrafo;
            MVModulo::MostrarParrafo(MVModulo::ParrafoActual);
        }
    });
}

void MDIForm1::EstadoSinTexto() {
    MarcarMenu("mnuAñadirElemento", false);
    MVModulo::ActualizarOrdenes();
}

// The splash is shown and painted before the slower startup work below.
void MDIForm1::Iniciar(const Arranque& arranque) {
    QWidget* presentacion =
        arranque.crearPresentacion ? arranque.crearPresentacion() : new PresentacionSencilla;
    presentacion->show();
    QCoreApplication::processEvents();
    QElapsedTimer reloj;
    reloj.start();

    MVModulo::PrimeraVezCapitulos = true;
    MVModulo::PrimeraVezTemas = true;

    QString programa = arranque.carpetaPrograma;
    // The program folder always ends in '/', as paths are built by appending to it.
    if (!programa.endsWith(u'/')) programa += u'/';
    MVModulo::RutaPrograma = programa;
    // TEMP, then TMPDIR, then /tmp.
    QString temporal = qEnvironmentVariable("TEMP");
    if (temporal.isEmpty()) temporal = qEnvironmentVariable("TMPDIR");
    if (temporal.isEmpty()) temporal = QStringLiteral("/tmp");
    // The files with fixed names (print file, program search listing) go in a folder
    // of the program's own there, never in the shared folder itself.
    MVModulo::RutaTemporal = plataforma::CarpetaTemporalPropia(temporal);

    AjustarSeparador(7600);
    EstadoSinTexto();
    // The settings are read before show, so the window appears at its kept place and state.
    LeerArchivoAjustes();
    MVModulo::LlenarVentana = LeerLlenarVentana();
    MVModulo::EscalaVista = LeerEscala();
    MarcarMenu("mnuLlenarVentanaElemento", MVModulo::LlenarVentana);

    show();
    // The splash stays above the main window just shown.
    presentacion->raise();
    presentacion->repaint();

    // The main window works at once. The splash stays up for the rest of its time, or
    // until the user clicks it away; then the text named on the command line opens.
    presentacion_ = presentacion;
    // The arguments wait, joined by spaces, until the splash ends.
    lineaPendiente_ = arranque.argumentos.join(u' ');
    presentacionTerminada_ = false;
    // presentacion_ is cleared first: QPointer may still hold the dying object, and
    // TerminarPresentacion would delete it again.
    connect(presentacion, &QObject::destroyed, this, [this] {
        presentacion_ = nullptr;  // being destroyed already (QPointer lets go only later)
        TerminarPresentacion();
    });
    // Example: a wait of 3000 ms with 800 already spent ends the splash after 2200 more; none left
    // ends it now.
    const qint64 resta = arranque.esperaMs - reloj.elapsed();
    if (resta > 0)
        QTimer::singleShot(int(resta), this, &MDIForm1::TerminarPresentacion);
    else
        TerminarPresentacion();
}

// Reached by both the timer and the splash's destroyed signal; the flag makes it run once, and the
// delete below, which emits destroyed, returns here at the flag.
void MDIForm1::TerminarPresentacion() {
    if (presentacionTerminada_) return;
    presentacionTerminada_ = true;
    if (presentacion_) {
        presentacion_->hide();
        delete presentacion_.data();
    }
    // After a Salir during the splash, no text is opened.
    if (salido_) return;
    MVModulo::LineaOrdenes = lineaPendiente_;
    lineaPendiente_.clear();
    if (!MVModulo::LineaOrdenes.isEmpty()) MVModulo::AbrirTexto();
}

// No kept state means a first start; state 2 is maximized, 1 minimized, others normal, and only a
// normal window takes the kept place and size.
void MDIForm1::LeerArchivoAjustes() {
    const AjustesVisor a = CargarAjustes();
    if (!a.EstadoPrincipal) {
        PrimerLugar();
        return;
    }
    const int estado = *a.EstadoPrincipal;
    setWindowState(estado == 2   ? Qt::WindowMaximized
                   : estado == 1 ? Qt::WindowMinimized
                                 : Qt::WindowNoState);
    if (estado != 0) return;
    QPoint p = pos();
    QSize s = size();
    if (a.ArribaPrincipal) p.setY(TwipsAPixelesY(*a.ArribaPrincipal));
    if (a.IzquierdaPrincipal) p.setX(TwipsAPixelesX(*a.IzquierdaPrincipal));
    // A size that gives zero pixels or less is ignored; a missing value keeps the size of design.
    if (a.AltoPrincipal && TwipsAPixelesY(*a.AltoPrincipal) > 0)
        s.setHeight(TwipsAPixelesY(*a.AltoPrincipal));
    if (a.AnchoPrincipal && TwipsAPixelesX(*a.AnchoPrincipal) > 0)
        s.setWidth(TwipsAPixelesX(*a.AnchoPrincipal));
    move(p);
    resize(s);
}

// Sized by at least the window's minimum and centred through its frame geometry, so the
// decorations are counted.
void MDIForm1::PrimerLugar() {
    // No place was kept (a first start): two thirds of the screen, in its middle. The
    // size of design would be a strip on today's screens.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect libre = pantalla->availableGeometry();
    const QSize tamano(std::max(libre.width() * 2 / 3, minimumWidth()),
                       std::max(libre.height() * 2 / 3, minimumHeight()));
    resize(tamano);
    QRect marco = frameGeometry();
    marco.moveCenter(libre.center());
    move(marco.topLeft());
}

void MDIForm1::EscribirArchivoAjustes() {
    LugarPrincipal lugar;
    // The same encoding of state that LeerArchivoAjustes reads back.
    lugar.estado = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    lugar.arriba = PixelesATwipsY(pos().y());
    lugar.izquierda = PixelesATwipsX(pos().x());
    lugar.alto = PixelesATwipsY(height());
    lugar.ancho = PixelesATwipsX(width());
    // The program ends anyway; the message says what was not saved and that the settings
    // there before are kept.
    int numero = 0;
    // GuardarAjustes fills numero, which the message passes on.
    if (!GuardarAjustes(lugar, &numero)) {
        plataforma::MsgBox(
            MensajeAjustesNoGuardados(RutaArchivoAjustes(UsoArchivo::Escribir), numero),
            plataforma::Icono::Error);
    }
}

// The flag keeps a second call, such as closeEvent after the menu, from closing twice.
void MDIForm1::Salir() {
    if (salido_) return;
    // The reader may go back to changes not saved: then the program goes on.
    if (!MVModulo::CerrarTexto()) return;
    salido_ = true;
    // Settings are written only when their file is not read-only.
    if (!ArchivoSoloLectura(RutaArchivoAjustes(UsoArchivo::Escribir))) EscribirArchivoAjustes();
    MVModulo::Diccionario.Cerrar();
    QCoreApplication::exit(0);
}

void MDIForm1::EstablecerAccion(Orden elemento, std::function<void()> accion) {
    ordenes_.Conectar(elemento, std::move(accion));
}

void MDIForm1::Ejecutar(const QString& elemento) { ordenes_.Ejecutar(elemento); }

// A button runs the command of its row; "Exit" is "&Salir", which closes the text first.
void MDIForm1::PulsarBoton(const QString& clave) { ordenes_.Ejecutar(clave); }

// Items that follow a button take the state asked for that button (not its effective one);
// PonerHabilitado then adds their own availability.
void MDIForm1::AlAbrirMenu(const QString& menu) {
    if (menu == QLatin1String("mnuArchivo")) ActualizarRecientes();
    for (const Comando& c : ordenes_.Filas()) {
        if (*c.sigue && U(c.menu) == menu) {
            const QAction* boton = botones_.value(U(c.sigue));
            HabilitarMenuPorNombre(c.Nombre(), boton && pedidos_.value(boton, true));
        }
    }
}

// Example: asked true for a command with no handler, the action stays disabled; the stored true
// enables it when the handler is connected. Commands are found by the action's object name.
void MDIForm1::PonerHabilitado(QAction* accion, bool pedido) {
    pedidos_.insert(accion, pedido);
    const Comando* c = ordenes_.Buscar(accion->objectName());
    accion->setEnabled(pedido && (!c || c->Disponible()));
}

// The list is rebuilt on each opening: the old actions removed and deleted, the new ones inserted
// above "Salir".
void MDIForm1::ActualizarRecientes() {
    QMenu* menu = menus_.value(QStringLiteral("mnuArchivo"));
    QAction* antes = elementos_.value(QStringLiteral("mnuSalirElemento"));
    if (!menu || !antes) return;
    for (QAction* a : std::as_const(recientes_)) {
        menu->removeAction(a);
        delete a;
    }
    recientes_.clear();
    int numero = 0;
    for (const TextoReciente& t : TextosRecientes()) {
        const QFileInfo archivo(t.ruta);
        // A blank title gives the file's base name; '&' is doubled in both so it shows instead of
        // marking a mnemonic, the number taking that role.
        QString titulo = t.titulo.trimmed().isEmpty() ? archivo.completeBaseName() : t.titulo;
        titulo.replace(u'&', QStringLiteral("&&"));
        QString nombre = archivo.fileName();
        nombre.replace(u'&', QStringLiteral("&&"));
        auto* a =
            new QAction(QStringLiteral("&%1 %2 (%3)").arg(++numero).arg(titulo, nombre), menu);
        a->setObjectName(QStringLiteral("mnuReciente%1").arg(numero));
        a->setStatusTip(t.ruta);
        a->setToolTip(t.ruta);
        const QString ruta = t.ruta;
        connect(a, &QAction::triggered, this, [this, ruta] { AbrirReciente(ruta); });
        menu->insertAction(antes, a);
        recientes_ << a;
    }
    // The separator goes in only when at least one recent text is listed.
    if (!recientes_.isEmpty()) {
        auto* linea = new QAction(menu);
        linea->setSeparator(true);
        menu->insertAction(antes, linea);
        recientes_ << linea;
    }
}

void MDIForm1::AbrirReciente(const QString& ruta) {
    // A missing file is taken off the list before the reader is told.
    if (!QFileInfo(ruta).isFile()) {
        QuitarTextoReciente(ruta);
        plataforma::MsgBox(QStringLiteral("El texto ya no está en") + MVModulo::FinLinea + ruta +
                               MVModulo::FinLinea +
                               QStringLiteral("Se quita de la lista de textos recientes."),
                           plataforma::Icono::Exclamacion);
        return;
    }
    MVModulo::LineaOrdenes = ruta;
    MVModulo::AbrirTexto();
}

// A menu's name is looked up before an item's, giving its menu action.
QAction* MDIForm1::Elemento(const QString& nombre) const {
    if (QMenu* m = menus_.value(nombre)) return m->menuAction();
    return elementos_.value(nombre);
}

QMenu* MDIForm1::Menu(const QString& nombre) const { return menus_.value(nombre); }
QAction* MDIForm1::Boton(const QString& clave) const { return botones_.value(clave); }
QLabel* MDIForm1::EtiquetaPanel(const QString& clave) const { return paneles_.value(clave); }

// Sums the size hints of the toolbar's other widgets with their spacing, adds the margins, two
// spacings and 8 pixels; example: 900 pixels inside, 700 taken and restaTwips worth 500 pixels
// give min(400, 200) = 200.
int MDIForm1::AnchoSeparador(int anchoInterior, double restaTwips) const {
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
    // Only the maximum is set; the expanding policy lets the blank take up to it.
    if (separador_) separador_->setMaximumWidth(AnchoSeparador(width(), restaTwips));
}

// ---- MarcoVisor ----

void MDIForm1::PonerPanel(const QString& clave, const QString& texto) {
    QLabel* l = paneles_.value(clave);
    // A title panel also gets its tool tip through PonerTexto.
    if (auto* cedible = dynamic_cast<PanelCedible*>(l))
        cedible->PonerTexto(texto);
    else if (l)
        l->setText(texto);
}

// Gives the whole text even when the panel shows it cut.
QString MDIForm1::Panel(const QString& clave) const {
    const QLabel* l = paneles_.value(clave);
    return l ? l->text() : QString();
}

void MDIForm1::HabilitarBoton(ClaveBoton clave, bool habilitado) {
    if (QAction* a = botones_.value(clave.Texto())) PonerHabilitado(a, habilitado);
}

// The effective state, availability included, not the one asked for.
bool MDIForm1::BotonHabilitado(const QString& clave) const {
    const QAction* a = botones_.value(clave);
    return a && a->isEnabled();
}

void MDIForm1::HabilitarMenu(NombreMenu nombre, bool habilitado) {
    HabilitarMenuPorNombre(nombre.Texto(), habilitado);
}

void MDIForm1::HabilitarMenuPorNombre(const QString& nombre, bool habilitado) {
    if (QAction* a = Elemento(nombre)) PonerHabilitado(a, habilitado);
}

bool MDIForm1::MenuHabilitado(const QString& nombre) const {
    const QAction* a = Elemento(nombre);
    return a && a->isEnabled();
}

void MDIForm1::MarcarMenu(NombreMenu nombre, bool marcado) {
    // A name with no action is ignored.
    if (QAction* a = Elemento(nombre.Texto())) a->setChecked(marcado);
}

bool MDIForm1::MenuMarcado(const QString& nombre) const {
    const QAction* a = Elemento(nombre);
    return a && a->isChecked();
}

RichTextBox& MDIForm1::Vista() { return *formTexto_->RichTextBox1; }

void MDIForm1::MostrarVentanaTexto() {
    subventana_->show();
    formTexto_->show();
    formTexto_->RichTextBox1->show();
}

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

// Without a remembered place, three quarters of the area, at least 320 by 200; the geometry is set
// before the state changes so that restoring comes back to it.
void MDIForm1::EstadoVentanaTexto(int estado) {
    // The place the window's restore button goes back to: the remembered one, or most of
    // the area while none is known (the window's own size is a bare title bar).
    if (!lugarNormal_.isValid()) {
        const QSize area = AreaMdi->viewport()->size();
        lugarNormal_ =
            QRect(0, 0, std::max(area.width() * 3 / 4, 320), std::max(area.height() * 3 / 4, 200));
    }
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
            // Set again after showNormal, which returns to the geometry of before.
            subventana_->showNormal();
            subventana_->setGeometry(lugarNormal_);
            break;
    }
}

// A visible normal window gives its current geometry, otherwise the remembered one, and the
// current one when neither is valid; returned in twips as top, left, height, width.
MarcoVisor::Lugar MDIForm1::LugarVentanaTexto() const {
    QRect r = lugarNormal_;
    if (EstadoVentanaTexto() == 0 && subventana_->isVisible()) r = subventana_->geometry();
    if (!r.isValid()) r = subventana_->geometry();
    return {PixelesATwipsY(r.y()), PixelesATwipsX(r.x()), PixelesATwipsY(r.height()),
            PixelesATwipsX(r.width())};
}

void MDIForm1::LugarVentanaTexto(const Lugar& lugar) {
    lugarNormal_ = QRect(TwipsAPixelesX(lugar.izquierda), TwipsAPixelesY(lugar.arriba),
                         TwipsAPixelesX(lugar.ancho), TwipsAPixelesY(lugar.alto));
    // Kept for later, and applied now only to a window in normal state.
    if (EstadoVentanaTexto() == 0) subventana_->setGeometry(lugarNormal_);
}

void MDIForm1::FocoPrincipal() {
    activateWindow();
    if (formTexto_->RichTextBox1->isVisible()) formTexto_->RichTextBox1->setFocus();
}

// Each callback registered is called; empty ones are skipped.
void MDIForm1::CargarVentanasTexto(bool conTemas) {
    for (auto& f : alCargarVentanasTexto)
        if (f) f(conTemas);
}

void MDIForm1::DescargarVentanasTexto() {
    for (auto& f : alDescargarVentanasTexto)
        if (f) f();
}

void MDIForm1::AciertosCambiados(bool listaNueva) {
    for (auto& f : alCambiarAciertos)
        if (f) f(listaNueva);
}

// Shown for six seconds in the status bar.
void MDIForm1::MostrarAviso(const QString& texto) { StatusBar1->showMessage(texto, 6000); }

// ---- Events ----

void MDIForm1::closeEvent(QCloseEvent* evento) {
    // Salir may be called off by the reader; the event is then refused and the window stays.
    if (!salido_) Salir();
    if (!salido_) {
        evento->ignore();
        return;
    }
    evento->accept();
}

void MDIForm1::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // The window's new width gives the toolbar's blank its new limit.
    AjustarSeparador(7150);
}

void MDIForm1::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // Acts only when this window becomes active.
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    RichTextBox& v = Vista();
    // A view with an empty Tag holds no text, so its window is hidden.
    if (v.Tag().isEmpty()) OcultarVentanaTexto();
    if (v.isVisible()) {
        subventana_->setFocus();
        v.setFocus();
    }
}

// Only a visible window in normal state updates lugarNormal_, so maximizing or minimizing leaves
// the place to restore to.
bool MDIForm1::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == subventana_ &&
        (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) &&
        subventana_->isVisible() && !subventana_->isMaximized() && !subventana_->isMinimized()) {
        lugarNormal_ = subventana_->geometry();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

}  // namespace morva
