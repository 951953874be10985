// Windows-1252 bytes of a text as the QString a window or a model shows: one character per
// byte, so that positions in the string stay those of the bytes. The one place where the
// code page of base/cp1252.hpp meets QString on the way in. GUI-free.
#pragma once

#include <QString>
#include <string_view>

namespace morva {

QString DesdeCp1252(std::string_view bytes);

}  // namespace morva
