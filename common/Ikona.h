#pragma once

#include <QIcon>
#include <QMap>
#include <QString>

// An icon drawn in square PNG files, one for each size (in pixels). A pixmap is read from its file each
// time it is asked for and is not kept: the window system takes the program's icon once for every new
// window, and all its sizes up to 256 pixels held for the whole run would cost a third of a MiB. A size
// without its own file is the next bigger one scaled down, or the biggest one.
QIcon IkonaZeSouboru(QMap<int, QString> souboryPodleVelikosti);
