#pragma once

// Shared by the fuzz harnesses. Each harness is one fuzz_<name>.cpp that defines
// LLVMFuzzerTestOneInput and checks, with KONTROLA, what must hold for every input.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken rule ends the run at once, so that libFuzzer keeps the input and a replay test fails.
#define KONTROLA(podminka)                                                                                   \
    do {                                                                                                     \
        if (!(podminka)) {                                                                                   \
            std::fprintf(stderr, "%s:%d: KONTROLA selhala: %s\n", __FILE__, __LINE__, #podminka);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// A real file with the input, for the code that reads by path; one folder for the whole run.
inline QString SouborSVstupem(const QByteArray& data, const char* jmeno) {
    static QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QString::fromUtf8(jmeno));
    QFile soubor(cesta);
    KONTROLA(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate));
    KONTROLA(soubor.write(data) == data.size());
    return cesta;
}

inline QByteArray Vstup(const uint8_t* data, size_t velikost) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(velikost));
}
