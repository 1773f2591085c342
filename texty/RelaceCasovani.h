#pragma once

#include "texty/Casovani.h"
#include "texty/PrubehTextu.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The timing tapped into one song's lyrics while it plays, and the file it goes into: the stamps and the
// shift of TCasovani over the file's bytes as they were read, saved so that every other byte stays.
class TRelaceCasovani {
public:
    // skladba: the song's name, for the question; soubor: the lyrics file; data: its bytes as read;
    // text: those bytes as RozebratCasovanySoubor reads them.
    TRelaceCasovani(QString skladba, QString soubor, QByteArray data);
    TRelaceCasovani(QString skladba, QString soubor, QByteArray data, TCasovanyText text);

    const QString& Skladba() const { return m_skladba; }
    const QString& Soubor() const { return m_soubor; }
    // Where the timing is saved: the file that was read, unless lyrics read from elsewhere (a ".lrc" file
    // of another program) go into a new lyrics file, which must not be there yet.
    const QString& Cil() const { return m_cil; }
    void NastavitCil(QString cil) { m_cil = std::move(cil); }
    // The lyrics as they would be saved, so a view shows every change at once.
    const TCasovanyText& Text() const { return m_casovani.Text(); }
    const TCasovani& Casovani() const { return m_casovani; }

    // As TCasovani does them.
    int Oznacit(qint64 pozice) { return m_casovani.Oznacit(pozice); }
    int Vratit() { return m_casovani.Vratit(); }
    // Only timed lyrics can come earlier or later: an untimed file would get nothing but an offset line.
    // False (and nothing changes) for those.
    bool Posunout(int kroky);
    QString TextPosunu() const { return m_casovani.TextPosunu(); }

    // Whether saving would change the file.
    bool Zmeneno() const { return m_casovani.Zmeneno(); }
    // Writes the changes into the file whole (ZapsatCelySoubor). Throws TChyba, with the path and the
    // reason, when the file cannot be written or was changed since it was read: the session knows only
    // the old lines, and the file then stays as it is.
    void Ulozit() const;
    // Writes the lyrics with the changes into another file, whole, in place of what it held (the
    // lyrics file itself as Ulozit does). Throws TChyba, with the path and the reason, when it cannot.
    void UlozitDo(const QString& cesta) const;

private:
    QString m_skladba;
    QString m_soubor;
    QString m_cil;
    QByteArray m_data;
    TCasovani m_casovani;
};

// The lyrics of a song as the player shows them.
struct TTextPisne {
    // What the text box shows: the lyrics (their lines cut as ZkratitDlouheRadky cuts them), or a note
    // that the file is missing, cannot be read or is too large.
    QString Zobrazeni;
    // Nothing to time without a file that could be read.
    std::unique_ptr<TRelaceCasovani> Casovani;
    // The course of the session's lyrics as read, made where they are read (a hundred thousand lines
    // take a tenth of a second), for the view that shows them first.
    std::unique_ptr<TPrubehTextu> Prubeh;
    // Where lyrics that are not in the song's own lyrics file came from (a path); empty for that file.
    QString Puvod;
};

// Reads the lyrics file cesta (found as NajitSoubor finds it) of the song skladba.
TTextPisne NacistText(const QString& cesta, const QString& skladba);

// Lyrics given as a file's bytes, as NacistText reads them from the file soubor.
TTextPisne TextZDat(QByteArray data, const QString& skladba, const QString& soubor);

// The lyrics of the song skladba, looked for in this order: its lyrics file txt ("<song>.txt" in the
// lyrics folder; also when it is there but cannot be read, so that the player says why), "<song>.lrc"
// beside it, "<song>.lrc" beside the song's MP3 file mp3 (the ".lrc" named as txt is, without its
// extension). Lyrics from an ".lrc" are timed into a new txt,
// and the ".lrc" stays as it is. Without any of them, what NacistText says of the missing txt.
TTextPisne NacistTextSkladby(const QString& txt, const QString& mp3, const QString& skladba);
