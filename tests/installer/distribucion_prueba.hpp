// Fixture of the installer tests: a scratch folder that plays a whole machine. It holds a
// small distribution folder (dist/ with ProgramaW98/ and Textos/), and the system, desktop,
// applications and data folders of the Entorno that the installation is given, so nothing
// outside the scratch folder is touched. The scratch folder sits directly in /tmp, so a
// program folder two levels below it is four levels deep (the limit is five).
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>

#include "installer/entorno.hpp"
#include "installer/instalacion.hpp"
#include "installer/textos.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{\n";
    for (const QString& s : l) *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}

namespace prueba {

namespace textos = morva::instalar::textos;

inline QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void EscribirBytes(const QString& ruta, const QByteArray& bytes,
                          QFileDevice::Permissions permisos = QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(bytes);
    f.close();
    ASSERT_TRUE(f.setPermissions(permisos));
}

inline void FijarFecha(const QString& ruta, const QDateTime& fecha) {
    QFile f(ruta);
    const auto permisos = f.permissions();
    f.setPermissions(permisos | QFileDevice::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << ruta.toStdString();
    ASSERT_TRUE(f.setFileTime(fecha, QFileDevice::FileModificationTime));
    f.close();
    f.setPermissions(permisos);
}

// The log's lines (CR LF ends), without the final empty one.
inline QStringList LineasRegistro(const QString& ruta) {
    QStringList lineas = QString::fromUtf8(LeerBytes(ruta)).split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

// The header: two lines of 36 hyphens around "<date>    HH:mm:ss".
inline void ComprobarCabecera(const QStringList& lineas) {
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QString(36, '-'));
    EXPECT_TRUE(
        lineas[1].contains(QRegularExpression(QStringLiteral("^\\S.*    \\d\\d:\\d\\d:\\d\\d$"))))
        << lineas[1].toStdString();
    EXPECT_EQ(lineas[2], QString(36, '-'));
}

class Maquina : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        raiz_ = tmp_.path();
        dist_ = raiz_ + "/dist/";
        programa_ = dist_ + "ProgramaW98/";
        entorno_.carpetaPersonal = raiz_;
        entorno_.sistema = raiz_ + "/sistema";
        entorno_.escritorio = raiz_ + "/Escritorio";
        entorno_.aplicaciones = raiz_ + "/aplicaciones";
        entorno_.datos = raiz_ + "/datos";
        // Registration is recorded by a script of ours, never the machine's ldconfig.
        registroLlamadas_ = raiz_ + "/llamadas.txt";
        const QString guion = raiz_ + "/registrar.sh";
        EscribirBytes(
            guion, ("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + registroLlamadas_ + "'\n").toUtf8(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        entorno_.registro = {guion, QStringLiteral("-n")};

        const auto ejecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                QFileDevice::ExeOther;
        EscribirBytes(programa_ + "Morvalet", "visor", ejecutable);
        EscribirBytes(programa_ + "Indexar", "indexador", ejecutable);
        // Read-only in the distribution; the copy must be writable.
        EscribirBytes(programa_ + "MorvaPal.mdb", "plantilla", QFileDevice::ReadOwner);
        EscribirBytes(programa_ + "Ayuda/indice.html", "<html>");
        EscribirBytes(programa_ + "Ayuda/Imagenes/a.png", "png");
        for (const char* nombre : {"morvalet.desktop.in", "morvalet-mime.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(MORVA_FUENTE_INSTALADOR "/") + nombre,
                                    programa_ + nombre));
        EscribirBytes(programa_ + "morvalet.png", "icono 256");
        EscribirBytes(programa_ + "morvalet-48.png", "icono 48");

        EscribirBytes(dist_ + "Textos/Huerta.txt", "#L Huerta");
        EscribirBytes(dist_ + "Textos/Huerta.mvi", "Cuaderno de la huerta\r\nTrue\r\n");
        EscribirBytes(dist_ + "Textos/Cartas/Carta1.txt", "#L Cartas");

        morva::plataforma::EstablecerDialogos(&dialogos_);
    }

    void TearDown() override { morva::plataforma::EstablecerDialogos(nullptr); }

    // Libraries of the distribution and of the system, dated against fecha_.
    void PrepararBibliotecas() {
        for (const char* nombre :
             {"libnueva.so.1", "libvieja.so.1", "libreciente.so.1", "libigual.so.1"}) {
            EscribirBytes(programa_ + nombre, QByteArray("nueva ") + nombre);
            FijarFecha(programa_ + nombre, fecha_);
        }
        const QString s = entorno_.sistema + '/';
        EscribirBytes(s + "libvieja.so.1", "vieja");
        FijarFecha(s + "libvieja.so.1", fecha_.addDays(-1));
        EscribirBytes(s + "libreciente.so.1", "reciente");
        FijarFecha(s + "libreciente.so.1", fecha_.addDays(1));
        EscribirBytes(s + "libigual.so.1", "igual");
        FijarFecha(s + "libigual.so.1", fecha_);
        EscribirBytes(s + "libfalta.so.1", "falta");
        FijarFecha(s + "libfalta.so.1", fecha_.addDays(-2));
    }

    std::vector<morva::instalar::Biblioteca> Tabla() const {
        return {{"libnueva.so.1", true},
                {"libvieja.so.1", false},
                {"libreciente.so.1", true},
                {"libigual.so.1", true},
                {"libfalta.so.1", true}};
    }

    QStringList Mensajes() const { return dialogos_.Mensajes(); }

    // The lines the registration script was called with (it runs detached: wait for them).
    QStringList LlamadasRegistro(int esperadas) const {
        QStringList lineas;
        for (int i = 0; i < 100; ++i) {
            lineas =
                QString::fromUtf8(LeerBytes(registroLlamadas_)).split('\n', Qt::SkipEmptyParts);
            if (lineas.size() >= esperadas) break;
            QThread::msleep(50);
        }
        return lineas;
    }

    QTemporaryDir tmp_{QStringLiteral("/tmp/mvi-XXXXXX")};
    QString raiz_, dist_, programa_, registroLlamadas_;
    morva::instalar::Entorno entorno_;
    morva::plataforma::DialogosGuionados dialogos_;
    const QDateTime fecha_{QDate(2021, 3, 14), QTime(9, 26, 53)};
};

}  // namespace prueba
