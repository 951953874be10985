// The word index of a text: the dictionary RutaTexto + ".in1" and the postings file
// RutaTexto + ".in2".
//
// Postings file ".in2": no header; a sequence of 4-byte signed little-endian paragraph
// numbers, one block per word in dictionary order, blocks back to back. A word's block
// holds its Contador paragraph numbers, strictly ascending.
//
// Dictionary ".in1": no header; one 22-byte record per word in dictionary order
// (PrecedeEnDiccionario). Record n (1-based) starts at byte (n - 1) * 22:
//   offset  0, 16 bytes  Palabra   stored word form, Windows-1252, blank-padded, no terminator
//   offset 16,  2 bytes  Contador  signed LE: number of paragraph numbers in the block
//   offset 18,  4 bytes  Puntero   signed LE: 0-based byte offset of the block in ".in2"
// The first Puntero is 0, each next one is the previous plus 4 * the previous Contador,
// and ".in2" is 4 * (sum of Contador) bytes long.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morva {

inline constexpr int kLongitudPalabra = 16;
inline constexpr int kLongitudRegistro = 22;

struct RegistroDiccionario {
    std::array<char, kLongitudPalabra> Palabra{};  // blank-padded
    int16_t Contador = 0;
    int32_t Puntero = 0;

    // The word without its padding blanks.
    std::string_view palabra() const;
};

// Appends the 22 bytes of a record (word cut to 16 bytes, padded with 0x20).
void AnexarRegistro(std::string& destino, std::string_view palabra, int16_t contador,
                    int32_t puntero);
RegistroDiccionario DecodificarRegistro(const char* bytes22);

// Appends a 4-byte signed little-endian integer.
void AnexarEntero32(std::string& destino, int32_t valor);
int32_t LeerEntero32(const char* bytes4);
int16_t LeerEntero16(const char* bytes2);

// Read side, used by the viewer: both files stay open while the object lives.
// Error texts are Spanish, in UTF-8 (as are all error texts of this library).
// Abrir checks that the dictionary is a whole number of records and holds no more
// words than the postings file has room for (4 bytes each at least); Parrafos checks
// that a block lies inside the postings file before reading it.
class IndicePalabras {
  public:
    IndicePalabras() = default;
    ~IndicePalabras();
    IndicePalabras(const IndicePalabras&) = delete;
    IndicePalabras& operator=(const IndicePalabras&) = delete;

    // rutaBase is RutaTexto (no extension): opens rutaBase + ".in1" and ".in2".
    bool Abrir(const std::string& rutaBase);
    // The dictionary and postings files named one by one.
    bool Abrir(const std::string& rutaDiccionario, const std::string& rutaPostings);
    void Cerrar();
    bool Abierto() const { return fdDiccionario_ >= 0 || mapeado_; }

    // Maps both open files into memory (read only, shared with the system's file cache) and
    // closes them: every later read is a copy from memory, without a system call, and the
    // index keeps the files as they were when mapped even if they are replaced on disk (as
    // the indexer replaces them). Nothing is read here: pages are read as they are used.
    // False, the index staying as it was (read through its files), when the system refuses.
    bool Mapear();
    bool Mapeado() const { return mapeado_; }
    // A mapped index gives its pages back to the system (they are read again as they are
    // used); nothing else changes.
    void Soltar();
    // The word of record n (1-based, in range) of a mapped index, padding blanks trimmed:
    // a view into the mapping.
    std::string_view PalabraMapeada(int n) const;

    int NumRegistros() const { return numRegistros_; }
    // n is 1-based; false (with ErrorString) when out of range or unreadable.
    bool Registro(int n, RegistroDiccionario& registro) const;
    // Every record, in file order (one read of the whole dictionary).
    bool Registros(std::vector<RegistroDiccionario>& registros) const;
    // The paragraph numbers of a record's block (a block must start at a multiple of 4
    // and lie inside the postings file).
    bool Parrafos(const RegistroDiccionario& registro, std::vector<int32_t>& parrafos) const;
    // A mapped index on a machine of the file's byte order: the block is read where it
    // lies, no copy (VerParrafos, the same checks as Parrafos).
    bool PuedeVerParrafos() const;
    bool VerParrafos(const RegistroDiccionario& registro, std::span<const int32_t>& parrafos) const;

    // The integrity check of the two files as a whole, as the indexer writes them: records
    // in strict dictionary order, no blank word, every Contador at least 1, blocks back to
    // back from offset 0 that fill the postings file exactly. Reads the dictionary once.
    // False, with ErrorString naming the file and the first record at fault, otherwise.
    bool Comprobar() const;
    // What the sizes tell at once, reading one record: the last block ends where the
    // postings file ends (an empty dictionary, an empty postings file). False with
    // ErrorString (the message Comprobar gives) otherwise.
    bool ComprobarTamanos() const;

    const std::string& ErrorString() const { return error_; }
    // The two files as opened.
    const std::string& RutaDiccionario() const { return rutaDiccionario_; }
    const std::string& RutaPostings() const { return rutaPostings_; }

  private:
    // Sets the message of a call on an index that is not open; returns false.
    bool NoAbierto() const;
    // Parrafos' check of a block's place; false with ErrorString when it does not fit.
    bool BloqueEnSuSitio(const RegistroDiccionario& r) const;
    // The whole dictionary of an open index: a view into the mapping, or else read into
    // copia. False with ErrorString when no index is open or the file cannot be read.
    bool Diccionario(std::string& copia, std::string_view& datos) const;
    // Whether the postings file is esperada bytes long, as the dictionary's blocks say;
    // false with ErrorString (the two files and both lengths) otherwise.
    bool PostingsDeLongitud(int64_t esperada) const;

    int fdDiccionario_ = -1;
    int fdPostings_ = -1;
    bool mapeado_ = false;
    const char* mapaDiccionario_ = nullptr;  // numRegistros_ * 22 bytes (null when 0)
    const char* mapaPostings_ = nullptr;     // longitudPostings_ bytes (null when 0)
    std::string rutaDiccionario_, rutaPostings_;
    int numRegistros_ = 0;
    int64_t longitudPostings_ = 0;
    mutable std::string error_;
};

}  // namespace morva
