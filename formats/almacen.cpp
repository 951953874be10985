#include "formats/almacen.hpp"

#include <sqlite3.h>
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "formats/letras.hpp"

namespace morva {

// Quotes an SQL identifier by doubling each double quote: a"b becomes "a""b". Every table and
// column name put into SQL text here goes through it.
std::string Comillas(std::string_view nombre) {
    std::string s = "\"";
    for (char c : nombre) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
    return s;
}

namespace {

bool IgualSinMayusculas(std::string_view a, std::string_view b) {
    // The sizes are compared first, so a prefix never matches: "Id" against "IdParrafo" is false.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The number after the first parenthesis of a declared type: "VARCHAR(40)" gives 40 and
// "NUMERIC(12,2)" gives 12; no parenthesis or no number gives 0.
int AnchoDeclarado(const std::string& tipo) {
    const auto abre = tipo.find('(');
    if (abre == std::string::npos) return 0;
    try {
        return std::stoi(tipo.substr(abre + 1));
    } catch (...) {
        return 0;
    }
}

// Integers are bound as integers; strings are bound unchanged when all ASCII, else converted from
// Cp1252 to UTF-8; any other alternative is bound as NULL. SQLITE_TRANSIENT makes SQLite copy the
// bytes, which the converted string u needs, since it is destroyed at the end of its block.
void Vincular(sqlite3_stmt* st, int i, const Valor& v) {
    if (const auto* n = std::get_if<int64_t>(&v)) {
        sqlite3_bind_int64(st, i, *n);
    } else if (const auto* t = std::get_if<std::string>(&v)) {
        bool ascii = true;
        for (char c : *t) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            sqlite3_bind_text(st, i, t->data(), int(t->size()), SQLITE_TRANSIENT);
        } else {
            const std::string u = Utf8DesdeCp1252(*t);
            sqlite3_bind_text(st, i, u.data(), int(u.size()), SQLITE_TRANSIENT);
        }
    } else {
        sqlite3_bind_null(st, i);
    }
}

// Text and blob columns both fall to the default case and are returned as Cp1252 strings; a real
// is cut towards zero, so 3.9 gives 3 and -2.7 gives -2.
Valor LeerColumna(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return Valor(int64_t(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: {
            // A real where a whole number belongs (a damaged file): cut towards zero, kept
            // inside the range of the integers, NaN as 0.
            const double d = sqlite3_column_double(st, i);
            if (std::isnan(d)) return Valor(int64_t(0));
            // The range is checked before the cast because converting an out-of-range double to
            // int64_t is undefined behaviour; 1e30 gives the largest int64_t.
            if (d >= 9223372036854775807.0) return Valor(std::numeric_limits<int64_t>::max());
            if (d <= -9223372036854775808.0) return Valor(std::numeric_limits<int64_t>::min());
            return Valor(int64_t(d));
        }
        case SQLITE_NULL:
            return Valor();
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int n = sqlite3_column_bytes(st, i);
            return Valor(Cp1252DesdeUtf8(std::string_view(p ? p : "", size_t(n))));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- BaseDatos

BaseDatos::~BaseDatos() {
    // Every cached statement is finalized before the connection is closed; sqlite3_close refuses
    // to close a connection that still has unfinalized statements.
    for (auto& [sql, st] : sentencias_) sqlite3_finalize(st);
    if (db_) sqlite3_close(db_);
}

std::unique_ptr<BaseDatos> BaseDatos::Abrir(const std::string& ruta, bool soloLectura,
                                            std::string* error) {
    auto fallo = [&](const std::string& motivo) -> std::unique_ptr<BaseDatos> {
        if (error) *error = motivo;
        return nullptr;
    };
    std::error_code ec;
    // Checked first so that a missing path or a directory gives a message naming the file; passing
    // ec keeps the check from throwing.
    if (!std::filesystem::is_regular_file(ruta, ec)) return fallo("No existe el archivo " + ruta);
    sqlite3* db = nullptr;
    const int flags =
        (soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // A failed open may still leave a handle in db, which must be closed; sqlite3_close accepts a
    // null pointer.
    if (sqlite3_open_v2(ruta.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string motivo = "No se puede abrir la base de datos " + ruta + ": " +
                             (db ? sqlite3_errmsg(db) : "sin memoria");
        sqlite3_close(db);
        return fallo(motivo);
    }
    // From here bd owns db, so the failure return below closes the connection through the
    // destructor.
    std::unique_ptr<BaseDatos> bd(new BaseDatos(db));
    // Reading the schema is the check that the file really is a database.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return fallo("El archivo " + ruta + " no es una base de datos válida");
    if (!soloLectura) {
        // The indexer's databases are made afresh by every run: durability across a crash
        // buys nothing, speed does.
        sqlite3_exec(db, "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
    }
    return bd;
}

// Any existing file at the path is removed first, so the script runs on an empty database;
// sqlite3_exec runs every statement in sql. The result is true only when both the script and the
// close succeed.
bool BaseDatos::Crear(const std::string& ruta, const std::string& sql, std::string* error) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error) *error = "No se puede crear la base de datos " + ruta;
        sqlite3_close(db);
        return false;
    }
    char* msg = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok && error)
        *error = "No se puede crear la base de datos " + ruta + ": " + (msg ? msg : "");
    sqlite3_free(msg);
    return sqlite3_close(db) == SQLITE_OK && ok;
}

bool BaseDatos::Ejecutar(const std::string& sql) {
    char* msg = nullptr;
    const bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) == SQLITE_OK;
    // SQLite's own message is preferred; without one, the connection's last error is used.
    if (!ok) error_ = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return ok;
}

// Only the first row is read, each column as an integer (NULL as 0): "SELECT count(*), max(n) FROM
// t" gives {count, max}. No row and a failed prepare both give nullopt, but only the failure sets
// error_.
std::optional<std::vector<int64_t>> BaseDatos::ConsultarEnteros(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return std::nullopt;
    }
    std::optional<std::vector<int64_t>> fila;
    if (sqlite3_step(st) == SQLITE_ROW) {
        fila.emplace();
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            fila->push_back(sqlite3_column_int64(st, c));
    }
    sqlite3_finalize(st);
    return fila;
}

// Transactions follow SQLite's autocommit state, so beginning while one is open and committing
// while none is open both succeed without doing anything; they do not nest.
bool BaseDatos::ComenzarTransaccion() { return EnTransaccion() || Ejecutar("BEGIN"); }
bool BaseDatos::ConfirmarTransaccion() { return !EnTransaccion() || Ejecutar("COMMIT"); }
bool BaseDatos::EnTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

// A cached statement comes back reset with its bindings cleared, ready to be bound afresh. Because
// statements are shared by SQL text, preparing the same text again resets it under any earlier
// user; the pointer stays owned by the cache and is finalized only by the destructor.
sqlite3_stmt* BaseDatos::Preparar(const std::string& sql) {
    auto it = sentencias_.find(sql);
    if (it != sentencias_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        return nullptr;
    }
    sentencias_.emplace(sql, st);
    return st;
}

// ---------------------------------------------------------------- Tabla

Tabla::Tabla(BaseDatos& bd, std::string nombre) : bd_(&bd), nombre_(std::move(nombre)) {
    // The order read here is the order of fila_, and in every Seleccion query column 0 is rowid
    // and columns 1 to n follow this order.
    sqlite3_stmt* st = bd_->Preparar("SELECT name, type FROM pragma_table_info(?1)");
    if (!st) {
        error_ = bd_->ErrorString();
        return;
    }
    sqlite3_bind_text(st, 1, nombre_.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        columnas_.emplace_back(n ? n : "");
        anchos_.push_back(AnchoDeclarado(t ? t : ""));
    }
    sqlite3_reset(st);
    valida_ = !columnas_.empty();
    if (!valida_) error_ = "No existe la tabla " + nombre_;
}

// A linear search without regard to case; -1 when the column is absent.
int Tabla::IndiceColumna(std::string_view nombre) const {
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (IgualSinMayusculas(columnas_[i], nombre)) return int(i);
    return -1;
}

// The index looked up is named table + "_" + indice, so "IdParrafo" on table Parrafos looks for
// Parrafos_IdParrafo. Only its first column (seqno order, LIMIT 1) becomes the walk's key, with
// rowid breaking ties. The current row is dropped, so a Buscar or MoverPrimero has to follow.
bool Tabla::SeleccionarIndice(const std::string& indice) {
    if (!valida_) return false;
    const std::string fisico = nombre_ + "_" + indice;
    sqlite3_stmt* st = bd_->Preparar(
        "SELECT ii.name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii "
        "WHERE il.name = ?2 COLLATE NOCASE ORDER BY ii.seqno LIMIT 1");
    if (!st) return false;
    sqlite3_bind_text(st, 1, nombre_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, fisico.c_str(), -1, SQLITE_TRANSIENT);
    std::string columna;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        columna = n ? n : "";
    }
    sqlite3_reset(st);
    const int i = IndiceColumna(columna);
    if (i < 0) {
        error_ = "La tabla " + nombre_ + " no tiene el índice " + indice;
        return false;
    }
    clave_ = columnas_[size_t(i)];
    columnaClave_ = i;
    Vaciar();
    return true;
}

void Tabla::Vaciar() {
    enFila_ = false;
    antesDelPrincipio_ = false;
    fila_.clear();
}

// Steps a LIMIT 1 statement once. On SQLITE_DONE or an error the current row is dropped, and
// error_ is set only for an error.
bool Tabla::CargarFila(sqlite3_stmt* st) {
    const int r = sqlite3_step(st);
    if (r != SQLITE_ROW) {
        if (r != SQLITE_DONE) error_ = sqlite3_errmsg(bd_->db_);
        sqlite3_reset(st);
        Vaciar();
        return false;
    }
    rowid_ = sqlite3_column_int64(st, 0);
    // (Before the row is read: reading a column as text converts the value in place.)
    if (columnaClave_ >= 0) GuardarClave(st, columnaClave_ + 1);
    fila_.resize(columnas_.size());
    for (size_t i = 0; i < columnas_.size(); ++i) fila_[i] = LeerColumna(st, int(i) + 1);
    // Reset at once so the cached statement is free for the next Preparar of the same text.
    sqlite3_reset(st);
    enFila_ = true;
    antesDelPrincipio_ = false;
    return true;
}

namespace {

// For columns a and b of table t this gives SELECT rowid, "a", "b" FROM "t".
std::string Seleccion(const std::string& tabla, const std::vector<std::string>& columnas) {
    std::string sql = "SELECT rowid";
    for (const auto& c : columnas) sql += ", " + Comillas(c);
    return sql + " FROM " + Comillas(tabla);
}

}  // namespace

// Finds the first row whose key equals, or is at least, the given value, in key then rowid order,
// so a Buscar followed by MoverSiguiente walks every row with that key in rowid order. The value
// is bound through Vincular, so a Cp1252 string is compared in the UTF-8 form the file stores.
bool Tabla::Buscar(Comparacion comparacion, const Valor& clave) {
    if (!valida_ || clave_.empty()) {
        error_ = "No hay índice seleccionado en la tabla " + nombre_;
        Vaciar();
        return false;
    }
    // A new walk starts its step count at zero.
    pasos_ = 0;
    const std::string k = Comillas(clave_);
    const std::string sql = Seleccion(nombre_, columnas_) + " WHERE " + k +
                            (comparacion == Comparacion::Igual ? " = ?1" : " >= ?1") +
                            " ORDER BY " + k + ", rowid LIMIT 1";
    sqlite3_stmt* st = bd_->Preparar(sql);
    if (!st) return false;
    Vincular(st, 1, clave);
    return CargarFila(st);
}

bool Tabla::Buscar(const std::string& comparacion, const Valor& clave) {
    // Any text other than "=" selects "at least", including ">".
    return Buscar(comparacion == "=" ? Comparacion::Igual : Comparacion::MayorOIgual, clave);
}

// The row count is cached in filasVistas_ and counted again only when the steps reach it, so rows
// added during a walk raise the limit. With 3 rows: steps 1 and 2 pass; step 3 recounts 3, fails,
// and empties the cursor.
bool Tabla::OtroPaso() {
    // After n - 1 steps a walk has met every row: one more finds none, or a row met before.
    if (++pasos_ < filasVistas_) return true;
    filasVistas_ = NumeroFilas();
    if (pasos_ < filasVistas_) return true;
    Vaciar();
    return false;
}

// Without a selected index the first row is the lowest rowid; an empty table leaves the cursor
// with no row.
void Tabla::MoverPrimero() {
    if (!valida_) return;
    pasos_ = 0;
    const std::string orden = clave_.empty() ? "rowid" : Comillas(clave_) + ", rowid";
    sqlite3_stmt* st =
        bd_->Preparar(Seleccion(nombre_, columnas_) + " ORDER BY " + orden + " LIMIT 1");
    if (st) CargarFila(st);
}

// Mirrors MoverPrimero: the highest key, and among equal keys the highest rowid.
void Tabla::MoverUltimo() {
    if (!valida_) return;
    pasos_ = 0;
    const std::string orden =
        clave_.empty() ? "rowid DESC" : Comillas(clave_) + " DESC, rowid DESC";
    sqlite3_stmt* st =
        bd_->Preparar(Seleccion(nombre_, columnas_) + " ORDER BY " + orden + " LIMIT 1");
    if (st) CargarFila(st);
}

// The key is kept with its storage class and, for text, the UTF-8 bytes SQLite returns, so the
// next seek compares against exactly the stored value rather than its Cp1252 conversion; an empty
// text or blob leaves the bytes empty.
void Tabla::GuardarClave(sqlite3_stmt* st, int c) {
    ClaveGuardada& k = claveGuardada_;
    k.tipo = sqlite3_column_type(st, c);
    k.entero = k.tipo == SQLITE_INTEGER ? sqlite3_column_int64(st, c) : 0;
    k.real = k.tipo == SQLITE_FLOAT ? sqlite3_column_double(st, c) : 0;
    k.bytes.clear();
    if (k.tipo == SQLITE_TEXT || k.tipo == SQLITE_BLOB) {
        const void* p =
            k.tipo == SQLITE_TEXT ? sqlite3_column_text(st, c) : sqlite3_column_blob(st, c);
        const int n = sqlite3_column_bytes(st, c);
        if (p && n > 0) k.bytes.assign(static_cast<const char*>(p), size_t(n));
    }
}

// Binds the saved key with its own storage class. A NULL key is bound as NULL, and in SQL neither
// "= NULL" nor "> NULL" is true for any row.
void Tabla::VincularClave(sqlite3_stmt* st, int i) const {
    const ClaveGuardada& k = claveGuardada_;
    switch (k.tipo) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(st, i, k.entero);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(st, i, k.real);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(st, i, k.bytes.data(), int(k.bytes.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(st, i, k.bytes.data(), int(k.bytes.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(st, i);
    }
}

// After MoverAnterior has run past the start, this returns to the first row. With rows (rowid 5,
// key 2), (9, 2) and (3, 4), a move from rowid 5 finds rowid 9 by the first seek; from rowid 9
// that seek finds nothing, and the second one finds rowid 3.
void Tabla::MoverSiguiente() {
    if (!valida_) return;
    if (antesDelPrincipio_) return MoverPrimero();
    if (!enFila_ || !OtroPaso()) return;
    const std::string base = Seleccion(nombre_, columnas_);
    if (clave_.empty()) {
        sqlite3_stmt* st = bd_->Preparar(base + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
        if (!st) return;
        sqlite3_bind_int64(st, 1, rowid_);
        CargarFila(st);
        return;
    }
    // Two index seeks: the next row with the same key, else the first with a larger key.
    const std::string k = Comillas(clave_);
    sqlite3_stmt* st =
        bd_->Preparar(base + " WHERE " + k + " = ?1 AND rowid > ?2 ORDER BY rowid LIMIT 1");
    if (!st) return;
    VincularClave(st, 1);
    sqlite3_bind_int64(st, 2, rowid_);
    if (CargarFila(st)) return;
    st = bd_->Preparar(base + " WHERE " + k + " > ?1 ORDER BY " + k + ", rowid LIMIT 1");
    if (!st) return;
    VincularClave(st, 1);
    CargarFila(st);
}

// When no row comes before, CargarFila has already emptied the cursor; the flag set here then lets
// MoverSiguiente go back to the first row.
void Tabla::MoverAnterior() {
    if (!valida_ || !enFila_) return;
    if (!OtroPaso()) {
        antesDelPrincipio_ = true;  // as when no row comes before
        return;
    }
    const std::string base = Seleccion(nombre_, columnas_);
    bool hay;
    if (clave_.empty()) {
        sqlite3_stmt* st = bd_->Preparar(base + " WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1");
        if (!st) return;
        sqlite3_bind_int64(st, 1, rowid_);
        hay = CargarFila(st);
    } else {
        const std::string k = Comillas(clave_);
        sqlite3_stmt* st = bd_->Preparar(base + " WHERE " + k +
                                         " = ?1 AND rowid < ?2 ORDER BY rowid DESC LIMIT 1");
        if (!st) return;
        VincularClave(st, 1);
        sqlite3_bind_int64(st, 2, rowid_);
        hay = CargarFila(st);
        if (!hay) {
            st = bd_->Preparar(base + " WHERE " + k + " < ?1 ORDER BY " + k +
                               " DESC, rowid DESC LIMIT 1");
            if (!st) return;
            VincularClave(st, 1);
            hay = CargarFila(st);
        }
    }
    if (!hay) antesDelPrincipio_ = true;
}

// Counts through a cached statement; an invalid table or a failed query gives 0.
int64_t Tabla::NumeroFilas() const {
    if (!valida_) return 0;
    sqlite3_stmt* st = bd_->Preparar("SELECT count(*) FROM " + Comillas(nombre_));
    if (!st) return 0;
    int64_t n = 0;
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return n;
}

// Read from the row held in memory, found by name without regard to case; no current row or an
// unknown column gives an empty Valor.
Valor Tabla::Campo(std::string_view nombre) const {
    const int i = IndiceColumna(nombre);
    if (!enFila_ || i < 0) return Valor();
    return fila_[size_t(i)];
}

// Text is read by stoll: "42abc" gives 42, while "abc" or a number out of range gives 0, as does
// NULL.
int64_t Tabla::Entero(std::string_view nombre) const {
    const Valor v = Campo(nombre);
    if (const auto* n = std::get_if<int64_t>(&v)) return *n;
    if (const auto* t = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*t);
        } catch (...) {
        }
    }
    return 0;
}

// Integers come back in decimal and NULL as an empty string; fila_ never holds a real, because
// LeerColumna turns reals into integers.
std::string Tabla::Texto(std::string_view nombre) const {
    const Valor v = Campo(nombre);
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
    return {};
}

int Tabla::AnchoCampo(std::string_view nombre) const {
    const int i = IndiceColumna(nombre);
    return i < 0 ? 0 : anchos_[size_t(i)];
}

// Names and values pair by position, and a count mismatch fails. The current row and its place in
// a walk are left unchanged.
bool Tabla::AgregarFila(const std::vector<std::string>& campos, const std::vector<Valor>& valores) {
    if (!valida_ || campos.size() != valores.size()) return false;
    // The indexer adds tens of thousands of rows with the same fields: keep the last
    // statement at hand instead of rebuilding its text for every row.
    sqlite3_stmt* st = nullptr;
    // Reused without clearing the bindings: the field list is the same, so every position is bound
    // again below.
    if (insercion_ && campos == camposInsercion_) {
        st = insercion_;
        sqlite3_reset(st);
    } else {
        std::string sql = "INSERT INTO " + Comillas(nombre_) + " (";
        std::string marcas;
        for (size_t i = 0; i < campos.size(); ++i) {
            if (i) sql += ", ", marcas += ", ";
            sql += Comillas(campos[i]);
            marcas += '?';
            marcas += std::to_string(i + 1);
        }
        sql += ") VALUES (" + marcas + ")";
        st = bd_->Preparar(sql);
        if (!st) {
            error_ = bd_->ErrorString();
            return false;
        }
        insercion_ = st;
        camposInsercion_ = campos;
    }
    for (size_t i = 0; i < valores.size(); ++i) Vincular(st, int(i) + 1, valores[i]);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) error_ = sqlite3_errmsg(bd_->db_);
    sqlite3_reset(st);
    return ok;
}

// Parameters 1 to n carry the values and n + 1 the rowid: with two fields the statement ends WHERE
// rowid = ?3. The row held in memory takes the values as given; a name that is not a column is
// skipped there.
bool Tabla::EditarFila(const std::vector<std::string>& campos, const std::vector<Valor>& valores) {
    if (!valida_ || !enFila_ || campos.size() != valores.size()) return false;
    std::string sql = "UPDATE " + Comillas(nombre_) + " SET ";
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) sql += ", ";
        sql += Comillas(campos[i]) + " = ?" + std::to_string(i + 1);
    }
    sql += " WHERE rowid = ?" + std::to_string(campos.size() + 1);
    sqlite3_stmt* st = bd_->Preparar(sql);
    if (!st) {
        error_ = bd_->ErrorString();
        return false;
    }
    for (size_t i = 0; i < valores.size(); ++i) Vincular(st, int(i) + 1, valores[i]);
    sqlite3_bind_int64(st, int(campos.size()) + 1, rowid_);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) error_ = sqlite3_errmsg(bd_->db_);
    sqlite3_reset(st);
    if (ok) {
        bool claveCambiada = false;
        for (size_t i = 0; i < campos.size(); ++i) {
            const int c = IndiceColumna(campos[i]);
            if (c >= 0) fila_[size_t(c)] = valores[i];
            claveCambiada = claveCambiada || (c >= 0 && c == columnaClave_);
        }
        // The key as the file now stores it, for the walk on from this row.
        if (claveCambiada) {
            sqlite3_stmt* leer = bd_->Preparar("SELECT " + Comillas(clave_) + " FROM " +
                                               Comillas(nombre_) + " WHERE rowid = ?1");
            if (leer) {
                sqlite3_bind_int64(leer, 1, rowid_);
                if (sqlite3_step(leer) == SQLITE_ROW) GuardarClave(leer, 0);
                sqlite3_reset(leer);
            }
        }
    }
    return ok;
}

}  // namespace morva
