#include "indexar/indexador.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <system_error>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/cp1252.hpp"
#include "formats/descriptor.hpp"
#include "formats/diccionario.hpp"
#include "formats/esquemas.hpp"
#include "indexar/archivos.hpp"

namespace morva::indexar {

std::string CarpetaTextos(const std::string& rutaPrograma) {
    std::error_code ec;
    if (std::filesystem::is_directory(rutaPrograma + "Textos", ec)) return rutaPrograma + "Textos/";
    return rutaPrograma;
}

int64_t PasoProgreso(int64_t longitud) { return std::clamp<int64_t>(longitud / 300, 1, 1000); }

std::string RutaTablaPalabras(const std::string& rutaTexto) { return rutaTexto + "temp.mdb"; }
std::string RutaTemporal(const std::string& rutaTextos) { return rutaTextos + "Temporal.mdb"; }

void BorrarTemporales(const std::string& rutaTexto, const std::string& rutaTextos) {
    BorrarSiExiste(RutaTablaPalabras(rutaTexto));
    if (!rutaTextos.empty()) BorrarSiExiste(RutaTemporal(rutaTextos));
}

namespace {

constexpr int kMaximo16 = 32767;  // the 2-byte signed counters

// How the scan treats each byte: the lower-cased byte when it is a word character, else 0
// (word characters are never 0, nor is "#").
const std::array<uint8_t, 256>& TablaLetras() {
    static const std::array<uint8_t, 256> letras = [] {
        std::array<uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const unsigned char m = Minuscula(static_cast<unsigned char>(b));
            t[size_t(b)] = EsCaracterPalabra(m) ? m : 0;
        }
        return t;
    }();
    return letras;
}

// A stored word form (at most 16 bytes, never a zero byte) packed into two integers,
// zero-padded: the key of the in-memory word table.
struct ClavePalabra {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const ClavePalabra&) const = default;
};

// One distinct word, by serial - 1: its stored form, the latest paragraph it was recorded
// for and its Contador. Serials follow first appearance, so the frequent words sit close
// together at the front.
struct EntradaPalabra {
    ClavePalabra clave;
    int32_t ultimo = 0;
    int32_t contador = 0;
};

// The exact-lookup side of the word table ("IndicePalabras"): open addressing over small
// slots (part of the hash and the serial), the words themselves kept in the entries.
class MapaPalabras {
  public:
    explicit MapaPalabras(size_t capacidad = 1024) {
        size_t c = 1024;
        while (c < capacidad) c *= 2;
        ranuras_.assign(c, Ranura{});
        mascara_ = c - 1;
        desplazamiento_ = 64 - std::countr_zero(c);
    }

    // The serial of a word, or 0 when it is new: its slot then takes the serial nuevo, and
    // the caller appends the entry of that serial.
    int32_t Buscar(const ClavePalabra& k, const std::vector<EntradaPalabra>& entradas,
                   int32_t nuevo) {
        const uint64_t h = Dispersion(k);
        const auto firma = uint32_t(h);
        for (size_t i = h >> desplazamiento_;; i = (i + 1) & mascara_) {
            Ranura& r = ranuras_[i];
            if (r.serial == 0) {
                // At most half full: a new word past that grows the table and looks again.
                if ((usadas_ + 1) * 2 > ranuras_.size()) {
                    Crecer(entradas);
                    return Buscar(k, entradas, nuevo);
                }
                r = {firma, nuevo};
                ++usadas_;
                return 0;
            }
            if (r.firma == firma && entradas[size_t(r.serial) - 1].clave == k) return r.serial;
        }
    }

  private:
    struct Ranura {
        uint32_t firma = 0;
        int32_t serial = 0;
    };

    static uint64_t Dispersion(const ClavePalabra& k) {
        uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ k.b * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 32;
        return h * 0xD6E8FEB86659FD93ull;
    }

    void Crecer(const std::vector<EntradaPalabra>& entradas) {
        const size_t c = ranuras_.size() * 2;
        ranuras_.assign(c, Ranura{});
        mascara_ = c - 1;
        desplazamiento_ = 64 - std::countr_zero(c);
        for (size_t s = 0; s < entradas.size(); ++s) {
            const uint64_t h = Dispersion(entradas[s].clave);
            size_t i = h >> desplazamiento_;
            while (ranuras_[i].serial != 0) i = (i + 1) & mascara_;
            ranuras_[i] = {uint32_t(h), int32_t(s + 1)};
        }
    }

    std::vector<Ranura> ranuras_;
    size_t mascara_ = 0;
    int desplazamiento_ = 64;
    size_t usadas_ = 0;
};

// The shift that puts byte n (0 to 15) of a word in its place in its half of the packed
// form, whose halves are read from memory as native integers.
constexpr int DesplazamientoByte(int n) {
    return std::endian::native == std::endian::little ? 8 * (n & 7) : 56 - 8 * (n & 7);
}

// The stored form of a packed word, read in place.
std::string_view Palabra(const ClavePalabra& clave) {
    const char* bytes = reinterpret_cast<const char*>(&clave);
    return std::string_view(bytes, ::strnlen(bytes, kLongitudPalabra));
}

uint64_t ABigEndian(uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
    return v;
}

std::string Recortar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return std::string(s.substr(a, b - a));
}

// A title longer than w - 3 characters becomes its first w - 3 characters and "...".
void CortarTitulo(std::string& titulo, int ancho) {
    if (ancho > 3 && int(titulo.size()) > ancho - 3)
        titulo = titulo.substr(0, size_t(ancho - 3)) + "...";
}

// A large working buffer of fixed size, not cleared. Its pages are asked to be 2 MB where
// the system offers them: the big buffers are filled once, at scattered places, and memory
// fresh from the system would cost a fault per 4 KB page, and many address-translation
// misses. Only the pages written are ever taken. The memory comes from the heap, so a
// process that indexes again gets the same memory back.
class BloqueGrande {
  public:
    BloqueGrande() = default;
    explicit BloqueGrande(size_t bytes) {
        constexpr size_t kPagina = size_t(2) << 20;
        if (bytes < kPagina / 2) {
            memoria_.reset(new char[bytes ? bytes : 1]);
            datos_ = memoria_.get();
            return;
        }
        // Whole 2 MB pages, aligned, inside a block one page longer.
        const size_t paginas = (bytes + kPagina - 1) / kPagina * kPagina;
        memoria_.reset(new char[paginas + kPagina]);
        const auto inicio = reinterpret_cast<uintptr_t>(memoria_.get());
        datos_ = memoria_.get() + ((kPagina - (inicio & (kPagina - 1))) & (kPagina - 1));
        ::madvise(datos_, paginas, MADV_HUGEPAGE);
    }

    char* Datos() const { return datos_; }

    void Liberar() {
        memoria_.reset();
        datos_ = nullptr;
    }

  private:
    std::unique_ptr<char[]> memoria_;
    char* datos_ = nullptr;
};

// Apariciones as one sequence of serials whose greatest length is known beforehand (a word
// and the byte that ends it take two bytes at least), so it never moves.
class SerialesEnOrden {
  public:
    void Reservar(size_t capacidad) {
        bloque_ = BloqueGrande(capacidad * sizeof(int32_t));
        datos_ = reinterpret_cast<int32_t*>(bloque_.Datos());
        n_ = 0;
    }
    [[gnu::always_inline]] void push_back(int32_t serial) { datos_[n_++] = serial; }
    size_t size() const { return n_; }
    int32_t operator[](size_t i) const { return datos_[i]; }
    void Liberar() {
        bloque_.Liberar();
        datos_ = nullptr;
        n_ = 0;
    }

  private:
    BloqueGrande bloque_;
    int32_t* datos_ = nullptr;
    size_t n_ = 0;
};

class Indexador {
  public:
    Indexador(const OpcionesIndexado& opciones, const Avisos& avisos)
        : op_(opciones), avisos_(avisos) {}

    ResultadoIndexado Ejecutar() {
        if (PrepararBases() && LeerTexto()) {
            const bool escaneado = Escanear();
            ConfirmarCapitulos();
            if (escaneado && !Parado()) EscribirIndices();
            // The word table only where it can stay behind (see the header); an error
            // removes its database anyway.
            if (resultado_.estado == Estado::Cancelado ||
                (resultado_.estado == Estado::Completo && resultado_.parrafosTematicos > 0))
                GuardarTablaPalabras();
            if (!Parado()) EscribirElDescriptor();
        }
        return Terminar();
    }

  private:
    // ------------------------------------------------------------ state and errors

    bool Fallido() const { return resultado_.estado == Estado::Fallido; }
    bool Parado() const { return resultado_.estado != Estado::Completo; }

    // Keeps the first error only; always returns false so callers can `return Fallar(...)`.
    bool Fallar(std::string mensaje, TipoError tipo = TipoError::Otro) {
        if (!Fallido()) {
            resultado_.estado = Estado::Fallido;
            resultado_.tipoError = tipo;
            resultado_.error = std::move(mensaje);
        }
        return false;
    }

    bool FallarBaseDatos(BaseDatos& bd, const std::string& ruta, const std::string& detalle) {
        return Fallar("ERROR: no se puede escribir en la base de datos " + ruta + ": " +
                      MotivoBaseDatos(bd, detalle));
    }

    bool FallarContador(const char* contador, int64_t posicion) {
        return Fallar("ERROR: el texto pasa de 32.767 " + std::string(contador) +
                      ": la marca de la línea " + std::to_string(NumeroLinea(texto_, posicion)) +
                      " (posición " + std::to_string(posicion) + ") ya no se puede numerar");
    }

    void Comenzar(Fase fase, int64_t minimo, int64_t maximo) {
        if (avisos_.alComenzarFase) avisos_.alComenzarFase(fase, minimo, maximo);
    }

    bool Avanzar(Fase fase, int64_t valor) {
        if (!avisos_.alAvanzar || avisos_.alAvanzar(fase, valor)) return true;
        if (!Parado()) resultado_.estado = Estado::Cancelado;
        return false;
    }

    ResultadoIndexado Terminar() {
        hiloCapitulos_.reset();
        filasLibros_.reset();
        filasCapitulos_.reset();
        filasParrafos_.reset();
        bdPalabras_.reset();
        bdCapitulos_.reset();
        fuente_.Cerrar();
        texto_ = {};
        // The word table is of no use after a failure; an empty text keeps it, like the
        // chapter store, as the window's message for that case says nothing more.
        if (Fallido() && resultado_.tipoError != TipoError::ArchivoVacio)
            BorrarSiExiste(RutaTablaPalabras(op_.rutaTexto));
        resultado_.numPalabras = int64_t(entradas_.size());
        return std::move(resultado_);
    }

    // ------------------------------------------------------------ databases and text

    bool PrepararBases() {
        std::string error;
        const std::string rutaPalabras = RutaTablaPalabras(op_.rutaTexto);
        if (!CopiarPlantilla(op_.rutaPrograma, kPlantillaPalabras, rutaPalabras, error))
            return Fallar(error);
        bdPalabras_ = BaseDatos::Abrir(rutaPalabras, false, &error);
        if (!bdPalabras_) return Fallar("ERROR: " + error);
        {
            Tabla tabla(*bdPalabras_, "TablaPalabras");
            if (!tabla.Valida() || !tabla.SeleccionarIndice("IndicePalabras"))
                return Fallar("ERROR: la plantilla " + std::string(kPlantillaPalabras) +
                              " no es válida: " + tabla.ErrorString());
        }

        rutaCapitulos_ = op_.rutaTexto + ".cap";
        if (!CopiarPlantilla(op_.rutaPrograma, kPlantillaCapitulos, rutaCapitulos_, error))
            return Fallar(error);
        bdCapitulos_ = BaseDatos::Abrir(rutaCapitulos_, false, &error);
        if (!bdCapitulos_) return Fallar("ERROR: " + error);
        // A small page cache: the rows come in key order, so only the last pages of each
        // table and index are still being changed; the others go to the file as the cache
        // fills instead of all staying in memory until the end.
        bdCapitulos_->Ejecutar("PRAGMA cache_size=-256");
        {
            const Tabla libros(*bdCapitulos_, "Libros");
            const Tabla capitulos(*bdCapitulos_, "Capitulos");
            const Tabla parrafos(*bdCapitulos_, "Parrafos");
            for (const Tabla* t : {&libros, &capitulos, &parrafos})
                if (!t->Valida())
                    return Fallar("ERROR: la plantilla " + std::string(kPlantillaCapitulos) +
                                  " no es válida: " + t->ErrorString());
            // Chapter titles are measured against the book table's field.
            anchoLibros_ = libros.AnchoCampo("Titulo");
            anchoParrafos_ = parrafos.AnchoCampo("Titulo");
        }
        // The rows are written on a thread of their own, in the order scanned: the scan
        // goes on meanwhile, and the store comes out the same.
        // Without a thread to be had they are written here, as they come.
        HiloEscritor* hilo = nullptr;
        try {
            hilo = &hiloCapitulos_.emplace();
        } catch (const std::system_error&) {
            hiloCapitulos_.reset();
        }
        filasLibros_.emplace(*bdCapitulos_, "Libros",
                             std::vector<std::string>{"IdLibro", "Titulo", "IdParrafo"}, 64, hilo);
        filasCapitulos_.emplace(
            *bdCapitulos_, "Capitulos",
            std::vector<std::string>{"IdLibro", "IdCapitulo", "Titulo", "IdParrafo"}, 64, hilo);
        filasParrafos_.emplace(
            *bdCapitulos_, "Parrafos",
            std::vector<std::string>{"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"},
            64, hilo);
        // One transaction for the whole scan instead of one per marker: the rows are the
        // same, and it is committed at the end, on cancel and on error alike. The indexes
        // stay in place: the rows come in the order of nearly every key, so keeping them
        // up to date costs less than building them again after the rows.
        if (!bdCapitulos_->ComenzarTransaccion())
            return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, bdCapitulos_->ErrorString());
        return true;
    }

    bool LeerTexto() {
        const std::string ruta = op_.rutaFuente.empty() ? op_.rutaTexto + ".txt" : op_.rutaFuente;
        std::string motivo;
        if (!fuente_.Abrir(ruta, motivo))
            return Fallar("ERROR: no se puede leer el archivo " + ruta + ": " + motivo);
        texto_ = fuente_.Datos();
        resultado_.longitud = int64_t(texto_.size());
        if (texto_.empty()) return Fallar("ERROR: el archivo está vacío", TipoError::ArchivoVacio);
        // Positions are 4-byte signed in the chapter store.
        if (texto_.size() > size_t(INT32_MAX))
            return Fallar("ERROR: el archivo " + ruta +
                          " es demasiado grande: pasa de 2.147.483.647 bytes");
        // Room for every word occurrence (a word and its separator take two bytes at least),
        // only touched as it fills; and a word table sized for the text.
        apariciones_.Reservar(texto_.size() / 2 + 1);
        inicios_.assign(1, 0);
        mapa_ = MapaPalabras(std::min<size_t>(texto_.size() / 64, size_t(1) << 16));
        entradas_.reserve(texto_.size() / 128 + 1024);
        return true;
    }

    // Hands the rows still waiting for their batch to the writer thread (all of them, after
    // a cancel or an error too, as every marker scanned has its rows in the store), waits
    // for it, then commits what it wrote, after a failed write too. The writer thread drops
    // what is handed to it after a failure, so the store ends as that failure left it.
    void ConfirmarCapitulos() {
        if (!bdCapitulos_) return;
        std::string error;
        for (auto* filas : {&filasLibros_, &filasCapitulos_, &filasParrafos_})
            if (*filas && !(*filas)->Vaciar() && error.empty()) error = (*filas)->ErrorString();
        if (hiloCapitulos_ && !hiloCapitulos_->Esperar() && error.empty())
            error = hiloCapitulos_->Error();
        if (!error.empty()) FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, error);
        if (bdCapitulos_->EnTransaccion() && !bdCapitulos_->ConfirmarTransaccion())
            FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, bdCapitulos_->ErrorString());
    }

    // ------------------------------------------------------------ the scan

    // False when the run stops (cancel or error).
    bool Escanear() {
        const std::array<uint8_t, 256>& letras = TablaLetras();
        const auto* d = reinterpret_cast<const unsigned char*>(texto_.data());
        const int64_t longitud = int64_t(texto_.size());
        const int64_t paso = PasoProgreso(longitud);
        Comenzar(Fase::Lectura, 1, longitud);

        int64_t i = 0;           // 0-based offset of the next byte; its position e is i + 1
        int64_t proximo = paso;  // next 1-based position with a progress point
        while (i < longitud) {
            if (i + 1 == proximo) {
                if (!Avanzar(Fase::Lectura, i + 1)) return false;
                proximo += paso;
            }
            // The word being collected is built in registers, its bytes in their places of
            // the packed form (a byte at a time through memory would stall its reading).
            const int64_t hasta = std::min(longitud, proximo - 1);
            int n = longitudPalabra_;
            uint64_t a = palabra_.a, b = palabra_.b;
            for (; i < hasta; ++i) {
                const unsigned char c = d[i];
                if (const uint8_t m = letras[c]) {
                    if (std::endian::native == std::endian::little && n == 0 &&
                        i + kLongitudPalabra <= hasta) {
                        // A word begins: its first 16 bytes as they would be collected, up
                        // to the first one that is not a word character (the lowest zero
                        // byte, found without a test per byte).
                        uint64_t x = 0, y = 0;
                        for (int k = 0; k < 8; ++k) {
                            x |= uint64_t(letras[d[i + k]]) << (8 * k);
                            y |= uint64_t(letras[d[i + 8 + k]]) << (8 * k);
                        }
                        constexpr uint64_t kUnos = 0x0101010101010101ull;
                        constexpr uint64_t kAltos = 0x8080808080808080ull;
                        const uint64_t cerosX = (x - kUnos) & ~x & kAltos;
                        const uint64_t cerosY = (y - kUnos) & ~y & kAltos;
                        if (cerosX != 0) {
                            n = std::countr_zero(cerosX) >> 3;  // 1 to 7: x's first byte is m
                            a = x & ((uint64_t(1) << (8 * n)) - 1);
                        } else if (cerosY != 0) {
                            const int resto = std::countr_zero(cerosY) >> 3;
                            a = x;
                            b = resto ? y & ((uint64_t(1) << (8 * resto)) - 1) : 0;
                            n = 8 + resto;
                        } else {
                            a = x;
                            b = y;
                            n = kLongitudPalabra;
                        }
                        // The loop goes on at the byte after the collected ones.
                        i += n - 1;
                        continue;
                    }
                    // Past 16 characters the word is cut: the rest only extends it.
                    if (n < kLongitudPalabra) {
                        const uint64_t byte = uint64_t(m) << DesplazamientoByte(n);
                        if (n < 8)
                            a |= byte;
                        else
                            b |= byte;
                        ++n;
                    }
                } else if (c != '#') {
                    if (n != 0) {
                        n = 0;
                        const ClavePalabra clave{a, b};
                        a = b = 0;
                        if (!RegistrarPalabra(clave, i)) return false;
                    }
                } else {
                    // "#": a marker when the next byte, as it stands, is L, C, T or P. It
                    // discards the word being collected.
                    n = 0;
                    a = b = 0;
                    if (i + 1 < longitud) {
                        const unsigned char s = d[i + 1];
                        if ((s == 'L' || s == 'C' || s == 'T' || s == 'P') && !TratarMarca(i))
                            return false;
                    }
                }
            }
            longitudPalabra_ = n;
            palabra_ = {a, b};
        }
        // A word still being collected at the end of the file is not recorded.
        return true;
    }

    // One occurrence of a word (packed, cut to 16 characters) in paragraph NumParrafo; the
    // byte at posicion ended it.
    [[gnu::always_inline]] bool RegistrarPalabra(const ClavePalabra& clave, int64_t posicion) {
        const int32_t p = numParrafo_;
        const int32_t serial = mapa_.Buscar(clave, entradas_, int32_t(entradas_.size()) + 1);
        if (serial == 0) [[unlikely]]
            return PalabraNueva(clave);
        EntradaPalabra& e = entradas_[size_t(serial) - 1];
        if (e.ultimo == p) return true;  // already recorded for this paragraph
        // Contador is 2 bytes; paragraph 0 (text before the first marker) can take a word
        // one past the paragraph limit.
        if (e.contador >= kMaximo16) [[unlikely]]
            return DemasiadosParrafos(e, posicion);
        ++e.contador;
        e.ultimo = p;
        apariciones_.push_back(serial);
        return true;
    }

    [[gnu::noinline]] bool PalabraNueva(const ClavePalabra& clave) {
        entradas_.push_back({clave, numParrafo_, 1});
        apariciones_.push_back(int32_t(entradas_.size()));
        return true;
    }

    [[gnu::noinline]] bool DemasiadosParrafos(const EntradaPalabra& e, int64_t posicion) {
        return Fallar("ERROR: la palabra «" + Utf8DesdeCp1252(Palabra(e.clave)) +
                      "» aparece en más de 32.767 párrafos (línea " +
                      std::to_string(NumeroLinea(texto_, posicion)) + ", posición " +
                      std::to_string(posicion) + ")");
    }

    // The marker whose "#" is at the 0-based offset posicion.
    bool TratarMarca(int64_t posicion) {
        const char marca = texto_[size_t(posicion) + 1];

        // The 80-byte window at the "#"; bytes past the end of the file are blanks.
        char ventana[80];
        const int64_t disponibles = std::min<int64_t>(80, int64_t(texto_.size()) - posicion);
        if (disponibles == 80) {
            std::memcpy(ventana, texto_.data() + posicion, 80);  // a copy of known size: inline
        } else {
            std::memcpy(ventana, texto_.data() + posicion, size_t(disponibles));
            std::memset(ventana + disponibles, ' ', size_t(80 - disponibles));
        }
        const void* cr = std::memchr(ventana, '\r', 80);
        const int finLinea = cr ? int(static_cast<const char*>(cr) - ventana) : 80;
        // The first character of the next line, past the line feed, when the window holds it.
        char siguiente = ventana[1];
        if (cr) siguiente = finLinea + 2 < 80 ? ventana[finLinea + 2] : '\0';
        std::string titulo = Recortar(std::string_view(ventana + 2, size_t(finLinea - 2)));

        // Check every counter before any of them changes.
        if (numParrafo_ >= kMaximo16) return FallarContador("párrafos", posicion);
        if (marca == 'L' && numLibro_ >= kMaximo16) return FallarContador("libros", posicion);
        if ((marca == 'C' || marca == 'T') && numCapitulo_ + titulosPendientes_ >= kMaximo16)
            return FallarContador("capítulos y títulos", posicion);

        ++numParrafo_;
        inicios_.push_back(int32_t(apariciones_.size()));
        if (marca != 'P') CortarTitulo(titulo, anchoLibros_);
        if (titulo.empty()) titulo.assign(1, '*');

        bool ok = true;
        switch (marca) {
            case 'L':
                ++numLibro_;
                if (!filasLibros_->Agregar({numLibro_, titulo, numParrafo_}))
                    return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_,
                                           filasLibros_->ErrorString());
                ok = AgregarParrafo(numLibro_, 0, "#L", posicion);
                break;
            case 'C':
            case 'T': {
                int entrada;
                if (marca == 'C') {
                    numCapitulo_ += titulosPendientes_ + 1;
                    titulosPendientes_ = 0;
                    entrada = numCapitulo_;
                } else {
                    ++titulosPendientes_;
                    entrada = numCapitulo_ + titulosPendientes_;
                }
                resultado_.numCapitulos = entrada;
                if (!filasCapitulos_->Agregar({numLibro_, entrada, titulo, numParrafo_}))
                    return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_,
                                           filasCapitulos_->ErrorString());
                ok = AgregarParrafo(numLibro_, entrada, "#C", posicion);
                break;
            }
            default:  // 'P'
                if (siguiente == '\\') ++resultado_.parrafosTematicos;
                if (op_.soloPrimeraPalabra) {
                    std::string primera = titulo.substr(0, titulo.find(' '));
                    if (primera.empty())
                        return Fallar("ERROR en la línea: \r\n" + Utf8DesdeCp1252(titulo) +
                                          "\r\nDebe tener al menos una palabra de título",
                                      TipoError::PrimeraPalabra);
                    titulo = std::move(primera);
                }
                CortarTitulo(titulo, anchoParrafos_);
                ok = AgregarParrafo(numLibro_, numCapitulo_, titulo, posicion);
                break;
        }
        if (!ok) return false;
        resultado_.numParrafos = numParrafo_;
        resultado_.numLibros = numLibro_;
        return true;
    }

    bool AgregarParrafo(int libro, int capitulo, std::string_view titulo, int64_t posicion) {
        if (filasParrafos_->Agregar({libro, capitulo, numParrafo_, titulo, posicion})) return true;
        return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, filasParrafos_->ErrorString());
    }

    // ------------------------------------------------------------ the word index files

    void EscribirIndices() {
        const size_t w = entradas_.size();
        Comenzar(Fase::Indices, 1, 2 * int64_t(w) + 1);
        std::vector<int32_t> orden = OrdenDiccionario();

        // The offset of every word's block, blocks in dictionary order.
        std::vector<uint32_t> desplazamiento(w);
        int64_t total = 0;
        for (int32_t s : orden) {
            desplazamiento[size_t(s)] = uint32_t(total);
            total += 4 * int64_t(entradas_[size_t(s)].contador);
            if (total > int64_t(INT32_MAX)) {
                Fallar("ERROR: el archivo de apariciones pasaría de 2.147.483.647 bytes");
                return;
            }
        }

        // The postings file in one piece: every recorded occurrence goes to the next free
        // place of its word's block; occurrences come in text order, so blocks ascend.
        // Every byte is written, so the buffer needs no clearing first.
        BloqueGrande postings{size_t(total)};
        {
            std::vector<uint32_t> siguiente = desplazamiento;
            inicios_.push_back(int32_t(apariciones_.size()));
            for (size_t p = 0; p + 1 < inicios_.size(); ++p) {
                const auto u = uint32_t(p);
                const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF),
                                       char((u >> 16) & 0xFF), char((u >> 24) & 0xFF)};
                for (int32_t i = inicios_[p]; i < inicios_[p + 1]; ++i) {
                    uint32_t& d = siguiente[size_t(apariciones_[size_t(i)]) - 1];
                    std::memcpy(postings.Datos() + d, bytes, 4);
                    d += 4;
                }
            }
            apariciones_.Liberar();
            inicios_ = {};
        }

        // The postings pass: per row, Puntero becomes the offset of its block. A cancel
        // leaves the blocks of the rows visited so far.
        int64_t valor = 1;
        size_t visitadas = 0;
        for (; visitadas < w; ++visitadas) {
            if (!Avanzar(Fase::Indices, ++valor)) break;
            const int32_t s = orden[visitadas];
            Puntero(s) = int32_t(desplazamiento[size_t(s)]);
        }
        const size_t escritos =
            visitadas < w ? size_t(desplazamiento[size_t(orden[visitadas])]) : size_t(total);
        std::string error;
        if (!EscribirArchivo(op_.rutaTexto + ".in2", std::string_view(postings.Datos(), escritos),
                             error)) {
            Fallar(error);
            return;
        }
        if (visitadas < w) return;
        postings.Liberar();

        // The dictionary pass.
        std::string diccionario;
        diccionario.reserve(size_t(kLongitudRegistro) * w);
        for (int32_t s : orden) {
            if (!Avanzar(Fase::Indices, ++valor)) break;
            AnexarRegistro(diccionario, Palabra(entradas_[size_t(s)].clave),
                           int16_t(entradas_[size_t(s)].contador), Puntero(s));
        }
        if (!EscribirArchivo(op_.rutaTexto + ".in1", diccionario, error)) Fallar(error);
    }

    // The serials - 1 in dictionary order. The key of a word is its folded form and then
    // its stored form, each zero-padded to 16 bytes and read as big-endian integers: a
    // zero byte is below every word character, so a prefix comes before its extensions,
    // and folding never makes a zero, so this is the order of the folded forms, then of
    // the stored forms, byte by byte.
    std::vector<int32_t> OrdenDiccionario() const {
        std::array<unsigned char, 256> plegar{};
        for (int b = 0; b < 256; ++b)
            plegar[size_t(b)] = QuitarAcento(static_cast<unsigned char>(b));
        // Sorted in place with the folded form at hand; the stored forms, needed only when
        // two folded forms are equal, are read from the entries.
        struct Clave {
            uint64_t plegada[2];
            int32_t serial;
        };
        std::vector<Clave> claves(entradas_.size());
        for (size_t s = 0; s < claves.size(); ++s) {
            unsigned char p[16];
            std::memcpy(p, &entradas_[s].clave, 16);
            for (unsigned char& c : p) c = plegar[c];
            std::memcpy(claves[s].plegada, p, 16);
            for (uint64_t& k : claves[s].plegada) k = ABigEndian(k);
            claves[s].serial = int32_t(s);
        }
        // First by the first 8 folded bytes, a byte at a time from the last (each pass
        // stable): no comparisons, so no mispredicted branches. Then each run that shares
        // them is put in full order.
        std::vector<Clave> otro(claves.size());
        for (int desplazamiento = 0; desplazamiento < 64; desplazamiento += 8) {
            std::array<size_t, 257> inicio{};
            for (const Clave& c : claves) ++inicio[((c.plegada[0] >> desplazamiento) & 0xFF) + 1];
            if (claves.empty() ||
                inicio[((claves[0].plegada[0] >> desplazamiento) & 0xFF) + 1] == claves.size())
                continue;  // one byte value throughout: this pass changes nothing
            for (size_t b = 1; b < inicio.size(); ++b) inicio[b] += inicio[b - 1];
            for (const Clave& c : claves)
                otro[inicio[(c.plegada[0] >> desplazamiento) & 0xFF]++] = c;
            claves.swap(otro);
        }
        const auto completo = [&](const Clave& x, const Clave& y) {
            if (x.plegada[1] != y.plegada[1]) return x.plegada[1] < y.plegada[1];
            const ClavePalabra& fx = entradas_[size_t(x.serial)].clave;
            const ClavePalabra& fy = entradas_[size_t(y.serial)].clave;
            if (fx.a != fy.a) return ABigEndian(fx.a) < ABigEndian(fy.a);
            return ABigEndian(fx.b) < ABigEndian(fy.b);
        };
        for (size_t i = 0; i < claves.size();) {
            size_t j = i + 1;
            while (j < claves.size() && claves[j].plegada[0] == claves[i].plegada[0]) ++j;
            if (j - i > 1)
                std::sort(claves.begin() + ptrdiff_t(i), claves.begin() + ptrdiff_t(j), completo);
            i = j;
        }
        std::vector<int32_t> orden(claves.size());
        for (size_t i = 0; i < claves.size(); ++i) orden[i] = claves[i].serial;
        return orden;
    }

    // The Puntero field of a word-table row: the serial until the postings pass reaches the
    // row, then the offset of its block.
    int32_t& Puntero(int32_t s) {
        if (punteros_.empty()) {
            punteros_.resize(entradas_.size());
            std::iota(punteros_.begin(), punteros_.end(), 1);
        }
        return punteros_[size_t(s)];
    }

    // The word table "TablaPalabras" as it stands now, in one transaction, in the order
    // the words were first met, its index built once after the rows. Rows written before
    // a failure are committed all the same.
    void GuardarTablaPalabras() {
        if (!bdPalabras_) return;
        BaseDatos& bd = *bdPalabras_;
        IndicesAplazados indices;
        std::string error;
        if (!bd.ComenzarTransaccion() || !indices.Aplazar(bd, {"TablaPalabras"}, error)) {
            FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto),
                            error.empty() ? bd.ErrorString() : error);
            return;
        }
        {
            InsercionPorLotes filas(bd, "TablaPalabras", {"Palabra", "Contador", "Puntero"});
            bool ok = true;
            for (size_t s = 0; ok && s < entradas_.size(); ++s)
                ok = filas.Agregar(
                    {Palabra(entradas_[s].clave), entradas_[s].contador, Puntero(int32_t(s))});
            if (ok) ok = filas.Vaciar();
            if (!ok) FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto), filas.ErrorString());
        }
        if (!indices.Restaurar(bd, error) || !bd.ConfirmarTransaccion())
            FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto),
                            error.empty() ? bd.ErrorString() : error);
    }

    // ------------------------------------------------------------ the descriptor

    void EscribirElDescriptor() {
        const std::string ruta = op_.rutaTexto + ".mvi";
        errno = 0;
        if (!EscribirDescriptor(ruta, op_.tituloTexto))
            Fallar("ERROR: no se puede escribir el descriptor " + ruta + ": " +
                   MotivoSistema(errno ? errno : EIO));
    }

    // ------------------------------------------------------------ data

    const OpcionesIndexado& op_;
    const Avisos& avisos_;
    ResultadoIndexado resultado_;

    ArchivoEnMemoria fuente_;
    std::string_view texto_;

    std::unique_ptr<BaseDatos> bdPalabras_;
    std::unique_ptr<BaseDatos> bdCapitulos_;
    std::string rutaCapitulos_;
    std::optional<InsercionPorLotes> filasLibros_, filasCapitulos_, filasParrafos_;
    // After the row writers, so that it ends before they do.
    std::optional<HiloEscritor> hiloCapitulos_;
    int anchoLibros_ = 0;
    int anchoParrafos_ = 0;

    // Numbering state.
    int numParrafo_ = 0;
    int numLibro_ = 0;
    int numCapitulo_ = 0;
    int titulosPendientes_ = 0;

    // PalabraActual between progress points: its first 16 lower-cased bytes, packed and
    // zero-padded, and how many of them are filled.
    ClavePalabra palabra_;
    int longitudPalabra_ = 0;

    // The word table and Apariciones. Per serial - 1: the entry (word, latest paragraph,
    // Contador), the stored form once the scan is over, and Puntero once the postings pass
    // has begun. The paragraph lists are kept as one sequence of serials in text order, one
    // per word and paragraph, with the index where each paragraph begins; the postings pass
    // turns them into blocks.
    MapaPalabras mapa_;
    std::vector<EntradaPalabra> entradas_;
    std::vector<int32_t> punteros_;
    SerialesEnOrden apariciones_;
    std::vector<int32_t> inicios_;
};

}  // namespace

ResultadoIndexado IndexarTexto(const OpcionesIndexado& opciones, const Avisos& avisos) {
    Indexador indexador(opciones, avisos);
    return indexador.Ejecutar();
}

}  // namespace morva::indexar
