// Names and schemas of the databases of an indexed text set, and the four templates
// the indexer copies: "MorvaPal.mdb" (word table), "MorvaCap.mdb" (chapter store),
// "MorvaTem1.mdb" (topic staging table) and "MorvaTem2.mdb" (topic file).
//
// Chapter store (".cap"):
//   "Libros"     IdLibro, Titulo VARCHAR(80), IdParrafo;   index "IdLibro"
//   "Capitulos"  IdLibro, IdCapitulo, Titulo VARCHAR(80), IdParrafo;
//                indexes "IdLibro", "IdCapitulo"
//   "Parrafos"   IdLibro, IdCapitulo, IdParrafo, Titulo VARCHAR(50), Posicion;
//                indexes "IdParrafo", "IdCapitulo", "Posicion"
// Word table ("temp.mdb"):
//   "TablaPalabras"  Palabra VARCHAR(16), Contador, Puntero;
//                    unique index "IndicePalabras" on Palabra
// Topic staging ("Temporal.mdb"):
//   "Temas"        Materia VARCHAR(50), Tema VARCHAR(50), Numero VARCHAR(10);
//                  index "MATERIA" on Materia
// Topic file (".mdb"):
//   "Temas"        IdTema, Tema VARCHAR(50);
//                  index "IndiceTemas" on Tema
//   "Subtemas"     IdTema, SubTema VARCHAR(50), IdReferencia;
//                  index "IndiceSubtemas" on IdTema
//   "Referencias"  IdReferencia, Comienzo, Final;
//                  index "IndiceReferencias" on IdReferencia
#pragma once

#include <string>

namespace morva {

inline constexpr const char* kPlantillaPalabras = "MorvaPal.mdb";
inline constexpr const char* kPlantillaCapitulos = "MorvaCap.mdb";
inline constexpr const char* kPlantillaTemas1 = "MorvaTem1.mdb";
inline constexpr const char* kPlantillaTemas2 = "MorvaTem2.mdb";

enum class Plantilla { Palabras, Capitulos, Temas1, Temas2 };

const char* NombrePlantilla(Plantilla plantilla);
// The SQL that creates the empty tables and indexes of a template.
std::string EsquemaPlantilla(Plantilla plantilla);
// Writes one template database at ruta (replacing a file of that name).
bool CrearPlantilla(Plantilla plantilla, const std::string& ruta, std::string* error = nullptr);
// Writes the four templates into a folder (with trailing '/').
bool CrearPlantillas(const std::string& carpeta, std::string* error = nullptr);

}  // namespace morva
