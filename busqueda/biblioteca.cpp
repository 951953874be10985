#include "busqueda/biblioteca.hpp"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "busqueda/comprobar_conjunto.hpp"
#include "busqueda/contexto.hpp"
#include "formats/letras.hpp"

namespace morva::biblioteca {

namespace {

namespace fs = std::filesystem;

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
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        std::error_code ec2;
        if (EsDescriptor(nombre) && !it->is_directory(ec2)) rutas.push_back(it->path().string());
    }
    std::sort(rutas.begin(), rutas.end());
    return rutas;
}

}  // namespace

struct Biblioteca::Abierto {
    IndicePalabras indice;
    std::string in1, in2;
    bool comprobado = false;  // read through as a whole (ComprobarIndice)
};

struct Biblioteca::Vigilancia {
    int fd = -1;
    // Folder -> its watch; -1 for a folder that cannot be watched (its files are looked at
    // on every search).
    std::map<std::string, int> vigiladas;

    Vigilancia() { fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }
    ~Vigilancia() {
        if (fd >= 0) ::close(fd);
    }
    Vigilancia(const Vigilancia&) = delete;
    Vigilancia& operator=(const Vigilancia&) = delete;

    // Watches exactly these folders.
    void Poner(const std::vector<std::string>& carpetas) {
        for (auto it = vigiladas.begin(); it != vigiladas.end();) {
            if (std::find(carpetas.begin(), carpetas.end(), it->first) != carpetas.end()) {
                ++it;
                continue;
            }
            const int wd = it->second;
            it = vigiladas.erase(it);
            // Two names of one folder share its watch.
            if (wd >= 0 && fd >= 0 &&
                std::none_of(vigiladas.begin(), vigiladas.end(),
                             [wd](const auto& v) { return v.second == wd; }))
                ::inotify_rm_watch(fd, wd);
        }
        constexpr uint32_t kCambios = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                      IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                      IN_MOVE_SELF;
        for (const std::string& c : carpetas) {
            int& wd = vigiladas.try_emplace(c, -1).first->second;
            if (wd < 0 && fd >= 0) wd = ::inotify_add_watch(fd, c.c_str(), kCambios | IN_ONLYDIR);
        }
    }

    // The folders in which something changed since the last call, the folders that are
    // not watched among them; todas when the changes cannot be told apart.
    std::set<std::string> Cambiadas(bool& todas) {
        std::set<std::string> cambiadas;
        todas = fd < 0;
        for (const auto& [carpeta, wd] : vigiladas)
            if (wd < 0) cambiadas.insert(carpeta);
        if (fd < 0) return cambiadas;
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t i = 0; i + ssize_t(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                i += ssize_t(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) todas = true;
                for (auto& [carpeta, wd] : vigiladas) {
                    if (wd != e->wd) continue;
                    cambiadas.insert(carpeta);
                    // The folder went away: its watch with it.
                    if (e->mask & IN_IGNORED) wd = -1;
                }
            }
        }
        return cambiadas;
    }
};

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

namespace {

// The threads of ParaCada, started at its first use and kept for the life of the program
// (a search is over in less time than the system takes to start a thread). One job at a
// time: the caller works on it too, and waits only for the items a thread has taken up,
// never for a thread to wake (on a busy machine the caller may do all the items itself).
class Grupo {
  public:
    static Grupo& Comun() {
        // Never destroyed: its threads sleep until the program ends.
        static Grupo* grupo = new Grupo;
        return *grupo;
    }

    size_t Hilos() const { return hilos_; }

    // False, doing nothing, when another job holds the group.
    bool Hacer(size_t n, const std::function<void(size_t)>& f) {
        Trabajo t{f, n};
        {
            std::lock_guard cierre(mutex_);
            if (trabajo_) return false;
            trabajo_ = &t;
            ++generacion_;
        }
        hay_.notify_all();
        Trabajar(t);
        std::unique_lock cierre(mutex_);
        // The items taken are done, and no thread still looks at t.
        hecho_.wait(cierre, [&] { return t.hechos == n && dentro_ == 0; });
        trabajo_ = nullptr;
        return true;
    }

  private:
    struct Trabajo {
        const std::function<void(size_t)>& f;
        size_t n;
        std::atomic<size_t> siguiente{0};
        size_t hechos = 0;  // under mutex_
    };

    Grupo() {
        const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
        const size_t otros = std::min(nucleos, size_t(kMaximoHilos)) - 1;
        for (; hilos_ < otros; ++hilos_) std::thread([this] { Esperar(); }).detach();
    }

    // Takes items until none is left; counts the ones it did.
    void Trabajar(Trabajo& t) {
        size_t hechos = 0;
        for (size_t i = t.siguiente++; i < t.n; i = t.siguiente++, ++hechos) t.f(i);
        std::lock_guard cierre(mutex_);
        t.hechos += hechos;
        if (t.hechos == t.n) hecho_.notify_all();
    }

    void Esperar() {
        uint64_t vista = 0;
        std::unique_lock cierre(mutex_);
        for (;;) {
            hay_.wait(cierre, [&] { return trabajo_ && generacion_ != vista; });
            vista = generacion_;
            Trabajo& t = *trabajo_;
            ++dentro_;
            cierre.unlock();
            Trabajar(t);
            cierre.lock();
            if (--dentro_ == 0) hecho_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable hay_, hecho_;
    Trabajo* trabajo_ = nullptr;
    uint64_t generacion_ = 0;
    int dentro_ = 0;
    size_t hilos_ = 0;
};

}  // namespace

void ParaCada(size_t n, const std::function<void(size_t)>& f) {
    if (n > 1) {
        Grupo& grupo = Grupo::Comun();
        if (grupo.Hilos() > 0 && grupo.Hacer(n, f)) return;
    }
    // One item, one core, or the group busy with another job: here, one after another.
    for (size_t i = 0; i < n; ++i) f(i);
}

void Biblioteca::PonerCarpetas(std::vector<std::string> carpetas) {
    carpetas_.clear();
    for (std::string& c : carpetas) {
        while (c.size() > 1 && c.back() == '/') c.pop_back();
        if (!c.empty() && std::find(carpetas_.begin(), carpetas_.end(), c) == carpetas_.end())
            carpetas_.push_back(std::move(c));
    }
}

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

void Biblioteca::Examinar(Texto& t, std::shared_ptr<Abierto>& abierto) {
    abierto.reset();
    ConjuntoComprobado c;
    bool bien = ComprobarConjunto(t.descriptor, c);
    if (bien) {
        // The word index as a whole, as the viewer checks it when it opens the text; it
        // stays open, mapped, for the searches.
        auto nuevo = std::make_shared<Abierto>();
        nuevo->in1 = ArchivoDelConjunto(c.base, ".in1");
        nuevo->in2 = ArchivoDelConjunto(c.base, ".in2");
        IndicePalabras& indice = nuevo->indice;
        bool abrir = indice.Abrir(nuevo->in1, nuevo->in2);
        // Sizes that do not fit: the whole check names the first record at fault.
        if (abrir && !indice.ComprobarTamanos()) abrir = indice.Comprobar();
        if (abrir) {
            indice.Mapear();  // else read through its files
            abierto = std::move(nuevo);
        } else {
            bien = false;
            c.archivo = ArchivoDelFalloIndice(indice.ErrorString(), nuevo->in1, nuevo->in2);
            c.motivo = indice.ErrorString();
        }
    }
    t.titulo = Utf8DesdeCp1252(c.titulo);
    t.tamano = c.longitudTexto;
    t.numParrafos = c.numParrafos;
    t.archivo.clear();
    t.motivo.clear();
    if (!bien) {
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
        abierto.reset();
        t.estado = Estado::Desfasado;
        t.archivo = ArchivoDelConjunto(t.base, ".txt");
        t.motivo =
            "El texto se ha modificado después de indexarlo: sus posiciones ya no valen. "
            "Indexe el texto de nuevo.";
    } else {
        t.estado = Estado::Listo;
    }
}

bool Biblioteca::ComprobarIndice(Texto& t, std::shared_ptr<Abierto>& abierto, bool soltar) {
    if (!abierto || abierto->comprobado) return true;
    if (abierto->indice.Comprobar()) {
        abierto->comprobado = true;
        // The check went through the whole dictionary: its pages are given back (they stay
        // in the system's file cache); the searches map again only the few they read.
        if (soltar) abierto->indice.Soltar();
        return true;
    }
    t.estado = Estado::Danado;
    t.motivo = abierto->indice.ErrorString();
    t.archivo = ArchivoDelFalloIndice(t.motivo, abierto->in1, abierto->in2);
    abierto.reset();
    return false;
}

void Biblioteca::ComprobarIndices() {
    ParaCada(textos_.size(), [this](size_t i) { ComprobarIndice(textos_[i], abiertos_[i], true); });
}

bool Biblioteca::PorComprobar() const {
    return std::any_of(abiertos_.begin(), abiertos_.end(),
                       [](const auto& a) { return a && !a->comprobado; });
}

const std::vector<Texto>& Biblioteca::Actualizar() {
    // The watch first: whatever changes from here on is seen by the next search.
    if (!vigilancia_) vigilancia_ = std::make_shared<Vigilancia>();
    vigilancia_->Poner(carpetas_);
    bool todas = false;
    vigilancia_->Cambiadas(todas);

    std::map<std::string, size_t> anteriores;
    for (size_t i = 0; i < textos_.size(); ++i) anteriores[textos_[i].descriptor] = i;

    std::vector<Texto> textos;
    std::vector<Firma> firmas;
    std::vector<std::shared_ptr<Abierto>> abiertos;
    std::vector<std::string> carpetaDe;
    std::vector<size_t> porExaminar;
    for (const std::string& carpeta : carpetas_) {
        for (std::string& d : DescriptoresDe(carpeta)) {
            if (std::any_of(textos.begin(), textos.end(),
                            [&d](const Texto& t) { return t.descriptor == d; }))
                continue;
            Texto t;
            t.descriptor = std::move(d);
            t.base = t.descriptor.substr(0, t.descriptor.size() - 4);
            const Firma f = FirmaDe(t.base, t.descriptor);
            const auto a = anteriores.find(t.descriptor);
            std::shared_ptr<Abierto> abierto;
            if (a != anteriores.end() && firmas_[a->second] == f) {
                t = textos_[a->second];
                abierto = abiertos_[a->second];
            } else {
                porExaminar.push_back(textos.size());
            }
            textos.push_back(std::move(t));
            firmas.push_back(f);
            abiertos.push_back(std::move(abierto));
            carpetaDe.push_back(carpeta);
        }
    }
    ParaCada(porExaminar.size(), [&](size_t i) {
        const size_t k = porExaminar[i];
        Examinar(textos[k], abiertos[k]);
    });
    textos_ = std::move(textos);
    firmas_ = std::move(firmas);
    abiertos_ = std::move(abiertos);
    carpetaDe_ = std::move(carpetaDe);
    return textos_;
}

ResultadoBiblioteca Biblioteca::Buscar(const Consulta& consulta) {
    struct Parcial {
        bool buscado = false;
        ResultadoConsulta r;
    };
    bool todas = true;
    std::set<std::string> cambiadas;
    if (vigilancia_) cambiadas = vigilancia_->Cambiadas(todas);
    std::vector<Parcial> parciales(textos_.size());
    ParaCada(textos_.size(), [&](size_t i) {
        Texto& t = textos_[i];
        if (todas || cambiadas.count(carpetaDe_[i])) {
            const Firma f = FirmaDe(t.base, t.descriptor);
            if (!(f == firmas_[i])) {
                firmas_[i] = f;
                Examinar(t, abiertos_[i]);
            }
        }
        // Searched right after its check, a text that gives its pages back after the search
        // keeps the check's pages for it.
        if (t.estado != Estado::Listo || !ComprobarIndice(t, abiertos_[i], !soltar_) ||
            !abiertos_[i])
            return;
        DiccionarioPalabras diccionario(abiertos_[i]->indice);
        diccionario.LimitarParrafos(t.numParrafos);
        // The source text is read only for a phrase: made and opened at the first one.
        std::unique_ptr<ContextoAciertos> fuente;
        bool falloTexto = false;
        const LectorParrafo leer = [&](int32_t n, std::string& bytes, std::string& fallo) {
            if (!fuente) fuente = std::make_unique<ContextoAciertos>();
            if ((fuente->Abierto() || fuente->Abrir(ArchivoDelConjunto(t.base, ".cap"),
                                                    ArchivoDelConjunto(t.base, ".txt"))) &&
                fuente->LeerParrafo(n, bytes))
                return true;
            fallo = fuente->ErrorString();
            falloTexto = true;
            return false;
        };
        Parcial& p = parciales[i];
        if (!BuscarConsulta(diccionario, consulta, p.r, true, leer)) {
            t.estado = Estado::Danado;
            t.archivo = ArchivoDelConjunto(t.base, falloTexto ? ".txt" : ".in2");
            t.motivo = p.r.error;
            abiertos_[i].reset();
            return;
        }
        p.buscado = true;
        if (soltar_) abiertos_[i]->indice.Soltar();
    });

    ResultadoBiblioteca resultado;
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
        resultado.textos.push_back({i, std::move(p.r.aciertos), std::move(p.r.elegidas)});
    }
    if (resultado.buscados > 0)
        for (size_t j = 0; j < presente.size(); ++j)
            if (!presente[j]) resultado.ausentes.push_back(int(j));
    return resultado;
}

}  // namespace morva::biblioteca
