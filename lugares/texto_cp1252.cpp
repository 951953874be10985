/*
 * Decodes each byte alone into one UTF-16 unit, so the string's length and positions match the
 * bytes.
 */
#include "lugares/texto_cp1252.hpp"

#include "base/cp1252.hpp"

namespace morva {

QString DesdeCp1252(std::string_view bytes) {
    QString s(qsizetype(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i)
        s[qsizetype(i)] = QChar(char16_t(DecodificarByte(static_cast<unsigned char>(bytes[i]))));
    return s;
}

}  // namespace morva
