// The paragraph window: a run of consecutive paragraphs cut out of the .txt by byte
// position, markers blanked, one character per byte.
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <climits>
#include <cmath>

#include "base/color.hpp"
#include "busqueda/contexto.hpp"
#include "formats/reglas.hpp"
#include "lugares/capitulos.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/parrafos_internos.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::MVModulo {

using plataforma::Icono;

namespace {

// The field "Titulo" of the row on which t stands, blanks trimmed as stored.
QString Titulo(const Tabla& t) { return DesdeCp1252(reglas::RecortarBlancos(t.Texto("Titulo"))); }

}  // namespace

void AvisarFallo(const QString& archivo, const QString& motivo) {
    plataforma::MsgBox(archivo + FinLinea + motivo, Icono::Error);
}

bool PosicionDe(int32_t n, int64_t& posicion) {
    if (!TablaParrafos) return false;
    Tabla& p = *TablaParrafos;
    p.SeleccionarIndice("IdParrafo");
    if (!p.Buscar(Tabla::Comparacion::Igual, int64_t(n))) return false;
    posicion = p.Entero("Posicion");
    return true;
}

bool RangoLeido(const PeticionRango& peticion, RangoParrafos& rango) {
    rango = RangoAMostrar(peticion, NumParrafos, LongitudTexto,
                          [](int64_t k) -> std::optional<int64_t> {
                              int64_t posicion = 0;
                              if (k > INT32_MAX || !PosicionDe(int32_t(k), posicion)) return {};
                              return posicion;
                          });
    using Fallo = RangoParrafos::Fallo;
    const QString cap = RutaArchivo(QStringLiteral(".cap"));
    if (rango.fallo == Fallo::FaltaParrafo)
        AvisarFallo(
            cap,
            QStringLiteral("El almacén de capítulos no tiene el párrafo %1.").arg(rango.parrafo));
    else if (rango.fallo == Fallo::FueraDelTexto)
        AvisarFallo(cap, QStringLiteral("El almacén de capítulos no corresponde al texto: el "
                                        "párrafo %1 va de la posición %2 a la %3 y el texto "
                                        "tiene %4 bytes. Indexe el texto de nuevo.")
                             .arg(rango.parrafo)
                             .arg(rango.posicion)
                             .arg(rango.fin)
                             .arg(LongitudTexto));
    return rango.fallo == Fallo::Ninguno;
}

bool LeerBloque(int64_t posicion, int64_t longitud, QString& bloque) {
    const QString ruta = RutaArchivo(QStringLiteral(".txt"));
    QFile f(ruta);
    // Only a regular file is opened: a FIFO put in the text's place would never answer.
    if (posicion < 0 || longitud < 0 || !QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly) ||
        posicion > f.size() || !f.seek(posicion)) {
        AvisarFallo(ruta,
                    QStringLiteral("No se puede leer el texto en la posición %1.").arg(posicion));
        return false;
    }
    // The text may have changed since it was opened: what is asked never goes past its end.
    const QByteArray bytes = f.read(std::min<qint64>(longitud, f.size() - posicion));
    if (f.error() != QFileDevice::NoError) {
        AvisarFallo(ruta,
                    QStringLiteral("No se puede leer el texto en la posición %1.").arg(posicion));
        return false;
    }
    bloque = DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
    return true;
}

namespace {

// Adds the paragraphs that follow the window until the view's text reaches fondo (in the
// document's coordinates) or the text ends. Each round reads the bytes that would fill
// the room left with whole lines, so most take one read and one layout.
void AnadirHasta(RichTextBox& v, double fondo) {
    QTextDocument& doc = *v.document();
    auto alto = [&doc] { return doc.documentLayout()->documentSize().height(); };
    const QSize visible = v.viewport()->size();
    const QFontMetricsF medidas(v.font());
    const double columnas = std::max(1.0, visible.width() / medidas.averageCharWidth());
    Tabla& p = *TablaParrafos;
    while (alto() < fondo && UltimoParrafo < NumParrafos) {
        const double lineas = std::ceil((fondo - alto()) / medidas.lineSpacing());
        const int64_t buscados = int64_t(lineas * columnas);
        int64_t desde = 0;
        if (!PosicionDe(UltimoParrafo + 1, desde)) break;
        int32_t k = UltimoParrafo + 1;
        int64_t hasta = LongitudTexto;
        for (p.MoverSiguiente(); p.EnFila(); p.MoverSiguiente()) {
            hasta = p.Entero("Posicion");
            if (hasta - desde >= buscados) break;
            ++k;
            hasta = LongitudTexto;
        }
        QString bloque;
        if (hasta < desde || !LeerBloque(desde, hasta - desde, bloque)) break;
        reglas::BlanquearMarcas(bloque);
        // Inserted without moving the reader's caret.
        QTextCharFormat formato;
        formato.setFontFamilies(QStringList{NombreFuente});
        formato.setFontPointSize(double(TamanoFuente) * v.Escala());
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        c.insertText(TextoAVista(bloque), formato);
        UltimoParrafo = std::min(k, NumParrafos);
        PosicionBloque = int32_t(desde);
        LongitudBloque = int32_t(hasta - desde);
    }
    LongitudVentana = v.Longitud();
}

// The view full: the paragraphs after the window are added, as the 250-byte rule adds
// short ones, until the text reaches the bottom of the part of it in sight; those that
// would only lie below that are left out. Each round reads the bytes that would fill
// the empty part of the view with whole lines, so most windows take one read and one
// layout. The view's scrolling is left as it was. True when paragraphs were added.
bool LlenarVista(RichTextBox& v) {
    const QSize visible = v.viewport()->size();
    if (!v.isVisible() || visible.height() <= 0 || visible.width() <= 0) return false;
    QTextDocument& doc = *v.document();
    QScrollBar& barra = *v.verticalScrollBar();
    const int desplazamiento = barra.value();
    // The bottom of what is in sight, in the document's own coordinates.
    const double fondo = desplazamiento + visible.height();
    const int32_t ultimoAntes = UltimoParrafo;
    int64_t inicioVentana = 0;
    if (!PosicionDe(PrimerParrafo, inicioVentana)) return false;

    Tabla& p = *TablaParrafos;
    AnadirHasta(v, fondo);

    // The paragraph that holds the last character in sight; the ones added after it go.
    if (UltimoParrafo > ultimoAntes) {
        const int enBorde =
            doc.documentLayout()->hitTest(QPointF(visible.width() - 1, fondo - 1), Qt::FuzzyHit);
        const int32_t ultimoVisto = ParrafoEnPosicion(p, inicioVentana + enBorde, NumParrafos);
        int64_t corte = 0;
        if (ultimoVisto >= ultimoAntes && ultimoVisto < UltimoParrafo &&
            PosicionDe(ultimoVisto + 1, corte)) {
            QTextCursor c(&doc);
            c.setPosition(int(corte - inicioVentana));
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            UltimoParrafo = ultimoVisto;
        }
    }
    barra.setValue(desplazamiento);
    LongitudVentana = v.Longitud();
    return UltimoParrafo > ultimoAntes;
}

}  // namespace

bool MostrarParrafo(int32_t n) {
    if (!Marco || !TablaParrafos) return false;
    if (!DejarModificacion(false)) return false;
    // (Before any seek below: finding the place on view moves the cursor's index.)
    if (AlSaltar && Marco->Vista().Locked() && n >= 1 && n <= NumParrafos)
        AlSaltar(ParrafoEnPantalla(), n);
    PeticionRango peticion{n};
    // A topic reference is always shown whole.
    if (ModoBusqueda == Busqueda::Temas && RefTemaActual >= 1 &&
        RefTemaActual < int(RefsTema.size()))
        peticion.finalTema = RefsTema[size_t(RefTemaActual)].Final;
    // A paragraph whose title is in brackets is shown with the ones after it, 250 bytes or more.
    if (TituloParrafoActual.startsWith(u'[')) peticion.minimoBytes = 250;
    RangoParrafos rango;
    if (!RangoLeido(peticion, rango)) return false;
    const int64_t posicion = rango.posicion;
    const int64_t longitud = rango.fin - rango.posicion;

    QString bloque;
    if (!LeerBloque(posicion, longitud, bloque)) return false;

    PrimerParrafo = n;
    UltimoParrafo = rango.ultimo;
    PosicionBloque = int32_t(posicion);
    LongitudBloque = int32_t(longitud);
    LongitudVentana = int32_t(bloque.size());
    reglas::BlanquearMarcas(bloque);

    RichTextBox& v = Marco->Vista();
    SeguirCursor = false;
    // Leaving the editing of the whole text: what the view held is gone (the commands of
    // reading come back with the lock).
    if (!v.Locked()) EdicionSinGuardar = false;
    v.SetLocked(true);
    v.SetText(bloque);
    v.SetTag(TituloTexto);

    v.verticalScrollBar()->setValue(0);
    const bool crecida = LlenarVentana && LlenarVista(v);

    ActualizarOrdenes();

    PosicionCursor = 0;
    if (ModoBusqueda == Busqueda::Palabras) MarcarPalabras();
    // The colouring leaves the caret on the last word coloured; in a filled view that may
    // lie paragraphs below the one asked for, which must stay at the top.
    if (crecida) {
        v.SetSelStart(0);
        v.verticalScrollBar()->setValue(0);
        // The filling leaves the caret where it was; the place the panel named is gone all
        // the same, as when the caret moves.
        Marco->PonerPanel(QStringLiteral("TituloBusqueda"), QString());
    }

    BuscarTitulos(ParrafoActual);
    Marco->PonerPanel(QStringLiteral("TituloLibro"), TituloLibroActual);
    Marco->PonerPanel(QStringLiteral("TituloCapitulo"), TituloCapituloActual);

    v.setFocus();
    // A window that grew to fill the view spans several paragraphs: the caret tells
    // which one it is in, as after the page keys.
    SeguirCursor = crecida;
    ParrafoCursor = 0;
    return true;
}

void BuscarTitulos(int32_t n) {
    TituloLibroActual.clear();
    TituloCapituloActual.clear();
    TituloParrafoActual.clear();
    if (!TablaLibros || !TablaCapitulos || !TablaParrafos) return;
    Tabla& l = *TablaLibros;
    Tabla& c = *TablaCapitulos;
    Tabla& p = *TablaParrafos;
    l.SeleccionarIndice("IdLibro");
    c.SeleccionarIndice("IdCapitulo");
    p.SeleccionarIndice("IdParrafo");

    if (!p.Buscar(Tabla::Comparacion::Igual, int64_t(n))) return;
    const int64_t capitulo = p.Entero("IdCapitulo");
    const int64_t libro = p.Entero("IdLibro");
    TituloParrafoActual = Titulo(p);
    // A heading (a book, chapter or chapter-list marker) has no paragraph title.
    if (reglas::EsMarcaEn(TituloParrafoActual, 0) &&
        TituloParrafoActual[1] != QLatin1Char(reglas::kMarcaParrafo))
        TituloParrafoActual.clear();

    if (l.Buscar(Tabla::Comparacion::Igual, libro)) TituloLibroActual = Titulo(l);
    if (capitulo > 0 && c.Buscar(Tabla::Comparacion::Igual, capitulo))
        TituloCapituloActual = Titulo(c);
}

void ActualizarUbicacion() {
    if (!Marco || !TablaParrafos) return;
    Tabla& p = *TablaParrafos;
    int64_t inicio = 0;
    // An editable view holds the whole text from its first byte, the lines before the
    // first marker included.
    if (Marco->Vista().Locked() && !PosicionDe(PrimerParrafo, inicio)) return;
    const int32_t c = ParrafoEnPosicion(p, inicio + Marco->Vista().SelStart(), NumParrafos);
    ParrafoCursor = c;
    if (c > 0) BuscarTitulos(c);
    Marco->PonerPanel(QStringLiteral("TituloLibro"), TituloLibroActual);
    Marco->PonerPanel(QStringLiteral("TituloCapitulo"), TituloCapituloActual);
}

void ActualizarUbicacionEnPantalla() {
    if (!Marco || !TablaParrafos || !Marco->Vista().Locked()) return;
    RichTextBox& v = Marco->Vista();
    // The caret in sight tells the place, as always; moved away from it by the wheel or
    // the bar, the paragraph on top does.
    if (v.viewport()->rect().intersects(v.cursorRect())) return;
    const int32_t c = ParrafoEnPantalla();
    if (c < 1) return;
    BuscarTitulos(c);
    Marco->PonerPanel(QStringLiteral("TituloLibro"), TituloLibroActual);
    Marco->PonerPanel(QStringLiteral("TituloCapitulo"), TituloCapituloActual);
}

void CompletarVista() {
    if (!LlenarVentana || !Marco || !TablaParrafos || Ocupado || !TextoAbierto()) return;
    RichTextBox& v = Marco->Vista();
    if (!v.Locked() || PrimerParrafo < 1) return;
    const int caret = v.SelStart();
    const int desplazamiento = v.verticalScrollBar()->value();
    const bool seguir = SeguirCursor;
    SeguirCursor = false;  // the caret's moves here are not the reader's
    if (LlenarVista(v)) {
        if (ModoBusqueda == Busqueda::Palabras) MarcarPalabras();
        v.SetSelStart(caret);
        v.verticalScrollBar()->setValue(desplazamiento);
        SeguirCursor = true;
        return;
    }
    SeguirCursor = seguir;
}

namespace {

double AltoDocumento(const RichTextBox& v) {
    return v.document()->documentLayout()->documentSize().height();
}

// The paragraph that holds the character of the view at the document's height y.
int32_t ParrafoEnAltura(RichTextBox& v, int64_t inicioVentana, double y) {
    const int c = v.document()->documentLayout()->hitTest(QPointF(1, y), Qt::FuzzyHit);
    return ParrafoEnPosicion(*TablaParrafos, inicioVentana + std::max(c, 0), NumParrafos);
}

// Paragraphs before the window, about a screen of them, put in front of it; the part in
// sight stays where it was.
void AnadirDelante(RichTextBox& v, QScrollBar& barra, int64_t inicioVentana) {
    const QSize visible = v.viewport()->size();
    const QFontMetricsF medidas(v.font());
    const double columnas = std::max(1.0, visible.width() / medidas.averageCharWidth());
    const int64_t buscados =
        int64_t(std::ceil(visible.height() / medidas.lineSpacing()) * columnas);
    Tabla& p = *TablaParrafos;
    int32_t j = PrimerParrafo - 1;
    int64_t desde = 0;
    if (!PosicionDe(j, desde)) return;
    for (p.MoverAnterior(); p.EnFila() && j > 1 && inicioVentana - desde < buscados;
         p.MoverAnterior()) {
        desde = p.Entero("Posicion");
        --j;
    }
    QString bloque;
    if (desde > inicioVentana || !LeerBloque(desde, inicioVentana - desde, bloque)) return;
    reglas::BlanquearMarcas(bloque);
    const int desplazamiento = barra.value();
    const double antes = AltoDocumento(v);
    QTextCharFormat formato;
    formato.setFontFamilies(QStringList{NombreFuente});
    formato.setFontPointSize(double(TamanoFuente) * v.Escala());
    QTextCursor c(v.document());
    c.setPosition(0);
    c.insertText(TextoAVista(bloque), formato);
    PrimerParrafo = j;
    barra.setValue(desplazamiento + int(std::lround(AltoDocumento(v) - antes)));
}

// Takes out the paragraphs of the window that lie wholly above the document's height y;
// the part in sight stays where it was.
void QuitarDelante(RichTextBox& v, QScrollBar& barra, int64_t inicioVentana, double y) {
    const int32_t k = ParrafoEnAltura(v, inicioVentana, y);
    int64_t corte = 0;
    if (k <= PrimerParrafo || k > UltimoParrafo || !PosicionDe(k, corte)) return;
    // The removal scrolls the view at once (clamped to the shorter text): the place is
    // taken before it.
    const int desplazamiento = barra.value();
    const double antes = AltoDocumento(v);
    QTextCursor c(v.document());
    c.setPosition(0);
    c.setPosition(int(corte - inicioVentana), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    PrimerParrafo = k;
    barra.setValue(desplazamiento - int(std::lround(antes - AltoDocumento(v))));
}

// Takes out the paragraphs of the window that lie wholly below the document's height y.
void QuitarDetras(RichTextBox& v, int64_t inicioVentana, double y) {
    const int32_t k = ParrafoEnAltura(v, inicioVentana, y);
    int64_t corte = 0;
    if (k < PrimerParrafo || k >= UltimoParrafo || !PosicionDe(k + 1, corte)) return;
    QTextCursor c(v.document());
    c.setPosition(int(corte - inicioVentana));
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    UltimoParrafo = k;
}

}  // namespace

void SeguirLectura(int sentido) {
    static bool dentro = false;
    if (dentro || !LlenarVentana || !Marco || !TablaParrafos || Ocupado || !TextoAbierto()) return;
    RichTextBox& v = Marco->Vista();
    const int alto = v.viewport()->height();
    if (!v.Locked() || PrimerParrafo < 1 || !v.isVisible() || alto <= 0) return;
    dentro = true;
    const bool seguir = SeguirCursor;
    SeguirCursor = false;  // the caret's moves here are not the reader's
    QScrollBar& barra = *v.verticalScrollBar();
    int64_t inicio = 0;
    if (sentido >= 0 && UltimoParrafo < NumParrafos &&
        AltoDocumento(v) - (barra.value() + alto) < alto)
        AnadirHasta(v, barra.value() + 2.0 * alto);
    if (sentido <= 0 && PrimerParrafo > 1 && barra.value() < alto &&
        PosicionDe(PrimerParrafo, inicio))
        AnadirDelante(v, barra, inicio);
    LongitudVentana = v.Longitud();
    SeguirCursor = seguir;
    dentro = false;
}

void RecortarLectura() {
    if (!LlenarVentana || !Marco || !TablaParrafos || Ocupado || !TextoAbierto()) return;
    RichTextBox& v = Marco->Vista();
    const int alto = v.viewport()->height();
    if (!v.Locked() || PrimerParrafo < 1 || !v.isVisible() || alto <= 0) return;
    const bool seguir = SeguirCursor;
    SeguirCursor = false;
    QScrollBar& barra = *v.verticalScrollBar();
    // The view holds what is in sight and a few screens about it, however far one reads.
    int64_t inicio = 0;
    if (PosicionDe(PrimerParrafo, inicio)) {
        if (barra.value() > 3 * alto) QuitarDelante(v, barra, inicio, barra.value() - 2.0 * alto);
        if (AltoDocumento(v) - (barra.value() + alto) > 4.0 * alto)
            QuitarDetras(v, inicio, barra.value() + 3.0 * alto);
    }
    LongitudVentana = v.Longitud();
    SeguirCursor = seguir;
}

void SeguirYRecortarLectura(int sentido) {
    SeguirLectura(sentido);
    if (Marco && Marco->Vista().Locked())
        QTimer::singleShot(0, &Marco->Vista(), [] { RecortarLectura(); });
}

bool SaltarCapitulo(int sentido) {
    if (!Marco || !TablaParrafos || !TextoAbierto() || !Marco->Vista().Locked()) return false;
    const int32_t actual = ParrafoEnPantalla();
    Tabla& p = *TablaParrafos;
    p.SeleccionarIndice("IdParrafo");
    if (actual < 1 || !p.Buscar(Tabla::Comparacion::Igual, int64_t(actual))) return false;
    // The heading of a chapter or of a book: 'C' or 'L'; 0 for any other paragraph.
    auto encabezado = [&p]() -> char {
        const std::string titulo = p.Texto("Titulo");
        const std::string_view t = reglas::RecortarBlancos(titulo);
        return t.size() >= 2 && t[0] == '#' && (t[1] == 'C' || t[1] == 'L') ? t[1] : 0;
    };
    int32_t destino = 0;
    if (sentido > 0) {
        // The next heading; a book's followed by its first chapter's: the chapter's.
        for (p.MoverSiguiente(); p.EnFila(); p.MoverSiguiente()) {
            if (!encabezado()) continue;
            destino = int32_t(p.Entero("IdParrafo"));
            if (encabezado() == 'L') {
                p.MoverSiguiente();
                if (p.EnFila() && encabezado() == 'C') destino = int32_t(p.Entero("IdParrafo"));
            }
            break;
        }
    } else {
        // The heading of the chapter being read; from that heading itself, the one before
        // (a book's heading right before it passed over).
        int32_t siguiente = encabezado() ? actual : 0;
        for (p.MoverAnterior(); p.EnFila(); p.MoverAnterior()) {
            const char e = encabezado();
            if (!e) continue;
            const int32_t n = int32_t(p.Entero("IdParrafo"));
            if (siguiente == 0) {
                destino = n;
                break;
            }
            // A book's heading just before the chapter's: look further back.
            if (e == 'L' && n == siguiente - 1) {
                siguiente = n;
                continue;
            }
            destino = n;
            break;
        }
    }
    if (destino < 1 || destino > NumParrafos) {
        plataforma::dialogos().Pitido();
        return false;
    }
    ModoBusqueda = Busqueda::Capitulos;
    ParrafoActual = destino;
    return MostrarParrafo(destino);
}

bool UbicacionEnLectura(UbicacionLectura& u) {
    if (!LlenarVentana || !Marco || !TablaParrafos || !TablaLibros || !TextoAbierto()) return false;
    RichTextBox& v = Marco->Vista();
    int64_t inicio = 0;
    if (!v.Locked() || PrimerParrafo < 1 || !PosicionDe(PrimerParrafo, inicio)) return false;
    const int enPantalla = v.cursorForPosition(QPoint(0, 0)).position();
    const int alPie =
        v.cursorForPosition(QPoint(v.viewport()->width() - 1, v.viewport()->height() - 1))
            .position();
    u.arriba = inicio + enPantalla;
    u.pantalla = std::max(1, alPie - enPantalla);
    // The book of the paragraph in sight: from its heading to the next book's.
    int64_t desde = 0, hasta = LongitudTexto;
    Tabla& p = *TablaParrafos;
    const int32_t k = ParrafoEnPosicion(p, u.arriba, NumParrafos);
    p.SeleccionarIndice("IdParrafo");
    Tabla& libros = *TablaLibros;
    libros.SeleccionarIndice("IdLibro");
    int64_t posicion = 0;
    if (k >= 1 && p.Buscar(Tabla::Comparacion::Igual, int64_t(k)) &&
        libros.Buscar(Tabla::Comparacion::Igual, p.Entero("IdLibro"))) {
        if (PosicionDe(int32_t(libros.Entero("IdParrafo")), posicion) && posicion <= u.arriba)
            desde = posicion;
        libros.MoverSiguiente();
        if (libros.EnFila() && PosicionDe(int32_t(libros.Entero("IdParrafo")), posicion) &&
            posicion > u.arriba)
            hasta = posicion;
    }
    u.desde = desde;
    u.hasta = std::max(hasta, u.arriba + 1);
    return true;
}

bool IrAPosicionLectura(int64_t posicion) {
    if (!TablaParrafos || !TextoAbierto()) return false;
    const int32_t k = ParrafoEnPosicion(*TablaParrafos, posicion, NumParrafos);
    if (k < 1) return false;
    ModoBusqueda = ModoBusqueda == Busqueda::Palabras ? Busqueda::Palabras : Busqueda::Capitulos;
    ParrafoActual = k;
    return MostrarParrafo(k);
}

int32_t ParrafoEnPantalla() {
    if (!Marco || !TablaParrafos || NumParrafos < 1 || PrimerParrafo < 1) return 0;
    int64_t inicio = 0;
    if (!PosicionDe(PrimerParrafo, inicio)) return 0;
    const int arriba = Marco->Vista().cursorForPosition(QPoint(0, 0)).position();
    return ParrafoEnPosicion(*TablaParrafos, inicio + arriba, NumParrafos);
}

void MarcarPalabras() {
    if (!Marco || NumPalabras < 1) return;
    RichTextBox& v = Marco->Vista();
    std::vector<std::string> palabras;
    const int cuantas = std::min<int>(NumPalabras, int(PalabrasBusqueda.size()) - 1);
    for (int i = 1; i <= cuantas; ++i)
        palabras.push_back(plataforma::ACp1252(PalabrasBusqueda[size_t(i)]));
    Ocupado = true;
    for (const auto& [desde, largo] : LugaresDePalabras(plataforma::ACp1252(v.Text()), palabras)) {
        v.SetSelStart(desde);
        v.SetSelLength(largo);
        v.SetSelColor(kColorBusqueda);
        v.SetSelBold(true);
    }
    Ocupado = false;
}

void CambioEnVista() {
    if (!Marco || Marco->Vista().Locked()) return;
    EdicionSinGuardar = true;
    ActualizarOrdenes();
}

void CambioDeSeleccion() {
    if (!Marco) return;
    Marco->PonerPanel(QStringLiteral("TituloBusqueda"), QString());
    ActualizarOrdenes();
    if (SeguirCursor) ActualizarUbicacion();
}

}  // namespace morva::MVModulo
