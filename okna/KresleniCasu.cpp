#include "okna/KresleniCasu.h"

#include <QGlyphRun>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QStyle>

namespace {

const QString Znaky = QStringLiteral("0123456789:");

} // namespace

// The glyph of each character the time is made of and how far it moves the pen.
struct TKresleniCasu::TZnaky {
    QFont Pismo;
    QRawFont Surove;
    QList<quint32> Glyfy;
    QList<QPointF> Posuny;
    // The line as the label lays it out: its height and its baseline from the top.
    qreal Vyska = 0;
    qreal NadUcarim = 0;
};

void TKresleniCasu::Nastavit(QLabel& popisek) {
    popisek.installEventFilter(new TKresleniCasu(popisek));
}

TKresleniCasu::TKresleniCasu(QLabel& popisek) : QObject(&popisek), m_popisek(popisek) {
}

bool TKresleniCasu::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == &m_popisek && udalost->type() == QEvent::Paint)
        return Kreslit();
    return QObject::eventFilter(objekt, udalost);
}

bool TKresleniCasu::Kreslit() {
    const QString text = m_popisek.text();
    // On a screen of more pixels than points the label places glyphs at its own fractions: it draws.
    if (text.isEmpty() || m_popisek.devicePixelRatioF() != 1 || m_popisek.wordWrap() ||
        m_popisek.textFormat() == Qt::RichText || !m_popisek.pixmap().isNull())
        return false;
    for (QChar znak : text)
        if (!Znaky.contains(znak))
            return false;
    const QFont pismo = m_popisek.font();
    if (!m_znaky || m_znaky->Pismo != pismo) {
        auto znaky = std::make_shared<TZnaky>();
        znaky->Pismo = pismo;
        znaky->Surove = QRawFont::fromFont(pismo);
        znaky->Glyfy = znaky->Surove.glyphIndexesForString(Znaky);
        // A font without one of the glyphs leaves the drawing to the label, which falls back to another.
        if (!znaky->Surove.isValid() || znaky->Glyfy.size() != Znaky.size() || znaky->Glyfy.contains(0))
            return false;
        znaky->Posuny = znaky->Surove.advancesForGlyphIndexes(znaky->Glyfy);
        const QFontMetricsF metriky(pismo);
        znaky->Vyska = metriky.height();
        znaky->NadUcarim = metriky.ascent();
        m_znaky = std::move(znaky);
    }
    QList<quint32> glyfy;
    QList<QPointF> pozice;
    glyfy.reserve(text.size());
    pozice.reserve(text.size());
    qreal x = 0;
    for (QChar znak : text) {
        const qsizetype i = Znaky.indexOf(znak);
        glyfy.append(m_znaky->Glyfy[i]);
        pozice.append(QPointF(x, 0));
        x += m_znaky->Posuny[i].x();
    }
    QGlyphRun beh;
    beh.setRawFont(m_znaky->Surove);
    beh.setGlyphIndexes(glyfy);
    beh.setPositions(pozice);
    // Placed as the label places its text: aligned in its contents, the line as high as the font's.
    const QRect misto = m_popisek.contentsRect().adjusted(m_popisek.margin(), m_popisek.margin(),
                                                          -m_popisek.margin(), -m_popisek.margin());
    const QRect radek =
        QStyle::alignedRect(m_popisek.layoutDirection(),
                            QStyle::visualAlignment(m_popisek.layoutDirection(), m_popisek.alignment()),
                            QSize(qCeil(x), qCeil(m_znaky->Vyska)), misto);
    QPainter malir(&m_popisek);
    malir.setPen(m_popisek.palette().color(m_popisek.foregroundRole()));
    malir.drawGlyphRun(QPointF(radek.left(), radek.top() + m_znaky->NadUcarim), beh);
    return true;
}
