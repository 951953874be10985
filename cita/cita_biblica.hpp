// The Bible form of a citation, "Juan 3:16", beside the general form of cita.hpp: chosen
// per text in "Ver" and kept in the reader's "Lectura.ini" (viewer/ventana/lectura.hpp, in
// CarpetaAjustes of lugares/carpeta_ajustes.hpp), which morva-leer reads too:
//
//   [Citas]
//   size=1
//   1\Texto=/ruta/BibliaRV1909    RutaTexto of the text
//   1\Forma=Biblica               "Biblica" or "General"
//
// A text without an entry gets the Bible form when it is a Bible as morva-importar writes
// it (EsBibliaImportada, lugares/buscador_referencias.hpp), else the general form.
//
// A selection over several verses is cited as a range: "Juan 3:15-17", and across
// chapters "Juan 3:36-4:2". In the Bible form the copied passage carries each verse
// number at the head of its verse ("16 Porque de tal manera…") in place of the number's
// own line.
#pragma once

#include <QString>
#include <cstdint>

namespace morva::salida {

enum class FormaCita { General, Biblica };

// One end of a cited passage: the book's title and the chapter and verse numbers
// (0 when the title carries none: a heading, a book without chapters).
struct LugarBiblico {
    QString libro;
    int32_t capitulo = 0;
    int32_t versiculo = 0;
};

// "Juan 3:16", "Juan 3:15-17", "Juan 3:36-4:2"; "Juan 3" for a chapter heading, "Judas 3"
// for a book without chapter numbers, the book alone when nothing else is known. An end
// in another book, or one without a verse, is left out (the start alone is cited).
QString CitaBiblica(const LugarBiblico& desde, const LugarBiblico& hasta);

// The copied passage in the Bible form: a line holding only a verse number (the verse's
// marker line as the view shows it) is dropped and the number put before the next line
// of text, followed by a blank. Line ends are kept as the selection has them.
QString NumerosEnLinea(const QString& seleccion);

// The form chosen for the text at rutaTexto; predeterminada when none was chosen.
FormaCita LeerFormaCita(const QString& rutaTexto, FormaCita predeterminada);
void GuardarFormaCita(const QString& rutaTexto, FormaCita forma);

}  // namespace morva::salida
