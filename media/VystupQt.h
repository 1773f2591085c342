#pragma once

#include "media/ZvukovyVystup.h"

#include <QAudioDevice>
#include <QThread>

#include <memory>
#include <mutex>

class QAudioSink;
class QTimer;
class TZdrojProSink;

// Lives on the output's own thread: the sink pulls the decoded sound there, so a busy window never
// makes the sound stutter.
class TJadroVystupuQt : public QObject {
    Q_OBJECT

public:
    // The position is published in pozice, which outlives this object.
    explicit TJadroVystupuQt(TPoziceZvuku& pozice);
    ~TJadroVystupuQt() override;

    void Otevrit(const QAudioDevice& zarizeni, std::unique_ptr<TRetezec> retezec);
    void Spustit(quint64 pozadavek);
    void Zastavit();
    void Posunout(qint64 vzorek);
    void Zavrit();
    // From the device's thread: the position reads vzorek until the seek queued after it is done.
    void OhlasitPosun(qint64 vzorek);

Q_SIGNALS:
    void Dohrano(quint64 pozadavek);
    void Selhalo(quint64 pozadavek);
    void DelkaZmenena(qint64 vzorku);

private:
    void Sledovat();
    qint64 PrehranoVeZvuku() const;
    void Skoncit(qint64 prehrano);
    void Zverejnit(qint64 vzorek);

    TPoziceZvuku& m_pozice;
    std::unique_ptr<TRetezec> m_retezec;
    std::unique_ptr<TZdrojProSink> m_zdroj;
    std::unique_ptr<QAudioSink> m_sink; // after m_zdroj: it reads from it until it is gone
    std::unique_ptr<QTimer> m_hlidac;
    qint64 m_prehrano = 0;
    quint64 m_pozadavek = 0;
    bool m_hraje = false;
    std::mutex m_zamekPozice; // between a seek asked for and the position published
    int m_posunu = 0;         // seeks asked for and not done yet
};

// Plays into the sound server with Qt's QAudioSink, pulled from the chain on a thread of its own.
class TVystupQt : public TZvukovyVystup {
    Q_OBJECT

public:
    explicit TVystupQt(QObject* rodic = nullptr);
    ~TVystupQt() override;

    void Otevrit(std::unique_ptr<TRetezec> retezec) override;
    // Qt's sound devices are asked for on the output's own thread.
    bool OtevritKdekoli() const override { return false; }
    void Spustit(quint64 pozadavek) override;
    void Zastavit() override;
    void Posunout(qint64 vzorek) override;
    // QAudioSink cannot rewrite what it holds: the sink starts again at what is heard, with a gap
    // as short as a seek's.
    void Prepnout() override;

private:
    // Runs prikaz on the output's thread and waits for it; what it throws is thrown here.
    template <typename F> void VJadru(F&& prikaz);

    QThread m_vlakno;
    std::unique_ptr<TJadroVystupuQt> m_jadro;
};
