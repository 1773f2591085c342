/*
 * Runs the dialogue that gets a song's tapped timing onto disk. UlozitCasovani makes a first try
 * without asking for a path, and only a failure leads into its loop of question and new try.
 * Zkusit turns a thrown TChyba into text, Zeptat shows that text and turns the pressed button into
 * the next step, so each question gives the latest reason.
 */
#include "forms/UlozeniCasovani.h"

#include "common/Aplikace.h"
#include "common/Chyba.h"
#include "okna/Dialogy.h"
#include "texty/RelaceCasovani.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <functional>

namespace {

enum class TVolba { Jinam, Znovu, Ne };

TVolba Zeptat(const QString& chyba) {
    QMessageBox box(QMessageBox::Warning, TitulAplikace(), chyba, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ChybaUlozeni"));
    box.setInformativeText(
        QStringLiteral("Uložit časování jinam, nebo to zkusit znovu? Volbou Ne se časování zahodí."));
    QPushButton* jinam = box.addButton(QStringLiteral("Uložit jinam…"), QMessageBox::AcceptRole);
    QPushButton* znovu = box.addButton(QStringLiteral("Zkusit znovu"), QMessageBox::AcceptRole);
    QPushButton* ne = box.addButton(QStringLiteral("Ne"), QMessageBox::RejectRole);
    jinam->setObjectName(QStringLiteral("Tl_Jinam"));
    znovu->setObjectName(QStringLiteral("Tl_Znovu"));
    ne->setObjectName(QStringLiteral("Tl_Ne"));
    box.setDefaultButton(jinam);
    // Esc or closing the box counts as Ne, which ends the loop without saving.
    box.setEscapeButton(ne);
    box.exec();
    if (box.clickedButton() == jinam)
        return TVolba::Jinam;
    return box.clickedButton() == znovu ? TVolba::Znovu : TVolba::Ne;
}

// Whether it was saved; otherwise why not, in chyba.
bool Zkusit(const std::function<void()>& ulozit, QString& chyba) {
    // Only TChyba becomes a message to retry from; another exception passes through to the caller.
    // On success chyba keeps its old text.
    try {
        ulozit();
        return true;
    } catch (const TChyba& e) {
        chyba = e.Text();
        return false;
    }
}

} // namespace

QString NavrhUlozeniJinam(const QString& skladba) {
    QString slozka = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A file dialog given a folder that is not there opens in the current one, wherever that is.
    if (!QFileInfo(slozka).isDir())
        slozka = QDir::homePath();
    return QDir(slozka).filePath(skladba + QStringLiteral(".txt"));
}

void UlozitCasovani(const TRelaceCasovani& casovani, const TVyberSouboru& vyber, QWidget* rodic) {
    if (Dotaz(QString(), QStringLiteral("Uložit časování textu skladby „%1“?").arg(casovani.Skladba())) !=
        OdpovedAno)
        return;
    QString chyba;
    if (Zkusit([&] { casovani.Ulozit(); }, chyba))
        return;
    const QString navrh = NavrhUlozeniJinam(casovani.Skladba());
    for (;;) {
        switch (Zeptat(chyba)) {
        case TVolba::Jinam: {
            const QString cesta = vyber(rodic, QStringLiteral("Uložit časování jinam"), navrh);
            // A cancelled file dialog gives an empty path: nothing is written, chyba still holds
            // the previous reason, and the same question comes again.
            if (!cesta.isEmpty() && Zkusit([&] { casovani.UlozitDo(cesta); }, chyba))
                return;
            // Leaves the switch only; the endless loop then asks again.
            break;
        }
        case TVolba::Znovu:
            if (Zkusit([&] { casovani.Ulozit(); }, chyba))
                return;
            break;
        case TVolba::Ne:
            return;
        }
    }
}
