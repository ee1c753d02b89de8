// The kinds each record holds, made with the Rules, describe its parsed
// list; and the walks that pass over parts holding none of the kinds they
// read answer as the vehicle's whole copied list does.

#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/economy/system_colonies.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/detail/ship_speed.h"
#include "game/queries/design_stats.h"
#include "game/queries/detail/speed_gathering.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/support/sample_states.h"
#include "game/upkeep/training_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// No range check: the tests also pass kAbilityTypeCount, one past the last kind, on purpose.
AbilityType kindAt(int k) { return static_cast<AbilityType>(k); }

// Rebuilds the kinds from the entries of a parsed list, apart from the sets the Rules store, so
// the two can be compared.
AbilityKinds listedKinds(AbilityList list) {
    AbilityKinds kinds;
    for (ParsedAbility const& entry : list) kinds.add(entry.type);
    return kinds;
}

TEST(AbilityKinds, HoldWhatIsAddedAndNothingElse) {
    AbilityKinds kinds{AbilityType::WarpPointTurbulence, AbilityType::QuantumReactor, AbilityType::Unknown};
    EXPECT_FALSE(kinds.empty());
    EXPECT_TRUE(AbilityKinds{}.empty());
    for (int k = 0; k < kAbilityTypeCount; ++k) {
        // The first check stands for WarpPointTurbulence, whose number is 0, so the lowest
        // position is covered too.
        bool const added = k == 0 || kindAt(k) == AbilityType::QuantumReactor || kindAt(k) == AbilityType::Unknown;
        EXPECT_EQ(kinds.holds(kindAt(k)), added) << k;
        EXPECT_EQ(kinds.holdsAnyOf(AbilityKinds{kindAt(k)}), added) << k;
        EXPECT_TRUE(AbilityKinds::all().holds(kindAt(k))) << k;
    }
    // A number past the kinds is never held, and adding one changes nothing.
    AbilityKinds past;
    past.add(kindAt(kAbilityTypeCount));
    EXPECT_TRUE(past.empty());
    EXPECT_FALSE(AbilityKinds::all().holds(kindAt(kAbilityTypeCount)));
    EXPECT_FALSE(kinds.holdsAnyOf(AbilityKinds{AbilityType::MasterComputer, AbilityType::ShipBridge}));
    AbilityKinds joined{AbilityType::MasterComputer};
    // Adding a whole set makes a union: the kind already there stays beside the three new ones.
    joined.add(kinds);
    EXPECT_TRUE(joined.holds(AbilityType::MasterComputer));
    EXPECT_TRUE(joined.holds(AbilityType::Unknown));
}

// Every record's kinds are those of its parsed list; a position past a
// table holds none; a vehicle part of any kind is in the union.
TEST(AbilityKindsOfRules, DescribeEveryParsedList) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    // Runs i up to and including count, so the last round asks for the position just past the
    // table, where both sides must be empty. Returns how many records hold some kind, which lets
    // the caller rule out a pass over empty lists.
    auto check = [](char const* table, std::size_t count, auto&& kindsOf, auto&& listOf) -> std::size_t {
        std::size_t holding = 0;
        for (std::size_t i = 0; i <= count; ++i) {
            auto const position = static_cast<std::uint32_t>(i);
            EXPECT_EQ(kindsOf(position), listedKinds(listOf(position))) << table << " " << i;
            holding += kindsOf(position).empty() ? 0 : 1;
        }
        // The largest 32-bit number is also what an index of -1 turns into when it is cast to this
        // type.
        EXPECT_TRUE(kindsOf(std::numeric_limits<std::uint32_t>::max()).empty()) << table;
        return holding;
    };
    Rules const& r = *rules;
    // The floors on the returned count apply to parts and facilities; the tables of vehicle sizes
    // and system types below may hold no kinds at all.
    EXPECT_GT(check("component", r.components.size(), [&](std::uint32_t i) { return r.kindsOfComponent(i); },
                    [&](std::uint32_t i) { return r.abilitiesOfComponent(i); }),
              30U);
    EXPECT_GT(check("facility", r.facilities.size(), [&](std::uint32_t i) { return r.kindsOfFacility(i); },
                    [&](std::uint32_t i) { return r.abilitiesOfFacility(i); }),
              20U);
    check("vehicle size", r.vehicleSizes.size(), [&](std::uint32_t i) { return r.kindsOfVehicleSize(i); },
          [&](std::uint32_t i) { return r.abilitiesOfVehicleSize(i); });
    check("system type", r.systemTypes.size(), [&](std::uint32_t i) { return r.kindsOfSystemType(i); },
          [&](std::uint32_t i) { return r.abilitiesOfSystemType(i); });
    // Built from parts and hulls alone, so a kind found only on facilities or system types must be
    // absent from vehiclePartKinds.
    AbilityKinds parts;
    for (std::uint32_t c = 0; c < r.components.size(); ++c) parts.add(listedKinds(r.abilitiesOfComponent(c)));
    for (std::uint32_t h = 0; h < r.vehicleSizes.size(); ++h) parts.add(listedKinds(r.abilitiesOfVehicleSize(h)));
    EXPECT_EQ(r.vehiclePartKinds, parts);
}

// The sample data set with parts of the kinds it lacks or has once (the
// training kinds, the to-hit kinds in shared families, a part shielding
// twice), added to its tables before the Rules are made.
std::shared_ptr<Rules const> mixedRules() {
    // Loaded once, on the first call, and shared by the tests that follow. Since the Rules are
    // const, no test can alter them for another.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::LoadResult result =
            ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        // Throws because gtest's fatal assertions need a function that returns void, and the
        // result is dereferenced on the next line.
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        ruleset::Ruleset& data = *result.ruleset;
        struct Extra {
            char const* kind;
            char const* value1;
            char const* value2;
            std::int32_t family;
        };
        // The two offence bonuses share family 904 while the defence bonuses stand in 906 and 907,
        // so totals by family meet both parts within one family and parts across two.
        Extra const extras[] = {
            {"Ship Training", "5", "40", 900},           {"Fleet Training", "3", "30", 901},
            {"Ship Training System", "2", "20", 902},    {"Fleet Training System", "4", "25", 903},
            {"Combat To Hit Offense Plus", "15", "0", 904}, {"Combat To Hit Offense Plus", "25", "0", 904},
            {"Combat To Hit Offense Minus", "10", "0", 905}, {"Combat To Hit Defense Plus", "20", "0", 906},
            {"Combat To Hit Defense Plus", "8", "0", 907},  {"Combat To Hit Defense Minus", "12", "0", 908},
            {"Cargo Storage", "50", "0", 909},           {"Supply Storage", "300", "0", 910},
        };
        // A copy, not a reference: emplace_back below may move the table's elements, and a
        // reference to the first would then dangle.
        Component const model = data.components.front();
        for (Extra const& extra : extras) {
            Component& part = data.components.emplace_back(model);
            part.name = std::string("Test ") + extra.kind;
            part.family = extra.family;
            // Replaces every ability of the model, so the part holds this one kind; apart from
            // name and family its other fields stay those of the model.
            part.abilities = {Ability{extra.kind, "", extra.value1, extra.value2}};
        }
        Component& twice = data.components.emplace_back(model);
        twice.name = "Test Double Shield";
        twice.family = 911;
        // Two entries of one kind on one part: a walk that stopped at the first would give 10
        // instead of 25.
        twice.abilities = {Ability{"Shield Generation", "", "10", "0"}, Ability{"Shield Generation", "", "15", "0"},
                           Ability{"Cargo Storage", "", "20", "0"}};
        return std::make_shared<Rules const>(std::move(data), std::filesystem::path{});
    }();
    return rules;
}

// Sample states whose designs carry random parts of the whole data set (and
// one past it, and mounts now and then), with vehicles damaged part by part,
// mothballed, out of supply and grouped with other designs.
std::vector<GameState> mixedSamples(Rules const& rules) {
    testing::SampleSizes sizes;
    sizes.systems = 20;
    sizes.empires = 5;
    sizes.vehicles = 300;
    std::vector<GameState> states;
    for (std::uint64_t const seed : {11U, 2024U, 0xC0FFEEU}) {
        GameState& state = states.emplace_back(testing::buildTurnSample(rules, sizes, seed));
        // A second generator with its own seed, for example 78 for sample 11, makes the random
        // changes. Fixed seeds make every run test the same states, so a failure can be repeated.
        RandomState random = RandomState::fromSeed(seed * 7 + 1);
        // Gives 0 to n - 1. The choices below all draw from the one generator, so adding or moving
        // a draw changes the later choices of that state.
        auto const below = [&random](std::size_t n) { return static_cast<std::int32_t>(random.below(n)); };
        std::vector<Design>& designList = state.designs.edit();
        for (std::size_t d = 0; d < designList.size(); ++d) {
            std::vector<DesignEntry>& entries = designList[d].entries;
            for (std::int32_t k = below(14); k > 0; --k) {
                // One part in four gets a mount. The bound of size + 1 lets the mount, and the
                // component on the next line, fall one past the end of its table, so positions
                // that name no record are walked as well.
                std::int32_t const mount = below(4) == 0 ? below(rules.mounts.size() + 1) : -1;
                entries.push_back(DesignEntry{below(rules.components.size() + 1), mount});
            }
        }
        auto const designs = static_cast<std::int32_t>(state.designs.size());
        for (Vehicle& vehicle : state.vehicles) {
            // Of six results, 0 and 1 damage parts, 2 mothballs, 3 adds stacks, and 4 and 5 leave
            // the vehicle as it was.
            switch (below(6)) {
            case 0:
            case 1: {
                Design const* const design = detail::designAt(state, vehicle.design);
                std::size_t const size = design == nullptr ? 0 : design->entries.size();
                // The damage list may be empty, shorter than the design, equal to it or one
                // longer, so the walks also meet lists that do not match the number of parts.
                vehicle.component_damage.assign(static_cast<std::size_t>(below(size + 2)), 0);
                for (std::size_t i = 0; i < vehicle.component_damage.size(); ++i) {
                    std::int32_t const structure = i < size ? rules.entryStructure(design->entries[i]) : 1;
                    std::int32_t const pick = below(4);
                    // For a structure of 30 the four picks are 2147483647, 30, 29 and 0. Damage
                    // thus falls exactly on the structure and just short of it, where an error of
                    // one in a comparison would show.
                    vehicle.component_damage[i] = pick == 0   ? std::numeric_limits<std::int32_t>::max()
                                                  : pick == 1 ? structure
                                                  : pick == 2 ? std::max(structure - 1, 0)
                                                              : 0;
                }
                break;
            }
            case 2: vehicle.status = kVehicleMothballed; break;
            case 3:
                // The first stack holds 1 to 3 of the vehicle's own design. The second holds 0 to
                // 2 of a random one, so empty stacks and an index one past the designs can both
                // occur. The vehicle's type is not asked, so vehicles that are not units can get
                // stacks too.
                vehicle.stacks.push_back(UnitStack{vehicle.design, 1 + below(3)});
                vehicle.stacks.push_back(UnitStack{below(designs + 1), below(3)});
                break;
            default: break;
            }
            // Drawn apart from the switch, so lack of supply can fall together with damage,
            // mothballing or stacks.
            if (below(5) == 0) vehicle.supply = 0;
        }
    }
    return states;
}

// A Master Computer is enough by itself. Without one, crew quarters and life support are both
// needed, along with either a bridge or auxiliary control.
bool listedControl(AbilityList list) {
    if (hasAbility(list, AbilityType::MasterComputer)) return true;
    return (hasAbility(list, AbilityType::ShipBridge) || hasAbility(list, AbilityType::ShipAuxiliaryControl)) &&
           hasAbility(list, AbilityType::ShipCrewQuarters) && hasAbility(list, AbilityType::ShipLifeSupport);
}

// Walks the design's entries instead of the copied list because the check needs the entry index: a
// yard counts only on a part that works.
bool listedSpaceYard(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (vehicle.status == kVehicleMothballed) return false;
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr) return false;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        AbilityList const abilities =
            rules.abilitiesOfComponent(static_cast<std::uint32_t>(design->entries[i].component));
        if (hasAbility(abilities, AbilityType::SpaceYard) && rules.componentWorks(state, vehicle, i)) return true;
    }
    return false;
}

// The argument which selects the value: 0 for the first, 1 for the second. A unit in stacks sums
// each stack's figure times its count, so 50 per vehicle in stacks of 3 and 2 gives 250. For a
// vehicle that is not a unit, stacks and count are both ignored.
std::int64_t listedTotal(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                         int which) {
    bool const unit = isUnit(rules.vehicleType(state, vehicle));
    if (!unit || vehicle.stacks.empty()) {
        std::int64_t const own = sumAbilityValue(rules.vehicleAbilities(state, vehicle), kind, which);
        // A count of 0 or less is taken as 1, so a unit without stacks never multiplies its total
        // away.
        return unit ? saturatingMultiply(own, std::max(vehicle.count, 1)) : own;
    }
    std::int64_t total = 0;
    for (UnitStack const& stack : vehicle.stacks) {
        if (stack.count <= 0) continue;
        std::int64_t const each =
            sumAbilityValue(rules.vehicleAbilities(state, stackVehicle(state, vehicle, stack)), kind, which);
        total = saturatingAdd(total, saturatingMultiply(each, stack.count));
    }
    return total;
}

// Plus total less minus total, by family. A group answers with its best stack, and unlike
// listedTotal this counts stacks of 0 and does not ask whether the vehicle is a unit.
std::int64_t listedToHit(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType plus,
                         AbilityType minus) {
    auto modifier = [&](Vehicle const& one) {
        std::vector<ParsedAbility> const list = rules.vehicleAbilities(state, one);
        return saturatingSubtract(perFamilyTotal(list, plus), perFamilyTotal(list, minus));
    };
    if (vehicle.stacks.empty()) return modifier(vehicle);
    // Starts at the lowest number, so that a group whose modifiers are all negative gives the best
    // of them and not 0.
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (UnitStack const& stack : vehicle.stacks) best = std::max(best, modifier(stackVehicle(state, vehicle, stack)));
    return best;
}

// The kind, values and names; the copy also marks a component's family,
// which the training bests never read.
bool sameEntries(std::vector<ParsedAbility> const& a, std::vector<ParsedAbility> const& b) {
    // The form of std::equal with both ends also fails when the lengths differ, and the order of
    // the entries counts.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](ParsedAbility const& x, ParsedAbility const& y) {
        return x.type == y.type && x.value1 == y.value1 && x.value2 == y.value2 && x.value1Text == y.value1Text &&
               x.name == y.name;
    });
}

// Every query that passes over parts by their kinds answers, for every kind,
// as the copied list of the vehicle (of each stack's vehicle for a group).
TEST(AbilityKindsOverSamples, WalksAnswerAsTheCopiedList) {
    std::shared_ptr<Rules const> const rules = mixedRules();
    Rules const& r = *rules;
    // These tallies feed the floors at the end of the test: they show that the comparisons met
    // real values and not just zeros on both sides.
    std::size_t held = 0;
    std::size_t nonZero = 0;
    std::set<bool> controls;
    std::set<std::int64_t> toHits;
    std::size_t yards = 0;
    std::size_t trained = 0;
    std::set<std::int32_t> speeds;
    std::size_t shielded = 0;
    std::size_t carrying = 0;
    for (GameState const& state : mixedSamples(r)) {
        for (Vehicle const& vehicle : state.vehicles) {
            std::vector<ParsedAbility> const list = r.vehicleAbilities(state, vehicle);
            for (int k = 0; k < kAbilityTypeCount; ++k) {
                bool const holds = r.vehicleAbilitiesHold(state, vehicle, kindAt(k));
                // ASSERT ends the test at the first difference, as one broken walk could otherwise
                // report thousands of them.
                ASSERT_EQ(holds, hasAbility(list, kindAt(k))) << "vehicle " << vehicle.id.value << ", kind " << k;
                held += holds ? 1 : 0;
                for (int const which : {0, 1}) {
                    std::int64_t const total = r.vehicleAbilityTotal(state, vehicle, kindAt(k), which);
                    ASSERT_EQ(total, listedTotal(r, state, vehicle, kindAt(k), which))
                        << "vehicle " << vehicle.id.value << ", kind " << k << ", value " << which + 1;
                    nonZero += total != 0 ? 1 : 0;
                }
            }
            bool const controlled = r.isControlled(state, vehicle);
            ASSERT_EQ(controlled, isUnit(r.vehicleType(state, vehicle)) || listedControl(list))
                << "vehicle " << vehicle.id.value;
            controls.insert(controlled);
            for (bool const offense : {true, false}) {
                std::int64_t const toHit = offense ? r.vehicleToHitOffense(state, vehicle)
                                                   : r.vehicleToHitDefense(state, vehicle);
                std::int64_t const expected =
                    offense ? listedToHit(r, state, vehicle, AbilityType::CombatToHitOffensePlus,
                                          AbilityType::CombatToHitOffenseMinus)
                            : listedToHit(r, state, vehicle, AbilityType::CombatToHitDefensePlus,
                                          AbilityType::CombatToHitDefenseMinus);
                ASSERT_EQ(toHit, expected) << "vehicle " << vehicle.id.value << (offense ? ", offense" : ", defense");
                toHits.insert(toHit);
            }
            // Units have no cargo capacity here even when their list holds Cargo Storage; for
            // others the 64-bit sum is brought to 32 bits by clamping, not by wrapping.
            ASSERT_EQ(r.cargoCapacity(state, vehicle),
                      isUnit(r.vehicleType(state, vehicle))
                          ? 0
                          : clampTo32(sumAbilityValue(list, AbilityType::CargoStorage, 0)))
                << "vehicle " << vehicle.id.value;
            bool const yard = r.hasSpaceYard(state, vehicle);
            ASSERT_EQ(yard, listedSpaceYard(r, state, vehicle)) << "vehicle " << vehicle.id.value;
            yards += yard ? 1 : 0;
            // Filtered in list order, and trainingAbilities must return the same order, since
            // sameEntries compares position by position.
            std::vector<ParsedAbility> training;
            for (ParsedAbility const& entry : list)
                if (entry.type == AbilityType::ShipTraining || entry.type == AbilityType::FleetTraining ||
                    entry.type == AbilityType::ShipTrainingSystem || entry.type == AbilityType::FleetTrainingSystem)
                    training.push_back(entry);
            ASSERT_TRUE(sameEntries(trainingAbilities(r, state, vehicle), training)) << "vehicle " << vehicle.id.value;
            trained += training.empty() ? 0 : 1;
            if (r.vehicleType(state, vehicle) == VehicleType::Ship) {
                std::int32_t const speed = r.vehicleSpeed(state, vehicle);
                ASSERT_EQ(speed, detail::shipSpeedWith(r, state, vehicle, list)) << "vehicle " << vehicle.id.value;
                speeds.insert(speed);
            }
        }
        for (std::size_t d = 0; d < state.designs.size(); ++d) {
            Design const& design = state.designs[d];
            auto const hull = static_cast<std::uint32_t>(design.hull);
            Hull const* const size = r.vehicleSize(hull);
            std::int32_t expected = 0;
            // Bases, satellites, mines, troops and platforms are never moved by engines.
            if (size != nullptr && (size->vehicleType == VehicleType::Ship || size->vehicleType == VehicleType::Fighter ||
                                    size->vehicleType == VehicleType::Drone)) {
                detail::SpeedGathering gathering;
                gathering.add(r.designAbilities(hull, design.entries));
                // A hull with enginesPerMove below 1 would divide by zero or turn the speed
                // negative, so it gets none. The division drops the remainder: a total of 7 at 2
                // per move gives 3.
                std::int64_t const engines =
                    size->enginesPerMove < 1 ? 0 : gathering.engineTotal() / size->enginesPerMove;
                std::int64_t const bonus = gathering.bonus();
                // A bonus outside 1 to 99 is ignored: 3 with a bonus of 4 gives 7, with 100 it
                // stays 3. The clamp keeps the figure between 0 and the 32-bit maximum before the
                // cast.
                expected = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                    bonus >= 1 && bonus <= 99 ? engines + bonus : engines, 0, std::numeric_limits<std::int32_t>::max()));
            }
            ASSERT_EQ(r.designSpeed(hull, design.entries), expected) << "design " << d;
            // An unknown hull still had its speed of 0 checked above; the other figures are
            // compared for known hulls alone.
            if (size == nullptr) continue;
            // The figures of the whole list (shields scaled by their mounts).
            std::vector<ParsedAbility> const list = r.designAbilities(hull, design.entries);
            DesignStats const stats = designStats(r, nullptr, design.hull, design.entries);
            // The other vehicle types must show a supply of 0 even when their parts hold Supply
            // Storage.
            bool const supplied = size->vehicleType == VehicleType::Ship || size->vehicleType == VehicleType::Base ||
                                  size->vehicleType == VehicleType::Fighter || size->vehicleType == VehicleType::Drone;
            ASSERT_EQ(stats.supplyStorage, supplied ? sumAbilityValue(list, AbilityType::SupplyStorage, 0) : 0)
                << "design " << d;
            ASSERT_EQ(stats.cargoSpace, clampTo32(abilityTotal(list, AbilityType::CargoStorage))) << "design " << d;
            ASSERT_EQ(stats.shields, clampTo32(abilityTotal(list, AbilityType::ShieldGeneration))) << "design " << d;
            ASSERT_EQ(stats.phasedShields, clampTo32(abilityTotal(list, AbilityType::PhasedShieldGeneration)))
                << "design " << d;
            ASSERT_EQ(stats.hasSpaceYard, hasAbility(list, AbilityType::SpaceYard)) << "design " << d;
            ASSERT_EQ(stats.colonizeRock, hasAbility(list, AbilityType::ColonizePlanetRock)) << "design " << d;
            shielded += stats.shields != 0 || stats.phasedShields != 0 ? 1 : 0;
            carrying += stats.cargoSpace != 0 && stats.supplyStorage != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(held, 1000U);
    EXPECT_GT(nonZero, 1000U);
    // A set of two values means that both true and false occurred.
    EXPECT_EQ(controls.size(), 2U) << "controlled vehicles and vehicles out of control";
    EXPECT_GT(toHits.size(), 3U);
    EXPECT_GT(yards, 10U);
    EXPECT_GT(trained, 10U);
    EXPECT_GT(speeds.size(), 2U);
    EXPECT_GT(shielded, 10U);
    EXPECT_GT(carrying, 10U);
}

// The best of a kind in a system, as first written: every facility's list
// and every working component's list read whole.
std::int64_t listedBestSystemAbility(Rules const& rules, GameState const& state, EmpireId empire, SystemId system,
                                     AbilityType kind, bool coloniesOnly) {
    if (state.findSystem(system) == nullptr) return 0;
    // Starting from 0 means a negative value is never the best, and 0 also stands for finding
    // nothing.
    std::int64_t best = 0;
    economy::anyEmpireColonyIn(state, empire, system, [&](Colony const& colony) {
        for (std::int32_t const facility : colony.facilities)
            best = std::max(best, maxAbilityValue(rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)), kind, 0));
        // Returning false keeps the walk going, so that every colony is read.
        return false;
    });
    if (coloniesOnly) return best;
    anyVehicleIn(state, nullptr, system, [&](Vehicle const& vehicle) {
        // Skips vehicles of other empires, emptied ones and mothballed ones before their parts are
        // read.
        if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.status == kVehicleMothballed) return false;
        Design const* const design = detail::designAt(state, vehicle.design);
        if (design == nullptr) return false;
        // The hull's own abilities count without regard to damage, while a part below must work to
        // count.
        best = std::max(best,
                        maxAbilityValue(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull)), kind, 0));
        for (std::size_t i = 0; i < design->entries.size(); ++i) {
            AbilityList const own = rules.abilitiesOfComponent(static_cast<std::uint32_t>(design->entries[i].component));
            if (hasAbility(own, kind) && rules.componentWorks(state, vehicle, i))
                best = std::max(best, maxAbilityValue(own, kind, 0));
        }
        return false;
    });
    return best;
}

// Facilities and working parts that hold none of the kind are passed over:
// the best in every system, for every empire and the kinds the facilities
// and parts of the samples hold, is the one of the whole lists.
TEST(AbilityKindsOverSamples, BestInSystemIsThatOfTheWholeLists) {
    std::shared_ptr<Rules const> const rules = mixedRules();
    Rules const& r = *rules;
    // Limits the loop to kinds that occur on some facility or part; a kind found on vehicle sizes
    // alone is not asked for.
    AbilityKinds held;
    for (AbilityKinds const& kinds : r.facilityKinds) held.add(kinds);
    for (AbilityKinds const& kinds : r.componentKinds) held.add(kinds);
    std::size_t found = 0;
    for (GameState const& state : mixedSamples(r)) {
        for (System const& system : state.galaxy.systems) {
            // One round more than there are empires: the last uses id 99 to ask for an empire
            // outside the state's list.
            for (std::int32_t e = 0; e <= static_cast<std::int32_t>(state.empires.size()); ++e) {
                EmpireId const empire = e < static_cast<std::int32_t>(state.empires.size())
                                            ? state.empires[static_cast<std::size_t>(e)].id
                                            : EmpireId{99};
                for (int k = 0; k < kAbilityTypeCount; ++k) {
                    if (!held.holds(kindAt(k))) continue;
                    for (bool const coloniesOnly : {false, true}) {
                        std::int64_t const best =
                            r.bestSystemAbility(state, empire, system.id, kindAt(k), coloniesOnly, nullptr);
                        ASSERT_EQ(best, listedBestSystemAbility(r, state, empire, system.id, kindAt(k), coloniesOnly))
                            << "system " << system.id.value << ", empire " << empire.value << ", kind " << k;
                        found += best != 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    // Without this floor the test could pass with 0 on both sides of every comparison.
    EXPECT_GT(found, 100U);
}

}  // namespace
}  // namespace vastrel::game
