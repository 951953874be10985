/*
 * Implements the library window, which lists text folders, the indexed texts found in them, and a
 * search across all of those texts. The folders are the program's Textos folder plus user folders
 * kept in Biblioteca.ini. A hit opens its text in the main window and loads the hit state there.
 * Folder scans, searches and index checks run on the thread pool, each on a copy of biblioteca_.
 * Siguiente starts one job at a time, chosen by the pending flags. Each finish handler stores the
 * returned copy back, clears ocupada_ and calls Siguiente again. A file-system watcher on the
 * folders and files triggers a rescan after 300 ms without further changes.
 */
#include "viewer/busqueda/formbiblioteca.hpp"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "busqueda/comprobar_conjunto.hpp"
#include "formats/diccionario.hpp"
#include "formats/letras.hpp"
#include "lugares/carpeta_ajustes.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {

namespace M = MVModulo;

namespace {

// The key under which Biblioteca.ini keeps the user's folders.
const QString kCarpetas = QStringLiteral("Carpetas");

// File names use QFile's local encoding; the library's titles and messages use UTF-8 through Utf8.
QString Nativa(const std::string& s) { return QFile::decodeName(s.c_str()); }
std::string Nativa(const QString& s) { return QFile::encodeName(s).toStdString(); }
QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// Kilobytes round up, megabytes show one decimal: 500 gives "500 bytes", 1025 gives
// (1025+1023)/1024 = "2 KB", and 1048576 gives "1.0 MB".
QString Tamano(int64_t bytes) {
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
    if (bytes >= 1024) return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// The name is appended with no separator, so RutaPrograma must end with one. cleanPath makes the
// result compare equal to the cleaned folders in Carpetas.
QString CarpetaPrograma() { return QDir::cleanPath(M::RutaPrograma + QStringLiteral("Textos")); }

}  // namespace

QString RutaArchivoBiblioteca() { return CarpetaAjustes() + QStringLiteral("Biblioteca.ini"); }

// With no file or no key, the result is an empty list.
QStringList LeerCarpetasBiblioteca() {
    QSettings s(RutaArchivoBiblioteca(), QSettings::IniFormat);
    return s.value(kCarpetas).toStringList();
}

void GuardarCarpetasBiblioteca(const QStringList& carpetas) {
    QSettings s(RutaArchivoBiblioteca(), QSettings::IniFormat);
    s.setValue(kCarpetas, carpetas);
}

// Widgets are built first and the signals connected before Cargar starts the first scan. Closing
// does not delete the window, so reopening it shows the same state.
FormBiblioteca::FormBiblioteca(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormBiblioteca"));
    setWindowTitle(QStringLiteral("Biblioteca"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* general = new QVBoxLayout(this);
    CrearCarpetas(general);
    CrearTextos(general);
    CrearBusqueda(general);
    CrearResultados(general);
    CrearLineaEstado(general);
    Colocar();
    ConectarOrdenes();
    ConectarTareas();
    Cargar();
}

// The folders of texts, with their two buttons.
void FormBiblioteca::CrearCarpetas(QVBoxLayout* general) {
    auto* arriba = new QHBoxLayout;
    general->addLayout(arriba);

    auto* carpetas = new QVBoxLayout;
    carpetas->addWidget(new QLabel(QStringLiteral("Carpetas de textos"), this));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMaximumHeight(72);
    carpetas->addWidget(List1);
    auto* botones = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Añadir carpeta ..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Quitar carpeta"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addStretch();
    carpetas->addLayout(botones);
    arriba->addLayout(carpetas, 1);
}

// The indexed texts found in the folders, and "Abrir".
void FormBiblioteca::CrearTextos(QVBoxLayout* general) {
    general->addWidget(new QLabel(QStringLiteral("Textos indexados"), this));
    ListTextos = new QTreeWidget(this);
    ListTextos->setObjectName(QStringLiteral("ListTextos"));
    ListTextos->setRootIsDecorated(false);
    ListTextos->setHeaderLabels({QStringLiteral("Título"), QStringLiteral("Tamaño"),
                                 QStringLiteral("Estado"), QStringLiteral("Archivo")});
    ListTextos->setAllColumnsShowFocus(true);
    general->addWidget(ListTextos, 2);
    auto* abrir = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("Abrir"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    abrir->addWidget(Command3);
    abrir->addStretch();
    general->addLayout(abrir);
}

// The search in every text.
void FormBiblioteca::CrearBusqueda(QVBoxLayout* general) {
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar en todos los textos:"), this));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("palabra Y palabra O palabra"));
    busqueda->addWidget(Text1, 1);
    Command4 = new QPushButton(QStringLiteral("Buscar"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    busqueda->addWidget(Command4);
    general->addLayout(busqueda);
}

// The texts with hits on the left, the hits of all of them on the right.
void FormBiblioteca::CrearResultados(QVBoxLayout* general) {
    auto* divisor = new QSplitter(Qt::Horizontal, this);
    ListResultados = new QTreeWidget(divisor);
    ListResultados->setObjectName(QStringLiteral("ListResultados"));
    ListResultados->setRootIsDecorated(false);
    ListResultados->setHeaderLabels({QStringLiteral("Texto"), QStringLiteral("Aciertos")});
    ListAciertos = new QTreeView(divisor);
    ListAciertos->setObjectName(QStringLiteral("ListAciertos"));
    ListAciertos->setRootIsDecorated(false);
    ListAciertos->setUniformRowHeights(true);
    ListAciertos->setAllColumnsShowFocus(true);
    ListAciertos->setModel(&modelo_);
    // The text list gets one part of the width and the hit list three.
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 3);
    general->addWidget(divisor, 3);
}

void FormBiblioteca::CrearLineaEstado(QVBoxLayout* general) {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    general->addWidget(Label1);
}

void FormBiblioteca::Colocar() {
    // The window is centred after resizing, so its final frame size is what gets centred.
    resize(busqueda::Twips(14000, 9500));
    busqueda::Centrar(this);
    Text1->setFocus();
}

void FormBiblioteca::ConectarOrdenes() {
    connect(Command1, &QPushButton::clicked, this, [this] { AnadirCarpeta(); });
    connect(Command2, &QPushButton::clicked, this, [this] { QuitarCarpeta(); });
    connect(Command3, &QPushButton::clicked, this, [this] { AbrirSeleccionado(); });
    connect(ListTextos, &QTreeWidget::itemActivated, this, [this] { AbrirSeleccionado(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Buscar(); });
    // Selecting a text on the left scrolls the hit list to that text's first hit. The row index
    // works because MostrarResultado adds items in the order of r.textos, and a negative row means
    // no hit to show.
    connect(ListResultados, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        const int fila = modelo_.PrimeraFilaDe(size_t(ListResultados->indexOfTopLevelItem(item)));
        if (fila < 0) return;
        const QModelIndex i = modelo_.index(fila, 0);
        ListAciertos->setCurrentIndex(i);
        ListAciertos->scrollTo(i, QAbstractItemView::PositionAtTop);
    });
    // Both signals open a hit: activated covers the keyboard and double clicks, clicked a single
    // click.
    connect(ListAciertos, &QTreeView::activated, this,
            [this](const QModelIndex& i) { AbrirAcierto(i.row()); });
    connect(ListAciertos, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { AbrirAcierto(i.row()); });
}

// The folders watched, and the listing and search that run apart from the window.
void FormBiblioteca::ConectarTareas() {
    // Each change restarts the single-shot timer, so a burst of changes leads to one Actualizar
    // 300 ms after the last one.
    vigilante_ = new QFileSystemWatcher(this);
    espera_.setSingleShot(true);
    espera_.setInterval(300);
    connect(&espera_, &QTimer::timeout, this, [this] { Actualizar(); });
    connect(vigilante_, &QFileSystemWatcher::directoryChanged, this, [this] { espera_.start(); });
    connect(vigilante_, &QFileSystemWatcher::fileChanged, this, [this] { espera_.start(); });

    // mirando_ carries both the folder scan and the index check, so this runs after either.
    // comprobarPendiente_ is set from what PorComprobar reports about the returned copy.
    connect(&mirando_, &QFutureWatcher<biblioteca::Biblioteca>::finished, this, [this] {
        biblioteca_ = mirando_.result();
        ocupada_ = false;
        MostrarTextos();
        Vigilar();
        comprobarPendiente_ = biblioteca_.PorComprobar();
        Siguiente();
    });
    // A search returns the library copy it worked on together with its result; both are taken back
    // here.
    connect(&buscando_,
            &QFutureWatcher<
                std::pair<biblioteca::Biblioteca, biblioteca::ResultadoBiblioteca>>::finished,
            this, [this] {
                auto [b, r] = buscando_.result();
                biblioteca_ = std::move(b);
                ocupada_ = false;
                MostrarTextos();
                MostrarResultado(r);
                Siguiente();
            });
}

void FormBiblioteca::Cargar() {
    // The program folder comes first, then the user's folders.
    for (const QString& c : Carpetas()) List1->addItem(c);
    Actualizar();
}

FormBiblioteca::~FormBiblioteca() {
    // Blocks until any running job ends, so the window is not destroyed while the pool still works
    // for it.
    mirando_.waitForFinished();
    buscando_.waitForFinished();
}

QStringList FormBiblioteca::Carpetas() const {
    // Paths are compared after cleanPath: the program folder is always first, and an ini entry
    // that differs only in form, such as "C:/a/" against "C:/a", is added once.
    QStringList carpetas{CarpetaPrograma()};
    for (const QString& c : LeerCarpetasBiblioteca())
        if (!carpetas.contains(QDir::cleanPath(c))) carpetas << QDir::cleanPath(c);
    return carpetas;
}

void FormBiblioteca::AnadirCarpeta() {
    const QString ruta =
        M::ElegirTextoIndexado(QStringLiteral("Añadir a la biblioteca la carpeta de un texto"));
    // An empty path means the choice was cancelled. The folder of the chosen file is what gets
    // added.
    if (ruta.isEmpty()) return;
    AnadirCarpeta(QFileInfo(ruta).absolutePath());
}

void FormBiblioteca::AnadirCarpeta(const QString& carpeta) {
    const QString limpia = QDir::cleanPath(carpeta);
    // A folder already present, including the program folder, changes nothing.
    if (Carpetas().contains(limpia)) return;
    QStringList propias = LeerCarpetasBiblioteca();
    propias << limpia;
    GuardarCarpetasBiblioteca(propias);
    List1->addItem(limpia);
    Actualizar();
}

void FormBiblioteca::QuitarCarpeta() {
    const QListWidgetItem* item = busqueda::Seleccionado(List1);
    // The program folder cannot be removed; trying, or having nothing selected, only beeps.
    if (!item || item->text() == CarpetaPrograma()) {
        busqueda::Pitido();
        return;
    }
    QStringList propias = LeerCarpetasBiblioteca();
    propias.removeAll(item->text());
    GuardarCarpetasBiblioteca(propias);
    // The item's text has been used already; it is deleted after being taken out of the list.
    delete List1->takeItem(List1->row(item));
    Actualizar();
}

void FormBiblioteca::Actualizar() {
    // This only marks a rescan. If a job is running, the mark waits until that job ends, and
    // several requests in between produce one scan.
    actualizarPendiente_ = true;
    Siguiente();
}

void FormBiblioteca::Buscar() {
    Consulta consulta;
    std::string error;
    // The query is parsed here, on the window's thread. On error, the message is shown, nothing is
    // queued, and consulta_ keeps the last valid query.
    if (!AnalizarConsulta(PartesDeConsulta(Text1->text().toStdString()), consulta, error)) {
        Label1->setText(Utf8(error));
        busqueda::Pitido();
        return;
    }
    consulta_ = std::move(consulta);
    buscarPendiente_ = true;
    // While a job runs, a further Buscar only replaces consulta_, so just the latest query is
    // searched once the job ends.
    Siguiente();
}

// One job at a time: a look at the folders first, then the search asked for.
void FormBiblioteca::Siguiente() {
    // The order is fixed: a rescan first, then a search, then an index check, and finally
    // Terminado once nothing is left.
    if (ocupada_) return;
    if (actualizarPendiente_) {
        actualizarPendiente_ = false;
        ocupada_ = true;
        std::vector<std::string> carpetas;
        for (const QString& c : Carpetas()) carpetas.push_back(Nativa(c));
        // The new folders are set on the window's copy before it is copied into the job, so the
        // scan sees them.
        biblioteca_.PonerCarpetas(carpetas);
        Label1->setText(QStringLiteral("Buscando los textos de las carpetas ..."));
        mirando_.setFuture(QtConcurrent::run([b = biblioteca_]() mutable {
            b.Actualizar();
            return b;
        }));
        return;
    }
    if (buscarPendiente_) {
        buscarPendiente_ = false;
        ocupada_ = true;
        Label1->setText(QStringLiteral("Buscando en todos los textos ..."));
        // The job works on copies of the library and the query, so editing Text1 during a search
        // does not change the running search.
        buscando_.setFuture(QtConcurrent::run([b = biblioteca_, q = consulta_]() mutable {
            auto r = b.Buscar(q);
            return std::pair(std::move(b), std::move(r));
        }));
        return;
    }
    if (comprobarPendiente_) {
        // The list is shown; each word index is read through meanwhile, and a damaged
        // one is named when it is found.
        comprobarPendiente_ = false;
        ocupada_ = true;
        mirando_.setFuture(QtConcurrent::run([b = biblioteca_]() mutable {
            b.ComprobarIndices();
            return b;
        }));
        return;
    }
    // Emitted only when no job runs and no flag is set.
    emit Terminado();
}

void FormBiblioteca::MostrarTextos() {
    // The selection survives a rebuild because it is found again by the descriptor path kept in
    // UserRole.
    const QString actual = ListTextos->currentItem()
                               ? ListTextos->currentItem()->data(0, Qt::UserRole).toString()
                               : QString();
    ListTextos->clear();
    int listos = 0;
    for (const biblioteca::Texto& t : biblioteca_.Textos()) {
        auto* item = new QTreeWidgetItem(ListTextos);
        const QString descriptor = Nativa(t.descriptor);
        item->setText(0,
                      t.titulo.empty() ? QFileInfo(descriptor).completeBaseName() : Utf8(t.titulo));
        item->setText(1, Tamano(t.tamano));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        QString estado = Utf8(biblioteca::NombreEstado(t.estado));
        if (t.estado == biblioteca::Estado::Desfasado)
            estado += QStringLiteral(": ábralo para indexarlo de nuevo");
        else if (t.estado == biblioteca::Estado::Danado)
            estado +=
                QStringLiteral(": ") + Nativa(t.archivo) + QStringLiteral(": ") + Utf8(t.motivo);
        item->setText(2, estado);
        item->setToolTip(2, estado);
        item->setText(3, descriptor);
        item->setData(0, Qt::UserRole, descriptor);
        if (t.estado != biblioteca::Estado::Listo) item->setForeground(2, QColor(Qt::darkRed));
        if (t.estado == biblioteca::Estado::Listo) ++listos;
        if (descriptor == actual) ListTextos->setCurrentItem(item);
    }
    for (int c = 0; c < 3; ++c) ListTextos->resizeColumnToContents(c);
    // Column 2 is capped at 360 pixels so long damage reasons do not push the file column away;
    // the tooltip keeps the full text.
    ListTextos->setColumnWidth(2, std::min(ListTextos->columnWidth(2), 360));
    const int n = int(biblioteca_.Textos().size());
    // With 3 texts and 1 ready the line reads "3 textos, 1 listo para buscar.".
    Label1->setText(n == 0
                        ? QStringLiteral("Las carpetas no tienen ningún texto indexado.")
                        : busqueda::Cuenta(n, QStringLiteral("texto"), QStringLiteral("textos")) +
                              QStringLiteral(", ") +
                              busqueda::Cuenta(listos, QStringLiteral("listo para buscar."),
                                               QStringLiteral("listos para buscar.")));
}

void FormBiblioteca::MostrarResultado(const biblioteca::ResultadoBiblioteca& r) {
    // a.texto indexes biblioteca_.Textos(), which was just replaced by the copy that produced this
    // result, so the indexes match.
    const auto& textos = biblioteca_.Textos();
    ListResultados->clear();
    for (const biblioteca::AciertosTexto& a : r.textos) {
        auto* item = new QTreeWidgetItem(ListResultados);
        item->setText(0, Utf8(textos[a.texto].titulo));
        item->setText(1, QString::number(a.aciertos.size()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(0, Nativa(textos[a.texto].descriptor));
    }
    ListResultados->resizeColumnToContents(0);
    ListResultados->resizeColumnToContents(1);
    modelo_.PonerResultado(textos, r.textos);
    ListAciertos->header()->resizeSection(0, 160);
    ListAciertos->header()->resizeSection(1, 200);

    // With 5 hits in 2 of 4 texts searched, the summary reads "5 aciertos en 2 de 4 textos
    // buscados.".
    QString resumen =
        busqueda::Cuenta(r.total, QStringLiteral("acierto"), QStringLiteral("aciertos")) +
        QStringLiteral(" en %1 de ").arg(r.textos.size()) +
        busqueda::Cuenta(qint64(r.buscados), QStringLiteral("texto buscado."),
                         QStringLiteral("textos buscados."));
    // Each entry in ausentes is an index into consulta_.palabras, which holds the words in CP1252.
    for (int j : r.ausentes)
        resumen += QStringLiteral(" Ningún texto tiene «%1».")
                       .arg(Utf8(Utf8DesdeCp1252(consulta_.palabras[size_t(j)])));
    if (!r.omitidos.empty()) {
        QStringList nombres;
        for (size_t i : r.omitidos)
            nombres << QStringLiteral("%1 (%2)").arg(
                Nativa(textos[i].descriptor), Utf8(biblioteca::NombreEstado(textos[i].estado)));
        resumen += QStringLiteral(" Omitidos: ") + nombres.join(QStringLiteral("; ")) + u'.';
    }
    Label1->setText(resumen);
}

// The watcher should cover every existing folder, each text's descriptor, and its .txt file where
// one exists. Only the differences with what is already watched are removed or added.
void FormBiblioteca::Vigilar() {
    QStringList rutas;
    for (const QString& c : Carpetas())
        if (QFileInfo(c).isDir()) rutas << c;
    for (const biblioteca::Texto& t : biblioteca_.Textos()) {
        rutas << Nativa(t.descriptor);
        const QString txt = Nativa(ArchivoDelConjunto(t.base, ".txt"));
        if (QFileInfo::exists(txt)) rutas << txt;
    }
    const QStringList vigiladas = vigilante_->directories() + vigilante_->files();
    QStringList quitar, poner;
    for (const QString& r : vigiladas)
        if (!rutas.contains(r)) quitar << r;
    for (const QString& r : rutas)
        if (!vigiladas.contains(r)) poner << r;
    if (!quitar.isEmpty()) vigilante_->removePaths(quitar);
    if (!poner.isEmpty()) vigilante_->addPaths(poner);
}

void FormBiblioteca::AbrirSeleccionado() {
    const QTreeWidgetItem* item = ListTextos->currentItem();
    if (!item) {
        busqueda::Pitido();
        return;
    }
    M::LineaOrdenes = item->data(0, Qt::UserRole).toString();
    M::AbrirTexto();
}

void FormBiblioteca::AbrirAcierto(int fila) {
    ModeloAciertosBiblioteca::Acierto a;
    if (!modelo_.AciertoDe(fila, a)) return;
    const biblioteca::Texto& t = modelo_.Textos()[a.texto];
    const QString base = Nativa(t.base);
    // The text is opened unless it is already open. Nothing more happens if opening fails or opens
    // a text with another base.
    if (!(M::TextoAbierto() && M::RutaTexto == base)) {
        M::LineaOrdenes = Nativa(t.descriptor);
        if (!M::AbrirTexto() || M::RutaTexto != base) return;
    }
    // The hit list of that text, as the word window leaves it.
    const biblioteca::AciertosTexto* aciertos = nullptr;
    // If more than one entry matched, the last one would be used.
    for (const auto& r : modelo_.Resultado())
        if (r.texto == a.texto) aciertos = &r;
    if (!aciertos) return;
    // Slot 0 holds a 0 and the hits follow, so hits are counted from 1: hits 17, 40 and 93 give
    // {0, 17, 40, 93} and NumAciertos 3.
    M::Aciertos.assign(1, 0);
    M::Aciertos.insert(M::Aciertos.end(), aciertos->aciertos.begin(), aciertos->aciertos.end());
    M::NumAciertos = int32_t(aciertos->aciertos.size());
    M::NumPalabras = 0;
    for (const std::string& p : aciertos->elegidas) {
        // Empty words are skipped, and no more than 10 are kept.
        if (p.empty() || M::NumPalabras >= 10) continue;
        std::string campo = p;
        campo.resize(size_t(kLongitudPalabra), ' ');
        // The pre-increment stores the first word in slot 1. Each word is padded with spaces to
        // kLongitudPalabra first.
        M::PalabrasBusqueda[size_t(++M::NumPalabras)] = DesdeCp1252(campo);
    }
    M::ModoBusqueda = Busqueda::Palabras;
    // true signals a new hit list, so the docked panels show the whole search before the clicked
    // hit is shown.
    if (M::Marco) M::Marco->AciertosCambiados(true);
    M::MostrarAcierto(a.numero);
    // The library is its own window whose parent is the main window, which is brought back to the
    // front.
    if (auto* ventana = window()->parentWidget()) ventana->activateWindow();
}

void InstalarBiblioteca(MDIForm1& principal) {
    MDIForm1* p = &principal;
    // The slot is shared through a shared_ptr, so every copy of the action sees one window. It is
    // created on first use with the main window as parent, and shown again on later uses.
    auto ventana = std::make_shared<QPointer<FormBiblioteca>>();
    p->EstablecerAccion("mnuBibliotecaElemento", [p, ventana] {
        if (!*ventana) *ventana = new FormBiblioteca(p);
        FormBiblioteca* f = *ventana;
        f->show();
        f->raise();
        f->activateWindow();
    });
}

}  // namespace morva
