#include "okna/OProgramu.h"

#include "common/Aplikace.h"
#include "common/Sestaveni.h"
#include "okna/Odkaz.h"
#include "okna/Vzhled.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace {

constexpr int Sirka = 486;
constexpr int LevyOkrajPopisku = 80;
constexpr int LevyOkrajHodnot = 216;
constexpr int PrvniRadek = 16;
constexpr int Rozestup = 24;
// The layout was drawn for a Windows dialog frame, whose height counts the caption bar (31 px) and the
// bottom border (8 px); Qt sizes the inside of the window, so the frame is taken off.
constexpr int VyskaRamu = 31 + 8;
constexpr int NejmensiRok = 2017;
constexpr QColor BarvaPopisku(3, 63, 113);

void PridatPopisek(QWidget* okno, const QString& jmeno, const QString& text, int horni) {
    auto* popisek = new QLabel(text, okno);
    popisek->setObjectName(jmeno);
    QFont pismo = popisek->font();
    pismo.setBold(true);
    popisek->setFont(pismo);
    QPalette paleta = popisek->palette();
    paleta.setColor(QPalette::WindowText, BarvaPopisku);
    popisek->setPalette(paleta);
    popisek->move(LevyOkrajPopisku, horni);
    popisek->adjustSize();
}

void UmistitHodnotu(QLabel* hodnota, const QString& jmeno, int horni) {
    hodnota->setObjectName(jmeno);
    hodnota->move(LevyOkrajHodnot, horni);
    hodnota->adjustSize();
}

void PridatHodnotu(QWidget* okno, const QString& jmeno, const QString& text, int horni) {
    UmistitHodnotu(new QLabel(text, okno), jmeno, horni);
}

QString Copyright(int rok) {
    const QString prvni = QString::fromUtf8(Sestaveni::PrvniRok);
    const QString roky = prvni == QString::number(rok) ? prvni : prvni + u'–' + QString::number(rok);
    return QStringLiteral("© ") + roky + u' ' + QString::fromUtf8(Sestaveni::Drzitel);
}

} // namespace

int AktualniRok(const QDate& dnes) {
    return dnes.year();
}

TOProgramu::TOProgramu(const QString& verze, const QString& datum, const QDate& dnes) {
    const int rok = std::max(NejmensiRok, AktualniRok(dnes));
    setObjectName(QStringLiteral("OProgramu"));
    setWindowTitle(QStringLiteral("O programu ") + TitulAplikace());
    // The light look, on which the box is white.
    QPalette paleta = SvetlaPaleta();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);

    int horni = PrvniRadek;
    PridatPopisek(this, QStringLiteral("La_VerzeProgramu"), QStringLiteral("Verze programu:"), horni);
    PridatHodnotu(this, QStringLiteral("La_CisloVerze"), verze + QStringLiteral("     ") + datum, horni);
    horni += Rozestup;
    PridatPopisek(this, QStringLiteral("La_AutorProgramu"), QStringLiteral("Autor programu:"), horni);
    PridatHodnotu(this, QStringLiteral("La_Autor"), QString::fromUtf8(Sestaveni::Autor), horni);
    horni += Rozestup;
    PridatPopisek(this, QStringLiteral("La_HotLine"), QStringLiteral("HotLine:"), horni);
    PridatHodnotu(this, QStringLiteral("La_Telefon"), QString::fromUtf8(Sestaveni::HotLine), horni);
    horni += Rozestup;
    PridatPopisek(this, QStringLiteral("La_Copyright"), QStringLiteral("Copyright:"), horni);
    PridatHodnotu(this, QStringLiteral("La_Drzitel"), Copyright(rok), horni);
    // The box's rows stay as they are; the licence (the key's stretcher, Rubber Band, is GPL) is told
    // where the copyright is.
    findChild<QLabel*>(QStringLiteral("La_Drzitel"))
        ->setToolTip(QStringLiteral("Kalvora je svobodný software, šířený podle licence GNU GPL verze 2 "
                                    "nebo novější (GPL-2.0-or-later), bez jakékoli záruky."));
    horni += Rozestup;
    PridatPopisek(this, QStringLiteral("La_DomovskaStranka"), QStringLiteral("Domovská stránka:"), horni);
    UmistitHodnotu(new TOdkaz(QString::fromUtf8(Sestaveni::WebovyHost), this), QStringLiteral("La_URL"),
                   horni);

    // Esc and Ok both close the box the same way: QDialog maps Esc to reject().
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->setGeometry(376, horni + 28, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);

    // The outer height is the last row's top + 93.
    const QSize velikost(Sirka, horni + 93 - VyskaRamu);
    setFixedSize(velikost);
    DialogovyRamecek(this);
    // Centred on the screen under the pointer. Qt's own placement of a dialog without an owner guesses
    // the frame of a window not yet shown; placing the inside exactly is the same on every desktop.
    const QScreen* obrazovka = QGuiApplication::screenAt(QCursor::pos());
    if (!obrazovka)
        obrazovka = QGuiApplication::primaryScreen();
    if (obrazovka)
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, velikost, obrazovka->availableGeometry()));
}

void OProgramu(const QString& verze, const QString& datum, const QDate& dnes) {
    const auto okno = std::make_unique<TOProgramu>(verze, datum, dnes);
    okno->exec();
}
