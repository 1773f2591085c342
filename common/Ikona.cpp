/*
 * An icon drawn from PNG files that are read again for each pixmap asked of the engine, which
 * itself keeps only a map from edge length to path. Soubor picks the entry for a size, pixmap
 * decodes it and shrinks it if needed, and paint centres the result. The QIcon made at the end
 * owns the engine.
 */
#include "common/Ikona.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace {

class TIkonaZeSouboru final : public QIconEngine {
public:
    explicit TIkonaZeSouboru(QMap<int, QString> soubory) : m_soubory(std::move(soubory)) {}

    void paint(QPainter* malir, const QRect& obdelnik, QIcon::Mode rezim, QIcon::State stav) override {
        const QPixmap obrazek = pixmap(obdelnik.size(), rezim, stav);
        // The picture may be smaller than the rectangle, as pixmap never enlarges; it is then
        // centred, not stretched.
        QRect kam(QPoint(), obrazek.size());
        kam.moveCenter(obdelnik.center());
        malir->drawPixmap(kam, obrazek);
    }

    QSize actualSize(const QSize& velikost, QIcon::Mode, QIcon::State) override {
        const auto soubor = Soubor(velikost);
        if (soubor == m_soubory.cend())
            return {};
        // With files of 16 and 48, a request for 32x32 gives 32x32 from the larger file, and one
        // for 64x64 gives 48x48.
        return QSize(soubor.key(), soubor.key()).boundedTo(velikost);
    }

    QPixmap pixmap(const QSize& velikost, QIcon::Mode, QIcon::State) override {
        const auto soubor = Soubor(velikost);
        if (soubor == m_soubory.cend())
            return {};
        // The format is named, so that no image plugin is loaded to guess it from the content.
        QImageReader ctecka(soubor.value(), "png");
        QImage obrazek = ctecka.read();
        if (obrazek.isNull())
            return {};
        // The test uses the decoded size, not the map's key.
        if (obrazek.width() > velikost.width() || obrazek.height() > velikost.height())
            obrazek = obrazek.scaled(velikost, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(obrazek));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> velikosti;
        for (const int velikost : m_soubory.keys())
            velikosti.append(QSize(velikost, velikost));
        return velikosti;
    }

    QString key() const override { return QStringLiteral("TIkonaZeSouboru"); }
    QIconEngine* clone() const override { return new TIkonaZeSouboru(m_soubory); }
    bool isNull() override { return m_soubory.isEmpty(); }

private:
    // The smallest file that covers the size, or the biggest one.
    QMap<int, QString>::const_iterator Soubor(const QSize& velikost) const {
        if (m_soubory.isEmpty())
            return m_soubory.cend();
        // lowerBound finds the first key not below the longer side. Past the last key, std::prev
        // steps back to the biggest file, which needs the map to be non-empty.
        const auto soubor = m_soubory.lowerBound(qMax(velikost.width(), velikost.height()));
        return soubor != m_soubory.cend() ? soubor : std::prev(m_soubory.cend());
    }

    QMap<int, QString> m_soubory;
};

} // namespace

QIcon IkonaZeSouboru(QMap<int, QString> souboryPodleVelikosti) {
    return QIcon(new TIkonaZeSouboru(std::move(souboryPodleVelikosti)));
}
