// "Atrás" and "Adelante": the places the reader has jumped from (a search hit, the chapter
// browser, "Ir a", the next and previous commands) and back. Every paragraph window that
// MostrarParrafo builds is a jump; the place left is the paragraph at the top of the view.
// The history belongs to the open text and is emptied when it closes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace morva {

class MDIForm1;

// The two lists, without windows.
class Historial {
  public:
    // At most this many places are kept each way.
    static constexpr size_t kMaximo = 100;

    // A jump from paragraph desde to hacia: desde goes on the back list (once, not twice in
    // a row) and the forward list is emptied. Nothing for a jump to the same place.
    void Anotar(int32_t desde, int32_t hacia);
    // Where "Atrás" goes from actual (which goes on the forward list); nothing when none.
    std::optional<int32_t> Atras(int32_t actual);
    std::optional<int32_t> Adelante(int32_t actual);
    bool HayAtras() const { return !atras_.empty(); }
    bool HayAdelante() const { return !adelante_.empty(); }
    void Vaciar();

  private:
    static void Poner(std::vector<int32_t>& lista, int32_t n);
    std::vector<int32_t> atras_, adelante_;
};

// Plugs "mnuAtrasElemento" (Alt+Left, button "Atras") and "mnuAdelanteElemento"
// (Alt+Right, button "Adelante") into the main window and follows the jumps.
void InstalarHistorial(MDIForm1& principal);

// The history of the open text (tests).
Historial& HistorialLectura();

}  // namespace morva
