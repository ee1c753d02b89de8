// The console lines of a hosted game, the autosave's file name, the quadrant
// check and what the test bot reads of a game state.

#include "netgame/host/host_autosave.h"
#include "tools/server/host_lines.h"
#include "tools/server/test_bot.h"

#include <gtest/gtest.h>

namespace vastrel::server {
namespace {

// Checks small text and state functions on structures filled in by hand, without a running host.
// The name and quadrant tests compare single inputs with single results. The lobby and turn tests
// build one structure and change it step by step, so each expected line depends on the edits above
// it. The last test reads a game state as the test bot does, for its home system and for a note it
// sent.
TEST(HostLines, SaveFileStemKeepsOnlyAsciiLettersDigitsAndDashes) {
    struct Case {
        std::string name;
        std::string stem;
    };
    // The stem keeps one character per byte: two letters of two bytes each give four underscores,
    // and "../x" becomes "___x", which can no longer leave the folder. Only an empty name is
    // replaced, by "game".
    std::vector<Case> const cases = {
        {"Quick Duel", "Quick_Duel"},  {"", "game"},          {"a-b_c.d", "a-b_c_d"},
        {"\xce\xa9\xce\xbc", "____"},  {"../x", "___x"},      {"Turn 7!", "Turn_7_"},
    };
    for (Case const& c : cases) EXPECT_EQ(net::hostSaveFileStem(c.name), c.stem) << c.name;
}

TEST(HostLines, QuadrantTypesMatchWithAsciiCaseFolded) {
    std::vector<game::QuadrantType> types(2);
    types[0].name = "Standard Quadrant";
    types[1].name = "Spiral";
    EXPECT_TRUE(hasQuadrantType(types, "spiral"));
    EXPECT_TRUE(hasQuadrantType(types, "STANDARD quadrant"));
    // The whole name has to match; a missing or an added letter is enough to refuse it.
    EXPECT_FALSE(hasQuadrantType(types, "Spira"));
    EXPECT_FALSE(hasQuadrantType(types, "Spirals"));
    EXPECT_FALSE(hasQuadrantType({}, "Spiral"));
}

TEST(HostLines, LobbyLineShowsEverySlot) {
    net::Lobby lobby;
    lobby.gameName = "Duel";
    EXPECT_EQ(lobbyLine(lobby), "Lobby 'Duel':");
    lobby.slots.resize(5);
    lobby.slots[0].player = "Ann";
    lobby.slots[0].connected = true;
    lobby.slots[0].ready = true;
    lobby.slots[1].player = "Bob";
    // Kind 1 is shown as a computer player, followed by the empire's preset when it has one.
    lobby.slots[2].kind = 1;
    lobby.slots[3].kind = 1;
    lobby.slots[3].empire.preset = "Eee";
    // A player chooses this name, so its escape byte is written out as \x1B and cannot control the
    // terminal.
    lobby.slots[4].player = "Cy\x1b[2J";
    lobby.slots[4].connected = true;
    EXPECT_EQ(lobbyLine(lobby), "Lobby 'Duel': [Ann, ready] [Bob, away] [computer] [computer Eee] [Cy\\x1B[2J]");
}

// Makes an entry that counts as awaited; tests then switch single fields. An empty player name
// makes the line fall back to the empire's name, as with Blue.
net::TurnStatusEntry entry(std::string player, std::string empireName) {
    net::TurnStatusEntry e;
    e.player = std::move(player);
    e.empireName = std::move(empireName);
    e.human = true;
    e.alive = true;
    e.present = true;
    return e;
}

TEST(HostLines, TurnLineNamesWhoIsAwaited) {
    net::TurnStatus status;
    status.turn = 4;
    status.empires = {entry("Ann", "Red"), entry("", "Blue"), entry("Cy", "Green"), entry("Di", "Gold"),
                      entry("Ed", "Grey")};
    status.empires[0].done = true;
    status.empires[2].present = false;
    status.empires[3].computerPlays = true;  // not counted
    status.empires[4].alive = false;         // not counted
    // Gold and Grey drop out, which leaves three: Ann is done, Blue and Cy are awaited, and Cy is
    // marked as away.
    EXPECT_EQ(turnLine(status), "Turn 4: orders from 1 of 3 players; waiting for Blue, Cy (away)");
    // 0 is still a running clock and is shown; -1 means no time limit and leaves the ending out.
    status.secondsLeft = 0;
    EXPECT_EQ(turnLine(status), "Turn 4: orders from 1 of 3 players; waiting for Blue, Cy (away); 0 s left");
    for (net::TurnStatusEntry& e : status.empires) e.done = true;
    status.secondsLeft = -1;
    EXPECT_EQ(turnLine(status), "Turn 4: orders from 3 of 3 players");

    status.turnBased = true;
    // In a turn-based game the line depends on itsTurn, and no entry has it yet.
    EXPECT_EQ(turnLine(status), "Turn 4: waiting (every player is played by the computer)");
    status.empires[2].itsTurn = true;
    status.secondsLeft = 30;
    EXPECT_EQ(turnLine(status), "Turn 4: Cy (away)'s turn; 30 s left");
    status.empires[2].itsTurn = false;
    status.empires[1].itsTurn = true;
    status.secondsLeft = -1;
    EXPECT_EQ(turnLine(status), "Turn 4: Blue's turn");
}

TEST(TestBotState, HomeSystemAndNotes) {
    game::GameState state;
    state.galaxy.objects.edit().resize(4);
    state.colonies.resize(4);
    // Object i lies in system 10 + i, so the 13 expected below can only come from colony 3.
    for (std::int32_t i = 0; i < 4; ++i) state.galaxy.objects.edit()[static_cast<std::size_t>(i)].system = game::SystemId(10 + i);
    state.empires.resize(2);
    EXPECT_EQ(homeSystemOf(state, 1), 0U);  // no colony at all
    game::Colony colony;
    colony.owner = game::EmpireId(1);
    colony.homeworld = 1;
    state.colonies[1] = colony;
    state.colonies[3] = colony;  // the last homeworld counts
    colony.homeworld = 0;
    state.colonies[2] = colony;  // not a homeworld
    colony.owner = game::EmpireId(0);
    colony.homeworld = 1;
    state.colonies[0] = colony;  // another empire's
    EXPECT_EQ(homeSystemOf(state, 1), 13U);
    EXPECT_EQ(homeSystemOf(state, 0), 10U);

    EXPECT_FALSE(noteArrived(state, 1, 3, "bot note, turn 1"));  // no entry
    // The note's index is 3, the fourth entry. Text, index and empire all have to match, and
    // empire 5, beyond the two that exist, is simply answered with false.
    state.empires[1].knowledge.notes = {"", "", "", "bot note, turn 1"};
    EXPECT_TRUE(noteArrived(state, 1, 3, "bot note, turn 1"));
    EXPECT_FALSE(noteArrived(state, 1, 3, "bot note, turn 1 "));
    EXPECT_FALSE(noteArrived(state, 1, 2, "bot note, turn 1"));
    EXPECT_FALSE(noteArrived(state, 0, 3, "bot note, turn 1"));
    EXPECT_FALSE(noteArrived(state, 5, 3, "bot note, turn 1"));
}

}  // namespace
}  // namespace vastrel::server
