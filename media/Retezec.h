#pragma once

#include "media/Zdroj.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A processing step between the source and the output (a gain, a change of key or tempo): a source
// that reads from the one before it. The default passes the sound through unchanged.
class TUzel : public TZdrojZvuku {
public:
    // The chain gives every node its input before the first read.
    void Pripojit(TZdrojZvuku& vstup) { m_vstup = &vstup; }

    qint64 Cist(char* data, qint64 maxBajtu) override { return m_vstup->Cist(data, maxBajtu); }
    void Posunout(qint64 vzorek) override { m_vstup->Posunout(vzorek); }
    qint64 Vzorek() const override { return m_vstup->Vzorek() - Latence(); }
    qint64 DelkaVzorku() const override { return m_vstup->DelkaVzorku(); }
    bool JeNaKonci() const override { return m_vstup->JeNaKonci(); }
    double Rychlost() const override { return m_vstup->Rychlost(); }
    qint64 Pripraveno() const override { return m_vstup->Pripraveno(); }

protected:
    TZdrojZvuku& Vstup() const { return *m_vstup; }

private:
    TZdrojZvuku* m_vstup = nullptr;
};

// The way from a source to an output: the source, and the nodes after it in order (none by default).
// An output reads the chain as its source and counts what it has played; the chain tells which sample
// of the song that was, and keeps the bookkeeping that every output needs: whether the song's length
// changed and whether it has been heard to its end.
//
// Used by one thread at a time: the output's.
class TRetezec final : public TZdrojZvuku {
public:
    explicit TRetezec(std::unique_ptr<TZdrojZvuku> zdroj);
    ~TRetezec() override;

    // A node after the last one; before the first read.
    void Pridat(std::unique_ptr<TUzel> uzel);

    qint64 Cist(char* data, qint64 maxBajtu) override;
    void Posunout(qint64 vzorek) override;
    qint64 Vzorek() const override { return Vystup().Vzorek(); }
    qint64 DelkaVzorku() const override { return m_zdroj->DelkaVzorku(); }
    bool JeNaKonci() const override { return Vystup().JeNaKonci(); }
    // Of all the nodes together.
    qint64 Latence() const override;
    double Rychlost() const override { return Vystup().Rychlost(); }
    qint64 Pripraveno() const override { return Vystup().Pripraveno(); }

    // The song's sample where the present stretch began: at the open or at the last seek.
    qint64 ZacatekUseku() const { return m_zacatek; }
    // Samples read since then.
    qint64 PrectenoUseku() const { return m_precteno; }
    // The song's sample that the output sample number vystupnich of the present stretch carries: what
    // has been heard once that many samples have been played. Never before the stretch's start (what a
    // node gives before the source's first sample counts as that start) nor after the last sample read.
    qint64 VzorekPrehraneho(qint64 vystupnich) const;

    // For nodes set anew while the song plays: what was read after the first vystupnich samples of this
    // stretch is read anew, from the song's sample they carry, with the nodes as they are set now; the
    // stretch goes on (PrectenoUseku is vystupnich then). The new sound's first samples blend from what
    // had been given for that place (PrechodVzorku of them, fewer near the end), so that an output that
    // writes them over the old ones changes the sound there without a gap or a click.
    void PrejitOd(qint64 vystupnich);
    static constexpr int PrechodVzorku = Vzorkovani * 30 / 1000;

    // The new length when it changed since the last call (a damaged file gave out early), once.
    std::optional<qint64> ZmenaDelky();
    // Whether the song has been heard to its end once its sample prehrano has been played.
    bool Dohrano(qint64 prehrano) const { return JeNaKonci() && prehrano >= DelkaVzorku(); }

private:
    struct TBod {
        qint64 Vystup; // samples read since the stretch began
        qint64 Vzorek; // the song's sample that the next one carries
    };

    TZdrojZvuku& Vystup() const;
    void ZacitUsek();
    qint64 Mapovat(qint64 vystupnich) const;

    void Zapamatovat(const char* data, qint64 bajtu);
    void Prolnout(char* data, qint64 bajtu);

    std::unique_ptr<TZdrojZvuku> m_zdroj;
    std::vector<std::unique_ptr<TUzel>> m_uzly;
    // The last samples given, for a blend: they start at the stretch's sample m_historieOd.
    std::deque<qint16> m_historie;
    qint64 m_historieOd = 0;
    std::vector<qint16> m_prechod; // what had been given from the place a blend starts
    qint64 m_prechodHotovo = 0;    // samples of it blended so far
    std::deque<TBod> m_body;       // at least one; the first is the stretch's start
    qint64 m_zacatek = 0;          // the source's sample when the stretch began
    qint64 m_precteno = 0;
    qint64 m_znamaDelka = 0;
};
