#pragma once

#include "settings/Nastaveni.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Renames a song: its MP3 file and the lyrics files that it has, each by one rename in its own folder,
// never over a file that is there already. When a later rename fails, the earlier ones are undone, so
// the song keeps all its files under the old name or has them all under the new one.
//
// Whatever else keeps something under a song's name (the song played last, the key and tempo of a song;
// song lists, once they are kept) follows through Sledovat: it is told of every rename that was
// done, after the files have their new names.
class TPrejmenovaniSkladby {
public:
    using TSledovani = std::function<void(const QString& stare, const QString& nove)>;

    // The lyrics files that follow the MP3 file, by their extensions; the lyrics folder is looked in
    // for each, in any letter case of the extension (NajitSoubor), and the MP3's folder for the .lrc.
    static const QStringList PriponyTextu;

    void Sledovat(TSledovani sledovani);

    // Renames the song stare, of the folders of ini, to nove (without blanks at its ends) and returns the
    // new name; the same name changes nothing. Throws TChyba, with a text for the user that names the
    // file, when the name cannot be a song's (empty, with "/" or a control character, or beginning with a
    // dot, which would hide it), when a file of the new name is there already, or when a rename fails;
    // the files are then as they were.
    QString Prejmenovat(const TINI& ini, const QString& stare, const QString& nove) const;

private:
    QList<TSledovani> m_sledovani;
};
