// MDIForm1: the main window of the viewer. It holds the menus, the toolbar Toolbar1
// (which commands are available is MVModulo::ActualizarOrdenes's to say; a menu item
// that follows a button copies its state when its menu opens), the status bar StatusBar1 with its
// keyed panels and clock, and the MDI area with the one text window FormTexto. It starts the
// program (splash, settings, command line) and ends it (close the text, write the settings).
//
// The menus, the toolbar and the status bar are built from the command table
// (comandos.hpp). The window plugs in its own commands (open, close, exit, previous and
// next hit); those of other windows (search, clipboard, printing, display, editing,
// programs, help, About) are plugged in with Ordenes().Conectar (or EstablecerAccion)
// under the name of their menu item or the key of their button; a button runs the
// command of its row. A command with no handler is disabled, whatever its menu or
// button is asked to be, until a handler is plugged in; from then on it follows what
// it is asked.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <vector>

#include "viewer/ventana/comandos.hpp"
#include "viewer/ventana/mvmodulo.hpp"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace morva {

class FormTexto;

class MDIForm1 : public QMainWindow, public MarcoVisor {
    Q_OBJECT

  public:
    struct Arranque {
        QString carpetaPrograma;  // RutaPrograma (trailing '/' added when missing)
        QStringList argumentos;   // the command line without the program's name
        int esperaMs = 2000;      // least time the splash stays up
        // The splash window; a plain one when not given. Deleted after the wait, unless
        // it closes itself first (a click on it).
        std::function<QWidget*()> crearPresentacion;
    };

    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up: splash, shared values, commands in the no-text state, settings file,
    // window shown. The window is usable at once; once the wait is over (or the splash
    // has been closed) the splash goes and the text named on the command line opens.
    // With no wait left that happens before Iniciar returns.
    void Iniciar(const Arranque& arranque);
    // True once the splash is gone and the command line has been dealt with.
    bool PresentacionTerminada() const { return presentacionTerminada_; }
    // Exit: CerrarTexto, settings written unless the file is read-only, program ends.
    void Salir();
    bool HaSalido() const { return salido_; }

    // The settings file (ajustes.hpp): read at start into the shared values and the
    // window's own state and place, written at exit.
    void LeerArchivoAjustes();
    void EscribirArchivoAjustes();

    // The commands of this window and their handlers.
    Comandos& Ordenes() { return ordenes_; }
    // Plugs a handler into a menu item ("mnuFuenteElemento", ...): Ordenes().Conectar.
    void EstablecerAccion(Orden elemento, std::function<void()> accion);
    // Runs a menu item's command, as its menu entry or its toolbar button does (nothing
    // when it has no handler).
    void Ejecutar(const QString& elemento);
    // Runs a toolbar button's command by key.
    void PulsarBoton(const QString& clave);
    // Search windows of the text: called with whether the text has a topic file when a
    // text opens, and when it closes.
    std::vector<std::function<void(bool conTemas)>> alCargarVentanasTexto;
    std::vector<std::function<void()>> alDescargarVentanasTexto;
    // The hit list panel: told of a new hit list and of each hit shown.
    std::vector<std::function<void(bool listaNueva)>> alCambiarAciertos;

    // The texts opened last as entries of "Archivo" before "Salir" ("&1 Biblia (biblia.mvi)"),
    // made again from the reader's settings each time the menu opens.
    void ActualizarRecientes();
    const QList<QAction*>& AccionesRecientes() const { return recientes_; }
    // Opens a text of the list; one that is no longer there is taken off it, with a message.
    void AbrirReciente(const QString& ruta);

    QAction* Elemento(const QString& nombre) const;  // menu item or menu by name
    QMenu* Menu(const QString& nombre) const;
    QAction* Boton(const QString& clave) const;
    QLabel* EtiquetaPanel(const QString& clave) const;
    FormTexto* VentanaTexto() const { return formTexto_; }
    QMdiSubWindow* SubventanaTexto() const { return subventana_; }
    // Width given to the placeholder "Separador" for an inner width of the window.
    int AnchoSeparador(int anchoInterior, double restaTwips) const;

    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMdiArea* AreaMdi = nullptr;

    // MarcoVisor
    void PonerPanel(const QString& clave, const QString& texto) override;
    QString Panel(const QString& clave) const override;
    void HabilitarBoton(ClaveBoton clave, bool habilitado) override;
    bool BotonHabilitado(const QString& clave) const override;
    void HabilitarMenu(NombreMenu nombre, bool habilitado) override;
    bool MenuHabilitado(const QString& nombre) const override;
    void MarcarMenu(NombreMenu nombre, bool marcado) override;
    bool MenuMarcado(const QString& nombre) const override;
    RichTextBox& Vista() override;
    void MostrarVentanaTexto() override;
    void OcultarVentanaTexto() override;
    void TituloVentanaTexto(const QString& titulo) override;
    int EstadoVentanaTexto() const override;
    void EstadoVentanaTexto(int estado) override;
    Lugar LugarVentanaTexto() const override;
    void LugarVentanaTexto(const Lugar& lugar) override;
    void FocoPrincipal() override;
    void CargarVentanasTexto(bool conTemas) override;
    void DescargarVentanasTexto() override;
    void AciertosCambiados(bool listaNueva) override;
    void MostrarAviso(const QString& texto) override;

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void PrepararVentana();
    void CrearAreaTexto();
    void CrearMenus();
    void CrearBarraHerramientas();
    void CrearBarraEstado();
    void ConectarOrdenesPropias();
    void EstadoSinTexto();
    void AjustarSeparador(double restaTwips);
    void AlAbrirMenu(const QString& menu);
    // Enables the action as asked, and only while its command has a handler.
    void PonerHabilitado(QAction* accion, bool pedido);
    void HabilitarMenuPorNombre(const QString& nombre, bool habilitado);
    void TerminarPresentacion();
    // The place of the window when the settings give none.
    void PrimerLugar();

    FormTexto* formTexto_ = nullptr;
    QMdiSubWindow* subventana_ = nullptr;
    QRect lugarNormal_;  // place of the text window in the normal state
    QMap<QString, QAction*> elementos_;
    QMap<QString, QMenu*> menus_;
    QMap<QString, QAction*> botones_;
    QMap<QString, QLabel*> paneles_;
    Comandos ordenes_;
    QHash<const QAction*, bool> pedidos_;  // the state each action was last asked for
    QWidget* separador_ = nullptr;
    QList<QAction*> recientes_;  // the entries of the recent texts and their line
    QTimer* reloj_ = nullptr;
    bool salido_ = false;
    QPointer<QWidget> presentacion_;
    QString lineaPendiente_;  // the command line, opened when the splash goes
    bool presentacionTerminada_ = true;
};

}  // namespace morva
