/*
 * Reads and writes the word index's fixed binary records and gives the viewer read access to a
 * dictionary and its postings file. The record and integer helpers encode and decode the
 * little-endian layout byte by byte, so they give the same bytes on any machine. IndicePalabras is
 * first opened with Abrir, which checks the two file sizes against each other. Reads then go
 * through pread on the open descriptors until Mapear swaps those for read-only mappings, after
 * which the same methods read from memory. Cerrar undoes either state, and error_ is mutable so
 * the const readers can leave their reason in it.
 */
#include "formats/diccionario.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>

#include "formats/errores.hpp"
#include "formats/letras.hpp"

namespace morva {

// Only trailing blanks go: a blank inside the word stays, and a field of 16 blanks gives an empty
// view.
std::string_view RegistroDiccionario::palabra() const {
    size_t n = Palabra.size();
    while (n > 0 && Palabra[n - 1] == ' ') --n;
    return {Palabra.data(), n};
}

void AnexarEntero32(std::string& destino, int32_t valor) {
    // Going through uint32_t keeps the two's-complement bytes of a negative value: -1 appends FF
    // FF FF FF, and 0x01020304 appends 04 03 02 01.
    const auto u = static_cast<uint32_t>(valor);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    destino.append(b, 4);
}

int32_t LeerEntero32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // Built from unsigned bytes shifted into place, so the result depends neither on the machine's
    // byte order nor on whether char is signed: bytes 04 03 02 01 give 0x01020304.
    return static_cast<int32_t>(uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) |
                                (uint32_t(u[3]) << 24));
}

int16_t LeerEntero16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int16_t>(uint16_t(u[0]) | (uint16_t(u[1]) << 8));
}

void AnexarRegistro(std::string& destino, std::string_view palabra, int16_t contador,
                    int32_t puntero) {
    // A longer word is cut to its first 16 bytes and a shorter one is padded with blanks, so
    // exactly 16 bytes come before the counter and every record is 22 bytes.
    if (palabra.size() > kLongitudPalabra) palabra = palabra.substr(0, kLongitudPalabra);
    destino.append(palabra);
    destino.append(kLongitudPalabra - palabra.size(), ' ');
    const auto c = static_cast<uint16_t>(contador);
    destino.push_back(static_cast<char>(c & 0xFF));
    destino.push_back(static_cast<char>(c >> 8));
    AnexarEntero32(destino, puntero);
}

RegistroDiccionario DecodificarRegistro(const char* bytes) {
    RegistroDiccionario r;
    std::memcpy(r.Palabra.data(), bytes, kLongitudPalabra);
    r.Contador = LeerEntero16(bytes + 16);
    r.Puntero = LeerEntero32(bytes + 18);
    return r;
}

namespace {

// Loops until all n bytes are in, retrying EINTR and short reads. A read of zero means the file
// ended before desde + n, and it fails like any error.
bool LeerEn(int fd, char* destino, size_t n, int64_t desde) {
    size_t hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::pread(fd, destino + hecho, n - hecho, desde + int64_t(hecho));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        hecho += size_t(r);
    }
    return true;
}

}  // namespace

IndicePalabras::~IndicePalabras() { Cerrar(); }

// Acts only on what is set, so it can run on a closed index, twice, or from the destructor. munmap
// takes its lengths from numRegistros_ and longitudPostings_, so these must still hold the mapped
// sizes here and are reset last.
void IndicePalabras::Cerrar() {
    if (fdDiccionario_ >= 0) ::close(fdDiccionario_);
    if (fdPostings_ >= 0) ::close(fdPostings_);
    fdDiccionario_ = fdPostings_ = -1;
    if (mapaDiccionario_)
        ::munmap(const_cast<char*>(mapaDiccionario_), size_t(numRegistros_) * kLongitudRegistro);
    if (mapaPostings_) ::munmap(const_cast<char*>(mapaPostings_), size_t(longitudPostings_));
    mapaDiccionario_ = mapaPostings_ = nullptr;
    mapeado_ = false;
    numRegistros_ = 0;
    longitudPostings_ = 0;
}

bool IndicePalabras::Abrir(const std::string& rutaBase) {
    return Abrir(rutaBase + ".in1", rutaBase + ".in2");
}

bool IndicePalabras::Abrir(const std::string& in1, const std::string& in2) {
    // Any previous index is closed first, so a failed Abrir leaves the object closed rather than
    // holding one file of an old pair and one of a new pair.
    Cerrar();
    // The opens never wait: a FIFO in a file's place is refused by the check below.
    const int d = ::open(in1.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (d < 0) {
        error_ = "No se puede abrir el diccionario " + in1 + ": " + MotivoSistema(errno);
        return false;
    }
    const int p = ::open(in2.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (p < 0) {
        error_ = "No se puede abrir el archivo de apariciones " + in2 + ": " + MotivoSistema(errno);
        ::close(d);
        return false;
    }
    struct stat sd {
    }, sp{};
    if (::fstat(d, &sd) != 0 || ::fstat(p, &sp) != 0 || !S_ISREG(sd.st_mode) ||
        !S_ISREG(sp.st_mode)) {
        error_ = "El diccionario " + in1 + " o el archivo de apariciones " + in2 +
                 " no es un archivo normal";
        ::close(d), ::close(p);
        return false;
    }
    // For example, 572 bytes is 26 records, while 570 bytes would leave a partial record and is
    // refused.
    if (sd.st_size % kLongitudRegistro != 0) {
        error_ = "El diccionario " + in1 + " está dañado: su longitud (" +
                 std::to_string(sd.st_size) + " bytes) no es múltiplo de 22";
        ::close(d), ::close(p);
        return false;
    }
    // Every word has at least one paragraph, 4 bytes of the postings file, whose offsets
    // are 4-byte signed: no more words than that can be. This also keeps every record
    // number and the lookup's arithmetic far from the limits of a 4-byte integer.
    const int64_t maximo = std::min<int64_t>(sp.st_size, INT32_MAX) / 4;
    // A postings file of 100 bytes gives maximo 25, so a dictionary of 26 records (572 bytes) is
    // refused.
    if (sd.st_size / kLongitudRegistro > maximo) {
        error_ = "El diccionario " + in1 + " está dañado: tiene " +
                 std::to_string(sd.st_size / kLongitudRegistro) +
                 " palabras y el archivo de apariciones " + in2 + " sólo da para " +
                 std::to_string(maximo);
        ::close(d), ::close(p);
        return false;
    }
    // The descriptors and sizes are kept only after every check has passed; until then each
    // failure closes what it opened.
    fdDiccionario_ = d;
    fdPostings_ = p;
    rutaDiccionario_ = in1;
    rutaPostings_ = in2;
    numRegistros_ = int(sd.st_size / kLongitudRegistro);
    longitudPostings_ = sp.st_size;
    error_.clear();
    return true;
}

bool IndicePalabras::Mapear() {
    if (mapeado_) return true;
    if (fdDiccionario_ < 0) return false;
    // A zero-length file is left unmapped, with a null pointer, because mmap refuses a length of
    // zero.
    auto mapa = [](int fd, size_t n, const char*& destino) {
        destino = nullptr;
        if (n == 0) return true;
        void* m = ::mmap(nullptr, n, PROT_READ, MAP_SHARED, fd, 0);
        if (m == MAP_FAILED) return false;
        destino = static_cast<const char*>(m);
        return true;
    };
    const size_t bytesDiccionario = size_t(numRegistros_) * kLongitudRegistro;
    if (!mapa(fdDiccionario_, bytesDiccionario, mapaDiccionario_)) return false;
    // If the postings file cannot be mapped, the dictionary mapping is undone and both descriptors
    // stay open, so the index goes on working through its files.
    if (!mapa(fdPostings_, size_t(longitudPostings_), mapaPostings_)) {
        if (mapaDiccionario_) ::munmap(const_cast<char*>(mapaDiccionario_), bytesDiccionario);
        mapaDiccionario_ = nullptr;
        return false;
    }
    ::close(fdDiccionario_);
    ::close(fdPostings_);
    // Once both mappings exist the descriptors are no longer needed; Abierto then answers from
    // mapeado_.
    fdDiccionario_ = fdPostings_ = -1;
    mapeado_ = true;
    return true;
}

bool IndicePalabras::NoAbierto() const {
    error_ = "El índice de palabras no está abierto";
    return false;
}

bool IndicePalabras::Diccionario(std::string& copia, std::string_view& datos) const {
    if (!Abierto()) return NoAbierto();
    const size_t n = size_t(numRegistros_) * kLongitudRegistro;
    if (mapeado_) {
        // With no records mapaDiccionario_ is null, so the view points at an empty literal with
        // length 0.
        datos = {mapaDiccionario_ ? mapaDiccionario_ : "", n};
        return true;
    }
    copia.assign(n, '\0');
    if (n > 0 && !LeerEn(fdDiccionario_, copia.data(), n, 0)) {
        error_ = "No se puede leer el diccionario " + rutaDiccionario_;
        return false;
    }
    // The view points into the caller's copia, so it is valid only while that string lives and is
    // left unchanged.
    datos = copia;
    return true;
}

bool IndicePalabras::Registro(int n, RegistroDiccionario& registro) const {
    // Record 1 starts at byte 0 and record n at (n - 1) * 22, so record 3 starts at byte 44.
    if (!Abierto() || n < 1 || n > numRegistros_) {
        error_ = "Registro " + std::to_string(n) + " fuera del diccionario";
        return false;
    }
    if (mapeado_) {
        registro = DecodificarRegistro(mapaDiccionario_ + size_t(n - 1) * kLongitudRegistro);
        return true;
    }
    char buf[kLongitudRegistro];
    if (!LeerEn(fdDiccionario_, buf, kLongitudRegistro, int64_t(n - 1) * kLongitudRegistro)) {
        error_ = "No se puede leer el registro " + std::to_string(n) + " del diccionario";
        return false;
    }
    registro = DecodificarRegistro(buf);
    return true;
}

bool IndicePalabras::Registros(std::vector<RegistroDiccionario>& registros) const {
    registros.clear();
    std::string copia;
    std::string_view todo;
    if (!Diccionario(copia, todo)) return false;
    // The whole dictionary is decoded from one view, either mapped or read with a single pread,
    // not with one read per record.
    registros.reserve(size_t(numRegistros_));
    for (int n = 0; n < numRegistros_; ++n)
        registros.push_back(DecodificarRegistro(todo.data() + size_t(n) * kLongitudRegistro));
    return true;
}

bool IndicePalabras::Parrafos(const RegistroDiccionario& r, std::vector<int32_t>& parrafos) const {
    parrafos.clear();
    if (!Abierto()) return NoAbierto();
    // The block is checked before anything is read, so a damaged record cannot make the copy below
    // run past the mapping or the postings file.
    if (!BloqueEnSuSitio(r)) return false;
    const char* bytes = nullptr;
    std::string buf;
    if (mapeado_) {
        bytes = mapaPostings_ + r.Puntero;
    } else {
        buf.assign(size_t(r.Contador) * 4, '\0');
        if (!buf.empty() && !LeerEn(fdPostings_, buf.data(), buf.size(), r.Puntero)) {
            error_ = "No se puede leer el archivo de apariciones";
            return false;
        }
        bytes = buf.data();
    }
    parrafos.resize(size_t(r.Contador));
    // With Contador 3 at Puntero 8, the 12 bytes at offsets 8 to 19 become three numbers. On a
    // big-endian machine each number is assembled byte by byte instead of copied.
    if constexpr (std::endian::native == std::endian::little) {
        // The file's byte order: one copy.
        if (!parrafos.empty()) std::memcpy(parrafos.data(), bytes, parrafos.size() * 4);
    } else {
        for (size_t i = 0; i < parrafos.size(); ++i) parrafos[i] = LeerEntero32(bytes + 4 * i);
    }
    return true;
}

bool IndicePalabras::BloqueEnSuSitio(const RegistroDiccionario& r) const {
    // The end is summed in 64 bits: Puntero 40 with Contador 3 ends at byte 52, which fits a
    // 52-byte file but not a 48-byte one. A Puntero that is not a multiple of 4 would fall between
    // two numbers and is refused too.
    if (r.Contador < 0 || r.Puntero < 0 || r.Puntero % 4 != 0 ||
        int64_t(r.Puntero) + 4 * int64_t(r.Contador) > longitudPostings_) {
        error_ = "El diccionario " + rutaDiccionario_ + " está dañado: la palabra \"" +
                 Utf8DesdeCp1252(r.palabra()) + "\" apunta fuera del archivo de apariciones " +
                 rutaPostings_ + " o entre dos de sus números";
        return false;
    }
    return true;
}

bool IndicePalabras::PuedeVerParrafos() const {
    // Only then can a block be handed out in place as int32_t values; otherwise the caller uses
    // Parrafos, which copies.
    return mapeado_ && std::endian::native == std::endian::little;
}

bool IndicePalabras::VerParrafos(const RegistroDiccionario& r,
                                 std::span<const int32_t>& parrafos) const {
    parrafos = {};
    if (!PuedeVerParrafos()) {
        error_ = "El índice de palabras no está en memoria";
        return false;
    }
    if (!BloqueEnSuSitio(r)) return false;
    // The mapping starts on a page and the block on a multiple of 4 bytes.
    if (r.Contador > 0)
        parrafos = {reinterpret_cast<const int32_t*>(mapaPostings_ + r.Puntero),
                    size_t(r.Contador)};
    return true;
}

std::string_view IndicePalabras::PalabraMapeada(int n) const {
    // n is not checked here, so the caller must pass a value from 1 to NumRegistros() on a mapped
    // index that has at least one record.
    const char* p = mapaDiccionario_ + size_t(n - 1) * kLongitudRegistro;
    static_assert(kLongitudPalabra == 16);
    if constexpr (std::endian::native == std::endian::little) {
        // The word ends after its last byte that is not a blank: the field read as two
        // 8-byte numbers with the blanks taken away, the highest byte left that is not zero.
        uint64_t mitad[2];
        std::memcpy(mitad, p, sizeof mitad);
        // Take "casa" followed by 12 blanks. The high half is all blanks and XORs to zero. In the
        // low half only bytes 0 to 3 stay nonzero, the highest set bit is in byte 3, so (63 -
        // countl_zero) / 8 is 3 and the length is 4. A blank inside a word XORs to zero, but a
        // letter after it still marks the end.
        constexpr uint64_t kBlancos = 0x2020202020202020ULL;
        for (int m = 1; m >= 0; --m) {
            const uint64_t resto = mitad[m] ^ kBlancos;
            if (resto != 0) return {p, size_t(8 * m + (63 - std::countl_zero(resto)) / 8 + 1)};
        }
        return {p, 0};
    }
    std::string_view palabra(p, kLongitudPalabra);
    while (!palabra.empty() && palabra.back() == ' ') palabra.remove_suffix(1);
    return palabra;
}

void IndicePalabras::Soltar() {
    // This only asks the system to drop the pages: the mappings, pointers and sizes stay, and the
    // next access reads the pages from the files again.
    if (mapaDiccionario_)
        ::madvise(const_cast<char*>(mapaDiccionario_), size_t(numRegistros_) * kLongitudRegistro,
                  MADV_DONTNEED);
    if (mapaPostings_)
        ::madvise(const_cast<char*>(mapaPostings_), size_t(longitudPostings_), MADV_DONTNEED);
}

bool IndicePalabras::PostingsDeLongitud(int64_t esperada) const {
    // Both ComprobarTamanos and Comprobar end here, so they give the same message for the same
    // mismatch.
    if (esperada == longitudPostings_) return true;
    error_ = "El archivo de apariciones " + rutaPostings_ + " no corresponde a su diccionario " +
             rutaDiccionario_ + ": debería tener " + std::to_string(esperada) + " bytes y tiene " +
             std::to_string(longitudPostings_);
    return false;
}

bool IndicePalabras::ComprobarTamanos() const {
    int64_t fin = 0;
    // An empty dictionary expects an empty postings file. Otherwise the end of the last record's
    // block is the expected length, for example Puntero 40 with Contador 3 expects 52 bytes. No
    // earlier record is read, so those records are not checked here.
    if (numRegistros_ > 0) {
        RegistroDiccionario r;
        if (!Registro(numRegistros_, r)) return false;
        fin = int64_t(r.Puntero) + 4 * int64_t(r.Contador);
    }
    return PostingsDeLongitud(fin);
}

bool IndicePalabras::Comprobar() const {
    std::string copia;
    std::string_view todo;
    if (!Diccionario(copia, todo)) return false;
    auto danado = [this](int n, const std::string& que) {
        error_ = "El diccionario " + rutaDiccionario_ + " está dañado: " + que + " (registro " +
                 std::to_string(n) + ")";
        return false;
    };
    // puntero is where the next block must start: 0 for record 1, then moved on by 4 bytes for
    // each paragraph of the record just checked.
    int64_t puntero = 0;
    std::string_view anterior;
    for (int n = 1; n <= numRegistros_; ++n) {
        const char* bytes = todo.data() + size_t(n - 1) * kLongitudRegistro;
        const RegistroDiccionario r = DecodificarRegistro(bytes);
        // The word as stored, padding blanks trimmed, as a view into the whole dictionary.
        const std::string_view palabra(bytes, r.palabra().size());
        auto utf8 = [&palabra] { return Utf8DesdeCp1252(palabra); };
        if (palabra.empty()) return danado(n, "hay una palabra en blanco");
        if (n > 1 && !PrecedeEnDiccionario(anterior, palabra))
            return danado(n, "no está en orden: «" + utf8() + "» va detrás de «" +
                                 Utf8DesdeCp1252(anterior) + "»");
        if (r.Contador < 1)
            return danado(n, "la palabra «" + utf8() + "» no está en ningún párrafo");
        if (r.Puntero != puntero)
            return danado(n, "la palabra «" + utf8() +
                                 "» no apunta a su sitio en el archivo de "
                                 "apariciones");
        puntero += 4 * int64_t(r.Contador);
        anterior = palabra;
    }
    // After the last record, puntero is 4 times the sum of every Contador, and it must equal the
    // postings file's length.
    return PostingsDeLongitud(puntero);
}

}  // namespace morva
