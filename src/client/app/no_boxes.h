#pragma once
// The no-dialog switch of the classic command line ("-nd"): while it is on,
// no message box of the process is shown; what a box would have said goes
// to the log only.

namespace vastrel::client::classic {

// Set once at start-up from the command line; off until then.
void setNoBoxes(bool on) noexcept;
[[nodiscard]] bool noBoxes() noexcept;

}  // namespace vastrel::client::classic
