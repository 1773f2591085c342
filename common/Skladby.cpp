#include "common/Skladby.h"

#include <QFileInfo>

QString JmenoSkladby(const QString& nazevSouboru) {
    const qsizetype tecka = nazevSouboru.lastIndexOf(u'.');
    return tecka < 0 ? nazevSouboru : nazevSouboru.left(tecka);
}

// QDir::Files without QDir::Hidden and QDir::System leaves out dot files, folders, devices, sockets and
// broken links; the name test is ours, so no pattern engine runs per entry.
TVycetSkladeb::TVycetSkladeb(const QString& slozka) : m_iterator(slozka, QDir::Files) {
}

bool TVycetSkladeb::Dalsi(QString& jmeno) {
    if (!m_iterator.hasNext())
        return false;
    m_iterator.next();
    const QString nazev = m_iterator.fileName();
    const bool skladba = nazev.size() > 4 && nazev.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    jmeno = skladba ? JmenoSkladby(nazev) : QString();
    return true;
}
