// Carrying out checked actions: what the owner gets or pays, the design
// counters, the vehicle afterwards and the owner's log.

#include "game/actions/action_costs.h"
#include "game/actions/action_queries.h"
#include "game/actions/vehicle_losses.h"

#include "action_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::actiontest {
namespace {

// Calls reportVehicleLoss directly, with no check of whether the action is allowed. That is why
// several tests work without a yard, a charge or a shooter. A lost vehicle stays in the state with
// a count of 0, so the tests can still read it through get afterwards.
class VehicleLossTest : public ::testing::Test, protected ActionFixture {
protected:
    // The vehicle is passed by reference and changed in place; newDesign matters to a retrofit.
    void carryOut(VehicleId id, VehicleAction action, std::int32_t newDesign = -1) {
        reportVehicleLoss(r(), state, get(id), action, newDesign);
    }

    // Gives read access to the counters and flags of a design by the index that design returned.
    Design const& designOf(std::int32_t index) const { return state.designs[static_cast<std::size_t>(index)]; }
};

// The hull's 100 minerals and the armour's 10 make 110, and 30 percent of that is 33. The hull's
// 20 organics give 6 in the same way, so the stores go from 1000 to 1033 and 1006.
TEST_F(VehicleLossTest, ScrappingAShipRefundsItAndSaysSo) {
    yard();
    std::int32_t const armoured = design(kShipHull, {kArmor});  // 110/20/0: 33/6/0 back
    VehicleId const ship = vehicle(armoured);
    carryOut(ship, VehicleAction::Scrap);
    EXPECT_EQ(stored(), (Resources{1033, 1006, 1000}));
    EXPECT_EQ(designOf(armoured).scrapped, 1);
    EXPECT_EQ(get(ship).count, 0);
    // One action leaves one message, so a refund must not be reported separately.
    ASSERT_EQ(log().size(), 1U);
    LogEntry const& entry = log().front();
    EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Construction));
    EXPECT_EQ(entry.title, "Vehicle Scrapped");
    EXPECT_EQ(entry.text, "The Scrap Minister reports that Vessel 0 was scrapped in the Sol system, sector (3, 3).");
    EXPECT_EQ(entry.location, std::optional<Location>(kPlanetSector));
    // The subject ends with the design's index, not the vehicle's id.
    EXPECT_EQ(entry.subject, "hull:" + std::to_string(armoured));
}

// The five units belong to two designs. The counters must follow the stacks, 2 and 3, and not put
// all five on the group's own design, which is the light one.
TEST_F(VehicleLossTest, ScrappingAGroupCountsEveryUnitAgainstItsStackDesign) {
    std::int32_t const light = design(kFighterHull, {kGun});
    std::int32_t const heavy = design(kFighterHull, {kGun, kArmor});
    VehicleId const group = vehicle(light, kPlanetSector, 0, 5);
    get(group).stacks = {UnitStack{light, 2}, UnitStack{heavy, 3}};
    carryOut(group, VehicleAction::Scrap);
    EXPECT_EQ(designOf(light).scrapped, 2);
    EXPECT_EQ(designOf(heavy).scrapped, 3);
    EXPECT_EQ(get(group).count, 0);
    // Emptying the stacks goes together with the count of 0; a leftover stack would contradict the
    // count.
    EXPECT_TRUE(get(group).stacks.empty());
    EXPECT_EQ(log().back().title, "Group Scrapped");
    EXPECT_EQ(log().back().subject, "group:fighter:0");
}

// The same four troops are reported under the group title or the vehicle title depending on the
// action. The counter does not care about the wording: 4 scrapped and 4 self-destructed make 8.
TEST_F(VehicleLossTest, TroopsAreAGroupWhenScrappedButAVehicleWhenTheyDestroyThemselves) {
    std::int32_t const troops = design(kTroopHull, {});
    carryOut(vehicle(troops, kPlanetSector, 0, 4), VehicleAction::Scrap);
    EXPECT_EQ(log().back().title, "Group Scrapped");
    carryOut(vehicle(troops, kPlanetSector, 0, 4), VehicleAction::SelfDestruct);
    EXPECT_EQ(log().back().title, "Vehicle Self-Destructed");
    EXPECT_EQ(log().back().subject, "hull:" + std::to_string(troops));
    EXPECT_EQ(designOf(troops).scrapped, 8);
}

// Covers three ways of counting: a ship adds 1 to scrapped, drones add to neither counter, and
// satellites add their full number.
TEST_F(VehicleLossTest, SelfDestruction) {
    std::int32_t const charged = design(kShipHull, {kCharge});
    std::int32_t const drones = design(kDroneHull, {});
    std::int32_t const satellites = design(kSatelliteHull, {});
    VehicleId const ship = vehicle(charged);
    carryOut(ship, VehicleAction::SelfDestruct);
    EXPECT_EQ(designOf(charged).scrapped, 1);
    EXPECT_EQ(get(ship).count, 0);
    EXPECT_EQ(log().back().title, "Vehicle Self-Destructed");
    EXPECT_EQ(log().back().text,
              "The Demolition Minister reports that Vessel 0 in the Sol system, sector (3, 3) has destroyed itself.");

    // Two drones are used, so a count of 1 would show up as wrongly as a count of 2. Their message
    // also has an empty subject, unlike the ship's.
    carryOut(vehicle(drones, kPlanetSector, 0, 2), VehicleAction::SelfDestruct);
    EXPECT_EQ(designOf(drones).scrapped, 0);
    EXPECT_EQ(designOf(drones).lost, 0);
    EXPECT_EQ(log().back().title, "Vehicle Self-Destructed");
    EXPECT_EQ(log().back().subject, "");

    // Six satellites are a group in title and subject, and all six go to the scrapped counter.
    carryOut(vehicle(satellites, kPlanetSector, 0, 6), VehicleAction::SelfDestruct);
    EXPECT_EQ(designOf(satellites).scrapped, 6);
    EXPECT_EQ(log().back().title, "Group Self-Destructed");
    EXPECT_EQ(log().back().subject, "group:satellite:0");
}

// Being fired on goes to the lost counter and leaves scrapped at 0, the reverse of scrapping and
// self-destruction.
TEST_F(VehicleLossTest, FiringOnOwnVehiclesCountsThemAsLost) {
    std::int32_t const plain = design(kShipHull, {kArmor});
    std::int32_t const drones = design(kDroneHull, {});
    std::int32_t const mines = design(kMineHull, {});
    VehicleId const ship = vehicle(plain);
    carryOut(ship, VehicleAction::FireOn);
    EXPECT_EQ(designOf(plain).lost, 1);
    EXPECT_EQ(designOf(plain).scrapped, 0);
    EXPECT_EQ(get(ship).count, 0);
    EXPECT_EQ(log().back().title, "Vehicle Destroyed");
    EXPECT_EQ(log().back().text, "The Demolition Minister reports that our own ships fired on Vessel 0 in the Sol "
                                 "system, sector (3, 3) and destroyed it.");

    // Drones are left out of the lost counter too, just as they are left out of scrapped when they
    // destroy themselves.
    carryOut(vehicle(drones), VehicleAction::FireOn);
    EXPECT_EQ(designOf(drones).lost, 0);
    EXPECT_EQ(log().back().title, "Vehicle Destroyed");

    // The whole group of seven is destroyed by one action, so lost rises by 7.
    carryOut(vehicle(mines, kPlanetSector, 0, 7), VehicleAction::FireOn);
    EXPECT_EQ(designOf(mines).lost, 7);
    EXPECT_EQ(log().back().title, "Group Destroyed");
    EXPECT_EQ(log().back().subject, "group:mine:0");
}

TEST_F(VehicleLossTest, AnalysisRaisesEachAreaOncePerLevelAboveTheEmpires) {
    // Armour needs Armor 3 and heavy armour Armor 4: both count, so Armor
    // rises twice; the laser needs Weapons 2 and the hull Hulls 2.
    std::int32_t const studied = design(kShipHull, {kArmor, kHeavyArmor, kLaser, kArmor});
    VehicleId const ship = vehicle(studied);
    // The order is that of the components, with the hull's requirement at the end. The second
    // armour repeats Armor 3 and adds nothing.
    std::vector<TechRequirement> const expected = {
        {kArmorArea, 3}, {kArmorArea, 4}, {kWeaponArea, 2}, {kHullArea, 2}};
    // Asked before the action is carried out, since the action raises the levels that the gains
    // are measured against.
    EXPECT_EQ(analysisGains(r(), state, EmpireId{0}, get(ship)), expected);
    carryOut(ship, VehicleAction::Analyze);
    // A gain raises the area by one level, whatever level the part needs. Armor gets two gains,
    // for 3 and for 4, and ends at 2, not at 4.
    EXPECT_EQ(state.empires[0].research.tech_levels, (std::vector<std::int32_t>{2, 1, 1}));
    EXPECT_EQ(designOf(studied).scrapped, 1);
    EXPECT_EQ(get(ship).count, 0);
    // One research message per level, nothing unlocked by any of them.
    ASSERT_EQ(log().size(), 4U);
    // Nothing is unlocked because the new levels stay below what the parts need: Armor 2 against
    // 3, Weapons 1 against 2, Hulls 1 against 2.
    for (LogEntry const& entry : log()) {
        EXPECT_EQ(entry.title, "New Tech Level");
        EXPECT_EQ(entry.subject, "NewTechLevel");
        EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Research));
        EXPECT_FALSE(entry.location.has_value());
    }
    // Each message gives the level reached at that step, so the two for Armor say 1 and then 2.
    EXPECT_EQ(log().front().text, "Armor is now at level 1 (analysis).");
    EXPECT_EQ(log()[1].text, "Armor is now at level 2 (analysis).");
    EXPECT_EQ(log().back().text, "Hulls is now at level 1 (analysis).");
}

// Hulls is already at 2, so the ship's hull teaches nothing and the laser is the single gain.
TEST_F(VehicleLossTest, AnalysisReportsWhatTheNewLevelsMakeAvailable) {
    // The laser needs Weapons 2: analysing it at Weapons 1 brings level 2.
    state.empires[0].research.tech_levels = {0, 1, 2};
    carryOut(vehicle(design(kShipHull, {kLaser})), VehicleAction::Analyze);
    // The level message must come before the discovery that it explains.
    ASSERT_EQ(log().size(), 2U);
    EXPECT_EQ(log()[0].text, "Weapons is now at level 2 (analysis).");
    EXPECT_EQ(log()[1].title, "Laser Discovered");
    EXPECT_EQ(log()[1].text, "Laser is now available thanks to Weapons level 2.");
}

// Two reasons for learning nothing meet here. Armor 3 is not above the empire's own 3, and the
// laser, which would teach Weapons 2, has taken damage equal to its structure of 20.
TEST_F(VehicleLossTest, AnalysisTeachesNothingKnownAndNothingDestroyed) {
    std::int32_t const studied = design(kShipHull, {kArmor, kLaser});
    VehicleId const ship = vehicle(studied);
    state.empires[0].research.tech_levels = {3, 0, 2};
    get(ship).component_damage = {0, 20};  // the laser is wrecked
    EXPECT_TRUE(analysisGains(r(), state, EmpireId{0}, get(ship)).empty());
    carryOut(ship, VehicleAction::Analyze);
    EXPECT_EQ(state.empires[0].research.tech_levels, (std::vector<std::int32_t>{3, 0, 2}));
    // Without a gain there is no message at all, not even one that the vehicle was analysed.
    EXPECT_TRUE(log().empty());
}

// Armor is switched off for this game by the 0 in the first place, although the ship's armour
// needs 3 and the empire has 0. Hulls stands at 5 so that the hull cannot teach anything.
TEST_F(VehicleLossTest, AnAreaTheGameDoesNotAllowIsNotLearned) {
    state.options.tech_areas_allowed = {0, 1, 1};
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    state.empires[0].research.tech_levels = {0, 0, 5};
    carryOut(ship, VehicleAction::Analyze);
    EXPECT_EQ(state.empires[0].research.tech_levels, (std::vector<std::int32_t>{0, 0, 5}));
}

TEST_F(VehicleLossTest, MothballingStopsEverything) {
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    // A reference to the vehicle in the state, so the checks below see what the action did to it.
    Vehicle& v = get(ship);
    v.orders = {Order{}, Order{}};
    v.repeat_orders = 1;
    v.repeat_position = 1;
    // Everything set from here on would let the ship go on working, so it all has to be gone after
    // mothballing: orders, repeats, the build queue, supply and movement.
    v.queue.items = {QueueItem{}};
    v.supply = 400;
    v.movement = 3;
    carryOut(ship, VehicleAction::Mothball);
    EXPECT_EQ(v.status, kVehicleMothballed);
    EXPECT_TRUE(v.orders.empty());
    EXPECT_EQ(v.repeat_orders, 0);
    EXPECT_EQ(v.repeat_position, 0);
    EXPECT_TRUE(v.queue.items.empty());
    EXPECT_EQ(v.supply, 0);
    EXPECT_EQ(v.movement, 0);
    // The vehicle itself is kept, and the owner gets no message.
    EXPECT_EQ(v.count, 1);
    EXPECT_TRUE(log().empty());
}

// One row of the table: the ship's hull and its single component, who owns the depot on the
// planet, and the supply expected afterwards.
struct ReactivationCase {
    char const* name;
    std::int32_t hull;
    std::int32_t part;
    std::int32_t depotOwner;  // -1: no depot
    std::int64_t supply;
};

// Every case gets its own fixture, so neither payments nor colonies carry over. The storage holds
// 500, which is what a depot fills. Without a usable depot the supply is 0, while a base or a
// quantum reactor gets 60000 with no depot at all.
TEST(ReactivationTest, PaysAndRefillsSupplyWhereItCan) {
    ReactivationCase const cases[] = {
        {"ship at its own depot", kShipHull, kStorage, 0, 500},
        {"ship at an ally's depot", kShipHull, kStorage, 1, 500},
        {"ship without a depot", kShipHull, kStorage, -1, 0},
        {"ship at a stranger's depot", kShipHull, kStorage, 1, 0},
        {"base", kBaseHull, kStorage, -1, 60000},
        {"quantum reactor", kShipHull, kReactor, -1, 60000},
    };
    for (ReactivationCase const& entry : cases) {
        SCOPED_TRACE(entry.name);
        ActionFixture f;
        if (entry.depotOwner >= 0) f.colony({kDepot}, entry.depotOwner);
        // The treaty is chosen by the text of the row's name. If that name is changed here or in
        // the table alone, the ally becomes a stranger and the case fails. The two rows differ in
        // nothing else but the supply.
        if (std::string_view{entry.name} == "ship at an ally's depot") {
            f.state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::Partnership);
        }
        VehicleId const id = f.vehicle(f.design(entry.hull, {entry.part}));
        f.get(id).status = kVehicleMothballed;
        // The price has to be taken while the vehicle is still mothballed and unpaid, because the
        // next call changes both the vehicle and the stores.
        Resources const cost = unmothballCost(f.r(), f.state, f.get(id));
        reportVehicleLoss(f.r(), f.state, f.get(id), VehicleAction::Unmothball, -1);
        EXPECT_EQ(f.get(id).status, kVehicleNormal);
        EXPECT_EQ(f.get(id).supply, entry.supply);
        // The amount comes from unmothballCost, so this checks that the price is charged once, not
        // how high it is.
        EXPECT_EQ(f.stored().minerals, 1000 - cost.minerals);
        EXPECT_EQ(f.stored().organics, 1000 - cost.organics);
    }
}

// The two old components change places in the new design and two more are added, which shows
// whether damage follows the component or merely its position.
TEST_F(VehicleLossTest, ARetrofitThatAddsPaysAndLeavesTheAdditionsUnbuilt) {
    std::int32_t const old = design(kShipHull, {kArmor, kLaser});
    std::int32_t const refit = design(kShipHull, {kLaser, kArmor, kHeavyArmor, kStorage}, 0, "Refit");
    VehicleId const ship = vehicle(old);
    Vehicle& v = get(ship);
    v.component_damage = {5, 7};
    v.supply = 900;
    v.movement = 4;
    // Taking the price from retrofitCost ties the payment to the price function. Organics and
    // radioactives must stay at 1000.
    RetrofitCost const cost = retrofitCost(r(), designOf(old), designOf(refit));
    carryOut(ship, VehicleAction::Retrofit, refit);
    EXPECT_EQ(stored(), (Resources{1000 - cost.cost.minerals, 1000, 1000}));
    EXPECT_EQ(v.design, refit);
    // The laser brings its 7 to the first place and the armour its 5 to the second. Heavy armour
    // and storage start at 20, their full structure, so they count as destroyed until they are
    // repaired.
    EXPECT_EQ(v.component_damage, (ComponentDamage{7, 5, 20, 20}));
    // The vehicle now flying this design is proof that it exists, so the design stops being a
    // prototype even though none was built from the start.
    EXPECT_TRUE(designOf(refit).retrofitted);
    EXPECT_TRUE(designOf(refit).ever_built);
    EXPECT_FALSE(designOf(refit).isPrototype());
    EXPECT_EQ(v.movement, 0);  // no engines: no speed
    // The supply falls from 900 to 0, because a component with full damage adds no storage.
    EXPECT_EQ(v.supply, 0);    // the storage is not built yet
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log().back().title, "Vehicle Retrofit");
    EXPECT_EQ(log().back().text, "The Retrofit Minister reports that Vessel 0 in the Sol system, sector (3, 3) has "
                                 "been retrofitted to the Refit design.");
    EXPECT_EQ(log().back().subject, "hull:" + std::to_string(refit));
}

// Nothing is added, so nothing is paid: the laser and the storage were already aboard.
TEST_F(VehicleLossTest, ARetrofitThatOnlyDropsIsFree) {
    std::int32_t const old = design(kShipHull, {kStorage, kArmor, kLaser});
    std::int32_t const lighter = design(kShipHull, {kLaser, kStorage});
    VehicleId const ship = vehicle(old);
    get(ship).component_damage = {0, 9};  // shorter than the design
    get(ship).supply = 900;
    carryOut(ship, VehicleAction::Retrofit, lighter);
    EXPECT_EQ(stored(), (Resources{1000, 1000, 1000}));
    // The damage list has two entries for three components, and the laser without an entry counts
    // as undamaged. The armour's 9 disappears with the armour and must not move to another part.
    EXPECT_EQ(get(ship).component_damage, (ComponentDamage{0, 0}));
    // The working storage holds 500, so the 900 aboard is cut to that limit.
    EXPECT_EQ(get(ship).supply, 500);
}

// The storage could hold 500, but a retrofit does not fill it: -40 is raised to 0 and no further.
TEST_F(VehicleLossTest, NegativeSupplyCountsAsNoneAfterARetrofit) {
    std::int32_t const old = design(kShipHull, {kStorage, kArmor});
    std::int32_t const lighter = design(kShipHull, {kStorage});
    VehicleId const ship = vehicle(old);
    get(ship).supply = -40;
    carryOut(ship, VehicleAction::Retrofit, lighter);
    EXPECT_EQ(get(ship).supply, 0);
}

}  // namespace
}  // namespace vastrel::game::actiontest
