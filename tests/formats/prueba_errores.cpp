#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "formats/errores.hpp"

namespace {

// Every errno that the calls of the programs (open, read, write, stat, rename, unlink,
// mkdir, mmap, close, fsync, the database engine's file layer, starting a program) can
// give has a Spanish text of its own: none falls through to the code number.
TEST(Errores, EveryErrnoOfFileAndProcessCallsHasItsOwnText) {
    const int numeros[] = {
        EPERM,        ENOENT,       EINTR,     EIO,        ENXIO,     E2BIG,       ENOEXEC,
        EBADF,        EAGAIN,       ENOMEM,    EACCES,     EFAULT,    EBUSY,       EEXIST,
        EXDEV,        ENODEV,       ENOTDIR,   EISDIR,     EINVAL,    ENFILE,      EMFILE,
        ETXTBSY,      EFBIG,        ENOSPC,    ESPIPE,     EROFS,     EMLINK,      EPIPE,
        EDEADLK,      ENAMETOOLONG, ENOLCK,    ENOSYS,     ENOTEMPTY, ELOOP,       ENOLINK,
        EOVERFLOW,    EOPNOTSUPP,   ETIMEDOUT, ESTALE,     EDQUOT,    ENOMEDIUM,   EMEDIUMTYPE,
        ECANCELED,    EUCLEAN,      EREMOTEIO, ECONNRESET, ENETDOWN,  ENETUNREACH, EHOSTUNREACH,
        ECONNREFUSED,
    };
    const std::string sinTexto = morva::MotivoSistema(-12345);
    ASSERT_NE(sinTexto.find("12345"), std::string::npos);
    for (int n : numeros) {
        const std::string texto = morva::MotivoSistema(n);
        EXPECT_FALSE(texto.empty()) << n;
        EXPECT_EQ(texto.find(std::to_string(n)), std::string::npos) << n << ": " << texto;
        EXPECT_NE(texto.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << n;
    }
    // The cases the programs have met, word for word.
    EXPECT_EQ(morva::MotivoSistema(ENOSPC), "el disco está lleno");
    EXPECT_EQ(morva::MotivoSistema(EFBIG), "el archivo pasa del tamaño máximo permitido");
    EXPECT_NE(morva::MotivoSistema(ELOOP).find("enlaces simbólicos"), std::string::npos);
}

}  // namespace
