// morva-importar: writes an installed SWORD Bible module as a marked-up source text.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/reglas.hpp"
#include "importar/lector_sword.hpp"
#include "importar/texto_biblico.hpp"
#include "lineas/opciones.hpp"

namespace {

namespace importar = morva::importar;
namespace lineas = morva::lineas;

enum Salida { kCorrecto = lineas::kSalidaCorrecta, kError = 1, kModuloDesconocido = 3 };

constexpr const char* kUso =
    "Uso: morva-importar [--testamento antiguo|nuevo] [--titulo TÍTULO] MÓDULO DESTINO.txt\n";

// Builds the help when asked for, so the list of installed modules at its end reflects the modules
// installed at that moment. The marker limit quoted in the text is the same
// reglas::kMaximoContador that EscribirTexto applies by default.
std::string TextoAyuda() {
    std::ostringstream texto;
    texto << kUso
          << "\n"
             "Convierte un módulo bíblico de SWORD instalado (por ejemplo spaRV1909eb) en un\n"
             "texto marcado que Indexar puede indexar: una línea «#L» por libro, una «#C» por\n"
             "capítulo y una «#P» por versículo, con el texto del versículo en la línea\n"
             "siguiente. El texto se escribe en Windows-1252 con fin de línea CR LF.\n"
             "\n"
             "Opciones:\n"
             "  --testamento antiguo|nuevo  importa solo el Antiguo o el Nuevo Testamento\n"
             "  --titulo TÍTULO             nombre del texto en el resumen final (por\n"
             "                              omisión, la descripción del módulo); el título\n"
             "                              del texto indexado se da después a Indexar\n"
             "  -h, --help                  muestra esta ayuda y termina\n"
             "  -V, --version               muestra la versión y termina\n"
             "\n"
             "Los caracteres que Windows-1252 no tiene se escriben como el más parecido\n"
             "(sin acentos, por ejemplo) o como «?», y se cuentan en el resumen. En el texto\n"
             "de los versículos «#» se escribe «Nº» y «\\» se escribe «/», para que nada se\n"
             "lea como marca ni como línea de temas. Un texto de más de "
          << morva::reglas::kMaximoContador
          << " marcas no se\n"
             "escribe. Si algo falla, DESTINO queda como estaba.\n"
             "\n"
             "Códigos de salida: 0 correcto, 1 error al importar, 2 uso incorrecto,\n"
             "3 módulo no instalado.\n";
    const std::vector<std::string> modulos = importar::ModulosBiblicos();
    texto << "\nMódulos bíblicos instalados:";
    if (modulos.empty()) texto << " ninguno";
    for (const std::string& modulo : modulos) texto << ' ' << modulo;
    texto << '\n';
    return texto.str();
}

// Command-line description shared by LeerOrden and ErrorDeUso; its pie repeats the usage line and
// points to --help after a usage error.
const lineas::Orden kOrden{
    .programa = "morva-importar",
    .opciones = {{"testamento", true}, {"titulo", true}},
    .opcionesTrasArgumentos = true,
    .ayuda = TextoAyuda,
    .prefijo = "morva-importar: ",
    .fin = ".",
    .pie = std::string(kUso) + "Pruebe «morva-importar --help» para más información.\n",
};

int UsoIncorrecto(const std::string& mensaje) { return lineas::ErrorDeUso(kOrden, mensaje); }

// Compares the last four characters without regard to case, so "Biblia.TXT" passes; a name needs
// at least one character before the extension, so ".txt" alone is refused.
bool TerminaEnTxt(const std::string& ruta) {
    if (ruta.size() < 5) return false;  // a name before the extension
    std::string extension = ruta.substr(ruta.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".txt";
}

// Mebibytes with one decimal and a decimal comma: 3145728 bytes gives 3.0, written "3,0 MB".
std::string Megas(std::size_t bytes) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    std::string resultado = texto;
    std::replace(resultado.begin(), resultado.end(), '.', ',');
    return resultado + " MB";
}

}  // namespace

int main(int argc, char** argv) {
    const lineas::OrdenLeida orden = lineas::LeerOrden(argc, argv, kOrden);
    // When set, LeerOrden has already finished the run (help, version or a usage error), and its
    // code is returned unchanged.
    if (orden.salida) return *orden.salida;
    importar::Testamento testamento = importar::Testamento::Ambos;
    // Without the option both testaments are read; only the two lowercase words are accepted, and
    // anything else is a usage error.
    if (orden.Tiene("testamento")) {
        const std::string valor = orden.Valor("testamento");
        if (valor == "antiguo") {
            testamento = importar::Testamento::Antiguo;
        } else if (valor == "nuevo") {
            testamento = importar::Testamento::Nuevo;
        } else {
            return UsoIncorrecto("--testamento admite «antiguo» o «nuevo», no «" + valor + "»");
        }
    }
    // Empty when --titulo is absent; the summary then falls back to the module's own description.
    const std::string titulo = orden.Valor("titulo");
    const std::vector<std::string>& posicionales = orden.argumentos;
    if (posicionales.size() != 2) {
        return UsoIncorrecto("hacen falta el nombre del módulo y el fichero de destino");
    }
    const std::string& nombreModulo = posicionales[0];
    const std::string& destino = posicionales[1];
    // The destination is checked before the module is read, so a wrong name fails at once instead
    // of after a full read.
    if (!TerminaEnTxt(destino)) {
        return UsoIncorrecto(
            "el fichero de destino debe terminar en «.txt» (Indexar solo "
            "indexa textos .txt): «" +
            destino + "»");
    }

    // Progress is shown only when stderr is a terminal. "\r" returns to the line start and
    // "\x1b[K" clears what is left of the line, so a shorter book name leaves no tail of the
    // previous one.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const importar::ModuloLeido leido = importar::LeerModulo(
        nombreModulo, testamento, [terminal](int libro, int libros, const std::string& nombre) {
            if (terminal) {
                std::cerr << "\rLeyendo libro " << libro << " de " << libros << ": " << nombre
                          << "\x1b[K" << std::flush;
            }
        });
    // Clears the progress line so that the error or the summary starts on a clean line.
    if (terminal) std::cerr << "\r\x1b[K" << std::flush;
    if (!leido.correcto) {
        std::cerr << "morva-importar: " << leido.error << '\n';
        // A module that is not installed gets its own exit code, 3, and the list of installed
        // Bible modules. Other read failures exit with 1.
        if (leido.desconocido) {
            const std::vector<std::string> modulos = importar::ModulosBiblicos();
            std::cerr << "Módulos bíblicos instalados:";
            if (modulos.empty())
                std::cerr << " ninguno (el de la Reina-Valera 1909 lo trae el "
                             "paquete sword-text-sparv)";
            for (const std::string& modulo : modulos) std::cerr << ' ' << modulo;
            std::cerr << ".\n";
            return kModuloDesconocido;
        }
        return kError;
    }
    // A correct read can still hold no books, for instance a module with no Old Testament read
    // with --testamento antiguo. That case is refused before any file is opened.
    if (leido.texto.libros.empty()) {
        std::cerr << "morva-importar: el módulo «" << nombreModulo << "» no tiene texto"
                  << (testamento == importar::Testamento::Antiguo ? " del Antiguo Testamento"
                      : testamento == importar::Testamento::Nuevo ? " del Nuevo Testamento"
                                                                  : "")
                  << ". No se ha escrito nada.\n";
        return kError;
    }

    // Refuses texts over the default marker limit and writes through a temporary file, so on any
    // failure here the destination keeps its old content.
    const importar::ResultadoEscritura escrito = importar::EscribirTexto(leido.texto, destino);
    if (!escrito.correcto) {
        std::cerr << "morva-importar: " << escrito.error << '\n';
        return kError;
    }
    const importar::TextoCompuesto& compuesto = escrito.compuesto;
    const importar::Recuento& recuento = compuesto.recuento;
    std::cerr << "«" << (titulo.empty() ? leido.descripcion : titulo) << "» importado en "
              << destino << ": " << recuento.libros << " libros, " << recuento.capitulos
              << " capítulos, " << recuento.versiculos << " versículos (" << recuento.Marcas()
              << " marcas), " << Megas(compuesto.bytes.size()) << ".\n";
    // The total is always printed, even when zero; the split between transcribed characters and
    // "?" is shown only when the total is positive.
    std::cerr << "Caracteres sin equivalente en Windows-1252: "
              << compuesto.transcritos + compuesto.desconocidos;
    if (compuesto.transcritos + compuesto.desconocidos > 0) {
        std::cerr << " (" << compuesto.transcritos << " transcritos, " << compuesto.desconocidos
                  << " escritos como «?»)";
    }
    std::cerr << ".\n";
    if (leido.versiculosVacios > 0) {
        std::cerr << "Versículos sin texto en el módulo, omitidos: " << leido.versiculosVacios
                  << ".\n";
    }
    return kCorrecto;
}
