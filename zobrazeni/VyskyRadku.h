#pragma once

#include <cstddef>
#include <vector>

// The heights of the lines of a view, stacked from the top: where a line starts and which line stands at
// a height, each in time that grows with the logarithm of the number of lines, also while single lines
// change their height (a line laid out once it comes into sight, a stamped line).
class TVyskyRadku {
public:
    void Nastavit(std::vector<int> vysky);
    void Zmenit(size_t radek, int vyska);

    size_t Pocet() const { return m_vysky.size(); }
    int Vyska(size_t radek) const { return m_vysky[radek]; }
    // The height of the lines above the line radek (of all of them for radek == Pocet()).
    long long Nad(size_t radek) const;
    long long Celkem() const { return Nad(m_vysky.size()); }
    // The line that reaches over the height y: the first whose bottom lies below y; 0 above the top,
    // Pocet() below the bottom.
    size_t RadekNa(long long y) const;

private:
    std::vector<int> m_vysky;
    std::vector<long long> m_strom; // a Fenwick tree of m_vysky, from index 1
};
