#include "viewer/search/palabras.hpp"

#include <algorithm>

#include "formats/cp1252.hpp"
#include "formats/reglas.hpp"

namespace morva {

bool DiccionarioPalabras::Abrir(const std::string& rutaTexto) {
    return Abrir(rutaTexto + ".in1", rutaTexto + ".in2");
}

bool DiccionarioPalabras::Abrir(const std::string& rutaDiccionario,
                                const std::string& rutaPostings) {
    entrada_ = {};
    // The lookup trusts the dictionary's order and the blocks their places: both are
    // checked once here, so that a damaged index is reported rather than searched.
    if (!indice_->Abrir(rutaDiccionario, rutaPostings) || !indice_->Comprobar()) {
        error_ = indice_->ErrorString();
        indice_->Cerrar();
        return false;
    }
    error_.clear();
    return true;
}

void DiccionarioPalabras::Cerrar() {
    indice_->Cerrar();
    entrada_ = {};
}

bool DiccionarioPalabras::Leer(int32_t n, RegistroDiccionario& registro) {
    if (n < 1 || n > indice_->NumRegistros()) return false;
    if (!indice_->Registro(n, registro)) {
        error_ = indice_->ErrorString();
        return false;
    }
    return true;
}

int32_t DiccionarioPalabras::LocalizarPalabra(std::string_view texto) {
    // Every stored word is lower case: a typed capital could never match.
    const std::string s = Minusculas(reglas::RecortarBlancos(texto));
    const int32_t n = indice_->NumRegistros();
    int32_t lo = 0;
    int32_t hi = n + 1;
    RegistroDiccionario r{};
    entrada_ = {};
    if (n == 0) return hi + 6;

    // CompararClave folds both sides, so s needs no folding of its own here. Against the
    // 16-byte field with its blanks, a word sorts after every proper beginning of it.
    // hi - lo >= 2 whenever a record is read, so mid always lies in 1..n. (n is bounded
    // by the postings file when the index opens, far below the range of int32_t, and mid is
    // taken without adding the ends.)
    for (;;) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (!Leer(mid, r)) return hi + 6;
        const int c = CompararClave(s, CampoPalabra(r));
        if (c < 0)
            hi = mid;
        else
            lo = mid;
        if (c == 0 || hi < lo + 5) break;
    }

    for (int32_t k = std::max(lo - 5, 1); k <= hi + 5 && k <= n; ++k) {
        if (!Leer(k, r)) continue;
        entrada_ = r;
        if (s.size() <= size_t(kLongitudPalabra) && CampoPalabra(r).substr(0, s.size()) == s)
            return k;
    }
    return hi + 6;
}

std::vector<PalabraListada> DiccionarioPalabras::Listar(std::string_view texto) {
    std::vector<PalabraListada> lista;
    const std::string t = Minusculas(reglas::RecortarBlancos(texto));
    if (t.empty() || indice_->NumRegistros() == 0) return lista;
    const int32_t encontrada = LocalizarPalabra(t);
    const std::string q = QuitarAcentos(t);
    if (q.size() > size_t(kLongitudPalabra)) return lista;  // no word is that long
    const int32_t n = indice_->NumRegistros();
    for (int32_t i = 0; i < kMaxListado; ++i) {
        const int32_t k = encontrada + i;
        if (k > n) break;
        RegistroDiccionario r;
        if (!Leer(k, r)) continue;
        if (CompararClave(CampoPalabra(r).substr(0, q.size()), q) == 0)
            lista.push_back({k, r, ContarAciertos(r)});
        if (k == n) break;
    }
    return lista;
}

bool DiccionarioPalabras::ElegirPalabra(std::string_view texto, PalabraListada& elegida) {
    const std::vector<PalabraListada> lista = Listar(texto);
    if (lista.empty()) return false;
    elegida = lista.front();
    entrada_ = elegida.registro;
    return true;
}

int32_t DiccionarioPalabras::ContarAciertos(const RegistroDiccionario& registro) {
    if (registro.Contador < 1) return 0;
    // The block is ascending, so paragraph 0 can only be its first entry: read that alone.
    RegistroDiccionario primero = registro;
    primero.Contador = 1;
    std::vector<int32_t> p;
    if (!indice_->Parrafos(primero, p) || p.empty()) return registro.Contador;
    return p.front() == 0 ? registro.Contador - 1 : registro.Contador;
}

bool DiccionarioPalabras::LeerAciertos(const RegistroDiccionario& registro,
                                       std::vector<int32_t>& aciertos) {
    aciertos.clear();
    if (!indice_->Parrafos(registro, aciertos)) {
        error_ = indice_->ErrorString();
        aciertos.clear();
        return false;
    }
    for (size_t i = 0; i < aciertos.size(); ++i) {
        if (aciertos[i] < 0 || (i > 0 && aciertos[i] <= aciertos[i - 1])) {
            error_ = "El archivo de apariciones " + indice_->RutaPostings() +
                     " está dañado: los párrafos de la palabra \"" +
                     Utf8DesdeCp1252(registro.palabra()) + "\" no están en orden creciente";
            aciertos.clear();
            return false;
        }
    }
    if (numParrafos_ >= 0 && !aciertos.empty() && aciertos.back() > numParrafos_) {
        error_ = "El archivo de apariciones " + indice_->RutaPostings() +
                 " está dañado: la palabra \"" + Utf8DesdeCp1252(registro.palabra()) +
                 "\" está en el párrafo " + std::to_string(aciertos.back()) +
                 " y el texto sólo tiene " + std::to_string(numParrafos_);
        aciertos.clear();
        return false;
    }
    if (!aciertos.empty() && aciertos.front() == 0) aciertos.erase(aciertos.begin());
    return true;
}

void Interseccion(std::span<const int32_t> a, std::span<const int32_t> b,
                  std::vector<int32_t>& resultado) {
    resultado.clear();
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(resultado));
}

void Union(std::span<const int32_t> a, std::span<const int32_t> b,
           std::vector<int32_t>& resultado) {
    resultado.clear();
    resultado.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(resultado));
}

void Combinar(std::vector<int32_t>& aciertos, std::span<const int32_t> nuevos, Operador operador) {
    if (operador == Operador::Ninguno) {
        aciertos.assign(nuevos.begin(), nuevos.end());
        return;
    }
    std::vector<int32_t> resultado;
    if (operador == Operador::Y)
        Interseccion(aciertos, nuevos, resultado);
    else
        Union(aciertos, nuevos, resultado);
    aciertos.swap(resultado);
}

}  // namespace morva
