/*
 * Keeps a library of indexed texts found in a list of folders and searches them all at once.
 * PonerCarpetas sets the folders. Actualizar lists the .mvi descriptors in them, reuses each
 * earlier entry whose file signature is unchanged, and checks the rest through Examinar on
 * ParaCada's threads. Buscar re-checks any text whose signature has changed, runs the query over
 * each ready text's word index in parallel, then merges the results in text order. textos_ and
 * firmas_ are parallel vectors that stay aligned index by index.
 */
#include "viewer/search/biblioteca.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <thread>

#include "formats/cp1252.hpp"
#include "viewer/search/comprobar_conjunto.hpp"

namespace morva::biblioteca {

namespace {

namespace fs = std::filesystem;

// A name of exactly ".mvi" is rejected, because at least one character must come before the
// extension.
bool EsDescriptor(const std::string& nombre) {
    if (nombre.size() < 5) return false;
    std::string ext = nombre.substr(nombre.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".mvi";
}

// The descriptors directly inside a folder, by file name.
std::vector<std::string> DescriptoresDe(const std::string& carpeta) {
    std::vector<std::string> rutas;
    std::error_code ec;
    // A missing or unreadable folder ends the loop quietly, so it simply yields no descriptors.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        std::error_code ec2;
        // If the entry's type can't be read, is_directory gives false, so the entry is kept as a
        // file.
        if (EsDescriptor(nombre) && !it->is_directory(ec2)) rutas.push_back(it->path().string());
    }
    // Sorting by full path keeps the library's order stable from one call to the next.
    std::sort(rutas.begin(), rutas.end());
    return rutas;
}

}  // namespace

std::string NombreEstado(Estado estado) {
    switch (estado) {
        case Estado::Listo:
            return "listo";
        case Estado::Desfasado:
            return "índice anterior al texto";
        case Estado::Danado:
            break;
    }
    return "dañado";
}

// Calls f once for each index 0..n-1 on up to min(n, cores, kMaximoHilos) threads, the caller
// included. hardware_concurrency may report 0, hence the max with 1. With one thread or none, the
// calls run in order on the caller.
void ParaCada(size_t n, const std::function<void(size_t)>& f) {
    const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
    const size_t hilos = std::min({n, nucleos, size_t(kMaximoHilos)});
    if (hilos <= 1) {
        for (size_t i = 0; i < n; ++i) f(i);
        return;
    }
    std::atomic<size_t> siguiente{0};
    auto trabajo = [&] {
        // Each thread claims the next unused index from the shared counter until the count passes
        // n. f must therefore accept concurrent calls on different indices.
        for (size_t i = siguiente++; i < n; i = siguiente++) f(i);
    };
    std::vector<std::thread> grupo;
    grupo.reserve(hilos - 1);
    for (size_t h = 1; h < hilos; ++h) grupo.emplace_back(trabajo);
    trabajo();
    for (std::thread& t : grupo) t.join();
}

// Trailing slashes are dropped, keeping a lone "/", so "a/" and "a" count as one folder. Empty
// names and repeats are skipped, and first-seen order is kept.
void Biblioteca::PonerCarpetas(std::vector<std::string> carpetas) {
    carpetas_.clear();
    for (std::string& c : carpetas) {
        while (c.size() > 1 && c.back() == '/') c.pop_back();
        if (!c.empty() && std::find(carpetas_.begin(), carpetas_.end(), c) == carpetas_.end())
            carpetas_.push_back(std::move(c));
    }
}

// Records size, modification time in nanoseconds and inode for the descriptor and its four
// companion files. A file that can't be stat'ed gets -1 in all three. Example: 5 s and 7 ns give
// 5000000007.
Biblioteca::Firma Biblioteca::FirmaDe(const std::string& base, const std::string& descriptor) {
    Firma f;
    const std::string archivos[5] = {
        descriptor, ArchivoDelConjunto(base, ".txt"), ArchivoDelConjunto(base, ".cap"),
        ArchivoDelConjunto(base, ".in1"), ArchivoDelConjunto(base, ".in2")};
    for (int i = 0; i < 5; ++i) {
        struct stat st {};
        if (::stat(archivos[i].c_str(), &st) != 0) {
            f.datos[i][0] = f.datos[i][1] = f.datos[i][2] = -1;
            continue;
        }
        f.datos[i][0] = int64_t(st.st_size);
        f.datos[i][1] = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        f.datos[i][2] = int64_t(st.st_ino);
    }
    return f;
}

// A failed check marks the text Danado before staleness is considered, so only a set that passes
// is tested with IndiceDesfasado.
void Biblioteca::Examinar(Texto& t) {
    ConjuntoComprobado c;
    DiccionarioPalabras diccionario;
    const bool bien = ComprobarConjunto(t.descriptor, c, &diccionario);
    diccionario.Cerrar();
    t.titulo = Utf8DesdeCp1252(c.titulo);
    t.tamano = c.longitudTexto;
    t.numParrafos = c.numParrafos;
    t.archivo.clear();
    t.motivo.clear();
    if (!bien) {
        // The size falls back to the .txt file only when the check reported none.
        if (t.tamano == 0) {
            // The size of the source text, when there is one, even if the set is damaged.
            struct stat st {};
            if (::stat(ArchivoDelConjunto(t.base, ".txt").c_str(), &st) == 0 && S_ISREG(st.st_mode))
                t.tamano = st.st_size;
        }
        t.estado = Estado::Danado;
        t.archivo = c.archivo;
        t.motivo = c.motivo;
    } else if (IndiceDesfasado(t.base)) {
        t.estado = Estado::Desfasado;
        t.archivo = ArchivoDelConjunto(t.base, ".txt");
        t.motivo =
            "El texto se ha modificado después de indexarlo: sus posiciones ya no valen. "
            "Indexe el texto de nuevo.";
    } else {
        t.estado = Estado::Listo;
    }
}

const std::vector<Texto>& Biblioteca::Actualizar() {
    std::map<std::string, size_t> anteriores;
    // Maps each earlier descriptor path to its index in textos_ and firmas_.
    for (size_t i = 0; i < textos_.size(); ++i) anteriores[textos_[i].descriptor] = i;

    std::vector<Texto> textos;
    std::vector<Firma> firmas;
    std::vector<size_t> porExaminar;
    for (const std::string& carpeta : carpetas_) {
        for (std::string& d : DescriptoresDe(carpeta)) {
            // A path listed twice is kept once, taken from the first folder that yields it.
            if (std::any_of(textos.begin(), textos.end(),
                            [&d](const Texto& t) { return t.descriptor == d; }))
                continue;
            Texto t;
            t.descriptor = std::move(d);
            t.base = t.descriptor.substr(0, t.descriptor.size() - 4);
            const Firma f = FirmaDe(t.base, t.descriptor);
            const auto a = anteriores.find(t.descriptor);
            // A matching signature copies the whole earlier entry, its state included; any other
            // entry is queued for examination.
            if (a != anteriores.end() && firmas_[a->second] == f)
                t = textos_[a->second];
            else
                porExaminar.push_back(textos.size());
            textos.push_back(std::move(t));
            firmas.push_back(f);
        }
    }
    // textos is not resized during the parallel pass, so each worker's reference to its own entry
    // stays valid.
    ParaCada(porExaminar.size(), [&](size_t i) { Examinar(textos[porExaminar[i]]); });
    textos_ = std::move(textos);
    firmas_ = std::move(firmas);
    return textos_;
}

ResultadoBiblioteca Biblioteca::Buscar(const Consulta& consulta) {
    struct Parcial {
        bool buscado = false;
        ResultadoConsulta r;
    };
    std::vector<Parcial> parciales(textos_.size());
    ParaCada(textos_.size(), [&](size_t i) {
        Texto& t = textos_[i];
        const Firma f = FirmaDe(t.base, t.descriptor);
        // A changed signature re-examines the text before searching it, and the new signature is
        // stored.
        if (!(f == firmas_[i])) {
            firmas_[i] = f;
            Examinar(t);
        }
        // A text that is not ready leaves buscado false, so the merge below lists it in omitidos.
        if (t.estado != Estado::Listo) return;
        // The set passed its whole check with these very files: the index opens without
        // reading its dictionary through again.
        IndicePalabras indice;
        const std::string in1 = ArchivoDelConjunto(t.base, ".in1");
        const std::string in2 = ArchivoDelConjunto(t.base, ".in2");
        if (!indice.Abrir(in1, in2)) {
            t.estado = Estado::Danado;
            t.archivo = ArchivoDelFalloIndice(indice.ErrorString(), in1, in2);
            t.motivo = indice.ErrorString();
            return;
        }
        DiccionarioPalabras diccionario(indice);
        // Hits are limited to the paragraphs the check counted.
        diccionario.LimitarParrafos(t.numParrafos);
        Parcial& p = parciales[i];
        if (!BuscarConsulta(diccionario, consulta, p.r, true)) {
            t.estado = Estado::Danado;
            t.archivo = in2;
            t.motivo = p.r.error;
            return;
        }
        p.buscado = true;
    });

    ResultadoBiblioteca resultado;
    // Marks each query word that chose at least one form in some searched text.
    std::vector<bool> presente(consulta.palabras.size(), false);
    for (size_t i = 0; i < textos_.size(); ++i) {
        Parcial& p = parciales[i];
        if (!p.buscado) {
            resultado.omitidos.push_back(i);
            continue;
        }
        ++resultado.buscados;
        for (size_t j = 0; j < p.r.elegidas.size() && j < presente.size(); ++j)
            if (!p.r.elegidas[j].empty()) presente[j] = true;
        if (p.r.aciertos.empty()) continue;
        resultado.total += int64_t(p.r.aciertos.size());
        // Only texts with hits are listed, and their results are moved out of the partials.
        resultado.textos.push_back({i, std::move(p.r.aciertos), std::move(p.r.elegidas)});
    }
    // Absent words are reported only when at least one text was searched.
    if (resultado.buscados > 0)
        for (size_t j = 0; j < presente.size(); ++j)
            if (!presente[j]) resultado.ausentes.push_back(int(j));
    return resultado;
}

}  // namespace morva::biblioteca
