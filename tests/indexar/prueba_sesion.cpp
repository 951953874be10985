// The indexing session shared by the window, morva-indexar and the viewer's reindexing:
// the checks before anything is written, the topic file on request, and which temporary
// databases are left behind however the session ends.
#include <optional>

#include "comun.hpp"
#include "indexar/sesion.hpp"

namespace prueba {
namespace {

using namespace morva::indexar;

const std::string kConTemas = "#L Uno\r\n#P 1\r\n\\FE: ACTO\r\nuno\r\n#P 2\r\ndos\r\n";

class Sessions : public Carpeta {
  protected:
    // A session on base_ + ".txt" holding texto; the staging folder is staging_.
    Sesion Preparar(const std::string& texto) {
        base_ = dir_ + "texto";
        Escribir(base_ + ".txt", texto);
        staging_ = dir_ + "staging/";
        fs::create_directories(staging_);
        Sesion s;
        s.opciones.rutaPrograma = dir_;
        s.opciones.rutaTexto = base_;
        s.opciones.tituloTexto = "Texto";
        return s;
    }
    bool Hay(const std::string& ruta) const { return fs::exists(ruta); }
    std::string staging_;
};

TEST(ComprobarFuente, ExtensionAndReadableSource) {
    const auto dir = fs::temp_directory_path() / "morva_sesion_fuente";
    fs::remove_all(dir);
    fs::create_directories(dir / "carpeta.txt");
    const std::string legible = (dir / "texto.TXT").string();
    Escribir(legible, "#P 1\r\nuno\r\n");
    EXPECT_EQ(ComprobarFuente(legible).fallo, FalloFuente::Ninguno);
    EXPECT_EQ(BaseDeFuente(legible), (dir / "texto").string());

    const std::string sinExtension = (dir / "texto.doc").string();
    Escribir(sinExtension, "x");
    const ComprobacionFuente e = ComprobarFuente(sinExtension);
    EXPECT_EQ(e.fallo, FalloFuente::Extension);
    EXPECT_EQ(e.mensaje, "ERROR: el archivo a indexar debe tener la extensión .txt");
    EXPECT_EQ(ComprobarFuente("txt").fallo, FalloFuente::Extension);

    for (const fs::path& ilegible : {dir / "falta.txt", dir / "carpeta.txt"}) {
        const ComprobacionFuente c = ComprobarFuente(ilegible.string());
        EXPECT_EQ(c.fallo, FalloFuente::Ilegible) << ilegible;
        EXPECT_TRUE(
            c.mensaje.starts_with("ERROR: no se puede leer el archivo " + ilegible.string() + ": "))
            << c.mensaje;
    }
    fs::remove_all(dir);
}

// The topic file is built only when the text admits one and the caller gives a folder;
// the word table and the staging database are gone afterwards.
TEST_F(Sessions, TopicFileOnRequestAndTemporariesRemoved) {
    for (const bool pedir : {false, true}) {
        SCOPED_TRACE(pedir);
        Sesion s = Preparar(kConTemas);
        int preguntas = 0, avisados = 0;
        s.alIndexar = [&](const ResultadoIndexado& r) {
            ++avisados;
            EXPECT_EQ(r.parrafosTematicos, 1);
        };
        s.carpetaTemas = [&](const ResultadoIndexado&) -> std::optional<std::string> {
            ++preguntas;
            if (!pedir) return std::nullopt;
            return staging_;
        };
        const ResultadoSesion r = IndexarSesion(s);
        EXPECT_EQ(r.estado, Estado::Completo);
        EXPECT_EQ(r.conTemas, pedir);
        EXPECT_EQ(r.indexado.numParrafos, 3);
        EXPECT_EQ(preguntas, 1);
        EXPECT_EQ(avisados, 1);
        EXPECT_EQ(Hay(base_ + ".mdb"), pedir);
        EXPECT_FALSE(Hay(RutaTablaPalabras(base_)));
        EXPECT_FALSE(Hay(RutaTemporal(staging_)));
        fs::remove(base_ + ".mdb");
    }

    // A text without topic lines is never asked about.
    Sesion s = Preparar("#P 1\r\nuno\r\n");
    s.carpetaTemas = [](const ResultadoIndexado&) -> std::optional<std::string> {
        ADD_FAILURE() << "asked for a topic folder";
        return std::nullopt;
    };
    EXPECT_EQ(IndexarSesion(s).estado, Estado::Completo);
}

// No staging folder to be had: the session fails at that step, the word table removed.
TEST_F(Sessions, NoStagingFolderFailsAtThatStep) {
    Sesion s = Preparar(kConTemas);
    s.carpetaTemas = [](const ResultadoIndexado&) { return std::optional<std::string>(""); };
    const ResultadoSesion r = IndexarSesion(s);
    EXPECT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.paso, Paso::CarpetaTemas);
    EXPECT_FALSE(Hay(RutaTablaPalabras(base_)));
    EXPECT_FALSE(Hay(base_ + ".mdb"));
}

// A cancel in the topic pass: the window keeps what was written, the command line and the
// reindexing clean up. A cancelled run leaves its word table either way.
TEST_F(Sessions, WhatACancelLeaves) {
    for (const bool conservar : {false, true}) {
        SCOPED_TRACE(conservar);
        Sesion s = Preparar(kConTemas);
        s.conservarAlCancelar = conservar;
        s.carpetaTemas = [&](const ResultadoIndexado&) {
            return std::optional<std::string>(staging_);
        };
        Avisos avisos;
        avisos.alAvanzar = [](Fase fase, int64_t) { return fase != Fase::TemasFilas; };
        const ResultadoSesion r = IndexarSesion(s, avisos);
        EXPECT_EQ(r.estado, Estado::Cancelado);
        EXPECT_EQ(r.paso, Paso::Temas);
        EXPECT_EQ(Hay(RutaTablaPalabras(base_)), conservar);
        EXPECT_EQ(Hay(RutaTemporal(staging_)), conservar);
    }

    Sesion s = Preparar(kConTemas);
    Avisos avisos;
    avisos.alAvanzar = [](Fase, int64_t) { return false; };
    const ResultadoSesion r = IndexarSesion(s, avisos);
    EXPECT_EQ(r.estado, Estado::Cancelado);
    EXPECT_EQ(r.paso, Paso::Indexado);
    EXPECT_TRUE(Hay(RutaTablaPalabras(base_)));
}

}  // namespace
}  // namespace prueba
