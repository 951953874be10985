/*
 * Reads the topic file through three index cursors for the topic browser. Abrir opens the
 * database, builds the cursors and selects their indexes. Temas, Subtemas, ContarCitas and Citas
 * then position those same cursors with Buscar and walk forward while the key still matches, so
 * every call moves shared cursor state. Topic names are sorted with a Spanish collator, and
 * citation fields are read leniently as integers or numeric text.
 */
#include "lugares/temas.hpp"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "formats/letras.hpp"
#include "formats/reglas.hpp"

namespace morva {

namespace {

using Cmp = Tabla::Comparacion;

// An integer field is narrowed to int32_t. A text field is read with atol, so "12a" gives 12 and a
// non-numeric text gives 0, and any other kind of value gives 0.
int32_t EnteroONada(const Tabla& t, std::string_view campo) {
    const Valor v = t.Campo(campo);
    if (const auto* n = std::get_if<int64_t>(&v)) return int32_t(*n);
    if (const auto* s = std::get_if<std::string>(&v)) return int32_t(std::atol(s->c_str()));
    return 0;
}

}  // namespace

void OrdenarTemas(std::vector<std::string>& temas) {
    // Case-insensitive collation compares letters first, accents only between texts
    // that are otherwise equal, so accented capitals sort with their plain letters.
    QCollator orden{QLocale(QLocale::Spanish, QLocale::Spain)};
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    struct Clave {
        QCollatorSortKey clave;
        size_t indice;
    };
    // Each text gets its collation key once instead of going through the collator at every
    // comparison. stable_sort keeps texts with equal keys in their input order.
    std::vector<Clave> claves;
    claves.reserve(temas.size());
    for (size_t i = 0; i < temas.size(); ++i)
        claves.push_back({orden.sortKey(QString::fromStdString(Utf8DesdeCp1252(temas[i]))), i});
    std::stable_sort(claves.begin(), claves.end(),
                     [](const Clave& a, const Clave& b) { return a.clave.compare(b.clave) < 0; });
    std::vector<std::string> ordenados;
    ordenados.reserve(temas.size());
    for (const Clave& c : claves) ordenados.push_back(std::move(temas[c.indice]));
    temas.swap(ordenados);
}

FicheroTemas::FicheroTemas() = default;
FicheroTemas::~FicheroTemas() { Cerrar(); }

bool FicheroTemas::Abrir(const std::string& ruta) {
    // Closing first releases any file opened before, so Abrir can be called again on the same
    // object.
    Cerrar();
    error_.clear();
    base_ = BaseDatos::Abrir(ruta, true, &error_);
    if (base_) {
        temas_ = std::make_unique<Tabla>(*base_, "Temas");
        subtemas_ = std::make_unique<Tabla>(*base_, "Subtemas");
        referencias_ = std::make_unique<Tabla>(*base_, "Referencias");
        // Only the message of the first invalid table is kept.
        for (const auto* t : {temas_.get(), subtemas_.get(), referencias_.get()})
            if (!t->Valida() && error_.empty()) error_ = t->ErrorString();
        if (error_.empty() && (!temas_->SeleccionarIndice("IndiceTemas") ||
                               !subtemas_->SeleccionarIndice("IndiceSubtemas") ||
                               !referencias_->SeleccionarIndice("IndiceReferencias")))
            error_ = "falta un índice del fichero de temas";
    }
    // The message is saved across Cerrar, so ErrorString still tells why opening failed while the
    // cursors and the database are all released.
    if (!base_ || !error_.empty()) {
        const std::string error = error_;
        Cerrar();
        error_ = error;
        return false;
    }
    return true;
}

void FicheroTemas::Cerrar() {
    // The cursors were made from *base_, so they are released before it.
    temas_.reset();
    subtemas_.reset();
    referencias_.reset();
    base_.reset();
}

std::vector<std::string> FicheroTemas::Temas() {
    std::vector<std::string> lista;
    if (!Abierto()) return lista;
    for (temas_->MoverPrimero(); temas_->EnFila(); temas_->MoverSiguiente()) {
        std::string tema = temas_->Texto("Tema");
        if (!tema.empty()) lista.push_back(std::move(tema));
    }
    OrdenarTemas(lista);
    return lista;
}

std::vector<SubtemaListado> FicheroTemas::Subtemas(std::string_view tema) {
    std::vector<SubtemaListado> lista;
    // The topic is found by its text in IndiceTemas, and its IdTema then positions the subtopic
    // cursor.
    if (!Abierto() || !temas_->Buscar(Cmp::Igual, std::string(tema))) return lista;
    const int64_t idTema = temas_->Entero("IdTema");
    if (!subtemas_->Buscar(Cmp::Igual, idTema)) return lista;
    // The loop ends at the first row of another topic. It therefore relies on the index keeping
    // one IdTema's rows together from the row Buscar lands on.
    for (; subtemas_->EnFila() && subtemas_->Entero("IdTema") == idTema;
         subtemas_->MoverSiguiente()) {
        std::string texto = subtemas_->Texto("SubTema");
        if (texto.empty()) continue;
        lista.push_back({std::move(texto), subtemas_->Entero("IdReferencia")});
    }
    return lista;
}

int FicheroTemas::ContarCitas(int64_t idReferencia) {
    int n = 0;
    if (!Abierto() || !referencias_->Buscar(Cmp::Igual, idReferencia)) return 0;
    for (; referencias_->EnFila() && referencias_->Entero("IdReferencia") == idReferencia;
         referencias_->MoverSiguiente())
        ++n;
    return n;
}

int FicheroTemas::ContarCitas(std::span<const SubtemaListado> subtemas) {
    int total = 0;
    // Each subtopic's group is searched afresh, one Buscar per subtopic.
    for (const SubtemaListado& s : subtemas) total += ContarCitas(s.idReferencia);
    return total;
}

bool FicheroTemas::RecogerCitas(int64_t idReferencia, std::vector<CitaTema>& citas) {
    // Only Citas calls this, after checking that the file is open. A group the file lacks adds
    // nothing and lets the next group be read.
    if (!referencias_->Buscar(Cmp::Igual, idReferencia)) return true;
    for (; referencias_->EnFila() && referencias_->Entero("IdReferencia") == idReferencia;
         referencias_->MoverSiguiente()) {
        // Once the list holds kMaximoContador rows, the rest of this group is left out, and
        // through Citas so are all later groups.
        if (int(citas.size()) >= reglas::kMaximoContador) return false;
        citas.push_back(
            {EnteroONada(*referencias_, "Comienzo"), EnteroONada(*referencias_, "Final")});
    }
    return true;
}

std::vector<CitaTema> FicheroTemas::Citas(std::span<const int64_t> grupos) {
    std::vector<CitaTema> citas;
    if (!Abierto()) return citas;
    for (const int64_t grupo : grupos)
        if (!RecogerCitas(grupo, citas)) break;
    return citas;
}

}  // namespace morva
