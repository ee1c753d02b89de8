// The texts of computer players' failures and notes: the failure line, the
// notes turned into entries (author, subject, place) over a small game, the
// notes about one thing and a note's line.
#include "client/classic/main_window_state.h"

#include "client/classic/session/ai_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Checks the sentences made from a computer player's failure and the entries made from the notes
// computer players leave. This helper fills a failure of one fixed player, so the first table
// varies only the call, the error and whether the rest of the turn is lost; the table for rules
// mods fills its records itself. For the notes, a small game is built, notes are put into an
// empire's script_notes, and collectAiNotes turns them into entries that noteLine prints and
// notesAbout filters.
sdk::PlayerFailure failure(std::string call, std::string error, bool restOfTurn) {
    sdk::PlayerFailure made;
    made.empire = 2;
    made.empireName = "Orlan Hegemony";
    made.player = "raiders:Reaver";
    made.turn = 7;
    made.call = std::move(call);
    made.error = std::move(error);
    made.restOfTurn = restOfTurn;
    return made;
}

// Each line is put together from three parts: a phrase for the call, the error text, and an ending
// chosen by restOfTurn.
TEST(PlayerFailureText, NamesThePlayerTheCallAndWhatTheClassicAiDid) {
    struct Case {
        char const* call;
        char const* error;
        bool restOfTurn;
        char const* line;
    };
    // Dots at the end of the error are dropped before the sentence's own full stop: "timed out..."
    // becomes "timed out." and "..." leaves nothing, giving ": .". A call without a phrase of its
    // own, here scout_report, appears under its plain name.
    std::vector<Case> const cases{
        {"orders", "ValueError: no fleet", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in its orders: ValueError: no fleet. The classic AI "
         "answered."},
        {"politics", "timed out...", true,
         "raiders:Reaver, playing Orlan Hegemony, failed in its diplomacy: timed out. The classic AI plays it for "
         "the rest of the turn."},
        {"economy", "...", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in its economy: . The classic AI answered."},
        {"decloak", "x", false, "raiders:Reaver, playing Orlan Hegemony, failed in a decloak question: x. The classic AI answered."},
        {"colony_type", "x", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in a new colony's type: x. The classic AI answered."},
        {"end_session", "x", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in the end of its session: x. The classic AI answered."},
        {"enter_sector", "x", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in entering a sector with enemies: x. The classic AI "
         "answered."},
        {"battle_round", "x", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in a combat turn: x. The classic AI answered."},
        {"scout_report", "x", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in scout_report: x. The classic AI answered."},
        // A script's own text is kept as written, format marks and all.
        {"orders", "bad {} and %s", false,
         "raiders:Reaver, playing Orlan Hegemony, failed in its orders: bad {} and %s. The classic AI answered."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(playerFailureText(failure(c.call, c.error, c.restOfTurn)), c.line);
    }
}

// A failure with rulesMod set gets a wording of its own that names the mod instead of a player and
// an empire.
TEST(PlayerFailureText, ARulesModsFailureNamesTheModTheFileAndTheLine) {
    struct Case {
        char const* call;
        char const* file;
        // 0 means that no line is known; the place then names the file alone.
        std::int32_t line;
        bool restOfTurn;
        char const* text;
    };
    // The place in brackets needs a file, and its line number needs a line above 0, so the second
    // row has no brackets and the third only the file. A failed import ends with "Its rules do not
    // run."; for another call restOfTurn decides whether the sentence about the rest of the turn
    // follows.
    std::vector<Case> const cases{
        {"import", "scripts/bad_import.py", 3, true,
         "The rules scripts of the mod bad did not load (scripts/bad_import.py, line 3): ValueError: x. Its rules do "
         "not run."},
        {"import", "", 0, true, "The rules scripts of the mod bad did not load: ValueError: x. Its rules do not run."},
        {"turn_start", "scripts/a.py", 0, false, "The rules mod bad failed in turn_start (scripts/a.py): ValueError: x."},
        {"turn_start", "scripts/a.py", 9, true,
         "The rules mod bad failed in turn_start (scripts/a.py, line 9): ValueError: x. Its rules are off for the "
         "rest of the turn."},
    };
    for (Case const& c : cases) {
        // The expected text serves as the trace, because the calls repeat between rows.
        SCOPED_TRACE(c.text);
        // The empire and the player keep their defaults, as the wording for a mod does not use
        // them.
        sdk::PlayerFailure made;
        made.rulesMod = "bad";
        made.call = c.call;
        made.file = c.file;
        made.line = c.line;
        // The full stop at the end must not be doubled by the one that closes the sentence.
        made.error = "ValueError: x.";
        made.restOfTurn = c.restOfTurn;
        EXPECT_EQ(playerFailureText(made), c.text);
    }
}

class AiNotes : public MainWindowState {};

TEST_F(AiNotes, NotesBecomeEntriesWithTheirAuthorSubjectAndPlace) {
    // Placed in another system than the ship, so that a mix-up of the two places shows: the
    // planet's entry gives system 1, the ship's system 0.
    game::ObjectId const planet = object(game::kObjectPlanet, game::Sector{4, 5}, "Tessaly", "Medium", kFar);
    game::VehicleId const ship = vehicle(kOther, warship(kOther), game::Sector{2, 3}, "Lance", 1, kHome);
    // The ship is the only member, so the entries of the fleet and the ship share sector (2, 3)
    // and system 0.
    game::FleetId const fleetId = fleet(kOther, "Spear", {ship});
    std::int64_t const designId = at(ship).design;

    game::Empire& script = state.empires[1];
    // The author reads "Empire 1 (Reaver)": the last of the two names is used and "raiders" is
    // left out.
    script.computer_player = {game::ComputerPlayerKind::Script, "raiders", "Reaver", 0};
    game::Empire& bot = state.empires[2];
    // An external player has no names here and is told by its number, as "external 3".
    bot.computer_player = {game::ComputerPlayerKind::External, {}, {}, 3};

    // One note, the empire that holds it and the entry expected from it.
    struct Case {
        char const* what;
        std::size_t empire;
        game::ScriptNote note;
        char const* kind;
        char const* subject;
        // -1 where the subject has no place on the map or was not found.
        std::int32_t system;
        // x and y are compared only when this is true. A system has a number but no sector, so the
        // two are checked apart.
        bool hasSector;
        std::int8_t x;
        std::int8_t y;
        // Null where noteLine is not checked, as for the design, whose name is read from the
        // state.
        char const* line;
    };
    // The rules behind the rows: an empty kind counts as "object"; a subject that is not found, or
    // a kind that is not known, is named by kind and id, as in "fleet 12". Kinds are
    // case-sensitive, so "Fleet" with the id of the real fleet gives "Fleet 0" and no place. An id
    // of -1 means no subject, and the line is then the text alone. 2^32 - 1 has the same 32 bits
    // as -1 and is treated alike.
    std::vector<Case> const cases{
        {"a fleet", 1, {3, "fleet", fleetId.value, "regroup"}, "fleet", "Spear", 0, true, 2, 3, "Spear: regroup"},
        {"a vehicle", 1, {3, "vehicle", ship.value, "scout"}, "vehicle", "Lance", 0, true, 2, 3, "Lance: scout"},
        {"a space object", 1, {3, "object", planet.value, "settle"}, "object", "Tessaly", 1, true, 4, 5,
         "Tessaly: settle"},
        {"no kind is an object", 1, {3, "", planet.value, "settle"}, "object", "Tessaly", 1, true, 4, 5,
         "Tessaly: settle"},
        {"a system", 1, {3, "system", 1, "claim"}, "system", "Vega", 1, false, 0, 0, "Vega: claim"},
        {"an empire", 1, {3, "empire", 2, "watch"}, "empire", "Empire 2", -1, false, 0, 0, "Empire 2: watch"},
        {"a design", 1, {3, "design", designId, "good"}, "design", state.designs[static_cast<std::size_t>(designId)].name.c_str(),
         -1, false, 0, 0, nullptr},
        {"a message", 1, {3, "message", 3, "answer"}, "message", "message 3", -1, false, 0, 0, "message 3: answer"},
        {"a gone fleet", 1, {3, "fleet", 12, "lost"}, "fleet", "fleet 12", -1, false, 0, 0, "fleet 12: lost"},
        {"a gone vehicle", 1, {3, "vehicle", 40, "lost"}, "vehicle", "vehicle 40", -1, false, 0, 0,
         "vehicle 40: lost"},
        {"an object past the last", 1, {3, "object", 99, "far"}, "object", "object 99", -1, false, 0, 0,
         "object 99: far"},
        {"an unknown kind", 1, {3, "Fleet", fleetId.value, "case"}, "Fleet", "Fleet 0", -1, false, 0, 0,
         "Fleet 0: case"},
        {"about nothing", 2, {3, "object", -1, "idle"}, "object", "", -1, false, 0, 0, "idle"},
        {"an id of 2^32 - 1", 2, {3, "system", 0xFFFFFFFFLL, "idle"}, "system", "", -1, false, 0, 0, "idle"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row works on a copy, so exactly one note exists per row. It also leaves
        // state.designs untouched, into which the design row's subject points.
        game::GameState held = state;
        held.empires[c.empire].script_notes = {c.note};
        std::vector<AiNoteEntry> const entries = collectAiNotes(held);
        // An ASSERT, since the first entry is read right after it.
        ASSERT_EQ(entries.size(), 1U);
        AiNoteEntry const& entry = entries[0];
        EXPECT_EQ(entry.empire, c.empire);
        // The rows use only empires 1 and 2, so the index alone tells which author to expect.
        EXPECT_EQ(entry.author, c.empire == 1 ? "Empire 1 (Reaver)" : "Empire 2 (external 3)");
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.subject, c.subject);
        EXPECT_EQ(entry.system, c.system);
        EXPECT_EQ(entry.hasSector, c.hasSector);
        if (c.hasSector) {
            EXPECT_EQ(entry.sectorX, c.x);
            EXPECT_EQ(entry.sectorY, c.y);
        }
        EXPECT_EQ(entry.turn, 3);
        EXPECT_EQ(entry.text, c.note.text);
        if (c.line != nullptr) {
            EXPECT_EQ(noteLine(entry), c.line);
        }
    }
}

TEST_F(AiNotes, KeepEmpireOrderThenNoteOrderAndAreFoundByKindAndObject) {
    // Empire 2 is filled before empire 0, so the expected order a, b, c, d can only come from the
    // empires' order and then the order of each one's notes.
    state.empires[2].script_notes = {{1, "object", 5, "c"}, {1, "vehicle", 5, "d"}};
    state.empires[0].script_notes = {{1, "vehicle", 5, "a"}, {2, "vehicle", 6, "b"}};
    std::vector<AiNoteEntry> const entries = collectAiNotes(state);
    std::vector<std::string> texts;
    for (AiNoteEntry const& entry : entries) texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Empire 0 was given no computer player by the test and is named as the classic AI.
    EXPECT_EQ(entries[0].author, "Empire 0 (classic AI)");

    std::vector<std::string> about;
    for (AiNoteEntry const& entry : notesAbout(entries, "vehicle", 5)) about.push_back(entry.text);
    // Kind and object must both match: "b" is a vehicle with another id, and "c" has id 5 but is
    // an object. The order of the entries is kept.
    EXPECT_EQ(about, (std::vector<std::string>{"a", "d"}));
    // The kind is compared with its case, as when the notes are collected.
    EXPECT_TRUE(notesAbout(entries, "Vehicle", 5).empty());
    EXPECT_TRUE(notesAbout(entries, "fleet", 5).empty());
    // A state without any empires gives no entries.
    EXPECT_TRUE(collectAiNotes(game::GameState{}).empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
