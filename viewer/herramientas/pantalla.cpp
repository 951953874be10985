#include "viewer/herramientas/pantalla.hpp"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "base/color.hpp"
#include "platform/aplicacion.hpp"
#include "platform/unidades.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::herramientas {
namespace {

namespace MV = MVModulo;

// Up to this position the caret is put exactly where it is asked.
constexpr int32_t kPosicionExacta = 31999;
// How far past the position SituarCursor looks for a blank.
constexpr int32_t kAlcanceBlanco = 50;

// Weight, slant and colour of one run, what its own format leaves unset taken from the
// view's default font and text colour.
struct Aspecto {
    bool negrita, cursiva;
    int32_t color;
};

Aspecto AspectoDe(const QTextCharFormat& f, const RichTextBox& vista) {
    const QFont base = vista.font();
    Aspecto a{};
    a.negrita =
        f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
    a.cursiva = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    a.color = f.hasProperty(QTextFormat::ForegroundBrush) ? NumeroDesdeColor(f.foreground().color())
                                                          : vista.ColorLetraBase();
    return a;
}

// Runs the change on the whole view with the busy pointer, the caret put back at the start
// of the selection with nothing selected, and the view scrolled to it.
template <typename F>
void SobreTodaLaVista(RichTextBox& vista, F&& cambiar) {
    plataforma::CursorOcupado ocupado;
    const int posicion = vista.SelStart();
    vista.SetSelStart(posicion);
    cambiar();
    vista.SetSelStart(posicion);
    vista.ensureCursorVisible();
}

}  // namespace

bool EsMarcaBusqueda(const QTextCharFormat& formato) {
    return formato.hasProperty(QTextFormat::ForegroundBrush) &&
           NumeroDesdeColor(formato.foreground().color()) == kColorBusqueda;
}

FormatoSeleccion LeerFormatoSeleccion(const RichTextBox& vista) {
    // The view's own font and text colour: what shows where nothing else is set.
    const FormatoSeleccion base{vista.font().bold(), vista.font().italic(), vista.ColorLetraBase()};
    const QTextCursor c = vista.textCursor();
    if (!c.hasSelection()) {
        if (EsMarcaBusqueda(c.charFormat())) return base;
        const Aspecto a = AspectoDe(c.charFormat(), vista);
        return {a.negrita, a.cursiva, a.color};
    }
    const int inicio = c.selectionStart(), fin = c.selectionEnd();
    std::optional<Aspecto> primero;
    bool negrita = true, cursiva = true, color = true;
    const QTextDocument* d = vista.document();
    for (QTextBlock b = d->findBlock(inicio); b.isValid() && b.position() < fin; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || fr.position() + fr.length() <= inicio) continue;
            if (fr.position() >= fin) break;
            // The marks of the word search are the search's, not the text's.
            if (EsMarcaBusqueda(fr.charFormat())) continue;
            const Aspecto a = AspectoDe(fr.charFormat(), vista);
            if (!primero) {
                primero = a;
                continue;
            }
            negrita = negrita && primero->negrita == a.negrita;
            cursiva = cursiva && primero->cursiva == a.cursiva;
            color = color && primero->color == a.color;
        }
    }
    if (!primero) return base;  // only marks, or only line ends
    FormatoSeleccion r{primero->negrita, primero->cursiva, primero->color};
    if (!negrita) r.negrita.reset();
    if (!cursiva) r.cursiva.reset();
    if (!color) r.color.reset();
    return r;
}

QFont FuenteDeEleccion(const plataforma::EleccionFuente& e, const QFont& base) {
    QFont f = base;
    f.setFamilies(QStringList{e.nombre});
    f.setPointSizeF(e.puntos);
    f.setBold(e.negrita);
    f.setItalic(e.cursiva);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

void AplicarFuente(RichTextBox& vista, const QFont& fuente, int32_t colorLetra) {
    SobreTodaLaVista(vista, [&] {
        vista.EstablecerFuenteBase(fuente);
        vista.EstablecerColoresBase(colorLetra, vista.BackColor());
        vista.CambiarFormatos([](QTextCharFormat& f) {
            bool cambiado = false;
            auto quitar = [&](QTextFormat::Property p) {
                if (!f.hasProperty(p)) return;
                f.clearProperty(p);
                cambiado = true;
            };
            for (QTextFormat::Property p :
                 {QTextFormat::FontFamily, QTextFormat::FontFamilies, QTextFormat::FontPointSize,
                  QTextFormat::FontPixelSize, QTextFormat::FontSizeAdjustment,
                  QTextFormat::FontItalic, QTextFormat::FontUnderline,
                  QTextFormat::TextUnderlineStyle, QTextFormat::FontStrikeOut})
                quitar(p);
            if (!EsMarcaBusqueda(f)) {
                quitar(QTextFormat::FontWeight);
                quitar(QTextFormat::ForegroundBrush);
            }
            return cambiado;
        });
    });
}

void AplicarColorLetra(RichTextBox& vista, int32_t color) {
    SobreTodaLaVista(vista, [&] {
        vista.EstablecerColoresBase(color, vista.BackColor());
        vista.CambiarFormatos([](QTextCharFormat& f) {
            if (!f.hasProperty(QTextFormat::ForegroundBrush) || EsMarcaBusqueda(f)) return false;
            f.clearProperty(QTextFormat::ForegroundBrush);
            return true;
        });
    });
}

bool CambiarFuente() {
    if (!MV::Marco) return false;
    RichTextBox& vista = MV::Marco->Vista();
    // A selection that mixes weights or slants offers what the text shows in general:
    // the view's own font.
    const FormatoSeleccion sel = LeerFormatoSeleccion(vista);
    plataforma::EleccionFuente inicial;
    inicial.nombre = MV::NombreFuente;
    inicial.puntos = double(MV::TamanoFuente);
    inicial.negrita = sel.negrita.value_or(vista.font().bold());
    inicial.cursiva = sel.cursiva.value_or(vista.font().italic());
    inicial.color = MV::ColorLetra;
    ColorDialogo = MV::ColorLetra;

    const auto eleccion = plataforma::dialogos().ElegirFuente(inicial);
    if (!eleccion) return false;
    if (eleccion->nombre.trimmed().isEmpty() ||
        !(eleccion->puntos > 0 && eleccion->puntos <= kTamanoFuenteMaximo))
        return false;
    MV::NombreFuente = eleccion->nombre;
    MV::TamanoFuente = float(eleccion->puntos);
    MV::ColorLetra = eleccion->color;
    ColorDialogo = eleccion->color;
    AplicarFuente(vista, FuenteDeEleccion(*eleccion, vista.font()), MV::ColorLetra);
    return true;
}

bool CambiarColorTexto() {
    if (!MV::Marco) return false;
    RichTextBox& vista = MV::Marco->Vista();
    // A selection of several colours offers the colour of the text in general.
    ColorDialogo = LeerFormatoSeleccion(vista).color.value_or(MV::ColorLetra);
    const auto color = plataforma::dialogos().ElegirColor(ColorDialogo);
    if (!color) return false;
    MV::ColorLetra = *color;
    ColorDialogo = *color;
    AplicarColorLetra(vista, *color);
    return true;
}

bool CambiarColorFondo() {
    if (!MV::Marco) return false;
    const auto color = plataforma::dialogos().ElegirColor(ColorDialogo);
    if (!color) return false;
    MV::ColorFondoTexto = *color;
    ColorDialogo = *color;
    MV::Marco->Vista().SetBackColor(*color);
    return true;
}

namespace {

void PonerEscala(double escala) {
    MV::EscalaVista = escala;
    GuardarEscala(escala);
    if (!MV::Marco) return;
    RichTextBox& vista = MV::Marco->Vista();
    vista.SetEscala(escala);
    // Smaller letters leave room below the window: the paragraphs that follow fill it.
    MV::CompletarVista();
    vista.ensureCursorVisible();
}

}  // namespace

void CambiarEscala(int pasos) {
    const double escala = EscalaVecina(MV::EscalaVista, pasos);
    if (pasos == 0 || escala == MV::EscalaVista) {
        plataforma::dialogos().Pitido();
        return;
    }
    PonerEscala(escala);
}

void EscalaNormal() { PonerEscala(1); }

void SituarCursor(int32_t posicion) {
    if (!MV::Marco) return;
    RichTextBox& vista = MV::Marco->Vista();
    MV::Ocupado = true;
    QCoreApplication::processEvents();
    int destino = posicion;
    if (posicion > kPosicionExacta) {
        const int blanco = vista.Find(QStringLiteral(" "), posicion - 1,
                                      posicion + kAlcanceBlanco + 1, RichTextBox::kSinSeleccionar);
        if (blanco >= 0) destino = blanco + 1;
    }
    vista.SetSelStart(std::clamp(destino, 0, vista.Longitud()));
    vista.ensureCursorVisible();
    MV::Ocupado = false;
}

}  // namespace morva::herramientas
