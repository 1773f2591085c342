#pragma once

#include "texty/CasovanyText.h"
#include "texty/PrepisCasovani.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// Timing a song by tapping along while it plays: each tap stamps the next line that holds text with the
// position, a tap can be taken back, and the whole song's lyrics can be shifted in steps of 100 ms.
// Text() is the lyrics as they would be saved, so the view shows every change at once.
class TCasovani {
public:
    explicit TCasovani(TCasovanyText puvodni);

    static constexpr qint64 KrokPosunu = 100;

    // Stamps the next line with the position (ms of the song) so that it is sung from that moment under
    // the file's offset; the stamp replaces every time tag the line had. The first stamp, and the first
    // after every stamp has been taken back, lands on the first line after the line sung at the position
    // (the first line of an untimed song). Returns the stamped line, -1 when no line is left.
    int Oznacit(qint64 pozice);
    // Takes the last stamp back and gives the line the tags it had. Returns that line, -1 when there is
    // no stamp.
    int Vratit();
    // Later by kroky steps of 100 ms (earlier for a negative number).
    void Posunout(int kroky);

    // The session's shift in ms: positive shows the lyrics later.
    qint64 Posun() const { return m_posun; }
    // "Posun časování: +0,3 s" and the like, for the player to show.
    QString TextPosunu() const;
    // Whether saving would change the file.
    bool Zmeneno() const;
    // The next line a stamp would land on, as far as it is known before the first stamp (-1 then).
    int DalsiRadek() const;

    const TCasovanyText& Text() const { return m_text; }
    // What to write: the lines whose tags changed, and the offset ("[offset:]" is positive for earlier).
    QMap<int, TNoveZnacky> NoveZnacky() const;
    qint64 NovyPosun() const { return m_puvodni.Posun - m_posun; }
    // The file's bytes (those the lyrics were read from) with the changes made.
    QByteArray Prepsat(const QByteArray& puvodniData) const;

    // The lines a stamp can land on: those that hold text, without the header lines and the template's
    // title and "=" line.
    static bool LzeOznacit(const TCasovanyText& text, int radek);

private:
    struct TZpet {
        int Radek;
        TRadekTextu Puvodni;
    };

    int PrvniOznacitelny(int od) const;

    TCasovanyText m_puvodni;
    TCasovanyText m_text;
    QList<TZpet> m_zpet;
    qint64 m_posun = 0;
};
