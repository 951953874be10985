/*
 * Runs a typed word query on one text's word index. PartesDeConsulta splits a line into parts,
 * AnalizarConsulta checks that words and operators alternate and converts the words to
 * Windows-1252, and BuscarConsulta reads each word's or phrase's paragraphs. BuscarConsulta
 * combines them from left to right into one ascending list. Lists are kept as views into the index
 * where possible, and are copied only when a merge needs a list of its own.
 */
#include "busqueda/consulta.hpp"

#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace morva {

namespace {

// Only the exact one-letter forms count; the comma expression sets op and then yields true.
bool EsOperador(const std::string& s, Operador& op) {
    if (s == "Y" || s == "y") return op = Operador::Y, true;
    if (s == "O" || s == "o") return op = Operador::O, true;
    return false;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// For example, `"la casa" Y sol` gives three parts: `"la casa"` with its quotes, `Y` and `sol`.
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
            // An unclosed quote keeps every following blank, so the rest of the line becomes one
            // part.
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
    // Words sit at even positions and operators at odd ones, so an even count always lacks a word;
    // the message depends on whether the last part is an operator.
    if (partes.size() % 2 == 0) {
        Operador op;
        error = EsOperador(partes.back(), op) ? "falta una palabra después del último operador"
                                              : "las palabras deben ir unidas por Y u O";
        return false;
    }
    consulta.palabras.push_back(Cp1252DesdeUtf8(partes[0]));
    consulta.operadores.push_back(Operador::Ninguno);
    // Parts in a word's place are never tested as operators, so "y O o" is a valid query for the
    // words "y" and "o".
    for (size_t i = 1; i < partes.size(); i += 2) {
        Operador op;
        if (!EsOperador(partes[i], op))
            return error = "se esperaba el operador Y u O en lugar de «" + partes[i] + "»", false;
        consulta.operadores.push_back(op);
        consulta.palabras.push_back(Cp1252DesdeUtf8(partes[i + 1]));
    }
    if (consulta.palabras.size() > size_t(kMaxPalabrasBusqueda))
        return error = "una combinación admite como mucho diez palabras", false;
    return true;
}

bool EsTerminoFrase(std::string_view termino) {
    const std::string_view t = reglas::RecortarBlancos(termino);
    return EsFrase(t) || t.find(' ') != std::string_view::npos;
}

bool BuscarConsulta(DiccionarioPalabras& diccionario, const Consulta& consulta,
                    ResultadoConsulta& resultado, bool ausenteVacia, const LectorParrafo& leer) {
    resultado = {};
    // The result so far: a list of its own, or the first word's hits seen where they lie in
    // the index (a long list is not copied only to be cut down by the next word).
    std::vector<int32_t> propio, nuevos, mezcla;
    // actual is the result so far: either propio or the first word's list as it lies in the index;
    // vista is the current word's list.
    std::span<const int32_t> actual, vista;
    for (size_t i = 0; i < consulta.palabras.size(); ++i) {
        const std::string& termino = consulta.palabras[i];
        std::string elegida;
        bool hallada = true;
        // Reset so that a word or phrase that is not found never reuses the previous word's view.
        vista = {};
        if (EsTerminoFrase(termino)) {
            Frase frase;
            std::string falta;
            hallada = PrepararFrase(diccionario, termino, frase, falta);
            if (hallada) {
                if (!leer) {
                    resultado.error = "no se puede comprobar la frase sin el texto";
                    return false;
                }
                if (!BuscarFrase(diccionario, frase, leer, nuevos, resultado.error)) return false;
                vista = nuevos;
                elegida = frase.Texto();
            }
        } else {
            const std::vector<PalabraListada> formas = diccionario.ElegirFormas(termino);
            hallada = !formas.empty();
            bool leida = true;
            // A single form may be viewed in place in the index; several forms are merged into
            // nuevos.
            if (formas.size() == 1) {
                leida = diccionario.VerAciertos(formas.front().registro, vista, nuevos);
            } else if (hallada) {
                leida = diccionario.LeerAciertos(formas, nuevos);
                vista = nuevos;
            }
            if (!leida) {
                resultado.error = diccionario.ErrorString();
                return false;
            }
            for (const PalabraListada& f : formas)
                elegida += (elegida.empty() ? "" : "|") + std::string(f.registro.palabra());
        }
        // Only the first absent word is recorded. Without ausenteVacia, the hits gathered so far
        // are returned with false; otherwise the empty view makes Y empty the result while O keeps
        // it.
        if (!hallada) {
            if (resultado.ausente < 0) resultado.ausente = int(i);
            if (!ausenteVacia) {
                resultado.aciertos.assign(actual.begin(), actual.end());
                return false;
            }
            vista = {};
        }
        resultado.elegidas.push_back(std::move(elegida));
        switch (consulta.operadores[i]) {
            case Operador::Ninguno:
                // Seen in nuevos: kept as the list of its own; in the index: seen there.
                if (!vista.empty() && vista.data() == nuevos.data()) {
                    propio.swap(nuevos);
                    actual = propio;
                } else {
                    actual = vista;
                }
                continue;
            case Operador::Y:
                Interseccion(actual, vista, mezcla);
                break;
            case Operador::O:
                Union(actual, vista, mezcla);
                break;
        }
        // The old propio becomes scratch for the next merge. For example, "a O b Y c" with a={3},
        // b={7,9} and c={7,12} gives {3,7,9}, then {7}.
        propio.swap(mezcla);
        actual = propio;
    }
    resultado.aciertos.assign(actual.begin(), actual.end());
    return true;
}

}  // namespace morva
