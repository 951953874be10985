// The indexer's whole run over arbitrary bytes as a source text, in a scratch folder:
// templates, scan, word index files, descriptor and, when the text has topic lines, the
// topic file. The first byte picks the options; the rest is the text.
//
// A run that completes must leave a set that the viewer can trust: a dictionary of whole
// records in dictionary order whose blocks lie back to back in the postings file, each
// block strictly ascending and inside 0 .. the paragraph count; a chapter store with one
// row per paragraph, numbered from 1, each Posicion on a marker of the text; a descriptor
// of two lines. A run that fails must say why.
#include <cstdint>
#include <string>
#include <vector>

#include "comun.hpp"
#include "formats/almacen.hpp"
#include "formats/descriptor.hpp"
#include "formats/diccionario.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "indexar/indexador.hpp"

namespace {

namespace ix = morva::indexar;

void ComprobarIndice(const std::string& base, int numParrafos) {
    const std::string in1 = fuzz::Leer(base + ".in1");
    const std::string in2 = fuzz::Leer(base + ".in2");
    COMPROBAR(in1.size() % morva::kLongitudRegistro == 0);
    int64_t esperado = 0;
    std::string anterior;
    for (size_t r = 0; r < in1.size(); r += morva::kLongitudRegistro) {
        const morva::RegistroDiccionario reg = morva::DecodificarRegistro(in1.data() + r);
        const std::string palabra(reg.palabra());
        COMPROBAR(reg.Contador > 0);
        COMPROBAR(reg.Puntero == esperado);
        if (r > 0) COMPROBAR(morva::PrecedeEnDiccionario(anterior, palabra));
        int32_t previo = -1;
        for (int k = 0; k < reg.Contador; ++k) {
            COMPROBAR(size_t(reg.Puntero) + 4 * size_t(k) + 4 <= in2.size());
            const int32_t p = morva::LeerEntero32(in2.data() + reg.Puntero + 4 * k);
            COMPROBAR(p > previo && p <= numParrafos);
            previo = p;
        }
        esperado += 4 * int64_t(reg.Contador);
        anterior = palabra;
    }
    COMPROBAR(int64_t(in2.size()) == esperado);
}

void ComprobarCapitulos(const std::string& base, std::string_view texto, int numParrafos) {
    auto bd = morva::BaseDatos::Abrir(base + ".cap", true);
    COMPROBAR(bd != nullptr);
    morva::Tabla parrafos(*bd, "Parrafos");
    COMPROBAR(parrafos.Valida() && parrafos.SeleccionarIndice("IdParrafo"));
    int n = 0;
    int64_t posicion = -1;
    for (parrafos.MoverPrimero(); !parrafos.EOF_(); parrafos.MoverSiguiente()) {
        ++n;
        COMPROBAR(parrafos.Entero("IdParrafo") == n);
        const int64_t p = parrafos.Entero("Posicion");
        COMPROBAR(p > posicion && morva::reglas::EsMarcaEn(texto, size_t(p)));
        posicion = p;
    }
    COMPROBAR(n == numParrafos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    if (tamano < 1) return 0;
    static const bool plantillas = morva::CrearPlantillas(fuzz::Carpeta());
    COMPROBAR(plantillas);
    const std::string base = fuzz::Carpeta() + "texto";
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, tamano - 1);
    fuzz::Escribir(base + ".txt", texto);
    morva::CrearDescriptorVacio(base + ".mvi");

    ix::OpcionesIndexado op;
    op.rutaPrograma = fuzz::Carpeta();
    op.rutaTexto = base;
    op.tituloTexto = "Prueba";
    op.soloPrimeraPalabra = (datos[0] & 1) != 0;
    const ix::ResultadoIndexado r = ix::IndexarTexto(op);
    COMPROBAR(r.estado != ix::Estado::Cancelado);
    if (r.estado == ix::Estado::Fallido) {
        COMPROBAR(!r.error.empty());
        COMPROBAR(fuzz::Leer(base + ".mvi").empty());
    } else {
        COMPROBAR(r.longitud == int64_t(texto.size()));
        COMPROBAR(fuzz::Leer(base + ".mvi") == "Prueba\r\nTrue\r\n");
        ComprobarIndice(base, r.numParrafos);
        ComprobarCapitulos(base, texto, r.numParrafos);
        if (r.parrafosTematicos > 0 && (datos[0] & 2) != 0) {
            const ix::ResultadoTematico t =
                ix::ConstruirFicheroTematico({op.rutaPrograma, fuzz::Carpeta(), base, {}});
            COMPROBAR(t.estado != ix::Estado::Cancelado);
            COMPROBAR(t.estado == ix::Estado::Completo || !t.error.empty());
        }
    }
    ix::BorrarTemporales(base, fuzz::Carpeta());
    for (const char* ext : {".cap", ".in1", ".in2", ".mdb"}) std::remove((base + ext).c_str());
    return 0;
}
