// The saved-game list and its folder chooser in a real window, driven by an
// input script over a temporary folder of empty saves with set times: it
// sorts by date, opens "Change Directory", enters a sub-folder with a right
// click, types a folder that does not exist, then presses Default and OK;
// the list reads the default folder. Screenshots of the list and of the
// chooser's message are held against stored pictures (the texts in them
// hold no path of the temporary folder).
#include "client/classic/kit/folder_chooser.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/kit_scene.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using SavedGameScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

void save(vastrel::test::TempFolder const& folder, char const* name, int day, int hour) {
    fs::path const made = folder.write(name, "");
    auto const moment = std::chrono::sys_days{std::chrono::year{2024} / 3 / day} + std::chrono::hours{hour};
    fs::last_write_time(made, std::chrono::file_clock::from_sys(
                                  std::chrono::time_point_cast<fs::file_time_type::duration>(moment)));
}

TEST_F(SavedGameScene, AScriptSortsByDateWalksTheChooserAndConfirmsTheDefaultFolder) {
    vastrel::test::setVariable("TZ", std::string("UTC0"));
    ::tzset();
    vastrel::test::TempFolder folder;
    save(folder, "saves/Armada.gam", 7, 13);
    save(folder, "saves/Border War.gam", 9, 8);
    save(folder, "saves/colony.gam", 8, 0);
    save(folder, "saves/sub/Inner.gam", 1, 12);
    save(folder, "default/Home.gam", 2, 23);
    folder.folder("saves/sub/deeper");
    fs::path shown = folder.path() / "saves";
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, folder.path() / "default");

    KitScene scene(*device);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    // The date head lies at (211, 37) in the list window at (302, 124).
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "click at 600,170\n"
        "wait 3\n"
        "screenshot by-date\n"
        "click item \"Change Directory\"\n"
        "wait 3\n"
        "right-click item sub\n"
        "wait 3\n"
        "click item \"##folder\"\n"
        "wait 2\n"
        "key Ctrl+A\n"
        "text \"/no/such/folder\"\n"
        "key Enter\n"
        "wait 3\n"
        "screenshot missing\n"
        "click item Default\n"
        "wait 2\n"
        "click item OK\n"
        "wait 3\n"
        "screenshot default\n",
        "saved_games.vsc", problems);
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    std::vector<int> results;
    std::vector<fs::path> chooserFolders;
    std::vector<std::string> messages;
    std::vector<std::string> const pictures = test::runScriptScene(
        *device, scene, runner, probe, "saved_game_scene", 400,
        [&] { results.push_back(drawSavedGameList(list, scene.ui.painter(), "##load", nullptr)); },
        [&] {
            if (chooserFolders.empty() || chooserFolders.back() != list.chooserFolder)
                chooserFolders.push_back(list.chooserFolder);
            if (!list.message.empty() && (messages.empty() || messages.back() != list.message))
                messages.push_back(list.message);
        });
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"by-date", "missing", "default"}));
    EXPECT_EQ(list.sortKeys, (std::vector<SortKey>{SortKey::Date, SortKey::Name}));
    EXPECT_NE(std::find(chooserFolders.begin(), chooserFolders.end(), folder.path() / "saves/sub"),
              chooserFolders.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"There is no such folder."}));
    EXPECT_EQ(shown, folder.path() / "default");
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].name, "Home");
    EXPECT_EQ(std::count(results.begin(), results.end(), 2), 0);
}

}  // namespace
}  // namespace vastrel::client::classic
