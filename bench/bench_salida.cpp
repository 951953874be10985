// The viewer's output on the whole Bible: ConstruirCita (target 20 µs), entering modifying
// mode (1 s), saving the text (0.3 s), indexing it again from the viewer (0.5 s), the print
// layout of one chapter's selection (20 ms), and the whole Bible printed in reading mode to
// a PDF through QPrinter (20 s, with memory flat: the pages are streamed), and "como se lee"
// (one document laid out, then its pages drawn with the progress window).
//
// Data: bench/data/biblia.mvi with its .txt, .cap, .in1 and .in2 (bench/preparar-textos.sh);
// another indexed text can be named with MORVA_BENCH_TEXTO=RUTA.mvi. The set is copied to a
// temporary folder first, so saving and reindexing never touch it. The templates are taken
// from this program's folder (bin/). Without the data the program says so and ends without
// measuring. Runs headless (QT_QPA_PLATFORM=offscreen unless set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/texto_banco.hpp"
#include "cita/cita.hpp"
#include "formats/reglas.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/como_se_lee.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/salida/impresion.hpp"
#include "viewer/salida/modificar.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace {

namespace MV = morva::MVModulo;
namespace sal = morva::salida;

QString g_descriptor;
QString g_carpeta;  // the temporary copy of the set, trailing '/'
morva::MDIForm1* g_ventana = nullptr;
morva::plataforma::DialogosGuionados* g_dialogos = nullptr;

morva::RichTextBox& Vista() { return g_ventana->Vista(); }

// Paragraph numbers spread over the whole text, the same on every run.
int32_t Parrafo(uint32_t i) {
    return int32_t(1 + (uint64_t(i) * 2654435761u) % uint32_t(MV::NumParrafos));
}

void Mostrar(int32_t n) {
    MV::TituloParrafoActual.clear();
    MV::ParrafoActual = n;
    MV::MostrarParrafo(n);
}

// Resident memory of the process, in megabytes.
double MegasResidentes() {
    std::ifstream f("/proc/self/statm");
    long paginas = 0, residentes = 0;
    f >> paginas >> residentes;
    return double(residentes) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The text shown from its first paragraph, and the print options of the view's font.
sal::OpcionesImpresion OpcionesDelPrincipio() {
    Mostrar(1);
    QApplication::processEvents();
    sal::OpcionesImpresion op;
    op.fuente = Vista().SelFontName();
    op.puntos = Vista().SelFontSize();
    return op;
}

// The whole text in reading mode to a PDF file: laid out line by line with the view's font
// and width, pages streamed to the file. Registered first, so that its memory figures are not
// blurred by the heap that the whole text in the view (modifying mode) leaves behind.
void BM_ImprimirBibliaPdf(benchmark::State& estado) {
    const sal::OpcionesImpresion op = OpcionesDelPrincipio();
    const QString pdf = g_carpeta + QStringLiteral("biblia.pdf");
    double inicial = 0, maxima = 0, alDiezPorCiento = 0;
    sal::ResultadoImpresion r;
    for (auto _ : estado) {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        auto fuente = sal::LineasDeArchivo(MV::RutaArchivo(QStringLiteral(".txt")),
                                           sal::FormaDeDocumento(*Vista().document()));
        inicial = maxima = MegasResidentes();
        alDiezPorCiento = 0;
        r = sal::Imprimir(impresora, *fuente, op, [&](int64_t hecho, int64_t total) {
            const double m = MegasResidentes();
            maxima = std::max(maxima, m);
            if (alDiezPorCiento == 0 && hecho * 10 >= total) alDiezPorCiento = m;
            return true;
        });
        if (r.estado != sal::EstadoImpresion::Hecha) estado.SkipWithError(qPrintable(r.error));
    }
    estado.counters["paginas"] = r.paginas;
    estado.counters["lineas"] = double(r.lineas);
    estado.counters["MB_pdf"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    estado.counters["MB_al_empezar"] = inicial;
    // Growth of resident memory from the first tenth of the text to the end: flat when the
    // pages go to the file as they are made.
    estado.counters["MB_crecimiento_tras_10pc"] = maxima - alDiezPorCiento;
    estado.counters["KB_por_pagina_tras_10pc"] =
        r.paginas > 0 ? (maxima - alDiezPorCiento) * 1024 / (0.9 * r.paginas) : 0;
    QFile::remove(pdf);
}
BENCHMARK(BM_ImprimirBibliaPdf)->Unit(benchmark::kSecond)->Iterations(1);

// The whole text "como se lee" to a PDF file: the text read, cut into the reader's pieces,
// laid out as one document with the printer's measures, and its pages drawn. The times of
// the steps before the first page (when the progress window can first say something) are
// counted apart.
void BM_ImprimirBibliaComoSeLeePdf(benchmark::State& estado) {
    const sal::OpcionesImpresion op = OpcionesDelPrincipio();
    const QString pdf = g_carpeta + QStringLiteral("biblia-como-se-lee.pdf");
    sal::ResultadoImpresion r;
    double antesDeLaPrimera = 0;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        QFile f(MV::RutaArchivo(QStringLiteral(".txt")));
        if (!f.open(QIODevice::ReadOnly)) {
            estado.SkipWithError("no se puede leer el texto");
            return;
        }
        const QByteArray bytes = f.readAll();
        const QString texto =
            morva::DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        r = sal::ImprimirComoSeLee(
            impresora, sal::PiezasDeLectura(texto), QString(), op, [&](int64_t hecho, int64_t) {
                if (hecho == 1)
                    antesDeLaPrimera =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio)
                            .count();
                return true;
            });
        if (r.estado != sal::EstadoImpresion::Hecha) estado.SkipWithError(qPrintable(r.error));
    }
    estado.counters["paginas"] = r.paginas;
    estado.counters["s_hasta_la_primera_pagina"] = antesDeLaPrimera;
    estado.counters["MB_residentes"] = MegasResidentes();
    QFile::remove(pdf);
}
BENCHMARK(BM_ImprimirBibliaComoSeLeePdf)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ConstruirCita(benchmark::State& estado) {
    // The titles of paragraphs spread over the text, looked up beforehand.
    std::vector<sal::DatosCita> datos;
    const QString clave = sal::ClaveArchivo(MV::RutaTexto);
    for (uint32_t i = 0; i < 1000; ++i) {
        MV::BuscarTitulos(Parrafo(i));
        datos.push_back(
            {clave, MV::TituloLibroActual, MV::TituloCapituloActual, MV::TituloParrafoActual});
    }
    size_t i = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(sal::ConstruirCita(datos[i++ % datos.size()]));
}
BENCHMARK(BM_ConstruirCita)->Unit(benchmark::kMicrosecond);

// With the location of the caret first (ActualizarUbicacion), as the copy command calls it.
void BM_ConstruirCitaConUbicacion(benchmark::State& estado) {
    Mostrar(Parrafo(11));
    const int longitud = int(Vista().Text().size());
    int caret = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        caret = (caret + 7) % (longitud + 1);
        Vista().SetSelStart(caret);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(MV::ConstruirCita());
    }
}
BENCHMARK(BM_ConstruirCitaConUbicacion)->Unit(benchmark::kMicrosecond);

// "&Modificar texto actual" with its warning accepted: the whole source text loaded into
// the view and the view unlocked, until the window has handled its pending events.
void BM_EntrarModoModificar(benchmark::State& estado) {
    for (auto _ : estado) {
        estado.PauseTiming();
        Mostrar(1);
        QApplication::processEvents();
        g_dialogos->respuestasMensaje.push_back(morva::plataforma::Respuesta::Aceptar);
        estado.ResumeTiming();
        sal::ModificarTexto();
        QApplication::processEvents();
        if (Vista().Locked()) estado.SkipWithError("no se entró en el modo de modificar");
    }
    estado.counters["caracteres"] = double(Vista().Text().size());
}
BENCHMARK(BM_EntrarModoModificar)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Guardar(benchmark::State& estado) {
    if (Vista().Locked() && !Vista().LoadFile(MV::RutaArchivo(QStringLiteral(".txt"))))
        estado.SkipWithError("no se pudo cargar el texto");
    const QString texto = Vista().Text();
    const QString ruta = g_carpeta + QStringLiteral("guardado.txt");
    for (auto _ : estado) {
        const sal::ResultadoEscritura r = sal::GuardarTexto(ruta, texto);
        if (!r.Correcto()) estado.SkipWithError(qPrintable(r.detalle));
    }
    estado.counters["bytes"] = double(QFileInfo(ruta).size());
    QFile::remove(ruta);
}
BENCHMARK(BM_Guardar)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Reindexar(benchmark::State& estado) {
    for (auto _ : estado) {
        const sal::ResultadoReindexado r = sal::ReindexarTexto(MV::RutaTexto, MV::RutaPrograma);
        if (r.estado != morva::indexar::Estado::Completo) estado.SkipWithError(qPrintable(r.error));
        estado.counters["parrafos"] = r.indexado.numParrafos;
    }
}
BENCHMARK(BM_Reindexar)->Unit(benchmark::kMillisecond)->Iterations(10);

// The byte range of the k-th chapter (0-based) of the text: from its "#C" line to the next
// chapter or book heading.
std::pair<qsizetype, qsizetype> Capitulo(const QByteArray& t, int k) {
    qsizetype inicio = -1;
    for (qsizetype p = t.indexOf("\n#C"); p >= 0; p = t.indexOf("\n#C", p + 1))
        if (k-- == 0) {
            inicio = p + 1;
            break;
        }
    if (inicio < 0) return {0, 0};
    qsizetype fin = t.size();
    for (const char* marca : {"\n#C", "\n#L"})
        if (const qsizetype q = t.indexOf(marca, inicio); q >= 0) fin = std::min(fin, q + 1);
    return {inicio, fin};
}

QByteArray g_texto;

// The view holds one chapter (markers blanked, as in reading mode), all of it selected;
// the lines of its print file (the selection and the citation) are laid out. Argument: the
// chapter's number in the text (0 = Génesis 1; 596 = Salmos 119, the longest).
void BM_MaquetarSeleccionCapitulo(benchmark::State& estado) {
    const auto [inicio, fin] = Capitulo(g_texto, int(estado.range(0)));
    QString capitulo =
        morva::DesdeCp1252(std::string_view(g_texto.constData() + inicio, size_t(fin - inicio)));
    morva::reglas::BlanquearMarcas(capitulo);
    int64_t lineas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        Mostrar(1);
        Vista().SetText(capitulo);  // laid out afresh on every round
        Vista().SetSelStart(0);
        Vista().SetSelLength(int(capitulo.size()));
        estado.ResumeTiming();
        auto fuente = sal::LineasDeSeleccion(
            Vista().Text(), Vista().SelStart(), Vista().SelLength(),
            [](int p) { return Vista().GetLineFromChar(p); }, MV::ConstruirCita(),
            sal::FormaDeDocumento(*Vista().document()));
        int64_t numero;
        QString contenido;
        lineas = 0;
        while (fuente->Siguiente(numero, contenido)) ++lineas;
    }
    estado.counters["bytes"] = double(fin - inicio);
    estado.counters["lineas"] = double(lineas);
}
BENCHMARK(BM_MaquetarSeleccionCapitulo)->Arg(0)->Arg(596)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));

    g_descriptor =
        morva::banco::TextoDeBanco("bench_salida", {".mvi", ".txt", ".cap", ".in1", ".in2"});
    if (g_descriptor.isEmpty()) return 0;
    const QString base = g_descriptor.left(g_descriptor.size() - 4);
    QTemporaryDir copia;
    g_carpeta = copia.path() + u'/';
    const QString nombre = QFileInfo(base).fileName();
    for (const char* ext : {".mvi", ".txt", ".cap", ".in1", ".in2"}) {
        const QString origen = base + QLatin1String(ext);
        if (!QFile::copy(origen, g_carpeta + nombre + QLatin1String(ext))) {
            std::printf("bench_salida: no se puede copiar %s a %s\n", qPrintable(origen),
                        qPrintable(g_carpeta));
            return 1;
        }
    }
    {
        QFile t(base + QStringLiteral(".txt"));
        if (t.open(QIODevice::ReadOnly)) g_texto = t.readAll();
    }

    morva::plataforma::DialogosGuionados dialogos;
    morva::plataforma::EstablecerDialogos(&dialogos);
    g_dialogos = &dialogos;
    auto ventana = std::make_unique<morva::MDIForm1>();
    ventana->resize(1000, 700);
    ventana->show();
    g_ventana = ventana.get();
    MV::RutaPrograma = QCoreApplication::applicationDirPath() + u'/';
    MV::LineaOrdenes = g_carpeta + nombre + QStringLiteral(".mvi");
    if (!MV::AbrirTexto()) {
        std::printf("bench_salida: no se pudo abrir %s: %s\n", qPrintable(g_descriptor),
                    qPrintable(dialogos.Mensajes().join(QStringLiteral(" / "))));
        return 1;
    }
    std::printf("bench_salida: %s, %d párrafos, %d bytes, fuente de la vista %s %.1f\n",
                qPrintable(g_descriptor), MV::NumParrafos, MV::LongitudTexto,
                qPrintable(Vista().SelFontName()), Vista().SelFontSize());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Messages other than the warning of the modifying mode, which is answered on purpose.
    QStringList otros;
    for (const auto& l : dialogos.llamadas)
        if (l.tipo == morva::plataforma::DialogosGuionados::Llamada::Mensaje &&
            l.mensaje.titulo != sal::kTituloModificar)
            otros << l.texto;
    if (!otros.isEmpty())
        std::printf("bench_salida: mensajes durante la medida: %s\n",
                    qPrintable(otros.join(QStringLiteral(" / "))));
    MV::CerrarTexto();
    ventana.reset();
    morva::plataforma::EstablecerDialogos(nullptr);
    return 0;
}
