#include "forms/Prehravac_f.h"

#include "common/Aplikace.h"
#include "common/Formatovani.h"
#include "forms/Nachystano.h"
#include "forms/UlozeniCasovani.h"
#include "jeviste/Celoobrazovka.h"
#include "jeviste/Dvojklik.h"
#include "jeviste/PosunPoListe.h"
#include "jeviste/PrehledKlaves.h"
#include "okna/Chranit.h"
#include "okna/Dialogy.h"
#include "okna/KresleniCasu.h"
#include "okna/StylListy.h"
#include "okna/Tlacitka.h"
#include "okna/Vzhled.h"
#include "plocha/BdeniObrazovky.h"
#include "plocha/Mpris.h"
#include "plocha/OvladaniPlochy.h"
#include "prehravani/Hlasitost.h"
#include "program/DvojityStisk.h"
#include "sloupce/DvaSloupce.h"
#include "ui_Prehravac_f.h"
#include "vlozene/VlozenyText.h"
#include "zobrazeni/OblastTextu.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <string_view>
#include <utility>

int VelikostPoZvetseni(int velikost) {
    if (velikost >= 8 && velikost <= 16)
        return velikost + 2;
    if (velikost >= 17 && velikost <= 24)
        return velikost + 4;
    if (velikost >= 25 && velikost <= 60)
        return velikost + 8;
    return velikost;
}

int VelikostPoZmenseni(int velikost) {
    if (velikost >= 10 && velikost <= 16)
        return velikost - 2;
    if (velikost >= 17 && velikost <= 28)
        return velikost - 4;
    if (velikost >= 29 && velikost <= 100)
        return velikost - 8;
    return velikost;
}

namespace {

// The keys of one command in a table of keys.
template <typename T, typename P>
QList<QKeySequence> Klavesy(const QList<T>& tabulka, P T::*sloupec, P prikaz) {
    QList<QKeySequence> klavesy;
    for (const T& radek : tabulka)
        if (radek.*sloupec == prikaz)
            klavesy.append(radek.Klavesa);
    return klavesy;
}

} // namespace

TPrehravac::TPrehravac(TPrehravani& prehravani, const TPismo& pismo, QWidget* rodic,
                       TVyberSouboru vyberSouboru, TVolbyVecera* vecer)
    : QDialog(rodic), ui(std::make_unique<Ui::TPrehravac>()), m_prehravani(prehravani),
      Timer1(new QTimer(this)),
      m_vyberSouboru(vyberSouboru ? std::move(vyberSouboru) : TVyberSouboru(VybratSouborProUlozeni)),
      m_vecer(vecer) {
    ui->setupUi(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    setFont(Tahoma(11));
    for (QLabel* cas : {ui->La_Cas, ui->La_Delka, ui->La_Ladeni}) {
        cas->setFont(Tahoma(16, true));
        ObarvitFialove(cas);
    }
    VzhledOkna(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    NastavitStylListy(*ui->ProgressBar1);
    // The time and the bar fill their own background, so that a tick repaints nothing behind them.
    ui->La_Cas->setAutoFillBackground(true);
    TKresleniCasu::Nastavit(*ui->La_Cas);
    ui->ProgressBar1->setAutoFillBackground(true);

    addActions({ui->Akce_Play, ui->Akce_Stop});
    PropojitTlacitko(ui->Tl_Stop, ui->Akce_Stop);
    PripojitAkci(ui->Akce_Play, this, &TPrehravac::Akce_PlayExecute);
    PripojitAkci(ui->Akce_Stop, this, &TPrehravac::Akce_StopExecute);
    PripojitChranene(ui->Tl_PismoZvetsit, &QPushButton::clicked, this, &TPrehravac::Tl_PismoZvetsitClick);
    PripojitChranene(ui->Tl_PismoZmensit, &QPushButton::clicked, this, &TPrehravac::Tl_PismoZmensitClick);
    PripojitChranene(Timer1, &QTimer::timeout, this, &TPrehravac::Timer1Timer);

    m_oblast = new TOblastTextu(*ui->OblastTextu, *ui->Memo1, [this] { return m_prehravani.Pozice(); });
    TPrehravani* p = &m_prehravani;
    connect(p, &TPrehravani::Otevreno, this, &TPrehravac::PoOtevreni);
    connect(p, &TPrehravani::DelkaZmenena, this, &TPrehravac::ZobrazitDelku);
    connect(p, &TPrehravani::ServerDostupnyZmena, this, &TPrehravac::ZobrazitServer);
    connect(p, &TPrehravani::StavZmenen, this, &TPrehravac::ZobrazitStav);
    connect(p, &TPrehravani::PoziceSkocila, this, [this] {
        Timer1Timer();
        m_oblast->Obnovit();
    });
    connect(p, &TPrehravani::CasovaniZmeneno, this, [this](int radek) {
        if (const TRelaceCasovani* casovani = m_prehravani.Casovani())
            m_oblast->ZmenitCasovani(casovani->Text(), radek);
    });
    connect(p, &TPrehravani::PosunCasovani, m_oblast, &TOblastTextu::UkazatPosun);
    connect(p, &TPrehravani::LadeniZmeneno, this, &TPrehravac::ZobrazitLadeni);
    connect(p, &TPrehravani::Upozorneni, m_oblast, &TOblastTextu::UkazatPosun);
    connect(p, &TPrehravani::HlasitostZmenena, m_oblast,
            [this](int decibely) { m_oblast->UkazatPosun(PopisHlasitosti(decibely)); });
    connect(p, &TPrehravani::SkladbaZmenena, this, [this] {
        if (m_zobrazeno)
            ZobrazitSkladbu();
        // A setlist asks about the timings of the song it has left, once it has left it.
        if (m_prehravani.JeProgram())
            QMetaObject::invokeMethod(
                this, [this] { UlozitCasovani(m_prehravani.Casovani()); }, Qt::QueuedConnection);
    });
    // Read off the window's thread, the lyrics come when they are there.
    connect(p, &TPrehravani::TextNacten, this, [this] {
        if (m_zobrazeno)
            ZobrazitSkladbu();
        UkazatHlaseni();
    });
    connect(p, &TPrehravani::Hlaseni, this, &TPrehravac::Ohlasit);
    connect(p, &TPrehravani::Konec, this, &QWidget::close);
    // After the setlist's last song any key closes the window.
    connect(p, &TPrehravani::KonecProgramu, this, [this] {
        ZobrazitProgram();
        qApp->installEventFilter(this);
    });
    m_nachystano = new TNachystano(*ui->OblastTextu);
    m_strazce = std::make_unique<TDvojityStisk>([hodiny = std::make_shared<QElapsedTimer>()] {
        if (!hodiny->isValid())
            hodiny->start();
        return hodiny->elapsed();
    });

    VytvoritAkce();
    VytvoritJeviste();
    FormCreate(pismo);
}

TPrehravac::~TPrehravac() = default;

void TPrehravac::FormCreate(const TPismo& pismo) {
    ui->ProgressBar1->setValue(0);
    m_vzhled = VzhledTextu(pismo);
    // A size stepped in an earlier player of the evening wins over the font's and over the fit.
    if (m_vecer && m_vecer->Velikost > 0)
        m_vzhled.Pismo.setPointSize(m_vecer->Velikost);
    m_podleObrazovky = pismo.PodleObrazovky && !(m_vecer && m_vecer->Velikost > 0);
    m_oblast->NastavitVzhled(m_vzhled);
    m_celaObrazovka->NastavitVzhled(m_vzhled);
    m_nachystano->NastavitVzhled(m_vzhled);
    ui->Tl_Stop->setFocus();
}

// The rest of the start runs once the window is on screen, so that its messages open over it.
void TPrehravac::showEvent(QShowEvent* udalost) {
    QDialog::showEvent(udalost);
    if (m_zobrazeno)
        return;
    m_zobrazeno = true;
    QMetaObject::invokeMethod(
        this, [this] { Chranit([this] { FormShow(); }); }, Qt::QueuedConnection);
}

// The song's name and its lyrics show at once; the length once the song's file has been opened. The file
// is opened (when the playing has not started it already) while the lyrics are laid out, so the first
// sound does not wait for them.
void TPrehravac::FormShow() {
    m_bdeni->Zabranit();
    if (m_vecer && m_vecer->CelaObrazovka && !m_celaObrazovka->JeZapnuta())
        m_celaObrazovka->Prepnout();
    ZobrazitStav();
    m_prehravani.Spustit();
    // A song opened ahead was playing before the window was made: what its opening tells shows now.
    if (m_prehravani.JeOtevreno() && !Timer1->isActive())
        PoOtevreni(m_prehravani.Delka());
    ZobrazitSkladbu();
    m_spusteno = true;
    UkazatHlaseni();
}

// Once the window shows its song and the song's lyrics, the messages that waited for it open over it.
void TPrehravac::UkazatHlaseni() {
    if (!m_spusteno || m_prehravani.NacitaText() || m_ukazano)
        return;
    m_ukazano = true;
    for (const QString& text : std::exchange(m_hlaseni, {}))
        Zprava(text);
}

// A message opens over the window once it shows its song; what the opening found earlier waits for it.
void TPrehravac::Ohlasit(const QString& text) {
    if (m_ukazano)
        Zprava(text);
    else
        m_hlaseni.append(text);
}

void TPrehravac::ZobrazitSkladbu() {
    ZobrazitStav();
    ZobrazitProgram();
    ZobrazitLadeni(m_prehravani.Ladeni());
    const TRelaceCasovani* casovani = m_prehravani.Casovani();
    m_oblast->NastavitText(m_prehravani.ZobrazeniTextu(), casovani ? &casovani->Text() : nullptr,
                           m_prehravani.VzitPrubeh());
    m_oblast->NastavitPuvod(PopisPuvodu(m_prehravani.PuvodTextu()));
    if (m_podleObrazovky && !m_prehravani.NacitaText())
        NastavitVelikostTextu(m_oblast->VelikostPodleObrazovky());
}

void TPrehravac::PoOtevreni(qint64 delka) {
    ZobrazitDelku(delka);
    ui->La_Cas->setText(QStringLiteral("0:00:00"));
    Timer1->start();
    // What making and drawing the window passed through goes back to the system once the song is heard,
    // so that the first sound does not wait for it.
    QTimer::singleShot(1000, this, [] { VratitUvolnenouPamet(); });
}

// Also when a damaged song turns out shorter than it said, so that the bar and the length end with it.
void TPrehravac::ZobrazitDelku(qint64 delka) {
    ui->ProgressBar1->setMaximum(int(delka));
    ui->La_Delka->setText(FormatCasu(int(delka / 1000)));
}

// While the sound server is away, a note stands in the place of the time, the length and the bar.
void TPrehravac::ZobrazitServer(bool dostupny) {
    ui->La_Delka->setVisible(dostupny);
    ui->ProgressBar1->setVisible(dostupny);
    m_celaObrazovka->Rozmistit();
    if (dostupny) {
        Timer1Timer();
        return;
    }
    ui->La_Cas->setText(QStringLiteral("Zvukový server není k dispozici – čekám na něj…"));
}

void TPrehravac::Timer1Timer() {
    if (!m_prehravani.ServerDostupny())
        return;
    PosunoutListu(*ui->ProgressBar1, int(m_prehravani.Pozice()));
    ui->La_Cas->setText(FormatCasu(int(m_prehravani.Pozice() / 1000)));
}

// The caption while the window is shown: the song's name, and that it is paused.
void TPrehravac::ZobrazitStav() {
    if (!m_zobrazeno)
        return;
    const bool pozastaveno = m_prehravani.JePozastaveno();
    QString skladba = m_prehravani.Skladba().Nazev;
    if (m_prehravani.JeProgram())
        skladba = PoradiVProgramu() + QStringLiteral(" – ") + skladba;
    setWindowTitle(pozastaveno ? skladba + QStringLiteral(" – pozastaveno") : skladba);
    if (auto* pauza = findChild<QPushButton*>(QStringLiteral("Tl_Pauza")))
        pauza->setText(pozastaveno ? QStringLiteral("Pokračovat") : QStringLiteral("Pauza"));
    m_celaObrazovka->NastavitPozastaveno(pozastaveno);
    // A cued song that starts shows its lyrics at once, also when they were read before it was cued.
    if (m_prehravani.JeProgram() && !m_prehravani.JeNachystano() && !m_prehravani.JeKonecProgramu())
        m_nachystano->hide();
}

// Only what differs from the original shows, in the window and in the strip; the timed lyrics follow the
// song's time at its tempo.
void TPrehravac::ZobrazitLadeni(const TLadeni& ladeni) {
    // A setlist's place shows before them, in the window and in the strip.
    QString popis = PopisLadeni(ladeni);
    QString kratce = PopisLadeni(ladeni, true);
    if (m_prehravani.JeProgram()) {
        popis = (PoradiVProgramu() + QStringLiteral("   ") + popis).trimmed();
        kratce = (PoradiVProgramu() + QStringLiteral("  ") + kratce).trimmed();
    }
    m_celaObrazovka->NastavitLadeni(popis, kratce);
    m_oblast->NastavitRychlost(ladeni.Tempo / 100.0);
}

void TPrehravac::Akce_PlayExecute() {
    m_prehravani.Prehrat();
}

// In a setlist Stop cues the next song (a cued one it starts: Space presses Stop), and the window stays.
void TPrehravac::Akce_StopExecute() {
    if (m_prehravani.JeNachystano()) {
        m_prehravani.Spustit();
        return;
    }
    m_prehravani.Zastavit();
    if (!m_prehravani.JeProgram())
        close();
}

QString TPrehravac::PoradiVProgramu() const {
    return QStringLiteral("%1/%2").arg(m_prehravani.Aktualni() + 1).arg(m_prehravani.Skladby().size());
}

// A cued song shows its name, its place and its first lines over the lyrics, at 0:00 and without a
// length until it opens.
void TPrehravac::ZobrazitProgram() {
    if (!m_prehravani.JeProgram())
        return;
    if (m_prehravani.JeKonecProgramu()) {
        Timer1->stop();
        ui->La_Delka->clear();
        m_nachystano->UkazatKonec();
        setWindowTitle(QStringLiteral("Konec programu"));
        return;
    }
    if (!m_prehravani.JeNachystano()) {
        m_nachystano->hide();
        return;
    }
    Timer1->stop();
    ui->ProgressBar1->setValue(0);
    ui->La_Cas->setText(FormatCasu(0));
    ui->La_Delka->clear();
    // Timed lyrics show without their tags and header lines.
    QString text = m_prehravani.ZobrazeniTextu();
    if (const TRelaceCasovani* casovani = m_prehravani.Casovani();
        casovani && casovani->Text().JeCasovany()) {
        QStringList radky;
        for (const TRadekTextu& radek : casovani->Text().Radky)
            if (radek.Druh != TDruhRadku::Hlavicka)
                radky.append(radek.Text);
        text = radky.join(u'\n');
    }
    m_nachystano->UkazatDalsi(m_prehravani.Skladba().Nazev, PoradiVProgramu(), TNachystano::PrvniRadky(text));
}

// While a song plays a move takes a second press of the same key; the first one says so.
void TPrehravac::PresunoutVProgramu(int smer, int klavesa) {
    if (!m_prehravani.JeProgram())
        return;
    const bool hraje = m_prehravani.Stav() == TPrehravani::TStav::Hraje ||
                       m_prehravani.Stav() == TPrehravani::TStav::Pozastaveno;
    switch (m_strazce->Stisk(klavesa, hraje)) {
    case TDvojityStisk::TVysledek::Odskok:
        return;
    case TDvojityStisk::TVysledek::Potvrdit:
        m_oblast->UkazatPosun(smer > 0 ? QStringLiteral("Další skladba? Stiskněte znovu")
                                       : QStringLiteral("Předchozí skladba? Stiskněte znovu"));
        return;
    case TDvojityStisk::TVysledek::Provest:
        m_oblast->SkrytPosun();
        m_prehravani.PrejitNa(m_prehravani.Aktualni() + smer);
        return;
    }
}

// After the setlist's end the first key closes the window, whatever it would do otherwise.
bool TPrehravac::eventFilter(QObject* objekt, QEvent* udalost) {
    if (m_prehravani.JeKonecProgramu() && isActiveWindow() &&
        (udalost->type() == QEvent::ShortcutOverride || udalost->type() == QEvent::KeyPress)) {
        const auto* klavesa = static_cast<QKeyEvent*>(udalost);
        if (klavesa->key() != Qt::Key_Shift && klavesa->key() != Qt::Key_Control &&
            klavesa->key() != Qt::Key_Alt && klavesa->key() != Qt::Key_Meta) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            udalost->accept();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TPrehravac::NastavitVelikostTextu(int velikost) {
    m_vzhled.Pismo.setPointSize(velikost);
    m_oblast->NastavitVzhled(m_vzhled);
    m_celaObrazovka->NastavitVzhled(m_vzhled);
}

// A step holds for this window and for the next players of the evening.
void TPrehravac::KrokPisma(int velikost) {
    m_podleObrazovky = false;
    NastavitVelikostTextu(velikost);
    if (m_vecer)
        m_vecer->Velikost = velikost;
}

void TPrehravac::Tl_PismoZvetsitClick() {
    KrokPisma(VelikostPoZvetseni(m_vzhled.Pismo.pointSize()));
}

void TPrehravac::Tl_PismoZmensitClick() {
    KrokPisma(VelikostPoZmenseni(m_vzhled.Pismo.pointSize()));
}

void TPrehravac::FormCloseQuery() {
    if (m_vecer)
        m_vecer->CelaObrazovka = m_celaObrazovka->JeZapnuta();
    m_bdeni->Uvolnit();
    Timer1->stop();
    m_oblast->SkrytPosun();
    m_prehravani.Zavrit();
}

// Once the song has stopped: for every song whose timing was tapped, whether to keep it. A file that
// cannot be written stays as it was, and the timing may go elsewhere; the others are still asked for.
void TPrehravac::UlozitCasovani(const TRelaceCasovani* krome) {
    for (const TRelaceCasovani* casovani : m_prehravani.ZmenenaCasovani()) {
        if (casovani == krome || m_zeptano.contains(casovani))
            continue;
        m_zeptano.append(casovani);
        Chranit([this, casovani] { ::UlozitCasovani(*casovani, m_vyberSouboru, this); });
    }
}

void TPrehravac::VytvoritAkce() {
    const auto akce = [this](const char* jmeno, const QString& text, const QString& napoveda,
                             const QList<QKeySequence>& klavesy, auto obsluha) {
        QAction* a = PridatAkciOkna(this, *this, jmeno, text, klavesy, napoveda);
        connect(a, &QAction::triggered, this, [obsluha] { Chranit(obsluha); });
    };
    TPrehravani* p = &m_prehravani;
    // A keyboard's one play/pause key is often Key_MediaPlay, so it pauses too.
    akce("Akce_Pauza", QStringLiteral("Pauza"), QStringLiteral("Pozastavit nebo pokračovat"),
         {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_MediaPlay),
          QKeySequence(Qt::Key_MediaTogglePlayPause)},
         [p] { p->PrepnoutPauzu(); });
    akce("Akce_Pozastavit", QStringLiteral("Pozastavit"), QStringLiteral("Pozastavit"),
         {QKeySequence(Qt::Key_MediaPause)}, [p] { p->Pozastavit(); });
    akce("Akce_Zpet", QStringLiteral("Zpět"), QStringLiteral("O 5 sekund zpět"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Left)}, [p] { p->PosunoutO(-5000); });
    akce("Akce_Vpred", QStringLiteral("Vpřed"), QStringLiteral("O 5 sekund vpřed"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Right)}, [p] { p->PosunoutO(5000); });
    akce("Akce_CelaObrazovka", QStringLiteral("Celá obrazovka"), QStringLiteral("Celá obrazovka"),
         {QKeySequence(Qt::Key_F11)}, [this] { m_celaObrazovka->Prepnout(); });
    // The key and the tempo, for the singer's voice.
    akce("Akce_ToninaNahoru", QStringLiteral("Tónina +"), QStringLiteral("O půltón výš (Ctrl+↑)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [p] { p->ZmenitToninu(1); });
    akce("Akce_ToninaDolu", QStringLiteral("Tónina −"), QStringLiteral("O půltón níž (Ctrl+↓)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [p] { p->ZmenitToninu(-1); });
    akce("Akce_TempoRychleji", QStringLiteral("Tempo +"), QStringLiteral("O 5 % rychleji (Ctrl+→)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Right)}, [p] { p->ZmenitTempo(1); });
    akce("Akce_TempoPomaleji", QStringLiteral("Tempo −"), QStringLiteral("O 5 % pomaleji (Ctrl+←)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Left)}, [p] { p->ZmenitTempo(-1); });
    akce("Akce_PuvodniLadeni", QStringLiteral("Původní tónina a tempo"),
         QStringLiteral("Původní tónina a tempo (Ctrl+0)"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [p] { p->PuvodniLadeni(); });

    // The volume, on the main keys and the numeric pad's; "+" is Shift+= on some keyboards.
    akce("Akce_Hlasiteji", QStringLiteral("Hlasitost +"), QStringLiteral("O 1 dB hlasitěji (+)"),
         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::SHIFT | Qt::Key_Plus),
          QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
         [p] { p->ZmenitHlasitost(1); });
    akce("Akce_Tiseji", QStringLiteral("Hlasitost −"), QStringLiteral("O 1 dB tišeji (−)"),
         {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)},
         [p] { p->ZmenitHlasitost(-1); });

    // Page turning, foot pedals included, and tapping: window-wide, so that they never take the focus.
    const struct {
        const char* jmeno;
        const char* text;
        TPosun posun;
    } posuny[] = {
        {"Akce_StrankaDolu", "O stránku dál", TPosun::StrankaDolu},
        {"Akce_StrankaNahoru", "O stránku zpět", TPosun::StrankaNahoru},
        {"Akce_RadekDolu", "O řádek dál", TPosun::RadekDolu},
        {"Akce_RadekNahoru", "O řádek zpět", TPosun::RadekNahoru},
        {"Akce_NaZacatek", "Na začátek textu", TPosun::Zacatek},
        {"Akce_NaKonec", "Na konec textu", TPosun::Konec},
    };
    // A pedal's page key starts a cued song of a setlist.
    for (const auto& posun : posuny)
        akce(posun.jmeno, QString::fromUtf8(posun.text), QString(),
             Klavesy(KlavesyPosunu(), &TKlavesaPosunu::Posun, posun.posun), [this, p, kam = posun.posun] {
                 if (kam == TPosun::StrankaDolu && p->JeNachystano())
                     p->Spustit();
                 else
                     m_oblast->Posunout(kam);
             });
    // In a setlist Esc leaves it at the song and closes the window; Stop (its button, Space) moves on.
    if (m_prehravani.JeProgram()) {
        ui->Akce_Stop->setShortcut({});
        akce("Akce_Zavrit", QStringLiteral("Zavřít"), QStringLiteral("Zavřít přehrávač (Esc)"),
             {QKeySequence(Qt::Key_Escape)}, [this] { close(); });
    }
    // A setlist's next and previous song, behind the guard against a slipped foot.
    akce("Akce_DalsiSkladba", QStringLiteral("Další skladba"), QStringLiteral("Další skladba programu (N)"),
         {QKeySequence(Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
         [this] { PresunoutVProgramu(1, 1); });
    akce("Akce_PredchoziSkladba", QStringLiteral("Předchozí skladba"),
         QStringLiteral("Předchozí skladba programu (B)"),
         {QKeySequence(Qt::Key_B), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         [this] { PresunoutVProgramu(-1, -1); });
    // T and Insert stamp the next line, Backspace takes a stamp back, "." and "," shift the lyrics.
    akce("Akce_Oznacit", QStringLiteral("Označit další řádek"), QString(),
         {QKeySequence(Qt::Key_T), QKeySequence(Qt::Key_Insert)}, [p] { p->Oznacit(); });
    akce("Akce_VratitOznaceni", QStringLiteral("Vrátit poslední označení"), QString(),
         {QKeySequence(Qt::Key_Backspace)}, [p] { p->VratitOznaceni(); });
    akce("Akce_Pozdeji", QStringLiteral("Text o desetinu sekundy později"), QString(),
         {QKeySequence(Qt::Key_Period)}, [p] { p->PosunoutCasovani(1); });
    akce("Akce_Drive", QStringLiteral("Text o desetinu sekundy dříve"), QString(),
         {QKeySequence(Qt::Key_Comma)}, [p] { p->PosunoutCasovani(-1); });

    // F1 or "?": what every key does, over the window.
    const auto r = [](const char* klavesy, const char* co) {
        return TPrehledKlaves::TRadek{QString::fromUtf8(klavesy), QString::fromUtf8(co)};
    };
    m_prehled = new TPrehledKlaves(
        {r("Esc", "zastavit skladbu a zavřít okno"), r("Mezerník, Enter", "stisknout Stop"),
         r("F5", "přehrát znovu (pozastavená skladba pokračuje)"), r("P", "pozastavit, pokračovat"),
         r("Shift+← / Shift+→", "o 5 sekund zpět / vpřed"),
         r("Page Down, → / Page Up, ←", "text o stránku dál / zpět"), r("↓ / ↑", "text o řádek dál / zpět"),
         r("Home / End", "na začátek / konec textu"), r("T, Insert", "časování: další řádek se zpívá teď"),
         r("Backspace", "časování: vrátit poslední označení"), r(". / ,", "text o 0,1 s později / dříve"),
         r("Ctrl+↑ / Ctrl+↓", "o půltón výš / níž"), r("Ctrl+→ / Ctrl+←", "o 5 % rychleji / pomaleji"),
         r("Ctrl+0", "původní tónina a tempo"), r("+ / −", "hlasitost o 1 dB výš / níž"),
         r("F11, dvojklik na text", "celá obrazovka"), r("F1, ?", "tento přehled")},
        this);
    m_prehled->setFont(Tahoma(14));
    akce("Akce_Klavesy", QStringLiteral("Klávesy přehrávače"), QStringLiteral("Přehled kláves (F1)"),
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Question)}, [this] { m_prehled->Ukazat(); });
}

// A button for the mouse and touch that does what an action does, and takes no focus from Stop.
QPushButton* TPrehravac::TlacitkoAkce(const char* jmeno, const QString& text, const QString& napoveda) {
    auto* akce = findChild<QAction*>(QString::fromLatin1(jmeno));
    auto* tlacitko = new QPushButton(ui->Panel1);
    tlacitko->setObjectName(QStringLiteral("Tl_") + QString::fromLatin1(jmeno + 5));
    tlacitko->setFocusPolicy(Qt::NoFocus);
    tlacitko->setAutoDefault(false);
    tlacitko->setText(text);
    tlacitko->setToolTip(napoveda.isEmpty() ? akce->toolTip() : napoveda);
    connect(tlacitko, &QPushButton::clicked, akce, &QAction::trigger);
    return tlacitko;
}

void TPrehravac::VytvoritJeviste() {
    // The strip's buttons for the key and the tempo, for the mouse: they take no focus from Stop.
    // Small: a flat and a sharp for the key, the tempo's step for the tempo.
    std::vector<QWidget*> tlacitka;
    const struct {
        const char* akce;
        const char* text;
    } pasu[] = {{"Akce_ToninaDolu", "\u266D"},
                {"Akce_ToninaNahoru", "\u266F"},
                {"Akce_TempoPomaleji", "\u22125 %"},
                {"Akce_TempoRychleji", "+5 %"}};
    for (const auto& [jmeno, text] : pasu) {
        QPushButton* tlacitko = TlacitkoAkce(jmeno, QString::fromUtf8(text));
        tlacitko->setMinimumWidth(tlacitko->fontMetrics().height() * 2);
        tlacitko->setMaximumWidth(tlacitko->fontMetrics().horizontalAdvance(tlacitko->text()) + 16);
        tlacitka.push_back(tlacitko);
    }
    // Pause and 5 s back and forward, in the window right of the font buttons and in the strip.
    const struct {
        const char* akce;
        const char* text;
        const char* napoveda;
        QRect misto;
    } ovladani[] = {
        {"Akce_Pauza", "Pauza", "Pozastavit nebo pokračovat (P)", {488, 8, 81, 25}},
        {"Akce_Zpet", "\u22125 s", "O 5 sekund zpět (Shift+\u2190)", {576, 8, 49, 25}},
        {"Akce_Vpred", "+5 s", "O 5 sekund vpřed (Shift+\u2192)", {632, 8, 49, 25}},
    };
    std::vector<QWidget*> obou;
    for (const auto& [jmeno, text, napoveda, misto] : ovladani) {
        QPushButton* tlacitko = TlacitkoAkce(jmeno, QString::fromUtf8(text), QString::fromUtf8(napoveda));
        // As narrow in the strip as their longest caption lets them be.
        const QString nejdelsi =
            jmeno == std::string_view("Akce_Pauza") ? QStringLiteral("Pokračovat") : tlacitko->text();
        tlacitko->setMaximumWidth(
            std::max(misto.width(), tlacitko->fontMetrics().horizontalAdvance(nejdelsi) + 16));
        tlacitko->setGeometry(misto);
        obou.push_back(tlacitko);
    }
    m_celaObrazovka =
        new TCeloobrazovka(this,
                           {ui->Panel1, ui->Tl_Stop, ui->Tl_PismoZvetsit, ui->Tl_PismoZmensit, ui->La_Cas,
                            ui->La_Delka, ui->ProgressBar1, ui->La_Ladeni, tlacitka, obou},
                           ui->Memo1, m_vzhled);
    connect(m_celaObrazovka, &TCeloobrazovka::Prepnuto, m_oblast, &TOblastTextu::NastavitCelouObrazovku);
    m_dvojklik = new TDvojklik(this);
    m_dvojklik->Sledovat(ui->Memo1);
    m_dvojklik->Sledovat(m_oblast->Sloupce());
    m_dvojklik->Sledovat(m_oblast->Zobrazeni());
    connect(m_dvojklik, &TDvojklik::Dvojklik, m_celaObrazovka, &TCeloobrazovka::Prepnout);
    connect(new TPosunPoListe(ui->ProgressBar1), &TPosunPoListe::Posunout, this,
            [this](qint64 ms) { Chranit([this, ms] { m_prehravani.PosunoutNa(ms); }); });

    m_mpris = new TMpris(TMpris::SpojeniSeSezenim(), this);
    m_bdeni = std::make_unique<TBdeniObrazovky>(TMpris::SpojeniSeSezenim());
    PropojitSPrehravanim(*m_mpris, m_prehravani);
    connect(m_mpris, &TMpris::Vyzvednout, this, [this] {
        raise();
        activateWindow();
    });
}

void TPrehravac::done(int vysledek) {
    qApp->removeEventFilter(this);
    if (!m_zavreno) {
        m_zavreno = true;
        Chranit([this] { FormCloseQuery(); });
        Chranit([this] { UlozitCasovani(); });
    }
    QDialog::done(vysledek);
}
