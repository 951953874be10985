// Program start for tests: nothing is started; every start and every look-up is
// recorded, and the answers come from a queue and a table.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/programas.hpp"

namespace morva::plataforma {

class ProgramasGuionados : public Programas {
  public:
    struct Inicio {
        QString programa;
        QStringList argumentos;
    };

    // Answers of IniciarDesacoplado in order; once empty, every start succeeds.
    std::deque<bool> respuestasInicio;
    // Answers of BuscarEnRuta by name; a name not listed is not found ("").
    QMap<QString, QString> rutas;

    std::vector<Inicio> inicios;  // every start asked for, in order
    QStringList buscados;         // every name looked up, in order

    bool IniciarDesacoplado(const QString& programa, const QStringList& argumentos) override;
    QString BuscarEnRuta(const QString& nombre) override;
};

}  // namespace morva::plataforma
