#pragma once
// The classic mode run by the App in a window of the virtual screen at
// 1024 by 768, on the OpenGL device and without sound or boxes, for the
// window tests of the whole mode.

#include "client/app/app.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/gfx/device.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vastrel::client::test {

struct ModeRun {
    std::int32_t exitCode = -1;
    std::string error;
    bool started = false;  // the App asked for the mode
    bool gameRan = false;
    std::optional<gfx::Capture> capture;
};

// The classic mode started as the program starts it, the frame
// `capturedFrame` captured. `started` sees the mode before its first frame,
// `afterFrame` the App after each of its frames.
ModeRun runClassicMode(AppOptions options, std::function<void(ClassicMode&)> const& started = {},
                       std::function<void()> const& afterFrame = {}, int capturedFrame = 3);

// A quick game of the test installation (its front screens when `game` is
// off); `each` sees the mode after each frame with its number, from 1, for
// at most `frames` frames. Frames wait while a turn is worked out, so that
// a turn ended in one is in by the next few.
ModeRun runFrames(bool game, std::function<void(ClassicMode&)> const& started,
                  std::function<void(ClassicMode&, int)> const& each, int frames);

// The options of a run on the test installation.
[[nodiscard]] AppOptions installed();

}  // namespace vastrel::client::test
