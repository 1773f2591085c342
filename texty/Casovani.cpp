#include "texty/Casovani.h"

#include "texty/PrubehTextu.h"

#include <algorithm>

TCasovani::TCasovani(TCasovanyText puvodni) : m_puvodni(std::move(puvodni)), m_text(m_puvodni) {
    // The lines are copied here, where the session is made (off the window's thread), and not by the
    // first stamp, so that a stamp costs what one line costs.
    m_text.Radky.detach();
}

bool TCasovani::LzeOznacit(const TCasovanyText& text, int radek) {
    if (radek < 0 || radek >= text.Radky.size() || (text.HlavickaSablony && radek < 2))
        return false;
    const TRadekTextu& r = text.Radky[radek];
    return r.Druh != TDruhRadku::Hlavicka && !r.JePrazdny();
}

int TCasovani::PrvniOznacitelny(int od) const {
    for (int r = std::max(od, 0); r < m_text.Radky.size(); ++r)
        if (LzeOznacit(m_text, r))
            return r;
    return -1;
}

int TCasovani::DalsiRadek() const {
    return m_zpet.isEmpty() ? -1 : PrvniOznacitelny(m_zpet.last().Radek + 1);
}

int TCasovani::Oznacit(qint64 pozice) {
    const int radek = m_zpet.isEmpty() ? PrvniOznacitelny(KotvaTextu(m_text, pozice) + 1) : DalsiRadek();
    if (radek < 0)
        return -1;
    TRadekTextu& cil = m_text.Radky[radek];
    m_zpet.append(TZpet{radek, cil});
    // Cut, not rounded, so that the line is already sung at the tapped moment.
    const qint64 cas = ZapisovatelnyCas(pozice + m_text.Posun);
    if (cil.Druh == TDruhRadku::Casovany) {
        const qint64 posunSlov = cas - *std::min_element(cil.Casy.begin(), cil.Casy.end());
        for (TSlovo& slovo : cil.Slova)
            slovo.Cas = ZapisovatelnyCas(slovo.Cas + posunSlov);
        cil.Casy = {cas};
    } else {
        // The line as it will be read back: whatever follows the new tag is read as a timed line's text.
        // The tag goes behind the byte-order marks that the line may begin with, as the rewriter puts it.
        const qsizetype znacky = cil.Znacky.Od;
        const TCasovanyText novy = RozebratCasovanyText(
            cil.Text.left(znacky) + QString::fromLatin1(ZnackaCasu(cas)) + cil.Text.mid(znacky));
        cil = novy.Radky.first();
    }
    return radek;
}

int TCasovani::Vratit() {
    if (m_zpet.isEmpty())
        return -1;
    const TZpet zpet = m_zpet.takeLast();
    m_text.Radky[zpet.Radek] = zpet.Puvodni;
    return zpet.Radek;
}

void TCasovani::Posunout(int kroky) {
    // Kept to an offset that the file can hold.
    static constexpr qint64 Nejvic = 999999999;
    m_posun = std::clamp(m_posun + kroky * KrokPosunu, m_puvodni.Posun - Nejvic, m_puvodni.Posun + Nejvic);
    m_text.Posun = NovyPosun();
}

QString TCasovani::TextPosunu() const {
    const qint64 desetiny = std::abs(m_posun) / 100;
    const QString velikost = QStringLiteral("%1,%2 s").arg(desetiny / 10).arg(desetiny % 10);
    const QString znamenko = m_posun > 0   ? QStringLiteral("+")
                             : m_posun < 0 ? QStringLiteral("\u2212")
                                           : QString();
    return QStringLiteral("Posun časování: ") + znamenko + velikost;
}

QMap<int, TNoveZnacky> TCasovani::NoveZnacky() const {
    QMap<int, TNoveZnacky> zmeny;
    for (int r = 0; r < m_text.Radky.size(); ++r) {
        const TRadekTextu& ted = m_text.Radky[r];
        const TRadekTextu& predtim = m_puvodni.Radky[r];
        if (ted.Casy == predtim.Casy)
            continue;
        TNoveZnacky nove{ted.Casy, 0};
        if (predtim.Druh != TDruhRadku::Casovany && !ted.Casy.isEmpty())
            // Only the stamp goes in front; a tag that the old text began with stays part of it.
            nove.Casy = {ted.Casy.first()};
        else if (!predtim.Casy.isEmpty() && !ted.Casy.isEmpty())
            nove.PosunSlov = ted.Casy.first() - *std::min_element(predtim.Casy.begin(), predtim.Casy.end());
        zmeny.insert(r, nove);
    }
    return zmeny;
}

bool TCasovani::Zmeneno() const {
    return NovyPosun() != m_puvodni.Posun || !NoveZnacky().isEmpty();
}

QByteArray TCasovani::Prepsat(const QByteArray& puvodniData) const {
    return PrepsatCasovani(puvodniData, NoveZnacky(), NovyPosun());
}
