#pragma once

#include <QDBusConnection>
#include <QString>

#include <memory>

// Keeps the screen awake while a song is on stage: asks the desktop's screensaver on the session bus
// (org.freedesktop.ScreenSaver) not to blank the screen or sleep, or, where the desktop offers only that,
// its portal (org.freedesktop.portal.Inhibit), and gives that back. Nothing waits for the bus, and
// without a bus or without either service nothing happens and nothing fails. What is held is given back
// also when this object goes, and a hold the desktop grants only after it was given back is returned as
// soon as it arrives.
class TBdeniObrazovky {
public:
    static inline const QString Sluzba = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString Cesta = QStringLiteral("/org/freedesktop/ScreenSaver");
    static inline const QString Duvod = QStringLiteral("Kalvora: přehrávání skladby");
    static inline const QString SluzbaPortalu = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString CestaPortalu = QStringLiteral("/org/freedesktop/portal/desktop");

    explicit TBdeniObrazovky(QDBusConnection spojeni);
    ~TBdeniObrazovky();
    TBdeniObrazovky(const TBdeniObrazovky&) = delete;
    TBdeniObrazovky& operator=(const TBdeniObrazovky&) = delete;

    void Zabranit();
    void Uvolnit();
    // The desktop has granted the hold and it has not been given back.
    bool JeZabraneno() const;

private:
    struct TStav;
    std::shared_ptr<TStav> m_stav; // shared with a reply still on its way
};
