#include "texty/Casovani.h"
#include "texty/CasovanyText.h"
#include "texty/PrubehTextu.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray Fixtura(const QString& jmeno) {
    QFile soubor(QStringLiteral(KALVORA_DATA "/texty/") + jmeno);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// When each line is sung, the offset applied, in the order of singing.
QList<qint64> Zpivano(const TCasovanyText& text) {
    QList<qint64> casy;
    const TPrubehTextu prubeh(text);
    for (const TPrubehTextu::TVyskyt& vyskyt : prubeh.Vyskyty())
        casy.append(vyskyt.Cas);
    return casy;
}

// Three stanzas as a singer writes them: the template header, blank lines between stanzas, an
// indented chorus.
const QByteArray
    Netimovana("Kometa\n======\n\nLetí kometa\nnad krajinou\n\n  Hvězdy září\n  až do rána\n\nTma\n");
const QByteArray
    Casovana("[offset:+200]\n[00:05.00]Letí kometa\n[00:08.00]nad krajinou\n[00:12.00][00:30.00]Refrén\n"
             "[00:15.00]<00:15.00>až <00:15.50>do rána\n\n[00:20.00]Tma\n[00:24.00]\n");

} // namespace

class TestCasovani : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each tap at a position stamps the next line; the table gives the taps and the lines they land on.
    void dalsiRadek_data() {
        QTest::addColumn<QByteArray>("soubor");
        QTest::addColumn<QList<qint64>>("klepnuti");
        QTest::addColumn<QList<int>>("radky");
        QTest::newRow("untimed: header and blank lines skipped")
            << Netimovana << QList<qint64>{1000, 2000, 3000, 4000, 5000, 6000}
            << QList<int>{3, 4, 6, 7, 9, -1};
        QTest::newRow("untimed without a header")
            << QByteArray("\nPrvní\n\nDruhá") << QList<qint64>{0, 100} << QList<int>{1, 3};
        QTest::newRow("timed, before the first line: from the first")
            << Casovana << QList<qint64>{1000, 2000} << QList<int>{1, 2};
        QTest::newRow("timed: after the line sung at the first tap")
            << Casovana << QList<qint64>{7900, 9000, 9500} << QList<int>{3, 4, 6};
        QTest::newRow("timed, the chorus again: after the chorus line")
            << Casovana << QList<qint64>{29900, 31000} << QList<int>{4, 6};
        QTest::newRow("timed, after an empty line: nothing left")
            << Casovana << QList<qint64>{25000} << QList<int>{-1};
        QTest::newRow("headers are skipped")
            << QByteArray("[ti:Kometa]\n[ar:Kalvora]\nLetí") << QList<qint64>{0} << QList<int>{2};
    }
    void dalsiRadek() {
        QFETCH(QByteArray, soubor);
        QFETCH(QList<qint64>, klepnuti);
        QFETCH(QList<int>, radky);
        TCasovani casovani(RozebratCasovanySoubor(soubor));
        QList<int> oznacene;
        for (const qint64 p : klepnuti)
            oznacene.append(casovani.Oznacit(p));
        QCOMPARE(oznacene, radky);
    }

    // A stamp is sung from the tapped moment under the file's offset, and is at once the current line.
    void oznaceniPodlePosunu_data() {
        QTest::addColumn<QByteArray>("soubor");
        QTest::addColumn<qint64>("p");
        QTest::addColumn<QList<qint64>>("zapsano");
        QTest::newRow("no offset, cut to hundredths") << Netimovana << qint64(12349) << QList<qint64>{12340};
        QTest::newRow("positive offset") << Casovana << qint64(1000) << QList<qint64>{1200};
        QTest::newRow("negative offset")
            << QByteArray("[offset:-300]\nLetí") << qint64(12349) << QList<qint64>{12040};
    }
    void oznaceniPodlePosunu() {
        QFETCH(QByteArray, soubor);
        QFETCH(qint64, p);
        QFETCH(QList<qint64>, zapsano);
        TCasovani casovani(RozebratCasovanySoubor(soubor));
        const int radek = casovani.Oznacit(p);
        QCOMPARE(casovani.Text().Radky[radek].Casy, zapsano);
        QCOMPARE(TPrubehTextu(casovani.Text()).Aktualni(p), radek);
    }

    // Undo gives each line the tags it had, any number of times, and then starts again after the line
    // sung at the next tap.
    void vraceni() {
        const TCasovanyText puvodni = RozebratCasovanySoubor(Casovana);
        TCasovani casovani(puvodni);
        QCOMPARE(casovani.Oznacit(6000), 2);
        QCOMPARE(casovani.Oznacit(11000), 3);
        QCOMPARE(casovani.Text().Radky[3].Casy, QList<qint64>{11200});
        QCOMPARE(casovani.DalsiRadek(), 4);
        QVERIFY(casovani.Zmeneno());
        QCOMPARE(casovani.Vratit(), 3);
        QCOMPARE(casovani.Text().Radky[3].Casy, puvodni.Radky[3].Casy);
        QCOMPARE(casovani.DalsiRadek(), 3);
        QCOMPARE(casovani.Vratit(), 2);
        QCOMPARE(casovani.Text().Radky[2].Casy, puvodni.Radky[2].Casy);
        QCOMPARE(casovani.Vratit(), -1);
        QVERIFY(!casovani.Zmeneno());
        QVERIFY(casovani.NoveZnacky().isEmpty());
        QCOMPARE(casovani.Prepsat(Casovana), Casovana);
        QCOMPARE(casovani.Oznacit(16000), 6);
    }

    // A re-tapped line keeps one tag, the new one, and its words keep their place in it.
    void opakovaneKlepnuti() {
        TCasovani casovani(RozebratCasovanySoubor(Casovana));
        QCOMPARE(casovani.Oznacit(11000), 3);
        QCOMPARE(casovani.Oznacit(14000), 4);
        const TRadekTextu& refren = casovani.Text().Radky[3];
        QCOMPARE(refren.Casy, QList<qint64>{11200});
        const TRadekTextu& slova = casovani.Text().Radky[4];
        QCOMPARE(slova.Casy, QList<qint64>{14200});
        QCOMPARE(slova.Slova, (QList<TSlovo>{{14200, 0}, {14700, 3}}));
        QCOMPARE(casovani.NoveZnacky(), (QMap<int, TNoveZnacky>{{3, {{11200}, -800}}, {4, {{14200}, -800}}}));
    }

    void textPosunu_data() {
        QTest::addColumn<int>("kroky");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "Posun časování: 0,0 s";
        QTest::newRow("later") << 3 << "Posun časování: +0,3 s";
        QTest::newRow("earlier") << -3 << "Posun časování: \u22120,3 s";
        QTest::newRow("seconds") << 15 << "Posun časování: +1,5 s";
        QTest::newRow("tens of seconds") << -123 << "Posun časování: \u221212,3 s";
    }
    void textPosunu() {
        QFETCH(int, kroky);
        QFETCH(QString, text);
        TCasovani casovani(RozebratCasovanySoubor(Casovana));
        for (int k = 0; k < std::abs(kroky); ++k)
            casovani.Posunout(kroky > 0 ? 1 : -1);
        QCOMPARE(casovani.TextPosunu(), text);
        QCOMPARE(casovani.Posun(), kroky * TCasovani::KrokPosunu);
    }

    // Later means a smaller "[offset:]"; the view sees the shift at once; back to the file's offset is
    // no change.
    void posun() {
        TCasovani casovani(RozebratCasovanySoubor(Casovana));
        QCOMPARE(TPrubehTextu(casovani.Text()).Aktualni(4800), 1);
        casovani.Posunout(3);
        QCOMPARE(casovani.NovyPosun(), -100);
        QVERIFY(casovani.Zmeneno());
        QCOMPARE(TPrubehTextu(casovani.Text()).Aktualni(4800), -1);
        QCOMPARE(TPrubehTextu(casovani.Text()).Aktualni(5100), 1);
        casovani.Posunout(-3);
        QVERIFY(!casovani.Zmeneno());

        TCasovani bezPosunu(RozebratCasovanySoubor(Netimovana));
        bezPosunu.Posunout(2);
        bezPosunu.Posunout(-2);
        QVERIFY(!bezPosunu.Zmeneno());
        QCOMPARE(bezPosunu.Prepsat(Netimovana), Netimovana);
    }

    // What a session saves is read back as the session's lyrics: the same lines with the same times.
    void zpetneCteni_data() {
        QTest::addColumn<QByteArray>("soubor");
        QTest::addColumn<int>("kroky");
        QTest::newRow("UTF-8, LF, later") << Netimovana << 4;
        QTest::newRow("Windows-1250, CR LF, earlier")
            << QByteArray("Kometa\r\n======\r\n\r\nLet\xED kometa\r\n\r\n  Hv\xEC\x9E"
                          "dy\r\n")
            << -2;
        QTest::newRow("timed, with words and an offset") << Casovana << 7;
    }
    void zpetneCteni() {
        QFETCH(QByteArray, soubor);
        QFETCH(int, kroky);
        TCasovani casovani(RozebratCasovanySoubor(soubor));
        for (const qint64 p : {300, 5123, 9999, 13001, 20007})
            casovani.Oznacit(p);
        casovani.Posunout(kroky);
        const QByteArray novy = casovani.Prepsat(soubor);
        QVERIFY(novy != soubor);
        const TCasovanyText zpet = RozebratCasovanySoubor(novy);
        const TCasovanyText& ocekavany = casovani.Text();
        QCOMPARE(zpet.Posun, ocekavany.Posun);
        auto zpev = [](const TCasovanyText& text) {
            QStringList vysledek;
            const TPrubehTextu prubeh(text);
            for (const auto& vyskyt : prubeh.Vyskyty()) {
                QString radek = QString::number(vyskyt.Cas) + u' ' + text.Radky[vyskyt.Radek].Text;
                for (const TSlovo& slovo : text.Radky[vyskyt.Radek].Slova)
                    radek += QStringLiteral(" <%1@%2>").arg(slovo.Cas).arg(slovo.Zacatek);
                vysledek.append(radek);
            }
            return vysledek;
        };
        QCOMPARE(zpev(zpet), zpev(ocekavany));
        QVERIFY(zpev(zpet).size() >= 2);
    }

    // A byte-order mark doubled at the start of a file, or one in front of a line (two files joined, or
    // what an older save made of the first): the tags behind it count, a shift keeps every line timed
    // and the saved file reads back so.
    void dvojiZnackaPoradi_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QList<qint64>>("zpivano");
        QTest::newRow("two marks at the start") << "dvoji-bom-pred-posunem.txt" << QList<qint64>{1000, 5000};
        QTest::newRow("a mark in front of the second line")
            << "dvoji-bom-po-posunu.txt" << QList<qint64>{1100, 5100};
    }
    void dvojiZnackaPoradi() {
        QFETCH(QString, soubor);
        QFETCH(QList<qint64>, zpivano);
        const QByteArray data = Fixtura(soubor);
        QVERIFY(!data.isEmpty());
        const TCasovanyText text = RozebratCasovanySoubor(data);
        QCOMPARE(Zpivano(text), zpivano);
        TCasovani casovani(text);
        casovani.Posunout(1);
        const QByteArray novy = casovani.Prepsat(data);
        QList<qint64> pozdeji;
        for (const qint64 cas : zpivano)
            pozdeji.append(cas + TCasovani::KrokPosunu);
        QCOMPARE(Zpivano(RozebratCasovanySoubor(novy)), pozdeji);
        // Nothing but the offset changed: the bytes around it are those of the file.
        QCOMPARE(PrepsatCasovani(novy, {}, text.Posun), data);
    }
};

QTEST_GUILESS_MAIN(TestCasovani)
#include "tst_casovani.moc"
