// What a hostile peer sends through the live-command entry: each command is
// refused with its own text, and the game state is not changed by a bit (its
// digest is the same before and after), in both turn styles.

#include "game/codec/state_digest.h"
#include "game/diplomacy/message_types.h"
#include "game/turn/live_turn.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Sends ready-made commands through runLiveCommand as empire 0 and compares the refusals and the
// resulting state with what is expected. The first test runs a table of bad commands: for every
// row it builds a new state, prepares it if the row asks, takes the digest, builds the command
// from that prepared state and runs it. Because the digest is taken after the preparation, a
// difference can come only from the command itself. The second test sends values exactly at the
// limits and keeps one state across its commands, so its final counts are the sum of what was
// accepted.
constexpr EmpireId kPeer{0};
std::string const kLongName(129, 'n');  // one byte past what a name may hold

// Two human empires that have met, each with one strategy, the vehicle
// turnState gives and every technology at level 5; intelligence allowed.
GameState peerState(Rules const& rules, bool simultaneous) {
    GameState state = turnState({kHuman, kHuman}, simultaneous);
    state.options.allow_intel = true;
    for (Empire& empire : state.empires) {
        // Contact is set on both sides because the outer loop visits both empires; a missing
        // contact can then not be the cause of a refusal.
        for (Relation& relation : empire.relations) relation.contact = 1;
        // This gives each empire a strategy at index 0, the index that the row with the long
        // setting value changes.
        empire.strategies.edit().push_back(Strategy{"Standard", {}});
        empire.research.tech_levels.assign(rules.techAreas.size(), 5);
    }
    return state;
}

// The design has hull 0 and no component entries. That is enough for the rows refused over a limit
// or a length; the test that expects a design to be accepted adds a hull and parts first.
Design plainDesign(std::string name) {
    Design design;
    design.name = std::move(name);
    design.hull = 0;
    return design;
}

// `count` designs of the empire made on this turn; `listed` of them still in
// its list, the others deleted as DeleteDesign leaves them.
void giveDesigns(GameState& state, EmpireId empire, std::size_t count, std::size_t listed) {
    for (std::size_t n = 0; n < count; ++n) {
        Design design = plainDesign("Design " + std::to_string(n));
        // addDesign is called directly rather than through CreateDesign, so owner and turn are
        // filled in here. The turn matters: the limit on new designs in one turn concerns designs
        // carrying the current one.
        design.owner = empire;
        design.created_turn = state.turn;
        std::int32_t const id = state.addDesign(std::move(design));
        // The id doubles as the index into state.designs, so a deleted design keeps its slot and
        // is only marked obsolete. With count 255 and listed 3, designs 0 to 2 stay in the
        // empire's list and the other 252 leave it, yet all 255 still exist as made on this turn.
        if (n >= listed) {
            std::erase(state.findEmpire(empire)->designs, id);
            state.designs.edit()[static_cast<std::size_t>(id)].obsolete = 1;
        }
    }
}

cmd::SendMessage giftOf(MessageItem item) {
    cmd::SendMessage send;
    send.message.to_empire = EmpireId{1};
    send.message.type = kMessageGift;
    send.message.text = "A gift";
    send.message.offer.push_back(item);
    return send;
}

MessageItem resources(std::int64_t minerals) {
    MessageItem item;
    item.amount.minerals = minerals;
    return item;
}

MessageItem vehicle(std::int32_t id) {
    MessageItem item;
    item.vehicle = id;
    return item;
}

// An intelligence project the empire may start, whatever the sample data set
// asks of it.
std::int32_t availableProject(Rules const& rules, Empire const& empire) {
    // Takes the lowest project index whose requirements the empire meets, or -1 when there is
    // none. The table test asserts that the result is not negative, so that an intelligence row
    // cannot be refused merely for lack of a project.
    for (std::size_t project = 0; project < rules.intelProjects.size(); ++project) {
        if (rules.meetsRequirements(empire, rules.intelProjects[project].requirements))
            return static_cast<std::int32_t>(project);
    }
    return -1;
}

cmd::QueueAdd queued(std::int32_t count) {
    cmd::QueueAdd add;
    add.target.planet = ObjectId{0};
    add.item.kind = kQueueItemFacility;
    add.item.facility = 0;
    add.item.count = count;
    return add;
}

// One row of the table. The command is a function rather than a value because some commands depend
// on the state, such as the project an empire may start; it is called after prepare has run.
struct Hostile {
    char const* name;
    std::function<void(GameState&)> prepare;  // nothing to prepare when empty
    std::function<cmd::Command(Rules const&, GameState const&)> command;
    std::string refusal;
};

TEST(HostileCommands, AreRefusedWithTheirTextAndChangeNothing) {
    Rules const& rules = turnRules();
    // Wraps a finished command in a function that ignores its arguments. The command is captured
    // by copy, since the parameter is gone by the time the row runs.
    auto fixed = [](cmd::Command command) {
        return [command](Rules const&, GameState const&) { return command; };
    };
    // Builds a queue of equal items, so only the number of entries and the target vehicle differ
    // between rows. Both are captured by copy for the same reason as above.
    auto intel = [](std::size_t entries, std::int32_t targetVehicle) {
        return [=](Rules const& rules, GameState const& state) -> cmd::Command {
            cmd::SetIntel set;
            IntelItem item;
            item.project = availableProject(rules, *state.findEmpire(kPeer));
            item.target_empire = 1;
            item.target_vehicle = targetVehicle;
            set.queue.assign(entries, item);
            return set;
        };
    };
    // Each of these four values is too long in exactly one field, so the refusal text shows which
    // length check caught it.
    Strategy longStrategy{kLongName, {}};
    Strategy longSetting{"Raid", {StrategySetting{"Range", kLongName}}};
    Waypoint longWaypoint{kLongName, Location{SystemId{0}, Sector{}}, 1};
    Design longType = plainDesign("Corvette");
    longType.design_type = kLongName;

    // The first two rows both have 255 designs made this turn. With all 255 listed the list's
    // limit is the one reported; with 3 listed, only the limit for one turn can refuse. The
    // smallest 64-bit number is used for the minerals because its negation does not fit the type,
    // so a check that flipped the sign first would not be reliable. The e-mail address has 129 +
    // 12 = 141 characters.
    std::vector<Hostile> const cases{
        {"a design past the list's limit", [](GameState& s) { giveDesigns(s, kPeer, 255, 255); },
         fixed(cmd::CreateDesign{plainDesign("Flood")}), "CreateDesign: At most 255 designs"},
        {"a design past one turn's making, the others deleted",
         [](GameState& s) { giveDesigns(s, kPeer, 255, 3); }, fixed(cmd::CreateDesign{plainDesign("Flood")}),
         "CreateDesign: At most 255 new designs in one turn"},
        {"a gift of negative minerals", {},
         fixed(giftOf(resources(std::numeric_limits<std::int64_t>::min()))),
         "SendMessage: The package holds a negative amount"},
        {"a gift of a vehicle that does not exist", {}, fixed(giftOf(vehicle(4242))),
         "SendMessage: The package names an unknown vehicle"},
        {"an intelligence project on a vehicle that does not exist", {}, intel(1, 4242),
         "SetIntel: Invalid target vehicle"},
        {"a thirteenth intelligence project", {}, intel(13, -1), "SetIntel: At most 12 intelligence projects"},
        {"a strategy name too long", {}, fixed(cmd::SetStrategy{-1, longStrategy, false}),
         "SetStrategy: Strategy name too long"},
        {"a strategy setting's value too long", {}, fixed(cmd::SetStrategy{0, longSetting, false}),
         "SetStrategy: Strategy setting value too long"},
        {"an e-mail address too long", {}, fixed(cmd::SetEmail{kLongName + "@example.org"}),
         "SetEmail: E-mail address too long"},
        {"a waypoint name too long", {}, fixed(cmd::SetWaypoint{2, longWaypoint}),
         "SetWaypoint: Waypoint name too long"},
        {"a design name too long", {}, fixed(cmd::CreateDesign{plainDesign(kLongName)}),
         "CreateDesign: Design name too long"},
        {"a design type too long", {}, fixed(cmd::CreateDesign{longType}), "CreateDesign: Design type name too long"},
        {"a queue count of 0", {}, fixed(queued(0)), "QueueAdd: Count must be positive"},
        {"a queue count of -5", {}, fixed(queued(-5)), "QueueAdd: Count must be positive"},
    };
    for (bool const simultaneous : {true, false}) {
        for (Hostile const& hostile : cases) {
            SCOPED_TRACE(::testing::Message() << hostile.name << (simultaneous ? ", simultaneous" : ", turn-based"));
            GameState state = peerState(rules, simultaneous);
            // A turn-based game takes commands from the empire whose turn it is, so empire 0's
            // turn is started first. The preparation follows, so that the designs carry the turn
            // in which the command is judged.
            if (!simultaneous) (void)advanceLiveGame(rules, state, LiveOptions{}, nullptr);
            if (hostile.prepare) hostile.prepare(state);
            ASSERT_GE(availableProject(rules, *state.findEmpire(kPeer)), 0);
            std::uint64_t const before = stateDigest(state);
            TurnResult const result =
                runLiveCommand(rules, state, kPeer, hostile.command(rules, state), nullptr, nullptr, false);
            // This has to be an assertion that stops the test, since front() on an empty list is
            // undefined.
            ASSERT_EQ(result.refusals.size(), 1U);
            EXPECT_EQ(result.refusals.front().text, hostile.refusal);
            EXPECT_EQ(stateDigest(state), before);
        }
    }
}

// The limits are limits, not walls a step early: the last design, project
// and name byte that fit are taken.
TEST(HostileCommands, WhatJustFitsIsTaken) {
    Rules const& rules = turnRules();
    GameState state = peerState(rules, true);
    // With 254 designs both listed and made this turn, the one CreateDesign below brings both
    // counts to exactly 255.
    giveDesigns(state, kPeer, 254, 254);
    // A Skiff with a command deck and room for its crew, as the design
    // window sends one.
    Design last = plainDesign(std::string(128, 'd'));
    // Parts are looked up by name because their indices depend on the data set. A name that
    // matches nothing adds no entry and gives no error here.
    for (std::string_view const part : {"Command Deck", "Life Support Pod", "Crew Berths"}) {
        for (std::size_t component = 0; component < rules.components.size(); ++component) {
            if (rules.components[component].name == part)
                last.entries.push_back(DesignEntry{static_cast<std::int32_t>(component), -1});
        }
    }
    for (std::size_t hull = 0; hull < rules.vehicleSizes.size(); ++hull) {
        if (rules.vehicleSizes[hull].name == "Skiff") last.hull = static_cast<std::int32_t>(hull);
    }
    // Each text is exactly 128 bytes long: the names directly, the address as 116 + 12.
    std::vector<cmd::Command> const commands{
        cmd::CreateDesign{last},
        cmd::SetEmail{std::string(116, 'e') + "@example.org"},
        cmd::SetWaypoint{2, Waypoint{std::string(128, 'w'), Location{SystemId{0}, Sector{}}, 1}},
    };
    for (cmd::Command const& command : commands) {
        TurnResult const result = runLiveCommand(rules, state, kPeer, command, nullptr, nullptr, false);
        EXPECT_TRUE(result.refusals.empty()) << (result.refusals.empty() ? "" : result.refusals.front().text);
    }
    EXPECT_EQ(state.findEmpire(kPeer)->designs.size(), 255U);
    EXPECT_EQ(state.findEmpire(kPeer)->email.size(), 128U);

    cmd::SetIntel twelve;
    IntelItem item;
    item.project = availableProject(rules, *state.findEmpire(kPeer));
    item.target_empire = 1;
    // This vehicle exists, unlike number 4242 in the refused row, so the length of the queue is
    // what is being tried.
    item.target_vehicle = state.vehicles[1].id.value;
    twelve.queue.assign(12, item);
    TurnResult const result = runLiveCommand(rules, state, kPeer, twelve, nullptr, nullptr, false);
    EXPECT_TRUE(result.refusals.empty()) << (result.refusals.empty() ? "" : result.refusals.front().text);
    // The twelve items are equal, and a size of 12 shows that they are kept as separate entries.
    EXPECT_EQ(state.findEmpire(kPeer)->intelligence.queue.size(), 12U);
}

}  // namespace
}  // namespace vastrel::game::testing
