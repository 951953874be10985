// The whole-word rule that the find in a source text and the view's find share.
#include <gtest/gtest.h>

#include "lugares/buscar_texto.hpp"

namespace morva {
namespace {

struct CasoPalabra {
    const char16_t* texto;
    qsizetype posicion;
    qsizetype largo;
    bool completa;
};

TEST(PalabraCompleta, SoloCuandoNingunVecinoEsLetraDePalabra) {
    const CasoPalabra casos[] = {
        {u"casa", 0, 4, true},            // the whole text
        {u"la casa.", 3, 4, true},        // a blank before, a stop after
        {u"(casa)", 1, 4, true},          // brackets are not letters
        {u"casas", 0, 4, false},          // a letter after
        {u"encasa", 2, 4, false},         // a letter before
        {u"casa1", 0, 4, false},          // a figure after
        {u"2casa", 1, 4, false},          // a figure before
        {u"l'casa", 2, 4, false},         // the apostrophe counts as a letter
        {u"casa_", 0, 4, false},          // so does '_'
        {u"\u00f1casa", 1, 4, false},     // and an accented letter
        {u"casa\u00e1", 0, 4, false},     // on either side
        {u"casa-casa", 5, 4, true},       // a hyphen separates words
        {u"casa\u200bcasa", 0, 4, true},  // the view's stand-in for CR is no letter
    };
    for (const CasoPalabra& c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(EsPalabraCompleta(texto, c.posicion, c.largo), c.completa)
            << texto.toStdString() << " en " << c.posicion;
    }
}

}  // namespace
}  // namespace morva
