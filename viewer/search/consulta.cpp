/*
 * Turns a typed search line into words joined by Y or O, then runs it against the word dictionary.
 * PartesDeConsulta splits the line, AnalizarConsulta checks that words and operators alternate and
 * converts each word to CP1252, and BuscarConsulta looks the words up in order. BuscarConsulta
 * folds each word's hits into the running result with Combinar, so operators apply strictly left
 * to right, with no precedence.
 */
#include "viewer/search/consulta.hpp"

#include "formats/cp1252.hpp"

namespace morva {

namespace {

bool EsOperador(const std::string& s, Operador& op) {
    // Either case is accepted. The comma expression sets op and then returns true.
    if (s == "Y" || s == "y") return op = Operador::Y, true;
    if (s == "O" || s == "o") return op = Operador::O, true;
    return false;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Splits on blanks except inside double quotes, and the quotes stay in the part. For example, amor
// y "dios padre" gives amor, y and "dios padre". An unclosed quote runs to the end of the line.
std::vector<std::string> PartesDeConsulta(std::string_view linea) {
    std::vector<std::string> partes;
    size_t i = 0;
    while (i < linea.size()) {
        if (EsBlanco(linea[i])) {
            ++i;
            continue;
        }
        std::string parte;
        bool comillas = false;
        while (i < linea.size() && (comillas || !EsBlanco(linea[i]))) {
            if (linea[i] == '"') comillas = !comillas;
            parte += linea[i++];
        }
        partes.push_back(std::move(parte));
    }
    return partes;
}

bool AnalizarConsulta(const std::vector<std::string>& partes, Consulta& consulta,
                      std::string& error) {
    consulta = {};
    if (partes.empty()) return error = "falta la palabra que se busca", false;
    // An even count cannot alternate word, operator, word. "a y" ends in an operator, and "a b"
    // lacks one between the words.
    if (partes.size() % 2 == 0) {
        Operador op;
        error = EsOperador(partes.back(), op) ? "falta una palabra después del último operador"
                                              : "las palabras deben ir unidas por Y u O";
        return false;
    }
    consulta.palabras.push_back(Cp1252DesdeUtf8(partes[0]));
    // The first word gets Ninguno, so Combinar starts the result from its hits instead of merging
    // them.
    consulta.operadores.push_back(Operador::Ninguno);
    for (size_t i = 1; i < partes.size(); i += 2) {
        Operador op;
        if (!EsOperador(partes[i], op))
            return error = "se esperaba el operador Y u O en lugar de «" + partes[i] + "»", false;
        consulta.operadores.push_back(op);
        consulta.palabras.push_back(Cp1252DesdeUtf8(partes[i + 1]));
    }
    // The word limit is checked only after the whole form is valid, so form errors are reported
    // first.
    if (consulta.palabras.size() > size_t(kMaxPalabrasBusqueda))
        return error = "una combinación admite como mucho diez palabras", false;
    return true;
}

// With ausenteVacia, a word missing from the dictionary counts as having no hits: Y with it
// empties the result and O leaves it unchanged. Without ausenteVacia, the search stops.
// resultado.ausente keeps the first missing index. elegidas gets one entry per word, empty for a
// missing word, so its positions match the words.
bool BuscarConsulta(DiccionarioPalabras& diccionario, const Consulta& consulta,
                    ResultadoConsulta& resultado, bool ausenteVacia) {
    resultado = {};
    std::vector<int32_t> nuevos;
    for (size_t i = 0; i < consulta.palabras.size(); ++i) {
        PalabraListada elegida;
        if (!diccionario.ElegirPalabra(consulta.palabras[i], elegida)) {
            if (resultado.ausente < 0) resultado.ausente = int(i);
            if (!ausenteVacia) return false;
            nuevos.clear();
            resultado.elegidas.emplace_back();
        } else {
            // On a read error, the dictionary's message is kept and any partial hits are dropped.
            if (!diccionario.LeerAciertos(elegida.registro, nuevos)) {
                resultado.error = diccionario.ErrorString();
                resultado.aciertos.clear();
                return false;
            }
            resultado.elegidas.emplace_back(elegida.registro.palabra());
        }
        Combinar(resultado.aciertos, nuevos, consulta.operadores[i]);
    }
    return true;
}

}  // namespace morva
