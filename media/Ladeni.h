#pragma once

#include <QString>

#include <atomic>

// A song's key and tempo as the singer sets them: semitones from the original key, −6 to +6, and the
// tempo in percent of the original, 50 to 150, in steps of 5.
struct TLadeni {
    static constexpr int NejnizsiTonina = -6;
    static constexpr int NejvyssiTonina = 6;
    static constexpr int NejnizsiTempo = 50;
    static constexpr int NejvyssiTempo = 150;
    static constexpr int KrokTempa = 5;

    int Pultony = 0;
    int Tempo = 100;

    bool JePuvodni() const { return Pultony == 0 && Tempo == 100; }
    // Within the ranges above, the tempo on its steps.
    TLadeni Omezene() const;
    // Rubber Band's factors: the pitch scale, and the time ratio (the output's length to the input's).
    double Vyska() const;
    double PomerCasu() const { return 100.0 / Tempo; }

    bool operator==(const TLadeni&) const = default;
};

// What differs from the original, as the player shows it: "Tónina −2", "Tempo 90 %", both with " · "
// between them; empty for the original. Kratce: "−2", "90 %", for beside a song's name.
QString PopisLadeni(const TLadeni& ladeni, bool kratce = false);

// The key and tempo that the playing sets and the sound's thread reads, without a lock.
class TNastaveniLadeni {
public:
    TLadeni Cist() const { return {m_pultony.load(), m_tempo.load()}; }
    void Nastavit(const TLadeni& ladeni) {
        m_pultony = ladeni.Pultony;
        m_tempo = ladeni.Tempo;
    }

private:
    std::atomic<int> m_pultony{0};
    std::atomic<int> m_tempo{100};
};
