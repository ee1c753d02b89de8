#pragma once
// A request from outside the program to end it (the system's log-out or
// shut-down): the frame loop ends at its next pass, without asking the
// player, and the run shuts down as after any other end.

namespace vastrel::client {

// Safe in a signal handler. `why` names the request ("SIGTERM") and must
// live for the rest of the process; the first request is the one kept.
void requestStop(char const* why) noexcept;

// What asked the program to stop, or null when nothing did.
[[nodiscard]] char const* stopRequested() noexcept;

// Forgets the request; for tests that run several Apps in one process.
void clearStopRequest() noexcept;

}  // namespace vastrel::client
