/*
 * One flag serves the whole process, and taking it reads and resets it in the same call, so one
 * request is acted on once.
 */
#include "client/classic/windows/combat/replay_close_request.h"

namespace vastrel::client::classic {
namespace {

bool requested = false;

}  // namespace

void requestReplayClose() noexcept { requested = true; }

void clearReplayClose() noexcept { requested = false; }

bool takeReplayClose() noexcept {
    bool const was = requested;
    requested = false;
    return was;
}

bool replayCloseRequested() noexcept { return requested; }

}  // namespace vastrel::client::classic
