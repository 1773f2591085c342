#pragma once

#include "okna/VyberSlozky.h"

#include <QString>

class QWidget;
class TRelaceCasovani;

// Once the song has stopped: asks whether to keep the timing tapped into the song's lyrics, and writes
// it. When the file cannot be written, says why and offers another file ("Uložit jinam…", in the file
// dialog vyber, proposing NavrhUlozeniJinam) or another try ("Zkusit znovu"), again after each failure,
// until the timing is saved or the user says Ne.
void UlozitCasovani(const TRelaceCasovani& casovani, const TVyberSouboru& vyber, QWidget* rodic);

// <song>.txt in the user's documents folder, or in the home folder where there is no documents folder.
QString NavrhUlozeniJinam(const QString& skladba);
