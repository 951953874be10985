#include "busqueda/palabras.hpp"

#include <algorithm>
#include <cstring>

#include "formats/letras.hpp"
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
    registros_.clear();
    if (!CargarTabla()) {
        indice_->Cerrar();
        return false;
    }
    error_.clear();
    return true;
}

bool DiccionarioPalabras::CargarTabla() {
    if (indice_->Mapeado() || registros_.size() == size_t(indice_->NumRegistros())) return true;
    plegadas_.clear();
    if (!indice_->Registros(registros_)) {
        error_ = indice_->ErrorString();
        return false;
    }
    plegadas_.reserve(registros_.size());
    for (const RegistroDiccionario& r : registros_) plegadas_.push_back(QuitarAcentos(r.palabra()));
    return true;
}

void DiccionarioPalabras::Cerrar() {
    indice_->Cerrar();
    entrada_ = {};
    registros_.clear();
    plegadas_.clear();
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

size_t DiccionarioPalabras::TamanoTabla() const {
    return indice_->Mapeado() ? size_t(indice_->NumRegistros()) : registros_.size();
}

RegistroDiccionario DiccionarioPalabras::RegistroTabla(size_t k) const {
    if (!indice_->Mapeado()) return registros_[k];
    RegistroDiccionario r;
    indice_->Registro(int(k + 1), r);  // from memory: cannot fail for k < TamanoTabla()
    return r;
}

std::string_view DiccionarioPalabras::ClaveTabla(size_t k) const {
    return indice_->Mapeado() ? indice_->PalabraMapeada(int(k + 1))
                              : std::string_view(plegadas_[k]);
}

size_t DiccionarioPalabras::PrimeraPlegada(std::string_view q, bool hasta) const {
    // A binary search on the words, folded by the comparison as the search reaches them.
    size_t lo = 0, n = TamanoTabla();
    while (n > 0) {
        const size_t mitad = n / 2;
        const int c = CompararClave(ClaveTabla(lo + mitad), q);
        if (c < 0 || (hasta && c == 0)) {
            lo += mitad + 1;
            n -= mitad + 1;
        } else {
            n = mitad;
        }
    }
    return lo;
}

std::pair<size_t, size_t> DiccionarioPalabras::IgualesPlegadas(const std::string& q) const {
    return {PrimeraPlegada(q, false), PrimeraPlegada(q, true)};
}

std::vector<PalabraListada> DiccionarioPalabras::Listar(std::string_view texto) {
    std::vector<PalabraListada> lista;
    const std::string t = Minusculas(reglas::RecortarBlancos(texto));
    const std::string q = QuitarAcentos(t);
    if (q.empty() || q.size() > size_t(kLongitudPalabra) || !CargarTabla()) return lista;
    // The words that begin with q (folded) stand together in the dictionary, from the
    // first word not below q on.
    for (size_t k = PrimeraPlegada(q, false);
         k < TamanoTabla() && lista.size() < size_t(kMaxListado); ++k) {
        if (CompararClave(ClaveTabla(k).substr(0, q.size()), q) != 0) break;
        const RegistroDiccionario r = RegistroTabla(k);
        lista.push_back({int32_t(k + 1), r, ContarAciertos(r)});
    }
    return lista;
}

std::vector<PalabraListada> DiccionarioPalabras::FormasExactas(std::string_view palabra) {
    std::vector<PalabraListada> formas;
    const std::string t = Minusculas(reglas::RecortarBlancos(palabra));
    if (t.empty() || t.size() > size_t(kLongitudPalabra) || !CargarTabla()) return formas;
    const auto [desde, hasta] = IgualesPlegadas(QuitarAcentos(t));
    for (size_t k = desde; k < hasta; ++k) {
        const RegistroDiccionario r = RegistroTabla(k);
        if (r.palabra() == t) {
            formas.assign(1, {int32_t(k + 1), r, ContarAciertos(r)});
            break;
        }
        formas.push_back({int32_t(k + 1), r, ContarAciertos(r)});
    }
    if (!formas.empty()) entrada_ = formas.front().registro;
    return formas;
}

std::vector<PalabraListada> DiccionarioPalabras::ElegirFormas(std::string_view texto) {
    std::vector<PalabraListada> formas = FormasExactas(texto);
    if (!formas.empty()) return formas;
    const std::vector<PalabraListada> lista = Listar(texto);
    if (lista.empty()) return formas;
    const std::string t = Minusculas(reglas::RecortarBlancos(texto));
    auto elegida = std::find_if(lista.begin(), lista.end(), [&t](const PalabraListada& p) {
        return p.registro.palabra().starts_with(t);
    });
    if (elegida == lista.end()) elegida = lista.begin();
    formas.assign(1, *elegida);
    entrada_ = elegida->registro;
    return formas;
}

bool DiccionarioPalabras::ElegirPalabra(std::string_view texto, PalabraListada& elegida) {
    const std::vector<PalabraListada> formas = ElegirFormas(texto);
    if (formas.empty()) return false;
    elegida = formas.front();
    return true;
}

bool DiccionarioPalabras::LeerAciertos(std::span<const PalabraListada> formas,
                                       std::vector<int32_t>& aciertos) {
    aciertos.clear();
    std::vector<int32_t> uno;
    for (const PalabraListada& f : formas) {
        if (!LeerAciertos(f.registro, uno)) {
            aciertos.clear();
            return false;
        }
        Combinar(aciertos, uno, aciertos.empty() ? Operador::Ninguno : Operador::O);
    }
    return true;
}

int32_t DiccionarioPalabras::ContarAciertos(const RegistroDiccionario& registro) {
    if (registro.Contador < 1) return 0;
    // The block is ascending, so paragraph 0 can only be its first entry: read that alone.
    RegistroDiccionario primero = registro;
    primero.Contador = 1;
    primeros_.clear();
    if (!indice_->Parrafos(primero, primeros_) || primeros_.empty()) return registro.Contador;
    return primeros_.front() == 0 ? registro.Contador - 1 : registro.Contador;
}

namespace {

// Strictly ascending, from 0 up. Four numbers at a time, without a branch per number (no
// early way out: a damaged block is rare).
bool Ascendente(std::span<const int32_t> v) {
    if (v.empty()) return true;
    if (v.front() < 0) return false;
    using Cuatro = int32_t __attribute__((vector_size(16)));
    Cuatro malos = {};
    size_t i = 1;
    for (; i + 4 <= v.size(); i += 4) {
        Cuatro actual, anterior;
        std::memcpy(&actual, v.data() + i, sizeof actual);
        std::memcpy(&anterior, v.data() + i - 1, sizeof anterior);
        malos |= actual <= anterior;
    }
    bool malo = (malos[0] | malos[1] | malos[2] | malos[3]) != 0;
    for (; i < v.size(); ++i) malo |= v[i] <= v[i - 1];
    return !malo;
}

}  // namespace

bool DiccionarioPalabras::BloqueValido(const RegistroDiccionario& registro,
                                       std::span<const int32_t> bloque) {
    if (!Ascendente(bloque)) {
        error_ = "El archivo de apariciones " + indice_->RutaPostings() +
                 " está dañado: los párrafos de la palabra \"" +
                 Utf8DesdeCp1252(registro.palabra()) + "\" no están en orden creciente";
        return false;
    }
    if (numParrafos_ >= 0 && !bloque.empty() && bloque.back() > numParrafos_) {
        error_ = "El archivo de apariciones " + indice_->RutaPostings() +
                 " está dañado: la palabra \"" + Utf8DesdeCp1252(registro.palabra()) +
                 "\" está en el párrafo " + std::to_string(bloque.back()) +
                 " y el texto sólo tiene " + std::to_string(numParrafos_);
        return false;
    }
    return true;
}

bool DiccionarioPalabras::LeerAciertos(const RegistroDiccionario& registro,
                                       std::vector<int32_t>& aciertos) {
    aciertos.clear();
    if (!indice_->Parrafos(registro, aciertos)) {
        error_ = indice_->ErrorString();
        aciertos.clear();
        return false;
    }
    if (!BloqueValido(registro, aciertos)) {
        aciertos.clear();
        return false;
    }
    if (!aciertos.empty() && aciertos.front() == 0) aciertos.erase(aciertos.begin());
    return true;
}

bool DiccionarioPalabras::VerAciertos(const RegistroDiccionario& registro,
                                      std::span<const int32_t>& aciertos,
                                      std::vector<int32_t>& copia) {
    aciertos = {};
    if (!indice_->PuedeVerParrafos()) {
        if (!LeerAciertos(registro, copia)) return false;
        aciertos = copia;
        return true;
    }
    std::span<const int32_t> bloque;
    if (!indice_->VerParrafos(registro, bloque)) {
        error_ = indice_->ErrorString();
        return false;
    }
    if (!BloqueValido(registro, bloque)) return false;
    aciertos = !bloque.empty() && bloque.front() == 0 ? bloque.subspan(1) : bloque;
    return true;
}

void Interseccion(std::span<const int32_t> a, std::span<const int32_t> b,
                  std::vector<int32_t>& resultado) {
    resultado.clear();
    if (a.size() > b.size()) std::swap(a, b);
    resultado.reserve(a.size());
    if (a.size() * 8 > b.size()) {
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                              std::back_inserter(resultado));
        return;
    }
    // One list much shorter ("dios Y amor"): each of its numbers is looked for in the long
    // one by steps that double from where the last one was found, then a binary search.
    auto desde = b.begin();
    for (const int32_t x : a) {
        size_t paso = 1;
        auto hasta = desde;
        while (b.end() - hasta > ptrdiff_t(paso) && hasta[ptrdiff_t(paso)] < x) {
            hasta += ptrdiff_t(paso);
            paso *= 2;
        }
        const auto fin = b.end() - hasta > ptrdiff_t(paso) ? hasta + ptrdiff_t(paso) + 1 : b.end();
        desde = std::lower_bound(hasta, fin, x);
        if (desde == b.end()) break;
        if (*desde == x) resultado.push_back(x);
    }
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
