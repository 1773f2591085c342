#include "forms/Hlavni_f.h"

#include "common/Chyba.h"
#include "common/SablonaTextu.h"
#include "common/Sestaveni.h"
#include "common/Skladby.h"
#include "common/Soubory.h"
#include "common/Verze.h"
#include "forms/DialogPisma.h"
#include "forms/Konfig_f.h"
#include "forms/PanelProgramu.h"
#include "forms/Prehravac_f.h"
#include "forms/SeznamSkladeb.h"
#include "hlasitost/MereniNaPozadi.h"
#include "hlasitost/PametHlasitosti.h"
#include "okna/Chranit.h"
#include "okna/Dialogy.h"
#include "okna/OProgramu.h"
#include "okna/Otevrit.h"
#include "okna/PismoTextu.h"
#include "okna/Tlacitka.h"
#include "okna/Vzhled.h"
#include "prehravani/Hlasitost.h"
#include "prehravani/PametLadeni.h"
#include "prehravani/Skladba.h"
#include "program/Program.h"
#include "program/UlozisteProgramu.h"
#include "settings/IniSoubor.h"
#include "ui_Hlavni_f.h"
#include "vlozene/VlozenyText.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

namespace {

// The desktop's own opener starts the default editor for text files.
const QString EditorTextu = QStringLiteral("xdg-open");

const QString ZadnaPolozka = QStringLiteral("Není vybraná žádná položka!");

// A fill waits this long for the folder's list, and for a folder of up to this many entries; a larger
// or slower folder fills once it is read, with the window already on screen.
constexpr int NejdeleCekatNaSeznam = 1000;
constexpr qsizetype ZaznamuPredOknem = 2000;

constexpr int VzdalenostKonceOdPraveHrany = 484 - 400;

const QString FiltrProgramu = QStringLiteral("Programy (*.m3u8 *.m3u);;Všechny soubory (*)");

bool JeProgram(const QString& soubor) {
    return soubor.endsWith(QStringLiteral(".m3u8"), Qt::CaseInsensitive) ||
           soubor.endsWith(QStringLiteral(".m3u"), Qt::CaseInsensitive);
}

} // namespace

THlavni::THlavni(QString cesta, TZavislosti zavislosti, const QString& skladba, QWidget* rodic)
    : QMainWindow(rodic), ui(std::make_unique<Ui::THlavni>()), m_Cesta(std::move(cesta)),
      m_zavislosti(std::move(zavislosti)) {
    if (!m_zavislosti.VyberSlozky)
        m_zavislosti.VyberSlozky = VybratSlozku;
    // Before the children exist, so that they are made in it rather than told of a change one by one.
    setFont(Tahoma(11));
    ui->setupUi(this);
    ui->La_VybranaPolozka->setFont(Tahoma(16, true));
    ObarvitFialove(ui->La_VybranaPolozka);
    ui->TreeView1->setFont(Tahoma(16));
    VzhledOkna(this);
    ui->N1->setSeparator(true);
    ui->N2->setSeparator(true);

    // The window's shortcuts work whether or not a menu is open.
    addActions({ui->Akce_Nastaveni, ui->Akce_NastaveniFontu, ui->Akce_Prehrat, ui->Akce_ObnovitSeznam,
                ui->Akce_Konec, ui->Akce_DomovskaStranka, ui->Akce_OProgramu, ui->Akce_ZobrazitMP3,
                ui->Akce_ZobrazitTXT, ui->Akce_EditaceTXT});
    // F10 opens the first menu, as on Windows; Alt and a menu's letter open that menu.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { ui->HMenu1->setActiveAction(ui->HMenu_Soubor->menuAction()); });
    PropojitTlacitko(ui->Tl_Prehrat, ui->Akce_Prehrat);
    PropojitTlacitko(ui->Tl_Konec, ui->Akce_Konec);

    // The client area is 484 x 491 below the menu, and the window never gets smaller than that.
    const QSize velikost(484, 491 + ui->HMenu1->sizeHint().height());
    setMinimumSize(velikost);
    resize(velikost);
    ui->Panel1->installEventFilter(this);

    m_priprava = std::make_unique<TPriprava>(m_zavislosti.TovarnaVystupu);
    m_casovacPripravy = new QTimer(this);
    m_casovacPripravy->setSingleShot(true);
    m_casovacPripravy->setInterval(0);
    PripojitChranene(m_casovacPripravy, &QTimer::timeout, this, &THlavni::PripravitVybranou);
    // The focus going to the setlist or back to the list changes what Enter would play.
    m_sledovaniFokusu =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* stary, QWidget* novy) {
            const auto vProgramu = [this](QWidget* w) {
                return w && m_panelProgramu && m_panelProgramu->isAncestorOf(w);
            };
            if (vProgramu(stary) != vProgramu(novy))
                m_casovacPripravy->start();
        });
    PripojitChranene(ui->TreeView1, &TStromSkladeb::VyberZmenen, this, &THlavni::TreeView1Change);
    PripojitChranene(ui->TreeView1, &TStromSkladeb::ZobrazeneZmeneny, this, &THlavni::SeznamZmenen);
    // A double-click anywhere in the list plays, also on an empty list, whether or not Play is enabled;
    // Enter is Play as F5 is.
    PripojitChranene(ui->TreeView1, &TStromSkladeb::Dvojklik, this, &THlavni::Akce_PrehratExecute);
    connect(ui->TreeView1, &TStromSkladeb::Potvrzeni, ui->Akce_Prehrat, &QAction::trigger);
    ui->TreeView1->NastavitPrejmenovani(
        [this](const QString& stare, const QString& nove) { return PrejmenovatSkladbu(stare, nove); });
    m_prejmenovani.Sledovat(
        [this](const QString& stare, const QString& nove) { SkladbaPrejmenovana(stare, nove); });
    PripojitAkci(ui->Akce_Konec, this, &THlavni::Akce_KonecExecute);
    PripojitAkci(ui->Akce_Prehrat, this, &THlavni::Akce_PrehratExecute);
    PripojitAkci(ui->Akce_ObnovitSeznam, this, &THlavni::Akce_ObnovitSeznamExecute);
    PripojitAkci(ui->Akce_Nastaveni, this, &THlavni::Akce_NastaveniExecute);
    PripojitAkci(ui->Akce_NastaveniFontu, this, &THlavni::Akce_NastaveniFontuExecute);
    PripojitAkci(ui->Akce_EditaceTXT, this, &THlavni::Akce_EditaceTXTExecute);
    PripojitAkci(ui->Akce_ZobrazitMP3, this, &THlavni::Akce_ZobrazitMP3Execute);
    PripojitAkci(ui->Akce_ZobrazitTXT, this, &THlavni::Akce_ZobrazitTXTExecute);
    PripojitAkci(ui->Akce_DomovskaStranka, this, &THlavni::Akce_DomovskaStrankaExecute);
    PripojitAkci(ui->Akce_OProgramu, this, &THlavni::Akce_OProgramuExecute);
    VytvoritProgram();

    FormCreate(JeProgram(skladba) ? QString() : skladba);
    // A setlist of the command line opens focused at its first entry, so that Enter plays it; otherwise
    // the setlist open last, at its entry.
    if (JeProgram(skladba)) {
        if (OtevritProgram(QFileInfo(skladba).absoluteFilePath())) {
            m_program->NastavitAktualni(0);
            m_panelProgramu->Zamerit();
        }
    } else if (const QString posledni = m_uloziste->Posledni(); !posledni.isEmpty()) {
        OtevritProgram(posledni);
    }
}

// The focus moves while the window's widgets go, after this class's part of the window is gone.
THlavni::~THlavni() {
    disconnect(m_sledovaniFokusu);
}

QString THlavni::SouborNastaveni() const {
    return CestaNastaveni(m_Cesta);
}

void THlavni::FormCreate(const QString& skladba) {
    const TIniSoubor soubor(SouborNastaveni());
    m_INI = NacistINI(soubor);
    NastavitPismo(ui->La_Pismo, NacistPismo(soubor));
    m_PosledniSkladba = NacistPosledniSkladbu(soubor);
    m_pametLadeni = std::make_unique<TPametLadeni>(
        QFileInfo(SouborNastaveni()).dir().filePath(QStringLiteral("Kalvora-ladeni.json")));
    ui->TreeView1->NastavitPoznamku([pamet = m_pametLadeni.get()](const QString& nazev) {
        return PopisLadeni(pamet->Ladeni(nazev), true);
    });
    m_hlasitost = std::make_unique<THlasitost>(SouborNastaveni());
    m_pametHlasitosti = std::make_shared<TPametHlasitosti>(m_zavislosti.PametHlasitosti.isEmpty()
                                                               ? TPametHlasitosti::VychoziSoubor()
                                                               : m_zavislosti.PametHlasitosti);
    m_postupMereni = new QLabel(statusBar());
    m_postupMereni->setObjectName(QStringLiteral("La_PostupMereni"));
    statusBar()->addWidget(m_postupMereni);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();
    ui->TreeView1->NastavitSkladby({}, {});
    ui->La_VybranaPolozka->clear();
    ui->La_Pismo->setVisible(false);
    ui->Akce_Prehrat->setEnabled(false);
    QString vybrat = m_PosledniSkladba;
    if (!skladba.isEmpty()) {
        const QFileInfo mp3(skladba);
        const QString slozka = mp3.absolutePath() + u'/';
        if (!SlozkaExistuje(m_INI.ZdrojMP3) ||
            QFileInfo(m_INI.ZdrojMP3).canonicalFilePath() != QFileInfo(slozka).canonicalFilePath())
            m_docasnaSlozkaMP3 = slozka;
        vybrat = JmenoSkladby(mp3.fileName());
    }
    if (SlozkaExistuje(Slozky().ZdrojMP3))
        Naplnit(vybrat);
    else
        ui->TreeView1->NastavitNapovedu(NapovedaPrazdnehoSeznamu());
    // Focus goes to the first control in the tab order that can take it.
    (ui->Tl_Prehrat->isEnabled() ? ui->Tl_Prehrat : ui->Tl_Konec)->setFocus();
    // The song of the command line plays once the window is on screen. Play takes the song from the
    // list, which leaves hidden files out.
    if (skladba.isEmpty())
        return;
    const auto prehrat = [this, vybrat, soubor = QDir::toNativeSeparators(skladba)] {
        const bool vSeznamu = ui->TreeView1->JeVybrana() && ui->La_VybranaPolozka->text() == vybrat;
        QMetaObject::invokeMethod(
            this,
            [this, vSeznamu, soubor] {
                Chranit([&] {
                    if (vSeznamu)
                        Akce_PrehratExecute();
                    else
                        Zprava(QStringLiteral("Soubor %1 nelze přehrát: v seznamu skladeb jeho složky není "
                                              "(skryté soubory se mezi skladby nepočítají).")
                                   .arg(soubor));
                });
            },
            Qt::QueuedConnection);
    };
    // A large folder is still being read: the song plays once it is listed.
    if (m_nacteni)
        m_poNaplneni = prehrat;
    else
        prehrat();
}

TINI THlavni::Slozky() const {
    TINI slozky = m_INI;
    if (!m_docasnaSlozkaMP3.isEmpty())
        slozky.ZdrojMP3 = m_docasnaSlozkaMP3;
    return slozky;
}

void THlavni::NaplnitSeznam() {
    Naplnit(m_PosledniSkladba);
}

void THlavni::Naplnit(const QString& vybrat) {
    const quint64 toto = ++m_naplneni;
    // An older reading stops here: its list would be of another folder or out of date.
    m_nacteni.reset();
    TStromSkladeb* strom = ui->TreeView1;
    strom->NastavitNapovedu({});
    strom->NastavitSkladby({}, {});
    const QString slozka = SlozkaProCesty(Slozky().ZdrojMP3);
    // An empty value is no folder at all, neither the current one nor the root.
    if (slozka.isEmpty()) {
        PrevzitSeznam(slozka, {}, vybrat);
        return;
    }
    m_nacteni = std::make_unique<TNacteniSkladeb>(
        slozka, NacistJineFormaty(TIniSoubor(SouborNastaveni())), [this, toto, slozka, vybrat] {
            QMetaObject::invokeMethod(
                this,
                [this, toto, slozka, vybrat] {
                    // A list taken at once, or one of a fill that gave way to a newer one, is not taken
                    // again.
                    if (toto == m_naplneni && m_nacteni && m_nacteni->Hotovo())
                        Chranit([&] { PrevzitSeznam(slozka, m_nacteni->Prevzit(), vybrat); });
                },
                Qt::QueuedConnection);
        });
    if (m_nacteni->Pockat(ZaznamuPredOknem, NejdeleCekatNaSeznam))
        PrevzitSeznam(slozka, m_nacteni->Prevzit(), vybrat);
    else
        strom->NastavitNapovedu(NapovedaPrazdnehoSeznamu());
}

void THlavni::PrevzitSeznam(const QString& slozka, TNacteniSkladeb::TVysledek seznam, const QString& vybrat) {
    m_nacteni.reset();
    TStromSkladeb* strom = ui->TreeView1;
    m_skladbyKMereni = seznam.Jmena;
    strom->NastavitSkladby(std::move(seznam.Jmena), vybrat);
    strom->NastavitNapovedu(NapovedaPrazdnehoSeznamu());
    MeritHlasitost();
    // Once for a folder and what it leaves out, when the window is up, not at every fill.
    const QStringList& vynechane = seznam.Vynechane;
    const QString oVynechanych = vynechane.isEmpty() ? QString() : slozka + u'\n' + vynechane.join(u'\n');
    if (!oVynechanych.isEmpty() && oVynechanych != m_vynechane)
        QTimer::singleShot(0, this, [text = ZpravaOVynechanych(vynechane)] { Zprava(text); });
    m_vynechane = oVynechanych;
    if (auto poNaplneni = std::exchange(m_poNaplneni, {}))
        poNaplneni();
}

// The songs of the list are measured in the background while even loudness is on; the window only shows
// how far that is.
void THlavni::MeritHlasitost() {
    if (!NacistVyrovnani(TIniSoubor(SouborNastaveni()))) {
        m_mereni.reset();
        statusBar()->hide();
        return;
    }
    if (!m_mereni) {
        m_mereni = std::make_unique<TMereniNaPozadi>(m_pametHlasitosti);
        connect(m_mereni.get(), &TMereniNaPozadi::Postup, this, [this](int hotovo, int celkem) {
            m_postupMereni->setText(QStringLiteral("Měřím hlasitost: %1/%2").arg(hotovo).arg(celkem));
            statusBar()->setVisible(hotovo < celkem);
        });
    }
    QStringList soubory;
    for (const QString& jmeno : std::as_const(m_skladbyKMereni))
        soubory.append(SkladbaZeSlozek(Slozky(), jmeno).Mp3);
    m_mereni->Merit(soubory);
}

// Why the list is empty, for a first start above all: no folder chosen, a folder gone, or no song in it.
QString THlavni::NapovedaPrazdnehoSeznamu() const {
    static const QString Nastavte =
        QStringLiteral("Nastavte složku se skladbami v menu Nástroje → Nastavení.");
    const QString slozka = Slozky().ZdrojMP3;
    if (slozka.isEmpty())
        return Nastavte;
    QString jmeno = QDir::toNativeSeparators(slozka);
    if (jmeno.size() > 1 && jmeno.endsWith(QDir::separator()))
        jmeno.chop(1);
    if (!SlozkaExistuje(slozka))
        return QStringLiteral("Složka „%1“ neexistuje. ").arg(jmeno) + Nastavte;
    if (m_nacteni)
        return QStringLiteral("Načítám skladby ze složky „%1“…").arg(jmeno);
    return QStringLiteral("Ve složce „%1“ nejsou žádné skladby MP3.").arg(jmeno);
}

// A name that cannot be given says why; the entry keeps the old one.
QString THlavni::PrejmenovatSkladbu(const QString& stare, const QString& nove) {
    try {
        return m_prejmenovani.Prejmenovat(Slozky(), stare, nove);
    } catch (const TChyba& chyba) {
        Zprava(chyba.Text());
        return {};
    }
}

// Everything this window keeps under a song's name follows a rename here, once the files have their new
// names.
void THlavni::SkladbaPrejmenovana(const QString& stare, const QString& nove) {
    m_pametLadeni->Prejmenovat(stare, nove);
    // The song played last, so that the next start selects it.
    if (m_PosledniSkladba == stare) {
        m_PosledniSkladba = nove;
        UlozitPosledniSkladbu();
    }
}

// The next start selects the song played last. It is no setting the user asked to change, so a settings
// file that cannot be written keeps quiet here. A song of the command line's folder is not the stored
// folder's: it is not stored.
void THlavni::UlozitPosledniSkladbu() {
    if (!m_docasnaSlozkaMP3.isEmpty())
        return;
    try {
        TIniSoubor soubor(SouborNastaveni());
        ::UlozitPosledniSkladbu(soubor, m_PosledniSkladba);
    } catch (const std::exception&) {
    }
}

void THlavni::TreeView1Change() {
    ui->La_VybranaPolozka->setText(ui->TreeView1->VybranyText());
    m_casovacPripravy->start();
}

// The song that Enter or F5 would play: the setlist's from its entry while the setlist has the focus,
// else the list's selected one.
void THlavni::PripravitVybranou() {
    if (m_zavreno || m_prehravacOtevren)
        return;
    if (m_panelProgramu->MaFokus()) {
        const TSkladbyProgramu program = SkladbyProgramu(m_panelProgramu->Vybrana());
        if (program.Prvni >= 0) {
            const TSkladba& skladba = program.Skladby[program.Prvni];
            m_priprava->Pripravit(skladba, PodminkyOtevreni(skladba.Nazev));
        }
        return;
    }
    if (!JeVybranaPolozka())
        return;
    const QString skladba = ui->La_VybranaPolozka->text();
    m_priprava->Pripravit(SkladbaZeSlozek(Slozky(), skladba), PodminkyOtevreni(skladba));
}

// As the playing opens the song (TPrehravani::PodminkyOtevreni), from the settings as they are stored.
TPodminkyOtevreni THlavni::PodminkyOtevreni(const QString& skladba) const {
    const TIniSoubor soubor(SouborNastaveni());
    return {NacistVystupZvuku(soubor).Nazev, NacistVyrovnani(soubor) ? m_pametHlasitosti : nullptr,
            double(m_hlasitost->Decibely()), m_pametLadeni->Ladeni(skladba)};
}

// Play is enabled exactly when the list shows at least one song.
void THlavni::SeznamZmenen() {
    ui->Akce_Prehrat->setEnabled(ui->TreeView1->PocetZobrazenych() > 0);
}

void THlavni::Akce_KonecExecute() {
    close();
}

void THlavni::Akce_PrehratExecute() {
    // F5 on a setlist's entry plays the setlist from it.
    if (m_panelProgramu->MaFokus()) {
        PrehratProgram(m_panelProgramu->Vybrana());
        return;
    }
    if (!JeVybranaPolozka()) {
        Zprava(ZadnaPolozka);
        return;
    }
    const QString skladba = ui->La_VybranaPolozka->text();
    m_PosledniSkladba = skladba;
    TPrehravani prehravani(m_zavislosti.TovarnaVystupu, m_INI.PoPrehraniZavritFRM, m_pametLadeni.get(),
                           m_hlasitost.get());
    prehravani.NastavitSkladby({SkladbaZeSlozek(Slozky(), skladba)});
    // Saved once the sound has started: a save waits for the disk.
    UkazatPrehravac(prehravani, [this] { UlozitPosledniSkladbu(); });
    // The next song is found by typing anew.
    ui->TreeView1->VybratTextFiltru();
}

// The player of prehravani, its songs set, modal until it closes.
void THlavni::UkazatPrehravac(TPrehravani& prehravani, const std::function<void()>& poSpusteni) {
    const TVystupZvuku vystup = NacistVystupZvuku(TIniSoubor(SouborNastaveni()));
    prehravani.NastavitVystup(vystup.Nazev, vystup.Popis);
    if (NacistVyrovnani(TIniSoubor(SouborNastaveni())))
        prehravani.NastavitVyrovnani(m_pametHlasitosti);
    prehravani.NastavitPripravu(m_priprava.get());
    // The song's file is opened while the player window is made and laid out, so that the first sound
    // waits for neither; what the opening finds is told once the window is on screen.
    prehravani.Spustit();
    if (poSpusteni)
        poSpusteni();
    // The option opens every player in full screen; else the last one's full screen carries over.
    m_vecer.CelaObrazovka = m_vecer.CelaObrazovka || m_INI.NaCelouObrazovku;
    TPrehravac prehravac(prehravani, PismoTextu(), this, m_zavislosti.VyberSouboru, &m_vecer);
    // On the screen that shows this window, whatever screen the window manager would pick.
    if (QScreen* obrazovka = screen()) {
        prehravac.setScreen(obrazovka);
        prehravac.setGeometry(obrazovka->availableGeometry());
    }
    prehravac.setWindowState(Qt::WindowMaximized);
    {
        // While it plays, the playing chooses what is opened ahead (a setlist's next song).
        const QScopedValueRollback hraje(m_prehravacOtevren, true);
        prehravac.exec();
    }
    // What the player changed of the song's key and tempo shows beside its name.
    ui->TreeView1->viewport()->update();
    // The next F5 finds the selected song ready again.
    m_casovacPripravy->start();
}

// The list is rebuilt only for another MP3 folder that exists; the record holds the new values even when
// saving them failed and the dialog was cancelled afterwards.
void THlavni::Akce_NastaveniExecute() {
    const QString puvodni = m_INI.ZdrojMP3;
    const bool jineFormaty = NacistJineFormaty(TIniSoubor(SouborNastaveni()));
    {
        TKonfig konfig(m_INI, SouborNastaveni(), m_zavislosti.VyberSlozky, this);
        konfig.exec();
    }
    // A folder chosen here ends the command line's folder.
    if (m_INI.ZdrojMP3 != puvodni)
        m_docasnaSlozkaMP3.clear();
    if (m_INI.ZdrojMP3 != puvodni && SlozkaExistuje(m_INI.ZdrojMP3)) {
        NaplnitSeznam();
    } else if (NacistJineFormaty(TIniSoubor(SouborNastaveni())) != jineFormaty) {
        // The same folder with more or fewer songs; the selected one stays where it still is.
        Akce_ObnovitSeznamExecute();
    } else {
        ui->TreeView1->NastavitNapovedu(NapovedaPrazdnehoSeznamu());
        // Even loudness may have been turned on or off.
        MeritHlasitost();
    }
    // The output or even loudness may have changed: the song ready for F5 is opened with them.
    m_casovacPripravy->start();
}

// The selected song stays selected when it is still in the folder.
void THlavni::Akce_ObnovitSeznamExecute() {
    Naplnit(ui->La_VybranaPolozka->text());
}

void THlavni::closeEvent(QCloseEvent* udalost) {
    m_zavreno = true;
    // A folder still being read is of no use any more.
    ++m_naplneni;
    m_nacteni.reset();
    QMainWindow::closeEvent(udalost);
}

// A key that no control took (a button has the focus, say): typing finds songs wherever the focus is;
// edit boxes keep what is typed in them.
void THlavni::keyPressEvent(QKeyEvent* udalost) {
    if (!ui->TreeView1->Psat(udalost))
        QMainWindow::keyPressEvent(udalost);
}

bool THlavni::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == ui->Panel1 && udalost->type() == QEvent::Resize)
        UmistitTlacitkoKonec();
    return QMainWindow::eventFilter(objekt, udalost);
}

// The Exit button keeps its distance from the right edge, and the song label takes the room between.
void THlavni::UmistitTlacitkoKonec() {
    const int x = ui->Panel1->width() - VzdalenostKonceOdPraveHrany;
    ui->Tl_Konec->move(x, ui->Tl_Konec->y());
    QLabel* stitek = ui->La_VybranaPolozka;
    stitek->resize(std::max(0, x - 8 - stitek->x()), stitek->height());
}

// The chosen font is in effect at once, also when saving it fails; underline and strike-out are not saved.
void THlavni::Akce_NastaveniFontuExecute() {
    TDialogPisma dialog(PismoTextu(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    NastavitPismo(ui->La_Pismo, dialog.Pismo());
    UlozitPismo();
}

void THlavni::UlozitPismo() {
    TIniSoubor soubor(SouborNastaveni());
    ::UlozitPismo(soubor, PismoTextu(), logicalDpiY());
}

TPismo THlavni::PismoTextu() const {
    return PismoZ(ui->La_Pismo);
}

bool THlavni::JeVybranaPolozka() const {
    return ui->TreeView1->JeVybrana();
}

void THlavni::Akce_EditaceTXTExecute() {
    if (!JeVybranaPolozka()) {
        Zprava(ZadnaPolozka);
        return;
    }
    const QString skladba = ui->La_VybranaPolozka->text();
    const TSkladba soubory = SkladbaZeSlozek(Slozky(), skladba);
    const QString cesta = soubory.Text;
    const QString existujici = NajitSoubor(cesta);
    if (QFileInfo(existujici).isFile()) {
        UpravitText(existujici);
        return;
    }
    // Lyrics of an .lrc file or stored in the song become the new file, as they are.
    if (const TTextPisne nalezeny = NajitTextSkladby(cesta, soubory.Mp3, skladba);
        nalezeny.Casovani && !nalezeny.Puvod.isEmpty()) {
        if (Dotaz(QString(), QStringLiteral("Vytvořit textový soubor z textu uloženého ve skladbě?")) !=
            OdpovedAno)
            return;
        nalezeny.Casovani->Ulozit();
        UpravitText(cesta);
        return;
    }
    const QString otazka =
        QStringLiteral("Ke skladbě \"%1\" není přiřazen žádný textový soubor. Chcete soubor založit?")
            .arg(skladba);
    if (Dotaz(QString(), otazka) != OdpovedAno)
        return;
    ZalozitText(cesta);
    if (QFileInfo(cesta).isFile())
        UpravitText(cesta);
}

void THlavni::UpravitText(const QString& cesta) {
    Otevrit(EditorTextu, QFileInfo(cesta).absoluteFilePath());
}

void THlavni::ZalozitText(const QString& cesta) {
    ZapsatSablonuTextu(cesta);
}

void THlavni::Akce_ZobrazitMP3Execute() {
    Otevrit(Slozky().ZdrojMP3, QString());
}

void THlavni::Akce_ZobrazitTXTExecute() {
    Otevrit(m_INI.ZdrojTXT, QString());
}

void THlavni::Akce_DomovskaStrankaExecute() {
    Otevrit(QStringLiteral("http://") + QString::fromUtf8(Sestaveni::WebovyHost) +
                QStringLiteral("/free/kalvora.html"),
            QString());
}

void THlavni::Akce_OProgramuExecute() {
    OProgramu(ZjistitVerzi(), QStringLiteral("2018-02-12"));
}

// The setlist below the songs, with its commands in the File menu.
void THlavni::VytvoritProgram() {
    m_uloziste = std::make_unique<TUlozisteProgramu>(m_zavislosti.SlozkaProgramu);
    m_program = new TProgram(this);
    TObsahProgramu novy;
    novy.Nazev = QStringLiteral("Program");
    m_program->Nastavit(novy, m_uloziste->SouborProNazev(novy.Nazev));
    m_panelProgramu = new TPanelProgramu(
        *m_program, [this] { return SlozkaProCesty(Slozky().ZdrojMP3); }, this);
    auto* rozdeleni = new QSplitter(Qt::Vertical, ui->centralwidget);
    rozdeleni->setObjectName(QStringLiteral("RozdeleniProgramu"));
    rozdeleni->setChildrenCollapsible(false);
    // The layout's item of the list is the caller's once replaced.
    delete ui->Rozvrzeni->replaceWidget(ui->TreeView1, rozdeleni);
    rozdeleni->addWidget(ui->TreeView1);
    rozdeleni->addWidget(m_panelProgramu);
    rozdeleni->setStretchFactor(0, 3);
    rozdeleni->setStretchFactor(1, 2);
    m_panelProgramu->setFont(Tahoma(12));
    // The tab order goes from the songs to the setlist's name and list.
    setTabOrder(ui->TreeView1, m_panelProgramu);

    // Which setlist opens at the next start: the one whose file was written last.
    connect(m_program, &TProgram::Zmeneno, this,
            [this] { m_uloziste->NastavitPosledni(m_program->Soubor()); });
    // Enter on the setlist plays from its current entry: that song is opened ahead while the setlist has
    // the focus.
    connect(m_program, &TProgram::Zmeneno, m_casovacPripravy, qOverload<>(&QTimer::start));
    connect(m_program, &TProgram::AktualniZmenen, m_casovacPripravy, qOverload<>(&QTimer::start));
    connect(m_program, &TProgram::UlozeniSelhalo, this, [](const QString& text) { Zprava(text); });
    connect(m_panelProgramu, &TPanelProgramu::Prehrat, this,
            [this](int polozka) { Chranit([this, polozka] { PrehratProgram(polozka); }); });
    connect(m_panelProgramu, &TPanelProgramu::Prejmenovat, this,
            [this](const QString& nazev) { Chranit([this, nazev] { PrejmenovatProgram(nazev); }); });

    const auto akce = [this](const char* jmeno, const QString& text, const QString& napoveda,
                             const QKeySequence& klavesa, void (THlavni::*obsluha)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setToolTip(napoveda);
        a->setStatusTip(napoveda);
        if (!klavesa.isEmpty())
            a->setShortcut(klavesa);
        addAction(a);
        ui->HMenu_Soubor->insertAction(ui->N2, a);
        PripojitAkci(a, this, obsluha);
        return a;
    };
    ui->HMenu_Soubor->insertSeparator(ui->N2)->setObjectName(QStringLiteral("N3"));
    akce("Akce_PridatDoProgramu", QStringLiteral("Při&dat do programu"),
         QStringLiteral("Přidat vybranou skladbu do programu"), QKeySequence(Qt::Key_Insert),
         &THlavni::Akce_PridatDoProgramuExecute);
    akce("Akce_PrehratProgram", QStringLiteral("Přehrát p&rogram"),
         QStringLiteral("Přehrát program od vybrané položky"), QKeySequence(Qt::SHIFT | Qt::Key_F5),
         &THlavni::Akce_PrehratProgramExecute);
    akce("Akce_OtevritProgram", QStringLiteral("Otevřít pro&gram…"),
         QStringLiteral("Otevřít program ze souboru"), QKeySequence(Qt::CTRL | Qt::Key_O),
         &THlavni::Akce_OtevritProgramExecute);
    akce("Akce_UlozitProgramJako", QStringLiteral("&Uložit program jako…"),
         QStringLiteral("Uložit program do jiného souboru"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         &THlavni::Akce_UlozitProgramJakoExecute);
    akce("Akce_VolbyProgramu", QStringLiteral("&Volby programu…"),
         QStringLiteral("Zda program pokračuje sám a zda se zastaví po každé skladbě"), QKeySequence(),
         &THlavni::Akce_VolbyProgramuExecute);
}

void THlavni::Akce_VolbyProgramuExecute() {
    TVolbyProgramu volby = m_program->Volby();
    if (UpravitVolbyProgramu(volby, this))
        m_program->NastavitVolby(volby);
}

bool THlavni::OtevritProgram(const QString& soubor) {
    QString chyba;
    auto obsah = TUlozisteProgramu::Nacist(soubor, &chyba);
    if (!obsah) {
        Zprava(QStringLiteral("Program %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(soubor), chyba));
        return false;
    }
    m_program->Nastavit(std::move(*obsah), soubor);
    m_uloziste->NastavitPosledni(soubor);
    return true;
}

// After the setlist's selected entry; its length is read from the file at once (a scan of a few ms).
void THlavni::Akce_PridatDoProgramuExecute() {
    if (!JeVybranaPolozka()) {
        Zprava(ZadnaPolozka);
        return;
    }
    const QString skladba = ui->La_VybranaPolozka->text();
    const QString mp3 = NajitSoubor(SkladbaZeSlozek(Slozky(), skladba).Mp3);
    const int kam = m_program->Pocet() == 0 ? 0 : m_panelProgramu->Vybrana() + 1;
    m_program->Vlozit(PolozkaProSoubor(mp3, skladba, DelkaSouboru(mp3)), kam);
}

void THlavni::Akce_PrehratProgramExecute() {
    PrehratProgram(m_program->Aktualni());
}

void THlavni::Akce_OtevritProgramExecute() {
    const QString soubor =
        m_zavislosti.OtevreniProgramu
            ? m_zavislosti.OtevreniProgramu(this, QStringLiteral("Otevřít program"), m_uloziste->Slozka())
            : QFileDialog::getOpenFileName(this, QStringLiteral("Otevřít program"), m_uloziste->Slozka(),
                                           FiltrProgramu);
    if (!soubor.isEmpty() && OtevritProgram(soubor))
        m_panelProgramu->Zamerit();
}

void THlavni::Akce_UlozitProgramJakoExecute() {
    const QString navrh = m_uloziste->SouborProNazev(m_program->Nazev());
    QString soubor =
        m_zavislosti.UlozeniProgramu
            ? m_zavislosti.UlozeniProgramu(this, QStringLiteral("Uložit program jako"), navrh)
            : QFileDialog::getSaveFileName(this, QStringLiteral("Uložit program jako"), navrh, FiltrProgramu);
    if (soubor.isEmpty())
        return;
    if (!JeProgram(soubor))
        soubor += QStringLiteral(".m3u8");
    QString chyba;
    if (!m_program->UlozitJako(soubor, &chyba)) {
        Zprava(QStringLiteral("Program nelze uložit do souboru %1: %2")
                   .arg(QDir::toNativeSeparators(soubor), chyba));
        return;
    }
    m_uloziste->NastavitPosledni(m_program->Soubor());
}

// A setlist of the folder keeps its file named as it is; another file keeps its own name.
void THlavni::PrejmenovatProgram(const QString& nazev) {
    const QString stary = m_program->Soubor();
    const QString novy = m_uloziste->SouborPoPrejmenovani(stary, nazev);
    m_program->NastavitNazev(nazev);
    if (novy == stary)
        return;
    QDir().mkpath(m_uloziste->Slozka());
    QString chyba;
    if (!m_program->UlozitJako(novy, &chyba)) {
        Zprava(QStringLiteral("Program nelze uložit do souboru %1: %2")
                   .arg(QDir::toNativeSeparators(novy), chyba));
        return;
    }
    QFile::remove(stary);
    m_uloziste->NastavitPosledni(novy);
}

// The player stays open for the whole setlist; what it makes current is the setlist's current entry at
// once, so that a kill leaves it there. Entries that name no song are left out.
THlavni::TSkladbyProgramu THlavni::SkladbyProgramu(int od) const {
    TSkladbyProgramu program;
    const QString slozka = SlozkaProCesty(Slozky().ZdrojMP3);
    for (int i = 0; i < m_program->Pocet(); ++i) {
        const TZarazeni zarazeni = ZaraditPolozku(m_program->Polozka(i), slozka);
        if (zarazeni.Skladba.isEmpty())
            continue;
        if (program.Prvni < 0 && i >= od)
            program.Prvni = int(program.Skladby.size());
        program.Skladby.append(SkladbaZeSlozek(Slozky(), zarazeni.Skladba));
        program.Polozky.append(i);
    }
    return program;
}

void THlavni::PrehratProgram(int od) {
    const auto [skladby, polozky, prvni] = SkladbyProgramu(od);
    if (skladby.isEmpty()) {
        Zprava(QStringLiteral("V programu není žádná skladba ze složky MP3."));
        return;
    }
    if (prvni < 0) {
        Zprava(QStringLiteral("Za vybranou položkou programu už není žádná skladba ze složky MP3."));
        return;
    }
    TPrehravani prehravani(m_zavislosti.TovarnaVystupu, false, m_pametLadeni.get(), m_hlasitost.get());
    prehravani.NastavitProgram(m_program->Volby().Prubezne, m_program->Volby().PokracovatPo);
    prehravani.NastavitSkladby(skladby, prvni);
    connect(&prehravani, &TPrehravani::SkladbaZmenena, this, [this, &prehravani, polozky = polozky] {
        if (prehravani.Aktualni() >= 0)
            m_program->NastavitAktualni(polozky[prehravani.Aktualni()]);
    });
    m_program->NastavitAktualni(polozky[prvni]);
    m_PosledniSkladba = skladby[prvni].Nazev;
    UlozitPosledniSkladbu();
    UkazatPrehravac(prehravani);
    m_panelProgramu->Zamerit();
}
