// The table store: databases of tables with named indexes, reached through cursors.
//
// Each database is an SQLite 3 file. A table's rows keep their insertion order in
// SQLite's rowid. An index named I on table T is the SQLite index "T_I" over one
// column; the cursor learns that column from the database itself. Rows with equal keys
// are visited in insertion order (ORDER BY key, rowid). Text fields are stored as
// UTF-8 and handed to callers as Windows-1252 bytes. A text field's declared width is
// the n of its declared type VARCHAR(n).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace morva {

// An SQL identifier (table, column, index) in double quotes, inner quotes doubled.
std::string Comillas(std::string_view nombre);

// A field value: empty (NULL), an integer or a Windows-1252 text.
using Valor = std::variant<std::monostate, int64_t, std::string>;

class BaseDatos {
  public:
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    // Opens an existing database file. Read-only opens never write to the file.
    static std::unique_ptr<BaseDatos> Abrir(const std::string& ruta, bool soloLectura,
                                            std::string* error = nullptr);
    // Creates a new database file (replacing one of the same name) from SQL statements.
    static bool Crear(const std::string& ruta, const std::string& sql,
                      std::string* error = nullptr);

    bool ComenzarTransaccion();
    bool ConfirmarTransaccion();
    bool EnTransaccion() const;
    bool Ejecutar(const std::string& sql);
    // The whole-number columns of the first row a query returns; nullopt when the query
    // fails or returns no row.
    std::optional<std::vector<int64_t>> ConsultarEnteros(const std::string& sql);

    const std::string& ErrorString() const { return error_; }

  private:
    explicit BaseDatos(sqlite3* db) : db_(db) {}
    // The engine's connection is reached only by the table store's own code.
    friend class Tabla;
    friend class IndicesAplazados;
    friend class InsercionPorLotes;
    friend std::string MotivoBaseDatos(const BaseDatos& bd, const std::string& detalle);
    sqlite3_stmt* Preparar(const std::string& sql);  // cached for the life of the database

    sqlite3* db_ = nullptr;
    std::string error_;
    std::unordered_map<std::string, sqlite3_stmt*> sentencias_;
};

// A cursor over one table: select an index, seek, move, read fields, add and edit rows.
class Tabla {
  public:
    enum class Comparacion { Igual, MayorOIgual };  // "=" and ">="

    Tabla(BaseDatos& bd, std::string nombre);

    // False when the table does not exist (ErrorString says why).
    bool Valida() const { return valida_; }
    const std::string& Nombre() const { return nombre_; }

    // Later seeks and moves follow this index. False for an unknown index.
    bool SeleccionarIndice(const std::string& indice);

    // Positions on the first row, in index order, whose key equals / is not less than
    // the key. Returns false (NoMatch) otherwise; the cursor is then past the end.
    bool Buscar(Comparacion comparacion, const Valor& clave);
    bool Buscar(const std::string& comparacion, const Valor& clave);  // "=" or ">="

    void MoverPrimero();
    void MoverSiguiente();
    void MoverAnterior();
    void MoverUltimo();
    // True after moving past the last row (or on an empty table).
    bool EOF_() const { return !enFila_ && !antesDelPrincipio_; }
    bool BOF_() const { return antesDelPrincipio_; }
    bool EnFila() const { return enFila_; }

    int64_t NumeroFilas() const;

    // The current row's fields; names match without regard to case.
    Valor Campo(std::string_view nombre) const;
    int64_t Entero(std::string_view nombre) const;     // 0 for empty or text
    std::string Texto(std::string_view nombre) const;  // "" for empty; integers in decimal
    // Declared width of a text field (0 when the field has none).
    int AnchoCampo(std::string_view nombre) const;

    // Adds a row; the cursor does not move. Fields not named stay empty.
    bool AgregarFila(const std::vector<std::string>& campos, const std::vector<Valor>& valores);
    // Changes fields of the current row in place; the cursor stays on it.
    bool EditarFila(const std::vector<std::string>& campos, const std::vector<Valor>& valores);

    const std::string& ErrorString() const { return error_; }

  private:
    int IndiceColumna(std::string_view nombre) const;
    bool CargarFila(sqlite3_stmt* st);
    void Vaciar();

    BaseDatos* bd_;
    std::string nombre_;
    bool valida_ = false;
    std::vector<std::string> columnas_;
    std::vector<int> anchos_;
    std::string clave_;  // column of the selected index; empty = insertion order
    int columnaClave_ = -1;

    sqlite3_stmt* insercion_ = nullptr;  // owned by the database's statement cache
    std::vector<std::string> camposInsercion_;

    // The key of the row on which the cursor stands exactly as the file stores it: a walk
    // seeks the next row from it, since the value handed out (fila_) may not read back the
    // same (text that is not UTF-8, a real in a whole-number column) and a walk from it
    // could find the same row again forever.
    struct ClaveGuardada {
        int tipo = 0;  // SQLite's type code; 0 while no row is loaded
        int64_t entero = 0;
        double real = 0;
        std::string bytes;
    };
    // A damaged file (an index out of order) can lead a seek back to a row already passed,
    // and a walk would go round forever: a walk meets at most as many rows as the table has.
    bool OtroPaso();
    void GuardarClave(sqlite3_stmt* st, int columna);
    void VincularClave(sqlite3_stmt* st, int i) const;

    bool enFila_ = false;
    bool antesDelPrincipio_ = false;
    int64_t rowid_ = 0;
    int64_t pasos_ = 0;        // steps since the walk began (MoverPrimero, MoverUltimo, Buscar)
    int64_t filasVistas_ = 0;  // the table's rows when last counted
    std::vector<Valor> fila_;
    ClaveGuardada claveGuardada_;
    mutable std::string error_;
};

}  // namespace morva
