#include "forms/Prehravac_f.h"

#include "common/Aplikace.h"
#include "common/Chranit.h"
#include "common/Dialogy.h"
#include "common/Formatovani.h"
#include "common/Skladby.h"
#include "common/Soubory.h"
#include "common/Text.h"
#include "common/Tlacitka.h"
#include "common/Vzhled.h"
#include "jeviste/Celoobrazovka.h"
#include "jeviste/Dvojklik.h"
#include "jeviste/PosunPoListe.h"
#include "plocha/Mpris.h"
#include "sloupce/DvaSloupce.h"
#include "sloupce/SloupceNaJevisti.h"
#include "texty/TextPrehravace.h"
#include "ui_Prehravac_f.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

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

TPrehravac::TPrehravac(const TINI& ini, const TPismo& pismo, TTovarnaVystupu tovarna, QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TPrehravac>()), m_ini(ini),
      MediaPlayer1(new TMediaPrehravac(std::move(tovarna), this)), Timer1(new QTimer(this)) {
    ui->setupUi(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    setFont(Tahoma(11));
    for (QLabel* cas : {ui->La_Cas, ui->La_Delka}) {
        cas->setFont(Tahoma(16, true));
        ObarvitFialove(cas);
    }
    VzhledOkna(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    addActions({ui->Akce_Play, ui->Akce_Stop});
    PropojitTlacitko(ui->Tl_Stop, ui->Akce_Stop);
    PripojitAkci(ui->Akce_Play, this, &TPrehravac::Akce_PlayExecute);
    PripojitAkci(ui->Akce_Stop, this, &TPrehravac::Akce_StopExecute);
    PripojitChranene(ui->Tl_PismoZvetsit, &QPushButton::clicked, this, &TPrehravac::Tl_PismoZvetsitClick);
    PripojitChranene(ui->Tl_PismoZmensit, &QPushButton::clicked, this, &TPrehravac::Tl_PismoZmensitClick);
    PripojitChranene(Timer1, &QTimer::timeout, this, &TPrehravac::Timer1Timer);
    connect(MediaPlayer1, &TMediaPrehravac::Oznameni, this,
            [this](TDuvodOznameni duvod) { Chranit([this, duvod] { MediaPlayer1Notify(duvod); }); });
    connect(MediaPlayer1, &TMediaPrehravac::DelkaZmenena, this, &TPrehravac::ZobrazitDelku);
    connect(MediaPlayer1, &TMediaPrehravac::ZmenaDostupnostiServeru, this, &TPrehravac::ZobrazitServer);
    m_sloupce = new TSloupceNaJevisti(ui->Memo1);
    m_texty = std::make_unique<TTextPrehravace>(*ui->Memo1, *MediaPlayer1, *this, m_sloupce);
    VytvoritJeviste();

    FormCreate(pismo);
}

TPrehravac::~TPrehravac() = default;

void TPrehravac::FormCreate(const TPismo& pismo) {
    ui->ProgressBar1->setValue(0);
    MediaPlayer1->NastavitCasVMilisekundach();
    NastavitPismo(ui->Memo1, pismo);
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

void TPrehravac::FormShow() {
    setWindowTitle(Skladba);
    NacistText();

    const QString mp3 = NajitSoubor(SlozkaProCesty(m_ini.ZdrojMP3) + Skladba + QStringLiteral(".mp3"));
    if (!QFileInfo(mp3).isFile()) {
        Zprava(QStringLiteral("Soubor MP3 není nalezen!!!"));
        return;
    }
    MediaPlayer1->NastavitNazevSouboru(mp3);
    try {
        MediaPlayer1->Otevrit();
        MediaPlayer1->Prehrat();
    } catch (const std::exception&) {
        // One message, and the window stays as for a missing file: nothing more is asked of a device
        // that did not open.
        MediaPlayer1->Zavrit();
        Zprava(QStringLiteral("Error    ") + MediaPlayer1->NazevSouboru());
        return;
    }
    ZobrazitDelku(MediaPlayer1->Delka());
    ui->La_Cas->setText(QStringLiteral("0:00:00"));
    Timer1->start();
    ObnovitStav();
    // What making and drawing the window passed through goes back to the system once the song is heard,
    // so that the first sound does not wait for it.
    QTimer::singleShot(1000, this, [] { VratitUvolnenouPamet(); });
}

void TPrehravac::NacistText() {
    m_texty->Nacist(SlozkaProCesty(m_ini.ZdrojTXT) + Skladba + QStringLiteral(".txt"), Skladba);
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
    if (!MediaPlayer1->ServerDostupny())
        return;
    ui->ProgressBar1->setValue(int(MediaPlayer1->Pozice()));
    ui->La_Cas->setText(FormatCasu(int(MediaPlayer1->Pozice() / 1000)));
}

void TPrehravac::Akce_PlayExecute() {
    if (!MediaPlayer1->JeOtevreno())
        return;
    MediaPlayer1->Prehrat();
    ObnovitStav();
    PoZmenePozice();
}

void TPrehravac::Akce_StopExecute() {
    if (MediaPlayer1->JeOtevreno()) {
        MediaPlayer1->Zastavit();
        MediaPlayer1->Pretocit();
    }
    close();
}

// Only a song that played to its end closes the window; a request that a later F5 replaced or that
// Stop ended does not.
void TPrehravac::MediaPlayer1Notify(TDuvodOznameni duvod) {
    ObnovitStav();
    if (duvod == TDuvodOznameni::Dohrano && m_ini.PoPrehraniZavritFRM)
        ui->Akce_Stop->trigger();
}

void TPrehravac::NastavitVelikostTextu(int velikost) {
    QFont font = ui->Memo1->font();
    font.setPointSize(velikost);
    ui->Memo1->setFont(font);
}

void TPrehravac::Tl_PismoZvetsitClick() {
    NastavitVelikostTextu(VelikostPoZvetseni(ui->Memo1->font().pointSize()));
}

void TPrehravac::Tl_PismoZmensitClick() {
    NastavitVelikostTextu(VelikostPoZmenseni(ui->Memo1->font().pointSize()));
}

void TPrehravac::FormCloseQuery() {
    Timer1->stop();
    MediaPlayer1->Zavrit();
}

void TPrehravac::VytvoritJeviste() {
    const auto akce = [this](const char* jmeno, const QString& text, const QString& napoveda,
                             const QList<QKeySequence>& klavesy, void (TPrehravac::*obsluha)()) {
        PripojitAkci(PridatAkciOkna(this, *this, jmeno, text, klavesy, napoveda), this, obsluha);
    };
    // A keyboard's one play/pause key is often Key_MediaPlay, so it pauses too.
    akce("Akce_Pauza", QStringLiteral("Pauza"), QStringLiteral("Pozastavit nebo pokračovat"),
         {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_MediaPlay),
          QKeySequence(Qt::Key_MediaTogglePlayPause)},
         &TPrehravac::Akce_PauzaExecute);
    akce("Akce_Pozastavit", QStringLiteral("Pozastavit"), QStringLiteral("Pozastavit"),
         {QKeySequence(Qt::Key_MediaPause)}, &TPrehravac::Pozastavit);
    akce("Akce_Zpet", QStringLiteral("Zpět"), QStringLiteral("O 5 sekund zpět"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Left)}, &TPrehravac::Akce_ZpetExecute);
    akce("Akce_Vpred", QStringLiteral("Vpřed"), QStringLiteral("O 5 sekund vpřed"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Right)}, &TPrehravac::Akce_VpredExecute);
    akce("Akce_CelaObrazovka", QStringLiteral("Celá obrazovka"), QStringLiteral("Celá obrazovka"),
         {QKeySequence(Qt::Key_F11)}, &TPrehravac::Akce_CelaObrazovkaExecute);

    m_celaObrazovka = new TCeloobrazovka(this,
                                         {ui->Panel1, ui->Tl_Stop, ui->Tl_PismoZvetsit, ui->Tl_PismoZmensit,
                                          ui->La_Cas, ui->La_Delka, ui->ProgressBar1},
                                         ui->Memo1);
    m_dvojklik = new TDvojklik(this);
    m_dvojklik->Sledovat(ui->Memo1);
    m_dvojklik->Sledovat(m_sloupce->Sloupce());
    m_dvojklik->Sledovat(m_texty->Zobrazeni());
    connect(m_dvojklik, &TDvojklik::Dvojklik, m_celaObrazovka, &TCeloobrazovka::Prepnout);
    connect(new TPosunPoListe(ui->ProgressBar1), &TPosunPoListe::Posunout, this,
            [this](qint64 ms) { Chranit([this, ms] { PosunoutNa(ms); }); });

    m_mpris = new TMpris(TMpris::SpojeniSeSezenim(), this);
    PripojitChranene(m_mpris, &TMpris::Prehrat, this, &TPrehravac::PrehratNeboPokracovat);
    PripojitChranene(m_mpris, &TMpris::Pozastavit, this, &TPrehravac::Pozastavit);
    connect(m_mpris, &TMpris::Zastavit, ui->Akce_Stop, &QAction::trigger);
    connect(m_mpris, &TMpris::Vyzvednout, this, [this] {
        raise();
        activateWindow();
    });
}

void TPrehravac::Akce_PauzaExecute() {
    if (MediaPlayer1->Hraje())
        Pozastavit();
    else
        PrehratNeboPokracovat();
}

void TPrehravac::Pozastavit() {
    if (!MediaPlayer1->JeOtevreno())
        return;
    MediaPlayer1->Pozastavit();
    Timer1Timer();
    ObnovitStav();
}

// A pause goes on from where it paused; a song that has ended plays again, as F5 does.
void TPrehravac::PrehratNeboPokracovat() {
    if (!MediaPlayer1->JePozastaveno()) {
        Akce_PlayExecute();
        return;
    }
    MediaPlayer1->Pokracovat();
    ObnovitStav();
    PoZmenePozice();
}

void TPrehravac::Akce_ZpetExecute() {
    PosunoutNa(MediaPlayer1->Pozice() - 5000);
}

void TPrehravac::Akce_VpredExecute() {
    PosunoutNa(MediaPlayer1->Pozice() + 5000);
}

// Within the song; playing goes on playing, paused stays paused.
void TPrehravac::PosunoutNa(qint64 ms) {
    if (!MediaPlayer1->JeOtevreno())
        return;
    MediaPlayer1->PosunoutNa(ms);
    PoZmenePozice();
}

void TPrehravac::Akce_CelaObrazovkaExecute() {
    m_celaObrazovka->Prepnout();
}

void TPrehravac::PoZmenePozice() {
    Timer1Timer();
    m_texty->Obnovit();
}

void TPrehravac::ObnovitStav() {
    const bool pozastaveno = MediaPlayer1->JePozastaveno();
    setWindowTitle(pozastaveno ? Skladba + QStringLiteral(" – pozastaveno") : Skladba);
    m_celaObrazovka->NastavitPozastaveno(pozastaveno);
    m_mpris->NastavitSkladbu(Skladba);
    m_mpris->NastavitStav(pozastaveno             ? TStavPrehravani::Pozastaveno
                          : MediaPlayer1->Hraje() ? TStavPrehravani::Hraje
                                                  : TStavPrehravani::Zastaveno);
}

void TPrehravac::done(int vysledek) {
    Chranit([this] { FormCloseQuery(); });
    // Once the song has stopped: whether to keep the timings tapped.
    Chranit([this] { m_texty->Zavrit(); });
    QDialog::done(vysledek);
}
