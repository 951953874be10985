/*
 * Implements bulk loading. IndicesAplazados saves each table's index statements from
 * sqlite_master, drops the indexes and later replays the statements. HiloEscritor runs queued
 * writes in order on one worker thread, with the queue guarded by a mutex. InsercionPorLotes packs
 * rows into a flat value list with their texts in one UTF-8 buffer, then writes them with cached
 * multi-row INSERT statements, either directly or by handing the buffer to a HiloEscritor.
 */
#include "formats/almacen_lotes.hpp"

#include <sqlite3.h>

#include <memory>
#include <new>

#include "formats/almacen.hpp"
#include "formats/letras.hpp"

namespace morva {

bool IndicesAplazados::Aplazar(BaseDatos& bd, const std::vector<std::string>& tablas,
                               std::string& error) {
    sqlite3_stmt* st = nullptr;
    // Indexes with no stored SQL, which SQLite makes for PRIMARY KEY or UNIQUE, are left alone
    // because there is no statement to remake them. Rowid order replays creation order.
    if (sqlite3_prepare_v2(bd.db_,
                           "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = ?1 AND sql IS NOT NULL ORDER BY rowid",
                           -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(bd.db_);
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
    // The drops run only after the query is finalized, so the schema is not changed while it is
    // being read.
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

// hilo_ is the last member, so the mutex, condition variables and queue exist before the thread
// starts running Trabajar.
HiloEscritor::HiloEscritor() : hilo_([this] { Trabajar(); }) {}

HiloEscritor::~HiloEscritor() {
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        fin_ = true;
    }
    hayTrabajo_.notify_one();
    // Trabajar returns only once the queue is empty and fin_ is set, so the join waits for every
    // queued write.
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
    // An empty queue is not enough, because the write taken off it last may still be running while
    // ocupado_ is set.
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
        // After a failure, later writes are still taken off the queue but discarded unrun, so
        // Esperar never blocks on them.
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
        // Only the first failure is kept, and error_ is set before fallido_ is released.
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
    // With 64 rows per batch over 3 fields and a writer thread, 64 × 3 × 4 = 768 values go per
    // handover; without a thread it is 192, a single batch.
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
    // Only the sizes 1 and filasPorLote_ are asked for, so one cached statement each is enough. A
    // failed prepare leaves the slot null and is tried again on the next call.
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
    // For fields a and b and two rows, the statement reads: INSERT INTO "T" ("a", "b") VALUES (?,
    // ?), (?, ?).
    for (int f = 0; f < filas; ++f) sql += (f ? ", " : "") + fila;
    if (sqlite3_prepare_v3(bd_.db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK)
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
    // Parameters run across the rows, so field k of row r is parameter r × fields + k + 1. The
    // reset lets the cached statement be bound again.
    const int r = sqlite3_step(st);
    sqlite3_reset(st);
    return r == SQLITE_DONE;
}

std::string InsercionPorLotes::EscribirFilas(const Filas& filas) {
    const size_t total = campos_.empty() ? 0 : filas.valores.size() / campos_.size();
    size_t f = 0;
    bool ok = true;
    // For example, 150 rows at 64 per batch go as two 64-row statements, then 22 one-row
    // statements. With filasPorLote_ of 1, every row takes the second loop.
    for (; ok && f + filasPorLote_ <= total && filasPorLote_ > 1; f += filasPorLote_) {
        sqlite3_stmt* st = Sentencia(int(filasPorLote_));
        ok = st && Escribir(st, filas, f, filasPorLote_);
    }
    for (; ok && f < total; ++f) {
        sqlite3_stmt* st = Sentencia(1);
        ok = st && Escribir(st, filas, f, 1);
    }
    if (ok) return {};
    const char* mensaje = sqlite3_errmsg(bd_.db_);
    return mensaje && *mensaje ? mensaje : "error de la base de datos";
}

bool InsercionPorLotes::Agregar(std::initializer_list<Dato> fila) {
    if (hilo_ && hilo_->Fallido()) {
        hilo_->Esperar();
        return false;
    }
    // Texts are recorded by their offset, not by a pointer, because textos may reallocate as it
    // grows.
    for (const Dato& d : fila) {
        if (!d.esTexto) {
            pendientes_.valores.push_back({d.entero, 0, false});
            continue;
        }
        std::string& textos = pendientes_.textos;
        const size_t inicio = textos.size();
        bool ascii = true;
        // A text with no byte at or above 0x80 is copied as is, since those bytes are the same in
        // UTF-8.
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
        // The rows go into a shared_ptr so the queued std::function stays copyable. The lambda
        // also holds this, so the object must outlive the write.
        auto filas = std::make_shared<Filas>(std::move(pendientes_));
        hilo_->Encargar([this, filas] { return EscribirFilas(*filas); });
        pendientes_ = {};
        pendientes_.valores.reserve(valoresPorEntrega_);
        return true;
    }
    // Without a thread the rows are written at once. The buffers are cleared even on failure, and
    // only the first error is kept.
    std::string error = EscribirFilas(pendientes_);
    pendientes_.valores.clear();
    pendientes_.textos.clear();
    if (!error.empty() && error_.empty()) error_ = std::move(error);
    return error_.empty();
}

}  // namespace morva
