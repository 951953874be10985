// RichTextBox: the text view of the viewer, a QTextEdit that speaks in the positions
// of the text it was given.
//
// The texts it holds are single-byte texts: one QChar per byte (Windows-1252 decoded,
// see DesdeCp1252 of lugares/texto_cp1252.hpp), carriage return and line feed one character each.
// The invariant every caller relies on: character i of Text() is byte i of the block
// that was written, so SelStart, SelLength, Find and GetLineFromChar are byte offsets
// into it.
//
// QTextDocument turns a CR LF pair into one block break, which would shift every later
// position by one per line. So the view never hands CR to the document: a CR is shown
// as a zero-width space (U+200B) and an LF as the block break, and the text is read
// back by the reverse mapping. Both take one document position each, so the document's
// positions are the text's positions. Typing Enter in an editable view inserts CR LF,
// pasted text gets CR LF line ends, and nothing the program writes ever reaches the
// document unmapped. The caret never rests between the CR and the LF of a pair: moving
// into that place puts it before the CR, or past the LF when it was moving right, and
// Backspace or Delete next to a pair removes both characters.
//
// Display defaults: text written through Text()/SetText() shows in the view's font
// (QWidget::font, set by EstablecerFuenteBase) and in the colours of its palette
// (EstablecerColoresBase); the character formats set through the Sel* operations
// apply to the selection or to what is inserted next at the caret.
#pragma once

#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;

namespace morva {

class RichTextBox : public QTextEdit {
    Q_OBJECT

  public:
    // Options of Find.
    static constexpr int kPalabraCompleta = 2;
    static constexpr int kCoincidirMayusculas = 4;
    static constexpr int kSinSeleccionar = 8;

    explicit RichTextBox(QWidget* parent = nullptr);

    // Whole content; writing replaces content and formatting and puts the caret at 0.
    const QString& Text() const;
    void SetText(const QString& texto);
    // Characters held (the size of Text(), without building it).
    int Longitud() const { return document()->characterCount() - 1; }

    int SelStart() const;
    // Puts the caret at the position (clamped to the text), with nothing selected.
    void SetSelStart(int posicion);
    int SelLength() const;
    // Selects that many characters from SelStart (clamped to the text).
    void SetSelLength(int longitud);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) in the format for insertion.
    void SetSelText(const QString& texto);
    // Sets the font name and size at the caret, then inserts the text there in plain
    // form: no colour or weight of its own, whatever the text before it carries.
    void SetSelTextEnFuente(const QString& texto, const QString& fuente, double puntos);
    // Only "" is meaningful here: removes the selected content with its formatting.
    void SetSelRTF(const QString& rtf);

    QString SelFontName() const;
    void SetSelFontName(const QString& nombre);
    double SelFontSize() const;
    void SetSelFontSize(double puntos);
    int32_t SelColor() const;  // colour number
    void SetSelColor(int32_t color);
    bool SelBold() const;
    void SetSelBold(bool valor);
    bool SelItalic() const;
    void SetSelItalic(bool valor);
    bool SelUnderline() const;
    void SetSelUnderline(bool valor);
    bool SelStrikeThru() const;
    void SetSelStrikeThru(bool valor);
    // Left indent of the paragraphs, in twips; kept across writes of the text.
    void SetSelIndent(int twips);
    int SelIndent() const { return sangriaTwips_; }

    int32_t BackColor() const;
    void SetBackColor(int32_t color);
    // Wrap width in twips from the left edge; 0 wraps at the view's width.
    int RightMargin() const { return margenDerechoTwips_; }
    void SetRightMargin(int twips);
    // True: the user cannot type; the program's own writes still work. A caret is
    // shown and moves with the keys either way.
    bool Locked() const { return bloqueado_; }
    void SetLocked(bool bloqueado);
    const QString& Tag() const { return etiqueta_; }
    void SetTag(const QString& etiqueta) { etiqueta_ = etiqueta; }

    // The scale of the letters on screen (1: the sizes as given). Every size given to the
    // view (base font, inserted text, selection) shows multiplied by it, and SelFontSize
    // gives the size without it: what is printed or saved does not change.
    double Escala() const { return escala_; }
    // Applies a new scale to what the view holds and to what it is given later.
    void SetEscala(double escala);
    // Ctrl with the mouse wheel: told the steps (positive: larger); without it the
    // wheel with Ctrl does nothing.
    std::function<void(int pasos)> RuedaConControl;

    // A second vertical scroll bar, the reading bar, shown in the place of the view's own
    // (which keeps scrolling the view, hidden): its range, value and moves are the
    // caller's (the whole book being read, not only the part the view holds).
    QScrollBar* BarraLectura() const { return barraLectura_; }
    void MostrarBarraLectura(bool mostrar);

    // The font and colours in which written text shows.
    void EstablecerFuenteBase(const QString& nombre, double puntos);
    // The whole font (weight, slant, underline and strike-through too).
    void EstablecerFuenteBase(const QFont& fuente);
    void EstablecerColoresBase(int32_t colorLetra, int32_t colorFondo);
    int32_t ColorLetraBase() const;
    // Passes the character format of every run of text (and of every line end) through
    // cambiar, which returns true when it changed it; changed runs take the new format.
    // A change of format only: no Change signal, the text, caret and selection stay.
    // Runs sharing one format are asked once, and nothing is touched when no format of
    // the document needs a change.
    void CambiarFormatos(const std::function<bool(QTextCharFormat&)>& cambiar);

    // Searches from inicio up to fin (exclusive; -1 = to the end). Options: 2 whole word
    // (the apostrophe counts as a letter), 4 match case, 8 do not select. Letter case is
    // ignored without 4. Returns the position found, or -1.
    int Find(const QString& buscado, int inicio, int fin = -1, int opciones = 0);
    // 0-based number of the displayed line that holds the character at that position.
    int GetLineFromChar(int posicion);
    // Loads a whole file (Windows-1252 bytes) as plain text, to be edited: the view then
    // shows a document of its own whose layout follows each change without walking the
    // rest of the text (DisposicionPlana), until SetText writes again. False when it
    // cannot be read.
    bool LoadFile(const QString& ruta);

    // Delivers a key press to the view as if typed, KeyDown handler included, and
    // returns once the view has handled it.
    void EnviarTecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
                     const QString& texto = QString());

    // KeyDown: called before the view handles a key; returning true consumes the key.
    std::function<bool(int tecla, Qt::KeyboardModifiers modificadores)> KeyDown;

  signals:
    // The text changed (typing, or a write of the program); not emitted for changes
    // of format alone.
    void Change();
    // The caret or the selection moved.
    void SelChange();
    // Characters the text's code page cannot hold were typed (and refused) or pasted (and
    // put in as '?'); caracteres lists them once each.
    void CaracteresNoAdmitidos(const QString& caracteres, bool pegados);

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    bool event(QEvent* evento) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* origen) const override;
    void insertFromMimeData(const QMimeData* origen) override;
    void resizeEvent(QResizeEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

  private:
    void Vigilar(QTextDocument* documento);
    QTextDocument* DocumentoDeEdicion();
    // Shows that document, with the font, options and margins of the one shown before.
    void UsarDocumento(QTextDocument* nuevo);
    void Escribir(const QString& texto);
    void AlCambiarContenido(int posicion, int quitados, int anadidos);
    void AlMoverCursor();
    // True when pos lies between a CR and the LF after it, where no caret may rest.
    bool EntreRetornoYSalto(int pos) const;
    void AplicarSangria();
    void CambiarFormato(const QTextCharFormat& formato);
    QTextCharFormat FormatoEnSeleccion() const;
    void CalcularLineas();

    void ColocarBarraLectura();

    QScrollBar* barraLectura_ = nullptr;
    QTextDocument* lectura_ = nullptr;  // what SetText writes: Qt's rich-text layout
    QTextDocument* edicion_ = nullptr;  // what LoadFile loads, made when first needed
    mutable QString texto_;
    mutable bool textoValido_ = true;
    bool soloFormato_ = false;
    bool escribiendo_ = false;
    bool ajustandoCursor_ = false;
    int posicionAnterior_ = 0;
    bool bloqueado_ = false;
    QString etiqueta_;
    int sangriaTwips_ = 0;
    int margenDerechoTwips_ = 0;
    int ultimoInicio_ = 0;
    int ultimaLongitud_ = 0;
    std::vector<int> primeraLinea_;  // first display line of each block; empty = stale
    int anchoLineas_ = -1;
    double escala_ = 1;
    int ruedaAcumulada_ = 0;
};

// The status bar's word for characters the code page cannot hold: refused when typed, put
// in as '?' when pasted.
QString AvisoCaracteresNoAdmitidos(const QString& caracteres, bool pegados);

// The view's own form of a text and back: CR <-> U+200B, LF <-> block break.
QString TextoAVista(const QString& texto);
QString VistaATexto(QString vista);

}  // namespace morva
