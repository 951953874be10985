// morva-buscar: the word search of the viewer from the command line.
//
//   morva-buscar [--contexto] RUTA.mvi palabra [Y|O palabra]...   (a palabra may be a
//                                                                   "phrase in quotes")
//   morva-buscar --lista RUTA.mvi prefijo
//
// Each word is chosen as the word window chooses typed text (the first word it would
// list), the words are combined left to right, and the result is printed as the number
// of hits followed by one paragraph number per line (with --contexto, each followed by
// the hit's place and the text around it, as the hit list shows them). Arguments are UTF-8 and are
// converted to the Windows-1252 bytes of the dictionary; words are printed in UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "formats/almacen_capitulos.hpp"
#include "formats/cp1252.hpp"
#include "formats/descriptor.hpp"
#include "formats/reglas.hpp"
#include "viewer/search/contexto.hpp"
#include "viewer/search/frases.hpp"
#include "viewer/search/palabras.hpp"

namespace {

using namespace morva;

constexpr const char* kAyuda =
    "Uso:\n"
    "  morva-buscar [--contexto] RUTA.mvi palabra [Y|O palabra]...\n"
    "  morva-buscar --lista RUTA.mvi prefijo\n"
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
    "Una frase entre comillas dobles («\"de tal manera amó\"», o escrita con blancos\n"
    "en un solo argumento) busca los párrafos que tienen esas palabras seguidas y en\n"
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
    "  --help     muestra esta ayuda.\n"
    "\n"
    "Antes de buscar se comprueba el texto indexado como lo hace el visor al abrirlo (el\n"
    "descriptor completo, el texto, el almacén de capítulos) y el índice de palabras\n"
    "entero (el orden del diccionario y el sitio de cada palabra en el archivo de\n"
    "apariciones); un texto dañado o a medio indexar no da respuestas.\n"
    "\n"
    "Códigos de salida: 0 correcto; 1 una palabra (o una palabra de una frase) no está\n"
    "en el diccionario (o, con --lista, no hay ninguna palabra que mostrar); 2 error en\n"
    "los argumentos o en los archivos del texto.\n";

int ErrorUso(const std::string& mensaje) {
    std::fprintf(stderr, "morva-buscar: %s\nPruebe «morva-buscar --help» para más información.\n",
                 mensaje.c_str());
    return 2;
}

// A phrase: between double quotes, or (the shell having taken the quotes) with a blank
// between two words.
bool EsTerminoFrase(std::string_view termino) {
    return EsFrase(termino) || reglas::RecortarBlancos(termino).find(' ') != std::string::npos;
}

bool TerminaEnMvi(std::string_view ruta) {
    if (ruta.size() < 4) return false;
    const std::string fin = Minusculas(ruta.substr(ruta.size() - 3));
    return fin == "mvi";
}

// A file of the set: the extension in lower case, or else in capitals (sets copied from
// systems that ignore letter case). A file missing in both forms is named in lower case.
std::string Archivo(const std::string& base, const char* minusculas, const char* mayusculas) {
    const std::string m = base + minusculas, M = base + mayusculas;
    return ::access(m.c_str(), F_OK) == 0 || ::access(M.c_str(), F_OK) != 0 ? m : M;
}

bool Fallo(const std::string& archivo, const std::string& motivo) {
    std::fprintf(stderr, "morva-buscar: %s\n%s\n", archivo.c_str(), motivo.c_str());
    return false;
}

// Opens the word index of the set, after checking the set as the viewer does when it opens
// a text: a complete descriptor, a source text, a chapter store that fits it. A set left
// by an unfinished indexing run, or with a file of the wrong kind, gets no answers.
bool AbrirIndice(DiccionarioPalabras& diccionario, const std::string& ruta) {
    if (!TerminaEnMvi(ruta)) {
        std::fprintf(stderr,
                     "morva-buscar: Error: el archivo indicado no tiene la extensión .MVI\n%s\n",
                     ruta.c_str());
        return false;
    }
    const std::string base = ruta.substr(0, ruta.size() - 4);
    Descriptor descriptor;
    std::string motivo;
    if (!LeerDescriptor(ruta, descriptor, &motivo)) {
        if (motivo.find("vacío") != std::string::npos)
            motivo += " (quizá la indexación no terminó). Indexe el texto de nuevo.";
        std::fprintf(stderr, "morva-buscar: %s\n", motivo.c_str());
        return false;
    }
    const std::string txt = Archivo(base, ".txt", ".TXT");
    struct stat st {};
    if (::stat(txt.c_str(), &st) != 0) return Fallo(txt, "El texto no existe.");
    if (!S_ISREG(st.st_mode)) return Fallo(txt, "El texto no es un archivo normal.");
    const std::string cap = Archivo(base, ".cap", ".CAP");
    AlmacenCapitulos almacen;
    switch (AbrirAlmacenCapitulos(cap, st.st_size, almacen, motivo)) {
        case FalloAlmacen::Ninguno:
            break;
        case FalloAlmacen::Texto:
            return Fallo(txt, motivo);
        case FalloAlmacen::Almacen:
            return Fallo(cap, motivo);
        case FalloAlmacen::SinParrafos:
            break;  // words all before the first paragraph marker: listed, never hits
    }
    if (!diccionario.Abrir(Archivo(base, ".in1", ".IN1"), Archivo(base, ".in2", ".IN2"))) {
        std::fprintf(stderr, "morva-buscar: %s\n", diccionario.ErrorString().c_str());
        return false;
    }
    // No paragraph past the last one of the chapter store.
    diccionario.LimitarParrafos(almacen.numParrafos);
    return true;
}

int Listar(const std::string& ruta, const std::string& prefijo) {
    DiccionarioPalabras diccionario;
    if (!AbrirIndice(diccionario, ruta)) return 2;
    const auto lista = diccionario.Listar(Cp1252DesdeUtf8(prefijo));
    for (const PalabraListada& p : lista)
        std::printf("%s\t%d\n", Utf8DesdeCp1252(p.registro.palabra()).c_str(), int(p.aciertos));
    return lista.empty() ? 1 : 0;
}

int Buscar(const std::string& ruta, const std::vector<std::string>& resto, bool contexto) {
    // resto: palabra, then pairs of operator and word.
    if (resto.size() % 2 == 0) {
        const std::string& ultimo = resto.back();
        const bool acabaEnOperador =
            ultimo == "Y" || ultimo == "y" || ultimo == "O" || ultimo == "o";
        return ErrorUso(acabaEnOperador ? "falta una palabra después del último operador"
                                        : "las palabras deben ir unidas por Y u O");
    }
    std::vector<Operador> operadores{Operador::Ninguno};
    std::vector<std::string> palabras{resto[0]};
    for (size_t i = 1; i < resto.size(); i += 2) {
        const std::string& op = resto[i];
        if (op == "Y" || op == "y")
            operadores.push_back(Operador::Y);
        else if (op == "O" || op == "o")
            operadores.push_back(Operador::O);
        else
            return ErrorUso("se esperaba el operador Y u O en lugar de «" + op + "»");
        palabras.push_back(resto[i + 1]);
    }
    if (palabras.size() > size_t(kMaxPalabrasBusqueda))
        return ErrorUso("una combinación admite como mucho diez palabras");

    DiccionarioPalabras diccionario;
    if (!AbrirIndice(diccionario, ruta)) return 2;
    const std::string base = ruta.substr(0, ruta.size() - 4);
    // The source text is read only for phrases: opened at the first one.
    ContextoAciertos fuente;
    const LectorParrafo leer = [&](int32_t n, std::string& bytes, std::string& error) {
        if (!fuente.Abierto() &&
            !fuente.Abrir(Archivo(base, ".cap", ".CAP"), Archivo(base, ".txt", ".TXT"))) {
            error = fuente.ErrorString();
            return false;
        }
        if (fuente.LeerParrafo(n, bytes)) return true;
        error = fuente.ErrorString();
        return false;
    };
    std::vector<int32_t> aciertos, nuevos;
    std::vector<std::string> elegidas;
    for (size_t i = 0; i < palabras.size(); ++i) {
        const std::string termino = Cp1252DesdeUtf8(palabras[i]);
        std::string elegida;
        if (EsTerminoFrase(termino)) {
            Frase frase;
            std::string falta;
            if (!PrepararFrase(diccionario, termino, frase, falta)) {
                std::fprintf(stderr, "morva-buscar: %s\n",
                             falta.empty() ? "la frase no tiene ninguna palabra"
                                           : ("la palabra «" + Utf8DesdeCp1252(falta) +
                                              "» de la frase no está en el texto")
                                                 .c_str());
                return 1;
            }
            std::string error;
            if (!BuscarFrase(diccionario, frase, leer, nuevos, error)) {
                std::fprintf(stderr, "morva-buscar: %s\n", error.c_str());
                return 2;
            }
            elegida = frase.Texto();
        } else {
            const std::vector<PalabraListada> formas = diccionario.ElegirFormas(termino);
            if (formas.empty()) {
                std::fprintf(stderr,
                             "morva-buscar: ninguna palabra del diccionario empieza por «%s»\n",
                             palabras[i].c_str());
                return 1;
            }
            if (!diccionario.LeerAciertos(formas, nuevos)) {
                std::fprintf(stderr, "morva-buscar: %s\n", diccionario.ErrorString().c_str());
                return 2;
            }
            for (const PalabraListada& f : formas)
                elegida += (elegida.empty() ? "" : "|") + std::string(f.registro.palabra());
        }
        Combinar(aciertos, nuevos, operadores[i]);
        elegidas.push_back(std::move(elegida));
    }
    ContextoAciertos lugares;
    if (contexto) {
        if (!lugares.Abrir(Archivo(base, ".cap", ".CAP"), Archivo(base, ".txt", ".TXT"))) {
            std::fprintf(stderr, "morva-buscar: %s\n", lugares.ErrorString().c_str());
            return 2;
        }
        lugares.PonerPalabras(elegidas);
    }
    std::string salida = std::to_string(aciertos.size()) + "\n";
    FilaAcierto fila;
    for (int32_t p : aciertos) {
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kAyuda, stdout);
            return 0;
        }
    }
    if (!args.empty() && args[0] == "--lista") {
        if (args.size() != 3) return ErrorUso("--lista necesita la ruta del texto y un prefijo");
        return Listar(args[1], args[2]);
    }
    const bool contexto = !args.empty() && args[0] == "--contexto";
    if (contexto) args.erase(args.begin());
    if (args.size() < 2) return ErrorUso("faltan argumentos");
    if (args[0].starts_with("--")) return ErrorUso("opción desconocida «" + args[0] + "»");
    return Buscar(args[0], std::vector<std::string>(args.begin() + 1, args.end()), contexto);
}
