// Stop signals: ending the game in order when the system or the user asks it to.
//
// InstallStopSignals makes SIGTERM, SIGINT and SIGHUP request a stop instead of killing the
// process: the handler only records the signal (async-signal-safe), and the frame loop, which
// looks at StopRequested every turn, ends the game through its normal shutdown (the progress
// is saved). Each handler is installed with SA_RESETHAND, so a second signal of the same kind
// ends a process whose shutdown hangs the usual way. SIGXFSZ (a file-size limit reached) is
// ignored: the write that went over the limit fails with EFBIG and is handled like a full
// disk, instead of the signal killing the game. SIGPIPE is left as it is.
#pragma once

// Installs the handlers; calling it again re-arms them and clears an earlier request.
void InstallStopSignals();
// True once one of the stop signals has arrived since InstallStopSignals.
bool StopRequested();
// The signal that asked for the stop (0 when none did).
int StopSignal();
