#include "lineas/opciones.hpp"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "base/version.hpp"

namespace morva::lineas {
namespace {

// Each byte as one character and back: the parser sees the ASCII option names, and an
// argument comes back with the bytes the user typed, whatever its encoding.
QString Texto(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string Bytes(const QString& texto) { return texto.toLatin1().toStdString(); }

const QStringList kNombresAyuda = {QStringLiteral("h"), QStringLiteral("help"),
                                   QStringLiteral("ayuda")};
const QStringList kNombresVersion = {QStringLiteral("V"), QStringLiteral("version")};

// The option name an argument spells ("--titulo=X" and "-titulo" spell "titulo"), or "" for
// a word that is not an option.
std::string NombreEscrito(const std::string& argumento) {
    if (argumento.size() < 2 || argumento[0] != '-' || argumento == "--") return {};
    const size_t desde = argumento[1] == '-' ? 2 : 1;
    return argumento.substr(desde, argumento.find('=') - desde);
}

const Opcion* BuscarOpcion(const Orden& orden, const std::string& nombre) {
    for (const Opcion& o : orden.opciones)
        if (o.nombre == nombre) return &o;
    return nullptr;
}

// The arguments in the part of the line where options are read, as the parser walks it:
// up to "--", and in a program that takes words after its arguments, up to the first one.
// The value of an option ("--titulo --x") is left out.
std::vector<std::string> ZonaDeOpciones(const std::vector<std::string>& argumentos,
                                        const Orden& orden) {
    std::vector<std::string> zona;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--") break;
        const std::string nombre = NombreEscrito(a);
        if (nombre.empty()) {
            if (!orden.opcionesTrasArgumentos) break;
            continue;
        }
        zona.push_back(a);
        const Opcion* o = BuscarOpcion(orden, nombre);
        if (o && o->conValor && a.find('=') == std::string::npos) ++i;
    }
    return zona;
}

// The words that ask for the help or the version among the words of a query: as every word
// after the first argument is one, they are looked for there ("RUTA.mvi dios --help"), except
// after a "--" that ended the options.
void BuscarAyudaEntreArgumentos(const std::vector<std::string>& argumentos, const Orden& orden,
                                bool& ayuda, bool& version) {
    bool argumentoVisto = false;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (!argumentoVisto) {
            if (a == "--") return;
            const std::string nombre = NombreEscrito(a);
            if (!nombre.empty()) {
                const Opcion* o = BuscarOpcion(orden, nombre);
                if (o && o->conValor && a.find('=') == std::string::npos) ++i;
                continue;
            }
            argumentoVisto = true;
            continue;
        }
        ayuda = ayuda || a == "-h" || a == "--help" || a == "--ayuda";
        version = version || a == "-V" || a == "--version";
    }
}

// Why the parser refused the line, in Spanish (its own error text is English).
std::string MotivoDelRechazo(const QCommandLineParser& analizador,
                             const std::vector<std::string>& argumentos, const Orden& orden) {
    const std::vector<std::string> zona = ZonaDeOpciones(argumentos, orden);
    const QStringList desconocidas = analizador.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
        const std::string nombre = Bytes(desconocidas.first());
        std::string escrito = "--" + nombre;
        for (const std::string& a : zona)
            if (NombreEscrito(a) == nombre) {
                escrito = a;
                break;
            }
        return "opción desconocida «" + escrito + "»";
    }
    // A value option last on the line, without its value.
    if (!zona.empty() && zona.back() == argumentos.back()) {
        const Opcion* o = BuscarOpcion(orden, NombreEscrito(zona.back()));
        if (o && o->conValor && zona.back().find('=') == std::string::npos)
            return o->faltaValor.empty() ? "falta el valor de --" + o->nombre : o->faltaValor;
    }
    // An option that takes no value, written with one ("--temas=sí"): not an option we know.
    for (const std::string& a : zona) {
        const Opcion* o = BuscarOpcion(orden, NombreEscrito(a));
        if (a.find('=') != std::string::npos && !(o && o->conValor))
            return "opción desconocida «" + a + "»";
    }
    return "opción desconocida «" + (zona.empty() ? std::string("--") : zona.front()) + "»";
}

}  // namespace

bool OrdenLeida::Tiene(const std::string& nombre) const {
    for (const std::string& d : dadas)
        if (d == nombre) return true;
    return false;
}

std::string OrdenLeida::Valor(const std::string& nombre) const {
    std::string valor;
    for (const auto& [n, v] : valores)
        if (n == nombre) valor = v;
    return valor;
}

std::string TextoErrorDeUso(const Orden& orden, const std::string& mensaje) {
    return orden.prefijo + mensaje + orden.fin + "\n" + orden.pie;
}

int ErrorDeUso(const Orden& orden, const std::string& mensaje) {
    const std::string texto = TextoErrorDeUso(orden, mensaje);
    std::fwrite(texto.data(), 1, texto.size(), stderr);
    std::fflush(stderr);
    return kSalidaUso;
}

OrdenLeida AnalizarOrden(const std::vector<std::string>& argumentos, const Orden& orden) {
    OrdenLeida leida;
    QStringList lista{Texto(orden.programa)};
    for (const std::string& a : argumentos) lista << Texto(a);

    QCommandLineParser analizador;
    analizador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!orden.opcionesTrasArgumentos)
        analizador.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption ayuda(kNombresAyuda);
    const QCommandLineOption version(kNombresVersion);
    analizador.addOption(ayuda);
    analizador.addOption(version);
    for (const Opcion& o : orden.opciones)
        analizador.addOption(o.conValor
                                 ? QCommandLineOption(Texto(o.nombre), {}, QStringLiteral("x"))
                                 : QCommandLineOption(Texto(o.nombre)));

    if (!analizador.parse(lista)) {
        leida.salida = kSalidaUso;
        leida.salidaError = TextoErrorDeUso(orden, MotivoDelRechazo(analizador, argumentos, orden));
        return leida;
    }
    bool pideAyuda = analizador.isSet(ayuda), pideVersion = analizador.isSet(version);
    if (!orden.opcionesTrasArgumentos)
        BuscarAyudaEntreArgumentos(argumentos, orden, pideAyuda, pideVersion);
    if (pideAyuda) {
        leida.salida = kSalidaCorrecta;
        leida.salidaEstandar = orden.ayuda ? orden.ayuda() : std::string();
        return leida;
    }
    if (pideVersion) {
        leida.salida = kSalidaCorrecta;
        leida.salidaEstandar = TextoVersion(orden.programa);
        return leida;
    }
    for (const QString& a : analizador.positionalArguments()) leida.argumentos.push_back(Bytes(a));
    for (const Opcion& o : orden.opciones) {
        const QString nombre = Texto(o.nombre);
        if (!analizador.isSet(nombre)) continue;
        leida.dadas.push_back(o.nombre);
        if (o.conValor)
            for (const QString& v : analizador.values(nombre))
                leida.valores.emplace_back(o.nombre, Bytes(v));
    }
    return leida;
}

OrdenLeida LeerOrden(int argc, char** argv, const Orden& orden) {
    std::vector<std::string> argumentos;
    for (int i = 1; i < argc; ++i) argumentos.emplace_back(argv[i]);
    OrdenLeida leida = AnalizarOrden(argumentos, orden);
    if (leida.salida) {
        std::fwrite(leida.salidaEstandar.data(), 1, leida.salidaEstandar.size(), stdout);
        std::fwrite(leida.salidaError.data(), 1, leida.salidaError.size(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
    }
    return leida;
}

}  // namespace morva::lineas
