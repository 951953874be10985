// A small word index written for a test: the words (UTF-8 in the test source) with
// their paragraph lists become a dictionary ".in1" in dictionary order, its postings
// ".in2", a descriptor ".mvi", and a source text ".txt" of one "#P" line per paragraph
// with its chapter store ".cap", in a fresh temporary folder of its own process (the
// tests of one suite may run at once, each in a process).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/diccionario.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "tests/apoyo/archivos.hpp"

namespace morva::prueba {

struct Entrada {
    std::string palabra;  // UTF-8
    std::vector<int32_t> parrafos;
};

class ConjuntoPalabras {
  public:
    explicit ConjuntoPalabras(const std::string& nombre) : carpeta_("morva_buscar_" + nombre) {}

    // Writes the set; returns RutaTexto (the path without extension).
    std::string Escribir(std::vector<Entrada> entradas) {
        for (auto& e : entradas) e.palabra = Cp1252DesdeUtf8(e.palabra);
        std::sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
            return PrecedeEnDiccionario(a.palabra, b.palabra);
        });
        std::string in1, in2;
        int32_t numParrafos = 1;
        for (const auto& e : entradas) {
            AnexarRegistro(in1, e.palabra, int16_t(e.parrafos.size()), int32_t(in2.size()));
            for (int32_t p : e.parrafos) AnexarEntero32(in2, p);
            for (int32_t p : e.parrafos) numParrafos = std::max(numParrafos, p);
        }
        return EscribirCrudo(in1, in2, numParrafos);
    }

    // Writes the two index files as given (for damaged sets), with a text of numParrafos
    // paragraphs beside them.
    std::string EscribirCrudo(const std::string& in1, const std::string& in2,
                              int32_t numParrafos = 10) {
        const std::string base = (carpeta_.Ruta() / "texto").string();
        pruebas::EscribirBytes(base + ".in1", in1);
        pruebas::EscribirBytes(base + ".in2", in2);
        pruebas::EscribirBytes(base + ".mvi", "Texto de prueba\r\nTrue\r\n");
        std::string texto;
        std::vector<std::vector<Valor>> filas;
        for (int32_t p = 1; p <= numParrafos; ++p) {
            filas.push_back(
                {int64_t(0), int64_t(0), int64_t(p), std::to_string(p), int64_t(texto.size())});
            texto += "#P " + std::to_string(p) + "\r\n";
        }
        pruebas::EscribirBytes(base + ".txt", texto);
        CrearPlantilla(Plantilla::Capitulos, base + ".cap");
        auto bd = BaseDatos::Abrir(base + ".cap", false);
        bd->ComenzarTransaccion();
        Tabla parrafos(*bd, "Parrafos");
        for (const auto& f : filas)
            parrafos.AgregarFila({"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"}, f);
        bd->ConfirmarTransaccion();
        return base;
    }

    const std::filesystem::path& Carpeta() const { return carpeta_.Ruta(); }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

}  // namespace morva::prueba
