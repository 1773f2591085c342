/*
 * Keeps line heights in a Fenwick tree, where i & (~i + 1), the lowest set bit of i, is both the
 * number of lines entry i sums and the step between entries.
 */
#include "zobrazeni/VyskyRadku.h"

#include <utility>

void TVyskyRadku::Nastavit(std::vector<int> vysky) {
    m_vysky = std::move(vysky);
    m_strom.assign(m_vysky.size() + 1, 0);
    for (size_t i = 1; i <= m_vysky.size(); ++i) {
        // Children have lower indexes, so entry i is complete before it is added to its parent (6
        // to 8).
        m_strom[i] += m_vysky[i - 1];
        if (const size_t rodic = i + (i & (~i + 1)); rodic <= m_vysky.size())
            m_strom[rodic] += m_strom[i];
    }
}

void TVyskyRadku::Zmenit(size_t radek, int vyska) {
    const long long o = vyska - m_vysky[radek];
    m_vysky[radek] = vyska;
    for (size_t i = radek + 1; i <= m_vysky.size(); i += i & (~i + 1))
        m_strom[i] += o;
}

long long TVyskyRadku::Nad(size_t radek) const {
    long long soucet = 0;
    for (size_t i = radek; i > 0; i -= i & (~i + 1))
        soucet += m_strom[i];
    return soucet;
}

size_t TVyskyRadku::RadekNa(long long y) const {
    if (y < 0)
        return 0;
    // The most lines from the top whose heights add up to no more than y.
    size_t radku = 0;
    size_t krok = 1;
    while (krok * 2 <= m_vysky.size())
        krok *= 2;
    // With heights 10, 20, 30 and y 30, step 2 takes two lines and leaves 0; step 1 fails, giving
    // 2.
    for (; krok > 0; krok /= 2) {
        if (radku + krok <= m_vysky.size() && m_strom[radku + krok] <= y) {
            radku += krok;
            y -= m_strom[radku];
        }
    }
    return radku;
}
