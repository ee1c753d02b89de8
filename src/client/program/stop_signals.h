#pragma once
// The system's requests to end the program (SIGTERM at log-out and
// shut-down, SIGINT from the terminal; on Windows the console's Ctrl+C,
// its closing, the log-off and the shut-down): each asks the App to stop
// (`requestStop`), which ends its frame loop without a question. A run
// that cannot get there, because it waits in a box or works through a long
// step, ends all the same: a second after the request the signal's own
// action ends the process. Each system's half is in platform/.

namespace vastrel::client {

// Installs the handlers and the thread that keeps the second; once, after
// the log is open. The windowing library is told to leave these signals
// alone.
void installStopSignals();

}  // namespace vastrel::client
