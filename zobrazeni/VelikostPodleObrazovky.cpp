#include "zobrazeni/VelikostPodleObrazovky.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace {

// Widths grow with the size about in proportion, so the lines widest at one size are the candidates at
// every size: a text of many thousand lines is measured in full once.
constexpr int Kandidatu = 8;
constexpr int MericiVelikost = 48;

QFont VeVelikosti(QFont pismo, int velikost) {
    pismo.setPointSize(velikost);
    return pismo;
}

int Sirka(const QString& radek, const QFont& pismo, const QPaintDevice* zarizeni) {
    QFont tucne = pismo;
    tucne.setBold(true);
    return std::max(QFontMetrics(pismo, zarizeni).size(Qt::TextExpandTabs, radek).width(),
                    QFontMetrics(tucne, zarizeni).size(Qt::TextExpandTabs, radek).width());
}

QStringList NejdelsiRadky(const QStringList& radky, const QFont& pismo, const QPaintDevice* zarizeni) {
    const QFontMetrics metriky(VeVelikosti(pismo, MericiVelikost), zarizeni);
    std::vector<std::pair<int, qsizetype>> sirky;
    sirky.reserve(size_t(radky.size()));
    for (qsizetype i = 0; i < radky.size(); ++i)
        sirky.emplace_back(metriky.size(Qt::TextExpandTabs, radky[i]).width(), i);
    const size_t pocet = std::min<size_t>(sirky.size(), Kandidatu);
    std::partial_sort(sirky.begin(), sirky.begin() + qsizetype(pocet), sirky.end(), std::greater<>());
    QStringList nejdelsi;
    for (size_t i = 0; i < pocet; ++i)
        nejdelsi.append(radky[sirky[i].second]);
    return nejdelsi;
}

} // namespace

bool VejdeSe(const QStringList& radky, const QFont& pismo, int velikost, QSize plocha,
             const QPaintDevice* zarizeni, int radku) {
    const QFont font = VeVelikosti(pismo, velikost);
    if (qint64(radku) * QFontMetrics(font, zarizeni).lineSpacing() > plocha.height())
        return false;
    return std::all_of(radky.begin(), radky.end(),
                       [&](const QString& radek) { return Sirka(radek, font, zarizeni) <= plocha.width(); });
}

int VelikostPodleObrazovky(const QStringList& radky, const QFont& pismo, QSize plocha,
                           const QPaintDevice* zarizeni, int radku) {
    const QStringList nejdelsi = NejdelsiRadky(radky, pismo, zarizeni);
    // The largest size that fits, by halving: what fits at a size fits at every smaller one.
    int dobra = NejmensiVelikost;
    int spatna = NejvetsiVelikost + 1;
    while (spatna - dobra > 1) {
        const int stred = (dobra + spatna) / 2;
        if (VejdeSe(nejdelsi, pismo, stred, plocha, zarizeni, radku))
            dobra = stred;
        else
            spatna = stred;
    }
    return dobra;
}
