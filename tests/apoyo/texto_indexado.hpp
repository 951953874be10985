// A small text indexed by the indexing core for a test: the source text (UTF-8 in the
// test source, Windows-1252 on disk) becomes a whole indexed text set, and on request its
// topic file, in a fresh temporary folder of its own process that holds the four
// database templates (the tests of one suite may run at once, each in a process).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "tests/apoyo/archivos.hpp"

namespace morva::prueba {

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
        const std::string bytes = Cp1252DesdeUtf8(textoUtf8);
        if (!pruebas::EscribirBytes(RutaTexto() + ".txt", bytes)) {
            ADD_FAILURE() << "no se puede escribir " << RutaTexto() << ".txt";
            return false;
        }
        indexar::OpcionesIndexado opciones;
        opciones.rutaPrograma = carpeta;
        opciones.rutaTexto = RutaTexto();
        opciones.tituloTexto = "Prueba";
        const auto r = indexar::IndexarTexto(opciones);
        if (r.estado != indexar::Estado::Completo) {
            ADD_FAILURE() << r.error;
            return false;
        }
        if (!temas) return true;
        indexar::OpcionesTematico t;
        t.rutaPrograma = t.rutaTextos = carpeta;
        t.rutaTexto = RutaTexto();
        const auto hecho = indexar::ConstruirFicheroTematico(t);
        if (hecho.estado != indexar::Estado::Completo) {
            ADD_FAILURE() << hecho.error;
            return false;
        }
        return true;
    }

    // The base path of the set (the source text without ".txt").
    std::string RutaTexto() const { return (carpeta_.Ruta() / "texto").string(); }
    // A template of the folder, by its file name.
    std::string Plantilla(const char* nombre) const { return (carpeta_.Ruta() / nombre).string(); }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

}  // namespace morva::prueba
