/*
 * Keeps a setlist in memory and stores it again after each edit. An edit first turns away or
 * corrects a bad index, then changes m_obsah, calls Ulozit and emits its signals last, so slots
 * read the new state even when the save failed. The current index stays within the entries, and is
 * 0 when there are none. The two free functions stand apart from that state: one matches an entry
 * to the MP3 folder, the other takes a file's length from its decoder.
 */
#include "program/Program.h"

#include "common/Skladby.h"
#include "common/Soubory.h"
#include "formaty/OtevritZdroj.h"

#include <QDir>
#include <QFileInfo>

TZarazeni ZaraditPolozku(const TPolozkaProgramu& polozka, const QString& slozkaMP3) {
    if (polozka.Cesta.isEmpty())
        return {{}, QStringLiteral("není soubor v tomto počítači")};
    const QFileInfo soubor(polozka.Cesta);
    if (soubor.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) != 0 &&
        !JeJinyFormat(soubor.fileName()))
        return {{}, QStringLiteral("není skladba MP3")};
    // Canonical paths make two spellings of one folder, or a link to it, equal; a folder that does
    // not exist gives an empty path. Only the entry's folder is resolved, so a link inside the MP3
    // folder still counts as a song there.
    const QString slozka = QFileInfo(slozkaMP3).canonicalFilePath();
    if (slozka.isEmpty() || QFileInfo(soubor.absolutePath()).canonicalFilePath() != slozka)
        return {{}, QStringLiteral("není ve složce MP3")};
    if (!soubor.isFile() || soubor.fileName().startsWith(u'.'))
        return {{}, QStringLiteral("soubor chybí")};
    return {JmenoSkladbyZeSouboru(soubor.fileName()), {}};
}

int DelkaSouboru(const QString& mp3) {
    try {
        const std::unique_ptr<TZdrojZvuku> zdroj = OtevritZdroj(mp3);
        // Adding half a second of samples before the division rounds to the nearest second: 2.4 s
        // gives 2, 2.6 s gives 3.
        return int((zdroj->DelkaVzorku() + TZdrojZvuku::Vzorkovani / 2) / TZdrojZvuku::Vzorkovani);
    } catch (const std::exception&) {
        return -1;
    }
}

TProgram::TProgram(QObject* rodic) : QObject(rodic) {
}

void TProgram::Nastavit(TObsahProgramu obsah, const QString& soubor) {
    m_obsah = std::move(obsah);
    m_obsah.Aktualni = qBound(0, m_obsah.Aktualni, std::max(0, Pocet() - 1));
    m_soubor = soubor;
    m_posledniChyba.clear();
    emit Zmeneno();
    emit AktualniZmenen(m_obsah.Aktualni);
}

void TProgram::Vlozit(TPolozkaProgramu polozka, int kam) {
    if (kam < 0 || kam > Pocet())
        kam = Pocet();
    m_obsah.Polozky.insert(kam, std::move(polozka));
    m_obsah.Aktualni = kam;
    Ulozit();
    emit Zmeneno();
    emit AktualniZmenen(kam);
}

void TProgram::Odebrat(int i) {
    if (i < 0 || i >= Pocet())
        return;
    m_obsah.Polozky.removeAt(i);
    // With entry 2 current, removing entry 0 makes the index 1, still the same entry. Removing the
    // current entry leaves the index on the one after it, or on the new last one.
    if (m_obsah.Aktualni > i || m_obsah.Aktualni >= Pocet())
        m_obsah.Aktualni = std::max(0, m_obsah.Aktualni - 1);
    Ulozit();
    emit Zmeneno();
    emit AktualniZmenen(m_obsah.Aktualni);
}

bool TProgram::Posunout(int i, int smer) {
    const int kam = i + smer;
    if (i < 0 || i >= Pocet() || kam < 0 || kam >= Pocet() || smer == 0)
        return false;
    m_obsah.Polozky.move(i, kam);
    if (m_obsah.Aktualni == i)
        m_obsah.Aktualni = kam;
    else if (m_obsah.Aktualni == kam)
        m_obsah.Aktualni = i;
    Ulozit();
    emit Zmeneno();
    emit AktualniZmenen(m_obsah.Aktualni);
    return true;
}

void TProgram::NastavitAktualni(int i) {
    if (i < 0 || i >= Pocet() || i == m_obsah.Aktualni)
        return;
    m_obsah.Aktualni = i;
    Ulozit();
    emit AktualniZmenen(i);
}

void TProgram::NastavitNazev(const QString& nazev) {
    if (nazev == m_obsah.Nazev)
        return;
    m_obsah.Nazev = nazev;
    Ulozit();
}

void TProgram::NastavitVolby(const TVolbyProgramu& volby) {
    if (volby == m_obsah.Volby)
        return;
    m_obsah.Volby = volby;
    Ulozit();
}

void TProgram::NastavitDelku(int i, int sekund) {
    if (i < 0 || i >= Pocet() || m_obsah.Polozky[i].Delka == sekund)
        return;
    m_obsah.Polozky[i].Delka = sekund;
    Ulozit();
    emit Zmeneno();
}

bool TProgram::UlozitJako(const QString& soubor, QString* chyba) {
    const QString cesta = QFileInfo(soubor).absoluteFilePath();
    if (!ZapsatCelySoubor(cesta, ZapsatProgram(m_obsah, QFileInfo(cesta).absolutePath()), chyba))
        return false;
    // Set only after a successful write, so a failed one leaves the setlist with its earlier file.
    m_soubor = cesta;
    m_posledniChyba.clear();
    return true;
}

void TProgram::Ulozit() {
    if (m_soubor.isEmpty())
        return;
    QString chyba;
    QDir().mkpath(QFileInfo(m_soubor).absolutePath());
    if (ZapsatCelySoubor(m_soubor, ZapsatProgram(m_obsah, QFileInfo(m_soubor).absolutePath()), &chyba)) {
        m_posledniChyba.clear();
        return;
    }
    // Edits save often; the same error in a row is reported once, a different one again.
    if (chyba == m_posledniChyba)
        return;
    m_posledniChyba = chyba;
    emit UlozeniSelhalo(QStringLiteral("Program nelze uložit do souboru %1: %2")
                            .arg(QDir::toNativeSeparators(m_soubor), chyba));
}
