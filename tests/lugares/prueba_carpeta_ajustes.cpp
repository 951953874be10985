// The settings folder is the same for every program and organisation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "lugares/carpeta_ajustes.hpp"

namespace morva {
namespace {

TEST(CarpetaAjustes, MorvaletEnLaConfiguracionSeaCualSeaElPrograma) {
    QTemporaryDir configuracion;
    ASSERT_TRUE(configuracion.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracion.path()));
    const QString esperada = configuracion.path() + QStringLiteral("/Morvalet/");
    // The viewer, morva-leer (named after its file) and a program with an organisation.
    for (const char* programa : {"Morvalet", "morva-leer", "Indexar"}) {
        for (const char* organizacion : {"", "Morva"}) {
            QCoreApplication::setApplicationName(QString::fromUtf8(programa));
            QCoreApplication::setOrganizationName(QString::fromUtf8(organizacion));
            EXPECT_EQ(CarpetaAjustes(), esperada) << programa << " / " << organizacion;
            EXPECT_EQ(RutaArchivoLectura(), esperada + QStringLiteral("Lectura.ini"));
        }
    }
}

}  // namespace
}  // namespace morva
