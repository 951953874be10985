// Bulk writing into the table store: many rows added to tables that start empty, with their
// indexes built once at the end, optionally on a writer thread of their own.
//
// The rows, their order, their rowids and the indexes come out exactly as if every row had
// been added one at a time with Tabla::AgregarFila; only the cost differs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3_stmt;

namespace morva {

class BaseDatos;

// Bulk loading of tables that start empty: their indexes are dropped at the start of the
// load and made again, from the very statements stored in the database, before it is
// committed. Building an index once over all the rows is several times cheaper than
// keeping it up to date row by row, and the database comes out the same (rows with equal
// keys still follow insertion order, as every index ends with the rowid). Both steps run
// inside the caller's transaction.
class IndicesAplazados {
  public:
    // False (with the engine's message) when the schema cannot be read or changed.
    bool Aplazar(BaseDatos& bd, const std::vector<std::string>& tablas, std::string& error);
    bool Restaurar(BaseDatos& bd, std::string& error);

  private:
    std::vector<std::string> sentencias_;
};

// One thread that runs, in the order given, the writes handed to it, so that the caller
// goes on while a database takes the rows already handed over. A write returns the engine's
// message when it fails, empty when it succeeds; after the first failure the writes still
// waiting are dropped, so the database is left as that failure found it. Whatever the
// writes touch (a database connection, its statements) must not be used by another thread
// until Esperar has returned.
class HiloEscritor {
  public:
    using Escritura = std::function<std::string()>;

    HiloEscritor();
    // Runs the writes still waiting, then ends the thread.
    ~HiloEscritor();
    HiloEscritor(const HiloEscritor&) = delete;
    HiloEscritor& operator=(const HiloEscritor&) = delete;

    void Encargar(Escritura escritura);
    // Waits until every write handed in has run or been dropped. False after a failure.
    bool Esperar();
    // True once a write has failed; cheap enough to ask at every row.
    bool Fallido() const { return fallido_.load(std::memory_order_acquire); }
    // The first failure's message; read it after Esperar.
    const std::string& Error() const { return error_; }

  private:
    void Trabajar();

    std::mutex mutex_;
    std::condition_variable hayTrabajo_, terminado_;
    std::deque<Escritura> cola_;
    bool ocupado_ = false, fin_ = false;
    std::atomic<bool> fallido_{false};
    std::string error_;
    std::thread hilo_;
};

// Rows added to one table in batches: a statement that inserts many rows costs far less
// than as many statements of one row (set-up, cursors and end of statement are paid once
// per batch), and the rows, their order and their rowids come out the same. Rows wait in
// memory until a batch is full; Vaciar writes the rest. Values are bound straight from
// the row, with no conversion beyond Windows-1252 text to the UTF-8 that the table store
// keeps. With a writer thread, full batches are handed to it some at a time and written
// there while the caller goes on; Agregar then reports a failure of the thread at the next
// row, after waiting for it. The object must go before its database, and after the writer
// thread has finished with it.
class InsercionPorLotes {
  public:
    // An integer or a Windows-1252 text.
    struct Dato {
        Dato(int64_t n) : entero(n) {}
        Dato(int n) : entero(n) {}
        Dato(std::string_view t) : texto(t), esTexto(true) {}
        Dato(const char* t) : texto(t), esTexto(true) {}
        Dato(const std::string& t) : texto(t), esTexto(true) {}
        int64_t entero = 0;
        std::string_view texto;
        bool esTexto = false;
    };

    InsercionPorLotes(BaseDatos& bd, const std::string& tabla, std::vector<std::string> campos,
                      int filasPorLote = 64, HiloEscritor* hilo = nullptr);
    ~InsercionPorLotes();
    InsercionPorLotes(const InsercionPorLotes&) = delete;
    InsercionPorLotes& operator=(const InsercionPorLotes&) = delete;

    // One row, its values in the order of the fields. False on a failed write.
    bool Agregar(std::initializer_list<Dato> fila);
    // Writes the rows still waiting (with a writer thread: hands them to it; its Esperar
    // tells when they are written).
    bool Vaciar();
    // The engine's message of the first failure (of the writer thread, when there is one).
    const std::string& ErrorString() const;

  private:
    struct Pendiente {
        int64_t entero;  // the integer, or the offset of the text in textos
        uint32_t longitud;
        bool esTexto;
    };
    // Rows waiting to be written, their texts in UTF-8.
    struct Filas {
        std::vector<Pendiente> valores;
        std::string textos;
    };
    sqlite3_stmt* Sentencia(int filas);
    bool Escribir(sqlite3_stmt* st, const Filas& filas, size_t desde, size_t cuantas);
    // Writes whole batches, then the rest row by row. Empty on success, else the message.
    std::string EscribirFilas(const Filas& filas);

    BaseDatos& bd_;
    std::string tabla_;
    std::vector<std::string> campos_;
    size_t filasPorLote_;
    HiloEscritor* hilo_;
    size_t valoresPorEntrega_;  // values that make the rows written (or handed over) at once
    sqlite3_stmt* lote_ = nullptr;
    sqlite3_stmt* una_ = nullptr;
    Filas pendientes_;
    std::string error_;
};

}  // namespace morva
