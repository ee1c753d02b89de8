// A mod's computer player in a whole game: the mod tests/data/mods/admiral,
// whose player gives its own orders beside the classic ones, plays empire 1
// of the sample game for twenty turns on the embedded interpreter with the
// package as the programs carry it. Its commands are carried out, the one
// the rules refuse comes back to it in `refused`, its memory outlives each
// turn's session and its notes reach the empire.
#include "game/newgame/sample_new_game.h"
#include "game/turn/process_turn.h"
#include "mods/package.h"
#include "script/json.h"
#include "sdk/sessions/player_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

constexpr int kTurns = 20;
constexpr std::size_t kAdmiral = 1;

TEST(ModPlayerGame, TheAdmiralPlaysTwentyTurns) {
    auto package = mods::readPackage(std::filesystem::path(VASTREL_TEST_DATA) / "mods" / "admiral", {});
    ASSERT_TRUE(package) << package.error();
    auto failures = std::make_shared<std::vector<std::string>>();
    PlayerSetup setup;
    setup.packages.push_back(std::move(package).value());
    setup.onFailure = [failures](PlayerFailure const& failure) { failures->push_back(failure.error); };
    installPlayers(std::move(setup));

    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    game::ComputerPlayer& player = state.empires[kAdmiral].computer_player;
    player.kind = game::ComputerPlayerKind::Script;
    player.mod = "test.admiral";
    player.player = "Admiral";
    std::string const email = state.empires[kAdmiral].email;
    int const firstTurn = state.turn;
    for (int turn = 0; turn < kTurns; ++turn)
        (void)game::processTurn(game::testing::sampleInstallation(), state, {}, game::TurnOptions{});
    uninstallPlayers();

    EXPECT_TRUE(failures->empty()) << failures->front();
    ASSERT_EQ(state.turn, firstTurn + kTurns);

    // Each turn's session starts from the memory the last one left.
    auto memory = script::parseJson(state.empires[kAdmiral].script_memory);
    ASSERT_TRUE(memory) << state.empires[kAdmiral].script_memory;
    script::Value const* turns = memory.value().find("turns");
    ASSERT_NE(turns, nullptr) << state.empires[kAdmiral].script_memory;
    EXPECT_EQ(turns->asInt(), kTurns);

    // The rename of its colony was carried out, the last turn's name kept.
    std::string const renamed = "Admiralty " + std::to_string(kTurns);
    bool found = false;
    for (std::size_t i = 0; i < state.colonies.size(); ++i)
        if (state.colonies[i] && state.colonies[i]->owner == game::EmpireId{static_cast<std::int32_t>(kAdmiral)} &&
            state.galaxy.objects[i].name == renamed)
            found = true;
    EXPECT_TRUE(found) << renamed;

    // The e-mail address is no script's to set: refused every turn, and each
    // refusal came back with its reason.
    EXPECT_EQ(state.empires[kAdmiral].email, email);
    script::Value const* emailRefused = memory.value().find("email_refused");
    ASSERT_NE(emailRefused, nullptr);
    EXPECT_EQ(emailRefused->asInt(), kTurns);
    script::Value const* reasons = memory.value().find("refused");
    ASSERT_TRUE(reasons != nullptr && reasons->isList());
    ASSERT_EQ(reasons->list().size(), 1U);
    EXPECT_FALSE(reasons->list()[0].asString().empty());

    // The notes of the last turn are the empire's.
    std::vector<game::ScriptNote> const& notes = state.empires[kAdmiral].script_notes;
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().kind, "object");
    EXPECT_EQ(notes.back().text, "held on turn " + std::to_string(state.turn - 1));
    // The other computer empire played built-in throughout.
    EXPECT_TRUE(state.empires[2].script_memory.empty());
}

}  // namespace
}  // namespace vastrel::sdk
