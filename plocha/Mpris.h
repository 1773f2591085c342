#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

enum class TStavPrehravani { Zastaveno, Hraje, Pozastaveno };

// The desktop's media controls (MPRIS): while it lives, the player is offered on the session bus as
// org.mpris.MediaPlayer2.kalvora (another running copy having that name, with ".instance" and the
// process id after it), with the song name as its title and the playing state the window sets. What
// the desktop asks for comes out as signals, already weighed against that state: Play while playing or
// Pause while not playing says nothing, PlayPause says Prehrat or Pozastavit. Stop says Zastavit (the
// window stops and closes, as its Stop does); Next and Previous say Dalsi and Predchozi, offered as the
// window's setlist allows (NastavitSousedy); Seek, SetPosition, OpenUri, Quit and the volume and rate do
// nothing. Without a bus nothing is registered and everything else still works.
class TMpris : public QObject {
    Q_OBJECT

public:
    static inline const QString Nazev = QStringLiteral("org.mpris.MediaPlayer2.kalvora");
    static inline const QString Cesta = QStringLiteral("/org/mpris/MediaPlayer2");

    TMpris(QDBusConnection spojeni, QObject* rodic);
    ~TMpris() override;

    // The session bus when the desktop has one; else a connection to nothing, at once (no bus is ever
    // started for it, as libdbus would try to do on X11).
    static QDBusConnection SpojeniSeSezenim();

    bool JeZaregistrovano() const { return !m_sluzba.isEmpty(); }
    // The bus name held, or empty.
    const QString& Sluzba() const { return m_sluzba; }

    void NastavitSkladbu(const QString& skladba);
    void NastavitStav(TStavPrehravani stav);
    // Milliseconds; 0 for an unknown length, and for no track number.
    void NastavitDelku(qint64 ms);
    void NastavitCislo(int cislo);
    void NastavitSousedy(bool dalsi, bool predchozi);
    void NastavitPozici(std::function<qint64()> ms) { m_pozice = std::move(ms); }
    void OhlasitSkok();
    qint64 PoziceMs() const { return m_pozice ? m_pozice() : 0; }
    bool MaDalsi() const { return m_dalsi; }
    bool MaPredchozi() const { return m_predchozi; }
    const QString& Skladba() const { return m_skladba; }
    TStavPrehravani Stav() const { return m_stav; }

Q_SIGNALS:
    void Prehrat();
    void Pozastavit();
    void Zastavit();
    void Vyzvednout();
    void Dalsi();
    void Predchozi();
    // The adaptor's Seeked, in microseconds.
    void Skoceno(qlonglong mikrosekundy);

private:
    friend class TMprisPrehravac;

    // What the desktop's controls send; the adaptors call these.
    void PrijmoutPlay();
    void PrijmoutPause();
    void PrijmoutPlayPause();
    void PrijmoutStop();
    QVariantMap Metadata() const;
    QString PlaybackStatus() const;
    void OhlasitZmenu(const QString& vlastnost, const QVariant& hodnota);

    QDBusConnection m_spojeni;
    QString m_sluzba;
    QString m_skladba;
    TStavPrehravani m_stav = TStavPrehravani::Zastaveno;
    int m_cisloSkladby = 0;
    qint64 m_delka = 0;
    int m_cislo = 0;
    bool m_dalsi = false;
    bool m_predchozi = false;
    std::function<qint64()> m_pozice;
};
