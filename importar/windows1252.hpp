#pragma once

// Lossy conversion of UTF-8 text to the single-byte Windows-1252 code page in which the
// marked-up source texts are written.

#include <string>
#include <string_view>

namespace importar {

struct TextoWindows1252 {
    std::string bytes;     // the converted text, one byte per character
    int transcritos = 0;   // characters outside the code page written as a near equivalent
    int desconocidos = 0;  // characters outside the code page written as "?"

    int SinEquivalente() const { return transcritos + desconocidos; }
};

// The Windows-1252 byte of a Unicode code point, or -1 when the code page has none. The
// five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) and the C1 controls have none.
int ByteWindows1252(char32_t c);

// Converts UTF-8 to Windows-1252. The text is first put in composed form, so a letter
// followed by a combining accent becomes the accented letter when the code page has it.
// A character outside the code page is written as the nearest thing the code page holds:
// typographic spaces as a blank, dashes and hyphens as "-", zero-width characters as
// nothing, a few letters by a fixed table (ł → l), and any other letter stripped of its
// accents (ā → a, ő → o) or unfolded (ﬁ → fi); when nothing fits, "?". Each such
// character is counted once. Invalid UTF-8 counts as a "?".
TextoWindows1252 ConvertirAWindows1252(std::string_view utf8);

}  // namespace importar
