#pragma once
// An input script played over a colony window's frames in a real window,
// the way the colony window tests drive their windows: the SDL backend
// started for the script's events, the items recorded for its clicks, and
// the pictures it takes held against the stored ones.

#include "client/classic/kit_scene.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui_impl_sdl3.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

struct ScriptRun {
    std::vector<std::string> pictures;
    bool finished = false;
    bool failed = true;
    std::string failure;
};

// Plays the script until it ends or `frames` pass; `draw` draws one frame
// with the scene's context, whose session is `session` meanwhile.
inline ScriptRun runWindowScript(gfx::Device& device, std::string const& text, std::string const& prefix,
                                 ClassicSession* session, int frames, std::function<void(UiContext&)> const& draw) {
    ScriptRun run;
    test::KitScene scene(device);
    EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(text, prefix + ".vsc", problems);
    EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    if (script) {
        script::ScriptRunner runner(*script, "pictures");
        script::test::TestProbe probe;
        probe.gameRunning = true;
        scene.ui.session = session;
        run.pictures = test::runScriptScene(device, scene, runner, probe, prefix, frames, [&] { draw(scene.ui); });
        scene.ui.session = nullptr;
        run.finished = runner.finished();
        run.failed = runner.failed();
        run.failure = runner.failureText();
    }
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();
    return run;
}

}  // namespace vastrel::client::classic::testing
