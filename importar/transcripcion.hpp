// Lossy conversion of UTF-8 text to the single-byte Windows-1252 code page in which the
// marked-up source texts are written: the characters the code page holds go through the
// shared codec (formats/letras.hpp); the others are transcribed here.
#pragma once

#include <string>
#include <string_view>

namespace morva::importar {

struct TextoWindows1252 {
    std::string bytes;     // the converted text, one byte per character
    int transcritos = 0;   // characters outside the code page written as a near equivalent
    int desconocidos = 0;  // characters outside the code page written as "?"

    int SinEquivalente() const { return transcritos + desconocidos; }
};

// Converts UTF-8 to Windows-1252. The text is first put in composed form, so a letter
// followed by a combining accent becomes the accented letter when the code page has it.
// A character outside the code page is written as the nearest thing the code page holds:
// typographic spaces as a blank, dashes and hyphens as "-", zero-width characters as
// nothing, a few letters by a fixed table (ł → l), and any other letter stripped of its
// accents (ā → a, ő → o) or unfolded (ﬁ → fi); when nothing fits, "?". Each such
// character is counted once. Invalid UTF-8 counts as a "?". The C1 controls U+0080-U+009F
// are no text: they too become "?", although the codec gives the five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the controls of the same value.
TextoWindows1252 ConvertirAWindows1252(std::string_view utf8);

}  // namespace morva::importar
