// The viewer's tools plugged into the main window: the display commands of "&Ver     "
// ("&Fuente", "&Color de fondo", "Color de &texto" and their buttons), the external
// programs of "&Herramientas " ("&Ver otros textos (con el procesador de textos)", "&Indexar un
// nuevo texto"), the help ("&Ayuda" and its button) and the About window ("A&cerca de"); and the
// program's own icon on the main window.
#pragma once

namespace morva {

class MDIForm1;

void ConectarHerramientas(MDIForm1& principal);

}  // namespace morva
