/*
 * Checks the way of a song name from a folder to the list on screen: reading on a background
 * thread, sorting in Czech order, filtering, renaming in place and selecting by keys. A
 * TModelSkladeb holds the names, a TFiltrSkladeb over it shows those that match, and the tests
 * read the rows back through the filter as a view would. Two further subjects stand beside this:
 * completing a folder path and changing the ascent in a font file. The tests share no state; each
 * builds its own models, folders or font bytes. Helpers at the top build small fonts and read
 * single fields back from them.
 */
#include "common/Aplikace.h"
#include "common/NacteniSkladeb.h"
#include "common/Skladby.h"
#include "forms/SeznamSkladeb.h"
#include "tests/Pomocnik.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>

namespace {

QStringList Zobrazene(const QAbstractItemModel& model) {
    QStringList jmena;
    for (int i = 0; i < model.rowCount(); ++i)
        jmena.append(model.index(i, 0).data().toString());
    return jmena;
}

// A TrueType file of nothing but its table directory and the given tables, each 4-byte aligned.
QByteArray Pismo(const QList<std::pair<QByteArray, QByteArray>>& tabulky) {
    // The offset table: version at 0, number of tables at 4. The three search fields from byte 6
    // on stay zero, as do the checksums in the records below, so the result suits code that reads
    // the directory, not one that verifies the font.
    QByteArray hlavicka(12, '\0');
    qToBigEndian<quint32>(0x00010000, hlavicka.data());
    qToBigEndian<quint16>(quint16(tabulky.size()), hlavicka.data() + 4);
    QByteArray adresar, data;
    // Offsets count from the start of the file, so the data starts after the whole directory. With
    // five tables that is 12 + 16 * 5 = 92.
    const qsizetype zacatekDat = 12 + 16 * tabulky.size();
    for (const auto& [znacka, obsah] : tabulky) {
        QByteArray zaznam(16, '\0');
        // The tag must be exactly four bytes, since a replacement of another length would shift
        // the record and all offsets after it.
        zaznam.replace(0, 4, znacka);
        // Must run before the table is appended below: the data gathered so far gives the place
        // where this table will start.
        qToBigEndian<quint32>(quint32(zacatekDat + data.size()), zaznam.data() + 8);
        qToBigEndian<quint32>(quint32(obsah.size()), zaznam.data() + 12);
        adresar += zaznam;
        // The outer remainder turns a padding of 4 into 0. A table of 54 bytes gets (4 - 2) % 4 =
        // 2 zeros, one of 96 gets none. The record above keeps the length without the padding.
        data += obsah + QByteArray((4 - obsah.size() % 4) % 4, '\0');
    }
    return hlavicka + adresar + data;
}

// Makes a table of zeros and sets single big-endian 16-bit fields in it, each given by its byte
// offset. An offset may be at most delka - 2, as the write is not checked.
QByteArray Tabulka(qsizetype delka, const QList<std::pair<qsizetype, quint16>>& hodnoty) {
    QByteArray tabulka(delka, '\0');
    for (const auto& [kde, hodnota] : hodnoty)
        qToBigEndian<quint16>(hodnota, tabulka.data() + kde);
    return tabulka;
}

// Finds the table by walking the directory and reads the 16-bit field at byte kde of it. A missing
// table gives 0xDEAD, a value that no expected field has. The offsets are trusted, so it needs a
// whole file.
quint16 Hodnota(const QByteArray& pismo, const char* znacka, qsizetype kde) {
    const int pocet = qFromBigEndian<quint16>(pismo.constData() + 4);
    for (int i = 0; i < pocet; ++i) {
        const char* zaznam = pismo.constData() + 12 + 16 * i;
        if (QByteArrayView(zaznam, 4) == QByteArrayView(znacka))
            return qFromBigEndian<quint16>(pismo.constData() + qFromBigEndian<quint32>(zaznam + 8) + kde);
    }
    return 0xDEAD;
}

// The length comes from the directory record, not from the data. So a table that was emptied but
// kept its record gives 0, while one without a record gives 0xDEAD.
quint32 DelkaTabulky(const QByteArray& pismo, const char* znacka) {
    const int pocet = qFromBigEndian<quint16>(pismo.constData() + 4);
    for (int i = 0; i < pocet; ++i) {
        const char* zaznam = pismo.constData() + 12 + 16 * i;
        if (QByteArrayView(zaznam, 4) == QByteArrayView(znacka))
            return qFromBigEndian<quint32>(zaznam + 12);
    }
    return 0xDEAD;
}

// head.yMax, hhea.ascender, OS/2 fsSelection and usWinAscent.
QByteArray Tahomoid(quint16 vrchol, quint16 stoupani, quint16 volby) {
    // The tables stand in the order of their tags, as a TrueType directory requires. The ascent
    // goes both to hhea and to usWinAscent. The typographic ascender (68) is 1566 and unitsPerEm
    // (18) is 2048, fixed values by which a test can see that other fields were left as they were.
    return Pismo({{"EBDT", QByteArray(8, 'b')},
                  {"EBLC", QByteArray(8, 'l')},
                  {"OS/2", Tabulka(96, {{62, volby}, {68, 1566}, {74, stoupani}})},
                  {"head", Tabulka(54, {{18, 2048}, {42, vrchol}})},
                  {"hhea", Tabulka(36, {{4, stoupani}})}});
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and "_data". The
// columns are fetched by name and type, so a column and its QFETCH must be changed together.
class TestSkladby : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ceskePoradi_data() {
        QTest::addColumn<QStringList>("jmena");
        QTest::addColumn<QStringList>("poradi");
        // Czech has "ch" as a letter after "h", so Chrudoš follows Hana. Č, Ř, Š and Ž are letters
        // after their plain ones: Čeněk comes after Cyril though "e" is before "y". Á differs from
        // A only when the rest is equal, so Ábel precedes Adam by "b" before "d".
        QTest::newRow("names") << QStringList{"Žofie", "Iva",  "Chrudoš", "Adam",  "Šimon", "Čeněk", "Zita",
                                              "Bára",  "Ábel", "Hana",    "Řehoř", "Dana",  "Cyril"}
                               << QStringList{"Ábel",    "Adam", "Bára",  "Cyril", "Čeněk", "Dana", "Hana",
                                              "Chrudoš", "Iva",  "Řehoř", "Šimon", "Zita",  "Žofie"};
        QTest::newRow("numbers by value") << QStringList{"Píseň 10", "Píseň 2", "Píseň 1", "Píseň 100"}
                                          << QStringList{"Píseň 1", "Píseň 2", "Píseň 10", "Píseň 100"};
        // Case decides last, after the letters: bouda precedes Bouře by "d" before "ř", and only
        // zima and Zima, otherwise equal, are ordered by it, the small letter first.
        QTest::newRow("letter case together")
            << QStringList{"zima", "Bouře", "ámen", "bouda", "Zima", "Anna"}
            << QStringList{"ámen", "Anna", "bouda", "Bouře", "zima", "Zima"};
        QTest::newRow("spaces, signs, numbers, letters")
            << QStringList{"Zima", "1. máj", "(Live)", " Úvod", "-konec-"}
            << QStringList{" Úvod", "-konec-", "(Live)", "1. máj", "Zima"};
        // 02 and 2 have the same value and still need a fixed order; 02 goes first, as it also
        // does when the characters themselves are compared.
        QTest::newRow("leading zeros left out")
            << QStringList{"Píseň 010", "Píseň 9", "Píseň 02", "Píseň 2", "Píseň 0"}
            << QStringList{"Píseň 0", "Píseň 02", "Píseň 2", "Píseň 9", "Píseň 010"};
        QTest::newRow("other scripts after Latin") << QStringList{"Ярослав", "Žofie", "Ábel", "Ωμέγα"}
                                                   << QStringList{"Ábel", "Žofie", "Ωμέγα", "Ярослав"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void ceskePoradi() {
        QFETCH(QStringList, jmena);
        QFETCH(QStringList, poradi);
        SeraditSkladby(jmena);
        QCOMPARE(jmena, poradi);
    }

    // The order is ICU's Czech collation with numbers by value: thousands of names made of Czech letters
    // in both cases, "ch" in its four forms, digits with leading zeros and common signs are put in the
    // same order as ICU puts them (through QCollator, which the program does not use).
    void poradiJakoIcu() {
        // Whole "ch" pieces in each mix of cases stand beside single "c" and "h", so the pair also
        // arises across two pieces. The no-break space, "00" and the typographic quotes make names
        // that differ only in weak ways.
        const QStringList kusy{"a", "á", "A", "Á",  "c", "C", "č", "Č", "ch", "Ch",     "CH", "cH", "h", "H",
                               "e", "é", "ě", "E",  "É", "Ě", "r", "ř", "Ř",  "s",      "š",  "Š",  "z", "ž",
                               "Ž", "u", "ú", "ů",  "Ů", "o", "ó", "ö", "d",  "ď",      "Ď",  "t",  "ť", "n",
                               "ň", "Ň", "i", "í",  "y", "ý", "à", "â", "ä",  "ă",      "å",  "ã",  "ő", "ß",
                               "ø", "Ø", "æ", "ł",  "Ł", "а", "я", "Я", "ω",  "\u00A0", " ",  "-",  "(", ")",
                               ".", ",", "'", "\"", "0", "1", "2", "9", "00", "10",     "–",  "„",  "“", "…",
                               "!", "&", "+", "$",  "_", "@", "`", "^", "~",  "/"};
        // The fixed seed gives the same names in each run, so a failure can be repeated.
        QRandomGenerator nahoda(20261216);
        QStringList jmena;
        for (int i = 0; i < 6000; ++i) {
            QString jmeno;
            // The upper bound is exclusive, so a name has one to six pieces.
            for (int delka = nahoda.bounded(1, 7); delka > 0; --delka)
                jmeno += kusy[nahoda.bounded(int(kusy.size()))];
            jmena.append(jmeno);
        }
        QStringList podleIcu = jmena;
        const QLocale cestina(QLocale::Czech, QLocale::CzechRepublic);
        QCollator icu(cestina);
        icu.setNumericMode(true);
        std::sort(podleIcu.begin(), podleIcu.end(), [&](const QString& a, const QString& b) {
            if (const int rozdil = icu.compare(a, b))
                return rozdil < 0;
            // With numbers by value ICU finds some different names equal, such as those with 0 and
            // 00. The test compares place by place, so ties need one definite order, here by code
            // units.
            return a < b;
        });
        SeraditSkladby(jmena);
        for (qsizetype i = 0; i < jmena.size(); ++i)
            QVERIFY2(jmena[i] == podleIcu[i],
                     qPrintable(QStringLiteral("place %1: \"%2\", ICU has \"%3\" (before it \"%4\")")
                                    .arg(i)
                                    .arg(jmena[i], podleIcu[i], i > 0 ? podleIcu[i - 1] : QString())));
    }

    void filtr_data() {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QStringList>("zobrazene");
        QTest::newRow("empty filter shows all")
            << "" << QStringList{"Žluťoučký kůň", "Kůň a vůz", "Ó, Zlatá Praho", "Píseň 2"};
        QTest::newRow("only spaces show all")
            << "   " << QStringList{"Žluťoučký kůň", "Kůň a vůz", "Ó, Zlatá Praho", "Píseň 2"};
        QTest::newRow("without diacritics") << "zlutoucky kun" << QStringList{"Žluťoučký kůň"};
        QTest::newRow("words in any order") << "kun zlu" << QStringList{"Žluťoučký kůň"};
        QTest::newRow("one word in several") << "KŮŇ" << QStringList{"Žluťoučký kůň", "Kůň a vůz"};
        QTest::newRow("inside a word") << "lat" << QStringList{"Ó, Zlatá Praho"};
        QTest::newRow("letter case") << "ó, zLATÁ" << QStringList{"Ó, Zlatá Praho"};
        // The first word matches two songs, but the second matches none, since the third name has
        // "Praho". One matching word is not enough.
        QTest::newRow("every word must match") << "kun praha" << QStringList{};
        QTest::newRow("no match") << "xyz" << QStringList{};
        QTest::newRow("numbers") << "2" << QStringList{"Píseň 2"};
    }
    void filtr() {
        QFETCH(QString, filtr);
        QFETCH(QStringList, zobrazene);
        TModelSkladeb model;
        TFiltrSkladeb filtrovany(&model);
        model.Nastavit({"Žluťoučký kůň", "Kůň a vůz", "Ó, Zlatá Praho", "Píseň 2"});
        filtrovany.NastavitFiltr(filtr);
        QCOMPARE(Zobrazene(filtrovany), zobrazene);
        // Each shown row stands for its own song, also after typing one letter more and taking it back.
        filtrovany.NastavitFiltr(filtr + u'ů');
        // Going back to the shorter filter has to bring back rows that the longer one dropped, so
        // it cannot be found by narrowing what is shown now.
        filtrovany.NastavitFiltr(filtr);
        QCOMPARE(Zobrazene(filtrovany), zobrazene);
        // The row goes to the song list and back. A mapping left over from the longer filter would
        // lead to another row here, even if the names shown were right.
        for (int i = 0; i < filtrovany.rowCount(); ++i)
            QCOMPARE(filtrovany.mapFromSource(filtrovany.mapToSource(filtrovany.index(i, 0))).row(), i);
    }

    // The words as the filter compares them (already folded by TextProHledani).
    void obsahujeSlova_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("slova");
        QTest::addColumn<bool>("obsahuje");
        // With no words there is nothing that could fail to match, which is why an empty filter
        // shows every song.
        QTest::newRow("no words") << "kun" << QStringList{} << true;
        QTest::newRow("empty text") << "" << QStringList{"a"} << false;
        QTest::newRow("the whole text") << "kun" << QStringList{"kun"} << true;
        QTest::newRow("longer than the text") << "kun" << QStringList{"kune"} << false;
        QTest::newRow("at the end") << "zlaty kun" << QStringList{"kun"} << true;
        QTest::newRow("cut off at the end") << "zlaty ku" << QStringList{"kun"} << false;
        // The try at the first "a" fails on its third unit, and the match starts at the second. A
        // search that skipped the units already compared would miss it.
        QTest::newRow("after a false start") << "aaab" << QStringList{"aab"} << true;
        // The word starts right and fails on its second unit, so finding the first unit alone must
        // not count.
        QTest::newRow("first unit only") << "kxn" << QStringList{"kun"} << false;
        QTest::newRow("every word") << "kun a vuz" << QStringList{"vuz", "kun"} << true;
        QTest::newRow("one word missing") << "kun a vuz" << QStringList{"kun", "voz"} << false;
    }
    void obsahujeSlova() {
        QFETCH(QString, text);
        QFETCH(QStringList, slova);
        QFETCH(bool, obsahuje);
        QCOMPARE(ObsahujeSlova(text, slova), obsahuje);
    }

    // Against QStringView::contains, on texts and words of a small alphabet, so that near misses are many.
    void obsahujeSlovaJakoContains() {
        QRandomGenerator nahoda(29);
        const auto text = [&](int nejvic) {
            QString vysledek;
            // The bound is exclusive, hence the + 1: the length is 0 to nejvic. Empty texts and
            // empty words therefore occur too, and an empty word counts as contained, as with
            // contains.
            for (int i = nahoda.bounded(nejvic + 1); i > 0; --i)
                vysledek.append(QChar(u"ab č"[nahoda.bounded(4)]));
            return vysledek;
        };
        for (int i = 0; i < 20000; ++i) {
            const QString jmeno = text(12);
            const QString slovo = text(4);
            QVERIFY2(ObsahujeSlova(jmeno, {slovo}) == QStringView(jmeno).contains(slovo),
                     qPrintable(QStringLiteral("\"%1\" in \"%2\"").arg(slovo, jmeno)));
        }
    }

    // A new list goes through the filter in effect. A name edited in place is only asked for; the row
    // changes once the song has been renamed, and moves to the new name's place in the order.
    void filtrNovehoSeznamuAUprava() {
        TModelSkladeb model;
        TFiltrSkladeb filtrovany(&model);
        // Set before there are any songs, so the list that comes next must be filtered without
        // another call.
        filtrovany.NastavitFiltr(QStringLiteral("voda"));
        model.Nastavit({"Oheň", "Voda", "Živá voda"});
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Voda", "Živá voda"}));
        QSignalSpy pozadavky(&model, &TModelSkladeb::PrejmenovaniPozadovano);
        // False, because the edit is only passed on as a request; the view must not take the new
        // name as stored.
        QVERIFY(!filtrovany.setData(filtrovany.index(1, 0), QStringLiteral("Mrtvá voda")));
        QCOMPARE(pozadavky.size(), 1);
        // The request names the row in the song list, not the one shown: row 1 under the filter is
        // song 2, since Oheň is hidden. A persistent index keeps following the song if rows move
        // before the renaming is done.
        QCOMPARE(pozadavky.at(0).at(0).value<QPersistentModelIndex>(), QPersistentModelIndex(model.index(2)));
        QCOMPARE(pozadavky.at(0).at(1).toString(), QStringLiteral("Mrtvá voda"));
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Voda", "Živá voda"}));
        // In its place: the row stays.
        QSignalSpy zmeny(&filtrovany, &QAbstractItemModel::dataChanged);
        // Prejmenovat returns the row where the song ends up. The new name no longer contains
        // "voda", yet the row stays shown: a change in place does not put the filter to work
        // again.
        QCOMPARE(model.Prejmenovat(2, QStringLiteral("Živá vodička")), 2);
        QCOMPARE(zmeny.size(), 1);
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Voda", "Živá vodička"}));
        // Before the others: the row moves.
        QCOMPARE(model.Prejmenovat(2, QStringLiteral("Mrtvá voda")), 0);
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Mrtvá voda", "Voda"}));
        // The text to search in has to move along with the name, or a later filter would match the
        // song by a neighbour's words.
        QCOMPARE(TextProHledani(model.ProHledani(0)), QStringLiteral("mrtva voda"));
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Mrtvá voda"));
        // Here the row moves, from before Oheň to after it, and the filter is applied to it: Řeka
        // does not match and disappears, unlike the renaming in place above.
        QCOMPARE(model.Prejmenovat(0, QStringLiteral("Řeka")), 1);
        QCOMPARE(Zobrazene(filtrovany), QStringList{"Voda"});
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("Řeka"));
        QCOMPARE(model.Prejmenovat(1, QStringLiteral("Zátoka")), 2);
        QCOMPARE(model.index(2).data().toString(), QStringLiteral("Zátoka"));
        QVERIFY(filtrovany.flags(filtrovany.index(0, 0)).testFlag(Qt::ItemIsEditable));
    }

    // Filters typed one after another, each one's rows and whether the views were reset for it: only a
    // filter that shows other rows resets them.
    void filtrJenZmenaResetuje_data() {
        QTest::addColumn<QStringList>("filtry");
        QTest::addColumn<QList<QStringList>>("zobrazene");
        QTest::addColumn<QList<bool>>("resety");
        const QStringList vse{"Alfa", "Beta", "Gama", "Omega"};
        // No reset even for the first filter, because the empty filter before it already showed
        // these four rows.
        QTest::newRow("letters that keep every row")
            << QStringList{"a", "a ", "a  a"} << QList<QStringList>{vse, vse, vse}
            << QList<bool>{false, false, false};
        // From "am" to "a" and from "me" to "m" the filter gets wider, and from "a" to "me" it
        // changes altogether, so each step has to be worked out from the full list. Each step
        // changes the rows shown and so resets once.
        QTest::newRow("narrowed and widened again")
            << QStringList{"a", "am", "a", "me", "m", ""}
            << QList<QStringList>{vse, {"Gama"}, vse, {"Omega"}, {"Gama", "Omega"}, vse}
            << QList<bool>{false, true, true, true, true, true};
        QTest::newRow("the same rows for other words")
            << QStringList{"am", "gam", "a gam", "xa"} << QList<QStringList>{{"Gama"}, {"Gama"}, {"Gama"}, {}}
            << QList<bool>{true, false, false, true};
    }
    void filtrJenZmenaResetuje() {
        QFETCH(QStringList, filtry);
        QFETCH(QList<QStringList>, zobrazene);
        QFETCH(QList<bool>, resety);
        TModelSkladeb model;
        TFiltrSkladeb filtrovany(&model);
        model.Nastavit({"Alfa", "Beta", "Gama", "Omega"});
        // Created after the songs are set, so a reset caused by filling the model is not counted.
        QSignalSpy reset(&filtrovany, &QAbstractItemModel::modelReset);
        for (qsizetype i = 0; i < filtry.size(); ++i) {
            reset.clear();
            filtrovany.NastavitFiltr(filtry[i]);
            // The filter is kept as typed, with its spaces, also when the rows did not change and
            // no reset came.
            QCOMPARE(filtrovany.Filtr(), filtry[i]);
            QCOMPARE(Zobrazene(filtrovany), zobrazene[i]);
            QCOMPARE(reset.size(), resety[i] ? 1 : 0);
        }
    }

    // In the list, each key of the filter selects the first song shown, also when the songs shown stay
    // the same; the selection is announced only when it changes.
    void seznamVybiraPrvniPoKazdeKlavese() {
        TStromSkladeb strom;
        strom.resize(400, 300);
        strom.show();
        strom.NastavitSkladby({"Kůň a vůz", "Praha", "Žluťoučký kůň"}, QStringLiteral("Praha"));
        QCOMPARE(strom.VybranyText(), QStringLiteral("Praha"));
        QSignalSpy vyber(&strom, &TStromSkladeb::VyberZmenen);
        const auto napsat = [&](QChar znak) {
            // The key goes to whichever widget has the focus, as a user's would: the first one is
            // typed into the list itself, later ones wherever typing has moved the focus.
            vyber.clear();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &strom,
                            znak.toLatin1());
        };
        strom.setFocus();
        // "k" leaves out Praha, the selected song, so the selection must move to the first of the
        // two that remain.
        napsat(u'k');
        QCOMPARE(strom.PocetZobrazenych(), 2);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Kůň a vůz"));
        QVERIFY(!vyber.isEmpty());
        QTest::keyClick(strom.PoleFiltru(), Qt::Key_Down);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Žluťoučký kůň"));
        // "ku" shows the same two songs as "k", so nothing is reset, yet the selection must return
        // from the second row to the first.
        napsat(u'u');
        QCOMPARE(strom.PocetZobrazenych(), 2);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Kůň a vůz"));
        QVERIFY(!vyber.isEmpty());
        napsat(u'n');
        QCOMPARE(strom.VybranyText(), QStringLiteral("Kůň a vůz"));
        // The first row was already selected, so the key changes nothing and must not announce
        // anything.
        QCOMPARE(vyber.size(), 0);
        QTest::keyClick(strom.PoleFiltru(), Qt::Key_Down);
        // Widened to every song, and Esc: the song selected stays.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(strom.PoleFiltru(), Qt::Key_Backspace);
        QCOMPARE(strom.PocetZobrazenych(), 3);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Kůň a vůz"));
        // Both songs with "kůň" also contain a "z" once folded (vuz, zlutoucky), so two rows are
        // shown and Down reaches the second.
        napsat(u'z');
        QTest::keyClick(strom.PoleFiltru(), Qt::Key_Down);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Žluťoučký kůň"));
        vyber.clear();
        QTest::keyClick(strom.PoleFiltru(), Qt::Key_Escape);
        QCOMPARE(strom.PocetZobrazenych(), 3);
        QCOMPARE(strom.VybranyText(), QStringLiteral("Žluťoučký kůň"));
        // The song stays the same, but its row goes from 1 under the filter to 2 in the full list,
        // and this is expected to be announced.
        QVERIFY(!vyber.isEmpty());
    }

    // A name changed in place counts for the filters after it, also for one shown before the change.
    void filtrPoPrejmenovani() {
        TModelSkladeb model;
        TFiltrSkladeb filtrovany(&model);
        model.Nastavit({"Alfa", "Beta", "Gama"});
        filtrovany.NastavitFiltr(QStringLiteral("al"));
        QCOMPARE(Zobrazene(filtrovany), QStringList{"Alfa"});
        // Shows all three songs, so that Beta is matched against a filter once before it is
        // renamed. A result remembered for the old name would then hide Bal below.
        filtrovany.NastavitFiltr(QStringLiteral("a"));
        QCOMPARE(model.Prejmenovat(1, QStringLiteral("Bal")), 1);
        filtrovany.NastavitFiltr(QStringLiteral("al"));
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Alfa", "Bal"}));
        // Gama is hidden by "al" at this moment. Its new name has no "a", so the wider filter must
        // not bring it back on the strength of the old one.
        QCOMPARE(model.Prejmenovat(2, QStringLiteral("Gong")), 2);
        filtrovany.NastavitFiltr(QStringLiteral("a"));
        QCOMPARE(Zobrazene(filtrovany), (QStringList{"Alfa", "Bal"}));
    }

    // The sign @ stands for the temporary folder, whose path is known only when the test runs.
    void slozkaProCesty_data() {
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<QString>("pro");
        QTest::newRow("existing folder without the delimiter") << "@/Hudba"
                                                               << "@/Hudba/";
        QTest::newRow("existing folder with it") << "@/Hudba/"
                                                 << "@/Hudba/";
        QTest::newRow("Czech letters and spaces") << "@/Písně a texty"
                                                  << "@/Písně a texty/";
        // An empty value must stay empty: with a delimiter added it would become "/", the root
        // folder.
        QTest::newRow("not configured") << ""
                                        << "";
        // Only an existing folder gets the delimiter; another value comes back as it was written.
        QTest::newRow("no such folder") << "@/Nic"
                                        << "@/Nic";
        QTest::newRow("a file is no folder") << "@/Hudba/Kometa.mp3"
                                             << "@/Hudba/Kometa.mp3";
    }
    void slozkaProCesty() {
        QFETCH(QString, hodnota);
        QFETCH(QString, pro);
        QTemporaryDir koren;
        QVERIFY(QDir().mkpath(koren.filePath(QStringLiteral("Písně a texty"))));
        // The rows with @/Hudba rely on this call for that folder too, as mkpath makes only the
        // other one.
        ZapsatSoubor(koren.filePath(QStringLiteral("Hudba/Kometa.mp3")), "x");
        hodnota.replace(u'@', koren.path());
        pro.replace(u'@', koren.path());
        QCOMPARE(SlozkaProCesty(hodnota), pro);
    }

    void vyskaPisma_data() {
        QTest::addColumn<QByteArray>("pismo");
        QTest::addColumn<quint16>("stoupani");
        QTest::addColumn<quint16>("volby");
        QTest::addColumn<bool>("bezBitmap");
        // The top of the bounding box above the declared ascent becomes the ascent.
        QTest::newRow("marks above the ascent")
            << Tahomoid(2389, 2049, 0xC0) << quint16(2389) << quint16(0x40) << true;
        // The outline top 1900 is under the ascent 2049, so the ascent is not lowered to it. The
        // embedded bitmaps are still dropped.
        QTest::newRow("ascent already enough")
            << Tahomoid(1900, 2049, 0x20) << quint16(2049) << quint16(0x20) << true;
        const QByteArray bezOs2 =
            Pismo({{"head", Tabulka(54, {{42, 2389}})}, {"hhea", Tabulka(36, {{4, 2049}})}});
        QTest::newRow("no OS/2 table, left alone") << bezOs2 << quint16(2049) << quint16(0xDEAD) << false;
        // The tables start at 92 and OS/2 takes bytes 108 to 204, so 200 bytes end inside it, and
        // head and hhea lie wholly past the end although the directory names them.
        QTest::newRow("cut short, left alone")
            << Tahomoid(2389, 2049, 0xC0).left(200) << quint16(0xDEAD) << quint16(0xDEAD) << false;
    }
    void vyskaPisma() {
        QFETCH(QByteArray, pismo);
        QFETCH(quint16, stoupani);
        QFETCH(quint16, volby);
        QFETCH(bool, bezBitmap);
        const QByteArray upravene = PismoSCelymiZnaky(pismo);
        // The size must stay, as the font is changed in place: the offsets in the directory then
        // still hold.
        QCOMPARE(upravene.size(), pismo.size());
        if (!bezBitmap) {
            // A font that cannot be changed as a whole comes back byte for byte, not with some of
            // its tables changed.
            QCOMPARE(upravene, pismo);
            return;
        }
        QCOMPARE(Hodnota(upravene, "hhea", 4), stoupani);
        QCOMPARE(Hodnota(upravene, "OS/2", 74), stoupani);
        // 0xC0 becomes 0x40: bit 7, which tells a renderer to use the typographic ascender, is
        // cleared, and bit 6 for the regular style stays. With bit 7 set, the 1566 checked next
        // would be used instead of the raised ascent.
        QCOMPARE(Hodnota(upravene, "OS/2", 62), volby);
        QCOMPARE(Hodnota(upravene, "OS/2", 68), quint16(1566));
        // EBLC is the index of the embedded bitmaps and EBDT their data. Their records stay in the
        // directory with length 0, so glyphs are drawn from the outlines, which the new ascent is
        // measured for.
        QCOMPARE(DelkaTabulky(upravene, "EBLC"), 0u);
        QCOMPARE(DelkaTabulky(upravene, "EBDT"), 0u);
        QCOMPARE(Hodnota(upravene, "head", 18), quint16(2048));
    }

    // The Tahoma that the program loads: every Czech letter's outline ends below the declared ascent,
    // which it did not in the file as installed.
    // The folder read on its own thread gives the songs in Czech order and what it left out, and says
    // it is done once, after the result is there.
    void nacteniNaPozadi_data() {
        QTest::addColumn<QByteArrayList>("soubory");
        QTest::addColumn<bool>("jineFormaty");
        QTest::addColumn<QStringList>("jmena");
        QTest::addColumn<int>("vynechanych");
        // The extension counts in any letter case and is cut off the name. The hidden file and the
        // text file are passed over without being reported, hence 0 left out.
        QTest::newRow("songs among other files")
            << QByteArrayList{"Zima.mp3", "chata.MP3", "Hora.mp3", ".skryta.mp3", "text.txt", "Řeka.Mp3"}
            << false << QStringList{"Hora", "chata", "Řeka", "Zima"} << 0;
        // Only .mp3 is cut off; songs of other formats keep their extension in the name.
        QTest::newRow("other formats on")
            << QByteArrayList{"b.flac", "a.mp3", "c.wav"} << true << QStringList{"a", "b.flac", "c.wav"} << 0;
        QTest::newRow("other formats off")
            << QByteArrayList{"b.flac", "a.mp3"} << false << QStringList{"a"} << 0;
        // A name in Windows-1250, as an archive from Windows leaves it.
        QTest::newRow("name not in UTF-8")
            << QByteArrayList{"dobr\xe1.mp3", "Kometa.mp3"} << false << QStringList{"Kometa"} << 1;
        QTest::newRow("empty folder") << QByteArrayList{} << false << QStringList{} << 0;
    }
    void nacteniNaPozadi() {
        QFETCH(QByteArrayList, soubory);
        QFETCH(bool, jineFormaty);
        QFETCH(QStringList, jmena);
        QFETCH(int, vynechanych);
        QTemporaryDir slozka;
        // The bytes of each name as they stand, which QFile would not keep for a name not in UTF-8.
        for (const QByteArray& nazev : soubory) {
            std::FILE* soubor = std::fopen((QFile::encodeName(slozka.path()) + '/' + nazev).constData(), "w");
            QVERIFY(soubor);
            std::fclose(soubor);
        }
        // A folder with a song's extension must not be listed; it is in each row's folder, so even
        // the empty one tests this.
        QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("Složka.mp3")));
        // Declared outside the block, as the reader's thread adds to it through a reference until
        // the reader is gone. It is atomic because two threads use it.
        std::atomic<int> hotovo = 0;
        TNacteniSkladeb::TVysledek vysledek;
        {
            TNacteniSkladeb nacteni(slozka.path() + u'/', jineFormaty, [&] { ++hotovo; });
            QVERIFY(nacteni.Pockat(1 << 20, 30000));
            QVERIFY(nacteni.Hotovo());
            vysledek = nacteni.Prevzit();
        }
        QCOMPARE(vysledek.Jmena, jmena);
        QCOMPARE(vysledek.Vynechane.size(), vynechanych);
        // Checked after the reader is destroyed: the call comes only after the result is there, so
        // just after the waiting it might not have been made yet.
        QCOMPARE(hotovo.load(), 1);
    }

    // A folder that is gone gives an empty list; a reading dropped at once never says it is done after
    // it was dropped.
    void nacteniBezSlozkyAZruseni() {
        std::atomic<int> hotovo = 0;
        {
            TNacteniSkladeb nacteni(QStringLiteral("/neni/takova/slozka/"), false, [&] { ++hotovo; });
            // A missing folder is not an error to wait out: the reading ends, gives no names and
            // still says once that it is done.
            QVERIFY(nacteni.Pockat(0, 30000));
            QVERIFY(nacteni.Prevzit().Jmena.isEmpty());
        }
        QCOMPARE(hotovo.load(), 1);
        QTemporaryDir velka;
        for (int i = 0; i < 3000; ++i)
            QVERIFY(QFile(velka.filePath(QStringLiteral("p%1.mp3").arg(i))).open(QIODevice::WriteOnly));
        std::atomic<int> velkaHotova = 0;
        {
            // Destroyed at the end of this block without any waiting; the many files above make it
            // likely that the reading is still going on.
            TNacteniSkladeb nacteni(velka.path() + u'/', false, [&] { ++velkaHotova; });
        }
        const int poZruseni = velkaHotova.load();
        // Both 0 and 1 are right, as the reading may have finished before it was dropped. What
        // matters is that the number does not grow during the wait that follows.
        QVERIFY(poZruseni <= 1);
        QTest::qWait(50);
        QCOMPARE(velkaHotova.load(), poZruseni);
    }

    void tahomaZeSystemu() {
        QFile soubor(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        // A missing font fails the test instead of skipping it, so the machine that runs it must
        // have the package.
        QVERIFY2(soubor.open(QIODevice::ReadOnly), "fonts-wine is missing");
        const QByteArray puvodni = soubor.readAll();
        const QString pismena = QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
        // The font as installed goes first and is expected to fail the measure, which shows that
        // the measure does notice letters that are too high.
        for (const bool upraveno : {false, true}) {
            const QRawFont pismo(upraveno ? PismoSCelymiZnaky(puvodni) : puvodni, 64);
            QVERIFY(pismo.isValid());
            qreal vrchol = 0;
            // In a glyph's path y grows downwards from the baseline, so the top is negative and
            // its opposite is the height above the baseline. The highest of all the letters is
            // kept.
            for (const quint32 znak : pismo.glyphIndexesForString(pismena))
                vrchol = std::max(vrchol, -pismo.pathForGlyph(znak).boundingRect().top());
            // One comparison for both passes: the highest letter must fit under the ascent exactly
            // when the font has been changed.
            QCOMPARE(vrchol <= pismo.ascent(), upraveno);
        }
    }
};

// Creates a QApplication, which the list widget and the raw fonts need; a main function without a
// GUI would not do here.
QTEST_MAIN(TestSkladby)
#include "tst_skladby.moc"
