#include "indexar/sesion.hpp"

#include "formats/descriptor.hpp"
#include "formats/letras.hpp"
#include "indexar/archivos.hpp"

namespace morva::indexar {

ComprobacionFuente ComprobarFuente(const std::string& rutaFuente) {
    // The last four characters, lower-cased, must be ".txt".
    if (rutaFuente.size() < 4 || Minusculas(rutaFuente.substr(rutaFuente.size() - 4)) != ".txt")
        return {FalloFuente::Extension, "ERROR: el archivo a indexar debe tener la extensión .txt"};
    // A source that cannot be read, or is not a regular file (a FIFO would hang the run, a
    // device feed it endless bytes), is refused before anything is written beside it.
    if (const std::string motivo = MotivoFuenteIlegible(rutaFuente); !motivo.empty())
        return {FalloFuente::Ilegible,
                "ERROR: no se puede leer el archivo " + rutaFuente + ": " + motivo};
    return {};
}

std::string BaseDeFuente(const std::string& rutaFuente) {
    return rutaFuente.substr(0, rutaFuente.size() < 4 ? 0 : rutaFuente.size() - 4);
}

ResultadoSesion IndexarSesion(const Sesion& sesion, const Avisos& avisos) {
    const OpcionesIndexado& op = sesion.opciones;
    ResultadoSesion r;
    r.indexado = IndexarTexto(op, avisos);
    if (r.indexado.estado != Estado::Completo) {
        r.estado = r.indexado.estado;
        r.tipoError = r.indexado.tipoError;
        r.error = r.indexado.error;
        return r;
    }
    if (sesion.alIndexar) sesion.alIndexar(r.indexado);

    std::string carpeta;
    if (r.indexado.parrafosTematicos > 0 && sesion.carpetaTemas) {
        if (const std::optional<std::string> elegida = sesion.carpetaTemas(r.indexado)) {
            carpeta = *elegida;
            if (carpeta.empty()) {
                r.estado = Estado::Fallido;
                r.paso = Paso::CarpetaTemas;
                BorrarTemporales(op.rutaTexto, {});
                return r;
            }
            // While the topic file is being built the set is not whole: its descriptor is
            // emptied meanwhile, so that a run killed on the way leaves a set the viewer
            // refuses as not indexed (never one that opens with half a topic file), and
            // written again once the topic step has ended, whatever its end.
            const std::string descriptor = op.rutaTexto + ".mvi";
            std::string errorDescriptor;
            if (!CrearDescriptorVacio(descriptor, &errorDescriptor)) {
                r.estado = Estado::Fallido;
                r.paso = Paso::Temas;
                r.error = "ERROR: " + errorDescriptor;
                BorrarTemporales(op.rutaTexto, carpeta);
                return r;
            }
            const ResultadoTematico t = ConstruirFicheroTematico(
                {op.rutaPrograma, carpeta, op.rutaTexto, op.rutaFuente}, avisos);
            if (!EscribirDescriptor(descriptor, op.tituloTexto, &errorDescriptor)) {
                r.estado = Estado::Fallido;
                r.paso = Paso::Temas;
                r.error = "ERROR: " + errorDescriptor;
                BorrarTemporales(op.rutaTexto, carpeta);
                return r;
            }
            if (t.estado != Estado::Completo) {
                r.estado = t.estado;
                r.paso = Paso::Temas;
                r.error = t.error;
                if (t.estado == Estado::Cancelado && sesion.conservarAlCancelar) return r;
            } else {
                r.conTemas = true;
            }
        }
    }
    if (r.estado == Estado::Completo && sesion.alTerminar) sesion.alTerminar(r.indexado);
    BorrarTemporales(op.rutaTexto,
                     sesion.carpetaTemporales.empty() ? carpeta : sesion.carpetaTemporales);
    return r;
}

}  // namespace morva::indexar
