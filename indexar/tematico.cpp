// ConstruirFicheroTematico: the topic file RutaTexto + ".mdb" from the topic lines.
//
// Pass 1 reads the source text as lines, each ended by a carriage return (a line feed right
// after it belongs to that line end, not to the next line; a lone line feed is an ordinary
// character). Every line that begins with "#" numbers a paragraph. After a line that begins
// with "#P", the first line that is not blank (blanks trimmed) is its topic line when it
// begins, as read, with "\"; it lists entries "\" subject [":" subtopic] ..., and each
// entry becomes a row of the staging table "Temas" (Materia, Tema, Numero) of
// RutaTextos + "Temporal.mdb".
//
// Pass 2 visits the staging rows by subject (index "MATERIA", equal subjects in text
// order) and fills the topic file: one "Temas" row per subject, one "Subtemas" row per run
// of consecutive rows with the same subtopic (a group), one "Referencias" row per entry.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/errores.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "indexar/archivos.hpp"
#include "indexar/ejecucion.hpp"
#include "indexar/indexador.hpp"

namespace morva::indexar {
namespace {

// Upper case of a Windows-1252 byte: the inverse of the ordinary lower-casing.
const std::array<unsigned char, 256>& TablaMayusculas() {
    static const std::array<unsigned char, 256> tabla = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) t[size_t(b)] = static_cast<unsigned char>(b);
        for (int b = 0; b < 256; ++b) {
            const unsigned char m = Minuscula(static_cast<unsigned char>(b));
            if (m != b) t[m] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return tabla;
}

std::string Mayusculas(std::string_view s) {
    const auto& t = TablaMayusculas();
    std::string r(s);
    for (char& c : r) c = char(t[static_cast<unsigned char>(c)]);
    return r;
}

std::string Cortar(std::string_view s, int ancho) {
    if (ancho > 0 && int(s.size()) > ancho) s = s.substr(0, size_t(ancho));
    return std::string(s);
}

// The numeric value of a text: optional blanks, sign and digits; 0 when there are none.
int64_t ValorNumerico(std::string_view s) {
    s = reglas::RecortarBlancos(s);
    bool negativo = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negativo = s[0] == '-';
        s.remove_prefix(1);
    }
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || v > (int64_t(1) << 40)) break;
        v = v * 10 + (c - '0');
    }
    return negativo ? -v : v;
}

class Tematico : Ejecucion<ResultadoTematico> {
  public:
    Tematico(const OpcionesTematico& opciones, const Avisos& avisos)
        : Ejecucion(avisos), op_(opciones) {}

    ResultadoTematico Ejecutar() {
        const bool hecho = Preparar() && Pasada1() && Pasada2();
        (void)hecho;  // the state says how it ended
        Confirmar(bdTemporal_.get(), rutaTemporal_);
        Confirmar(bdTemas_.get(), rutaTemas_);
        staging_.reset();
        temas_.reset();
        subtemas_.reset();
        referencias_.reset();
        bdTemporal_.reset();
        bdTemas_.reset();
        // A partial topic file would show the reader a wrong list; without one the text is
        // simply read without topics.
        if (resultado_.estado == Estado::Fallido) {
            if (temasCopiado_) BorrarSiExiste(rutaTemas_);
            BorrarSiExiste(rutaTemporal_);
        }
        return std::move(resultado_);
    }

  private:
    void Confirmar(BaseDatos* bd, const std::string& ruta) {
        if (bd && bd->EnTransaccion() && !bd->ConfirmarTransaccion())
            FallarBaseDatos(*bd, ruta, bd->ErrorString());
    }

    bool Preparar() {
        rutaTemporal_ = RutaTemporal(op_.rutaTextos);
        rutaTemas_ = op_.rutaTexto + ".mdb";
        // Both copies before either is opened: a template that cannot be copied leaves the
        // text's topic file as it was.
        if (!CopiarPlantilla(op_.rutaPrograma, kPlantillaTemas1, rutaTemporal_) ||
            !CopiarPlantilla(op_.rutaPrograma, kPlantillaTemas2, rutaTemas_))
            return false;
        temasCopiado_ = true;
        if (!AbrirCopia(rutaTemporal_, bdTemporal_)) return false;
        staging_.emplace(*bdTemporal_, "Temas");
        if (!staging_->Valida() || !staging_->SeleccionarIndice("MATERIA"))
            return PlantillaNoValida(kPlantillaTemas1, staging_->ErrorString());
        anchoMateria_ = staging_->AnchoCampo("Materia");
        anchoTema_ = staging_->AnchoCampo("Tema");
        if (!bdTemporal_->ComenzarTransaccion())
            return FallarBaseDatos(*bdTemporal_, rutaTemporal_, bdTemporal_->ErrorString());
        return true;
    }

    // ------------------------------------------------------------ pass 1: staging

    bool LeerLinea(std::string_view& linea) {
        if (pos_ >= texto_.size()) return false;
        size_t fin = texto_.find('\r', pos_);
        if (fin == std::string::npos) fin = texto_.size();
        linea = std::string_view(texto_).substr(pos_, fin - pos_);
        pos_ = fin + 1;
        if (pos_ < texto_.size() && texto_[pos_] == '\n') ++pos_;
        return true;
    }

    bool Pasada1() {
        const std::string rutaFuente =
            op_.rutaFuente.empty() ? op_.rutaTexto + ".txt" : op_.rutaFuente;
        std::string motivo;
        if (!LeerArchivo(rutaFuente, texto_, motivo))
            return Fallar("ERROR: no se puede leer el archivo " + rutaFuente + ": " + motivo);
        Comenzar(Fase::TemasLineas, 0, int64_t(texto_.size()) + 1);

        int64_t n = 0;
        std::string_view linea;
        pos_ = 0;
        while (pos_ < texto_.size()) {
            if (!Avanzar(Fase::TemasLineas, int64_t(pos_) + 1)) return false;
            lineaActual_ = NumeroLineaSiguiente();
            LeerLinea(linea);
            while (!linea.empty() && linea[0] == reglas::kAlmohadilla) {
                ++n;
                if (linea.size() < 2 || linea[1] != reglas::kMarcaParrafo) break;
                // The paragraph's topic line: the first line that is not blank.
                std::string_view tema;
                bool hallada = false;
                while (LeerLinea(tema)) {
                    ++lineaActual_;
                    if (!reglas::RecortarBlancos(tema).empty()) {
                        hallada = true;
                        break;
                    }
                }
                if (!hallada) break;
                if (tema[0] == reglas::kAlmohadilla) {  // another marker line: no topic line here
                    linea = tema;
                    continue;
                }
                if (tema[0] == reglas::kBarraTemas && !LeerEntradas(tema, n)) return false;
                break;
            }
        }
        texto_.clear();
        texto_.shrink_to_fit();
        return true;
    }

    // 1-based number of the line that starts at pos_ (counted incrementally).
    int64_t NumeroLineaSiguiente() {
        for (; contadoHasta_ < pos_; ++contadoHasta_)
            if (texto_[contadoHasta_] == '\r') ++lineasContadas_;
        return lineasContadas_ + 1;
    }

    // The entries of a topic line T (T[0] is "\").
    bool LeerEntradas(std::string_view t, int64_t n) {
        size_t p = 0;
        while (true) {
            const size_t q = t.find(reglas::kBarraTemas, p + 1);
            const std::string entrada = Mayusculas(reglas::RecortarBlancos(
                t.substr(p + 1, q == std::string_view::npos ? std::string_view::npos : q - p - 1)));
            std::string_view materia = entrada, tema = " ";
            const size_t dosPuntos = entrada.find(':');
            if (dosPuntos != std::string::npos) {
                materia = reglas::RecortarBlancos(std::string_view(entrada).substr(0, dosPuntos));
                tema = reglas::RecortarBlancos(std::string_view(entrada).substr(dosPuntos + 1));
            }
            if (materia.empty()) return true;  // an empty subject ends the line
            std::string temaCortado = Cortar(tema, anchoTema_);
            if (temaCortado.empty()) temaCortado.push_back(' ');
            if (!staging_->AgregarFila(
                    {"Materia", "Tema", "Numero"},
                    {Cortar(materia, anchoMateria_), temaCortado, std::to_string(n)}))
                return FallarBaseDatos(*bdTemporal_, rutaTemporal_, staging_->ErrorString());
            ++resultado_.numEntradas;
            if (n >= int64_t(lineaDeParrafo_.size())) lineaDeParrafo_.resize(size_t(n) + 1, 0);
            lineaDeParrafo_[size_t(n)] = lineaActual_;
            if (q == std::string_view::npos) return true;
            p = q;
        }
    }

    // ------------------------------------------------------------ pass 2: grouping

    std::string DondeEsta(int64_t numero) const {
        if (numero > 0 && numero < int64_t(lineaDeParrafo_.size()) &&
            lineaDeParrafo_[size_t(numero)])
            return "la línea " + std::to_string(lineaDeParrafo_[size_t(numero)]);
        return "el párrafo " + std::to_string(numero);
    }

    bool Pasada2() {
        if (!bdTemporal_->ConfirmarTransaccion())
            return FallarBaseDatos(*bdTemporal_, rutaTemporal_, bdTemporal_->ErrorString());
        if (!AbrirCopia(rutaTemas_, bdTemas_)) return false;
        temas_.emplace(*bdTemas_, "Temas");
        subtemas_.emplace(*bdTemas_, "Subtemas");
        referencias_.emplace(*bdTemas_, "Referencias");
        if (!temas_->SeleccionarIndice("IndiceTemas") ||
            !subtemas_->SeleccionarIndice("IndiceSubtemas") ||
            !referencias_->SeleccionarIndice("IndiceReferencias"))
            return PlantillaNoValida(kPlantillaTemas2);
        if (!bdTemas_->ComenzarTransaccion())
            return FallarBaseDatos(*bdTemas_, rutaTemas_, bdTemas_->ErrorString());

        const int64_t filas = staging_->NumeroFilas();
        Comenzar(Fase::TemasFilas, 0, filas + 2);
        int numTema = 0, numGrupo = 0;
        std::string materiaPrevia, temaPrevio;
        int64_t valor = 0;
        for (staging_->MoverPrimero(); !staging_->EOF_(); staging_->MoverSiguiente()) {
            if (!Avanzar(Fase::TemasFilas, ++valor)) return false;
            const std::string materia(reglas::RecortarBlancos(staging_->Texto("Materia")));
            std::string tema(reglas::RecortarBlancos(staging_->Texto("Tema")));
            if (tema.empty()) tema = "_General";
            const int64_t numero = ValorNumerico(staging_->Texto("Numero"));

            if (materia != materiaPrevia) {
                if (numTema >= reglas::kMaximoContador)
                    return Fallar(
                        "ERROR: el fichero temático pasa de 32.767 materias: la materia «" +
                        Utf8DesdeCp1252(materia) + "» de " + DondeEsta(numero) +
                        " ya no se puede numerar");
                ++numTema;
                if (!temas_->AgregarFila({"Tema", "IdTema"}, {materia, int64_t(numTema)}))
                    return FallarBaseDatos(*bdTemas_, rutaTemas_, temas_->ErrorString());
                materiaPrevia = materia;
                temaPrevio.clear();
            }
            if (tema != temaPrevio) {
                if (numGrupo >= reglas::kMaximoContador)
                    return Fallar(
                        "ERROR: el fichero temático pasa de 32.767 grupos de subtemas: «" +
                        Utf8DesdeCp1252(materia + ": " + tema) + "» de " + DondeEsta(numero) +
                        " ya no se puede numerar");
                ++numGrupo;
                if (!subtemas_->AgregarFila({"SubTema", "IdTema", "IdReferencia"},
                                            {tema, int64_t(numTema), int64_t(numGrupo)}))
                    return FallarBaseDatos(*bdTemas_, rutaTemas_, subtemas_->ErrorString());
                temaPrevio = tema;
            }
            if (!referencias_->AgregarFila({"IdReferencia", "Comienzo", "Final"},
                                           {int64_t(numGrupo), numero, int64_t(0)}))
                return FallarBaseDatos(*bdTemas_, rutaTemas_, referencias_->ErrorString());
            resultado_.numTemas = numTema;
            resultado_.numGrupos = numGrupo;
        }
        if (!staging_->ErrorString().empty())
            return Fallar("ERROR: no se puede leer la base de datos " + rutaTemporal_ + ": " +
                          staging_->ErrorString());
        return true;
    }

    const OpcionesTematico& op_;

    std::string rutaTemporal_, rutaTemas_;
    std::unique_ptr<BaseDatos> bdTemporal_, bdTemas_;
    std::optional<Tabla> staging_, temas_, subtemas_, referencias_;
    bool temasCopiado_ = false;
    int anchoMateria_ = 0;
    int anchoTema_ = 0;

    std::string texto_;
    size_t pos_ = 0;
    int64_t lineaActual_ = 0;
    size_t contadoHasta_ = 0;
    int64_t lineasContadas_ = 0;
    // The line of each paragraph's topic line, for the messages of pass 2.
    std::vector<int64_t> lineaDeParrafo_;
};

}  // namespace

ResultadoTematico ConstruirFicheroTematico(const OpcionesTematico& opciones, const Avisos& avisos) {
    Tematico tematico(opciones, avisos);
    return tematico.Ejecutar();
}

}  // namespace morva::indexar
