#pragma once

// Stands in for the desktop's file manager and browser: while it lives, every address that
// QDesktopServices::openUrl is asked to open for the schemes "file" and "http" is recorded here.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class TZachyceneAdresy : public QObject {
    Q_OBJECT

public:
    TZachyceneAdresy() {
        for (const auto& schema : Schemata())
            QDesktopServices::setUrlHandler(schema, this, "Otevrit");
    }
    ~TZachyceneAdresy() override {
        for (const auto& schema : Schemata())
            QDesktopServices::unsetUrlHandler(schema);
    }

    QList<QUrl> adresy;

public Q_SLOTS:
    void Otevrit(const QUrl& adresa) { adresy.append(adresa); }

private:
    static QStringList Schemata() { return {QStringLiteral("file"), QStringLiteral("http")}; }
};
