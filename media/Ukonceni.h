#pragma once

// Ends the process with kod once everything of ours has been torn down, skipping the exit-time
// destructors of the libraries. Qt Multimedia 6.4 closes its connection to the sound server at exit
// without the lock of the thread that serves that connection; now and then the two collide and
// libpulse aborts the process after all its work is done.
[[noreturn]] void UkoncitProces(int kod);
