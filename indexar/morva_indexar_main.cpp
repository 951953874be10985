// morva-indexar: the indexing run from the command line, on the same core as the window.
//
//   morva-indexar [--temas] [--primera-palabra] --titulo NOMBRE RUTA.txt
//
// Writes the indexed text set beside RUTA.txt. The templates are taken from the folder of
// this executable; the topic staging database "Temporal.mdb" lives in a temporary folder of
// the run's own, removed at the end.
// Exit status: 0 done, 1 the run failed or was interrupted, 2 wrong command line.
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/descriptor.hpp"
#include "formats/errores.hpp"
#include "formats/letras.hpp"
#include "indexar/archivos.hpp"
#include "indexar/indexador.hpp"
#include "indexar/sesion.hpp"
#include "lineas/opciones.hpp"

namespace {

volatile std::sig_atomic_t g_interrumpido = 0;

void AlInterrumpir(int) { g_interrumpido = 1; }

constexpr const char* kAyuda =
    "Uso: morva-indexar [--temas] [--primera-palabra] --titulo NOMBRE RUTA.txt\n"
    "\n"
    "Indexa un texto marcado (un archivo de sólo texto .txt en Windows-1252) y escribe a su\n"
    "lado el descriptor (.mvi), el diccionario (.in1), el archivo de apariciones (.in2), el\n"
    "almacén de capítulos (.cap) y, si se pide, el fichero temático (.mdb).\n"
    "\n"
    "Opciones:\n"
    "  --titulo NOMBRE     nombre del texto; se guarda tal como se escribe (obligatorio)\n"
    "  --primera-palabra   título de párrafos: sólo primera palabra\n"
    "  --temas             construye el fichero temático cuando el texto tiene líneas de\n"
    "                      temas (responde «Sí» a la pregunta del programa Indexar)\n"
    "  -h, --help          muestra esta ayuda y termina\n"
    "  -V, --version       muestra la versión y termina\n"
    "\n"
    "Las plantillas MorvaPal.mdb, MorvaCap.mdb, MorvaTem1.mdb y MorvaTem2.mdb se toman de\n"
    "la carpeta del programa. Ctrl+C interrumpe el proceso: lo escrito hasta entonces queda\n"
    "en el disco y el descriptor queda vacío.\n"
    "\n"
    "Estado de salida: 0 si termina bien, 1 si falla o se interrumpe, 2 si la orden está mal.\n";

const morva::lineas::Orden kOrden{
    .programa = "morva-indexar",
    .opciones = {{"temas"},
                 {"primera-palabra"},
                 {"titulo", true, "falta el nombre después de --titulo"}},
    .opcionesTrasArgumentos = true,
    .ayuda = [] { return std::string(kAyuda); },
    .prefijo = "ERROR: ",
    .fin = "",
    .pie = "Use «morva-indexar --help» para ver la ayuda.\n",
};

int ErrorDeUso(const std::string& mensaje) { return morva::lineas::ErrorDeUso(kOrden, mensaje); }

// A folder of this run's own for the topic staging database, so that runs side by side do
// not share one "Temporal.mdb" and a read-only program folder does not matter.
std::string CarpetaTemporal() {
    std::error_code ec;
    std::string plantilla =
        (std::filesystem::temp_directory_path(ec) / "morva-indexar-XXXXXX").string();
    if (ec || ::mkdtemp(plantilla.data()) == nullptr) return {};
    return plantilla + "/";
}

std::string CarpetaPrograma() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

}  // namespace

int main(int argc, char** argv) {
    namespace ix = morva::indexar;
    // Past a file-size limit a write then fails with EFBIG, and the run reports it and ends
    // in order, instead of the program being killed halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const morva::lineas::OrdenLeida orden = morva::lineas::LeerOrden(argc, argv, kOrden);
    if (orden.salida) return *orden.salida;
    const bool temas = orden.Tiene("temas"), primeraPalabra = orden.Tiene("primera-palabra");
    const std::string titulo = orden.Valor("titulo");
    if (orden.argumentos.size() > 1) return ErrorDeUso("sólo se puede indexar un texto cada vez");
    const std::string ruta = orden.argumentos.empty() ? std::string() : orden.argumentos[0];
    if (ruta.empty()) return ErrorDeUso("falta la ruta del texto para indexar");
    if (titulo.empty()) return ErrorDeUso("falta el nombre del texto (--titulo)");
    if (const std::string motivo = morva::MotivoTituloNoValido(titulo); !motivo.empty())
        return ErrorDeUso(motivo);

    if (const ix::ComprobacionFuente c = ix::ComprobarFuente(ruta);
        c.fallo != ix::FalloFuente::Ninguno) {
        std::fprintf(stderr, "%s\n", c.mensaje.c_str());
        return 1;
    }
    int perdidos = 0;
    const std::string tituloCp1252 = morva::Cp1252DesdeUtf8(titulo, &perdidos);
    if (perdidos > 0)
        std::fprintf(stderr,
                     "Aviso: %d caracteres del nombre no existen en Windows-1252 y se guardan "
                     "como «?».\n",
                     perdidos);

    ix::OpcionesIndexado op;
    op.rutaPrograma = CarpetaPrograma();
    op.rutaTexto = ix::BaseDeFuente(ruta);
    op.rutaFuente = ruta;
    op.tituloTexto = tituloCp1252;
    op.soloPrimeraPalabra = primeraPalabra;

    if (!morva::CrearDescriptorVacio(op.rutaTexto + ".mvi")) {
        std::fprintf(stderr, "ERROR: no se puede crear el descriptor %s.mvi: %s\n",
                     op.rutaTexto.c_str(), morva::MotivoSistema(errno).c_str());
        return 1;
    }

    struct sigaction sa {};
    sa.sa_handler = AlInterrumpir;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    ix::Avisos avisos;
    avisos.alAvanzar = [](ix::Fase, int64_t) { return g_interrumpido == 0; };

    // The topic staging database goes into a folder of this run's own, removed at the end.
    std::string rutaTextos;
    ix::Sesion sesion;
    sesion.opciones = op;
    sesion.carpetaTemas = [&](const ix::ResultadoIndexado&) -> std::optional<std::string> {
        if (!temas) return std::nullopt;
        rutaTextos = CarpetaTemporal();
        return rutaTextos;
    };

    const auto inicio = std::chrono::steady_clock::now();
    const ix::ResultadoSesion r = ix::IndexarSesion(sesion, avisos);
    if (!rutaTextos.empty()) {
        std::error_code ec;
        std::filesystem::remove(rutaTextos, ec);
    }
    if (r.estado == ix::Estado::Fallido) {
        if (r.paso == ix::Paso::CarpetaTemas)
            std::fprintf(stderr, "ERROR: no se puede crear una carpeta temporal\n");
        else
            std::fprintf(stderr, "%s\n", r.error.c_str());
        return 1;
    }
    if (r.estado == ix::Estado::Cancelado) {
        std::fputs(r.paso == ix::Paso::Temas
                       ? "Proceso interrumpido: el fichero temático queda incompleto.\n"
                       : "Proceso interrumpido: el texto no queda indexado.\n",
                   stderr);
        return 1;
    }
    const bool conTemas = r.conTemas;

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("FIN DEL PROCESO: %d libros, %d capítulos, %d párrafos, %lld palabras%s; %.2f s\n",
                r.indexado.numLibros, r.indexado.numCapitulos, r.indexado.numParrafos,
                static_cast<long long>(r.indexado.numPalabras),
                conTemas ? ", fichero temático" : "", segundos);
    if (r.indexado.parrafosTematicos > 0 && !temas)
        std::printf("El texto admite un fichero temático; use --temas para construirlo.\n");
    return 0;
}
