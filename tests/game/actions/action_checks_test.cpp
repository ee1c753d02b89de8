// Which vehicle may take which action, and the exact reason why not.

#include "game/actions/action_checks.h"

#include "action_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vastrel::game::actiontest {
namespace {

using Setup = std::function<VehicleId(ActionFixture&)>;

// One row of the table. With carryingOut false the action is merely being asked about; with true
// it is about to happen, which changes the rules on fleets and resources. An empty expected means
// the action is allowed, otherwise it is the exact refusal text.
struct CheckCase {
    char const* name;
    VehicleAction action;
    bool carryingOut;
    // Builds the scene in a fresh fixture and returns the vehicle to be checked.
    Setup setup;
    std::optional<std::string> expected;
};

// No yard is built here, so the cases that expect a missing yard use this directly.
VehicleId plainShip(ActionFixture& f) { return f.vehicle(f.design(kShipHull, {kArmor})); }

// The yard belongs to the colony in kPlanetSector, where the ship is also placed, so actions that
// need a yard get past that step.
VehicleId yardAndShip(ActionFixture& f) {
    f.yard();
    return plainShip(f);
}

// Four units of one hull beside a yard, so that a refusal comes from the kind of vehicle and not
// from a missing yard.
VehicleId group(ActionFixture& f, std::int32_t hull, std::initializer_list<std::int32_t> parts = {}) {
    f.yard();
    return f.vehicle(f.design(hull, parts), kPlanetSector, 0, 4);
}

// Runs base first and then applies change to the vehicle it made, so nested calls work from the
// inside out: with(with(yardAndShip, mothballed), poor) builds, mothballs, then empties the store.
// The lambda captures by value because it outlives both parameters.
Setup with(Setup base, std::function<void(ActionFixture&, Vehicle&)> change) {
    return [=](ActionFixture& f) {
        VehicleId const id = base(f);
        change(f, f.get(id));
        return id;
    };
}

void mothballed(ActionFixture&, Vehicle& v) { v.status = kVehicleMothballed; }
// One mineral short of the price, with plenty of the rest, so minerals alone decide the refusal.
void poor(ActionFixture& f, Vehicle&) { f.stored() = Resources{21, 100, 100}; }  // reactivation costs 22/4/0
void people(ActionFixture&, Vehicle& v) { v.cargo.population = {PopulationGroup{EmpireId{0}, 5}}; }

// Returns the unarmed target, not the companion, because the question is whether the target may be
// fired on. The defaults describe an own, active companion in the same sector; a case overrides
// one of them to see whether the companion still counts.
VehicleId armedCompanion(ActionFixture& f, std::int32_t hull, std::int32_t part, std::int32_t owner = 0,
                         Location where = kPlanetSector, std::uint8_t status = kVehicleNormal) {
    VehicleId const target = plainShip(f);
    VehicleId const companion = f.vehicle(f.design(hull, {part}, owner), where, owner);
    f.get(companion).status = status;
    return target;
}

std::vector<CheckCase> const& checkCases() {
    // Some rows break two rules at once to fix the order of the steps. A ship with people aboard
    // and no yard is told about the yard, so that step comes before the cargo. A mothballed ship
    // with neither resources nor yard is told about the resources when the action is carried out.
    // The same shortage is no obstacle while the action is merely asked about. Changing the order
    // of the steps in the check changes these texts.
    static std::vector<CheckCase> const cases = {
        {"foreign vehicle", VehicleAction::Scrap, false,
         [](ActionFixture& f) { f.yard(); return f.vehicle(f.design(kShipHull, {kArmor}, 1), kPlanetSector, 1); },
         "Not your vehicle"},
        {"dead vehicle", VehicleAction::Scrap, false,
         with(yardAndShip, [](ActionFixture&, Vehicle& v) { v.count = 0; }), "Not your vehicle"},
        {"fleet member asked", VehicleAction::Scrap, false,
         with(yardAndShip, [](ActionFixture&, Vehicle& v) { v.fleet = FleetId{0}; }),
         "A vehicle in a fleet is not in the Scrap window"},
        {"fleet member carried out", VehicleAction::Scrap, true,
         with(yardAndShip, [](ActionFixture&, Vehicle& v) { v.fleet = FleetId{0}; }), std::nullopt},
        {"cloaked", VehicleAction::Mothball, false,
         with(yardAndShip, [](ActionFixture&, Vehicle& v) { v.status = kVehicleCloaked; }),
         "A cloaked vehicle is not in the Scrap window"},

        {"scrap mines", VehicleAction::Scrap, false, [](ActionFixture& f) { return group(f, kMineHull); },
         "Drones and minefields cannot be scrapped"},
        {"scrap drones", VehicleAction::Scrap, false, [](ActionFixture& f) { return group(f, kDroneHull); },
         "Drones and minefields cannot be scrapped"},
        {"scrap without yard", VehicleAction::Scrap, false, plainShip, "Scrapping needs a space yard in the sector"},
        {"scrap a ship", VehicleAction::Scrap, false, yardAndShip, std::nullopt},
        {"scrap troops", VehicleAction::Scrap, false, [](ActionFixture& f) { return group(f, kTroopHull); },
         std::nullopt},
        {"scrap a mothballed ship", VehicleAction::Scrap, false, with(yardAndShip, mothballed), std::nullopt},

        {"analyze fighters", VehicleAction::Analyze, false, [](ActionFixture& f) { return group(f, kFighterHull); },
         "Only ships and bases can be analyzed"},
        {"analyze without yard", VehicleAction::Analyze, false, plainShip,
         "Analyzing needs a space yard in the sector"},
        {"analyze a ship", VehicleAction::Analyze, false, yardAndShip, std::nullopt},

        {"mothball satellites", VehicleAction::Mothball, false,
         [](ActionFixture& f) { return group(f, kSatelliteHull); }, "Units cannot be mothballed"},
        {"mothball twice", VehicleAction::Mothball, false, with(yardAndShip, mothballed), "Already mothballed"},
        {"mothball without yard", VehicleAction::Mothball, false, with(plainShip, people),
         "Mothballing needs a space yard in the sector"},
        {"mothball with people aboard", VehicleAction::Mothball, false, with(yardAndShip, people),
         "Unload the cargo first"},
        {"mothball with units aboard", VehicleAction::Mothball, false,
         with(yardAndShip, [](ActionFixture&, Vehicle& v) { v.cargo.units = {UnitStack{0, 2}}; }),
         "Unload the cargo first"},
        {"mothball a ship", VehicleAction::Mothball, false, yardAndShip, std::nullopt},

        {"reactivate an active ship", VehicleAction::Unmothball, false, yardAndShip, "Not mothballed"},
        {"reactivate without resources when asked", VehicleAction::Unmothball, false,
         with(with(yardAndShip, mothballed), poor), std::nullopt},
        {"reactivate without resources when carried out", VehicleAction::Unmothball, true,
         with(with(yardAndShip, mothballed), poor), "Not enough resources to unmothball"},
        {"reactivate without yard", VehicleAction::Unmothball, false, with(plainShip, mothballed),
         "Unmothballing needs a space yard in the sector"},
        {"reactivate without resources or yard", VehicleAction::Unmothball, true,
         with(with(plainShip, mothballed), poor), "Not enough resources to unmothball"},
        {"reactivate a ship", VehicleAction::Unmothball, true, with(yardAndShip, mothballed), std::nullopt},

        {"self-destruct without a charge", VehicleAction::SelfDestruct, false, plainShip, "It cannot self-destruct"},
        {"self-destruct with a charge", VehicleAction::SelfDestruct, false,
         [](ActionFixture& f) { return f.vehicle(f.design(kBaseHull, {kCharge})); }, std::nullopt},
        {"self-destruct mothballed", VehicleAction::SelfDestruct, false,
         with([](ActionFixture& f) { return f.vehicle(f.design(kShipHull, {kCharge})); }, mothballed),
         "It cannot self-destruct"},
        {"self-destruct satellites", VehicleAction::SelfDestruct, false,
         [](ActionFixture& f) { return f.vehicle(f.design(kSatelliteHull, {})); }, std::nullopt},
        {"self-destruct drones", VehicleAction::SelfDestruct, false,
         [](ActionFixture& f) { return f.vehicle(f.design(kDroneHull, {})); }, std::nullopt},
        {"self-destruct fighters", VehicleAction::SelfDestruct, false,
         [](ActionFixture& f) { return f.vehicle(f.design(kFighterHull, {kCharge})); }, "It cannot self-destruct"},

        {"fire on alone", VehicleAction::FireOn, false, plainShip, "No other armed vehicle of ours is in the sector"},
        {"fire on with a laser ship", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kShipHull, kLaser); }, std::nullopt},
        {"fire on with a warhead", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kShipHull, kWarhead); },
         "No other armed vehicle of ours is in the sector"},
        {"fire on with a mothballed ship", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kShipHull, kLaser, 0, kPlanetSector, kVehicleMothballed); },
         "No other armed vehicle of ours is in the sector"},
        {"fire on with a foreign ship", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kShipHull, kLaser, 1); },
         "No other armed vehicle of ours is in the sector"},
        {"fire on with a ship elsewhere", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kShipHull, kLaser, 0, sector(4, 3)); },
         "No other armed vehicle of ours is in the sector"},
        {"fire on with fighters carrying a warhead", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kFighterHull, kWarhead); }, std::nullopt},
        {"fire on with armed satellites", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return armedCompanion(f, kSatelliteHull, kLaser); },
         "No other armed vehicle of ours is in the sector"},
        {"fire on an armed ship by itself", VehicleAction::FireOn, false,
         [](ActionFixture& f) { return f.vehicle(f.design(kShipHull, {kLaser})); },
         "No other armed vehicle of ours is in the sector"},

        {"unknown action", static_cast<VehicleAction>(9), false, yardAndShip, "Unknown action"},
    };
    return cases;
}

TEST(ActionChecksTest, EachActionAgainstStatesThatPassAndFail) {
    for (CheckCase const& entry : checkCases()) {
        SCOPED_TRACE(entry.name);
        // A new fixture per row keeps the yards, designs and vehicles of one case from helping or
        // blocking the next.
        ActionFixture f;
        VehicleId const id = entry.setup(f);
        // The copy is taken after the setup has run, so the comparison below covers the check
        // alone: asking must leave the game state unchanged, even with carryingOut set.
        GameState const before = f.state;
        // The -1 stands in the place of a design number, which these actions do not need.
        EXPECT_EQ(checkVehicleAction(f.r(), f.state, EmpireId{0}, f.get(id), entry.action, -1, entry.carryingOut),
                  entry.expected);
        EXPECT_EQ(f.state, before);
    }
}

// --- Retrofits. ---

struct RetrofitCase {
    char const* name;
    // Answers the new design; the vehicle is a ship of armour (110/20/0) in
    // the yard's sector.
    std::function<std::int32_t(ActionFixture&, Vehicle&)> setup;
    // Empty when the retrofit is allowed, otherwise the exact refusal text.
    std::optional<std::string> expected;
};

// An ordinary retrofit on the same hull: one more armour for 12 minerals. Cases that spoil
// something else return this design, so that the spoiled part is what gets refused.
std::int32_t biggerDesign(ActionFixture& f, Vehicle&) { return f.design(kShipHull, {kArmor, kArmor}); }

std::vector<RetrofitCase> const& retrofitCases() {
    static std::vector<RetrofitCase> const cases = {
        {"no design", [](ActionFixture&, Vehicle&) { return -1; }, "Not your design"},
        {"design beyond the list", [](ActionFixture&, Vehicle&) { return 99; }, "Not your design"},
        {"foreign design", [](ActionFixture& f, Vehicle&) { return f.design(kShipHull, {kArmor, kArmor}, 1); },
         "Not your design"},
        {"same design", [](ActionFixture&, Vehicle& v) { return v.design; }, "The designs are the same"},
        {"same entries in another order",
         [](ActionFixture& f, Vehicle& v) {
             // The ship is switched to a two-part design first. The two designs hold the same
             // components in swapped order, so the check has to compare contents and not
             // positions.
             v.design = f.design(kShipHull, {kArmor, kLaser});
             return f.design(kShipHull, {kLaser, kArmor});
         },
         "The designs are the same"},
        {"no yard",
         [](ActionFixture& f, Vehicle& v) {
             // The yard stays behind in kPlanetSector, so the ship is now in a sector without one.
             v.location = sector(8, 8);
             return biggerDesign(f, v);
         },
         "Retrofit needs a space yard in the sector"},
        {"another hull", [](ActionFixture& f, Vehicle&) { return f.design(kOtherShipHull, {kArmor, kArmor}); },
         "A retrofit must keep the hull"},
        {"cargo aboard",
         [](ActionFixture& f, Vehicle& v) {
             v.cargo.units = {UnitStack{0, 1}};
             return biggerDesign(f, v);
         },
         "Unload the cargo before a retrofit"},
        {"too poor for an addition",
         [](ActionFixture& f, Vehicle& v) {
             f.stored() = Resources{11, 0, 0};  // the second armour costs 12
             return biggerDesign(f, v);
         },
         "Not enough resources for the retrofit"},
        {"too poor for a removal that is free",
         [](ActionFixture& f, Vehicle& v) {
             v.design = f.design(kShipHull, {kArmor, kLaser});
             // Minerals and organics are ample and radioactives are one short, which shows that
             // removals are paid for and that each resource is compared by itself.
             f.stored() = Resources{100, 100, 2};  // dropping the laser asks 6/0/3
             return f.design(kShipHull, {kArmor});
         },
         "Not enough resources for the retrofit"},
        {"adds a space yard", [](ActionFixture& f, Vehicle&) { return f.design(kShipHull, {kArmor, kYard}); },
         "Space yards cannot be added by retrofit"},
        {"keeps a space yard",
         [](ActionFixture& f, Vehicle& v) {
             // The ship already has a yard before the retrofit, so the yard in the new design is
             // matched with the old one and does not count as added. The armour is the one
             // addition.
             v.design = f.design(kShipHull, {kYard});
             return f.design(kShipHull, {kYard, kArmor});
         },
         std::nullopt},
        {"adds a colony module", [](ActionFixture& f, Vehicle&) { return f.design(kShipHull, {kArmor, kColonyPod}); },
         "Colony modules cannot be added by retrofit"},
        {"costs exactly half as much again",
         [](ActionFixture& f, Vehicle&) {
             // The limit compares the sums over all three resources: the old design costs 110 + 20
             // + 0 = 130, and half as much again is 195. Exactly 195 still passes.
             return f.design(kShipHull, {kArmor, kHeavyArmor, kGun, kWarhead, kCharge, kReclaimer});  // 195
         },
         std::nullopt},
        {"costs one more than that",
         [](ActionFixture& f, Vehicle&) {
             // The pebble adds one mineral, so the sum of 196 is just past the limit of 195.
             return f.design(kShipHull, {kArmor, kHeavyArmor, kGun, kWarhead, kCharge, kReclaimer, kPebble});
         },
         "The new design costs too much more"},
        {"an ordinary refit", biggerDesign, std::nullopt},
    };
    return cases;
}

TEST(RetrofitCheckTest, EachStepOfTheCheck) {
    for (RetrofitCase const& entry : retrofitCases()) {
        SCOPED_TRACE(entry.name);
        ActionFixture f;
        // All rows start from a ship in the yard's sector; the row's setup then changes the ship
        // or the store, or just picks the new design.
        VehicleId const id = yardAndShip(f);
        std::int32_t const design = entry.setup(f, f.get(id));
        // Taken after the setup, which may itself add designs and change the ship or the store.
        GameState const before = f.state;
        EXPECT_EQ(checkVehicleAction(f.r(), f.state, EmpireId{0}, f.get(id), VehicleAction::Retrofit, design, false),
                  entry.expected);
        EXPECT_EQ(f.state, before);
    }
}

// Calls checkRetrofit directly, since checkVehicleAction has refusals of its own for cloaked
// vehicles and fleet members, seen in the first table with other wording.
TEST(RetrofitCheckTest, CloakedVehiclesAndFleetMembersAreRefusedByTheRetrofitCheckItself) {
    ActionFixture f;
    VehicleId const id = yardAndShip(f);
    std::int32_t const bigger = biggerDesign(f, f.get(id));
    f.get(id).status = kVehicleCloaked;
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), bigger, nullptr),
              "A cloaked vehicle cannot be retrofitted");
    // The cloak has to be lifted again, so that the next refusal can come from nothing but the
    // fleet.
    f.get(id).status = kVehicleNormal;
    f.get(id).fleet = FleetId{0};
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), bigger, nullptr),
              "A vehicle in a fleet cannot be retrofitted");
    // The vehicle is still in its fleet here, yet the answer is about ownership, so a vehicle with
    // a count of 0 is turned away before the fleet is looked at.
    f.get(id).count = 0;
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), bigger, nullptr), "Not your vehicle");
}

TEST(RetrofitCheckTest, TheCostIsHandedOutOnceWorkedOut) {
    ActionFixture f;
    VehicleId const id = yardAndShip(f);
    std::int32_t const bigger = biggerDesign(f, f.get(id));
    RetrofitCost cost;
    // An empty store makes the check fail at the resource step, which comes after the cost is
    // worked out. The caller can therefore show the price even though the retrofit is refused: 120
    // % of the armour's 10 minerals is 12.
    f.stored() = Resources{};
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), bigger, &cost),
              "Not enough resources for the retrofit");
    EXPECT_EQ(cost.cost, (Resources{12, 0, 0}));
    EXPECT_TRUE(cost.addsComponents);
}

TEST(RetrofitCheckTest, SettingsLiftTheBansAndChangeTheCosts) {
    ruleset::Ruleset set = actionRuleset();
    set.settings.set("No Retrofit Adding Of Spaceyards", "False");
    set.settings.set("No Retrofit Adding Of Colony Module", "False");
    // With removals at 0 percent, dropping the armour has a cost of zero, and the last expectation
    // shows that such a retrofit gets the same answer as two equal designs.
    set.settings.set("Retrofit Cost Percent For Comp Removal", "0");
    ActionFixture f;
    // The settings must be changed before this line, because the ruleset is moved into the new
    // rules and set is not to be read afterwards.
    f.rules = actionRules(std::move(set));
    VehicleId const id = yardAndShip(f);
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), f.design(kShipHull, {kArmor, kYard}), nullptr),
              std::nullopt);
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), f.design(kShipHull, {kArmor, kColonyPod}), nullptr),
              std::nullopt);
    // Dropping the armour now costs nothing at all.
    EXPECT_EQ(checkRetrofit(f.r(), f.state, EmpireId{0}, f.get(id), f.design(kShipHull, {}), nullptr),
              "The designs are the same");
}

// --- Space yards. ---

class SpaceYardTest : public ::testing::Test, protected ActionFixture {};

// The colony's yard works for its owner, in its own sector, and while the colony is not cloaked.
// Each expectation below changes one of these conditions.
TEST_F(SpaceYardTest, AColonyWithAYardServesItsOwnSectorForItsOwner) {
    yard();
    EXPECT_TRUE(spaceYardAt(r(), state, EmpireId{0}, kPlanetSector));
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, sector(3, 4)));
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{1}, kPlanetSector));
    state.findColony(planet)->cloaked = 1;
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, kPlanetSector));
}

TEST_F(SpaceYardTest, AColonyWithoutAYardDoesNot) {
    // The colony is there but its facility is a depot, so owning a colony in the sector is not
    // enough.
    colony({kDepot});
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, kPlanetSector));
}

TEST_F(SpaceYardTest, AVehicleYardMustWorkAndBeSeen) {
    // No colony is set up in this test, so the ship's component is the one possible source of a
    // yard.
    Location const open = sector(7, 7);
    VehicleId const tender = vehicle(design(kShipHull, {kYard}), open);
    EXPECT_TRUE(spaceYardAt(r(), state, EmpireId{0}, open));
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{1}, open));
    get(tender).status = kVehicleCloaked;
    // Cloaking hides the yard even from the ship's own empire, just as it does for the colony
    // above.
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, open));
    get(tender).status = kVehicleMothballed;
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, open));
    get(tender).status = kVehicleNormal;
    get(tender).component_damage = {20};
    // The status is back to normal, so the damage alone decides: 20 points on the ship's single
    // component put the yard out of action.
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, open));
    get(tender).component_damage = {};
    get(tender).count = 0;
    // The damage has been cleared, which leaves the count of 0 as the reason. The record is still
    // in the state, so finding it there does not prove that the vehicle exists.
    EXPECT_FALSE(spaceYardAt(r(), state, EmpireId{0}, open));
}

}  // namespace
}  // namespace vastrel::game::actiontest
