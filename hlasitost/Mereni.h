#pragma once

#include "media/Zdroj.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

// What stands for silence: below the absolute gate of EBU R128 (−70 LUFS) nothing is loud at all.
inline constexpr double NejnizsiUroven = -100.0;

// A song's integrated loudness (LUFS) and its true peak (dBTP), by EBU R128.
struct THlasitostSkladby {
    double Lufs = NejnizsiUroven;
    double SpickaDb = NejnizsiUroven;

    bool operator==(const THlasitostSkladby&) const = default;
};

// Measures sound as the outputs play it (44.1 kHz stereo 16-bit) with libebur128: the integrated
// loudness over the gated blocks and the true peak of both channels.
class TMereniHlasitosti {
public:
    TMereniHlasitosti();
    ~TMereniHlasitosti();
    TMereniHlasitosti(const TMereniHlasitosti&) = delete;
    TMereniHlasitosti& operator=(const TMereniHlasitosti&) = delete;

    void Pridat(const qint16* data, qint64 vzorku);
    qint64 Vzorku() const { return m_vzorku; }
    THlasitostSkladby Vysledek() const;

private:
    struct TStav; // libebur128's state, whose type has no name to declare here
    std::unique_ptr<TStav> m_stav;
    qint64 m_vzorku = 0;
};

// Reads zdroj from where it is, up to nejviceVzorku samples (all to its end when negative), and measures
// what it read. Nothing when zastavit (where given) turned true meanwhile.
std::optional<THlasitostSkladby> ZmeritZdroj(TZdrojZvuku& zdroj, qint64 nejviceVzorku = -1,
                                             const std::atomic<bool>* zastavit = nullptr);

// The whole song of an MP3 file, decoded as it plays. Throws TChyba when the file cannot be decoded.
std::optional<THlasitostSkladby> ZmeritSoubor(const QString& soubor,
                                              const std::atomic<bool>* zastavit = nullptr);
