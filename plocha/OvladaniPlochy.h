#pragma once

class TMpris;
class TPrehravani;

// The desktop's media controls as a view of the playing: they show its current song and its state as
// they change, and what the desktop asks for (play, pause, stop) goes to it as commands, each through
// the error box (Chranit). For as long as both live.
void PropojitSPrehravanim(TMpris& mpris, TPrehravani& prehravani);
