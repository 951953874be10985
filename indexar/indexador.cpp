#include "indexar/indexador.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <system_error>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/almacen_lotes.hpp"
#include "formats/descriptor.hpp"
#include "formats/diccionario.hpp"
#include "formats/errores.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "indexar/archivos.hpp"
#include "indexar/ejecucion.hpp"
#include "indexar/memoria.hpp"
#include "indexar/tabla_palabras.hpp"

namespace morva::indexar {

std::string CarpetaTextos(const std::string& rutaPrograma) {
    std::error_code ec;
    if (std::filesystem::is_directory(rutaPrograma + "Textos", ec)) return rutaPrograma + "Textos/";
    return rutaPrograma;
}

int64_t PasoProgreso(int64_t longitud) { return std::clamp<int64_t>(longitud / 300, 1, 1000); }

std::string RutaTablaPalabras(const std::string& rutaTexto) { return rutaTexto + "temp.mdb"; }
std::string RutaTemporal(const std::string& rutaTextos) { return rutaTextos + "Temporal.mdb"; }

void BorrarTemporales(const std::string& rutaTexto, const std::string& rutaTextos) {
    BorrarSiExiste(RutaTablaPalabras(rutaTexto));
    if (!rutaTextos.empty()) BorrarSiExiste(RutaTemporal(rutaTextos));
}

namespace {

// A title longer than w - 3 characters becomes its first w - 3 characters and "...".
void CortarTitulo(std::string& titulo, int ancho) {
    if (ancho > 3 && int(titulo.size()) > ancho - 3)
        titulo = titulo.substr(0, size_t(ancho - 3)) + "...";
}

class Indexador : Ejecucion<ResultadoIndexado> {
  public:
    Indexador(const OpcionesIndexado& opciones, const Avisos& avisos)
        : Ejecucion(avisos), op_(opciones) {}

    ResultadoIndexado Ejecutar() {
        if (ComprobarEntrada() && PrepararBases() && LeerTexto()) {
            const bool escaneado = Escanear();
            ConfirmarCapitulos();
            if (escaneado && !Parado()) EscribirIndices();
            // The word table only where it can stay behind (see the header); an error
            // removes its database anyway.
            if (resultado_.estado == Estado::Cancelado ||
                (resultado_.estado == Estado::Completo && resultado_.parrafosTematicos > 0))
                GuardarTablaPalabras();
            if (!Parado()) EscribirElDescriptor();
        }
        return Terminar();
    }

  private:
    // ------------------------------------------------------------ state and errors

    bool FallarContador(const char* contador, int64_t posicion) {
        return Fallar("ERROR: el texto pasa de 32.767 " + std::string(contador) +
                      ": la marca de la línea " + std::to_string(NumeroLinea(texto_, posicion)) +
                      " (posición " + std::to_string(posicion) + ") ya no se puede numerar");
    }

    ResultadoIndexado Terminar() {
        hiloCapitulos_.reset();
        filasLibros_.reset();
        filasCapitulos_.reset();
        filasParrafos_.reset();
        bdPalabras_.reset();
        bdCapitulos_.reset();
        fuente_.Cerrar();
        texto_ = {};
        // The word table is of no use after a failure; an empty text keeps it, like the
        // chapter store, as the window's message for that case says nothing more.
        if (Fallido() && resultado_.tipoError != TipoError::ArchivoVacio)
            BorrarSiExiste(RutaTablaPalabras(op_.rutaTexto));
        resultado_.numPalabras = int64_t(entradas_.size());
        return std::move(resultado_);
    }

    // ------------------------------------------------------------ databases and text

    // The title and the kind of the source text, before anything is written: a title that
    // would break the descriptor, or a source that is not a regular file (a FIFO would hang
    // the run, a device would feed it endless or no bytes), ends the run with no file made.
    bool ComprobarEntrada() {
        if (const std::string motivo = MotivoTituloNoValido(op_.tituloTexto); !motivo.empty())
            return Fallar("ERROR: " + motivo);
        const std::string ruta = RutaFuente();
        if (const std::string motivo = MotivoFuenteIlegible(ruta); !motivo.empty())
            return Fallar("ERROR: no se puede leer el archivo " + ruta + ": " + motivo);
        return true;
    }

    std::string RutaFuente() const {
        return op_.rutaFuente.empty() ? op_.rutaTexto + ".txt" : op_.rutaFuente;
    }

    bool PrepararBases() {
        const std::string rutaPalabras = RutaTablaPalabras(op_.rutaTexto);
        if (!CopiarPlantilla(op_.rutaPrograma, kPlantillaPalabras, rutaPalabras) ||
            !AbrirCopia(rutaPalabras, bdPalabras_))
            return false;
        {
            Tabla tabla(*bdPalabras_, "TablaPalabras");
            if (!tabla.Valida() || !tabla.SeleccionarIndice("IndicePalabras"))
                return PlantillaNoValida(kPlantillaPalabras, tabla.ErrorString());
        }

        rutaCapitulos_ = op_.rutaTexto + ".cap";
        if (!CopiarPlantilla(op_.rutaPrograma, kPlantillaCapitulos, rutaCapitulos_) ||
            !AbrirCopia(rutaCapitulos_, bdCapitulos_))
            return false;
        // A small page cache: the rows come in key order, so only the last pages of each
        // table and index are still being changed; the others go to the file as the cache
        // fills instead of all staying in memory until the end.
        bdCapitulos_->Ejecutar("PRAGMA cache_size=-256");
        {
            const Tabla libros(*bdCapitulos_, "Libros");
            const Tabla capitulos(*bdCapitulos_, "Capitulos");
            const Tabla parrafos(*bdCapitulos_, "Parrafos");
            for (const Tabla* t : {&libros, &capitulos, &parrafos})
                if (!t->Valida()) return PlantillaNoValida(kPlantillaCapitulos, t->ErrorString());
            // Chapter titles are measured against the book table's field.
            anchoLibros_ = libros.AnchoCampo("Titulo");
            anchoParrafos_ = parrafos.AnchoCampo("Titulo");
        }
        // The rows are written on a thread of their own, in the order scanned: the scan
        // goes on meanwhile, and the store comes out the same.
        // Without a thread to be had they are written here, as they come.
        HiloEscritor* hilo = nullptr;
        try {
            hilo = &hiloCapitulos_.emplace();
        } catch (const std::system_error&) {
            hiloCapitulos_.reset();
        }
        filasLibros_.emplace(*bdCapitulos_, "Libros",
                             std::vector<std::string>{"IdLibro", "Titulo", "IdParrafo"}, 64, hilo);
        filasCapitulos_.emplace(
            *bdCapitulos_, "Capitulos",
            std::vector<std::string>{"IdLibro", "IdCapitulo", "Titulo", "IdParrafo"}, 64, hilo);
        filasParrafos_.emplace(
            *bdCapitulos_, "Parrafos",
            std::vector<std::string>{"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"},
            64, hilo);
        // One transaction for the whole scan instead of one per marker: the rows are the
        // same, and it is committed at the end, on cancel and on error alike. The indexes
        // stay in place: the rows come in the order of nearly every key, so keeping them
        // up to date costs less than building them again after the rows.
        if (!bdCapitulos_->ComenzarTransaccion())
            return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, bdCapitulos_->ErrorString());
        return true;
    }

    bool LeerTexto() {
        const std::string ruta = RutaFuente();
        std::string motivo;
        if (!fuente_.Abrir(ruta, motivo))
            return Fallar("ERROR: no se puede leer el archivo " + ruta + ": " + motivo);
        texto_ = fuente_.Datos();
        resultado_.longitud = int64_t(texto_.size());
        if (texto_.empty()) return Fallar("ERROR: el archivo está vacío", TipoError::ArchivoVacio);
        // Positions are 4-byte signed in the chapter store.
        if (texto_.size() > size_t(INT32_MAX))
            return Fallar("ERROR: el archivo " + ruta +
                          " es demasiado grande: pasa de 2.147.483.647 bytes");
        // Room for every word occurrence (a word and its separator take two bytes at least),
        // only touched as it fills; and a word table sized for the text.
        apariciones_.Reservar(texto_.size() / 2 + 1);
        inicios_.assign(1, 0);
        mapa_ = MapaPalabras(std::min<size_t>(texto_.size() / 64, size_t(1) << 16));
        entradas_.reserve(texto_.size() / 128 + 1024);
        return true;
    }

    // Hands the rows still waiting for their batch to the writer thread (all of them, after
    // a cancel or an error too, as every marker scanned has its rows in the store), waits
    // for it, then commits what it wrote, after a failed write too. The writer thread drops
    // what is handed to it after a failure, so the store ends as that failure left it.
    void ConfirmarCapitulos() {
        if (!bdCapitulos_) return;
        std::string error;
        for (auto* filas : {&filasLibros_, &filasCapitulos_, &filasParrafos_})
            if (*filas && !(*filas)->Vaciar() && error.empty()) error = (*filas)->ErrorString();
        if (hiloCapitulos_ && !hiloCapitulos_->Esperar() && error.empty())
            error = hiloCapitulos_->Error();
        if (!error.empty()) FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, error);
        if (bdCapitulos_->EnTransaccion() && !bdCapitulos_->ConfirmarTransaccion())
            FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, bdCapitulos_->ErrorString());
    }

    // ------------------------------------------------------------ the scan

    // False when the run stops (cancel or error).
    bool Escanear() {
        const std::array<uint8_t, 256>& letras = TablaLetras();
        const auto* d = reinterpret_cast<const unsigned char*>(texto_.data());
        const int64_t longitud = int64_t(texto_.size());
        const int64_t paso = PasoProgreso(longitud);
        Comenzar(Fase::Lectura, 1, longitud);

        int64_t i = 0;           // 0-based offset of the next byte; its position e is i + 1
        int64_t proximo = paso;  // next 1-based position with a progress point
        while (i < longitud) {
            if (i + 1 == proximo) {
                if (!Avanzar(Fase::Lectura, i + 1)) return false;
                proximo += paso;
            }
            // The word being collected is built in registers, its bytes in their places of
            // the packed form (a byte at a time through memory would stall its reading).
            const int64_t hasta = std::min(longitud, proximo - 1);
            int n = longitudPalabra_;
            uint64_t a = palabra_.a, b = palabra_.b;
            for (; i < hasta; ++i) {
                const unsigned char c = d[i];
                if (const uint8_t m = letras[c]) {
                    if (std::endian::native == std::endian::little && n == 0 &&
                        i + kLongitudPalabra <= hasta) {
                        // A word begins: its first 16 bytes as they would be collected, up
                        // to the first one that is not a word character (the lowest zero
                        // byte, found without a test per byte).
                        uint64_t x = 0, y = 0;
                        for (int k = 0; k < 8; ++k) {
                            x |= uint64_t(letras[d[i + k]]) << (8 * k);
                            y |= uint64_t(letras[d[i + 8 + k]]) << (8 * k);
                        }
                        constexpr uint64_t kUnos = 0x0101010101010101ull;
                        constexpr uint64_t kAltos = 0x8080808080808080ull;
                        const uint64_t cerosX = (x - kUnos) & ~x & kAltos;
                        const uint64_t cerosY = (y - kUnos) & ~y & kAltos;
                        if (cerosX != 0) {
                            n = std::countr_zero(cerosX) >> 3;  // 1 to 7: x's first byte is m
                            a = x & ((uint64_t(1) << (8 * n)) - 1);
                        } else if (cerosY != 0) {
                            const int resto = std::countr_zero(cerosY) >> 3;
                            a = x;
                            b = resto ? y & ((uint64_t(1) << (8 * resto)) - 1) : 0;
                            n = 8 + resto;
                        } else {
                            a = x;
                            b = y;
                            n = kLongitudPalabra;
                        }
                        // The loop goes on at the byte after the collected ones.
                        i += n - 1;
                        continue;
                    }
                    // Past 16 characters the word is cut: the rest only extends it.
                    if (n < kLongitudPalabra) {
                        const uint64_t byte = uint64_t(m) << DesplazamientoByte(n);
                        if (n < 8)
                            a |= byte;
                        else
                            b |= byte;
                        ++n;
                    }
                } else if (c != reglas::kAlmohadilla) {
                    if (n != 0) {
                        n = 0;
                        const ClavePalabra clave{a, b};
                        a = b = 0;
                        if (!RegistrarPalabra(clave, i)) return false;
                    }
                } else {
                    // "#": a marker when the next byte, as it stands, is L, C, T or P. It
                    // discards the word being collected.
                    n = 0;
                    a = b = 0;
                    if (i + 1 < longitud) {
                        const unsigned char s = d[i + 1];
                        if (reglas::EsLetraMarca(s) && !TratarMarca(i)) return false;
                    }
                }
            }
            longitudPalabra_ = n;
            palabra_ = {a, b};
        }
        // A word still being collected at the end of the file is not recorded.
        return true;
    }

    // One occurrence of a word (packed, cut to 16 characters) in paragraph NumParrafo; the
    // byte at posicion ended it.
    [[gnu::always_inline]] bool RegistrarPalabra(const ClavePalabra& clave, int64_t posicion) {
        const int32_t p = numParrafo_;
        const int32_t serial = mapa_.Buscar(clave, entradas_, int32_t(entradas_.size()) + 1);
        if (serial == 0) [[unlikely]]
            return PalabraNueva(clave);
        EntradaPalabra& e = entradas_[size_t(serial) - 1];
        if (e.ultimo == p) return true;  // already recorded for this paragraph
        // Contador is 2 bytes; paragraph 0 (text before the first marker) can take a word
        // one past the paragraph limit.
        if (e.contador >= reglas::kMaximoContador) [[unlikely]]
            return DemasiadosParrafos(e, posicion);
        ++e.contador;
        e.ultimo = p;
        apariciones_.push_back(serial);
        return true;
    }

    [[gnu::noinline]] bool PalabraNueva(const ClavePalabra& clave) {
        entradas_.push_back({clave, numParrafo_, 1});
        apariciones_.push_back(int32_t(entradas_.size()));
        return true;
    }

    [[gnu::noinline]] bool DemasiadosParrafos(const EntradaPalabra& e, int64_t posicion) {
        return Fallar("ERROR: la palabra «" + Utf8DesdeCp1252(Palabra(e.clave)) +
                      "» aparece en más de 32.767 párrafos (línea " +
                      std::to_string(NumeroLinea(texto_, posicion)) + ", posición " +
                      std::to_string(posicion) + ")");
    }

    // The marker whose "#" is at the 0-based offset posicion.
    bool TratarMarca(int64_t posicion) {
        const char marca = texto_[size_t(posicion) + 1];

        // The 80-byte window at the "#"; bytes past the end of the file are blanks.
        char ventana[80];
        const int64_t disponibles = std::min<int64_t>(80, int64_t(texto_.size()) - posicion);
        if (disponibles == 80) {
            std::memcpy(ventana, texto_.data() + posicion, 80);  // a copy of known size: inline
        } else {
            std::memcpy(ventana, texto_.data() + posicion, size_t(disponibles));
            std::memset(ventana + disponibles, ' ', size_t(80 - disponibles));
        }
        const void* cr = std::memchr(ventana, '\r', 80);
        const int finLinea = cr ? int(static_cast<const char*>(cr) - ventana) : 80;
        // The first character of the next line, past the line feed, when the window holds it.
        char siguiente = ventana[1];
        if (cr) siguiente = finLinea + 2 < 80 ? ventana[finLinea + 2] : '\0';
        std::string titulo(
            reglas::RecortarBlancos(std::string_view(ventana + 2, size_t(finLinea - 2))));

        // Check every counter before any of them changes.
        if (numParrafo_ >= reglas::kMaximoContador) return FallarContador("párrafos", posicion);
        if (marca == reglas::kMarcaLibro && numLibro_ >= reglas::kMaximoContador)
            return FallarContador("libros", posicion);
        if ((marca == reglas::kMarcaCapitulo || marca == reglas::kMarcaTitulo) &&
            numCapitulo_ + titulosPendientes_ >= reglas::kMaximoContador)
            return FallarContador("capítulos y títulos", posicion);

        ++numParrafo_;
        inicios_.push_back(int32_t(apariciones_.size()));
        if (marca != reglas::kMarcaParrafo) CortarTitulo(titulo, anchoLibros_);
        if (titulo.empty()) titulo.assign(1, '*');

        bool ok = true;
        switch (marca) {
            case reglas::kMarcaLibro:
                ++numLibro_;
                if (!filasLibros_->Agregar({numLibro_, titulo, numParrafo_}))
                    return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_,
                                           filasLibros_->ErrorString());
                ok = AgregarParrafo(numLibro_, 0, "#L", posicion);
                break;
            case reglas::kMarcaCapitulo:
            case reglas::kMarcaTitulo: {
                int entrada;
                if (marca == reglas::kMarcaCapitulo) {
                    numCapitulo_ += titulosPendientes_ + 1;
                    titulosPendientes_ = 0;
                    entrada = numCapitulo_;
                } else {
                    ++titulosPendientes_;
                    entrada = numCapitulo_ + titulosPendientes_;
                }
                resultado_.numCapitulos = entrada;
                if (!filasCapitulos_->Agregar({numLibro_, entrada, titulo, numParrafo_}))
                    return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_,
                                           filasCapitulos_->ErrorString());
                ok = AgregarParrafo(numLibro_, entrada, "#C", posicion);
                break;
            }
            default:  // reglas::kMarcaParrafo
                if (siguiente == reglas::kBarraTemas) ++resultado_.parrafosTematicos;
                if (op_.soloPrimeraPalabra) {
                    std::string primera = titulo.substr(0, titulo.find(' '));
                    if (primera.empty())
                        return Fallar("ERROR en la línea: \r\n" + Utf8DesdeCp1252(titulo) +
                                          "\r\nDebe tener al menos una palabra de título",
                                      TipoError::PrimeraPalabra);
                    titulo = std::move(primera);
                }
                CortarTitulo(titulo, anchoParrafos_);
                ok = AgregarParrafo(numLibro_, numCapitulo_, titulo, posicion);
                break;
        }
        if (!ok) return false;
        resultado_.numParrafos = numParrafo_;
        resultado_.numLibros = numLibro_;
        return true;
    }

    bool AgregarParrafo(int libro, int capitulo, std::string_view titulo, int64_t posicion) {
        if (filasParrafos_->Agregar({libro, capitulo, numParrafo_, titulo, posicion})) return true;
        return FallarBaseDatos(*bdCapitulos_, rutaCapitulos_, filasParrafos_->ErrorString());
    }

    // ------------------------------------------------------------ the word index files

    void EscribirIndices() {
        const size_t w = entradas_.size();
        Comenzar(Fase::Indices, 1, 2 * int64_t(w) + 1);
        std::vector<int32_t> orden = OrdenDiccionario(entradas_);

        // The offset of every word's block, blocks in dictionary order.
        std::vector<uint32_t> desplazamiento(w);
        int64_t total = 0;
        for (int32_t s : orden) {
            desplazamiento[size_t(s)] = uint32_t(total);
            total += 4 * int64_t(entradas_[size_t(s)].contador);
            if (total > int64_t(INT32_MAX)) {
                Fallar("ERROR: el archivo de apariciones pasaría de 2.147.483.647 bytes");
                return;
            }
        }

        // The postings file in one piece: every recorded occurrence goes to the next free
        // place of its word's block; occurrences come in text order, so blocks ascend.
        // Every byte is written, so the buffer needs no clearing first.
        BloqueGrande postings{size_t(total)};
        {
            std::vector<uint32_t> siguiente = desplazamiento;
            inicios_.push_back(int32_t(apariciones_.size()));
            for (size_t p = 0; p + 1 < inicios_.size(); ++p) {
                const auto u = uint32_t(p);
                const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF),
                                       char((u >> 16) & 0xFF), char((u >> 24) & 0xFF)};
                for (int32_t i = inicios_[p]; i < inicios_[p + 1]; ++i) {
                    uint32_t& d = siguiente[size_t(apariciones_[size_t(i)]) - 1];
                    std::memcpy(postings.Datos() + d, bytes, 4);
                    d += 4;
                }
            }
            apariciones_.Liberar();
            inicios_ = {};
        }

        // The postings pass: per row, Puntero becomes the offset of its block. A cancel
        // leaves the blocks of the rows visited so far.
        int64_t valor = 1;
        size_t visitadas = 0;
        for (; visitadas < w; ++visitadas) {
            if (!Avanzar(Fase::Indices, ++valor)) break;
            const int32_t s = orden[visitadas];
            Puntero(s) = int32_t(desplazamiento[size_t(s)]);
        }
        const size_t escritos =
            visitadas < w ? size_t(desplazamiento[size_t(orden[visitadas])]) : size_t(total);
        std::string error;
        if (!EscribirArchivo(op_.rutaTexto + ".in2", std::string_view(postings.Datos(), escritos),
                             error)) {
            Fallar(error);
            return;
        }
        if (visitadas < w) return;
        postings.Liberar();

        // The dictionary pass.
        std::string diccionario;
        diccionario.reserve(size_t(kLongitudRegistro) * w);
        for (int32_t s : orden) {
            if (!Avanzar(Fase::Indices, ++valor)) break;
            AnexarRegistro(diccionario, Palabra(entradas_[size_t(s)].clave),
                           int16_t(entradas_[size_t(s)].contador), Puntero(s));
        }
        if (!EscribirArchivo(op_.rutaTexto + ".in1", diccionario, error)) Fallar(error);
    }

    // The Puntero field of a word-table row: the serial until the postings pass reaches the
    // row, then the offset of its block.
    int32_t& Puntero(int32_t s) {
        if (punteros_.empty()) {
            punteros_.resize(entradas_.size());
            std::iota(punteros_.begin(), punteros_.end(), 1);
        }
        return punteros_[size_t(s)];
    }

    // The word table "TablaPalabras" as it stands now, in one transaction, in the order
    // the words were first met, its index built once after the rows. Rows written before
    // a failure are committed all the same.
    void GuardarTablaPalabras() {
        if (!bdPalabras_) return;
        BaseDatos& bd = *bdPalabras_;
        IndicesAplazados indices;
        std::string error;
        if (!bd.ComenzarTransaccion() || !indices.Aplazar(bd, {"TablaPalabras"}, error)) {
            FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto),
                            error.empty() ? bd.ErrorString() : error);
            return;
        }
        {
            InsercionPorLotes filas(bd, "TablaPalabras", {"Palabra", "Contador", "Puntero"});
            bool ok = true;
            for (size_t s = 0; ok && s < entradas_.size(); ++s)
                ok = filas.Agregar(
                    {Palabra(entradas_[s].clave), entradas_[s].contador, Puntero(int32_t(s))});
            if (ok) ok = filas.Vaciar();
            if (!ok) FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto), filas.ErrorString());
        }
        if (!indices.Restaurar(bd, error) || !bd.ConfirmarTransaccion())
            FallarBaseDatos(bd, RutaTablaPalabras(op_.rutaTexto),
                            error.empty() ? bd.ErrorString() : error);
    }

    // ------------------------------------------------------------ the descriptor

    void EscribirElDescriptor() {
        const std::string ruta = op_.rutaTexto + ".mvi";
        if (!EscribirDescriptor(ruta, op_.tituloTexto))
            Fallar("ERROR: no se puede escribir el descriptor " + ruta + ": " +
                   MotivoSistema(errno));
    }

    // ------------------------------------------------------------ data

    const OpcionesIndexado& op_;

    ArchivoEnMemoria fuente_;
    std::string_view texto_;

    std::unique_ptr<BaseDatos> bdPalabras_;
    std::unique_ptr<BaseDatos> bdCapitulos_;
    std::string rutaCapitulos_;
    std::optional<InsercionPorLotes> filasLibros_, filasCapitulos_, filasParrafos_;
    // After the row writers, so that it ends before they do.
    std::optional<HiloEscritor> hiloCapitulos_;
    int anchoLibros_ = 0;
    int anchoParrafos_ = 0;

    // Numbering state.
    int numParrafo_ = 0;
    int numLibro_ = 0;
    int numCapitulo_ = 0;
    int titulosPendientes_ = 0;

    // PalabraActual between progress points: its first 16 lower-cased bytes, packed and
    // zero-padded, and how many of them are filled.
    ClavePalabra palabra_;
    int longitudPalabra_ = 0;

    // The word table and Apariciones. Per serial - 1: the entry (word, latest paragraph,
    // Contador), the stored form once the scan is over, and Puntero once the postings pass
    // has begun. The paragraph lists are kept as one sequence of serials in text order, one
    // per word and paragraph, with the index where each paragraph begins; the postings pass
    // turns them into blocks.
    MapaPalabras mapa_;
    std::vector<EntradaPalabra> entradas_;
    std::vector<int32_t> punteros_;
    SerialesEnOrden apariciones_;
    std::vector<int32_t> inicios_;
};

}  // namespace

ResultadoIndexado IndexarTexto(const OpcionesIndexado& opciones, const Avisos& avisos) {
    Indexador indexador(opciones, avisos);
    return indexador.Ejecutar();
}

}  // namespace morva::indexar
