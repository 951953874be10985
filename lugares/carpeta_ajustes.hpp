// Where the reader's settings files live: "Morvalet.ini", "Morvaemp.TXK", "Lectura.ini",
// "Marcadores.ini" and "Biblioteca.ini", all in one folder of the desktop's configuration
// folder, the same for every program that reads them (the viewer, morva-leer) whatever
// its own name or organisation. GUI-free.
#pragma once

#include <QString>

namespace morva {

// "Morvalet" in the desktop's configuration folder (~/.config/Morvalet/), with a trailing
// '/'. Not made here: a writer makes it when it first writes.
QString CarpetaAjustes();

// "Lectura.ini" in it (viewer/ventana/lectura.hpp describes the file; the citation core
// keeps the Bible form chosen per text in it too).
QString RutaArchivoLectura();

}  // namespace morva
