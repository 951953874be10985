#include "viewer/salida/cita_visor.hpp"

#include <QString>
#include <memory>

#include "cita/cita.hpp"
#include "cita/cita_biblica.hpp"
#include "lugares/buscador_referencias.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace MVModulo {

namespace {

// The reference finder of the open text, made again when another text is open (the
// finder keeps the text's book list).
BuscadorReferencias* Buscador() {
    static std::unique_ptr<BuscadorReferencias> buscador;
    static QString ruta;
    static const Tabla* libros = nullptr;
    if (!TablaLibros || !TablaCapitulos || !TablaParrafos) return nullptr;
    if (!buscador || ruta != RutaTexto || libros != TablaLibros.get()) {
        buscador =
            std::make_unique<BuscadorReferencias>(*TablaLibros, *TablaCapitulos, *TablaParrafos);
        ruta = RutaTexto;
        libros = TablaLibros.get();
    }
    return buscador.get();
}

// The paragraph that holds character position posicion of the view (as ActualizarUbicacion
// finds the one under the caret); 0 when none.
int32_t ParrafoEnVista(int posicion) {
    if (!Marco || !TablaParrafos) return 0;
    Tabla& p = *TablaParrafos;
    int64_t inicio = 0;
    if (Marco->Vista().Locked()) {
        p.SeleccionarIndice("IdParrafo");
        if (!p.Buscar(Tabla::Comparacion::Igual, int64_t(PrimerParrafo))) return 0;
        inicio = p.Entero("Posicion");
    }
    p.SeleccionarIndice("Posicion");
    int32_t c = NumParrafos;
    if (p.Buscar(Tabla::Comparacion::MayorOIgual, inicio + posicion + 1)) {
        const int64_t siguiente = p.Entero("IdParrafo");
        if (siguiente >= 1 && siguiente <= int64_t(NumParrafos) + 1) c = int32_t(siguiente - 1);
    }
    return c;
}

salida::LugarBiblico Lugar(BuscadorReferencias& buscador, int32_t n) {
    Referencia r;
    if (n < 1 || !buscador.ReferenciaDe(n, r)) return {};
    return {salida::EtiquetaLibro(DesdeCp1252(r.libro)), r.capitulo, r.desde};
}

QString CitaBiblicaDeSeleccion() {
    ActualizarUbicacion();
    BuscadorReferencias* buscador = Buscador();
    if (!buscador || !Marco) return {};
    const RichTextBox& v = Marco->Vista();
    const int32_t primero = ParrafoCursor;
    const int32_t ultimo =
        v.SelLength() > 0 ? ParrafoEnVista(v.SelStart() + v.SelLength() - 1) : primero;
    return salida::CitaBiblica(Lugar(*buscador, primero), Lugar(*buscador, ultimo));
}

// The form of a text the reader made no choice for: the Bible form for a Bible as
// morva-importar writes it, the general form for any other text (a few seeks in the
// store, each time: a text indexed again may have changed).
salida::FormaCita FormaPredeterminada() {
    if (!TablaLibros || !TablaCapitulos || !TablaParrafos) return salida::FormaCita::General;
    return EsBibliaImportada(*TablaLibros, *TablaCapitulos, *TablaParrafos)
               ? salida::FormaCita::Biblica
               : salida::FormaCita::General;
}

}  // namespace

salida::FormaCita FormaCitaActual() {
    if (!TextoAbierto() || RutaTexto.isEmpty()) return salida::FormaCita::General;
    return salida::LeerFormaCita(RutaTexto, FormaPredeterminada());
}

void ElegirFormaCita(salida::FormaCita forma) {
    if (TextoAbierto() && !RutaTexto.isEmpty()) salida::GuardarFormaCita(RutaTexto, forma);
}

bool ParrafosDeSeleccion(int32_t& primero, int32_t& ultimo) {
    if (!Marco || !TablaParrafos) return false;
    ActualizarUbicacion();
    const RichTextBox& v = Marco->Vista();
    primero = ParrafoCursor;
    ultimo = v.SelLength() > 0 ? ParrafoEnVista(v.SelStart() + v.SelLength() - 1) : primero;
    if (ultimo < primero) ultimo = primero;
    return primero >= 1;
}

QString CitaDeParrafos(int32_t primero, int32_t ultimo) {
    if (FormaCitaActual() == salida::FormaCita::Biblica) {
        if (BuscadorReferencias* buscador = Buscador()) {
            const QString cita =
                salida::CitaBiblica(Lugar(*buscador, primero), Lugar(*buscador, ultimo));
            if (!cita.isEmpty()) return cita;
        }
    }
    const QString libro = TituloLibroActual, capitulo = TituloCapituloActual,
                  parrafo = TituloParrafoActual;
    auto general = [](int32_t n) {
        BuscarTitulos(n);
        return salida::ConstruirCita({salida::ClaveArchivo(RutaTexto), TituloLibroActual,
                                      TituloCapituloActual, TituloParrafoActual});
    };
    // The first paragraph that is not a heading (a book's and a chapter's come first).
    int32_t desde = primero;
    BuscarTitulos(desde);
    while (TituloParrafoActual.isEmpty() && desde < ultimo && desde < primero + 3)
        BuscarTitulos(++desde);
    QString cita = general(desde);
    if (ultimo > desde) cita += QStringLiteral(" - ") + general(ultimo);
    TituloLibroActual = libro;
    TituloCapituloActual = capitulo;
    TituloParrafoActual = parrafo;
    return cita;
}

QString ConstruirCita() {
    if (FormaCitaActual() == salida::FormaCita::Biblica) {
        const QString cita = CitaBiblicaDeSeleccion();
        if (!cita.isEmpty()) return cita;
    }
    ActualizarUbicacion();
    return salida::ConstruirCita({salida::ClaveArchivo(RutaTexto), TituloLibroActual,
                                  TituloCapituloActual, TituloParrafoActual});
}

}  // namespace MVModulo
}  // namespace morva
