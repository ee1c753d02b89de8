// The built vastrel program under the virtual screen, played by input
// scripts through the tactical battle's own windows: the human's carrier
// meets the computer's cruisers; the script fights tactically, launches
// fighters from the Launch \ Recover Units window, opens the carrier's
// report from its card and turns the grid off in Combat Options. The
// preferences file holds the choice, and a second run of the program
// shows it in the same window. Each window is held against a stored
// picture.
#include "client/classic/session/classic_session.h"
#include "client/classic/session_fixture.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/battle/meeting_state.h"
#include "game/model/empire.h"
#include "game/support/proving_ground.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

// Up to the first phase of the battle, fought tactically.
constexpr char const* kToTheBattle =
    "wait 5\n"
    "click tag button:end-turn\n"
    "click item Yes\n"
    "wait-until { window = \"strategic-combat\" } within 3000\n"
    "click item Tactical\n"
    "wait 5\n"
    "expect window tactical-combat\n"
    "click item Begin\n"
    "wait 120\n";

// The human's raiders are carriers as fast, with fighters aboard, and go
// where the computer's cruisers wait: the move is the human's own, so the
// computer's plans cannot call the battle off.
game::GameState carrierMeeting(game::Rules const& rules) {
    game::GameState state = game::battletest::humanWaitingState(rules);
    std::int32_t const carrier = game::testing::addProvingDesign(
        state, rules, game::EmpireId{0}, "Carrier",
        {{"Command Deck", 1}, {"Crew Berths", 2}, {"Life Support Pod", 1}, {"Ion Drive II", 6},
         {"Ceramite Plating II", 2}, {"Fighter Bay", 2}, {"Cargo Hold", 2}});
    std::int32_t const fighter =
        game::testing::addProvingDesign(state, rules, game::EmpireId{0}, "Light Fighter", {{"Pulse Lance I", 1}});
    game::Location start;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == game::EmpireId{1}) start = vehicle.location;
    }
    for (game::Vehicle& vehicle : state.vehicles) {
        bool const human = vehicle.owner == game::EmpireId{0};
        vehicle.location = human ? start : game::battletest::kWaiting;
        vehicle.orders.clear();
        if (!human) continue;
        vehicle.design = carrier;
        vehicle.cargo.units = {game::UnitStack{fighter, 6}};
        game::Order moveTo;
        moveTo.kind = 0;  // Move To
        moveTo.location = game::battletest::kWaiting;
        vehicle.orders = {moveTo};
    }
    return state;
}

TEST(TacticalWindowsProgram, LaunchFightersOpenAReportAndTurnTheGridOffForGood) {
    std::shared_ptr<game::Rules const> const rules = classic::testing::sharedSampleRules();
    testing::TempFolder folder;
    {
        auto session = std::make_unique<classic::ClassicSession>(rules, carrierMeeting(*rules), game::EmpireId{0},
                                                                 classic::SessionMode::Local);
        ASSERT_TRUE(session->saveGame(folder.path() / "meeting.gam", "Meeting").ok());
    }
    fs::path const settings = folder.path() / "user" / "classic_settings.toml";
    fs::create_directories(settings.parent_path());
    vastrel::test::writeFile(settings, "[options]\ntactical_grid = true\n");

    vastrel::test::writeFile(folder.path() / "play.txt",
                             std::string(kToTheBattle) +
                                 // The carrier is the turn's first piece, selected.
                                 "click item Orders\n"
                                 "wait 3\n"
                                 "click item \"Launch Units\"\n"
                                 "wait 5\n"
                                 "expect window tactical-launch\n"
                                 "click item \"Move Five\"\n"
                                 "wait 3\n"
                                 "click item \"Light Fighter\"\n"
                                 "wait-until battle_order = \"launch\" within 60\n"
                                 "wait 5\n"
                                 "screenshot launch\n"
                                 "click item Close\n"
                                 "wait 5\n"
                                 "click tag tactical-combat:piece\n"
                                 "wait 5\n"
                                 "expect window combat-piece-report\n"
                                 "screenshot report\n"
                                 "click item Close\n"
                                 "wait 5\n"
                                 "click item Options\n"
                                 "wait 5\n"
                                 "expect window tactical-options\n"
                                 "click item \"Show Grid\"\n"
                                 "wait 5\n"
                                 "screenshot options\n"
                                 "click item Close\n"
                                 "wait 5\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(
        folder, {"--load=meeting.gam", "--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "launch.png", "client/combat/tactical_launch_run.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "report.png", "client/combat/tactical_report_run.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "options.png", "client/combat/tactical_grid_off.png");
    std::string const saved = vastrel::test::readFile(settings);
    EXPECT_NE(saved.find("tactical_grid = false"), std::string::npos) << saved;

    // A restart reads the choice back: the same window shows the grid off.
    vastrel::test::writeFile(folder.path() / "again.txt", std::string(kToTheBattle) +
                                                              "click item Options\n"
                                                              "wait 5\n"
                                                              "expect window tactical-options\n"
                                                              "screenshot options-again\n");
    Finished const again = runProgram(
        folder, {"--load=meeting.gam", "--input-script=again.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "options-again.png",
                              "client/combat/tactical_grid_off_again.png");
    EXPECT_NE(vastrel::test::readFile(settings).find("tactical_grid = false"), std::string::npos);
}

}  // namespace
}  // namespace vastrel::client
