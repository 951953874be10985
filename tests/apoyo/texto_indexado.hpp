// A small text indexed by the indexing core for a test. The source text is written in
// UTF-8 in the test and in Windows-1252 on disk, and indexed as the indexing programs run
// a session: the empty descriptor first, the run, the topic file when asked for, and the
// temporary databases removed at the end. IndexarTextoUtf8 does it beside a base path of
// the test's choosing; TextoIndexado does it in a fresh temporary folder of its own process
// that holds the four database templates (the tests of one suite may run at once, each in
// a process).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/descriptor.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "tests/apoyo/archivos.hpp"

namespace morva::prueba {

// What a test asks of the indexing beyond the text itself.
struct ComoIndexar {
    std::string titulo = "Prueba";    // UTF-8
    bool soloPrimeraPalabra = false;  // paragraph titles: the first word only
    bool temas = false;               // the topic file as well
};

// Writes base + ".txt" (the UTF-8 text as Windows-1252 bytes) and indexes it with the
// templates of carpetaPlantillas (a folder path ending in '/'); the topic run stages its
// entries in the text's own folder. Fails with the reason when a step fails.
inline ::testing::AssertionResult IndexarTextoUtf8(const std::string& carpetaPlantillas,
                                                   const std::string& base,
                                                   const std::string& textoUtf8,
                                                   const ComoIndexar& como = {}) {
    if (!pruebas::EscribirBytes(base + ".txt", Cp1252DesdeUtf8(textoUtf8)))
        return ::testing::AssertionFailure() << "no se puede escribir " << base << ".txt";
    std::string error;
    if (!CrearDescriptorVacio(base + ".mvi", &error)) return ::testing::AssertionFailure() << error;
    indexar::OpcionesIndexado opciones;
    opciones.rutaPrograma = carpetaPlantillas;
    opciones.rutaTexto = base;
    opciones.tituloTexto = Cp1252DesdeUtf8(como.titulo);
    opciones.soloPrimeraPalabra = como.soloPrimeraPalabra;
    const auto r = indexar::IndexarTexto(opciones);
    if (r.estado != indexar::Estado::Completo) return ::testing::AssertionFailure() << r.error;
    const std::string carpetaTexto = std::filesystem::path(base).parent_path().string() + "/";
    if (como.temas) {
        const auto t =
            indexar::ConstruirFicheroTematico({carpetaPlantillas, carpetaTexto, base, {}});
        if (t.estado != indexar::Estado::Completo) return ::testing::AssertionFailure() << t.error;
    }
    indexar::BorrarTemporales(base, carpetaTexto);
    return ::testing::AssertionSuccess();
}

class TextoIndexado {
  public:
    explicit TextoIndexado(const std::string& nombre) : carpeta_("morva_indice_" + nombre) {}

    // Writes and indexes the text, with its topic file when temas is set. False (with
    // the reason reported to the test) when a step fails.
    bool Indexar(const std::string& textoUtf8, bool temas = false) {
        const std::string carpeta = carpeta_.Ruta().string() + "/";
        std::string error;
        if (!CrearPlantillas(carpeta, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        const auto hecho = IndexarTextoUtf8(carpeta, RutaTexto(), textoUtf8, {.temas = temas});
        if (!hecho) ADD_FAILURE() << hecho.message();
        return bool(hecho);
    }

    // The base path of the set (the source text without ".txt").
    std::string RutaTexto() const { return (carpeta_.Ruta() / "texto").string(); }
    // A template of the folder, by its file name.
    std::string Plantilla(const char* nombre) const { return (carpeta_.Ruta() / nombre).string(); }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

}  // namespace morva::prueba
