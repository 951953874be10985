// Reading navigation: the page keys grow the paragraph window at its edges; the
// next/previous commands walk the hit list of the last search.
#include <algorithm>

#include "formats/reglas.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/parrafos_internos.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::MVModulo {
namespace {

// A number as the panel writes it: one leading blank in the place of its sign.
QString ConSigno(int32_t n) {
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

void Pitido() { plataforma::dialogos().Pitido(); }

void PonerPanelBusqueda(int32_t k, int32_t n) {
    Marco->PonerPanel(QStringLiteral("TituloBusqueda"), TextoPanelBusqueda(k, n));
}

// The paragraph of hit k of the list of ModoBusqueda; 0 when k is no entry (the list
// may be shorter than its count says) or the entry names no paragraph (a citation
// without a first paragraph).
int32_t ParrafoDeAcierto(int32_t k) {
    if (ModoBusqueda == Busqueda::Palabras) {
        if (k < 1 || k > NumAciertos || k >= int32_t(Aciertos.size())) return 0;
        return std::max(Aciertos[size_t(k)], 0);
    }
    if (ModoBusqueda == Busqueda::Temas) {
        if (k < 1 || k > NumRefsTema || k >= int32_t(RefsTema.size())) return 0;
        return std::max(RefsTema[size_t(k)].Comienzo, 0);
    }
    return 0;
}

void Avanzar(int paso) {
    if (Ocupado || !Marco) return;
    if (ModoBusqueda == Busqueda::Capitulos) {
        const int32_t siguiente = ParrafoActual + paso;
        if (NumParrafos > 1 && siguiente >= 1 && siguiente <= NumParrafos) {
            ParrafoActual = siguiente;
            MostrarParrafo(ParrafoActual);
        } else {
            Pitido();
        }
        return;
    }
    const bool palabras = ModoBusqueda == Busqueda::Palabras;
    if (!palabras && ModoBusqueda != Busqueda::Temas) {
        Pitido();
        return;
    }
    const int32_t total = palabras ? NumAciertos : NumRefsTema;
    int32_t k = (palabras ? AciertoActual : RefTemaActual) + paso;
    // Entries that name no paragraph are stepped over.
    while (k >= 1 && k <= total && ParrafoDeAcierto(k) < 1) k += paso;
    if (total < 2 || ParrafoDeAcierto(k) < 1) {
        Pitido();
        return;
    }
    MostrarAcierto(k);
}

// Position of paragraph n and the length up to the next one (or to the end of the text).
bool Bloque(int32_t n, int64_t& posicion, int64_t& longitud) {
    RangoParrafos rango;
    if (!RangoLeido(PeticionRango{n}, rango)) return false;
    posicion = rango.posicion;
    longitud = rango.fin - rango.posicion;
    return true;
}

void PanelesDeTitulos() {
    Marco->PonerPanel(QStringLiteral("TituloLibro"), TituloLibroActual);
    Marco->PonerPanel(QStringLiteral("TituloCapitulo"), TituloCapituloActual);
}

// Reads paragraph n as a block with its markers blanked, and remembers where it lies.
bool LeerParrafoBlanqueado(int32_t n, QString& bloque) {
    int64_t posicion = 0, longitud = 0;
    if (!Bloque(n, posicion, longitud) || !LeerBloque(posicion, longitud, bloque)) return false;
    PosicionBloque = int32_t(posicion);
    LongitudBloque = int32_t(longitud);
    reglas::BlanquearMarcas(bloque);
    return true;
}

bool MostrarAnteriorInterno(int32_t n) {
    QString bloque;
    if (!LeerParrafoBlanqueado(n, bloque)) return false;
    LongitudVentana += int32_t(bloque.size());
    RichTextBox& v = Marco->Vista();
    v.SetText(bloque + v.Text());
    v.SetTag(TituloTexto);
    v.setFocus();
    SeguirCursor = true;
    ActualizarUbicacion();
    PanelesDeTitulos();
    return true;
}

bool MostrarSiguienteInterno(int32_t n) {
    QString bloque;
    if (!LeerParrafoBlanqueado(n, bloque)) return false;
    RichTextBox& v = Marco->Vista();
    v.SetSelStart(v.Longitud());
    v.SetSelTextEnFuente(bloque, NombreFuente, TamanoFuente);
    LongitudVentana = v.Longitud();
    v.SetTag(TituloTexto);
    SeguirCursor = true;
    ActualizarUbicacion();
    PanelesDeTitulos();
    return true;
}

}  // namespace

QString TextoPanelBusqueda(int32_t k, int32_t n) {
    return QStringLiteral("Párrafo ") + ConSigno(k) + QStringLiteral(" de ") + ConSigno(n);
}

bool MostrarAcierto(int32_t k) {
    if (Ocupado || !Marco) return false;
    const int32_t n = ParrafoDeAcierto(k);
    if (n < 1) {
        Pitido();
        return false;
    }
    // Asked before the hit changes: going back to the editing leaves the list where it was.
    if (!DejarModificacion(false)) return false;
    const bool palabras = ModoBusqueda == Busqueda::Palabras;
    if (palabras) {
        Marco->PonerPanel(QStringLiteral("TituloBusqueda"), QString());
        AciertoActual = k;
    } else {
        RefTemaActual = int16_t(k);
    }
    ParrafoActual = n;
    MostrarParrafo(ParrafoActual);
    PonerPanelBusqueda(k, palabras ? NumAciertos : NumRefsTema);
    Marco->AciertosCambiados(false);
    return true;
}

void ResultadoSiguiente() { Avanzar(+1); }
void ResultadoAnterior() { Avanzar(-1); }

void MostrarAnterior(int32_t n) {
    if (Marco && TablaParrafos) MostrarAnteriorInterno(n);
}

void MostrarSiguiente(int32_t n) {
    if (Marco && TablaParrafos) MostrarSiguienteInterno(n);
}

bool TeclaEnVista(int tecla, Qt::KeyboardModifiers modificadores) {
    if (!Marco) return false;
    RichTextBox& v = Marco->Vista();
    const auto mods = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Reading on: the text beyond what the view holds comes in before the view moves, and
    // a caret left out of sight by the wheel starts from the part in sight.
    const bool abajo = tecla == Qt::Key_Down || tecla == Qt::Key_PageDown;
    const bool arriba = tecla == Qt::Key_Up || tecla == Qt::Key_PageUp;
    if (mods == Qt::NoModifier && (abajo || arriba) && LlenarVentana && v.Locked()) {
        SeguirYRecortarLectura(abajo ? 1 : -1);
        const QRect visible = v.viewport()->rect();
        if (!visible.intersects(v.cursorRect()))
            v.SetSelStart(
                v.cursorForPosition(abajo ? visible.topLeft() : visible.bottomLeft()).position());
    }
    // From chapter to chapter.
    if ((tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) && mods == Qt::AltModifier) {
        SaltarCapitulo(tecla == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    PosicionCursor = v.SelStart();
    if (tecla == Qt::Key_PageUp && mods == Qt::NoModifier && PosicionCursor == 0 &&
        NumParrafos > 1 && PrimerParrafo > 1 && TablaParrafos) {
        --PrimerParrafo;
        if (!MostrarAnteriorInterno(PrimerParrafo)) ++PrimerParrafo;
        Marco->PonerPanel(QStringLiteral("TituloBusqueda"), QString());
        return true;
    }
    if (tecla == Qt::Key_PageDown && mods == Qt::NoModifier && PosicionCursor >= LongitudVentana &&
        NumParrafos > 1 && UltimoParrafo < NumParrafos && TablaParrafos) {
        ++UltimoParrafo;
        if (!MostrarSiguienteInterno(UltimoParrafo)) --UltimoParrafo;
        return true;
    }
    v.setFocus();
    if ((tecla == Qt::Key_Up || tecla == Qt::Key_PageUp) && mods == Qt::ControlModifier) {
        ResultadoAnterior();
        return true;
    }
    if ((tecla == Qt::Key_Down || tecla == Qt::Key_PageDown) && mods == Qt::ControlModifier) {
        ResultadoSiguiente();
        return true;
    }
    return false;
}

}  // namespace morva::MVModulo
