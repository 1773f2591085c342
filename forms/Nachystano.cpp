/*
 * Builds the cue as one rich-text label laid over the lyrics. Each showing writes new HTML sized
 * from the stored look, takes the covered widget's geometry, then shows and raises the label. The
 * look has to be set first, because the sizes are written into the HTML and a later change leaves
 * them as they were.
 */
#include "forms/Nachystano.h"

#include <QEvent>

// A sibling of nad, not its child, so that the geometry of both is in the same parent's
// coordinates.
TNachystano::TNachystano(QWidget& nad) : QLabel(nad.parentWidget()), m_nad(nad) {
    setObjectName(QStringLiteral("La_Nachystano"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nad.installEventFilter(this);
    hide();
}

void TNachystano::NastavitVzhled(const TVzhledTextu& vzhled) {
    m_vzhled = vzhled;
    ::NastavitVzhled(*this, vzhled);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, vzhled.Pozadi);
    setPalette(paleta);
}

QStringList TNachystano::PrvniRadky(const QString& text, int kolik) {
    QStringList radky;
    for (const QString& radek : text.split(u'\n')) {
        const QString cisty = radek.trimmed();
        // The template's "=" line under the title is no lyrics.
        if (cisty.isEmpty() || cisty.count(u'=') == cisty.size())
            continue;
        radky.append(cisty);
        if (radky.size() == kolik)
            break;
    }
    return radky;
}

void TNachystano::UkazatDalsi(const QString& skladba, const QString& poradi, const QStringList& radky) {
    // pointSize() is -1 for a font set in pixels, hence the floor. A 20 pt look gives 20 pt lines
    // and a 40 pt name.
    const int velikost = std::max(8, m_vzhled.Pismo.pointSize());
    QString html =
        QStringLiteral("<div style='font-size:%1pt'>%2</div>").arg(velikost).arg(poradi.toHtmlEscaped());
    // The name goes in last, so a "%1" in it is no placeholder; escaping keeps "<" and "&" as
    // text.
    html += QStringLiteral("<div style='font-size:%1pt; font-weight:bold'>Další: %2</div>")
                .arg(velikost * 2)
                .arg(skladba.toHtmlEscaped());
    for (const QString& radek : radky)
        html +=
            QStringLiteral("<div style='font-size:%1pt'>%2</div>").arg(velikost).arg(radek.toHtmlEscaped());
    setText(html);
    Rozmistit();
    show();
    raise();
}

void TNachystano::UkazatKonec() {
    const int velikost = std::max(8, m_vzhled.Pismo.pointSize());
    setText(QStringLiteral("<div style='font-size:%1pt; font-weight:bold'>Konec programu</div>"
                           "<div style='font-size:%2pt'>Okno zavře kterákoli klávesa.</div>")
                .arg(velikost * 2)
                .arg(velikost));
    Rozmistit();
    show();
    raise();
}

bool TNachystano::eventFilter(QObject* objekt, QEvent* udalost) {
    // Only watches: the event still reaches nad.
    if (objekt == &m_nad && (udalost->type() == QEvent::Resize || udalost->type() == QEvent::Move))
        Rozmistit();
    return QLabel::eventFilter(objekt, udalost);
}

void TNachystano::Rozmistit() {
    setGeometry(m_nad.geometry());
}
