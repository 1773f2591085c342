#pragma once

#include "media/Ukonceni.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN for a test that has talked to the sound server: the test's objects and the application
// are torn down as usual, then the process ends without the libraries' exit-time destructors (see
// UkoncitProces), so a finished run never aborts on its way out.
#define KALVORA_TEST_SE_ZVUKEM(TridaTestu)                                                                   \
    int main(int argc, char** argv) {                                                                        \
        const int vysledek = [&] {                                                                           \
            QApplication aplikace(argc, argv);                                                               \
            aplikace.setAttribute(Qt::AA_Use96Dpi, true);                                                    \
            TridaTestu test;                                                                                 \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            return QTest::qExec(&test, argc, argv);                                                          \
        }();                                                                                                 \
        UkoncitProces(vysledek);                                                                             \
    }
