// The installation core without widgets: scripted answers, a scratch machine
// (distribucion_prueba.hpp), and the log read back line by line.
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "distribucion_prueba.hpp"
#include "installer/escritorio.hpp"
#include "platform/dialogos.hpp"

using namespace prueba;
using morva::instalar::Instalacion;
using morva::instalar::Registro;
using morva::instalar::Resultado;
using morva::plataforma::Respuesta;

namespace {

class Instalar : public Maquina {
  protected:
    Instalacion& Nueva() {
        instalacion_ = std::make_unique<Instalacion>(entorno_, dist_, dialogos_);
        instalacion_->EstablecerTablaBibliotecas({});
        return *instalacion_;
    }
    QString Destino() const { return raiz_ + "/Archivos de programa/Morvalet/"; }

    std::unique_ptr<Instalacion> instalacion_;
};

// The files of the small ProgramaW98/: subfolders first, each level in name order.
QStringList CopiasPrograma(const QString& d) {
    QStringList l;
    for (const char* f :
         {"Ayuda/Imagenes/a.png", "Ayuda/indice.html", "Indexar", "MorvaPal.mdb", "Morvalet",
          "libigual.so.1", "libnueva.so.1", "libreciente.so.1", "libvieja.so.1", "morvalet-48.png",
          "morvalet-mime.xml", "morvalet.desktop.in", "morvalet.png"})
        l << textos::CopiadoArchivo + d + f;
    return l;
}

TEST_F(Instalar, ProgramInANewTwoLevelDestination) {
    PrepararBibliotecas();
    Instalacion& inst = Nueva();
    inst.EstablecerTablaBibliotecas(Tabla());
    // Typed without the final slash; both levels are new.
    dialogos_.respuestasTexto.push_back(raiz_ + "/Archivos de programa/Morvalet");
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

    const QString d = Destino(), s = entorno_.sistema + '/', datos = entorno_.datos;
    EXPECT_EQ(inst.CarpetaDestino(), d);
    EXPECT_EQ(Mensajes(), QStringList({textos::FinPrimeraFase, textos::FinSegundaFase}));

    // Files copied with their bytes and dates, writable, executables still executable.
    EXPECT_EQ(LeerBytes(d + "Ayuda/Imagenes/a.png"), "png");
    EXPECT_EQ(LeerBytes(d + "MorvaPal.mdb"), "plantilla");
    EXPECT_TRUE(QFileInfo(d + "MorvaPal.mdb").permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(d + "Morvalet").permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(QFileInfo(d + "Ayuda/indice.html").lastModified(),
              QFileInfo(programa_ + "Ayuda/indice.html").lastModified());

    // Libraries: copied when the system's is missing or older, never left in the program
    // folder; the system's newer or equally old copy stays as it was.
    EXPECT_EQ(LeerBytes(s + "libnueva.so.1"), "nueva libnueva.so.1");
    EXPECT_EQ(LeerBytes(s + "libvieja.so.1"), "nueva libvieja.so.1");
    EXPECT_EQ(QFileInfo(s + "libvieja.so.1").lastModified(), fecha_);
    EXPECT_EQ(LeerBytes(s + "libreciente.so.1"), "reciente");
    EXPECT_EQ(LeerBytes(s + "libigual.so.1"), "igual");
    EXPECT_EQ(LeerBytes(s + "libfalta.so.1"), "falta");
    for (const char* nombre :
         {"libnueva.so.1", "libvieja.so.1", "libreciente.so.1", "libigual.so.1"})
        EXPECT_FALSE(QFileInfo::exists(d + nombre)) << nombre;
    // Only the copied library that is marked was registered.
    EXPECT_EQ(LlamadasRegistro(1), QStringList({"-n"}));

    const QString menu = entorno_.aplicaciones + "/morvalet.desktop";
    QStringList esperado;
    esperado << textos::CreadoDirectorio + d << CopiasPrograma(d) << textos::PrimeraFase
             << textos::AccesosCreados
             << textos::CopiadoArchivo + datos + "/mime/packages/morvalet.xml"
             << textos::Registrado + datos + "/mime/packages/morvalet.xml"
             << textos::CopiadoArchivo + datos + "/icons/hicolor/256x256/apps/morvalet.png"
             << textos::CopiadoArchivo + datos + "/icons/hicolor/48x48/apps/morvalet.png"
             << textos::Registrado + menu << textos::CopiadoArchivo + s + "libnueva.so.1"
             << textos::Borrado + d + "libnueva.so.1" << textos::Registrado + s + "libnueva.so.1"
             << textos::CopiadoArchivo + s + "libvieja.so.1"
             << textos::Borrado + d + "libvieja.so.1"
             << textos::NoCopiado + d + "libreciente.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Sobre + s + "libreciente.so.1 [" + Registro::FechaHora(fecha_.addDays(1)) +
                    "]"
             << textos::Borrado + d + "libreciente.so.1"
             << textos::NoCopiado + d + "libigual.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Sobre + s + "libigual.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Borrado + d + "libigual.so.1"
             << textos::NoCopiado + d + "libfalta.so.1 [" + textos::NoExiste + "]"
             << textos::Sobre + s + "libfalta.so.1 [" + Registro::FechaHora(fecha_.addDays(-2)) +
                    "]";
    const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
    ComprobarCabecera(lineas);
    EXPECT_EQ(lineas.mid(3), esperado);

    // The file type reached the desktop's database, and the menu entry handles it.
    EXPECT_TRUE(QFileInfo::exists(datos + "/mime/mime.cache"));
    EXPECT_TRUE(LeerBytes(datos + "/mime/globs2").contains("application/x-morvalet:*.mvi"));
    EXPECT_TRUE(LeerBytes(entorno_.aplicaciones + "/mimeinfo.cache")
                    .contains("application/x-morvalet=morvalet.desktop"));
}

TEST_F(Instalar, TheDesktopEntriesStartTheInstalledProgramAndAreValid) {
    Instalacion& inst = Nueva();
    dialogos_.respuestasTexto.push_back(Destino());
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

    const QString d = Destino();
    const QString escritorio = entorno_.escritorio + "/Programa Morvalet.desktop";
    const QString menu = entorno_.aplicaciones + "/morvalet.desktop";
    const QString exec = "Exec=\"" + d + "Morvalet\" %f\n";
    for (const auto& [ruta, nombre] : {std::pair{escritorio, QStringLiteral("Programa Morvalet")},
                                       std::pair{menu, QStringLiteral("Morvalet")}}) {
        const QString entrada = QString::fromUtf8(LeerBytes(ruta));
        EXPECT_TRUE(entrada.startsWith("[Desktop Entry]\n")) << ruta.toStdString();
        EXPECT_TRUE(entrada.contains("\nName=" + nombre + "\n"));
        EXPECT_TRUE(entrada.contains(exec)) << entrada.toStdString();
        EXPECT_TRUE(entrada.contains("\nTryExec=" + d + "Morvalet\n"));
        EXPECT_TRUE(entrada.contains("\nIcon=" + d + "morvalet.png\n"));
        EXPECT_TRUE(QFileInfo(ruta).permissions() & QFileDevice::ExeOwner);
        const QString validador = QStandardPaths::findExecutable("desktop-file-validate");
        if (validador.isEmpty()) continue;  // desktop-file-utils is not installed
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(validador, {ruta});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        EXPECT_EQ(p.readAll().trimmed(), "") << ruta.toStdString();
    }
}

TEST_F(Instalar, WithoutTheDesktopToolsItLogsItAndGoesOn) {
    const QString vacia = raiz_ + "/sin-herramientas";
    QDir().mkpath(vacia);
    entorno_.herramientas = {vacia};
    Instalacion& inst = Nueva();
    dialogos_.respuestasTexto.push_back(Destino());
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
    const QString paquete = entorno_.datos + "/mime/packages/morvalet.xml";
    EXPECT_TRUE(lineas.contains(textos::CopiadoArchivo + paquete));
    EXPECT_TRUE(lineas.contains(textos::NoRegistrado + paquete + " [falta update-mime-database]"));
    EXPECT_TRUE(lineas.contains(textos::NoRegistrado + entorno_.aplicaciones +
                                "/morvalet.desktop [falta update-desktop-database]"));
    EXPECT_EQ(Mensajes().last(), textos::FinSegundaFase);
}

// Six levels below "/": the folder-depth message, before anything is created.
TEST_F(Instalar, ASixLevelDestinationAsksBeforeCreatingAnything) {
    const QString seis = raiz_ + "/a/b/c/d/";
    ASSERT_EQ(seis.split('/', Qt::SkipEmptyParts).size(), 6);
    struct Caso {
        const char* nombre;
        Respuesta respuesta;
        bool creadaAMano;
        Resultado resultado;
        QStringList mensajes;
    };
    const QString sinRegistro = textos::SinRegistro + seis + "Instalac_MV.log";
    const Caso casos[] = {
        {"Cancelar", Respuesta::Cancelar, false, Resultado::Vuelta, {textos::DemasiadasCarpetas}},
        {"Aceptar sin la carpeta",
         Respuesta::Aceptar,
         false,
         Resultado::Vuelta,
         {textos::DemasiadasCarpetas, sinRegistro}},
        {"Aceptar con la carpeta hecha a mano",
         Respuesta::Aceptar,
         true,
         Resultado::Hecha,
         {textos::DemasiadasCarpetas, textos::FinPrimeraFase, textos::FinSegundaFase}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(raiz_ + "/a").removeRecursively();
        if (c.creadaAMano) QDir().mkpath(seis);
        dialogos_.llamadas.clear();
        Instalacion& inst = Nueva();
        dialogos_.respuestasTexto.push_back(seis);
        dialogos_.respuestasMensaje.push_back(c.respuesta);
        EXPECT_EQ(inst.InstalarPrograma(), c.resultado);
        EXPECT_EQ(Mensajes(), c.mensajes);
        EXPECT_EQ(dialogos_.llamadas[1].titulo, textos::TituloError);
        EXPECT_EQ(QFileInfo::exists(raiz_ + "/a"), c.creadaAMano);
        EXPECT_EQ(QFileInfo::exists(seis + "Morvalet"), c.creadaAMano);
    }
}

TEST_F(Instalar, ALevelThatCannotBeCreatedGivesTheSameMessage) {
    EscribirBytes(raiz_ + "/archivo", "no es una carpeta");
    Instalacion& inst = Nueva();
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    EXPECT_FALSE(inst.CrearCarpeta(raiz_ + "/archivo/Morvalet/"));
    EXPECT_EQ(Mensajes(), QStringList({textos::DemasiadasCarpetas}));
    // Five levels are fine.
    EXPECT_TRUE(inst.CrearCarpeta(raiz_ + "/1/2/3/"));
    EXPECT_TRUE(QFileInfo(raiz_ + "/1/2/3").isDir());
}

TEST_F(Instalar, ACopyErrorWithCancelClosesTheLogAndNamesIt) {
    // A folder where the copy of "Indexar" should go: that file cannot be written.
    QDir().mkpath(Destino() + "Indexar");
    Instalacion& inst = Nueva();
    dialogos_.respuestasTexto.push_back(Destino());
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Terminada);

    const QString log = Destino() + "Instalac_MV.log";
    EXPECT_EQ(Mensajes(),
              QStringList({textos::ErrorCopia + programa_ + "Indexar" + textos::ErrorCopiaFin,
                           textos::Salida + log}));
    EXPECT_EQ(dialogos_.llamadas[1].titulo, textos::TituloErrorCopia);
    EXPECT_EQ(dialogos_.llamadas[1].mensaje.icono, morva::plataforma::Icono::Error);
    EXPECT_FALSE(inst.RegistroAbierto());
    const QStringList lineas = LineasRegistro(log);
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              QStringList({textos::CopiadoArchivo + Destino() + "Ayuda/indice.html",
                           textos::ErrorAlCopiar + programa_ + "Indexar", textos::Cancelado}));
    EXPECT_FALSE(QFileInfo::exists(Destino() + "Morvalet"));
}

TEST_F(Instalar, ACopyErrorWithOkGoesOnWithoutLoggingTheCopy) {
    QDir().mkpath(Destino() + "Indexar");
    Instalacion& inst = Nueva();
    dialogos_.respuestasTexto.push_back(Destino());
    dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
    const qsizetype error = lineas.indexOf(textos::ErrorAlCopiar + programa_ + "Indexar");
    ASSERT_GT(error, 0);
    EXPECT_EQ(lineas[error + 1], textos::CopiadoArchivo + Destino() + "MorvaPal.mdb");
    EXPECT_FALSE(lineas.contains(textos::CopiadoArchivo + Destino() + "Indexar"));
    EXPECT_TRUE(QFileInfo::exists(Destino() + "Morvalet"));
}

TEST_F(Instalar, ALibraryThatCannotBeCopiedStaysInTheProgramFolder) {
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    // A folder under the library's name in the system folder, older than the library.
    QDir().mkpath(entorno_.sistema + "/libnueva.so.1");
    std::filesystem::last_write_time(
        (entorno_.sistema + "/libnueva.so.1").toStdString(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    for (Respuesta respuesta : {Respuesta::Aceptar, Respuesta::Cancelar}) {
        SCOPED_TRACE(respuesta == Respuesta::Aceptar ? "Aceptar" : "Cancelar");
        dialogos_.llamadas.clear();
        Instalacion& inst = Nueva();
        inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
        dialogos_.respuestasTexto.push_back(Destino());
        dialogos_.respuestasMensaje = {Respuesta::Aceptar, respuesta};  // "1ª fase", the error
        const Resultado r = inst.InstalarPrograma();
        const QString origen = Destino() + "libnueva.so.1";
        ASSERT_GE(Mensajes().size(), 2);
        EXPECT_EQ(Mensajes()[1], textos::ErrorBiblioteca + origen + textos::ErrorBibliotecaFin);
        EXPECT_EQ(LeerBytes(origen), "nueva");
        const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
        if (respuesta == Respuesta::Aceptar) {
            EXPECT_EQ(r, Resultado::Hecha);
            EXPECT_EQ(lineas.last(), textos::ErrorAlCopiar + origen);
        } else {
            EXPECT_EQ(r, Resultado::Terminada);
            EXPECT_EQ(lineas.mid(lineas.size() - 2),
                      QStringList({textos::ErrorAlCopiar + origen, textos::Cancelado}));
        }
    }
    EXPECT_EQ(LlamadasRegistro(0), QStringList());
}

// The table's own entry, libmorva.so.1, against the system folder: copied when the system's
// copy is missing or older, else left alone ("No copiado" with both dates); registered only
// when copied and the machine registers libraries (root). Without registration the loader
// would not look in DirectorioSistema, so the program folder keeps its copy.
TEST_F(Instalar, TheProgramsOwnLibraryIsCopiedOrSkippedByDate) {
    const std::vector<morva::instalar::Biblioteca>& tabla = morva::instalar::TablaBibliotecas();
    ASSERT_EQ(tabla.size(), size_t(1));
    EXPECT_EQ(tabla[0].archivo, "libmorva.so.1");
    EXPECT_TRUE(tabla[0].registrar);
    const QString lib = tabla[0].archivo, s = entorno_.sistema + '/';
    EscribirBytes(programa_ + lib, "nueva");
    FijarFecha(programa_ + lib, fecha_);
    const QStringList registro = entorno_.registro;

    enum class Sistema { Falta, Anterior, Igual, Posterior };
    struct Caso {
        const char* nombre;
        Sistema sistema;
        bool registra;
    };
    const Caso casos[] = {
        {"root, none in the system", Sistema::Falta, true},
        {"root, an equally old one", Sistema::Igual, true},
        {"user, an older one", Sistema::Anterior, false},
        {"user, a newer one", Sistema::Posterior, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString d = raiz_ + "/caso" + QString::number(++n) + "/Morvalet/";
        QFile::remove(s + lib);
        QFile::remove(registroLlamadas_);
        QDateTime fechaSistema = fecha_;
        if (c.sistema == Sistema::Anterior) fechaSistema = fecha_.addDays(-1);
        if (c.sistema == Sistema::Posterior) fechaSistema = fecha_.addDays(1);
        if (c.sistema != Sistema::Falta) {
            EscribirBytes(s + lib, "sistema");
            FijarFecha(s + lib, fechaSistema);
        }
        entorno_.registro = c.registra ? registro : QStringList();
        Instalacion& inst = Nueva();
        inst.EstablecerTablaBibliotecas(tabla);
        dialogos_.respuestasTexto.push_back(d);
        ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

        const bool copia = c.sistema == Sistema::Falta || c.sistema == Sistema::Anterior;
        QStringList esperado;
        if (copia) {
            esperado << textos::CopiadoArchivo + s + lib;
        } else {
            esperado << textos::NoCopiado + d + lib + " [" + Registro::FechaHora(fecha_) + "]"
                     << textos::Sobre + s + lib + " [" + Registro::FechaHora(fechaSistema) + "]";
        }
        esperado << (c.registra
                         ? textos::Borrado + d + lib
                         : textos::Conservado + d + lib + " [" + textos::MotivoConservado + "]");
        if (copia && c.registra) esperado << textos::Registrado + s + lib;
        const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
        ASSERT_GE(lineas.size(), esperado.size());
        EXPECT_EQ(lineas.mid(lineas.size() - esperado.size()), esperado);
        EXPECT_EQ(LeerBytes(s + lib), copia ? "nueva" : "sistema");
        EXPECT_EQ(QFileInfo::exists(d + lib), !c.registra);
        EXPECT_EQ(LlamadasRegistro(copia && c.registra ? 1 : 0).size(),
                  qsizetype(copia && c.registra ? 1 : 0));
    }
}

// Without registration (a plain user) the loader does not search DirectorioSistema: the
// library is copied there as usual but stays in the program folder too, where the programs
// load it through their run path; it leaves only when DirectorioSistema is the program
// folder's "../lib", which that run path also names.
TEST_F(Instalar, WithoutRegistrationALibraryLeavesTheProgramFolderOnlyWhereItsRunPathReachesIt) {
    struct Caso {
        const char* nombre;
        QString destino, sistema;
        bool retirada;
    };
    const Caso casos[] = {
        {"~/.local/lib", raiz_ + "/Archivos de programa/Morvalet/", raiz_ + "/una/.local/lib",
         false},
        {"the lib/ beside bin/", raiz_ + "/otra/.local/bin/", raiz_ + "/otra/.local/lib/", true},
    };
    entorno_.registro.clear();
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        entorno_.sistema = QDir::cleanPath(c.sistema);
        const QString s = entorno_.sistema + '/', d = c.destino;
        Instalacion& inst = Nueva();
        inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
        dialogos_.respuestasTexto.push_back(d);
        ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
        EXPECT_EQ(inst.SistemaSirveALosProgramas(), c.retirada);
        const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
        EXPECT_EQ(lineas.mid(lineas.size() - 2),
                  QStringList({textos::CopiadoArchivo + s + "libnueva.so.1",
                               c.retirada ? textos::Borrado + d + "libnueva.so.1"
                                          : textos::Conservado + d + "libnueva.so.1 [" +
                                                textos::MotivoConservado + "]"}));
        EXPECT_EQ(LeerBytes(s + "libnueva.so.1"), "nueva");
        EXPECT_EQ(QFileInfo::exists(d + "libnueva.so.1"), !c.retirada);
    }
    EXPECT_EQ(LlamadasRegistro(0), QStringList());
}

TEST_F(Instalar, ARegistrationThatDoesNotStartAsksWithTheErrorNumber) {
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    entorno_.registro = {raiz_ + "/no-existe"};
    Instalacion& inst = Nueva();
    inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
    dialogos_.respuestasTexto.push_back(Destino());
    dialogos_.respuestasMensaje = {Respuesta::Aceptar, Respuesta::Aceptar};  // "1ª fase", the error
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    const QString origen = Destino() + "libnueva.so.1";
    ASSERT_EQ(Mensajes().size(), 3);
    EXPECT_TRUE(Mensajes()[1].startsWith(textos::ErrorRegistro + origen + "\r\n\r\n" +
                                         textos::ErrorRegistroNumero + "0\r\n= "))
        << Mensajes()[1].toStdString();
    EXPECT_TRUE(Mensajes()[1].endsWith(textos::ErrorRegistroFin));
    const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              QStringList({textos::CopiadoArchivo + entorno_.sistema + "/libnueva.so.1",
                           textos::Borrado + origen, textos::ErrorAlRegistrar + origen}));
}

TEST_F(Instalar, WithoutTheProgramInTheDistributionItEndsWithoutAsking) {
    QFile::remove(programa_ + "Morvalet");
    Instalacion& inst = Nueva();
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Terminada);
    EXPECT_EQ(Mensajes(), QStringList({textos::FaltaPrograma}));
    EXPECT_EQ(dialogos_.llamadas.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(raiz_ + "/Archivos de programa"));
}

TEST_F(Instalar, TextsAloneWriteTheirLogInTheTextsFolder) {
    Instalacion& inst = Nueva();
    const QString t = raiz_ + "/Archivos de programa/Morvalet/Textos/";
    EXPECT_EQ(inst.DestinoPredeterminadoTextos(), t);
    dialogos_.respuestasTexto.push_back(t);
    // A text already there is replaced without asking.
    EscribirBytes(t + "Huerta.txt", "antiguo");
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    EXPECT_EQ(Mensajes(), QStringList({textos::FinTextos}));
    EXPECT_EQ(LeerBytes(t + "Huerta.txt"), "#L Huerta");
    EXPECT_EQ(LeerBytes(t + "Cartas/Carta1.txt"), "#L Cartas");
    const QStringList lineas = LineasRegistro(t + "Instalac_MV.log");
    ComprobarCabecera(lineas);
    EXPECT_EQ(lineas.mid(3), QStringList({textos::CopiadoArchivo + t + "Cartas/Carta1.txt",
                                          textos::CopiadoArchivo + t + "Huerta.mvi",
                                          textos::CopiadoArchivo + t + "Huerta.txt"}));
    inst.Salir();
    EXPECT_EQ(Mensajes().last(), textos::Salida + t + "Instalac_MV.log");
}

TEST_F(Instalar, ProgramAndTextsInOneRunWriteASingleLog) {
    Instalacion& inst = Nueva();
    const QString otra = raiz_ + "/Programas/Morvalet/";
    dialogos_.respuestasTexto.push_back(otra);
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // The texts go beside the program by default.
    EXPECT_EQ(inst.DestinoPredeterminadoTextos(), otra + "Textos/");
    dialogos_.respuestasTexto.push_back(otra + "Textos/");
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    inst.Salir();

    EXPECT_FALSE(QFileInfo::exists(otra + "Textos/Instalac_MV.log"));
    const QStringList lineas = LineasRegistro(otra + "Instalac_MV.log");
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              QStringList({textos::CopiadoArchivo + otra + "Textos/Cartas/Carta1.txt",
                           textos::CopiadoArchivo + otra + "Textos/Huerta.mvi",
                           textos::CopiadoArchivo + otra + "Textos/Huerta.txt"}));
    EXPECT_EQ(lineas.count(QString(36, '-')), 2);
    EXPECT_EQ(Mensajes().last(), textos::Salida + otra + "Instalac_MV.log");
}

TEST_F(Instalar, WithoutATextsFolderItSaysSoLogsItAndEnds) {
    QDir(dist_ + "Textos").removeRecursively();
    Instalacion& inst = Nueva();
    const QString t = raiz_ + "/Textos/";
    dialogos_.respuestasTexto.push_back(t);
    EXPECT_EQ(inst.InstalarTextos(), Resultado::Terminada);
    const QString mensaje = textos::SinListado1 + "\r\n" + textos::SinListado2 + "\r\n\r\n" +
                            textos::SinListado3 + "\r\n";
    EXPECT_EQ(Mensajes(), QStringList({mensaje, textos::Salida + t + "Instalac_MV.log"}));
    EXPECT_EQ(LineasRegistro(t + "Instalac_MV.log").mid(3),
              QStringList({textos::SinListado1, textos::SinListado2, textos::SinListado3}));
}

TEST_F(Instalar, ExitingWithoutHavingInstalledAnythingSaysSo) {
    Nueva().Salir();
    EXPECT_EQ(Mensajes(), QStringList({textos::SalidaSinRegistro}));
}

TEST_F(Instalar, AnswersThatAreNotAUsableFolderReturnToTheWindow) {
    struct Caso {
        std::optional<QString> respuesta;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {std::nullopt, {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("Morvalet/"),
         {textos::DestinoRelativo + raiz_ + "/Archivos de programa/Morvalet/)"}},
        {programa_ + "copia", {textos::DestinoDentroDeOrigen}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta.value_or("(Cancelar)").toStdString());
        dialogos_.llamadas.clear();
        Instalacion& inst = Nueva();
        dialogos_.respuestasTexto.push_back(c.respuesta);
        EXPECT_EQ(inst.InstalarPrograma(), Resultado::Vuelta);
        EXPECT_EQ(Mensajes(), c.mensajes);
        EXPECT_FALSE(inst.RegistroAbierto());
    }
    EXPECT_FALSE(QFileInfo::exists(programa_ + "copia"));
}

TEST(Entorno, TheVariablesOverrideWhatTheInstallerWouldFind) {
    const char* nombres[] = {"MORVAINSTAL_SISTEMA", "MORVAINSTAL_ESCRITORIO",
                             "MORVAINSTAL_APLICACIONES", "MORVAINSTAL_DATOS",
                             "MORVAINSTAL_REGISTRO"};
    qputenv("MORVAINSTAL_SISTEMA", "/x/lib/");
    qputenv("MORVAINSTAL_ESCRITORIO", "/x/Escritorio");
    qputenv("MORVAINSTAL_APLICACIONES", "/x/apps");
    qputenv("MORVAINSTAL_DATOS", "/x/share");
    qputenv("MORVAINSTAL_REGISTRO", "/sbin/ldconfig  -n /x/lib");
    auto e = morva::instalar::Entorno::DelSistema();
    EXPECT_EQ(e.sistema, "/x/lib");
    EXPECT_EQ(e.escritorio, "/x/Escritorio");
    EXPECT_EQ(e.aplicaciones, "/x/apps");
    EXPECT_EQ(e.datos, "/x/share");
    EXPECT_EQ(e.registro, QStringList({"/sbin/ldconfig", "-n", "/x/lib"}));
    // Set but empty: no registration, even as root.
    qputenv("MORVAINSTAL_REGISTRO", "");
    EXPECT_TRUE(morva::instalar::Entorno::DelSistema().registro.isEmpty());
    for (const char* n : nombres) qunsetenv(n);
    // Without them, the home's folders for a plain user, the system's for root.
    e = morva::instalar::Entorno::DelSistema();
    const bool raiz = ::geteuid() == 0;
    EXPECT_EQ(e.sistema, raiz ? "/usr/local/lib" : QDir::homePath() + "/.local/lib");
    EXPECT_EQ(e.aplicaciones, raiz ? "/usr/local/share/applications" : e.datos + "/applications");
    EXPECT_EQ(e.registro.isEmpty(), !raiz);
    EXPECT_FALSE(e.escritorio.isEmpty());
}

TEST(PrepararDestino, TrimsExpandsCleansAndEndsWithASlash) {
    const std::pair<QString, QString> casos[] = {
        {"  /a/b  ", "/a/b/"}, {"/a/b/", "/a/b/"},      {"~/Morvalet", "/home/u/Morvalet/"},
        {"~", "/home/u/"},     {"/a//b/../c", "/a/c/"}, {"", ""},
        {" \t ", ""},
    };
    for (const auto& [respuesta, destino] : casos)
        EXPECT_EQ(Instalacion::PrepararDestino(respuesta, "/home/u"), destino)
            << respuesta.toStdString();
}

TEST(CitarExec, QuotesOnlyWhenNeededAndEscapesAsTheEntryRequires) {
    using morva::instalar::CitarExec;
    EXPECT_EQ(CitarExec("/opt/morvalet/Morvalet"), "/opt/morvalet/Morvalet");
    EXPECT_EQ(CitarExec("/home/u/Archivos de programa/Morvalet"),
              "\"/home/u/Archivos de programa/Morvalet\"");
    // Inside quotes: \" \` \$ \\ ; then every backslash doubled for the file.
    EXPECT_EQ(CitarExec("/a$b/\"c\"/d\\e"), "\"/a\\\\$b/\\\\\"c\\\\\"/d\\\\\\\\e\"");
    EXPECT_EQ(CitarExec("/100%/M"), "/100%%/M");
}

}  // namespace
