// What the indexing run and the topic pass share: the first error kept, progress reported
// with a cancel taken at that point, and the message of a database that cannot be written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "formats/almacen.hpp"
#include "formats/errores.hpp"
#include "indexar/archivos.hpp"
#include "indexar/indexador.hpp"

namespace morva::indexar {

// Resultado has estado and error (and tipoError, when the run tells its kinds apart).
template <typename Resultado>
class Ejecucion {
  protected:
    explicit Ejecucion(const Avisos& avisos) : avisos_(avisos) {}

    bool Fallido() const { return resultado_.estado == Estado::Fallido; }
    bool Parado() const { return resultado_.estado != Estado::Completo; }

    // Keeps the first error only; always returns false so callers can `return Fallar(...)`.
    bool Fallar(std::string mensaje, TipoError tipo = TipoError::Otro) {
        if (!Fallido()) {
            resultado_.estado = Estado::Fallido;
            if constexpr (requires { resultado_.tipoError; }) resultado_.tipoError = tipo;
            resultado_.error = std::move(mensaje);
        }
        return false;
    }

    bool FallarBaseDatos(BaseDatos& bd, const std::string& ruta, const std::string& detalle) {
        return Fallar("ERROR: no se puede escribir en la base de datos " + ruta + ": " +
                      MotivoBaseDatos(bd, detalle));
    }

    // A template database copied, opened and checked, each step written once. The copy is a
    // step of its own, so that a run can copy every template it needs before it opens one
    // (a failed copy then leaves the other destinations untouched).
    //
    // Copies plantilla of the program folder over destino; false, with the message kept,
    // when it cannot.
    bool CopiarPlantilla(const std::string& rutaPrograma, const char* plantilla,
                         const std::string& destino) {
        std::string error;
        return indexar::CopiarPlantilla(rutaPrograma, plantilla, destino, error) ||
               Fallar(std::move(error));
    }
    // Opens a copied template for writing; false, with the message kept, when it cannot.
    bool AbrirCopia(const std::string& ruta, std::unique_ptr<BaseDatos>& bd) {
        std::string error;
        bd = BaseDatos::Abrir(ruta, false, &error);
        return bd || Fallar("ERROR: " + error);
    }
    // The copy of plantilla lacks a table or an index the run writes to: always false.
    bool PlantillaNoValida(const char* plantilla) {
        return Fallar("ERROR: la plantilla " + std::string(plantilla) + " no es válida");
    }
    bool PlantillaNoValida(const char* plantilla, const std::string& motivo) {
        return Fallar("ERROR: la plantilla " + std::string(plantilla) + " no es válida: " + motivo);
    }

    void Comenzar(Fase fase, int64_t minimo, int64_t maximo) {
        if (avisos_.alComenzarFase) avisos_.alComenzarFase(fase, minimo, maximo);
    }

    // A progress point; false, the run cancelled, when the caller asks to stop.
    bool Avanzar(Fase fase, int64_t valor) {
        if (!avisos_.alAvanzar || avisos_.alAvanzar(fase, valor)) return true;
        if (!Parado()) resultado_.estado = Estado::Cancelado;
        return false;
    }

    const Avisos& avisos_;
    Resultado resultado_;
};

}  // namespace morva::indexar
