#include "indexar/archivos.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <memory>
#include <new>

#include "formats/almacen.hpp"
#include "formats/cp1252.hpp"

namespace fs = std::filesystem;

namespace morva::indexar {

std::string MotivoBaseDatos(BaseDatos& bd, const std::string& detalle) {
    switch (sqlite3_errcode(bd.handle()) & 0xFF) {
        case SQLITE_FULL:
            return "el disco está lleno";
        case SQLITE_READONLY:
            return "el disco está protegido contra escritura";
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "no hay permiso para escribir el archivo";
        case SQLITE_IOERR:
            return "error de lectura o escritura en el disco";
        case SQLITE_NOMEM:
            return "no hay memoria suficiente";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "el archivo está dañado";
        default:
            return detalle.empty() ? std::string("error de la base de datos") : detalle;
    }
}

bool LeerArchivo(const std::string& ruta, std::string& datos, std::string& motivo) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = MotivoSistema(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        motivo = S_ISDIR(st.st_mode) ? MotivoSistema(EISDIR) : MotivoSistema(errno);
        ::close(fd);
        return false;
    }
    datos.resize(size_t(st.st_size));
    size_t leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t n = ::read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            motivo = MotivoSistema(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // the file shrank meanwhile
        leidos += size_t(n);
    }
    datos.resize(leidos);
    ::close(fd);
    return true;
}

ArchivoEnMemoria::~ArchivoEnMemoria() { Cerrar(); }

void ArchivoEnMemoria::Cerrar() {
    if (mapa_) ::munmap(mapa_, longitudMapa_);
    mapa_ = nullptr;
    longitudMapa_ = 0;
    copia_.clear();
    copia_.shrink_to_fit();
    datos_ = {};
}

bool ArchivoEnMemoria::Abrir(const std::string& ruta, std::string& motivo) {
    Cerrar();
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = MotivoSistema(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* m = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (m != MAP_FAILED) {
            ::close(fd);
            mapa_ = m;
            longitudMapa_ = size_t(st.st_size);
            datos_ = std::string_view(static_cast<const char*>(m), longitudMapa_);
            return true;
        }
    }
    ::close(fd);
    if (!LeerArchivo(ruta, copia_, motivo)) return false;
    datos_ = copia_;
    return true;
}

bool EscribirArchivo(const std::string& ruta, std::string_view datos, std::string& error) {
    auto fallo = [&](int numero) {
        error = "ERROR: no se puede escribir el archivo " + ruta + ": " + MotivoSistema(numero);
        return false;
    };
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fallo(EISDIR);
        if (::unlink(ruta.c_str()) != 0) {
            error = "ERROR: no se puede borrar el archivo " + ruta + ": " + MotivoSistema(errno);
            return false;
        }
    }
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fallo(errno);
    size_t escritos = 0;
    while (escritos < datos.size()) {
        const size_t trozo = std::min<size_t>(datos.size() - escritos, size_t(1) << 30);
        const ssize_t n = ::write(fd, datos.data() + escritos, trozo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int numero = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fallo(numero);
        }
        escritos += size_t(n);
    }
    if (::close(fd) != 0) return fallo(errno);
    return true;
}

bool CopiarPlantilla(const std::string& rutaPrograma, const char* plantilla,
                     const std::string& destino, std::string& error) {
    const std::string origen = rutaPrograma + plantilla;
    std::error_code ec;
    if (!fs::is_regular_file(origen, ec)) {
        error = "ERROR: no se encuentra la plantilla " + origen;
        return false;
    }
    if (fs::is_directory(destino, ec)) {
        error = "ERROR: no se puede crear el archivo " + destino + ": " + MotivoSistema(EISDIR);
        return false;
    }
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    if (ec) {
        error = "ERROR: no se puede copiar la plantilla " + origen + " en " + destino + ": " +
                MotivoSistema(ec.value());
        return false;
    }
    return true;
}

bool IndicesAplazados::Aplazar(BaseDatos& bd, const std::vector<std::string>& tablas,
                               std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(bd.handle(),
                           "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = ?1 AND sql IS NOT NULL ORDER BY rowid",
                           -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(bd.handle());
        return false;
    }
    std::vector<std::string> nombres;
    for (const std::string& tabla : tablas) {
        sqlite3_bind_text(st, 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            nombres.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sentencias_.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    for (const std::string& nombre : nombres) {
        if (!bd.Ejecutar("DROP INDEX " + Comillas(nombre))) {
            error = bd.ErrorString();
            return false;
        }
    }
    return true;
}

bool IndicesAplazados::Restaurar(BaseDatos& bd, std::string& error) {
    std::vector<std::string> sentencias = std::move(sentencias_);
    sentencias_.clear();
    for (const std::string& sql : sentencias)
        if (!bd.Ejecutar(sql)) {
            error = bd.ErrorString();
            return false;
        }
    return true;
}

HiloEscritor::HiloEscritor() : hilo_([this] { Trabajar(); }) {}

HiloEscritor::~HiloEscritor() {
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        fin_ = true;
    }
    hayTrabajo_.notify_one();
    hilo_.join();
}

void HiloEscritor::Encargar(Escritura escritura) {
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        cola_.push_back(std::move(escritura));
    }
    hayTrabajo_.notify_one();
}

bool HiloEscritor::Esperar() {
    std::unique_lock<std::mutex> cerrojo(mutex_);
    terminado_.wait(cerrojo, [this] { return cola_.empty() && !ocupado_; });
    return !fallido_.load(std::memory_order_relaxed);
}

void HiloEscritor::Trabajar() {
    std::unique_lock<std::mutex> cerrojo(mutex_);
    for (;;) {
        hayTrabajo_.wait(cerrojo, [this] { return fin_ || !cola_.empty(); });
        if (cola_.empty()) return;
        Escritura escritura = std::move(cola_.front());
        cola_.pop_front();
        ocupado_ = true;
        const bool saltar = fallido_.load(std::memory_order_relaxed);
        cerrojo.unlock();
        std::string error;
        if (!saltar) {
            try {
                error = escritura();
            } catch (const std::bad_alloc&) {
                error = "no hay memoria suficiente";
            }
        }
        escritura = nullptr;  // what it holds goes here, not under the lock
        cerrojo.lock();
        ocupado_ = false;
        if (!error.empty() && !saltar) {
            error_ = std::move(error);
            fallido_.store(true, std::memory_order_release);
        }
        if (cola_.empty()) terminado_.notify_all();
    }
}

namespace {

// Full batches handed to a writer thread at a time: few enough hand-overs to cost nothing,
// small enough that the thread is never far behind when the scan ends.
constexpr size_t kLotesPorEntrega = 4;

}  // namespace

InsercionPorLotes::InsercionPorLotes(BaseDatos& bd, const std::string& tabla,
                                     std::vector<std::string> campos, int filasPorLote,
                                     HiloEscritor* hilo)
    : bd_(bd),
      tabla_(tabla),
      campos_(std::move(campos)),
      filasPorLote_(size_t(filasPorLote)),
      hilo_(hilo),
      valoresPorEntrega_(filasPorLote_ * campos_.size() * (hilo_ ? kLotesPorEntrega : 1)) {
    pendientes_.valores.reserve(valoresPorEntrega_);
}

InsercionPorLotes::~InsercionPorLotes() {
    sqlite3_finalize(lote_);
    sqlite3_finalize(una_);
}

const std::string& InsercionPorLotes::ErrorString() const {
    return error_.empty() && hilo_ ? hilo_->Error() : error_;
}

sqlite3_stmt* InsercionPorLotes::Sentencia(int filas) {
    sqlite3_stmt*& st = filas == 1 ? una_ : lote_;
    if (st) return st;
    std::string sql = "INSERT INTO " + Comillas(tabla_) + " (";
    std::string fila = "(";
    for (size_t i = 0; i < campos_.size(); ++i) {
        sql += (i ? ", " : "") + Comillas(campos_[i]);
        fila += i ? ", ?" : "?";
    }
    sql += ") VALUES ";
    fila += ")";
    for (int f = 0; f < filas; ++f) sql += (f ? ", " : "") + fila;
    if (sqlite3_prepare_v3(bd_.handle(), sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &st, nullptr) != SQLITE_OK)
        st = nullptr;
    return st;
}

bool InsercionPorLotes::Escribir(sqlite3_stmt* st, const Filas& filas, size_t desde,
                                 size_t cuantas) {
    const size_t n = cuantas * campos_.size();
    for (size_t i = 0; i < n; ++i) {
        const Pendiente& v = filas.valores[desde * campos_.size() + i];
        // The texts stay in place until the statement has run.
        if (v.esTexto)
            sqlite3_bind_text(st, int(i) + 1, filas.textos.data() + v.entero, int(v.longitud),
                              SQLITE_STATIC);
        else
            sqlite3_bind_int64(st, int(i) + 1, v.entero);
    }
    const int r = sqlite3_step(st);
    sqlite3_reset(st);
    return r == SQLITE_DONE;
}

std::string InsercionPorLotes::EscribirFilas(const Filas& filas) {
    const size_t total = campos_.empty() ? 0 : filas.valores.size() / campos_.size();
    size_t f = 0;
    bool ok = true;
    for (; ok && f + filasPorLote_ <= total && filasPorLote_ > 1; f += filasPorLote_) {
        sqlite3_stmt* st = Sentencia(int(filasPorLote_));
        ok = st && Escribir(st, filas, f, filasPorLote_);
    }
    for (; ok && f < total; ++f) {
        sqlite3_stmt* st = Sentencia(1);
        ok = st && Escribir(st, filas, f, 1);
    }
    if (ok) return {};
    const char* mensaje = sqlite3_errmsg(bd_.handle());
    return mensaje && *mensaje ? mensaje : "error de la base de datos";
}

bool InsercionPorLotes::Agregar(std::initializer_list<Dato> fila) {
    if (hilo_ && hilo_->Fallido()) {
        hilo_->Esperar();
        return false;
    }
    for (const Dato& d : fila) {
        if (!d.esTexto) {
            pendientes_.valores.push_back({d.entero, 0, false});
            continue;
        }
        std::string& textos = pendientes_.textos;
        const size_t inicio = textos.size();
        bool ascii = true;
        for (char c : d.texto) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            textos.append(d.texto);
        else
            textos += Utf8DesdeCp1252(d.texto);
        pendientes_.valores.push_back({int64_t(inicio), uint32_t(textos.size() - inicio), true});
    }
    if (pendientes_.valores.size() < valoresPorEntrega_) return true;
    return Vaciar();
}

bool InsercionPorLotes::Vaciar() {
    if (pendientes_.valores.empty()) return error_.empty();
    if (hilo_) {
        auto filas = std::make_shared<Filas>(std::move(pendientes_));
        hilo_->Encargar([this, filas] { return EscribirFilas(*filas); });
        pendientes_ = {};
        pendientes_.valores.reserve(valoresPorEntrega_);
        return true;
    }
    std::string error = EscribirFilas(pendientes_);
    pendientes_.valores.clear();
    pendientes_.textos.clear();
    if (!error.empty() && error_.empty()) error_ = std::move(error);
    return error_.empty();
}

void BorrarSiExiste(const std::string& ruta) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(ruta, ec))) fs::remove(ruta, ec);
}

int64_t NumeroLinea(std::string_view texto, int64_t posicion) {
    posicion = std::clamp<int64_t>(posicion, 0, int64_t(texto.size()));
    return 1 + std::count(texto.begin(), texto.begin() + posicion, '\r');
}

}  // namespace morva::indexar
