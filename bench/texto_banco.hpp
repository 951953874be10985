// The indexed text the viewer's benchmarks measure: MORVA_BENCH_TEXTO=RUTA.mvi, else the
// Bible that bench/preparar-textos.sh leaves in bench/data/.
#pragma once

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <initializer_list>

namespace morva::banco {

// The descriptor's path, once the files of the set with these extensions are all there;
// empty, after a line that names the first one missing, when one is not.
inline QString TextoDeBanco(const char* programa, std::initializer_list<const char*> extensiones) {
    const QString descriptor =
        qEnvironmentVariable("MORVA_BENCH_TEXTO", QStringLiteral(MORVA_BENCH_DATA "/biblia.mvi"));
    const QString base = descriptor.left(descriptor.size() - 4);
    for (const char* ext : extensiones) {
        if (!QFileInfo::exists(base + QLatin1String(ext))) {
            std::printf(
                "%s: falta %s. Prepare el texto con bash bench/preparar-textos.sh (o indique "
                "otro con MORVA_BENCH_TEXTO=RUTA.mvi); no se mide nada.\n",
                programa, qPrintable(base + QLatin1String(ext)));
            return {};
        }
    }
    return descriptor;
}

}  // namespace morva::banco
