#pragma once

// The player as a user meets it: a main window over a song folder in a temporary directory, the player
// opened by its Play command and playing into a sound output driven by a test clock.

#include "forms/Hlavni_f.h"
#include "media/Dekoder.h"
#include "media/TestovaciVystup.h"
#include "tests/Pomocnik.h"

#include <QTemporaryDir>
#include <QTest>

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

class TPrehravacTest : public QObject {
protected:
    QTemporaryDir m_slozka;
    TTestovaciHodiny m_hodiny;
    std::unique_ptr<THlavni> m_okno;

    QString Mp3() const { return m_slozka.filePath(QStringLiteral("mp3/")); }
    QString Texty() const { return m_slozka.filePath(QStringLiteral("texty/")); }

    // An empty song folder and lyrics folder.
    void PripravitSlozky() {
        QDir(m_slozka.path()).removeRecursively();
        QDir().mkpath(Mp3());
        QDir().mkpath(Texty());
    }
    // A main window over the song folder; nastaveni is the rest of the settings file.
    void Spustit(const QByteArray& nastaveni = {}) {
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + Mp3().toUtf8() + "\r\nZdrojTXT=" + Texty().toUtf8() +
                         "\r\n" + nastaveni);
        m_okno = std::make_unique<THlavni>(m_slozka.filePath(QStringLiteral("program/")),
                                           TZavislosti{{}, m_hodiny.Tovarna()});
        m_okno->show();
        QApplication::setActiveWindow(m_okno.get());
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
    }
    // Plays the selected song; jednani acts in the open player and must close it.
    bool Prehrat(const std::function<void(QDialog*)>& jednani) {
        return VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Prehrat"), "Prehravac", jednani);
    }
    // What the player shows once its start has run.
    static void PockatNaStart(QDialog* prehravac, const QString& skladba) {
        QTRY_COMPARE(prehravac->windowTitle(), skladba);
        QCoreApplication::processEvents();
    }
    static void Tik(QDialog* prehravac) {
        QMetaObject::invokeMethod(Prvek<QTimer>(prehravac, "Timer1"), "timeout");
    }
    template <typename T> static T* P(QDialog* prehravac, const char* jmeno) {
        return Prvek<T>(prehravac, jmeno);
    }
};
