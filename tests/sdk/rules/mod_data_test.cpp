// The mods' data on the game's things: where it is kept, reading it back,
// and the rules of keeping it.

#include "sdk/rules/mod_data.h"

#include "game/rules/rules.h"
#include "game/turn/empire_view.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// Checks how mods' data is found, read, written and shown to the empires, on a small state built
// by hand. Data is kept on the game, an empire, a colony or a vehicle as pairs of a mod's id and a
// JSON text. A kind and an id lead to the holder, and reading, setting and applying a call's
// changes all go by that pair. The state has gaps on purpose: planets without colonies and a
// vehicle with none left.
game::GameState stateWithThings() {
    game::GameState state;
    state.empires.resize(2);
    state.empires[0].id = game::EmpireId{0};
    state.empires[1].id = game::EmpireId{1};
    state.galaxy.objects.edit().resize(3);
    // Colonies are indexed by planet, so slots 0 and 1 stay empty and planet 2 alone has a colony.
    state.colonies.resize(3);
    game::Colony colony;
    colony.owner = game::EmpireId{1};
    state.colonies[2] = colony;
    game::Vehicle alive;
    alive.id = game::VehicleId{0};
    game::Vehicle gone;
    gone.id = game::VehicleId{1};
    gone.count = 0;
    state.vehicles = {alive, gone};
    state.next_vehicle_id = 2;
    return state;
}

// A null holder means there is nothing to keep data on: an unknown kind, an id out of range, an
// empty colony slot or a vehicle whose count is 0. The kind "game" ignores the id, as -7 shows.
// The id 4,294,967,296 is 2 to the 32nd; cut to 32 bits it would become 0 and wrongly find the
// living vehicle 0.
TEST(ModDataTest, TheHolderOfEachKindAndId) {
    game::GameState state = stateWithThings();
    struct Case {
        char const* kind;
        std::int64_t id;
        game::ModData* holder;
    };
    Case const cases[] = {
        {"game", -7, &state.mod_data},
        {"empire", 1, &state.empires[1].mod_data},
        {"empire", 2, nullptr},
        {"empire", -1, nullptr},
        {"colony", 2, &state.colonies[2]->mod_data},
        {"colony", 1, nullptr},
        {"colony", 99, nullptr},
        {"vehicle", 0, &state.vehicles[0].mod_data},
        {"vehicle", 1, nullptr},  // destroyed: its count is 0
        {"vehicle", 4'294'967'296, nullptr},
        {"fleet", 0, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.id));
        EXPECT_EQ(modDataOf(state, c.kind, c.id), c.holder);
    }
}

// Null means that the thing does not exist, an empty map that it exists but has nothing readable
// for this mod. A text that is not complete JSON, such as "{\"a\":", falls under the second.
TEST(ModDataTest, ReadingGivesNullAnEmptyMapOrTheValue) {
    game::GameState state = stateWithThings();
    EXPECT_TRUE(readModData(state, "m", "vehicle", 1).isNull());
    EXPECT_EQ(readModData(state, "m", "colony", 2), Value(Value::Map{}));
    state.colonies[2]->mod_data = {{"m", "{\"a\":[1,2]}"}, {"bad", "{\"a\":"}};
    EXPECT_EQ(readModData(state, "m", "colony", 2),
              Value(Value::Map{{"a", Value(Value::List{Value(1), Value(2)})}}));
    EXPECT_EQ(readModData(state, "bad", "colony", 2), Value(Value::Map{}));
    // Deeper than the reader allows: read as nothing kept.
    state.mod_data = {{"deep", std::string(102, '[') + std::string(102, ']')}};
    EXPECT_EQ(readModData(state, "deep", "game", -1), Value(Value::Map{}));
}

// An empty result means the change was accepted; otherwise the result is the reason for the
// refusal. Entries of different mods stand side by side on the same holder, and removing one
// leaves the other.
TEST(ModDataTest, SettingKeepsRemovesAndRefuses) {
    game::GameState state = stateWithThings();
    Value const one{Value::Map{{"n", Value(1)}}};
    EXPECT_EQ(setModData(state, "a", "empire", 0, one), "");
    EXPECT_EQ(setModData(state, "b", "empire", 0, Value(Value::List{Value("x")})), "");
    EXPECT_EQ(state.empires[0].mod_data, (game::ModData{{"a", "{\"n\":1}"}, {"b", "[\"x\"]"}}));
    // The same value again changes nothing; an empty map removes the entry.
    EXPECT_EQ(setModData(state, "a", "empire", 0, one), "");
    EXPECT_EQ(state.empires[0].mod_data.size(), 2U);
    EXPECT_EQ(setModData(state, "a", "empire", 0, Value(Value::Map{})), "");
    EXPECT_EQ(state.empires[0].mod_data, (game::ModData{{"b", "[\"x\"]"}}));
    // Null removes an entry just as an empty map does.
    EXPECT_EQ(setModData(state, "b", "empire", 0, Value()), "");
    EXPECT_TRUE(state.empires[0].mod_data.empty());

    EXPECT_EQ(setModData(state, "a", "vehicle", 1, one), "no vehicle 1 to keep mod data on");
    // The byte 0xff cannot occur in UTF-8, so this is no text that could be written as JSON.
    EXPECT_EQ(setModData(state, "a", "game", -1, Value(std::string("\xff"))),
              "mod data must be plain values (None, True, False, whole numbers, text, lists and dicts with text keys)");
    // "" is two bytes of JSON: 1,048,575 letters make the largest text allowed.
    EXPECT_EQ(setModData(state, "a", "game", -1, Value(std::string(1'048'574, 'x'))), "");
    // The limit counts the two quotes: 1,048,574 letters make 1,048,576 bytes and are accepted,
    // one letter more makes 1,048,577 and is refused.
    EXPECT_EQ(setModData(state, "a", "game", -1, Value(std::string(1'048'575, 'x'))),
              "the mod data of game -1 takes 1048577 bytes as JSON; the game allows 1048576");
    // The refused text did not replace the one kept before it.
    EXPECT_EQ(state.mod_data.at(0).second.size(), 1'048'576U);
}

// Changes are applied in order. Entries that are no map, have a kind that is not text or name a
// missing thing are passed over. The first value that cannot be kept ends the work with its
// reason: what was set before it stays, and empire 0, listed after it, gets nothing.
TEST(ModDataTest, ChangesOfACallStopAtTheFirstRefusal) {
    game::GameState state = stateWithThings();
    auto change = [](Value kind, Value id, Value value) {
        return Value(Value::Map{{"kind", std::move(kind)}, {"id", std::move(id)}, {"value", std::move(value)}});
    };
    Value const changes{Value::List{
        change(Value("game"), Value(), Value(1)),
        change(Value("vehicle"), Value(1), Value(2)),  // no such thing: passed over
        Value(3),
        change(Value(5), Value(0), Value(3)),
        change(Value("empire"), Value(1), Value(4)),
        change(Value("colony"), Value(2), Value(std::string("\xfe"))),
        change(Value("empire"), Value(0), Value(6)),
    }};
    EXPECT_EQ(applyModDataChanges(state, "m", changes),
              "mod data must be plain values (None, True, False, whole numbers, text, lists and dicts with text keys)");
    EXPECT_EQ(state.mod_data, (game::ModData{{"m", "1"}}));
    EXPECT_EQ(state.empires[1].mod_data, (game::ModData{{"m", "4"}}));
    EXPECT_TRUE(state.empires[0].mod_data.empty());
}

// An empire's view holds its own data from mods that show theirs, and none of another empire's.
TEST(ModDataTest, OwnersSeeTheDataOfModsThatShowIt) {
    game::Rules const rules(ruleset::Ruleset{}, std::filesystem::path{});
    game::GameState state = stateWithThings();
    state.empires[1].mod_data = {{"shown", "1"}, {"hidden", "2"}};
    state.mod_data = {{"shown", "3"}};
    // The number after each mod's name decides: 1 shows its data to the owner, 0 keeps it back.
    state.mod_data_fields = {game::RulesModTurn{"shown", 1, 0, 0, {}}, game::RulesModTurn{"hidden", 0, 0, 0, {}}};
    game::GameState const owner = game::empireView(rules, state, 1);
    EXPECT_EQ(owner.empires.at(1).mod_data, (game::ModData{{"shown", "1"}}));
    // Data on the game itself is left out of the view, even for a mod that shows its data.
    EXPECT_TRUE(owner.mod_data.empty());
    game::GameState const other = game::empireView(rules, state, 0);
    EXPECT_TRUE(other.empires.at(1).mod_data.empty());
}

}  // namespace
}  // namespace vastrel::sdk::detail
