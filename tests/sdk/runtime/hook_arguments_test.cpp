// The argument values of the hook points: keys in their order, ids or null,
// names of treaties and steps, and the things written in full.

#include "sdk/runtime/hook_arguments.h"

#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::RulesHook;
using script::Value;

// Keeps the order of the entries and any repeated key, so comparing the result checks the order of
// the keys as well as their presence. The value must be a map.
std::vector<std::string> keysOf(Value const& value) {
    std::vector<std::string> keys;
    for (auto const& entry : value.map()) keys.push_back(entry.key);
    return keys;
}

class HookArgumentsTest : public ::testing::Test {
protected:
    // The view and the context are built while the state is still empty. The tests fill state_
    // afterwards and expect the hook values to show it, so what they add must be visible without
    // building either again.
    HookArgumentsTest()
        : rules_(ruleset::Ruleset{}, std::filesystem::path{}),
          context_(rules_, state_),
          view_(rules_, state_, 0xFFFF'FFFFu, Perspective::Options{.whole = true}) {}

    Value of(RulesHook hook, game::RulesHookArgs const& args) { return hookArgumentsValue(view_, context_, hook, args); }

    game::Location at(std::int32_t system, std::uint8_t x, std::uint8_t y) {
        return game::Location{game::SystemId(system), game::Sector{x, y}};
    }
    // The id is the vehicle's index in the list, so the first one added has id 0. A count of 0
    // makes a vehicle that is still listed but no longer there.
    void addVehicle(std::int32_t owner, game::Location location, std::int32_t count = 1) {
        game::Vehicle vehicle;
        vehicle.id = game::VehicleId(static_cast<std::int32_t>(state_.vehicles.size()));
        vehicle.owner = game::EmpireId(owner);
        vehicle.location = location;
        vehicle.count = count;
        state_.vehicles.push_back(vehicle);
    }
    // Adds an object and its colony slot together. Both lists grow by one on each call, so one
    // index serves for both: the second object added has id 1 and its colony, if it has one, is
    // colonies[1].
    void addObject(game::Location location, std::optional<std::int32_t> colonyOwner) {
        game::Object object;
        object.id = game::ObjectId(static_cast<std::int32_t>(state_.galaxy.objects.size()));
        object.system = location.system;
        object.sector = location.sector;
        state_.galaxy.objects.edit().push_back(object);
        std::optional<game::Colony> colony;
        if (colonyOwner) {
            colony.emplace();
            colony->owner = game::EmpireId(*colonyOwner);
        }
        // Pushed even when empty; without the empty slot, the colonies of later objects would sit
        // at the wrong index.
        state_.colonies.push_back(colony);
    }

    // Members are initialised in the order of their declaration, and context_ and view_ are given
    // rules_ and state_, so those two have to stay first.
    game::Rules rules_;
    game::GameState state_;
    game::TurnContext context_;
    Perspective view_;
};

// Each hook is asked with default arguments, so the keys must be there even when nothing was
// filled in. A missing value shows as null or a default, not as an absent key.
TEST_F(HookArgumentsTest, EveryHookHasItsKeysInOrder) {
    struct Case {
        RulesHook hook;
        std::vector<std::string> keys;
    };
    std::vector<Case> const cases = {
        {RulesHook::NewGame, {"setup"}},
        {RulesHook::GenerateGalaxy, {}},
        {RulesHook::AfterGalaxy, {}},
        {RulesHook::TurnStart, {}},
        {RulesHook::OrdersApplied, {"empire"}},
        {RulesHook::MovementDay, {"day", "empire"}},
        {RulesHook::VehicleEnteredSector, {"vehicle", "location", "empire"}},
        {RulesHook::BeforeBattle, {"location", "empires"}},
        {RulesHook::AfterBattle, {"battle"}},
        {RulesHook::VehicleDestroyed, {"vehicle", "cause", "location", "empire"}},
        {RulesHook::EmpireEndOfTurn, {"empire", "step", "when"}},
        {RulesHook::ColonyEndOfTurn, {"colony"}},
        {RulesHook::ColonyFounded, {"colony", "vehicle", "empire"}},
        {RulesHook::VehicleBuilt, {"vehicle", "design", "count", "colony", "location", "empire"}},
        {RulesHook::TechResearched, {"empire", "area", "level"}},
        {RulesHook::TreatyChanged, {"empire", "other", "treaty", "old_treaty"}},
        {RulesHook::MessageSent, {"message"}},
        {RulesHook::EventFired, {"name", "mod", "empire", "colony", "object", "vehicle", "location"}},
        {RulesHook::CheckVictory, {}},
        {RulesHook::TurnEnd, {}},
    };
    // Ties the table to the number of hooks: a hook added to the enum and its count without a row
    // here fails at once.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(game::kRulesHookCount));
    for (Case const& c : cases) {
        Value const value = of(c.hook, game::RulesHookArgs{});
        ASSERT_TRUE(value.isMap()) << game::rulesHookName(c.hook);
        EXPECT_EQ(keysOf(value), c.keys) << game::rulesHookName(c.hook);
    }
}

// No vehicle or empire was added to the state, so 77 and 3 name nothing and are still written as
// numbers. Only the colony, which was never set, becomes null.
TEST_F(HookArgumentsTest, IdsOfNoneAreNullAndOthersAreNumbersEvenWhenTheyNameNothing) {
    game::RulesHookArgs args;
    args.vehicle = game::VehicleId(77);
    args.empire = game::EmpireId(3);
    Value const value = of(RulesHook::ColonyFounded, args);
    EXPECT_TRUE(value.find("colony")->isNull());
    EXPECT_EQ(value.find("vehicle")->asInt(), 77);
    EXPECT_EQ(value.find("empire")->asInt(), 3);
}

TEST_F(HookArgumentsTest, ABattleSiteWithoutALocationHasNoEmpires) {
    Value const value = of(RulesHook::BeforeBattle, game::RulesHookArgs{});
    EXPECT_TRUE(value.find("location")->isNull());
    // The list stays a list when there is no site, so a script can loop over it without testing
    // for null first.
    ASSERT_TRUE(value.find("empires")->isList());
    EXPECT_TRUE(value.find("empires")->list().empty());
}

// The vehicles at the site give owners 5, 5 and 1, and the colonies there give 5 and 4. Owners 7,
// 8 and 9 drop out for the reasons noted beside them. Sorted and without repeats, that leaves 1,
// 4, 5.
TEST_F(HookArgumentsTest, TheEmpiresAtABattleSiteAreEachOwnerOnceInOrder) {
    game::Location const site = at(2, 3, 4);
    addVehicle(5, site);
    addVehicle(5, site);
    addVehicle(1, site);
    addVehicle(7, site, 0);         // destroyed: not there
    addVehicle(8, at(2, 3, 5));     // another sector
    addObject(site, 5);
    addObject(site, 4);
    addObject(at(3, 3, 4), 9);      // another system
    addObject(site, std::nullopt);  // no colony
    game::RulesHookArgs args;
    args.location = site;
    // The location counts only with this flag set; the test above leaves it unset and gets null.
    args.location_present = true;
    Value const value = of(RulesHook::BeforeBattle, args);
    EXPECT_EQ(*value.find("location"), encodeLocation(site));
    Value::List const expected = {Value(1), Value(4), Value(5)};
    EXPECT_EQ(value.find("empires")->list(), expected);
}

TEST_F(HookArgumentsTest, TreatiesStepsAndAreasHaveTheirNames) {
    game::RulesHookArgs args;
    args.treaty = static_cast<std::uint8_t>(game::Treaty::War);
    args.old_treaty = static_cast<std::uint8_t>(game::Treaty::None);
    Value value = of(RulesHook::TreatyChanged, args);
    EXPECT_EQ(value.find("treaty")->asString(), "war");
    EXPECT_EQ(value.find("old_treaty")->asString(), "none");
    // 12 is no treaty with a name, so the number itself is written in place of a text.
    args.treaty = 12;
    EXPECT_EQ(of(RulesHook::TreatyChanged, args).find("treaty")->asInt(), 12);

    game::RulesHookArgs step;
    // An unset step becomes the text "?", unlike an unknown treaty, which stays a number. An unset
    // after flag reads as "before".
    value = of(RulesHook::EmpireEndOfTurn, step);
    EXPECT_EQ(value.find("step")->asString(), "?");
    EXPECT_EQ(value.find("when")->asString(), "before");
    step.step = static_cast<std::uint8_t>(game::EndOfTurnStep::Income);
    step.after = 1;
    value = of(RulesHook::EmpireEndOfTurn, step);
    EXPECT_EQ(value.find("step")->asString(), "income");
    EXPECT_EQ(value.find("when")->asString(), "after");

    game::RulesHookArgs tech;
    tech.level = 3;
    // An unset area is not turned into null: it comes out as the largest unsigned 32-bit number,
    // 2^32 - 1. Areas that are set stay plain numbers too, with no name looked up.
    EXPECT_EQ(of(RulesHook::TechResearched, tech).find("area")->asInt(), 4'294'967'295);
    tech.area = 6;
    EXPECT_EQ(of(RulesHook::TechResearched, tech).find("area")->asInt(), 6);
    EXPECT_EQ(of(RulesHook::TechResearched, tech).find("level")->asInt(), 3);
}

TEST_F(HookArgumentsTest, ADestroyedVehicleIsWrittenInFullOnlyWhenHandedOver) {
    game::RulesHookArgs args;
    args.text = "hazard";
    args.empire = game::EmpireId(2);
    args.location = at(1, 2, 2);
    args.location_present = true;
    // With no vehicle handed over the key holds null, while the cause, location and empire are
    // still written from their own arguments.
    Value value = of(RulesHook::VehicleDestroyed, args);
    EXPECT_TRUE(value.find("vehicle")->isNull());
    EXPECT_EQ(value.find("cause")->asString(), "hazard");
    EXPECT_EQ(*value.find("location"), encodeLocation(args.location));
    EXPECT_EQ(value.find("empire")->asInt(), 2);

    addVehicle(2, args.location, 3);
    // A copy, so the pointer below does not depend on the storage of state_.vehicles, which can
    // move when the vector grows. The pointed-to vehicle has to live until the value has been
    // built.
    game::Vehicle const lost = state_.vehicles.back();
    args.destroyed_vehicle = &lost;
    value = of(RulesHook::VehicleDestroyed, args);
    EXPECT_EQ(*value.find("vehicle"), vehicleValue(view_, lost));
    EXPECT_TRUE(value.find("vehicle")->isMap());
}

TEST_F(HookArgumentsTest, BattlesAndMessagesAreWrittenInFullOrNull) {
    game::RulesHookArgs args;
    EXPECT_TRUE(of(RulesHook::AfterBattle, args).find("battle")->isNull());
    state_.battles.emplace_back();
    // The battle is an index into state_.battles. With one battle in the list, 1 is just past the
    // end and gives null, and 0 finds it.
    args.battle = 1;
    EXPECT_TRUE(of(RulesHook::AfterBattle, args).find("battle")->isNull());
    args.battle = 0;
    EXPECT_TRUE(of(RulesHook::AfterBattle, args).find("battle")->isMap());

    game::Message message;
    message.id = 41;
    state_.messages.push_back(message);
    // Messages are found by their id, not by their place in the list: the only message is at index
    // 0 with id 41, so 40 finds nothing.
    args.message = 40;
    EXPECT_TRUE(of(RulesHook::MessageSent, args).find("message")->isNull());
    args.message = 41;
    EXPECT_EQ(*of(RulesHook::MessageSent, args).find("message"), encodeMessage(message));
}

// One argument, args.colony, feeds both keys. Object 0 has an empty colony slot, so "object" is 0
// and "colony" is null; object 1 has a colony, so "colony" is 1, the id of its object.
TEST_F(HookArgumentsTest, AnEventNamesItsColonyOnlyWhenTheObjectHoldsOne) {
    addObject(at(0, 1, 1), std::nullopt);
    addObject(at(0, 1, 1), 2);
    game::RulesHookArgs args;
    args.text = "plague";
    args.colony = game::ObjectId(0);
    Value value = of(RulesHook::EventFired, args);
    EXPECT_EQ(value.find("name")->asString(), "plague");
    EXPECT_TRUE(value.find("mod")->isNull());
    EXPECT_TRUE(value.find("colony")->isNull());
    EXPECT_EQ(value.find("object")->asInt(), 0);
    args.colony = game::ObjectId(1);
    value = of(RulesHook::EventFired, args);
    EXPECT_EQ(value.find("colony")->asInt(), 1);
}

TEST_F(HookArgumentsTest, TheNewGameSetupHasItsSeedWithoutTheTopBitAndItsEmpires) {
    // Without a setup the value is still a map with both keys, seed 0 and no empires, not null.
    EXPECT_EQ(*of(RulesHook::NewGame, {}).find("setup"),
              Value(Value::Map{{"seed", Value(0)}, {"empires", Value(Value::List{})}}));
    game::GameSetup setup;
    // Only bit 63 and the value 5 are set. Clearing the top bit leaves 5, and any seed treated
    // this way fits a signed 64-bit integer without turning negative.
    setup.seed = 0x8000'0000'0000'0005ull;
    game::EmpireSetup empire;
    empire.name = "Velar";
    empire.kind = 1;
    empire.preset = "Hexari";
    setup.empires.push_back(empire);
    // push_back stored a copy, so this changes only the second empire; the first keeps kind 1.
    empire.kind = 9;
    setup.empires.push_back(empire);
    game::RulesHookArgs args;
    args.setup = &setup;
    Value const value = *of(RulesHook::NewGame, args).find("setup");
    EXPECT_EQ(value.find("seed")->asInt(), 5);
    auto const& empires = value.find("empires")->list();
    ASSERT_EQ(empires.size(), 2u);
    EXPECT_EQ(keysOf(empires[0]), (std::vector<std::string>{"name", "kind", "preset", "controller"}));
    EXPECT_EQ(empires[0].find("name")->asString(), "Velar");
    EXPECT_EQ(empires[0].find("kind")->asString(), "computer");
    EXPECT_EQ(empires[0].find("preset")->asString(), "Hexari");
    // computerPlayer was never changed, so the local empire still holds the same value as both
    // copies in the setup.
    EXPECT_EQ(empires[0].find("controller")->asString(), game::computerPlayerText(empire.computerPlayer));
    // Kind 1 has the name "computer", but 9 has none and is written as a number, as with the
    // treaties.
    EXPECT_EQ(empires[1].find("kind")->asInt(), 9);
}

}  // namespace
}  // namespace vastrel::sdk
