#pragma once

#include "media/Dekoder.h"

#include <QIODevice>

#include <memory>

// The decoded sound of one file as a read-only stream, for an output to pull from.
class TDekodujiciZdroj : public QIODevice {
    Q_OBJECT

public:
    explicit TDekodujiciZdroj(std::unique_ptr<TDekoder> dekoder, QObject* rodic = nullptr);

    const TDekoder& Dekoder() const { return *m_dekoder; }
    void Posunout(qint64 vzorek) { m_dekoder->Posunout(vzorek); }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_dekoder->JeNaKonci(); }

protected:
    qint64 readData(char* data, qint64 maxBajtu) override { return m_dekoder->Cist(data, maxBajtu); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<TDekoder> m_dekoder;
};
