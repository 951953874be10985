// morva-buscar: the word search of the viewer from the command line.
//
//   morva-buscar [--contexto] RUTA.mvi palabra [Y|O palabra]...
//   morva-buscar --lista RUTA.mvi prefijo
//   morva-buscar --biblioteca CARPETA palabra [Y|O palabra]...
//
// Each word is chosen as the word window chooses typed text (the word as typed, else
// every word that folds to it, else the first listed); a "quoted phrase" is checked in
// the source text. The words are combined left to right, and the result is printed as the number
// of hits followed by one paragraph number per line (with --contexto, each followed by
// the hit's place and the text around it, as the hit list shows them). Arguments are UTF-8 and are
// converted to the Windows-1252 bytes of the dictionary; words are printed in UTF-8.
// With --biblioteca the same query runs on every indexed text of a folder (the library's
// search), one line per text with hits.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "busqueda/biblioteca.hpp"
#include "busqueda/comprobar_conjunto.hpp"
#include "busqueda/consulta.hpp"
#include "busqueda/contexto.hpp"
#include "busqueda/palabras.hpp"
#include "formats/letras.hpp"
#include "lineas/opciones.hpp"

namespace {

using namespace morva;

constexpr const char* kAyuda =
    "Uso:\n"
    "  morva-buscar [--contexto] RUTA.mvi palabra [Y|O palabra]...\n"
    "  morva-buscar --lista RUTA.mvi prefijo\n"
    "  morva-buscar --biblioteca CARPETA palabra [Y|O palabra]...\n"
    "\n"
    "Busca en el índice de palabras de un texto indexado (los archivos .in1 e .in2\n"
    "que están junto al descriptor RUTA.mvi) los párrafos que contienen una palabra o\n"
    "una combinación de hasta diez palabras unidas por los operadores Y (los párrafos\n"
    "que contienen las dos) y O (los que contienen una u otra). Las combinaciones se\n"
    "evalúan de izquierda a derecha. Los operadores se escriben Y, y, O u o; en el\n"
    "lugar de una palabra, «y» y «o» son palabras.\n"
    "\n"
    "Cada palabra se elige como en la ventana de búsqueda por palabras: la palabra\n"
    "misma si está en el texto tal como se escribe; si no, todas las que coinciden con\n"
    "ella sin tener en cuenta los acentos («corazon» busca «corazón», «jehova» busca\n"
    "«jehová»; «esta» no busca «está» porque «esta» está en el texto); si tampoco, la\n"
    "primera palabra que empieza por lo escrito. Las mayúsculas se buscan como\n"
    "minúsculas («Dios» encuentra «dios»).\n"
    "\n"
    "Una frase entre comillas dobles (\"de tal manera amó\"), o un argumento con\n"
    "blancos entre palabras, busca los párrafos que tienen esas palabras seguidas y en\n"
    "ese orden; los signos de puntuación entre ellas no cuentan. Se combina con Y y O\n"
    "como una palabra.\n"
    "\n"
    "Salida: en la primera línea el número de párrafos encontrados; después, un número\n"
    "de párrafo por línea, en orden creciente.\n"
    "\n"
    "  --contexto tras cada número de párrafo escribe, separados por tabuladores, el\n"
    "             libro, el capítulo, el título del párrafo y el texto que rodea la\n"
    "             primera palabra buscada (de los archivos .cap y .txt del texto).\n"
    "  --lista    muestra las palabras (hasta once) que la ventana mostraría para el\n"
    "             prefijo (sin tener en cuenta acentos ni mayúsculas), una por línea, seguida de "
    "un tabulador y del número de\n"
    "             párrafos que su búsqueda encuentra (el texto anterior a la primera\n"
    "             marca no cuenta: no es ningún párrafo).\n"
    "  --biblioteca busca la combinación en todos los textos indexados (los\n"
    "             descriptores .mvi) de la CARPETA, a la vez: escribe una línea por\n"
    "             texto con aciertos (el número de párrafos, un tabulador y el\n"
    "             descriptor) y al final «Total: N». En cada texto la palabra se elige\n"
    "             como si se buscara en él solo; si un texto no tiene una palabra,\n"
    "             esa palabra no está en ningún párrafo suyo. Un texto dañado, o\n"
    "             modificado después de indexarlo, se nombra y se omite.\n"
    "  -h, --help     muestra esta ayuda y termina.\n"
    "  -V, --version  muestra la versión y termina.\n"
    "\n"
    "Antes de buscar se comprueba el texto indexado como lo hace el visor al abrirlo (el\n"
    "descriptor completo, el texto, el almacén de capítulos) y el índice de palabras\n"
    "entero (el orden del diccionario y el sitio de cada palabra en el archivo de\n"
    "apariciones); un texto dañado o a medio indexar no da respuestas.\n"
    "\n"
    "Códigos de salida: 0 correcto; 1 una palabra (o una de una frase) no está en el\n"
    "diccionario (o, con --lista, no hay ninguna palabra que mostrar); 2 error en los\n"
    "argumentos o en los archivos del texto (con --biblioteca, también cuando la\n"
    "carpeta no tiene ningún texto indexado o ninguno se puede buscar; el código 1,\n"
    "cuando ningún texto tiene una de las palabras).\n";

const lineas::Orden kOrden{
    .programa = "morva-buscar",
    .opciones = {{"contexto"}, {"lista"}, {"biblioteca"}},
    // After the path (or the folder) every argument is a word of the query, even one that
    // begins with '-'.
    .opcionesTrasArgumentos = false,
    .ayuda = [] { return std::string(kAyuda); },
    .prefijo = "morva-buscar: ",
    .fin = "",
    .pie = "Pruebe «morva-buscar --help» para más información.\n",
};

int ErrorUso(const std::string& mensaje) { return lineas::ErrorDeUso(kOrden, mensaje); }

// Opens the word index of the set, after checking the set as the viewer does when it opens
// a text: a complete descriptor, a source text, a chapter store that fits it. A set left
// by an unfinished indexing run, or with a file of the wrong kind, gets no answers.
bool AbrirIndice(DiccionarioPalabras& diccionario, const std::string& ruta,
                 ConjuntoComprobado& conjunto) {
    if (ComprobarConjunto(ruta, conjunto, &diccionario)) return true;
    std::fprintf(stderr, "morva-buscar: %s\n", conjunto.Mensaje().c_str());
    return false;
}

int Listar(const std::string& ruta, const std::string& prefijo) {
    DiccionarioPalabras diccionario;
    ConjuntoComprobado conjunto;
    if (!AbrirIndice(diccionario, ruta, conjunto)) return 2;
    const auto lista = diccionario.Listar(Cp1252DesdeUtf8(prefijo));
    for (const PalabraListada& p : lista)
        std::printf("%s\t%d\n", Utf8DesdeCp1252(p.registro.palabra()).c_str(), int(p.aciertos));
    return lista.empty() ? 1 : 0;
}

int Buscar(const std::string& ruta, const std::vector<std::string>& resto, bool contexto) {
    Consulta consulta;
    std::string error;
    if (!AnalizarConsulta(resto, consulta, error)) return ErrorUso(error);

    DiccionarioPalabras diccionario;
    ConjuntoComprobado conjunto;
    if (!AbrirIndice(diccionario, ruta, conjunto)) return 2;
    // The source text is read only for phrases: opened at the first one.
    ContextoAciertos fuente;
    const LectorParrafo leer = [&](int32_t n, std::string& bytes, std::string& fallo) {
        if (!fuente.Abierto() && !fuente.Abrir(ArchivoDelConjunto(conjunto.base, ".cap"),
                                               ArchivoDelConjunto(conjunto.base, ".txt"))) {
            fallo = fuente.ErrorString();
            return false;
        }
        if (fuente.LeerParrafo(n, bytes)) return true;
        fallo = fuente.ErrorString();
        return false;
    };
    ResultadoConsulta r;
    if (!BuscarConsulta(diccionario, consulta, r, false, leer)) {
        if (r.ausente >= 0) {
            const std::string& termino = resto[size_t(r.ausente) * 2];
            if (EsTerminoFrase(termino))
                std::fprintf(stderr,
                             "morva-buscar: alguna palabra de la frase «%s» no está en el texto\n",
                             termino.c_str());
            else
                std::fprintf(stderr,
                             "morva-buscar: ninguna palabra del diccionario empieza por «%s»\n",
                             termino.c_str());
            return 1;
        }
        std::fprintf(stderr, "morva-buscar: %s\n", r.error.c_str());
        return 2;
    }
    ContextoAciertos lugares;
    if (contexto) {
        if (!lugares.Abrir(ArchivoDelConjunto(conjunto.base, ".cap"),
                           ArchivoDelConjunto(conjunto.base, ".txt"))) {
            std::fprintf(stderr, "morva-buscar: %s\n", lugares.ErrorString().c_str());
            return 2;
        }
        lugares.PonerPalabras(r.elegidas);
    }
    std::string salida = std::to_string(r.aciertos.size()) + "\n";
    FilaAcierto fila;
    for (int32_t p : r.aciertos) {
        salida += std::to_string(p);
        if (contexto) {
            if (!lugares.Fila(p, fila)) {
                std::fprintf(stderr, "morva-buscar: %s\n", lugares.ErrorString().c_str());
                return 2;
            }
            salida += '\t';
            salida += Utf8DesdeCp1252(LineaAcierto(fila));
        }
        salida += "\n";
    }
    std::fwrite(salida.data(), 1, salida.size(), stdout);
    return 0;
}

// The query on every indexed text of a folder: one line per text with hits (count, tab,
// descriptor), then the total. Stale and damaged texts are named on stderr and skipped.
int BuscarEnBiblioteca(const std::string& carpeta, const std::vector<std::string>& resto) {
    Consulta consulta;
    std::string error;
    if (!AnalizarConsulta(resto, consulta, error)) return ErrorUso(error);
    struct stat st {};
    if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "morva-buscar: %s\nLa carpeta no existe.\n", carpeta.c_str());
        return 2;
    }
    biblioteca::Biblioteca b;
    b.SoltarTrasBuscar(true);  // one search: each text's pages given back after it
    b.PonerCarpetas({carpeta});
    const auto& textos = b.Actualizar();
    if (textos.empty()) {
        std::fprintf(stderr,
                     "morva-buscar: %s\nLa carpeta no tiene ningún texto indexado (.mvi).\n",
                     carpeta.c_str());
        return 2;
    }
    const biblioteca::ResultadoBiblioteca r = b.Buscar(consulta);
    for (size_t i : r.omitidos) {
        const biblioteca::Texto& t = textos[i];
        std::fprintf(stderr, "morva-buscar: se omite %s (%s): %s\n%s\n", t.descriptor.c_str(),
                     biblioteca::NombreEstado(t.estado).c_str(), t.archivo.c_str(),
                     t.motivo.c_str());
    }
    if (r.buscados == 0) {
        std::fprintf(stderr, "morva-buscar: %s\nNingún texto de la carpeta se puede buscar.\n",
                     carpeta.c_str());
        return 2;
    }
    std::string salida;
    for (const biblioteca::AciertosTexto& a : r.textos)
        salida += std::to_string(a.aciertos.size()) + "\t" + textos[a.texto].descriptor + "\n";
    salida += "Total: " + std::to_string(r.total) + "\n";
    std::fwrite(salida.data(), 1, salida.size(), stdout);
    for (int j : r.ausentes)
        std::fprintf(stderr,
                     "morva-buscar: ninguna palabra del diccionario de ningún texto empieza por "
                     "«%s»\n",
                     resto[size_t(j) * 2].c_str());
    return r.ausentes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const lineas::OrdenLeida orden = lineas::LeerOrden(argc, argv, kOrden);
    if (orden.salida) return *orden.salida;
    const std::vector<std::string>& args = orden.argumentos;
    const bool lista = orden.Tiene("lista"), biblioteca = orden.Tiene("biblioteca"),
               contexto = orden.Tiene("contexto");
    // Each names one way of searching; --contexto belongs to the search in one text.
    if (int(lista) + int(biblioteca) + int(contexto) > 1)
        return ErrorUso(std::string("las opciones ") + (lista ? "--lista" : "--biblioteca") +
                        " y " + (contexto ? "--contexto" : "--biblioteca") + " no se usan juntas");
    if (biblioteca) {
        if (args.size() < 2) return ErrorUso("--biblioteca necesita una carpeta y una palabra");
        return BuscarEnBiblioteca(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    }
    if (lista) {
        if (args.size() != 2) return ErrorUso("--lista necesita la ruta del texto y un prefijo");
        return Listar(args[0], args[1]);
    }
    if (args.size() < 2) return ErrorUso("faltan argumentos");
    return Buscar(args[0], std::vector<std::string>(args.begin() + 1, args.end()), contexto);
}
