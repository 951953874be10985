// Windows-1252 bytes to a QString, one character per byte.
#include <gtest/gtest.h>

#include "lugares/texto_cp1252.hpp"

namespace morva {
namespace {

TEST(DesdeCp1252, UnCaracterPorByte) {
    // Accented letters, the code page's own 0x80-0x9F (quotes, the euro) and an unassigned
    // byte, kept as the C1 control of its value.
    const std::string bytes = "G\xE9nesis \x93\x80\x81";
    const QString texto = DesdeCp1252(bytes);
    EXPECT_EQ(texto.size(), qsizetype(bytes.size()));
    EXPECT_EQ(texto, QString::fromUtf8("Génesis “€\xC2\x81"));
    EXPECT_TRUE(DesdeCp1252({}).isEmpty());
}

}  // namespace
}  // namespace morva
