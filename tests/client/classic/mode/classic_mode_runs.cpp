/*
 * Runs the whole App with the classic mode for window tests and hands back what came of it.
 * runFrames builds on runClassicMode: it keeps a pointer to the mode when that is made and passes
 * it to the test after each frame. runClassicMode wraps the mode in a CapturingMode, which calls
 * back after updates and fills in the capture. Box mode and settings are shared by the process, so
 * they are set before the run and put back after it.
 */
#include "client/classic/mode/classic_mode_runs.h"

#include "client/app/no_boxes.h"
#include "client/classic/mode/classic_mode.h"
#include "client/settings/settings.h"

#include "client/capturing_mode.h"

#include <SDL3/SDL.h>

#include <memory>
#include <utility>

namespace vastrel::client::test {

// The App on the OpenGL device at 1024 by 768, the classic mode started as
// the program starts it, its third frame captured. `started` sees the mode
// before its first frame, `afterFrame` the App after each of its frames.
ModeRun runClassicMode(AppOptions options, std::function<void(ClassicMode&)> const& started,
                       std::function<void()> const& afterFrame, int capturedFrame) {
    ModeRun run;
    classic::setNoBoxes(true);
    App app(standardDeviceFactories(),
            [&](ModeContext const& context, ClassicOptions const& classic, std::string& error,
                std::int32_t& exitCode) -> std::unique_ptr<Mode> {
                run.started = true;
                std::unique_ptr<Mode> mode = startClassicMode(context, classic, error, exitCode);
                run.error = error;
                // The error is already kept in the result, so a refused start can still be
                // explained by the test.
                if (!mode) return mode;
                auto& made = static_cast<ClassicMode&>(*mode);
                run.gameRan = made.gameRunning();
                if (started) started(made);
                // The wrapper takes over ownership; the object behind `made` stays the same, so a
                // pointer kept by `started` remains good while the App runs.
                auto capturing = std::make_unique<CapturingMode>(std::move(mode), *context.device, run.capture, capturedFrame);
                capturing->afterUpdate = afterFrame;
                return capturing;
            });
    options.renderer = 2;
    options.vsync = false;
    options.windowWidth = 1024;
    options.windowHeight = 768;
    options.noDialogs = true;
    options.noAudio = true;
    options.seed = 11;
    options.seedGiven = true;
    // A copy, so that the run's window size and its other changes do not reach the next test.
    Settings const saved = settings();
    settings().window_width = 1024;
    settings().window_height = 768;
    run.exitCode = app.run(options);
    settings() = saved;
    classic::setNoBoxes(false);
    return run;
}

ModeRun runFrames(bool game, std::function<void(ClassicMode&)> const& started,
                  std::function<void(ClassicMode&, int)> const& each, int frames) {
    AppOptions options = installed();
    options.quickStart = game;
    ClassicMode* running = nullptr;
    int frame = 0;
    return runClassicMode(
        options,
        [&](ClassicMode& mode) {
            running = &mode;
            if (started) started(mode);
        },
        [&] {
            // Asked for anew in each frame, since a test may have started or left a game; it is
            // null on the front screens.
            classic::ClassicSession const* const session = running->session();
            // Waits at most 400 * 5 ms, about 2 seconds, per frame; after that the frame goes on
            // with the turn unfinished.
            for (int waited = 0; session != nullptr && session->job && !session->job->done.load() && waited < 400;
                 ++waited) {
                SDL_Delay(5);
            }
            each(*running, ++frame);
        },
        frames);
}

AppOptions installed() {
    AppOptions options;
    options.classicDir = VASTREL_TEST_INSTALLATION;
    return options;
}

}  // namespace vastrel::client::test
