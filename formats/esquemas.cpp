/*
 * Maps each of the four template kinds to its file name and to the SQL that builds its empty
 * tables and indexes, and creates template databases by handing that SQL to BaseDatos::Crear.
 * CrearPlantillas drives the rest: for each kind, in a fixed order, it joins the folder with the
 * kind's file name and creates that database. The folder text is concatenated as given, so it must
 * already end with '/'.
 */
#include "formats/esquemas.hpp"

#include "formats/almacen.hpp"

namespace morva {

const char* NombrePlantilla(Plantilla plantilla) {
    switch (plantilla) {
        case Plantilla::Palabras:
            return kPlantillaPalabras;
        case Plantilla::Capitulos:
            return kPlantillaCapitulos;
        case Plantilla::Temas1:
            return kPlantillaTemas1;
        case Plantilla::Temas2:
            return kPlantillaTemas2;
    }
    // Reached only when plantilla holds a value outside the four enumerators, since each
    // enumerator returns inside the switch.
    return "";
}

// Index names are "<table>_<index>" because SQLite index names are unique per database
// while two tables may each have an index of the same name.
std::string EsquemaPlantilla(Plantilla plantilla) {
    // Each string holds several statements, each ended by ";\n", and the whole string goes to
    // BaseDatos::Crear at once. The UNIQUE index of the word table makes the engine refuse a
    // second row with the same Palabra.
    switch (plantilla) {
        case Plantilla::Palabras:
            return "CREATE TABLE TablaPalabras (Palabra VARCHAR(16) NOT NULL, "
                   "Contador INTEGER NOT NULL, Puntero INTEGER NOT NULL);\n"
                   "CREATE UNIQUE INDEX TablaPalabras_IndicePalabras ON TablaPalabras (Palabra);\n";
        case Plantilla::Capitulos:
            return "CREATE TABLE Libros (IdLibro SMALLINT, Titulo VARCHAR(80), IdParrafo "
                   "SMALLINT);\n"
                   "CREATE INDEX Libros_IdLibro ON Libros (IdLibro);\n"
                   "CREATE TABLE Capitulos (IdLibro SMALLINT, IdCapitulo SMALLINT, "
                   "Titulo VARCHAR(80), IdParrafo SMALLINT);\n"
                   "CREATE INDEX Capitulos_IdLibro ON Capitulos (IdLibro);\n"
                   "CREATE INDEX Capitulos_IdCapitulo ON Capitulos (IdCapitulo);\n"
                   "CREATE TABLE Parrafos (IdLibro SMALLINT, IdCapitulo SMALLINT, "
                   "IdParrafo SMALLINT, Titulo VARCHAR(50), Posicion INTEGER);\n"
                   "CREATE INDEX Parrafos_IdParrafo ON Parrafos (IdParrafo);\n"
                   "CREATE INDEX Parrafos_IdCapitulo ON Parrafos (IdCapitulo);\n"
                   "CREATE INDEX Parrafos_Posicion ON Parrafos (Posicion);\n";
        // Temas1 and Temas2 both define a table named Temas with different columns; they never
        // meet because each template is its own database file.
        case Plantilla::Temas1:
            return "CREATE TABLE Temas (Materia VARCHAR(50), Tema VARCHAR(50), Numero "
                   "VARCHAR(10));\n"
                   "CREATE INDEX Temas_MATERIA ON Temas (Materia);\n";
        case Plantilla::Temas2:
            return "CREATE TABLE Temas (IdTema SMALLINT, Tema VARCHAR(50));\n"
                   "CREATE INDEX Temas_IndiceTemas ON Temas (Tema);\n"
                   "CREATE TABLE Subtemas (IdTema SMALLINT, SubTema VARCHAR(50), "
                   "IdReferencia SMALLINT);\n"
                   "CREATE INDEX Subtemas_IndiceSubtemas ON Subtemas (IdTema);\n"
                   "CREATE TABLE Referencias (IdReferencia SMALLINT, Comienzo INTEGER, "
                   "Final SMALLINT);\n"
                   "CREATE INDEX Referencias_IndiceReferencias ON Referencias (IdReferencia);\n";
    }
    // Reached only for a value outside the enumerators, as in NombrePlantilla.
    return {};
}

bool CrearPlantilla(Plantilla plantilla, const std::string& ruta, std::string* error) {
    return BaseDatos::Crear(ruta, EsquemaPlantilla(plantilla), error);
}

// Stops at the first template that fails, leaving error set by that failure; templates already
// written stay on disk and later ones are not attempted. Example: carpeta "plant/" gives
// "plant/MorvaPal.mdb", then the chapter, Temas1 and Temas2 files.
bool CrearPlantillas(const std::string& carpeta, std::string* error) {
    for (Plantilla p :
         {Plantilla::Palabras, Plantilla::Capitulos, Plantilla::Temas1, Plantilla::Temas2})
        if (!CrearPlantilla(p, carpeta + NombrePlantilla(p), error)) return false;
    return true;
}

}  // namespace morva
