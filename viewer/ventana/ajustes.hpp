// The settings file "Morvalet.ini" in the user's configuration folder: plain text, one value per
// line, 15 lines, each ended by CR LF (a bare LF is accepted when reading):
//
//   1  RutaTextos                      text, the whole line
//   2  state of the main window        whole number: 0 normal, 1 minimised, 2 maximised
//   3  top of the main window          number, twips
//   4  left of the main window         number, twips
//   5  height of the main window       number, twips
//   6  width of the main window        number, twips
//   7  EstadoVentanaTexto              whole number 0..2
//   8  ArribaVentanaTexto              whole number, twips (2-byte signed)
//   9  IzquierdaVentanaTexto           whole number, twips (2-byte signed)
//  10  AltoVentanaTexto                whole number, twips (2-byte signed)
//  11  AnchoVentanaTexto               whole number, twips (2-byte signed)
//  12  NombreFuente                    text, the whole line
//  13  TamanoFuente                    number, may carry a fraction ("10.5")
//  14  ColorLetra                      whole number, red + 256 * green + 65536 * blue
//  15  ColorFondoTexto                 whole number, same encoding
//
// Numbers are decimal, written with a point for the fraction whatever the locale; on
// reading, blanks around a number are ignored and a comma is accepted for the point.
// A whole-number line that carries a fraction is rounded. Text is written in
// Windows-1252 when every character fits, else in UTF-8; the reader accepts both.
// Reading stops at the first line that is missing or out of range: the values read
// before it are kept, the caller applies its defaults to the rest.
//
// CargarAjustes and GuardarAjustes map the lines to the shared values of MVModulo and
// hold the one set of defaults; the main window applies and measures its own place.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "formats/reglas.hpp"

namespace morva {

struct AjustesVisor {
    std::optional<QString> RutaTextos;             // 1
    std::optional<int> EstadoPrincipal;            // 2
    std::optional<double> ArribaPrincipal;         // 3
    std::optional<double> IzquierdaPrincipal;      // 4
    std::optional<double> AltoPrincipal;           // 5
    std::optional<double> AnchoPrincipal;          // 6
    std::optional<int16_t> EstadoVentanaTexto;     // 7
    std::optional<int16_t> ArribaVentanaTexto;     // 8
    std::optional<int16_t> IzquierdaVentanaTexto;  // 9
    std::optional<int16_t> AltoVentanaTexto;       // 10
    std::optional<int16_t> AnchoVentanaTexto;      // 11
    std::optional<QString> NombreFuente;           // 12
    std::optional<float> TamanoFuente;             // 13
    std::optional<int32_t> ColorLetra;             // 14
    std::optional<int32_t> ColorFondoTexto;        // 15
};

// Reads the file line by line into ajustes. False on any failure (missing or unreadable
// file, a missing line, a number that does not parse or is out of range); the fields
// read before the failure stay filled.
bool LeerAjustes(const QString& ruta, AjustesVisor& ajustes);

// Writes the 15 lines (every field must be filled). False when the file cannot be
// written, with the system's error number in *numeroError when it is known (0 otherwise);
// an existing file is replaced only by a complete new one, so a failure (a read-only
// folder, a full disk) leaves it as it was.
bool EscribirAjustes(const QString& ruta, const AjustesVisor& ajustes, int* numeroError = nullptr);

// The message for settings that could not be written to ruta (numeroError as above): the
// file, the reason, and that the settings there before are kept.
QString MensajeAjustesNoGuardados(const QString& ruta, int numeroError);

// True when the file exists and carries no write permission (or the user cannot
// write it).
bool ArchivoSoloLectura(const QString& ruta);

// The forms of a number in the file.
QString TextoNumero(double valor);
std::optional<double> LeerNumero(const QString& linea);

// ---- The file and the shared values ----

// Defaults for what the file gives none of: the text window maximised, Arial of 11
// points, black on white.
inline constexpr int16_t kEstadoVentanaTextoPredeterminado = 2;
inline constexpr const char* kFuentePredeterminada = "Arial";
inline constexpr int kTamanoPredeterminado = 11;
inline constexpr int32_t kColorLetraPredeterminado = reglas::kColorNegro;
inline constexpr int32_t kColorFondoPredeterminado = reglas::kColorBlanco;
// The largest font size taken, in points.
inline constexpr double kTamanoFuenteMaximo = 2048;

// Where a file of the viewer's own ("Morvalet.ini", "Morvaemp.TXK") is read or written: the
// user's configuration folder (CarpetaAjustes, lugares/carpeta_ajustes.hpp: ~/.config/Morvalet/),
// never the program folder, which other users share and which the system may own (a
// program run as root must not leave its settings there for everyone). A file of that name
// in the program folder (MVModulo::RutaPrograma), left by an older installation, is copied
// into the configuration folder the first time it is read there and is not read again;
// when it cannot be copied it is read where it is, and the next write goes to the
// configuration folder all the same.
enum class UsoArchivo { Leer, Escribir };
QString RutaArchivoPropio(const QString& nombre, UsoArchivo uso);

// "Morvalet.ini", found as above.
QString RutaArchivoAjustes(UsoArchivo uso);

// The text window's state, the font and the two colours back to their defaults.
void PresentacionPredeterminada();

// Reads the file into the shared values: RutaTextos (cut right after its first
// "Textos/"), the text window's state and place, the font and the colours. On any
// failure RutaTextos, the text window's state, the font and the colours take their
// defaults, even where they had been read; the rest keeps what was read before the
// failure. Returns what was read, for the main window to take its own state and place
// (lines 2 to 6) from.
AjustesVisor CargarAjustes();

// The main window's state (0 normal, 1 minimised, 2 maximised) and place, in twips.
struct LugarPrincipal {
    int estado = 0;
    double arriba = 0, izquierda = 0, alto = 0, ancho = 0;
};

// Writes the shared values and the main window's place to the file. False when it
// cannot be written (numeroError as for EscribirAjustes).
bool GuardarAjustes(const LugarPrincipal& principal, int* numeroError = nullptr);

}  // namespace morva
