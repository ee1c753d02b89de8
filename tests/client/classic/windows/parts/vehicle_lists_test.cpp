// The launch, scrap and fleet lists over small games of the sample data set:
// who may launch, each figure of a scrap selection being the engine's, a
// facility's refund being what the Scrap command then pays, the Scrap
// window's order, the retrofit offers and the vehicles and fleets of a
// sector.

#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/classic/windows/ships_fixture.h"

#include "game/actions/action_checks.h"
#include "game/actions/action_costs.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The tests set up vehicles, fleets and facilities in the fixture's game state, ask the list
// functions about them, and compare many of the answers with the engine's own checks, costs and
// commands instead of fixed figures. VehicleLists works with the fixture's rules; ChangedRules
// adds a second rule set for two cases that need other ability values. Tests often edit the state
// through references, so a later call sees the change at once.
class VehicleLists : public shipstest::ShipsFixture {
protected:
    // Puts the vehicle in a new human fleet at the vehicle's own location. The member joins the
    // fleet that addFleet returns, not the local value, so the change lands in the state, and the
    // returned reference points there too.
    game::Fleet& fleetOf(game::Vehicle& member) {
        game::Fleet made;
        made.owner = human;
        made.name = "Carriers";
        made.location = member.location;
        game::Fleet& fleet = state.addFleet(made);
        fleet.add(member);
        return fleet;
    }
};

TEST_F(VehicleLists, ACarrierInAFleetLaunchesAndAGroupNever) {
    std::int32_t const carrier = addDesign("Hive", "Frigate", {"Command Deck", "Cargo Hold", "Fighter Bay"});
    // The group has the same bay and hold as the carrier, so what keeps it off the holder list is
    // being a unit group, not a lack of parts.
    game::VehicleId const group = build(addDesign("Wasp", "Light Fighter", {"Fighter Bay", "Cargo Hold"}), 6);
    game::VehicleId const freighterId = build(addDesign("Hauler", "Frigate", {"Command Deck", "Cargo Hold"}));
    // Both references are taken after the last build, so no vehicle is added while one is held.
    game::Vehicle& hive = vehicle(build(carrier));
    game::Vehicle const& freighter = vehicle(freighterId);
    fleetOf(hive);
    ASSERT_GT(rules.cargoCapacity(state, hive), 0);

    LaunchCapacities const capacities = launchCapacities(rules, state, hive);
    // A value of -1 marks a kind the vehicle cannot launch at all, which differs from a capacity
    // of 0. The carrier has only the first kind; the freighter has none, so any() is false for it.
    EXPECT_EQ(capacities.values, (std::array<std::int32_t, 4>{4, -1, -1, -1}));
    EXPECT_FALSE(launchCapacities(rules, state, freighter).any());

    std::vector<LaunchHolder> const holders = launchHolders(rules, state, human, homePlace());
    EXPECT_NE(std::find(holders.begin(), holders.end(), LaunchHolder{hive.id, game::ObjectId::none()}), holders.end());
    for (LaunchHolder const& holder : holders) {
        EXPECT_NE(holder.vehicle, group);
        EXPECT_NE(holder.vehicle, freighter.id);
        // Exactly one of the two ids is set: a holder is either a vehicle or a planet.
        EXPECT_TRUE(holder.vehicle.isNone() != holder.planet.isNone());
    }
    // Whether the colony has cargo room depends on the data, so the expected count follows the
    // rules. Counting, rather than searching, also catches a colony listed twice.
    bool const colonyHolds = rules.colonyCargoCapacity(state, colony()) > 0;
    LaunchHolder const colonyHolder{game::VehicleId::none(), home};
    EXPECT_EQ(std::count(holders.begin(), holders.end(), colonyHolder), colonyHolds ? 1 : 0);
    EXPECT_TRUE(launchHolders(rules, state, computer, homePlace()).empty());
}

// Holds a changed rule set beside the fixture's own, which stays as it was. Tests must pass
// *changed explicitly; a call given rules would miss both changes.
class ChangedRules : public VehicleLists {
protected:
    ChangedRules() {
        changed = shipstest::changedSampleRules([](ruleset::Ruleset& set) {
            for (auto& component : set.components) {
                // The ability stays and only its amount becomes zero, so the vehicle can still lay
                // mines, but none of them. front() needs the component to have at least one
                // ability.
                if (component.name == "Mine Layer") component.abilities.front().value1 = "0";
            }
            for (auto& facility : set.facilities) {
                if (facility.name == "Mineral Silo") {
                    facility.abilities.push_back(game::Ability{"Resource Reclamation", {}, "45", "0"});
                }
            }
        });
    }
    std::shared_ptr<game::Rules const> changed;
};

TEST_F(ChangedRules, LayingMinesOfNoneIsACapacityOfNoneThatCounts) {
    std::int32_t const sower = addDesign("Sower", "Frigate", {"Command Deck", "Cargo Hold", "Mine Layer"});
    game::Vehicle const& layer = vehicle(build(sower));
    // The third value is 0 and not -1, and that is enough to make the ship a launch holder.
    EXPECT_EQ(launchCapacities(*changed, state, layer).values, (std::array<std::int32_t, 4>{-1, -1, 0, -1}));
    std::vector<LaunchHolder> const holders = launchHolders(*changed, state, human, homePlace());
    EXPECT_NE(std::find(holders.begin(), holders.end(), LaunchHolder{layer.id, game::ObjectId::none()}), holders.end());
}

TEST_F(ChangedRules, AFacilitysRefundIsWhatTheScrapCommandPays) {
    game::Rules const& changedRules = *changed;
    colony().facilities.push_back(facility("Mineral Silo"));  // reclaims 45 percent
    colony().facilities.push_back(facility("Starport"));
    // The slot is the last index, so it names the Starport just added and not the silo before it.
    auto const slot = static_cast<std::int32_t>(colony().facilities.size() - 1);
    // The fallback of 30 differs from the expected 40, so this also proves that the setting is
    // really present in the data.
    ASSERT_EQ(changedRules.settings.integer("Scrap Facility Percent Returned", 30), 40);
    game::Facility const& starport = changedRules.facilities[static_cast<std::size_t>(facility("Starport"))];

    struct Case {
        char const* name;
        bool typeWide;
        std::int64_t percent;
    };
    // The silo's 45 percent counts when one facility is scrapped, while scrapping the whole type
    // pays the setting's 40 percent.
    for (Case const each : {Case{"one facility", false, 45}, Case{"every facility of the type", true, 40}}) {
        SCOPED_TRACE(each.name);
        game::Resources const refund =
            facilityScrapRefund(changedRules, state, colony(), static_cast<std::size_t>(slot), each.typeWide);
        EXPECT_EQ(refund.minerals, game::percentOfRounded(starport.costMinerals, each.percent));
        EXPECT_EQ(refund.organics, game::percentOfRounded(starport.costOrganics, each.percent));
        EXPECT_EQ(refund.radioactives, game::percentOfRounded(starport.costRadioactives, each.percent));
        // Rules out a match between two empty refunds.
        EXPECT_NE(refund, game::Resources{});

        // Each case scraps in its own copy, so the second starts from the same colony, slot and
        // stores as the first.
        game::GameState copy = state;
        game::Resources const before = copy.findEmpire(human)->stored;
        game::cmd::Scrap command;
        command.facility_planet = home;
        command.facility_slot = slot;
        command.type_wide = each.typeWide;
        game::CommandResult const result = game::applyCommand(changedRules, copy, human, command);
        ASSERT_TRUE(result.ok) << result.text;
        EXPECT_EQ(game::saturatingSubtract(copy.findEmpire(human)->stored, before), refund);
    }
    // The size is one past the last slot, and a slot out of range refunds nothing instead of
    // failing.
    EXPECT_EQ(facilityScrapRefund(changedRules, state, colony(), colony().facilities.size(), false), game::Resources{});
}

TEST_F(VehicleLists, AScrapSelectionSaysWhatTheEngineAllowsAndPays) {
    EXPECT_EQ(scrapSelection(rules, state, human, {}), ScrapSelection{});
    // No vehicle has this id yet, so the selection holds nothing known and must equal the empty
    // one.
    std::vector<game::VehicleId> const unknown = {game::VehicleId{state.next_vehicle_id + 1}};
    EXPECT_EQ(scrapSelection(rules, state, human, unknown), ScrapSelection{});

    game::Vehicle& first = ship(0);
    game::Vehicle& second = ship(1);
    ASSERT_TRUE(game::spaceYardAt(rules, state, human, first.location));
    std::vector<game::VehicleId> const both = {first.id, second.id};
    ScrapSelection const pair = scrapSelection(rules, state, human, both);
    EXPECT_TRUE(pair.scrap);
    EXPECT_TRUE(pair.retrofit);  // one design at a yard
    EXPECT_EQ(pair.status, "Normal");
    EXPECT_EQ(pair.scrapValue, game::saturatingAdd(game::scrapRefund(rules, state, first),
                                                   game::scrapRefund(rules, state, second)));
    EXPECT_EQ(pair.unmothballCost, game::Resources{});
    for (auto const& [flag, action] : {std::pair{pair.scrap, game::VehicleAction::Scrap},
                                       std::pair{pair.analyze, game::VehicleAction::Analyze},
                                       std::pair{pair.mothball, game::VehicleAction::Mothball},
                                       std::pair{pair.unmothball, game::VehicleAction::Unmothball},
                                       std::pair{pair.selfDestruct, game::VehicleAction::SelfDestruct},
                                       std::pair{pair.fireOn, game::VehicleAction::FireOn}}) {
        // checkVehicleAction returns a refusal, so an empty result means allowed. A flag is set
        // only when both vehicles pass: if the engine refuses just the second, the flag must be
        // false.
        bool const engine = !game::checkVehicleAction(rules, state, human, first, action, -1, false) &&
                            !game::checkVehicleAction(rules, state, human, second, action, -1, false);
        EXPECT_EQ(flag, engine) << static_cast<int>(action);
    }

    // second refers to the vehicle in the state, so the next selection sees the new status without
    // a command being run.
    second.status = game::kVehicleMothballed;
    std::vector<game::VehicleId> const mothballed = {second.id};
    ScrapSelection const one = scrapSelection(rules, state, human, mothballed);
    EXPECT_EQ(one.status, "Mothballed");
    EXPECT_TRUE(one.unmothball);
    EXPECT_EQ(one.unmothballCost, game::unmothballCost(rules, state, second));

    second.status = game::kVehicleNormal;
    second.design = addDesign("Other", "Frigate", {"Command Deck"});
    EXPECT_FALSE(scrapSelection(rules, state, human, both).retrofit);  // two designs, even at a yard
}

TEST_F(VehicleLists, OrderByClassPutsUnitGroupsFirstAndEqualKeysKeepTheirOrder) {
    std::int32_t const bravo = addDesign("Bravo", "Frigate", {"Command Deck"});
    std::int32_t const alpha = addDesign("alpha", "Frigate", {"Command Deck"});
    // Builds a vehicle or a group of count units, then replaces its name so that the sort keys are
    // known.
    auto const named = [&](std::int32_t design, char const* name, std::int32_t count = 1) {
        game::VehicleId const made = build(design, count);
        vehicle(made).name = name;
        return made;
    };
    game::VehicleId const b1 = named(bravo, "zed");
    game::VehicleId const a1 = named(alpha, "Yak");
    game::VehicleId const group = named(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), "zulu", 5);
    game::VehicleId const b2 = named(bravo, "abe");
    // "abe" and "Abe" are equal once letters are folded, so only their order in the input can
    // decide between them.
    game::VehicleId const b3 = named(bravo, "Abe");

    std::vector<game::VehicleId> byClass = {b1, a1, group, b2, b3};
    sortScrapVehicles(rules, state, byClass, true);
    // "Bravo" before "alpha" as bytes; within a class by name, letters folded.
    EXPECT_EQ(byClass, (std::vector<game::VehicleId>{group, b2, b3, b1, a1}));

    // This time b3 comes before b2, and the result keeps them so. By name alone the group has no
    // precedence: abe, Yak, zed, zulu puts it last.
    std::vector<game::VehicleId> byName = {b1, a1, group, b3, b2};
    sortScrapVehicles(rules, state, byName, false);
    EXPECT_EQ(byName, (std::vector<game::VehicleId>{b3, b2, a1, b1, group}));
}

TEST_F(VehicleLists, RetrofitOffersCarryTheEnginesCheckAndNeverTheOwnOrAnObsoleteDesign) {
    game::Vehicle& attack = ship(0);
    game::Design const own = state.designs[static_cast<std::size_t>(attack.design)];
    // Adds a copy of the ship's design without the entry at the given index and returns the new
    // design's index. own is a copy too, so adding designs cannot disturb it.
    auto const variant = [&](char const* name, std::size_t dropped) {
        game::Design design = own;
        design.name = name;
        design.obsolete = 0;
        design.entries.erase(design.entries.begin() + static_cast<std::ptrdiff_t>(dropped));
        return state.addDesign(std::move(design));
    };
    // With two entries or more, dropping one still leaves a design that has a component.
    ASSERT_GE(own.entries.size(), 2U);
    std::int32_t const lighter = variant("Lighter", own.entries.size() - 1);
    std::int32_t const old = variant("Old", 0);
    state.designs.edit()[static_cast<std::size_t>(old)].obsolete = 1;
    std::int32_t const theirs = addDesign("Theirs", "Frigate", {"Command Deck"}, computer);
    (void)theirs;

    // Offered while the empire can pay, and still offered, refused, when it cannot.
    for (bool const broke : {false, true}) {
        SCOPED_TRACE(broke ? "nothing stored" : "stored");
        // The stores are emptied for good, so the pass with resources has to run first.
        if (broke) state.findEmpire(human)->stored = game::Resources{};
        std::vector<RetrofitOffer> const offers = retrofitDesigns(rules, state, human, attack);
        ASSERT_FALSE(offers.empty());
        bool lighterOffered = false;
        for (RetrofitOffer const& offer : offers) {
            SCOPED_TRACE(offer.design);
            EXPECT_NE(offer.design, attack.design);
            EXPECT_NE(offer.design, old);
            game::RetrofitCost cost;
            std::optional<std::string> const refusal =
                game::checkRetrofit(rules, state, human, attack, offer.design, &cost);
            EXPECT_EQ(offer.refusal, refusal.value_or(""));
            // The cost must match on a refused offer as well, so the list can show what the empire
            // fails to afford.
            EXPECT_EQ(offer.cost, cost.cost);
            if (offer.design == lighter) {
                lighterOffered = true;
                EXPECT_EQ(offer.refusal, broke ? "Not enough resources for the retrofit" : "");
            }
        }
        EXPECT_TRUE(lighterOffered);
    }

    // A design index of -1 names no design, so there is nothing to retrofit from and the list is
    // empty. The change is made to a copy, not to the vehicle in the state.
    game::Vehicle lost = attack;
    lost.design = -1;
    EXPECT_TRUE(retrofitDesigns(rules, state, human, lost).empty());
}

TEST_F(VehicleLists, FleetsAndTheVehiclesThatMayJoinThemAtAPlace) {
    game::Vehicle& first = ship(0);
    game::Vehicle& second = ship(1);
    game::Fleet& fleet = fleetOf(first);
    game::FleetId const fleetId = fleet.id;

    std::vector<game::VehicleId> const loose = fleetJoinCandidates(rules, state, human, homePlace());
    EXPECT_EQ(std::count(loose.begin(), loose.end(), first.id), 0);
    // canJoinFleet returns a reason against joining, so a value means the vehicle is left out and
    // an empty result means it is listed once.
    EXPECT_EQ(std::count(loose.begin(), loose.end(), second.id), rules.canJoinFleet(state, second) ? 0 : 1);
    for (game::VehicleId const id : loose) EXPECT_FALSE(rules.canJoinFleet(state, *state.findVehicle(id)).has_value());

    EXPECT_EQ(fleetsAt(state, human, homePlace()), std::vector<game::FleetId>{fleetId});
    EXPECT_TRUE(fleetsAt(state, computer, homePlace()).empty());
    game::Location elsewhere = homePlace();
    // Steps to a neighbouring column without wrapping the unsigned byte: 0 becomes 1, and 5
    // becomes 4.
    elsewhere.sector.x = static_cast<std::uint8_t>(elsewhere.sector.x == 0 ? 1 : elsewhere.sector.x - 1);
    EXPECT_TRUE(fleetsAt(state, human, elsewhere).empty());
}

}  // namespace
}  // namespace vastrel::client::classic
