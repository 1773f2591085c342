#include "common/Skladby.h"

#include "common/CeskeRazeni.h"
#include "common/Soubory.h"
#include "common/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <vector>

QString JmenoSkladby(const QString& nazevSouboru) {
    const qsizetype tecka = nazevSouboru.lastIndexOf(u'.');
    return tecka < 0 ? nazevSouboru : nazevSouboru.left(tecka);
}

bool JeJinyFormat(QStringView nazevSouboru) {
    for (const char* text : PriponyJinychFormatu) {
        const QLatin1StringView pripona(text);
        if (nazevSouboru.size() > pripona.size() && nazevSouboru.endsWith(pripona, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString JmenoSkladbyZeSouboru(const QString& nazevSouboru) {
    return JeJinyFormat(nazevSouboru) ? nazevSouboru : JmenoSkladby(nazevSouboru);
}

TVycetSkladeb::TVycetSkladeb(const QString& slozka, bool jineFormaty)
    : m_slozka(::opendir(QFile::encodeName(slozka).constData()), &::closedir),
      m_cesta(SlozkaProCesty(slozka)), m_jineFormaty(jineFormaty) {
}

bool TVycetSkladeb::Dalsi(QString& jmeno) {
    jmeno.clear();
    const dirent* polozka = m_slozka ? ::readdir(m_slozka.get()) : nullptr;
    if (!polozka)
        return false;
    const QByteArrayView nazev(polozka->d_name);
    // Hidden entries, "." and ".." among them, are never songs.
    if (nazev.startsWith('.'))
        return true;
    const bool mp3 =
        nazev.size() > 4 &&
        QLatin1StringView(nazev.last(4)).compare(QLatin1StringView(".mp3"), Qt::CaseInsensitive) == 0;
    // The extensions are ASCII: the name's last bytes tell them.
    if (!mp3 && !(m_jineFormaty &&
                  JeJinyFormat(QString::fromLatin1(nazev.last(std::min<qsizetype>(nazev.size(), 6))))))
        return true;
    // An ordinary file, or a link to one; the file system says so without a look-up for most entries.
    bool soubor = polozka->d_type == DT_REG;
    if (polozka->d_type == DT_LNK || polozka->d_type == DT_UNKNOWN) {
        struct stat stav {};
        soubor = ::fstatat(::dirfd(m_slozka.get()), polozka->d_name, &stav, 0) == 0 && S_ISREG(stav.st_mode);
    }
    if (!soubor)
        return true;
    if (QUtf8StringView(nazev).isValidUtf8()) {
        const QString nazevSouboru = QFile::decodeName(polozka->d_name);
        // The song of that name is the MP3 (SkladbaZeSlozek): this file could not be played by it.
        if (!mp3 && QFileInfo::exists(NajitSoubor(m_cesta + nazevSouboru + QStringLiteral(".mp3"))))
            return true;
        jmeno = JmenoSkladbyZeSouboru(nazevSouboru);
    } else {
        m_vynechane.append(DekodovatText(nazev.toByteArray(), TKodovani::Windows1250));
    }
    return true;
}

QString ZpravaOVynechanych(const QStringList& nazvy) {
    const qsizetype n = nazvy.size();
    // Czech counts: 1 soubor, 2 až 4 soubory, 5 a více souborů.
    QString text = n == 1 ? QStringLiteral("1 soubor MP3 není v seznamu skladeb, protože jeho název není "
                                           "v kódování UTF-8 (tak je nechává rozbalení archivu z Windows):")
                   : n < 5 ? QStringLiteral("%1 soubory MP3 nejsou v seznamu skladeb, protože jejich názvy "
                                            "nejsou v kódování UTF-8 (tak je nechává rozbalení archivu z "
                                            "Windows):")
                                 .arg(n)
                           : QStringLiteral("%1 souborů MP3 není v seznamu skladeb, protože jejich názvy "
                                            "nejsou v kódování UTF-8 (tak je nechává rozbalení archivu z "
                                            "Windows):")
                                 .arg(n);
    constexpr qsizetype Nejvic = 10;
    for (qsizetype i = 0; i < std::min(n, Nejvic); ++i)
        text += QStringLiteral("\n%1").arg(nazvy[i]);
    if (n > Nejvic)
        text += QStringLiteral("\na %1 dalších").arg(n - Nejvic);
    return text + (n == 1 ? QStringLiteral("\nPřejmenujte ho, aby šel přehrát.")
                          : QStringLiteral("\nPřejmenujte je, aby šly přehrát."));
}

namespace {

// How many names are keyed, and how many are sorted, between two questions whether to go on.
constexpr size_t KusPrace = 1024;

} // namespace

bool SeraditSkladby(QStringList& jmena, const std::function<bool()>& prestavka) {
    const auto pokracovat = [&] {
        return !prestavka || prestavka();
    };
    std::vector<QString> klice;
    klice.reserve(size_t(jmena.size()));
    for (qsizetype i = 0; i < jmena.size(); ++i) {
        klice.push_back(KlicCeskehoRazeni(jmena[i]));
        if (size_t(i + 1) % KusPrace == 0 && !pokracovat())
            return false;
    }
    const QStringList& j = jmena;
    const auto pred = [&](int a, int b) {
        if (const int rozdil = klice[size_t(a)].compare(klice[size_t(b)]))
            return rozdil < 0;
        return j[a] < j[b];
    };

    // A merge sort whose every step is small: runs of KusPrace names first, then merges of ever longer
    // runs, each step a piece of work of its own.
    const size_t pocet = size_t(jmena.size());
    std::vector<int> poradi(pocet), pomocne(pocet);
    std::iota(poradi.begin(), poradi.end(), 0);
    for (size_t od = 0; od < pocet; od += KusPrace) {
        std::sort(poradi.begin() + qsizetype(od), poradi.begin() + qsizetype(std::min(pocet, od + KusPrace)),
                  pred);
        if (!pokracovat())
            return false;
    }
    for (size_t delka = KusPrace; delka < pocet; delka *= 2) {
        for (size_t od = 0; od < pocet; od += 2 * delka) {
            const auto zacatek = poradi.begin() + qsizetype(od);
            const auto stred = poradi.begin() + qsizetype(std::min(pocet, od + delka));
            const auto konec = poradi.begin() + qsizetype(std::min(pocet, od + 2 * delka));
            std::merge(zacatek, stred, stred, konec, pomocne.begin() + qsizetype(od), pred);
            if (!pokracovat())
                return false;
        }
        poradi.swap(pomocne);
    }

    QStringList serazene;
    serazene.reserve(jmena.size());
    for (const int i : poradi)
        serazene.append(std::move(jmena[i]));
    jmena = std::move(serazene);
    return true;
}

namespace {

// A UTF-16 unit as the filter sees it: its base letter in lower case, or nothing for a combining mark.
char16_t ZnakProHledani(char16_t u) {
    QChar znak{u};
    if (znak.isSurrogate())
        return u;
    if (znak.category() == QChar::Mark_NonSpacing)
        return 0;
    // Only the letters with a canonical decomposition (a few thousand) pay for building it.
    while (znak.decompositionTag() == QChar::Canonical)
        znak = znak.decomposition().front();
    return znak.toCaseFolded().unicode();
}

// Every UTF-16 unit as ZnakProHledani makes it, so that a name is folded by one look-up per character.
// A block of 256 units is made when a name first needs it: names use a few blocks, and the pages of the
// blocks never made are never given memory.
class TTabulkaHledani {
public:
    char16_t operator[](char16_t u) {
        const unsigned blok = u >> 8;
        if (!m_hotovo[blok].load(std::memory_order_acquire))
            Vyplnit(blok);
        return m_znaky[u];
    }

private:
    void Vyplnit(unsigned blok) {
        const std::lock_guard zamek(m_zamek);
        if (m_hotovo[blok].load(std::memory_order_relaxed))
            return;
        for (unsigned u = blok << 8; u < (blok + 1) << 8; ++u)
            m_znaky[u] = ZnakProHledani(char16_t(u));
        m_hotovo[blok].store(true, std::memory_order_release);
    }

    std::mutex m_zamek;
    std::array<std::atomic<bool>, 0x100> m_hotovo{};
    std::array<char16_t, 0x10000> m_znaky{};
};

} // namespace

void PridatTextProHledani(QStringView text, QString& cil) {
    // Zero until used, so it lies in memory that the system gives a page at a time as it is written.
    constinit static TTabulkaHledani tabulka;
    const qsizetype zacatek = cil.size();
    cil.resize(zacatek + text.size());
    QChar* kam = cil.data() + zacatek;
    for (const QChar znak : text)
        if (const char16_t jako = tabulka[znak.unicode()])
            *kam++ = QChar(jako);
    cil.truncate(kam - cil.constData());
}

QString TextProHledani(QStringView text) {
    QString vysledek;
    PridatTextProHledani(text, vysledek);
    return vysledek;
}

QStringList SlovaHledani(const QString& filtr) {
    QStringList slova;
    for (const QString& slovo : filtr.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const QString hledane = TextProHledani(slovo);
        if (!hledane.isEmpty())
            slova.append(hledane);
    }
    return slova;
}

namespace {

// Whether the text contains the word. The filter asks this of every name for every key: a plain sweep for
// the first unit is three times as fast on names as QStringView::contains, which hashes as it goes.
bool ObsahujeSlovo(QStringView text, QStringView slovo) {
    const qsizetype delka = slovo.size();
    if (delka == 0)
        return true;
    if (delka > text.size())
        return false;
    const char16_t prvni = slovo.utf16()[0];
    const char16_t* zbytek = slovo.utf16() + 1;
    const char16_t* const konec = text.utf16() + (text.size() - delka) + 1;
    for (const char16_t* kde = text.utf16(); kde != konec; ++kde)
        if (*kde == prvni && std::equal(zbytek, zbytek + delka - 1, kde + 1))
            return true;
    return false;
}

} // namespace

bool ObsahujeSlova(QStringView text, const QStringList& slova) {
    return std::all_of(slova.begin(), slova.end(),
                       [&](const QString& slovo) { return ObsahujeSlovo(text, slovo); });
}

QString SlozkaProCesty(const QString& slozka) {
    if (slozka.isEmpty() || slozka.endsWith(u'/') || slozka.endsWith(QDir::separator()) ||
        !QFileInfo(slozka).isDir())
        return slozka;
    return slozka + u'/';
}
