#pragma once

#include "media/Zdroj.h"

#include <QString>

#include <memory>

// The source of a song file's sound, by its name: the MP3 decoder for ".mp3" (and any name that is of
// none of the other formats), FFmpeg for the other formats of the song list (JeJinyFormat). Throws
// TChyba as the source does.
std::unique_ptr<TZdrojZvuku> OtevritZdroj(const QString& soubor);

// How the source of the other formats is made: kalvora_otevrit_jiny_format of the module
// kalvora-ffmpeg.so, which OtevritZdroj loads when the first such song opens, from the program's folder
// or from the folder the package installs it in (lib/kalvora beside bin).
using TOtevritJinyFormat = TZdrojZvuku* (*)(const QString& soubor);
inline constexpr char ModulJinychFormatu[] = "kalvora-ffmpeg.so";

// The module in that folder, loaded (once; it stays), or null when it is not there or is not ours.
TOtevritJinyFormat NacistModulJinychFormatu(const QString& slozka);
// A program that links the source itself (the tests) gives it here, and no module is loaded.
void NastavitJineFormaty(TOtevritJinyFormat otevrit);
