#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A folder's song list read and put in Czech order on a thread of its own, so that a window can be on
// screen before a folder of a hundred thousand songs is read, and a slow disk never holds it up.
class TNacteniSkladeb {
public:
    struct TVysledek {
        QStringList Jmena;     // in Czech order
        QStringList Vynechane; // as TVycetSkladeb::Vynechane
    };

    // hotovo runs on the reading thread once the result is there, not when the reading was stopped.
    TNacteniSkladeb(QString slozka, bool jineFormaty, std::function<void()> hotovo = {});
    // Stops the reading at its next step and waits for the thread.
    ~TNacteniSkladeb();
    TNacteniSkladeb(const TNacteniSkladeb&) = delete;
    TNacteniSkladeb& operator=(const TNacteniSkladeb&) = delete;

    // Waits until the list is ready, the folder proved to hold more than `zaznamu` entries, or `ms`
    // passed; true when the list is ready.
    bool Pockat(qsizetype zaznamu, int ms);
    bool Hotovo() const;
    // The result, once Hotovo; it is taken, not copied.
    TVysledek Prevzit();

private:
    void Cist(const QString& slozka, bool jineFormaty);

    mutable std::mutex m_zamek;
    std::condition_variable m_zmena;
    std::function<void()> m_hotovo;
    qsizetype m_precteno = 0;
    bool m_konec = false;
    bool m_zrusit = false;
    TVysledek m_vysledek;
    // Last: it starts once everything it uses is there.
    std::thread m_vlakno;
};
