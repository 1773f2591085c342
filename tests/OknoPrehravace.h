#pragma once

// The player as a user meets it: a main window over a folder of songs, whose Play command opens the
// player on a sound output driven by a test clock.

#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "media/Dekoder.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"
#include "zobrazeni/OblastTextu.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

inline QString Fixtura(const char* jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + QString::fromLatin1(jmeno);
}

// A song of 3 min 25 s: copies of a tenth of a second of silence laid end to end.
inline QByteArray DlouhaSkladba() {
    const QByteArray kus = PrecistSoubor(Fixtura("ticho.mp3"));
    const double kusSekund = double(TDekoder(Fixtura("ticho.mp3")).DelkaVzorku()) / TDekoder::Vzorkovani;
    return kus.repeated(int(205.3 / kusSekund));
}

// What plays in an open player window, and its device.
inline TPrehravani* Rizeni(QDialog* prehravac) {
    return &qobject_cast<TPrehravac*>(prehravac)->Prehravani();
}
inline const TMediaPrehravac* Zarizeni(QDialog* prehravac) {
    return &Rizeni(prehravac)->Zarizeni();
}

class TOknoPrehravace {
public:
    QTemporaryDir Slozka;
    TTestovaciHodiny Hodiny;
    std::unique_ptr<THlavni> Okno;
    // The file dialog of "Uložit jinam…"; empty: the desktop's.
    TVyberSouboru VyberSouboru;

    QString Mp3() const { return Slozka.filePath(QStringLiteral("mp3/")); }
    QString Texty() const { return Slozka.filePath(QStringLiteral("texty/")); }

    // Empty song folders, for the next test.
    void Vycistit() {
        Okno.reset();
        QDir(Slozka.path()).removeRecursively();
        QDir().mkpath(Mp3());
        QDir().mkpath(Texty());
    }
    // A main window over the song folders; nastaveni is the rest of the settings file.
    void Spustit(const QByteArray& nastaveni = {}) {
        ZapsatSoubor(Slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + Mp3().toUtf8() + "\r\nZdrojTXT=" + Texty().toUtf8() +
                         "\r\n" + nastaveni);
        Okno = std::make_unique<THlavni>(
            Slozka.filePath(QStringLiteral("program/")),
            TZavislosti{.TovarnaVystupu = Hodiny.Tovarna(), .VyberSouboru = VyberSouboru});
        Okno->show();
        QApplication::setActiveWindow(Okno.get());
        QVERIFY(QTest::qWaitForWindowActive(Okno.get()));
    }
    // Plays the selected song; jednani acts in the open player and must close it.
    bool Prehrat(const std::function<void(QDialog*)>& jednani) {
        return VDialogu(Prvek<QAction>(Okno.get(), "Akce_Prehrat"), "Prehravac", jednani);
    }
    // What the player shows once its start has run, its song's file has been opened and its lyrics
    // have been read and shown whole.
    static void PockatNaStart(QDialog* prehravac, const QString& skladba) {
        QTRY_COMPARE(prehravac->windowTitle(), skladba);
        QTRY_VERIFY(Rizeni(prehravac)->Stav() != TPrehravani::TStav::Oteviram);
        QTRY_VERIFY(!Rizeni(prehravac)->NacitaText());
        QTRY_VERIFY(prehravac->findChild<TOblastTextu*>()->Naplneno());
        QCoreApplication::processEvents();
    }
    static void Tik(QDialog* prehravac) {
        QMetaObject::invokeMethod(Prvek<QTimer>(prehravac, "Timer1"), "timeout");
    }
    template <typename T> static T* P(QDialog* prehravac, const char* jmeno) {
        return Prvek<T>(prehravac, jmeno);
    }
};
