#include "importar/transcripcion.hpp"

#include <QChar>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "formats/letras.hpp"

namespace morva::importar {
namespace {

// The Windows-1252 byte of a code point, or -1 when the code page has none. The C1
// controls have none: a source text holds no control characters.
int ByteWindows1252(char32_t c) {
    if (c >= 0x80 && c <= 0x9F) return -1;
    unsigned char byte = 0;
    return CodificarCaracter(c, byte) ? byte : -1;
}

// Characters that neither the code page nor their compatibility decomposition cover, with
// what is written in their place (itself inside the code page, possibly empty).
constexpr std::pair<char32_t, const char32_t*> kSustitutos[] = {
    // hyphens, dashes and the minus sign
    {0x2010, U"-"},
    {0x2011, U"-"},
    {0x2012, U"-"},
    {0x2043, U"-"},
    {0x2212, U"-"},
    {0x2015, U"\u2014"},
    // primes and modifier letters used as apostrophes or quotes
    {0x2032, U"'"},
    {0x2033, U"\""},
    {0x2035, U"`"},
    {0x02B9, U"'"},
    {0x02BA, U"\""},
    {0x02BC, U"\u2019"},
    {0x02BB, U"\u2018"},
    {0x02C8, U"'"},
    {0x201B, U"\u2018"},
    {0x201F, U"\u201C"},
    // other punctuation
    {0x2027, U"\u00B7"},
    {0x2044, U"/"},
    {0x2215, U"/"},
    {0x2219, U"\u00B7"},
    // invisible formatting characters
    {0x200B, U""},
    {0x200C, U""},
    {0x200D, U""},
    {0x200E, U""},
    {0x200F, U""},
    {0x202A, U""},
    {0x202B, U""},
    {0x202C, U""},
    {0x202D, U""},
    {0x202E, U""},
    {0x2060, U""},
    {0x2066, U""},
    {0x2067, U""},
    {0x2068, U""},
    {0x2069, U""},
    {0xFEFF, U""},
    // letters whose stroke or bar is not an accent, so they do not decompose
    {0x0141, U"L"},
    {0x0142, U"l"},
    {0x0110, U"D"},
    {0x0111, U"d"},
    {0x0126, U"H"},
    {0x0127, U"h"},
    {0x0131, U"i"},
    {0x0166, U"T"},
    {0x0167, U"t"},
    {0x0180, U"b"},
    {0x014A, U"N"},
    {0x014B, U"n"},
    {0x0138, U"k"},
};

const char32_t* Sustituto(char32_t c) {
    for (const auto& [codigo, texto] : kSustitutos) {
        if (codigo == c) return texto;
    }
    return nullptr;
}

void AnadirSustituto(const char32_t* texto, std::string& salida) {
    for (; *texto; ++texto) salida.push_back(static_cast<char>(ByteWindows1252(*texto)));
}

// The replacement of a character outside the code page, in code-page bytes, or nothing.
std::optional<std::string> Transcribir(char32_t c) {
    std::string salida;
    if (const char32_t* sustituto = Sustituto(c)) {
        AnadirSustituto(sustituto, salida);
        return salida;
    }
    const QString descompuesto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (const char32_t parte : descompuesto.toUcs4()) {
        if (QChar::isMark(parte)) continue;  // the accents being stripped
        const int byte = ByteWindows1252(parte);
        if (byte >= 0) {
            salida.push_back(static_cast<char>(byte));
        } else if (const char32_t* sustituto = Sustituto(parte)) {
            AnadirSustituto(sustituto, salida);
        } else {
            return std::nullopt;
        }
    }
    // A character that decomposes to marks alone (a stray accent) has no visible form.
    if (salida.empty() && !QChar::isMark(c)) return std::nullopt;
    return salida;
}

}  // namespace

TextoWindows1252 ConvertirAWindows1252(std::string_view utf8) {
    TextoWindows1252 resultado;
    const QString compuesto = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                                  .normalized(QString::NormalizationForm_C);
    resultado.bytes.reserve(utf8.size());
    for (const char32_t c : compuesto.toUcs4()) {
        const int byte = ByteWindows1252(c);
        if (byte >= 0) {
            resultado.bytes.push_back(static_cast<char>(byte));
            continue;
        }
        // U+FFFD stands for bytes that were not UTF-8: there is nothing to transcribe.
        const std::optional<std::string> transcrito = c == 0xFFFD ? std::nullopt : Transcribir(c);
        if (transcrito) {
            resultado.bytes += *transcrito;
            ++resultado.transcritos;
        } else {
            resultado.bytes.push_back('?');
            ++resultado.desconocidos;
        }
    }
    return resultado;
}

}  // namespace morva::importar
