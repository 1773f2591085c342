#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class QThread;
class TPametHlasitosti;

// Measures songs one after another on a thread of its own at the lowest priority, so that it takes only
// what the program and the desktop leave: the songs put first (Predradit), then those of Merit, and keeps
// what it measured in the cache, which it saves now and then and when it ends. A song already measured as
// its file is now is only counted. Postup tells the window how far it is; nothing here waits for the
// thread but the destructor, which stops it within a block of sound.
class TMereniNaPozadi : public QObject {
    Q_OBJECT

public:
    explicit TMereniNaPozadi(std::shared_ptr<TPametHlasitosti> pamet, QObject* rodic = nullptr);
    ~TMereniNaPozadi() override;

    // The songs to measure (files): they take the place of those not yet measured, and the count starts
    // anew.
    void Merit(const QStringList& soubory);
    // These first, before the rest (those not among the songs to measure are added to them).
    void Predradit(const QStringList& soubory);

    int Hotovo() const { return m_hotovo; }
    int Celkem() const { return m_celkem; }

Q_SIGNALS:
    // Queued, on the object's thread: hotovo of celkem songs are measured (or could not be).
    void Postup(int hotovo, int celkem);

private:
    void Pracovat();
    void Oznamit(quint64 kolo, int hotovo, int celkem);

    std::shared_ptr<TPametHlasitosti> m_pamet;
    std::unique_ptr<QThread> m_vlakno;
    // Shared with the thread, under m_zamek.
    std::mutex m_zamek;
    std::condition_variable m_podminka;
    std::deque<QString> m_fronta;
    quint64 m_kolo = 0; // each Merit starts a new count; a report of an older one is dropped
    int m_celkemVKole = 0;
    int m_hotovoVKole = 0;
    bool m_konec = false;
    std::atomic<bool> m_zastavit{false};
    // As last reported, on the object's thread.
    int m_hotovo = 0;
    int m_celkem = 0;
};
