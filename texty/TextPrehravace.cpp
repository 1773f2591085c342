/*
 * Shows a song's lyrics in the player window and turns window-wide keys into page turns, stamps
 * and shifts of the timing. Nacist reads the file into the session m_casovani; after a command has
 * changed the session, ZobrazitCasovani hands its text to the timed view, and Ukazat decides
 * whether that view or the text box is visible. Zavrit sets m_zavreno, which freezes the position
 * and stops the timing commands, and then offers to save. Ulozit writes the changes over m_data,
 * the bytes Nacist kept.
 */
#include "texty/TextPrehravace.h"

#include "common/Chranit.h"
#include "common/Chyba.h"
#include "common/Dialogy.h"
#include "common/Soubory.h"
#include "common/Text.h"
#include "common/Tlacitka.h"
#include "common/Vzhled.h"
#include "media/MediaPrehravac.h"
#include "sloupce/DvaSloupce.h"
#include "sloupce/SloupceNaJevisti.h"
#include "texty/ZobrazeniTextu.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

// Several rows may name one command: T and Insert both give Oznacit, and Klavesy gathers them into
// the single action Akce_Oznacit.
const QList<TKlavesaCasovani>& KlavesyCasovani() {
    static const QList<TKlavesaCasovani> klavesy{
        {QKeySequence(Qt::Key_T), TPrikazCasovani::Oznacit},
        {QKeySequence(Qt::Key_Insert), TPrikazCasovani::Oznacit},
        {QKeySequence(Qt::Key_Backspace), TPrikazCasovani::Vratit},
        {QKeySequence(Qt::Key_Period), TPrikazCasovani::Pozdeji},
        {QKeySequence(Qt::Key_Comma), TPrikazCasovani::Drive},
    };
    return klavesy;
}

namespace {

// The keys of one command in a table of keys.
template <typename T, typename P>
QList<QKeySequence> Klavesy(const QList<T>& tabulka, P T::*sloupec, P prikaz) {
    // The member pointer sloupec says where a row holds its command, so one function serves the
    // paging table and the timing table. A command without a row gets an empty list.
    QList<QKeySequence> klavesy;
    for (const T& radek : tabulka)
        if (radek.*sloupec == prikaz)
            klavesy.append(radek.Klavesa);
    return klavesy;
}

} // namespace

TTextPrehravace::TTextPrehravace(QPlainTextEdit& memo, const TMediaPrehravac& zarizeni, QWidget& okno,
                                 TSloupceNaJevisti* sloupce)
    : m_memo(memo), m_zarizeni(zarizeni), m_okno(okno), m_sloupce(sloupce) {
    QWidget* rodic = memo.parentWidget();
    // The view asks for the position through Pozice, not from the device, so it also stands still
    // once the window is closing.
    m_zobrazeni = new TZobrazeniTextu([this] { return Pozice(); }, rodic);
    m_zobrazeni->setObjectName(QStringLiteral("ZobrazeniTextu"));
    m_zobrazeni->setFont(memo.font());
    m_zobrazeni->setPalette(memo.palette());
    m_zobrazeni->hide();
    // When the view cannot be put into a layout, it takes the rectangle the text box has now.
    if (!VlozitZa(memo, *m_zobrazeni))
        m_zobrazeni->setGeometry(memo.geometry());

    // Over the lyrics' top right corner, where the singer looks.
    m_posun = new QLabel(rodic);
    m_posun->setObjectName(QStringLiteral("La_PosunCasovani"));
    m_posun->setFont(Tahoma(24, true));
    m_posun->setFrameShape(QFrame::Box);
    m_posun->setMargin(8);
    m_posun->setAutoFillBackground(true);
    m_posun->setPalette(memo.palette());
    m_posun->setForegroundRole(QPalette::Text);
    m_posun->setBackgroundRole(QPalette::Base);
    m_posun->hide();
    // The timer is the label's child and goes with it, so this plain pointer is valid only while
    // the label lives.
    m_skrytiPosunu = new QTimer(m_posun);
    m_skrytiPosunu->setObjectName(QStringLiteral("CasovacPosunu"));
    m_skrytiPosunu->setSingleShot(true);
    m_skrytiPosunu->setInterval(DobaPosunu);
    connect(m_skrytiPosunu, &QTimer::timeout, m_posun, &QWidget::hide);

    memo.installEventFilter(this);
    m_zobrazeni->installEventFilter(this);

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
    // The command is copied into the handler, because p refers to a local table that is gone when
    // a key is pressed.
    for (const auto& p : posuny)
        PridatAkci(p.jmeno, p.text, Klavesy(KlavesyPosunu(), &TKlavesaPosunu::Posun, p.posun),
                   [this, posun = p.posun] { Posunout(posun); });
    const struct {
        const char* jmeno;
        const char* text;
        TPrikazCasovani prikaz;
    } prikazy[] = {
        {"Akce_Oznacit", "Označit další řádek", TPrikazCasovani::Oznacit},
        {"Akce_VratitOznaceni", "Vrátit poslední označení", TPrikazCasovani::Vratit},
        {"Akce_Pozdeji", "Text o desetinu sekundy později", TPrikazCasovani::Pozdeji},
        {"Akce_Drive", "Text o desetinu sekundy dříve", TPrikazCasovani::Drive},
    };
    for (const auto& p : prikazy)
        PridatAkci(p.jmeno, p.text, Klavesy(KlavesyCasovani(), &TKlavesaCasovani::Prikaz, p.prikaz),
                   [this, prikaz = p.prikaz] { Provest(prikaz); });
}

TTextPrehravace::~TTextPrehravace() {
    m_memo.removeEventFilter(this);
    // A widget sends events while it is destroyed; by then it is no longer a view, and the filter must not
    // look at it as one.
    if (m_zobrazeni)
        m_zobrazeni->removeEventFilter(this);
    // The window may have deleted its children already; the guarded pointers are then null and
    // deleting them does nothing.
    delete m_posun.data();
    delete m_zobrazeni.data();
}

void TTextPrehravace::PridatAkci(const char* jmeno, const char* text, const QList<QKeySequence>& klavesy,
                                 std::function<void()> obsluha) {
    QAction* akce = PridatAkciOkna(this, m_okno, jmeno, QString::fromUtf8(text), klavesy);
    connect(akce, &QAction::triggered, this, [obsluha = std::move(obsluha)] { Chranit(obsluha); });
}

qint64 TTextPrehravace::Pozice() {
    // A closing window stops and rewinds the device; the lyrics stay where the song was.
    if (!m_zavreno)
        m_pozice = m_zarizeni.Pozice();
    // After Zavrit this is the position of the last call before it, or 0 if there was none.
    return m_pozice;
}

void TTextPrehravace::Nacist(const QString& cesta, const QString& skladba) {
    m_skladba = skladba;
    // Dropped before reading, so that a file that cannot be read does not leave the previous
    // song's session to be stamped or saved.
    m_casovani.reset();
    m_soubor = NajitSoubor(cesta);
    const std::optional<QByteArray> data = PrecistBeznySoubor(m_soubor);
    if (!data) {
        m_memo.setPlainText(NacistTextPisne(cesta));
        Ukazat(false);
        return;
    }
    m_data = *data;
    // The text box is filled for timed lyrics too, as ZobrazitCasovani may turn back to it once
    // the session's text is no longer timed.
    m_memo.setPlainText(TextPisne(m_data));
    m_casovani = std::make_unique<TCasovani>(RozebratCasovanySoubor(m_data));
    ZobrazitCasovani();
}

void TTextPrehravace::Obnovit() {
    m_zobrazeni->Obnovit();
}

bool TTextPrehravace::Casovany() const {
    // isHidden tells what was set on the view itself, so the answer holds even while the window is
    // not on screen; isVisible would depend on the window too.
    return !m_zobrazeni->isHidden();
}

QWidget* TTextPrehravace::Zobrazeni() const {
    return m_zobrazeni;
}

// The columns give way before the timed view shows, and may take the text box's place after it is back.
void TTextPrehravace::Ukazat(bool casovany) {
    if (m_sloupce && casovany)
        m_sloupce->NastavitCasovany(true);
    m_memo.setVisible(!casovany);
    m_zobrazeni->setVisible(casovany);
    // The label lies over the timed view, so it leaves with it and does not wait for its timer.
    if (!casovany)
        m_posun->hide();
    if (m_sloupce && !casovany)
        m_sloupce->NastavitCasovany(false);
}

void TTextPrehravace::ZobrazitCasovani() {
    // The text goes in before the view is shown, so it does not appear with the lyrics it held
    // before. The session must exist here.
    m_zobrazeni->NastavitText(m_casovani->Text());
    Ukazat(m_casovani->Text().JeCasovany());
}

void TTextPrehravace::Posunout(TPosun posun) {
    if (Casovany())
        m_zobrazeni->Posunout(posun);
    else if (m_sloupce && m_sloupce->Zobrazeno())
        m_sloupce->Sloupce()->Posunout(posun);
    else
        PosunoutText(m_memo, posun);
}

void TTextPrehravace::Provest(TPrikazCasovani prikaz) {
    switch (prikaz) {
    case TPrikazCasovani::Oznacit:
        Oznacit();
        break;
    case TPrikazCasovani::Vratit:
        Vratit();
        break;
    case TPrikazCasovani::Pozdeji:
        PosunoutCasovani(1);
        break;
    case TPrikazCasovani::Drive:
        PosunoutCasovani(-1);
        break;
    }
}

// Only while a song is open: a stamp is a moment of the song.
void TTextPrehravace::Oznacit() {
    if (m_zavreno || !m_casovani || !m_zarizeni.JeOtevreno())
        return;
    // 0 is the index of the first line and counts as a stamp; only a negative result leaves the
    // view as it is.
    if (m_casovani->Oznacit(Pozice()) >= 0)
        ZobrazitCasovani();
}

void TTextPrehravace::Vratit() {
    if (!m_zavreno && m_casovani && m_casovani->Vratit())
        ZobrazitCasovani();
}

// Only timed lyrics can come earlier or later; an untimed file would get nothing but an offset line.
void TTextPrehravace::PosunoutCasovani(int kroky) {
    if (m_zavreno || !m_casovani || !m_casovani->Text().JeCasovany())
        return;
    m_casovani->Posunout(kroky);
    // This comes before the label is placed, because it may be what makes the timed view visible.
    ZobrazitCasovani();
    m_posun->setText(m_casovani->TextPosunu());
    // UmistitPosun uses the label's width, so the label must first be fitted to its new text.
    m_posun->adjustSize();
    UmistitPosun();
    m_posun->show();
    // The view is the label's sibling and could otherwise cover it.
    m_posun->raise();
    // Starting a running timer begins its interval again: with presses at 0 and 1500 ms the label
    // goes at 3500 ms, not at 2000.
    m_skrytiPosunu->start();
}

void TTextPrehravace::UmistitPosun() {
    // The view and the label are created with the same parent, so the view's geometry can be used
    // for the label unconverted.
    const QRect oblast = m_zobrazeni->geometry();
    const int okraj = 8;
    // QRect::right() is the last pixel inside, hence the + 1. With a view at left 100, 600 wide,
    // and a label 150 wide: 699 + 1 - 8 - 150 = 542, which leaves 8 pixels free on the right. In a
    // view only 100 wide the sum is 42, and the label starts at the left edge, 100, instead.
    m_posun->move(std::max(oblast.left(), oblast.right() + 1 - okraj - m_posun->width()),
                  oblast.top() + okraj);
}

bool TTextPrehravace::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == &m_memo && udalost->type() == QEvent::FontChange) {
        m_zobrazeni->setFont(m_memo.font());
    } else if (objekt == &m_memo && udalost->type() == QEvent::PaletteChange) {
        // The label takes the new colours but keeps its own large font, so the font change above
        // leaves it out.
        m_zobrazeni->setPalette(m_memo.palette());
        m_posun->setPalette(m_memo.palette());
    } else if ((udalost->type() == QEvent::Resize || udalost->type() == QEvent::Move) &&
               objekt == m_zobrazeni) {
        // The type is asked first: the view's own destruction sends events here, and comparing with
        // m_zobrazeni casts the object to a view that it no longer is.
        UmistitPosun();
    }
    // The filter only watches; the widgets still have to handle these events themselves.
    return false;
}

void TTextPrehravace::Zavrit() {
    if (m_zavreno)
        return;
    // Set before the question and the save, so another call made while the question is open, or
    // after Ulozit has thrown, returns at once and does not ask again.
    m_zavreno = true;
    m_skrytiPosunu->stop();
    m_posun->hide();
    if (!m_casovani || !m_casovani->Zmeneno())
        return;
    // Any answer but yes leaves the file untouched.
    if (Dotaz(QString(), QStringLiteral("Uložit časování textu skladby „%1“?").arg(m_skladba)) != OdpovedAno)
        return;
    Ulozit();
}

void TTextPrehravace::Ulozit() {
    // This form of the path is only for the messages; reading and writing use m_soubor.
    const QString cesta = QDir::toNativeSeparators(QFileInfo(m_soubor).absoluteFilePath());
    // The lyrics may have been edited while the song played; the session knows only the old lines.
    if (const std::optional<QByteArray> ted = PrecistBeznySoubor(m_soubor); ted && *ted != m_data)
        throw TChyba(QStringLiteral("Soubor %1 se během přehrávání změnil. Časování textu se neuložilo, aby "
                                    "se jeho změny neztratily.")
                         .arg(cesta));
    QString duvod;
    // Prepsat works on the bytes the session was parsed from, so its stamps meet the lines they
    // were made for.
    if (!ZapsatCelySoubor(m_soubor, m_casovani->Prepsat(m_data), &duvod))
        throw TChyba(
            QStringLiteral("Časování textu nelze uložit do souboru %1: %2. Soubor zůstal beze změny.")
                .arg(cesta, duvod));
}
