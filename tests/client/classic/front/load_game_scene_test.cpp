// The Load Game front screen in a real window, from the title screen over
// the sample data set: the saved games the test wrote are listed (held
// against a stored picture), a truncated one leaves its reason in the
// status line and the screen stays, one that needs other mods opens the
// screen that says so, whose Back makes a new Load Game screen, and a whole
// one is handed over as the running game. Cancel returns to the title.
// Saves that cannot be read are marked in the list, and the one clicked
// says why, wrapped in the window and whole in the log.
#include "client/classic/front/load_game_screen.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "client/gfx/imgui_scene.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/model/mod_ref.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using LoadGame1024 = gfx::test::SizedDeviceTest<1024, 768>;

// The game saved under this data set's identity, its file dated on a day
// of March 2024 at noon, UTC.
fs::path save(std::string const& name, game::GameState const& state, int day, std::string dataSet = {}) {
    // `name` serves as the file's name and as the game's name in the header, which is why the
    // tests expect a session called "Frontier.gam", ending included.
    fs::path const path = savedGamesFolder() / name;
    game::SavedGameHeader header;
    header.gameName = name;
    // An empty `dataSet` means the sample's own identity. Any other text gives a file that reads
    // well but belongs to other data.
    header.dataSet = dataSet.empty() ? game::dataSetIdentity(*testing::sharedSampleRules()) : std::move(dataSet);
    header.gameId = 4242;
    auto const written = game::saveGameFile(path, state, header);
    // The function returns a value, so it cannot use ASSERT; a failed write is reported and the
    // test goes on.
    EXPECT_TRUE(written.ok()) << written.error();
    // Day 7 becomes 7 March 2024, 12:00 UTC. Fixed dates keep the list the same from run to run,
    // as a stored picture needs. The date is set after the writing, which would otherwise replace
    // it with the present time.
    auto const moment = std::chrono::sys_days{std::chrono::year{2024} / 3 / day} + std::chrono::hours{12};
    // File times have a clock of their own, often with another starting point, so the moment is
    // converted and not just cast.
    fs::last_write_time(path, std::chrono::file_clock::from_sys(
                                  std::chrono::time_point_cast<fs::file_time_type::duration>(moment)));
    return path;
}

// The saves folder emptied for the case and again after it.
struct SavesFolder {
    // The folder may hold saves from an earlier case, and these would appear as further rows in
    // the list and its pictures. frontSettings() runs before the folder is asked for.
    SavesFolder() {
        (void)testing::frontSettings();
        clear();
    }
    ~SavesFolder() { clear(); }
    // A copy would empty the folder when it is destroyed, while the case is still using its files.
    SavesFolder(SavesFolder const&) = delete;
    SavesFolder& operator=(SavesFolder const&) = delete;

    // Removes what is in the folder and keeps the folder itself, which has to exist.
    static void clear() {
        for (fs::directory_entry const& entry : fs::directory_iterator(savedGamesFolder())) fs::remove_all(entry);
    }
};

TEST_F(LoadGame1024, ATruncatedGameSaysWhyAModdedOneGoesToItsModsAndAWholeOneStarts) {
    // The variable has to be set before tzset() reads it. From then on local times are UTC,
    // whatever the machine's own zone is.
    vastrel::test::setVariable("TZ", std::string("UTC0"));
    ::tzset();
    SavesFolder saves;
    game::GameState const state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    save("Frontier.gam", state, 7);
    game::GameState modded = state;
    // A mod that the running program does not have. The file itself is whole, so it must lead to
    // the screen about mods and not to a status line.
    modded.mods.push_back(mods::ModRef{"faraway", "1.2.0", "0123456789abcdef", true});
    save("Modded.gam", modded, 8);
    fs::path const broken = save("Broken.gam", state, 9);
    std::string const bytes = vastrel::test::readFile(broken);
    // Half of a good file, so that the beginning is genuine and the end is lacking.
    vastrel::test::writeFile(broken, bytes.substr(0, bytes.size() / 2));
    // Writing the shortened bytes gave the file the present time. Two days after Frontier's 7
    // March is 9 March again, the date save() had given it.
    fs::last_write_time(broken, fs::last_write_time(savedGamesFolder() / "Frontier.gam") + std::chrono::hours{48});
    // The reason is fetched by opening the file directly, so that the test compares the status
    // line with the opener's own words and need not repeat them.
    std::string const brokenReason = openSavedGame(testing::sharedSampleRules(), broken, nullptr).error();

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    scene.rules = testing::sharedSampleRules();
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    GameFrames game;
    std::vector<std::string> statuses;
    RunHooks hooks;
    // Looks at the screen after every frame. The cast gives null while another screen is up, and a
    // text that stays for many frames is noted once, so `statuses` holds the changes in their
    // order.
    hooks.afterFrame = [&](int) {
        auto const* screen = dynamic_cast<LoadGameScreen const*>(fronts.current());
        if (screen == nullptr || screen->list.status.empty()) return;
        if (statuses.empty() || statuses.back() != screen->list.status) statuses.push_back(screen->list.status);
    };
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "click item \"Load Game\"\n"
                                                   "wait 3\n"
                                                   "screenshot list\n"
                                                   "click item Cancel\n"
                                                   "wait 3\n"
                                                   "click item \"Load Game\"\n"
                                                   "wait 3\n"
                                                   "click item BROKEN\n"
                                                   "wait 3\n"
                                                   "click item MODDED\n"
                                                   "wait 3\n"
                                                   "click item savedgamemods:close\n"
                                                   "wait 3\n"
                                                   "click item FRONTIER\n"
                                                   "wait 3\n",
                                                   "load_game", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"list"}));
    // The Other Mods screen is private to its source ("other"); its Cancel
    // was clicked above.
    EXPECT_EQ(run.screens, (std::vector<std::string>{"intro", "loadgame", "intro", "loadgame", "other",
                                                     "loadgame", "game"}));
    // Exactly one text: neither the modded game nor the whole one may leave anything in the status
    // line.
    EXPECT_EQ(statuses, (std::vector<std::string>{unreadableText(broken, brokenReason)}));
    ASSERT_NE(game.session, nullptr);
    // Shows that the running game came through the loading path and was not newly made.
    EXPECT_TRUE(game.session->fromSavedGame);
    EXPECT_EQ(game.session->header.gameName, "Frontier.gam");
}

// Four ways a file is no saved game, beside a good one whose name is too
// long for its column and one that reads but was made with another data set,
// whose reason takes two lines.
TEST_F(LoadGame1024, UnreadableSavesAreMarkedAndTheClickedOneSaysWhyInTheWindowAndTheLog) {
    vastrel::test::setVariable("TZ", std::string("UTC0"));
    ::tzset();
    SavesFolder saves;
    game::GameState const state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    save("Frontier.gam", state, 7);
    save("Korvane Dominion, the long campaign.gam", state, 8);
    // Dated like the others, but under a foreign data set. It can be read, so the list must not
    // mark it, and yet opening it fails.
    fs::path const elsewhere = save("Elsewhere.gam", state, 10, "another data set, 0123456789abcdef");
    // This file only lends its bytes to the damaged ones. It is removed before the screen opens
    // and so never appears in the list.
    std::string const whole = vastrel::test::readFile(save("Whole.gam", state, 9));
    fs::remove(savedGamesFolder() / "Whole.gam");
    std::string damaged = whole;
    // One byte in the middle is changed and the length stays the same. XOR with a value other than
    // zero always changes the byte, whatever it was.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so the
    // noise is the same in each run.
    std::mt19937 random(409);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    std::map<std::string, std::string> const bad{{"Checksum", damaged},
                                                 {"Empty", ""},
                                                 {"Noise", noise},
                                                 {"Truncated", whole.substr(0, whole.size() / 3)}};
    // Holds what the opener says about each file, taken before the run, to be compared with the
    // status lines after it.
    std::map<std::string, std::string> reasons;
    for (auto const& [name, bytes] : bad) {
        fs::path const path = savedGamesFolder() / (name + ".gam");
        vastrel::test::writeFile(path, bytes);
        reasons[name] = openSavedGame(testing::sharedSampleRules(), path, nullptr).error();
        // The check behind the marks has to find each of these files bad by itself, before any
        // screen is involved.
        EXPECT_FALSE(savedGameProblem(path).empty()) << name;
    }
    EXPECT_TRUE(savedGameProblem(savedGamesFolder() / "Frontier.gam").empty());

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    scene.rules = testing::sharedSampleRules();
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    GameFrames game;
    // Rows go by their name without ".gam". Each frame writes its answer over the last, so what is
    // compared is the final state of every row ever listed.
    std::map<std::string, bool> marked;
    std::vector<std::string> statuses;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        auto const* screen = dynamic_cast<LoadGameScreen const*>(fronts.current());
        if (screen == nullptr) return;
        for (SavedGameRow const& row : screen->list.rows) marked[row.name] = !row.problem.empty();
        // A text is added only when it differs from the one before. Five clicks on files that fail
        // should therefore leave five entries, however many frames each text stays.
        if (!screen->list.status.empty() && (statuses.empty() || statuses.back() != screen->list.status)) {
            statuses.push_back(screen->list.status);
        }
    };
    // Made after the direct calls of openSavedGame() above and right before the run, so that the
    // counts below speak of the clicks.
    sdk::testing::LogSince const log;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "click item \"Load Game\"\n"
                                                   "wait 3\n"
                                                   "screenshot marked\n"
                                                   "click item CHECKSUM\n"
                                                   "wait 3\n"
                                                   "screenshot checksum\n"
                                                   "click item EMPTY\n"
                                                   "wait 3\n"
                                                   "click item NOISE\n"
                                                   "wait 3\n"
                                                   "screenshot noise\n"
                                                   "click item TRUNCATED\n"
                                                   "wait 3\n"
                                                   "screenshot truncated\n"
                                                   "click item ELSEWHERE\n"
                                                   "wait 3\n"
                                                   "screenshot elsewhere\n"
                                                   "click item FRONTIER\n"
                                                   "wait 3\n",
                                                   "load_game_unreadable", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"marked", "checksum", "noise", "truncated", "elsewhere"}));
    // All seven files are listed. Elsewhere is not marked, since its trouble is the data set and
    // not the file, and that comes out only on the click.
    EXPECT_EQ(marked, (std::map<std::string, bool>{{"Checksum", true},
                                                   {"Elsewhere", false},
                                                   {"Empty", true},
                                                   {"Frontier", false},
                                                   {"Korvane Dominion, the long campaign", false},
                                                   {"Noise", true},
                                                   {"Truncated", true}}));
    std::vector<std::string> expected;
    // The order is that of the clicks in the script, because `expected` is compared with
    // `statuses` entry by entry.
    for (std::string const name : {"Checksum", "Empty", "Noise", "Truncated"}) {
        fs::path const path = savedGamesFolder() / (name + ".gam");
        expected.push_back(unreadableText(path, reasons[name]));
        // The player reads the file's name and why, not the folder it is in.
        EXPECT_EQ(expected.back().find(core::pathToUtf8(savedGamesFolder())), std::string::npos) << expected.back();
        EXPECT_TRUE(expected.back().starts_with(name + ".gam: ")) << expected.back();
        // The log has the full path, which the window leaves out. Exactly one line per file also
        // means that drawing the list frame after frame does not log the reason again.
        EXPECT_EQ(log.count(core::pathToUtf8(path) + " cannot be opened: "), 1U) << name;
    }
    std::string const elsewhereReason = openSavedGame(testing::sharedSampleRules(), elsewhere, nullptr).error();
    // Added last because ELSEWHERE is clicked after the four unreadable files.
    expected.push_back(unreadableText(elsewhere, elsewhereReason));
    EXPECT_TRUE(expected.back().starts_with("Elsewhere.gam: ")) << expected.back();
    EXPECT_EQ(statuses, expected);
    ASSERT_NE(game.session, nullptr);
    // After five failed openings on the same screen, the good game must still start.
    EXPECT_EQ(game.session->header.gameName, "Frontier.gam");
}

}  // namespace
}  // namespace vastrel::client::classic
