/*
 * Takes over a decoder and opens at once for unbuffered reading.
 */
#include "media/DekodujiciZdroj.h"

TDekodujiciZdroj::TDekodujiciZdroj(std::unique_ptr<TDekoder> dekoder, QObject* rodic)
    : QIODevice(rodic), m_dekoder(std::move(dekoder)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}
