// The rules of the main window's commands as a table: each situation, the buttons and
// menus that are on. (The window through the same situations: tests/viewer/salida/prueba_ordenes.)
#include <gtest/gtest.h>

#include <QStringList>

#include "viewer/ventana/estado_ordenes.hpp"

namespace morva {
namespace {

// The keys and menus that are on, in the order of the rules.
QString Encendidos(const EstadoOrdenes& e) {
    // Collects the keys of buttons that are on, then a "|" mark, then the names of menus that are
    // on, each in the order CalcularOrdenes gives them.
    QStringList on;
    for (const EstadoOrdenes::Boton& b : e.botones)
        if (b.habilitado) on << b.clave.Texto();
    // The "|" is always added, so a situation with no button on still reads "| mnuHerramientas …",
    // as the "no text" cases expect.
    on << QStringLiteral("|");
    for (const EstadoOrdenes::Menu& m : e.menus)
        if (m.habilitado) on << m.nombre.Texto();
    return on.join(u' ');
}

TEST(EstadoOrdenes, EachSituationTurnsOnItsCommands) {
    // Everything a stale value could turn on where it must not.
    const SituacionOrdenes todo{.modificando = true,
                                .modificable = true,
                                .temas = true,
                                .seleccion = true,
                                .cambiosSinGuardar = true,
                                .paraPegar = true};
    auto con = [](SituacionOrdenes s, auto cambio) {
        cambio(s);
        return s;
    };
    // Each placeholder is filled with an empty string or with keys that end in a space, so the
    // join keeps single spaces: "Imprimir %1Fuente" gives "Imprimir Fuente" or "Imprimir Copiar
    // CopiarCita Fuente".
    const QString lectura = QStringLiteral(
        "Cerrar Imprimir %1Fuente ColorFondo ColorTexto BuscarCapítulos BuscarPalabras %2"
        "FlechaUp FlechaDn %3| mnuGuardarComoElemento mnuEditar mnuVer mnuBuscar mnuMarcadores "
        "mnuHerramientas %4mnuBuscarCapítulosElemento");
    // %1 takes "Guardar " and %2 takes the cut, copy and paste keys that go between Imprimir and
    // Fuente.
    const QString edicion = QStringLiteral(
        "Cerrar %1Imprimir %2Fuente ColorFondo ColorTexto BuscarPalabras FlechaUp FlechaDn | "
        "mnuGuardarComoElemento mnuEditar mnuVer mnuBuscar mnuMarcadores mnuHerramientas "
        "mnuModificarTextoElemento");
    // The situation text is streamed into a failure, naming which case broke.
    struct Caso {
        const char* situacion;
        SituacionOrdenes s;
        QString esperado;
    };
    const Caso casos[] = {
        {"no text", {}, QStringLiteral("| mnuHerramientas mnuBuscarCapítulosElemento")},
        {"no text, stale values", todo,
         QStringLiteral("| mnuHerramientas mnuBuscarCapítulosElemento")},
        {"reading",
         {.textoAbierto = true},
         lectura.arg(QString(), QString(), QString(), QString())},
        {"reading a text that may be modified, with topics and a selection; stale edits",
         con(todo,
             [](SituacionOrdenes& s) {
                 // Opening the text while the stale `modificando` is cleared leaves `modificable`,
                 // `temas` and `seleccion` on, which turns on the copy keys, BuscarTemas and the
                 // modify item.
                 s.textoAbierto = true;
                 s.modificando = false;
             }),
         lectura.arg(QStringLiteral("Copiar CopiarCita "), QStringLiteral("BuscarTemas "),
                     QString(), QStringLiteral("mnuModificarTextoElemento "))},
        {"reading with a history behind and ahead",
         {.textoAbierto = true, .atras = true, .adelante = true},
         lectura.arg(QString(), QString(), QStringLiteral("Atras Adelante "), QString())},
        {"modifying, nothing changed, nothing to paste",
         {.textoAbierto = true, .modificando = true, .modificable = true, .temas = true},
         edicion.arg(QString(), QString())},
        {"modifying with changes and something copied",
         {.textoAbierto = true,
          .modificando = true,
          .modificable = true,
          .cambiosSinGuardar = true,
          .paraPegar = true},
         edicion.arg(QStringLiteral("Guardar "), QStringLiteral("Pegar "))},
        {"modifying with a selection",
         {.textoAbierto = true, .modificando = true, .modificable = true, .seleccion = true},
         edicion.arg(QString(), QStringLiteral("Cortar Copiar CopiarCita "))},
    };
    // Each case is checked separately, so one failing case does not hide the others.
    for (const Caso& c : casos)
        EXPECT_EQ(Encendidos(CalcularOrdenes(c.s)), c.esperado) << c.situacion;
}

// Every button the window may switch off and every menu but "Archivo" and "Ayuda" has
// its rule, once.
TEST(EstadoOrdenes, EveryRuledCommandOnce) {
    // The commands are listed from the empty situation, whether they are on or not.
    const EstadoOrdenes e = CalcularOrdenes({});
    QStringList botones, menus;
    for (const EstadoOrdenes::Boton& b : e.botones) botones << b.clave.Texto();
    for (const EstadoOrdenes::Menu& m : e.menus) menus << m.nombre.Texto();
    // Both lists are sorted so the comparison ignores rule order.
    botones.sort();
    menus.sort();
    QStringList esperados;
    // Empty toolbar entries, separators and the Abrir, Ayuda and Exit keys are not expected to
    // have a rule.
    for (const char* k : Comandos::Barra())
        if (*k && QByteArray(k) != "Separador" && QByteArray(k) != "Abrir" &&
            QByteArray(k) != "Ayuda" && QByteArray(k) != "Exit")
            esperados << QString::fromUtf8(k);
    esperados.sort();
    EXPECT_EQ(botones, esperados);
    // `removeDuplicates` returns how many entries it dropped, so 0 means no menu has two rules.
    EXPECT_EQ(menus.removeDuplicates(), 0);
    // Only these five menus are required; other menu entries are not ruled out here.
    for (const char* m : {"mnuEditar", "mnuVer", "mnuBuscar", "mnuMarcadores", "mnuHerramientas"})
        EXPECT_TRUE(menus.contains(QString::fromUtf8(m))) << m;
}

}  // namespace
}  // namespace morva
