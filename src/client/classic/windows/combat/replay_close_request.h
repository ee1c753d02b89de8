#pragma once
// The process-wide request to close the combat replay, set by the replay's
// options window ("Stop Replay"). The open replay window takes it on its
// next frame; a replay window made later clears it first, so a request
// made with no replay open never closes a later one. Main thread only.

namespace vastrel::client::classic {

void requestReplayClose() noexcept;
void clearReplayClose() noexcept;
// Clears the request and tells whether it was set.
[[nodiscard]] bool takeReplayClose() noexcept;
[[nodiscard]] bool replayCloseRequested() noexcept;

}  // namespace vastrel::client::classic
