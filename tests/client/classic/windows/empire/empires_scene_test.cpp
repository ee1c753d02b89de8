// The Empires window in a real window over a game of the sample data set
// with the test installation's pictures and classic fonts, driven by input
// scripts: the Treaty facts of a Subjugation we are master of, the Tariff
// tab of it, and the window opened on the empire page of a test mod;
// captured and held against the stored pictures.
#include "client/classic/gauges_mod.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/classic/windows/window_script.h"
#include "client/sample_game.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using EmpiresScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Three empires, the second our subject.
game::GameState masterOfOne() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer, testing::kComputer}, true);
    for (std::size_t other = 1; other < 3; ++other) {
        state.empires[0].relations[other].contact = 1;
        state.empires[other].relations[0].contact = 1;
    }
    state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(game::Treaty::Subjugation);
    state.empires[0].relations[1].dominant = 1;
    state.empires[1].relations[0].treaty = static_cast<std::uint8_t>(game::Treaty::Subjugation);
    state.empires[1].relations[0].anger = 45;
    return state;
}

testing::ScriptRun play(gfx::Device& device, ClassicSession& session, ScreenArgs args, std::string const& text,
                        bool& open) {
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Empires, std::move(args));
    return testing::runWindowScript(device, text, "empires", &session, 600, [&](UiContext& ui) {
        ui.currentScreen = ScreenId::Empires;
        if (open) open = window->draw(ui);
    });
}

TEST_F(EmpiresScene, TheTreatyAndTariffOfASubject) {
    std::unique_ptr<ClassicSession> const session = testing::makeSession(masterOfOne(), game::EmpireId{0});
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    bool open = true;
    testing::ScriptRun const run = play(*device, *session, ScreenArgs{},
                                        "wait 3\nscreenshot treaty\nclick item Tariff\nwait 3\nscreenshot tariff\n", open);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"treaty", "tariff"}));
    EXPECT_TRUE(open);
}

TEST_F(EmpiresScene, OpenedOnAModsEmpirePage) {
    game::GameState state = masterOfOne();
    auto const session = std::make_unique<ClassicSession>(testing::rulesWithGauges(), std::move(state),
                                                          game::EmpireId{0}, SessionMode::Local);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    ScreenArgs args;
    args.text = "mod-page:gauges:ledger";
    bool open = true;
    // The page shows from the first frames; the Treaty tab brings the facts
    // back.
    bool sawPage = false;
    bool sawFactsWithPage = false;
    bool factsLast = false;
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Empires, std::move(args));
    testing::ScriptRun const run = testing::runWindowScript(
        *device, "wait 10\nscreenshot mod_page\nclick item Treaty\nwait 3\n", "empires", session.get(), 600,
        [&](UiContext& ui) {
            ui.currentScreen = ScreenId::Empires;
            if (open) open = window->draw(ui);
            std::vector<script::UiItem> const& drawn = script::recordedItems();
            bool const page = std::any_of(drawn.begin(), drawn.end(),
                                          [](script::UiItem const& each) { return each.text == "mod-page:Ledger"; });
            factsLast = std::any_of(drawn.begin(), drawn.end(),
                                    [](script::UiItem const& each) { return each.text == "##portrait"; });
            sawPage = sawPage || page;
            sawFactsWithPage = sawFactsWithPage || (page && factsLast);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"mod_page"}));
    EXPECT_TRUE(open);
    EXPECT_TRUE(sawPage);
    EXPECT_FALSE(sawFactsWithPage);
    EXPECT_TRUE(factsLast);
}

}  // namespace
}  // namespace vastrel::client::classic
