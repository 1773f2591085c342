#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Sound made ahead of its reader, on a thread of its own: what a costly node (the stretcher) gives is
// made while the output plays what was made before, so that the output hands the server a whole request
// at once without making it in the server's loop, and a busy moment of the machine is covered by what is
// ready.
class TPredstih {
public:
    // Writes whole samples to data, up to maxBajtu; returns the bytes written, 0 once there are no more.
    // Sets posledni when these were the last: the reader then knows the end as it reads them.
    using TVyroba = std::function<qint64(char* data, qint64 maxBajtu, bool& posledni)>;

    // The making thread's nice level, where the system allows one below the ordinary (CAP_SYS_NICE, or an
    // RLIMIT_NICE that allows it, as limits.conf gives an audio group): on a machine whose cores are all
    // busy, an ordinary thread gets too small a share to stretch faster than the song plays after a
    // change. It is no real-time priority: the other threads still get their share, and the making waits
    // on the reader whenever it is ahead, so it never takes more than the sound needs.
    static constexpr int Prednost = -10;

    explicit TPredstih(qint64 kapacitaVzorku);
    ~TPredstih();
    TPredstih(const TPredstih&) = delete;
    TPredstih& operator=(const TPredstih&) = delete;

    // Starts making sound by vyroba, into an empty store.
    void Spustit(TVyroba vyroba);
    bool Bezi() const;
    // Stops making it, once the block in the making is done; what was made is dropped.
    void Zastavit();

    // What is ready, up to maxBajtu; waits only while nothing is ready and more is being made. Nothing
    // before the start.
    qint64 Cist(char* data, qint64 maxBajtu);
    // Samples that Cist gives without waiting; all there will be once the making is over, none before
    // it starts.
    qint64 Pripraveno() const;
    // The making is over and everything made has been read.
    bool Hotovo() const;

private:
    void Vyrabet(TVyroba vyroba);

    const qint64 m_kapacita;
    mutable std::mutex m_zamek;
    std::condition_variable m_pribylo;
    std::condition_variable m_ubylo;
    std::vector<qint16> m_kruh; // m_kapacita samples, from m_cteni on, m_pocet of them ready
    qint64 m_cteni = 0;
    qint64 m_pocet = 0;
    bool m_bezi = false;
    bool m_konec = false;
    bool m_zastavit = false;
    std::thread m_vlakno;
};
