#pragma once

// Gives the application its name and ties its windows to the desktop entry.
void NastavitAplikaci();

// The windows are laid out for Tahoma. Where the system lacks it, the free Tahoma of Debian's fonts-wine
// package is loaded for this program (as PismoSCelymiZnaky makes it), so that captions fit their buttons
// as designed and every Czech letter is drawn whole.
void NacistPismaOken();
