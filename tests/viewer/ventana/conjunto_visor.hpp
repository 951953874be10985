// A small indexed text set written for a viewer test: the source text (given in UTF-8,
// written in Windows-1252), its descriptor and a chapter store numbered from the marker
// lines as the indexer numbers them ("#L" books, "#C" chapters, "#T" chapter-list
// titles, "#P" paragraphs), in a fresh temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "tests/apoyo/archivos.hpp"

namespace morva::prueba {

struct FilaParrafo {
    int64_t libro, capitulo, parrafo;
    std::string titulo;
    int64_t posicion;
};

inline bool EscribirBytes(const QString& ruta, const std::string& bytes) {
    return pruebas::EscribirBytes(ruta.toStdString(), bytes);
}

// The rows of the chapter store for a Windows-1252 text.
inline void Numerar(const std::string& t, std::vector<std::vector<Valor>>& libros,
                    std::vector<std::vector<Valor>>& capitulos,
                    std::vector<FilaParrafo>& parrafos) {
    int64_t parrafo = 0, libro = 0, capitulo = 0, pendientes = 0;
    for (size_t e = 0; e + 1 < t.size(); ++e) {
        if (t[e] != '#') continue;
        const char m = t[e + 1];
        if (m != 'L' && m != 'C' && m != 'T' && m != 'P') continue;
        ++parrafo;
        std::string ventana = t.substr(e, 80);
        if (size_t cr = ventana.find('\r'); cr != std::string::npos) ventana.resize(cr);
        std::string titulo(reglas::RecortarBlancos(ventana.substr(2)));
        if (titulo.empty()) titulo = "*";
        if (m == 'L') {
            ++libro;
            libros.push_back({libro, titulo, parrafo});
            parrafos.push_back({libro, 0, parrafo, "#L", int64_t(e)});
        } else if (m == 'C' || m == 'T') {
            int64_t n;
            if (m == 'C') {
                capitulo += pendientes + 1;
                pendientes = 0;
                n = capitulo;
            } else {
                ++pendientes;
                n = capitulo + pendientes;
            }
            capitulos.push_back({libro, n, titulo, parrafo});
            parrafos.push_back({libro, n, parrafo, "#C", int64_t(e)});
        } else {
            parrafos.push_back({libro, capitulo, parrafo, titulo, int64_t(e)});
        }
    }
}

class ConjuntoVisor {
  public:
    ConjuntoVisor() { dir_.setAutoRemove(true); }

    QString Carpeta() const { return dir_.path() + QLatin1Char('/'); }

    // Writes nombre.txt, nombre.mvi and nombre.cap; returns the descriptor's path.
    // textoUtf8 is the source text with its CR LF line ends.
    QString Escribir(const QString& nombre, const std::string& textoUtf8,
                     const std::string& titulo = "Texto de prueba",
                     const std::string& linea2 = "True", bool conTemas = false) {
        const QString base = Carpeta() + nombre;
        const std::string texto = Cp1252DesdeUtf8(textoUtf8);
        EscribirBytes(base + ".txt", texto);
        EscribirBytes(base + ".mvi", Cp1252DesdeUtf8(titulo) + "\r\n" + linea2 + "\r\n");
        std::vector<std::vector<Valor>> libros, capitulos;
        std::vector<FilaParrafo> parrafos;
        Numerar(texto, libros, capitulos, parrafos);
        EscribirAlmacen(base + ".cap", libros, capitulos, parrafos);
        if (conTemas) EscribirBytes(base + ".mdb", "");
        return base + ".mvi";
    }

    static void EscribirAlmacen(const QString& ruta, const std::vector<std::vector<Valor>>& libros,
                                const std::vector<std::vector<Valor>>& capitulos,
                                const std::vector<FilaParrafo>& parrafos) {
        const std::string r = QFile::encodeName(ruta).toStdString();
        CrearPlantilla(Plantilla::Capitulos, r);
        auto bd = BaseDatos::Abrir(r, false);
        bd->ComenzarTransaccion();
        Tabla l(*bd, "Libros"), c(*bd, "Capitulos"), p(*bd, "Parrafos");
        for (const auto& f : libros) l.AgregarFila({"IdLibro", "Titulo", "IdParrafo"}, f);
        for (const auto& f : capitulos)
            c.AgregarFila({"IdLibro", "IdCapitulo", "Titulo", "IdParrafo"}, f);
        for (const auto& f : parrafos)
            p.AgregarFila({"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"},
                          {f.libro, f.capitulo, f.parrafo, f.titulo, f.posicion});
        bd->ConfirmarTransaccion();
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace morva::prueba
