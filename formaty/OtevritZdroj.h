#pragma once

#include "media/Zdroj.h"

#include <QString>

#include <memory>

// The source of a song file's sound, by its name: the MP3 decoder for ".mp3" (and any name that is of
// none of the other formats), FFmpeg for the other formats of the song list (JeJinyFormat). Throws
// TChyba as the source does.
std::unique_ptr<TZdrojZvuku> OtevritZdroj(const QString& soubor);
