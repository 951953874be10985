// The paragraph window, the paragraph under the caret, word colouring, the page keys and
// the next/previous commands.
#include <limits>

#include "visor_prueba.hpp"

namespace morva::prueba {
namespace {

class Parrafos : public VisorPrueba {
  protected:
    void SetUp() override {
        VisorPrueba::SetUp();
        AbrirMuestra();
    }
    void Mostrar(int n, Busqueda modo = Busqueda::Ninguna) {
        MV::ModoBusqueda = modo;
        MV::ParrafoActual = n;
        ASSERT_TRUE(MV::MostrarParrafo(n));
    }
    int Inicio(int n) { return Posiciones()[size_t(n)] - Posiciones()[size_t(MV::PrimerParrafo)]; }
};

TEST_F(Parrafos, EachWindowIsTheTextBytesWithTheMarkersBlanked) {
    const auto pos = Posiciones();
    ASSERT_EQ(pos.size(), 10u);
    for (int n = 1; n <= 9; ++n) {
        MV::TituloParrafoActual.clear();  // no "[" title left over: one paragraph each
        Mostrar(n);
        const QString esperado = Ventana(n, n);
        EXPECT_EQ(Vista().Text(), esperado) << n;
        EXPECT_EQ(MV::LongitudVentana, esperado.size()) << n;
        EXPECT_EQ(MV::PrimerParrafo, n);
        EXPECT_EQ(MV::UltimoParrafo, n);
        EXPECT_EQ(MV::PosicionBloque, pos[size_t(n)]);
        EXPECT_TRUE(Vista().Locked());
        EXPECT_EQ(Vista().Tag(), QStringLiteral("Texto de prueba"));
        EXPECT_TRUE(Vista().Text().startsWith(QStringLiteral("  "))) << n;
    }
    // The paragraph of three lines: CR LF kept, character i = byte Posicion + i.
    Mostrar(3);
    const QString t = Vista().Text();
    EXPECT_EQ(t,
              QStringLiteral("   1\r\nEn el principio creó Dios\r\nlos cielos y la tierra.\r\n"));
    const std::string& bytes = TextoCp1252();
    for (int i = 2; i < t.size(); ++i)
        EXPECT_EQ(t[i].unicode(), (unsigned char)bytes[size_t(pos[3] + i)]) << i;
    // The last paragraph runs to the end of the file, without a line end.
    Mostrar(9);
    EXPECT_EQ(Vista().Text(), QStringLiteral("   5\r\nFin sin salto"));
}

TEST_F(Parrafos, OnlyTheFourMarkersAreBlanked) {
    QString s = QStringLiteral("#L#C#T#P #X #p # #");
    reglas::BlanquearMarcas(s);
    EXPECT_EQ(s, QStringLiteral("         #X #p # #"));
}

TEST_F(Parrafos, TitlesInThePanels) {
    Mostrar(1);
    EXPECT_EQ(Panel("TituloLibro"), QStringLiteral("Génesis"));
    EXPECT_EQ(Panel("TituloCapitulo"), QString());  // a book heading has no chapter
    EXPECT_EQ(MV::TituloParrafoActual, QString());
    Mostrar(4);
    EXPECT_EQ(Panel("TituloLibro"), QStringLiteral("Génesis"));
    EXPECT_EQ(Panel("TituloCapitulo"), QStringLiteral("Capítulo 1"));
    EXPECT_EQ(MV::TituloParrafoActual, QStringLiteral("2"));
    Mostrar(5);
    EXPECT_EQ(Panel("TituloCapitulo"), QStringLiteral("Nota"));
    EXPECT_EQ(MV::TituloParrafoActual, QString());
    EXPECT_FALSE(MV::SeguirCursor);
    EXPECT_EQ(MV::ParrafoCursor, 0);
}

TEST_F(Parrafos, MissingTitlesStayEmpty) {
    // A text without "#L" lines: every paragraph is of book 0, which Libros lacks.
    const QString ruta = conjunto.Escribir(QStringLiteral("sinlibro"),
                                           "#C Uno\r\n#P 1\r\nTexto.\r\n#P 2\r\nMás.\r\n");
    ASSERT_TRUE(Abrir(ruta));
    Mostrar(2);
    EXPECT_EQ(MV::TituloLibroActual, QString());
    EXPECT_EQ(MV::TituloCapituloActual, QStringLiteral("Uno"));
    // A chapter row missing from Capitulos.
    auto bd = BaseDatos::Abrir(QFile::encodeName(MV::RutaTexto + ".cap").toStdString(), false);
    ASSERT_TRUE(bd->Ejecutar("DELETE FROM Capitulos"));
    MV::BuscarTitulos(2);
    EXPECT_EQ(MV::TituloCapituloActual, QString());
    EXPECT_EQ(MV::TituloParrafoActual, QStringLiteral("1"));
    MV::BuscarTitulos(99);
    EXPECT_EQ(MV::TituloParrafoActual, QString());
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

TEST_F(Parrafos, AMissingParagraphWarnsAndLeavesTheViewUnchanged) {
    Mostrar(4);
    const QString antes = Vista().Text();
    MV::ParrafoActual = 99;
    EXPECT_FALSE(MV::MostrarParrafo(99));
    EXPECT_FALSE(MV::MostrarParrafo(0));
    ASSERT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(MV::RutaTexto + ".cap"));
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(QStringLiteral("no tiene el párrafo 99")));
    EXPECT_EQ(Vista().Text(), antes);
    EXPECT_EQ(MV::PrimerParrafo, 4);
}

// A middle row of the chapter store whose Posicion lies outside the text (past 2 GB, past
// 1 TB, the largest number, negative, one past the end): every window that would reach it
// is refused with the damaged-set message naming the chapter store, nothing is read, and
// the view stays as it was.
TEST_F(Parrafos, APositionOutsideTheTextGivesTheDamagedSetMessage) {
    const int64_t largo = int64_t(TextoCp1252().size());
    const std::string cap = QFile::encodeName(MV::RutaTexto + ".cap").toStdString();
    for (const int64_t posicion : {int64_t(1) << 31, int64_t(1) << 40,
                                   std::numeric_limits<int64_t>::max(), int64_t(-5), largo + 1}) {
        SCOPED_TRACE(posicion);
        {
            auto bd = BaseDatos::Abrir(cap, false);
            ASSERT_TRUE(bd);
            ASSERT_TRUE(bd->Ejecutar("UPDATE Parrafos SET Posicion = " + std::to_string(posicion) +
                                     " WHERE IdParrafo = 5"));
        }
        MV::TituloParrafoActual.clear();
        Mostrar(6);
        const QString antes = Vista().Text();
        dialogos.llamadas.clear();
        MV::ParrafoActual = 4;
        EXPECT_FALSE(MV::MostrarParrafo(4));  // its window ends where paragraph 5 starts
        MV::ParrafoActual = 5;
        EXPECT_FALSE(MV::MostrarParrafo(5));  // starts there
        MV::ParrafoActual = 6;
        Vista().SetSelStart(0);
        Tecla(Qt::Key_PageUp);  // paragraph 5 put before the window of 6
        EXPECT_EQ(MV::PrimerParrafo, 6);
        ASSERT_EQ(dialogos.Mensajes().size(), 3);
        for (const QString& m : dialogos.Mensajes()) {
            EXPECT_TRUE(m.contains(MV::RutaTexto + ".cap")) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("no corresponde al texto"))) << m.toStdString();
        }
        EXPECT_EQ(Vista().Text(), antes);
    }
}

TEST_F(Parrafos, AfterATitleWithABracketTheWindowReaches250Bytes) {
    Mostrar(6);  // its title "[3]" is now TituloParrafoActual
    ASSERT_EQ(MV::TituloParrafoActual, QStringLiteral("[3]"));
    Mostrar(7);
    // The sample has fewer than 250 bytes from 7 on: the window runs to the end.
    EXPECT_EQ(MV::UltimoParrafo, 9);
    EXPECT_EQ(Vista().Text(), Ventana(7, 9));
    Mostrar(2);  // titles are no longer "[": one paragraph again
    Mostrar(3);
    EXPECT_EQ(MV::UltimoParrafo, 3);
}

TEST_F(Parrafos, InTopicModeTheReferenceIsShownWhole) {
    MV::RefsTema = {{}, {3, 5}, {8, 2}};
    MV::NumRefsTema = 2;
    MV::RefTemaActual = 1;
    Mostrar(3, Busqueda::Temas);
    EXPECT_EQ(MV::UltimoParrafo, 5);
    EXPECT_EQ(Vista().Text(), Ventana(3, 5));
    MV::RefTemaActual = 2;  // a last paragraph before the first: the first alone
    Mostrar(8, Busqueda::Temas);
    EXPECT_EQ(MV::UltimoParrafo, 8);
}

TEST_F(Parrafos, ParagraphUnderTheCursor) {
    Mostrar(3);
    Tecla(Qt::Key_End, Qt::ControlModifier);
    Tecla(Qt::Key_PageDown);  // grows the window with paragraph 4
    ASSERT_EQ(MV::UltimoParrafo, 4);
    EXPECT_TRUE(MV::SeguirCursor);

    // The caret on the last line of the three-line paragraph 3, and at its very end.
    const QString t = Vista().Text();
    const int ultimaLinea = int(t.indexOf(QStringLiteral("los cielos")));
    for (int caret : {ultimaLinea, ultimaLinea + 5, Inicio(4) - 1, Inicio(4) - 2}) {
        MV::ParrafoCursor = -1;
        Vista().SetSelStart(caret);
        MV::ActualizarUbicacion();
        EXPECT_EQ(MV::ParrafoCursor, 3) << caret;
    }
    // On the blanked marker of paragraph 4 and inside it; the panels follow the caret.
    for (int caret : {Inicio(4), Inicio(4) + 1, int(t.size()) - 3}) {
        Vista().SetSelStart(caret);  // SeguirCursor: the selection change does the work
        EXPECT_EQ(MV::ParrafoCursor, 4) << caret;
    }
    EXPECT_EQ(Panel("TituloCapitulo"), QStringLiteral("Capítulo 1"));

    // After the last character of the whole text: the last paragraph.
    Mostrar(9);
    Tecla(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(Vista().SelStart(), Vista().Text().size());
    MV::ActualizarUbicacion();
    EXPECT_EQ(MV::ParrafoCursor, 9);
    EXPECT_EQ(Panel("TituloCapitulo"), QStringLiteral("Capítulo 2"));
}

TEST_F(Parrafos, MarkingWordsColoursTheWordsAsTheIndexerCutsThem) {
    MV::PalabrasBusqueda[1] = QStringLiteral("amor");
    MV::NumPalabras = 1;
    Mostrar(6, Busqueda::Palabras);
    EXPECT_FALSE(MV::Ocupado);
    // "Una nota d'amor: el amor, amores y 'amor' (amor')."
    const QString t = Vista().Text();
    auto coloreada = [&](int pos) {
        Vista().SetSelStart(pos);
        Vista().SetSelLength(4);
        return Vista().SelBold() && Vista().SelColor() == 255 * 65536;
    };
    const int dAmor = int(t.indexOf(QStringLiteral("d'amor"))) + 2;
    const int elAmor = int(t.indexOf(QStringLiteral("el amor"))) + 3;
    const int amores = int(t.indexOf(QStringLiteral("amores")));
    const int entre = int(t.indexOf(QStringLiteral("'amor'"))) + 1;
    const int parentesis = int(t.indexOf(QStringLiteral("(amor')"))) + 1;
    // Words as the indexer cuts them: an apostrophe is no letter.
    EXPECT_TRUE(coloreada(dAmor));
    EXPECT_TRUE(coloreada(elAmor));
    EXPECT_FALSE(coloreada(amores));  // part of another word
    EXPECT_TRUE(coloreada(entre));    // apostrophes on both sides: a hit of the index too
    EXPECT_TRUE(coloreada(parentesis));
    // The blanked marker at 0-1 is never searched, and the text is unchanged.
    EXPECT_EQ(t, Ventana(6, 6));
}

TEST_F(Parrafos, PageDownAddsAtTheEndUpToTheLastParagraph) {
    Mostrar(7);
    Tecla(Qt::Key_PageDown);  // caret at 0: the key only moves the caret
    EXPECT_EQ(MV::UltimoParrafo, 7);
    Tecla(Qt::Key_End, Qt::ControlModifier);
    for (int esperado = 8; esperado <= 9; ++esperado) {
        Tecla(Qt::Key_PageDown);
        EXPECT_EQ(MV::UltimoParrafo, esperado);
        EXPECT_EQ(Vista().Text(), Ventana(7, esperado));
        EXPECT_EQ(MV::LongitudVentana, Ventana(7, esperado).size());
        Tecla(Qt::Key_End, Qt::ControlModifier);
    }
    Tecla(Qt::Key_PageDown);  // the last paragraph of the text: nothing more
    EXPECT_EQ(MV::UltimoParrafo, 9);
    EXPECT_EQ(Vista().Text(), Ventana(7, 9));
    EXPECT_EQ(MV::ParrafoActual, 7);
    EXPECT_EQ(MV::PrimerParrafo, 7);
}

TEST_F(Parrafos, PageUpAddsInFrontUpToTheFirst) {
    Mostrar(3);
    Vista().SetSelStart(5);
    Tecla(Qt::Key_PageUp);  // not at the start: only scrolls / moves the caret
    EXPECT_EQ(MV::PrimerParrafo, 3);
    for (int esperado = 2; esperado >= 1; --esperado) {
        Vista().SetSelStart(0);
        Tecla(Qt::Key_PageUp);
        EXPECT_EQ(MV::PrimerParrafo, esperado);
        EXPECT_EQ(Vista().Text(), Ventana(esperado, 3));
        EXPECT_EQ(Vista().SelStart(), 0);
        EXPECT_EQ(Panel("TituloBusqueda"), QString());
    }
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_EQ(MV::LongitudVentana, Ventana(1, 3).size());
    EXPECT_EQ(MV::UltimoParrafo, 3);
}

TEST_F(Parrafos, ColouringAfterPaging) {
    MV::PalabrasBusqueda[1] = QStringLiteral("tierra");
    MV::NumPalabras = 1;
    Mostrar(4, Busqueda::Palabras);
    const int tierra = int(Vista().Text().indexOf(QStringLiteral("tierra")));
    auto negrita = [&](int inicio) {
        Vista().SetSelStart(inicio);
        Vista().SetSelLength(6);
        return Vista().SelBold();
    };
    ASSERT_TRUE(negrita(tierra));
    Tecla(Qt::Key_End, Qt::ControlModifier);
    Tecla(Qt::Key_PageDown);  // after PageDown the colouring stays on the old part
    EXPECT_TRUE(negrita(tierra));
    const QString t = Vista().Text();
    Vista().SetSelStart(int(t.size()) - 3);
    Vista().SetSelLength(3);
    EXPECT_FALSE(Vista().SelBold());  // the added paragraph is plain
    Vista().SetSelStart(0);
    Tecla(Qt::Key_PageUp);  // after PageUp it is gone
    const int despues = int(Vista().Text().indexOf(QStringLiteral("tierra"), Inicio(4)));
    EXPECT_FALSE(negrita(despues));
}

TEST_F(Parrafos, ASingleParagraphTextDoesNotGrow) {
    ASSERT_TRUE(Abrir(conjunto.Escribir(QStringLiteral("uno"), "#P 1\r\nSolo.\r\n")));
    ASSERT_EQ(MV::NumParrafos, 1);
    Tecla(Qt::Key_End, Qt::ControlModifier);
    Tecla(Qt::Key_PageDown);
    Vista().SetSelStart(0);
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_EQ(MV::UltimoParrafo, 1);
    EXPECT_EQ(Vista().Text(), QStringLiteral("   1\r\nSolo.\r\n"));
}

// ---- Next and previous ----

TEST_F(Parrafos, WalkThroughChaptersStepByStep) {
    Mostrar(8, Busqueda::Capitulos);
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::ParrafoActual, 9);
    EXPECT_EQ(Vista().Text(), Ventana(9, 9));
    MV::ResultadoSiguiente();  // past the last: a beep, nothing changes
    EXPECT_EQ(MV::ParrafoActual, 9);
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(Panel("TituloBusqueda"), QString());
    Mostrar(1, Busqueda::Capitulos);
    MV::ResultadoAnterior();
    EXPECT_EQ(dialogos.pitidos, 2);
    // Ctrl with the arrows and the page keys, from the view.
    Tecla(Qt::Key_Down, Qt::ControlModifier);
    Tecla(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(MV::ParrafoActual, 3);
    Tecla(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(MV::ParrafoActual, 2);
    Tecla(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl alone
    EXPECT_EQ(MV::ParrafoActual, 2);
    // The toolbar arrows.
    ventana->PulsarBoton(QStringLiteral("FlechaDn"));
    EXPECT_EQ(MV::ParrafoActual, 3);
    ventana->PulsarBoton(QStringLiteral("FlechaUp"));
    EXPECT_EQ(MV::ParrafoActual, 2);
}

TEST_F(Parrafos, WalkThroughHitsWithPanelAndBeeps) {
    MV::Aciertos = {0, 3, 6, 8};
    MV::NumAciertos = 3;
    MV::AciertoActual = 1;
    Mostrar(3, Busqueda::Palabras);
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::AciertoActual, 2);
    EXPECT_EQ(MV::ParrafoActual, 6);
    EXPECT_EQ(Vista().Text(), Ventana(6, 6));
    EXPECT_EQ(Panel("TituloBusqueda"), QStringLiteral("Párrafo  2 de  3"));
    MV::ResultadoSiguiente();
    EXPECT_EQ(Panel("TituloBusqueda"), QStringLiteral("Párrafo  3 de  3"));
    MV::ResultadoSiguiente();
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(MV::AciertoActual, 3);
    MV::ResultadoAnterior();
    MV::ResultadoAnterior();
    EXPECT_EQ(MV::ParrafoActual, 3);
    EXPECT_EQ(Panel("TituloBusqueda"), QStringLiteral("Párrafo  1 de  3"));
    MV::ResultadoAnterior();
    EXPECT_EQ(dialogos.pitidos, 2);

    // A single hit: both commands beep and change nothing.
    MV::NumAciertos = 1;
    MV::AciertoActual = 1;
    MV::ResultadoSiguiente();
    MV::ResultadoAnterior();
    EXPECT_EQ(dialogos.pitidos, 4);
    EXPECT_EQ(MV::ParrafoActual, 3);

    // While the colouring runs, the commands are ignored without a beep.
    MV::NumAciertos = 3;
    MV::Ocupado = true;
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::AciertoActual, 1);
    EXPECT_EQ(dialogos.pitidos, 4);
    MV::Ocupado = false;
}

TEST_F(Parrafos, WalkThroughTopicReferences) {
    MV::RefsTema = {{}, {3, 4}, {8, 9}};
    MV::NumRefsTema = 2;
    MV::RefTemaActual = 1;
    Mostrar(3, Busqueda::Temas);
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::RefTemaActual, 2);
    EXPECT_EQ(MV::ParrafoActual, 8);
    EXPECT_EQ(Vista().Text(), Ventana(8, 9));  // the reference as a whole
    EXPECT_EQ(Panel("TituloBusqueda"), QStringLiteral("Párrafo  2 de  2"));
    MV::ResultadoSiguiente();
    EXPECT_EQ(dialogos.pitidos, 1);
    MV::ResultadoAnterior();
    EXPECT_EQ(Vista().Text(), Ventana(3, 4));
    EXPECT_EQ(Panel("TituloBusqueda"), QStringLiteral("Párrafo  1 de  2"));
}

TEST_F(Parrafos, WithoutASearchModeItOnlyBeeps) {
    Mostrar(4);
    MV::ResultadoSiguiente();
    MV::ResultadoAnterior();
    EXPECT_EQ(dialogos.pitidos, 2);
    EXPECT_EQ(MV::ParrafoActual, 4);
    EXPECT_EQ(MV::TextoPanelBusqueda(3, 17), QStringLiteral("Párrafo  3 de  17"));
}

}  // namespace
}  // namespace morva::prueba
