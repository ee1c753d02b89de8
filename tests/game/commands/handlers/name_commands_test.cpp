// Every command that stores a name, given what a peer, a bot or a script
// player may send: control bytes, C1 controls, broken UTF-8, names too long
// or empty, lists with a name twice or too many entries. Each is cleaned or
// refused as its handler says, and the state still validates.

#include "game/codec/validation.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/fleet_name.h"

#include "../../support/sample_states.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::buildTurnSample;
using testing::SampleSizes;
using testing::sampleStateRules;

// The empire that gives the commands in these tests and owns what they rename.
constexpr EmpireId kEmpire{0};

// A game in progress, with something of empire 0's of every kind a name is
// given to.
struct NameFixture {
    // Declared before the state because members are initialised in this order and the state is
    // built from the rules. Copies of the fixture refer to the same rules but hold their own
    // state.
    Rules const& rules = *sampleStateRules();
    GameState state = buildTurnSample(rules, SampleSizes{}, 11);
    VehicleId vehicle;
    FleetId fleet;
    // Designs are addressed by position, so this index means nothing was found; the other three
    // targets show the same by staying unset.
    std::uint32_t design = cmd::kNoIndex;
    ObjectId planet;  // a colony that is not a homeworld

    // Picks the first match of each kind in list order. A kind that is missing from the sample is
    // not reported here; the first test asserts that all four were found before using them.
    NameFixture() {
        for (Vehicle const& v : state.vehicles) {
            if (v.owner == kEmpire && v.isAlive()) {
                vehicle = v.id;
                break;
            }
        }
        for (Fleet const& f : state.fleets) {
            if (f.owner == kEmpire) {
                fleet = f.id;
                break;
            }
        }
        for (std::size_t i = 0; i < state.designs.size(); ++i) {
            if (state.designs[i].owner == kEmpire) {
                design = static_cast<std::uint32_t>(i);
                break;
            }
        }
        for (std::size_t i = 0; i < state.colonies.size(); ++i) {
            // The colony list is indexed by object and has empty slots, so a slot is tested before
            // it is read, and its position doubles as the planet's id.
            if (state.colonies[i] && state.colonies[i]->owner == kEmpire && state.colonies[i]->homeworld == 0) {
                planet = ObjectId{static_cast<std::int32_t>(i)};
                break;
            }
        }
    }

    Empire& empire() { return state.empires[static_cast<std::size_t>(kEmpire.value)]; }
    // Needs the vehicle found by the constructor; the result of the lookup is dereferenced without
    // a check.
    Vehicle& theVehicle() { return *state.findVehicle(vehicle); }

    // Changes the fixture's own state when the command succeeds, so a test that wants a clean
    // start works on a copy.
    CommandResult apply(cmd::Command const& command) { return applyCommand(rules, state, kEmpire, command); }
    // An empty text means the state is valid. Passing the data set's sizes lets the validation
    // judge the state against these rules.
    [[nodiscard]] std::string problem() const {
        DataSetSizes const sizes = dataSetSizes(rules);
        return validateGameState(state, &sizes);
    }
};

// What a command does with a text: it stores `stored`, or refuses with
// `refusal` and changes nothing.
struct Outcome {
    std::string stored;
    std::string refusal;
};

Outcome stores(std::string name) { return Outcome{std::move(name), {}}; }
Outcome refuses(std::string text) { return Outcome{{}, std::move(text)}; }

// Runs one command and checks its result, what was stored and that the state still validates. The
// reader is called only after success, because after a refusal the entry it would read may not
// exist.
void expectOutcome(NameFixture& f, cmd::Command const& command, Outcome const& expected,
                   std::function<std::string(NameFixture&)> const& read) {
    // A full copy, so a refused command is compared on the whole state and not just on the name it
    // was given.
    GameState const before = f.state;
    CommandResult const result = f.apply(command);
    if (expected.refusal.empty()) {
        EXPECT_EQ(result, CommandResult::success());
        EXPECT_EQ(read(f), expected.stored);
    } else {
        EXPECT_EQ(result, CommandResult::refused(expected.refusal));
        EXPECT_TRUE(f.state == before);
    }
    EXPECT_EQ(f.problem(), "");
}

TEST(NameCommands, EveryStoredNameIsCleanedOrRefused) {
    // Building the sample once and copying it for each case gives the cases the same starting
    // point, so none depends on what an earlier one stored.
    NameFixture const base;
    ASSERT_TRUE(base.vehicle.isSome());
    ASSERT_TRUE(base.fleet.isSome());
    ASSERT_NE(base.design, cmd::kNoIndex);
    ASSERT_TRUE(base.planet.isSome());
    ASSERT_EQ(base.problem(), "");
    // Taken from the untouched state. Each case starts from a copy of it, so CreateFleet must
    // arrive at this same name when cleaning leaves nothing of the one given.
    std::string const defaultFleet = fleetName(base.state, kEmpire);

    // The texts every command is given, and what cleaning makes of them.
    struct Given {
        char const* what;
        std::string text;
        std::string cleaned;  // for the two last: see the rows
    };
    // Longer than any name limit tested below, yet short enough for a system note, whose row
    // expects it back unchanged.
    std::string const tooLong(200, 'n');
    // Cleaning drops bytes and puts nothing in their place: the tab inside "Sc\tout" vanishes and
    // gives "Scout". One literal is split after \x9b because a hex escape takes in each hex digit
    // that follows, and the 2 would become part of it. The loop below picks the last two rows by
    // position, so keep them at index 3 and 4.
    Given const texts[] = {
        {"control bytes", "\x01Sc\tout\x7f", "Scout"},
        {"C1 controls", "Sc\xc2\x9b" "2Jou\xc2\x85t", "Sc2Jout"},
        {"broken UTF-8", "Sc\xff" "ou\xc3" "t", "Scout"},
        {"too long", tooLong, ""},
        {"nothing left", "\x01 \xc2\x9b ", ""},
    };

    struct Row {
        char const* command;
        // Receives the fixture because many commands need an id or a location from the state they
        // will be applied to.
        std::function<cmd::Command(NameFixture&, std::string)> make;
        std::function<std::string(NameFixture&)> read;
        // Commands differ in these two cases, so each row states its own outcome. The other three
        // texts must be stored cleaned by each command.
        Outcome tooLong;
        Outcome empty;
    };
    Outcome const invalid = refuses("Invalid name");
    std::vector<Row> const rows = {
        {"Rename a vehicle",
         [](NameFixture& f, std::string name) { return cmd::Rename{f.vehicle, {}, cmd::kNoIndex, {}, name}; },
         [](NameFixture& f) { return f.theVehicle().name; }, invalid, invalid},
        {"Rename a fleet",
         [](NameFixture& f, std::string name) { return cmd::Rename{{}, f.fleet, cmd::kNoIndex, {}, name}; },
         [](NameFixture& f) { return f.state.fleet(f.fleet)->name; }, invalid, invalid},
        {"Rename a design",
         [](NameFixture& f, std::string name) { return cmd::Rename{{}, {}, f.design, {}, name}; },
         [](NameFixture& f) { return f.state.designs[f.design].name; }, invalid, invalid},
        {"Rename a planet",
         [](NameFixture& f, std::string name) { return cmd::Rename{{}, {}, cmd::kNoIndex, f.planet, name}; },
         [](NameFixture& f) { return f.state.galaxy.objects[static_cast<std::size_t>(f.planet.value)].name; },
         invalid, invalid},
        {"CreateFleet",
         [](NameFixture& f, std::string name) { return cmd::CreateFleet{name, {}, f.theVehicle().location}; },
         [](NameFixture& f) { return f.state.fleets.back().name; }, invalid, stores(defaultFleet)},
        {"SetQueueTypes",
         [](NameFixture&, std::string name) { return cmd::SetQueueTypes{{QueueType{name, {}}}}; },
         [](NameFixture& f) { return f.empire().queue_types.at(0).name; }, refuses("Queue type name too long"),
         stores("")},
        {"SetDesignTypes", [](NameFixture&, std::string name) { return cmd::SetDesignTypes{{name}}; },
         [](NameFixture& f) { return f.empire().design_types.at(0); }, refuses("Design type name too long"),
         refuses("A design type needs a name")},
        {"SetColonyTypes", [](NameFixture&, std::string name) { return cmd::SetColonyTypes{{name}}; },
         [](NameFixture& f) { return f.empire().colony_types.at(0); }, refuses("Colony type name too long"),
         refuses("A colony type needs a name")},
        {"SetRepairPriorities", [](NameFixture&, std::string name) { return cmd::SetRepairPriorities{{name}}; },
         [](NameFixture& f) { return f.empire().repair_priorities.at(0); }, refuses("Repair priority name too long"),
         refuses("A repair priority needs a name")},
        {"SetWaypoint",
         [](NameFixture& f, std::string name) {
             // Slot 3 is written and read back at the same index, so a waypoint stored elsewhere
             // would show up as a wrong name.
             return cmd::SetWaypoint{3, Waypoint{name, f.theVehicle().location, 1}};
         },
         [](NameFixture& f) { return f.empire().waypoints[3].name; }, refuses("Waypoint name too long"), stores("")},
        {"SetColonyType", [](NameFixture& f, std::string name) { return cmd::SetColonyType{f.planet, name}; },
         [](NameFixture& f) { return f.state.colonies[static_cast<std::size_t>(f.planet.value)]->colony_type; },
         refuses("Colony type name too long"), stores("")},
        {"SetStrategy",
         [](NameFixture&, std::string name) { return cmd::SetStrategy{-1, Strategy{name, {}}, false}; },
         [](NameFixture& f) { return f.empire().strategies.back().name; }, refuses("Strategy name too long"),
         stores("")},
        {"SetEmail", [](NameFixture&, std::string name) { return cmd::SetEmail{name}; },
         [](NameFixture& f) { return f.empire().email; }, refuses("E-mail address too long"), stores("")},
        {"SetStrategy's setting",
         [](NameFixture&, std::string name) {
             // The text goes in as both the name and the value of the setting, so one row covers
             // the cleaning of both. When it is too long, the refusal speaks of the name.
             return cmd::SetStrategy{-1, Strategy{"Mine", {StrategySetting{name, name}}}, false};
         },
         [](NameFixture& f) {
             // Both fields were given the same text, so they must still be equal once stored; a
             // difference means that only one of them was cleaned.
             StrategySetting const& setting = f.empire().strategies.back().settings.at(0);
             EXPECT_EQ(setting.name, setting.value);
             return setting.value;
         },
         refuses("Strategy setting name too long"), stores("")},
        // A note is longer than a name may be: 200 bytes are kept whole.
        {"SetSystemNote",
         [](NameFixture&, std::string note) { return cmd::SetSystemNote{SystemId{1}, note}; },
         [](NameFixture& f) { return f.empire().knowledge.notes.at(1); }, stores(tooLong), stores("")},
    };
    for (Row const& row : rows) {
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            SCOPED_TRACE(std::string(row.command) + ", " + texts[i].what);
            // Copied before the command is made, because making it reads ids and locations from
            // this copy.
            NameFixture f = base;
            // Index 3 is the overlong text and index 4 the one that cleans to nothing. The other
            // texts carry what should be stored in their own row.
            Outcome const expected = i == 3 ? row.tooLong : i == 4 ? row.empty : stores(texts[i].cleaned);
            expectOutcome(f, row.make(f, texts[i].text), expected, row.read);
        }
    }
}

// Texts and lists that would grow the saved game without end are refused
// past their bounds, from every sender alike.
TEST(NameCommands, NotesStrategiesAndMessagesAreBounded) {
    NameFixture const base;
    struct Row {
        char const* what;
        // May also prepare the state: the strategies row fills the empire's list before it returns
        // the command that adds one more.
        std::function<cmd::Command(NameFixture&, std::size_t)> make;  // the size given
        std::size_t most;
        std::string refusal;
    };
    std::vector<Row> const rows = {
        {"a system note",
         [](NameFixture&, std::size_t size) { return cmd::SetSystemNote{SystemId{2}, std::string(size, 'n')}; },
         cmd::kMaxSystemNoteBytes, "System note too long"},
        {"a strategy's settings",
         [](NameFixture&, std::size_t size) {
             // The settings get different names, so the count is the only thing that can be wrong
             // with the strategy.
             Strategy strategy{"Many", {}};
             for (std::size_t i = 0; i < size; ++i) strategy.settings.push_back({"Setting " + std::to_string(i), "1"});
             return cmd::SetStrategy{-1, strategy, false};
         },
         cmd::kMaxStrategySettings, "At most 255 strategy settings"},
        {"an empire's strategies",
         [](NameFixture& f, std::size_t size) {
             // Leaves room for exactly one more at the limit. For a size of 255 it keeps 254
             // strategies and the command adds the last; for 256 the list is already full and the
             // command must be refused.
             f.empire().strategies.edit().resize(size - 1, Strategy{"Kept", {}});
             return cmd::SetStrategy{-1, Strategy{"One more", {}}, false};
         },
         cmd::kMaxStrategies, "At most 255 strategies"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        NameFixture most = base;
        // The limit itself is allowed, and the state filled up to it has to validate, so the
        // handler's bound may not exceed what validation accepts.
        EXPECT_EQ(most.apply(row.make(most, row.most)), CommandResult::success());
        EXPECT_EQ(most.problem(), "");
        NameFixture beyond = base;
        cmd::Command const command = row.make(beyond, row.most + 1);
        // Taken after the command is made, since making it may have changed the state. Copied
        // earlier, it would differ for the strategies row even though the refusal changed nothing.
        GameState const before = beyond.state;
        EXPECT_EQ(beyond.apply(command), CommandResult::refused(row.refusal));
        EXPECT_TRUE(beyond.state == before);
    }
}

// The lists of names: each stored cleaned and in its order; the empire's
// own lists hold a name once and at most 255, queue types at most 255.
TEST(NameCommands, ListsAreBoundedAndHoldEachNameOnce) {
    NameFixture const base;
    // Names such as "Name 0" and "Name 1" never repeat, so a long list can only be refused for its
    // length and not for a duplicate.
    auto distinct = [](std::size_t count) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) names.push_back("Name " + std::to_string(i));
        return names;
    };
    struct Row {
        char const* command;
        std::function<cmd::Command(std::vector<std::string>)> make;
        std::function<std::vector<std::string>(NameFixture&)> read;
        std::string tooMany;
        // Quotes the later of the two entries as cleaning leaves it, with its own case and both
        // blanks, and not the first spelling.
        std::string twice;  // empty: a name may be given twice
    };
    // Queue types hold more than a name, so their names are gathered in order to compare them in
    // the same way as the plain lists.
    auto queueNames = [](NameFixture& f) {
        std::vector<std::string> names;
        for (QueueType const& type : f.empire().queue_types) names.push_back(type.name);
        return names;
    };
    std::vector<Row> const rows = {
        {"SetQueueTypes",
         [](std::vector<std::string> names) {
             // The list arrives by value, so its names can be moved into the command without
             // touching the caller's copy.
             cmd::SetQueueTypes command;
             for (std::string& name : names) command.queue_types.push_back(QueueType{std::move(name), {}});
             return command;
         },
         queueNames, "At most 255 queue types", ""},
        {"SetDesignTypes", [](std::vector<std::string> names) { return cmd::SetDesignTypes{std::move(names)}; },
         [](NameFixture& f) { return f.empire().design_types.list(); }, "At most 255 design types",
         "Design type 'attack  ship' is listed twice"},
        {"SetColonyTypes", [](std::vector<std::string> names) { return cmd::SetColonyTypes{std::move(names)}; },
         [](NameFixture& f) { return f.empire().colony_types.list(); }, "At most 255 colony types",
         "Colony type 'attack  ship' is listed twice"},
        {"SetRepairPriorities",
         [](std::vector<std::string> names) { return cmd::SetRepairPriorities{std::move(names)}; },
         [](NameFixture& f) { return f.empire().repair_priorities.list(); },
         "At most 255 repair priorities", "Repair priority 'attack  ship' is listed twice"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.command);
        // The expected list is passed apart from the outcome, which has room for a single text.
        // Here stores("") only says that the command succeeds, and the list is ignored when a
        // refusal is expected.
        auto check = [&](std::vector<std::string> given, Outcome const& expected,
                         std::vector<std::string> const& stored) {
            NameFixture f = base;
            GameState const before = f.state;
            CommandResult const result = f.apply(row.make(std::move(given)));
            if (expected.refusal.empty()) {
                EXPECT_EQ(result, CommandResult::success());
                EXPECT_EQ(row.read(f), stored);
            } else {
                EXPECT_EQ(result, CommandResult::refused(expected.refusal));
                EXPECT_TRUE(f.state == before);
            }
            EXPECT_EQ(f.problem(), "");
        };
        // Outer blanks go from the first name, a C1 control from the second and an escape byte
        // from the third, whose inner blank stays. The names keep the order in which they were
        // given.
        check({" Bases ", "Shi\xc2\x9bps", "Attack\x1b Ship"}, stores(""), {"Bases", "Ships", "Attack Ship"});
        // An empty list is a valid choice and leaves the empire with no names of that kind.
        check({}, stores(""), {});
        // Exactly 255 names are stored and one more is refused as a whole; the list is not cut
        // down to fit.
        check(distinct(cmd::kMaxQueueTypes), stores(""), distinct(cmd::kMaxQueueTypes));
        check(distinct(cmd::kMaxQueueTypes + 1), refuses(row.tooMany), {});
        // The same name as the data set's names compare: case and runs of
        // blanks aside, and after cleaning.
        std::vector<std::string> const twice = {"Attack Ship", "Scout", "attack  ship\x01"};
        // Queue types allow repeats, so all three names are kept, with the control byte gone but
        // case and double blank intact. The other lists refuse the command, even though the first
        // two names were fine.
        if (row.twice.empty()) {
            check(twice, stores(""), {"Attack Ship", "Scout", "attack  ship"});
        } else {
            check(twice, refuses(row.twice), {});
        }
    }
    // The checks above use the queue type limit for each of the four lists. If the limits ever
    // differ, the lengths tested would be wrong for some of them, so the build stops here instead.
    static_assert(cmd::kMaxNameListEntries == cmd::kMaxQueueTypes);
}

}  // namespace
}  // namespace vastrel::game
