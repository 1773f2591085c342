/*
 * Brings a key and tempo into their allowed ranges, words them for display and turns the key into
 * a pitch factor.
 */
#include "media/Ladeni.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

TLadeni TLadeni::Omezene() const {
    TLadeni omezene;
    omezene.Pultony = std::clamp(Pultony, NejnizsiTonina, NejvyssiTonina);
    const int tempo = std::clamp(Tempo, NejnizsiTempo, NejvyssiTempo);
    // Rounds to the nearest step: 92 gives 90, 93 gives 95. Both limits are steps themselves, so
    // the result stays in range.
    omezene.Tempo = (tempo + KrokTempa / 2) / KrokTempa * KrokTempa;
    return omezene;
}

QString PopisLadeni(const TLadeni& ladeni, bool kratce) {
    QStringList casti;
    if (ladeni.Pultony != 0) {
        const QString pultony = (ladeni.Pultony > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                                QString::number(std::abs(ladeni.Pultony));
        casti.append(kratce ? pultony : QStringLiteral("Tónina ") + pultony);
    }
    if (ladeni.Tempo != 100) {
        const QString tempo = QString::number(ladeni.Tempo) + QStringLiteral(" %");
        casti.append(kratce ? tempo : QStringLiteral("Tempo ") + tempo);
    }
    return casti.join(QStringLiteral(" · "));
}

double TLadeni::Vyska() const {
    // Twelve semitones double the pitch; +6 gives about 1.414, −6 about 0.707.
    return std::pow(2.0, Pultony / 12.0);
}
