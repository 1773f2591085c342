#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

// The calendar year of the given day, by default of today.
int AktualniRok(const QDate& dnes = QDate::currentDate());

// The About box: version and build date, author, support line, copyright and the home page as a link,
// laid out at fixed positions on a white, fixed-size window. dnes decides the copyright's last year.
class TOProgramu : public QDialog {
    Q_OBJECT

public:
    TOProgramu(const QString& verze, const QString& datum, const QDate& dnes);
};

// Shows the About box modally, as a window of its own (no parent), and frees it when it is closed.
// verze is the product version as ZjistitVerzi gives it (may be empty), datum the build date as text.
void OProgramu(const QString& verze, const QString& datum, const QDate& dnes = QDate::currentDate());
