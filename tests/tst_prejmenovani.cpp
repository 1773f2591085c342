// Renaming a song's files, without a window: real files in a temporary folder.

#include "common/Chyba.h"
#include "prehravani/Prejmenovani.h"
#include "tests/Pomocnik.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A lyrics folder whose path is so long that the song's lyrics file can be reached under its old name
// (Šumava.txt) but not under "Šumava live.txt": the longest path the system takes is 4095 bytes.
QString HlubokaSlozka(const QString& zaklad) {
    // Worked in UTF-8 bytes, since the limit counts bytes and Š takes two. "Šumava.txt" is 11
    // bytes, so the folder with its closing slash gets 4095 - 11 - 2 = 4082. The old path is then
    // 4093 bytes and fits; "Šumava live.txt" is 16 bytes and makes 4098, which doesn't.
    const qsizetype delka = 4095 - QByteArray("Šumava.txt").size() - 2;
    const qsizetype zbyva = delka - zaklad.toUtf8().size();
    // Taking 2 off first leaves at least 2 bytes for the first folder, so its name is never empty;
    // it gets 1 to 201 letters, under the usual 255-byte limit for one name. With a base of 30
    // bytes, zbyva is 4052 and celych 20; the first name has 4052 - 4020 - 1 = 31 letters, and 32
    // + 20 * 201 gives 4052 again.
    const qsizetype celych = (zbyva - 2) / 201;
    QString slozka = zaklad + QString(zbyva - 201 * celych - 1, u'p') + u'/';
    for (qsizetype i = 0; i < celych; ++i)
        slozka += QString(200, u'h') + u'/';
    return slozka;
}

// Every file of both folders after a rename, as "M/name=content" or "T/name=content", sorted.
QStringList Soubory(const TINI& ini) {
    // Name and content together tell which file ended where: a file that was overwritten shows up
    // as a wrong content, not only as a missing name. Hidden files are listed too, so one left
    // behind under a dot name would fail the comparison.
    QStringList nalezeno;
    for (const auto& [predpona, slozka] : {std::pair{u'M', ini.ZdrojMP3}, std::pair{u'T', ini.ZdrojTXT}}) {
        QDirIterator polozky(slozka, QDir::Files | QDir::Hidden);
        while (polozky.hasNext()) {
            polozky.next();
            // The prefix must become a QString first: two char16_t values joined by + would be
            // added as numbers.
            nalezeno.append(QString(predpona) + u'/' + polozky.fileName() + u'=' +
                            QString::fromUtf8(PrecistSoubor(polozky.filePath())));
        }
    }
    // The directory iterator promises no order, so both this list and the expected one are sorted
    // before they are compared.
    nalezeno.sort();
    return nalezeno;
}

} // namespace

// Qt Test runs each test once for every row of the _data slot of the same name. Each run makes its
// own temporary folder and its own renamer, so rows share nothing and can be added or moved
// freely. A row is judged by the files on disk, the returned name or the error text, and what the
// watcher was told.
class TestPrejmenovani : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Files: "M/" the MP3 folder, "T/" the lyrics folder; each holds its own path as its content. After
    // the rename: every file as "path=content". The message: %M and %T the folders.
    void prejmenovat_data() {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("nove");
        QTest::addColumn<bool>("hlubokeTexty");
        QTest::addColumn<QStringList>("potom");
        // An empty text means that the rename must succeed; any other text is the whole message of
        // the TChyba expected.
        QTest::addColumn<QString>("chyba");
        QTest::newRow("MP3 only") << QStringList{"M/Šumava.mp3", "M/Kometa.mp3"} << "Šumava live" << false
                                  << QStringList{"M/Kometa.mp3=M/Kometa.mp3",
                                                 "M/Šumava live.mp3=M/Šumava.mp3"}
                                  << "";
        QTest::newRow("MP3 and lyrics")
            << QStringList{"M/Šumava.mp3", "T/Šumava.txt", "T/Kometa.txt"} << "Šumava live" << false
            << QStringList{"M/Šumava live.mp3=M/Šumava.mp3", "T/Kometa.txt=T/Kometa.txt",
                           "T/Šumava live.txt=T/Šumava.txt"}
            << "";
        QTest::newRow("MP3, lyrics and .lrc files in both folders")
            << QStringList{"M/Šumava.mp3", "M/Šumava.lrc", "T/Šumava.txt", "T/Šumava.lrc"} << "Šumava live"
            << false
            << QStringList{"M/Šumava live.lrc=M/Šumava.lrc", "M/Šumava live.mp3=M/Šumava.mp3",
                           "T/Šumava live.lrc=T/Šumava.lrc", "T/Šumava live.txt=T/Šumava.txt"}
            << "";
        // The extension is matched in any letter case, and each file keeps its own spelling of it.
        QTest::newRow("extensions in capitals")
            << QStringList{"M/Šumava.MP3", "T/Šumava.Txt"} << "Šumava live" << false
            << QStringList{"M/Šumava live.MP3=M/Šumava.MP3", "T/Šumava live.Txt=T/Šumava.Txt"} << "";
        QTest::newRow("blanks at the ends") << QStringList{"M/Šumava.mp3"} << "  Šumava live " << false
                                            << QStringList{"M/Šumava live.mp3=M/Šumava.mp3"} << "";
        // A change of case alone is still a rename: the watcher must be told, and the song's own
        // file must not count as one already using the new name.
        QTest::newRow("only the letter case") << QStringList{"M/Šumava.mp3"} << "šumava" << false
                                              << QStringList{"M/šumava.mp3=M/Šumava.mp3"} << "";
        QTest::newRow("the same name")
            << QStringList{"M/Šumava.mp3", "T/Šumava.txt"} << "Šumava" << false
            << QStringList{"M/Šumava.mp3=M/Šumava.mp3", "T/Šumava.txt=T/Šumava.txt"} << "";
        QTest::newRow("an MP3 file of the new name")
            << QStringList{"M/Šumava.mp3", "M/Šumava live.mp3"} << "Šumava live" << false
            << QStringList{"M/Šumava live.mp3=M/Šumava live.mp3", "M/Šumava.mp3=M/Šumava.mp3"}
            << "Skladbu nelze přejmenovat: soubor %MŠumava live.mp3 už existuje.";
        // The message gives the file as it is spelled on the disk, .MP3, not as the new name would
        // have it.
        QTest::newRow("an MP3 file of the new name in capitals")
            << QStringList{"M/Šumava.mp3", "M/Šumava live.MP3"} << "Šumava live" << false
            << QStringList{"M/Šumava live.MP3=M/Šumava live.MP3", "M/Šumava.mp3=M/Šumava.mp3"}
            << "Skladbu nelze přejmenovat: soubor %MŠumava live.MP3 už existuje.";
        // A clash in the lyrics folder alone refuses the whole rename, so the MP3 must keep its
        // old name as well.
        QTest::newRow("lyrics of the new name")
            << QStringList{"M/Šumava.mp3", "T/Šumava.txt", "T/Šumava live.txt"} << "Šumava live" << false
            << QStringList{"M/Šumava.mp3=M/Šumava.mp3", "T/Šumava live.txt=T/Šumava live.txt",
                           "T/Šumava.txt=T/Šumava.txt"}
            << "Skladbu nelze přejmenovat: soubor %TŠumava live.txt už existuje.";
        // Shared by the rows below whose rename must leave both files as they were.
        const QStringList obe{"M/Šumava.mp3", "T/Šumava.txt"};
        const QStringList obeBezZmeny{"M/Šumava.mp3=M/Šumava.mp3", "T/Šumava.txt=T/Šumava.txt"};
        QTest::newRow("a slash") << obe << "AC/DC" << false << obeBezZmeny
                                 << "Název skladby nesmí obsahovat znak „/“.";
        // Blanks at the ends are cut off before the check, so two spaces count as an empty name.
        QTest::newRow("empty") << obe << "  " << false << obeBezZmeny << "Název skladby nesmí být prázdný.";
        QTest::newRow("a dot first")
            << obe << ".Šumava" << false << obeBezZmeny
            << "Název skladby nesmí začínat tečkou: skladba by se v seznamu neukázala.";
        QTest::newRow("a line break") << obe << "Šumava\nlive" << false << obeBezZmeny
                                      << "Název skladby nesmí obsahovat konec řádku ani jiné řídicí znaky.";
        // Without its MP3 file the song can't be renamed, and the lyrics must not be moved on
        // their own.
        QTest::newRow("the MP3 file is gone") << QStringList{"T/Šumava.txt"} << "Šumava live" << false
                                              << QStringList{"T/Šumava.txt=T/Šumava.txt"}
                                              << "Soubor %MŠumava.mp3 nelze přejmenovat: soubor neexistuje.";
        // The deep lyrics folder lets the old path work but not the new one. The files expected
        // are the unchanged ones, so an MP3 already renamed has to get its old name back.
        QTest::newRow("the lyrics' rename fails, after the MP3's")
            << obe << "Šumava live" << true << obeBezZmeny
            << "Soubor %TŠumava.txt nelze přejmenovat: název je příliš dlouhý. Skladba zůstala beze změny.";
    }
    void prejmenovat() {
        QFETCH(QStringList, soubory);
        QFETCH(QString, nove);
        QFETCH(bool, hlubokeTexty);
        QFETCH(QStringList, potom);
        QFETCH(QString, chyba);
        const QTemporaryDir zaklad;
        const TINI ini{zaklad.filePath(QStringLiteral("mp3/")),
                       hlubokeTexty ? HlubokaSlozka(zaklad.filePath(QStringLiteral("texty/")))
                                    : zaklad.filePath(QStringLiteral("texty/")),
                       false};
        QVERIFY(QDir().mkpath(ini.ZdrojMP3) && QDir().mkpath(ini.ZdrojTXT));
        // Skips the two characters of "M/" or "T/"; the folder paths already end with a slash.
        const auto cesta = [&](const QString& soubor) {
            return (soubor.startsWith(u'M') ? ini.ZdrojMP3 : ini.ZdrojTXT) + soubor.mid(2);
        };
        for (const QString& soubor : soubory)
            ZapsatSoubor(cesta(soubor), soubor.toUtf8());

        TPrejmenovaniSkladby prejmenovani;
        // Each call of the watcher adds one "old>new" entry, so a missing, repeated or wrong call
        // shows in the comparison below.
        QStringList sledovano;
        prejmenovani.Sledovat(
            [&](const QString& stare, const QString& nova) { sledovano.append(stare + u'>' + nova); });
        QString nazev;
        try {
            nazev = prejmenovani.Prejmenovat(ini, QStringLiteral("Šumava"), nove);
            // Reached only when nothing was thrown, so a row that expects an error fails here.
            QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
        } catch (const TChyba& e) {
            // A row that expects success has an empty text, so an unexpected error fails here and
            // its message is printed.
            QCOMPARE(e.Text(), QString(chyba)
                                   .replace(QLatin1String("%M"), ini.ZdrojMP3)
                                   .replace(QLatin1String("%T"), ini.ZdrojTXT));
        }
        // The watcher hears only of a real change: an error or the same name leaves its list
        // empty.
        const bool prejmenovano = chyba.isEmpty() && nove.trimmed() != QStringLiteral("Šumava");
        // After an error nazev was never assigned, and so compares equal to the empty string.
        QCOMPARE(nazev, chyba.isEmpty() ? nove.trimmed() : QString());
        QCOMPARE(sledovano,
                 prejmenovano ? QStringList{QStringLiteral("Šumava>") + nove.trimmed()} : QStringList());

        potom.sort();
        QCOMPARE(Soubory(ini), potom);
    }

    // A song of another format, named with its extension: the extension stays, typed or not, and its
    // lyrics (those of the name without it) follow unless another song file has that name too.
    void prejmenovatJinyFormat_data() {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("nove");
        // The name that the call must return, with its extension; empty when the rename must be
        // refused.
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QStringList>("potom");
        QTest::newRow("FLAC, lyrics and .lrc")
            << QStringList{"M/Šumava.flac", "M/Šumava.lrc", "T/Šumava.txt"} << "Šumava live"
            << "Šumava live.flac"
            << QStringList{"M/Šumava live.flac=M/Šumava.flac", "M/Šumava live.lrc=M/Šumava.lrc",
                           "T/Šumava live.txt=T/Šumava.txt"};
        // The typed extension is recognised in any letter case and not doubled, and the file keeps
        // its own .flac.
        QTest::newRow("the extension typed in capitals")
            << QStringList{"M/Šumava.flac"} << "Šumava live.FLAC"
            << "Šumava live.flac" << QStringList{"M/Šumava live.flac=M/Šumava.flac"};
        // Šumava.txt also belongs to Šumava.mp3, which stays; moving it would leave that song
        // without lyrics.
        QTest::newRow("lyrics shared with the MP3")
            << QStringList{"M/Šumava.mp3", "M/Šumava.flac", "T/Šumava.txt"} << "Kometa"
            << "Kometa.flac"
            << QStringList{"M/Kometa.flac=M/Šumava.flac", "M/Šumava.mp3=M/Šumava.mp3",
                           "T/Šumava.txt=T/Šumava.txt"};
        QTest::newRow("a FLAC of the new name")
            << QStringList{"M/Šumava.flac", "M/Kometa.flac"} << "Kometa"
            << "" << QStringList{"M/Kometa.flac=M/Kometa.flac", "M/Šumava.flac=M/Šumava.flac"};
    }
    void prejmenovatJinyFormat() {
        QFETCH(QStringList, soubory);
        QFETCH(QString, nove);
        QFETCH(QString, nazev);
        QFETCH(QStringList, potom);
        const QTemporaryDir zaklad;
        const TINI ini{zaklad.filePath(QStringLiteral("mp3/")), zaklad.filePath(QStringLiteral("texty/")),
                       false};
        QVERIFY(QDir().mkpath(ini.ZdrojMP3) && QDir().mkpath(ini.ZdrojTXT));
        for (const QString& soubor : soubory)
            ZapsatSoubor((soubor.startsWith(u'M') ? ini.ZdrojMP3 : ini.ZdrojTXT) + soubor.mid(2),
                         soubor.toUtf8());
        TPrejmenovaniSkladby prejmenovani;
        QStringList sledovano;
        prejmenovani.Sledovat(
            [&](const QString& stare, const QString& nova) { sledovano.append(stare + u'>' + nova); });
        try {
            QCOMPARE(prejmenovani.Prejmenovat(ini, QStringLiteral("Šumava.flac"), nove), nazev);
            QCOMPARE(sledovano, QStringList{QStringLiteral("Šumava.flac>") + nazev});
        } catch (const TChyba& e) {
            // Only a row with an empty nazev may end here. The message is fixed to Kometa.flac, so
            // another refused row would need a text of its own.
            QVERIFY2(nazev.isEmpty(), qPrintable(e.Text()));
            QCOMPARE(e.Text(), QStringLiteral("Skladbu nelze přejmenovat: soubor %1Kometa.flac už existuje.")
                                   .arg(ini.ZdrojMP3));
        }
        potom.sort();
        QCOMPARE(Soubory(ini), potom);
    }
};

// Needs no display, as it runs on QCoreApplication. The .moc include has to stay after the class,
// because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_GUILESS_MAIN(TestPrejmenovani)
#include "tst_prejmenovani.moc"
