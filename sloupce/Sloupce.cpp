/*
 * Decides from line counts and pixel sizes whether a text stays in one column, splits in two or
 * turns into pages, keeping no state between calls. The RozdelitNaSloupce overloads all end in the
 * one that takes the longest width as a function, which picks the split. NaStranky then checks
 * that split against the lines a column really holds, and the page functions work out what a page
 * shows, how far it turns and where the last one starts.
 */
#include "sloupce/Sloupce.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

bool JePrazdny(const QString& radek) {
    return radek.trimmed().isEmpty();
}

TRozdeleniSloupcu JedenSloupec(qsizetype pocet) {
    return {false, int(pocet), int(pocet), false, false};
}

} // namespace

TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, int vyskaRadku, const TSirkaRadku& sirka,
                                    QSize pohled) {
    // Passed on as a function, so no line is measured unless the text is taller than the view.
    const auto nejdelsi = [&] {
        int nejvic = 0;
        for (const QString& radek : radky)
            nejvic = std::max(nejvic, sirka(radek));
        return nejvic;
    };
    return RozdelitNaSloupce(radky, vyskaRadku, nejdelsi, pohled);
}

TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, int vyskaRadku,
                                    const std::function<int()>& nejdelsiRadek, QSize pohled) {
    // Blank lines at the end show nothing, so they neither make the text taller nor end a column.
    const qsizetype pocet = ZobrazeneRadky(radky);
    // The product is taken in 64 bits, as a very long text could overflow an int. A text exactly
    // as high as the view still fits.
    if (pocet < 2 || vyskaRadku <= 0 || qint64(pocet) * vyskaRadku <= pohled.height())
        return JedenSloupec(radky.size());
    if (pohled.width() < 2 * qint64(nejdelsiRadek()))
        return JedenSloupec(radky.size());

    // Every run of blank lines with text on both sides is a stanza boundary.
    qsizetype nejlepsiKonec = -1;
    qsizetype nejlepsiZacatek = -1;
    qsizetype nejlepsiVyska = pocet;
    bool text = false;
    for (qsizetype i = 0; i < pocet;) {
        if (!JePrazdny(radky[i])) {
            text = true;
            ++i;
            continue;
        }
        const qsizetype konec = i;
        while (JePrazdny(radky[i]))
            ++i; // stops at the last line, which is not blank
        // Blank lines before the first text are no boundary: the first column would be empty.
        if (!text)
            continue;
        const qsizetype vyska = std::max(konec, pocet - i);
        // <= : of two equal splits, the later one, which leaves the first column the longer.
        if (vyska <= nejlepsiVyska) {
            nejlepsiVyska = vyska;
            nejlepsiKonec = konec;
            nejlepsiZacatek = i;
        }
    }
    const qsizetype vejdeSe = pohled.height() / vyskaRadku;
    // With 30 lines, 12 to a column and the only blank line at index 2, the taller column has 27
    // lines: more than 12, and 81 is more than 60, so the middle split 15 and 15 is used.
    if (nejlepsiKonec > 0 && (nejlepsiVyska <= vejdeSe || 3 * nejlepsiVyska <= 2 * pocet))
        return {true, int(nejlepsiKonec), int(nejlepsiZacatek), false, false};
    const int polovina = int((pocet + 1) / 2);
    return {true, polovina, polovina, true, false};
}

TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, const QFontMetrics& metriky, QSize pohled) {
    return RozdelitNaSloupce(
        radky, metriky.lineSpacing(),
        [&metriky](const QString& radek) { return metriky.size(Qt::TextExpandTabs, radek).width(); }, pohled);
}

int ZobrazeneRadky(const QStringList& radky) {
    qsizetype pocet = radky.size();
    while (pocet > 0 && JePrazdny(radky[pocet - 1]))
        --pocet;
    return int(pocet);
}

TRozdeleniSloupcu NaStranky(const TRozdeleniSloupcu& rozdeleni, const QStringList& radky, int vejdeSe) {
    if (!rozdeleni.Dva || rozdeleni.Stranky)
        return rozdeleni;
    const int pocet = ZobrazeneRadky(radky);
    vejdeSe = std::max(1, vejdeSe);
    if (std::max(rozdeleni.KonecPrvniho, pocet - rozdeleni.ZacatekDruheho) <= vejdeSe)
        return rozdeleni;
    // With 23 lines, 12 to a column and a stanza split into 14 and 8, the first column is too
    // tall, but 23 is within 24, so the split moves to 12 and 11. Rounding the half up still keeps
    // it within vejdeSe.
    if (pocet <= 2 * qint64(vejdeSe)) {
        const int polovina = (pocet + 1) / 2;
        return {true, polovina, polovina, true, false};
    }
    return {true, 0, 0, false, true};
}

int KrokStranky(int naSloupec) {
    // At least 1, so a page turn moves forward even when naSloupec is 0.
    return std::max(1, 2 * naSloupec - 1);
}

TStrankaSloupcu StrankaSloupcu(int pocet, int naSloupec, int zacatek) {
    naSloupec = std::max(1, naSloupec);
    // A start beyond the text gives an empty page at its end, not indices outside the lines.
    const int od = std::clamp(zacatek, 0, std::max(0, pocet));
    const int konec = int(std::min<qint64>(pocet, qint64(od) + naSloupec));
    const int po = int(std::min<qint64>(pocet, qint64(konec) + naSloupec));
    return {od, konec, po};
}

int PosledniStranka(int pocet, int naSloupec) {
    naSloupec = std::max(1, naSloupec);
    const qint64 zbyva = qint64(pocet) - 2 * qint64(naSloupec);
    if (zbyva <= 0)
        return 0;
    const qint64 krok = KrokStranky(naSloupec);
    // Rounds up to whole turns, so paging from the top lands exactly here. With 50 lines and 10 to
    // a column, 30 remain after the first page; at 19 a turn that takes two, so the last page
    // starts at 38.
    return int((zbyva + krok - 1) / krok * krok);
}
