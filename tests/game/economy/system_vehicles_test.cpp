// The per-system vehicle index: the questions it speeds up answer exactly as
// the walk over every vehicle does, and a stale or foreign index is ignored.

#include "game/queries/system_vehicles.h"

#include "../support/sample_states.h"
#include "game/economy/colony_output.h"
#include "game/economy/empire_income.h"
#include "game/economy/system_bests.h"
#include "game/numbers/random.h"
#include "game/queries/detail/design_lookup.h"
#include "game/turn/turn_vehicles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr AbilityType kKinds[] = {
    AbilityType::SpaceYard,   AbilityType::SupplyStorage, AbilityType::ComponentRepair,
    AbilityType::SensorLevel, AbilityType::CloakLevel,    AbilityType::Armor,
    AbilityType::RemoteResourceGenerationMinerals,        AbilityType::ReducedMaintenanceCostSystem,
};

GameState sampleState(std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 8;
    sizes.vehicles = 400;
    return SampleStateBuilder(seed).build(*sampleStateRules(), sizes);
}

TEST(SystemVehicles, IndexedAnswersEqualTheWalkOverEveryVehicle) {
    Rules const& rules = *sampleStateRules();
    int blockaded = 0;
    int found = 0;
    for (std::uint64_t const seed : {3u, 17u, 29u, 41u}) {
        SCOPED_TRACE(seed);
        GameState const state = sampleState(seed);
        // The full index carries glances of the vehicles, the other only their places; a question
        // has to give the same answer through either and through none.
        SystemVehicles const index(state);
        SystemVehicles const places(state, SystemVehicles::PlacesOnly{});
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            bool const plain = rules.isBlockaded(state, *colony);
            EXPECT_EQ(rules.isBlockaded(state, *colony, &index), plain);
            EXPECT_EQ(rules.isBlockaded(state, *colony, &places), plain);
            blockaded += plain ? 1 : 0;
            EXPECT_EQ(rules.colonyProduction(state, *colony, &index), rules.colonyProduction(state, *colony));
            EXPECT_EQ(rules.reproductionPercent(state, *colony, &index), rules.reproductionPercent(state, *colony));
        }
        for (Empire const& empire : state.empires) {
            for (System const& system : state.galaxy.systems)
                for (AbilityType const kind : kKinds) {
                    // The false is coloniesOnly: vehicles count towards the best too, which is
                    // where the index comes in.
                    std::int64_t const plain = rules.bestSystemAbility(state, empire.id, system.id, kind, false);
                    EXPECT_EQ(rules.bestSystemAbility(state, empire.id, system.id, kind, false, &index), plain);
                    found += plain > 0 ? 1 : 0;
                }
            EXPECT_EQ(rules.empireMaintenance(state, empire.id, &index), rules.empireMaintenance(state, empire.id));
            EXPECT_EQ(rules.empireIncome(state, empire.id, &places), rules.empireIncome(state, empire.id));
            EXPECT_EQ(rules.empireIncome(state, empire.id, &index), rules.empireIncome(state, empire.id));
        }
    }
    EXPECT_GT(blockaded, 0) << "the samples should blockade some colony";
    EXPECT_GT(found, 0) << "the samples should have vehicle abilities somewhere";
}

// One memo of the designs serves every system and empire of a state in a
// row, for every kind the sample's hulls and components hold, over damaged,
// mothballed and emptied vehicles and ones without a design.
TEST(SystemVehicles, TheDesignMemoGivesEveryBestOfTheWalk) {
    Rules const& rules = *sampleStateRules();
    std::vector<AbilityType> kinds(std::begin(kKinds), std::end(kKinds));
    // Adds a kind only when the list lacks it, so each gets one memo and one slot in the bests,
    // however many components or hulls hold it.
    auto const gather = [&](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (std::find(kinds.begin(), kinds.end(), entry.type) == kinds.end()) kinds.push_back(entry.type);
    };
    for (std::size_t c = 0; c < rules.components.size(); ++c) gather(rules.abilitiesOfComponent(static_cast<std::uint32_t>(c)));
    for (std::size_t h = 0; h < rules.vehicleSizes.size(); ++h) gather(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(h)));
    ASSERT_GT(kinds.size(), 20U);
    int fromComponents = 0;
    int fromHullsAlone = 0;
    for (std::uint64_t const seed : {5u, 23u, 61u}) {
        SCOPED_TRACE(seed);
        GameState state = sampleState(seed);
        RandomState random = RandomState::fromSeed(seed);
        for (Vehicle& vehicle : state.vehicles) {
            // Rolls 0 to 3 of 12 change a vehicle, so about two thirds stay as built. A design
            // number of size + 3 lies past the end of the designs, and the damage of 1,000,000
            // goes to every component entry.
            switch (random.below(12)) {
                case 0: vehicle.status = kVehicleMothballed; break;
                case 1: vehicle.count = 0; break;
                case 2: vehicle.design = static_cast<std::int32_t>(state.designs.size()) + 3; break;
                case 3: std::fill(vehicle.component_damage.begin(), vehicle.component_damage.end(), 1'000'000); break;
                default: break;
            }
        }
        // Made after the changes above, because its glances copy design, count and status and
        // would keep the old values.
        SystemVehicles const index(state);
        // Every kind in one walk, its memos shared by every system and empire.
        std::vector<DesignKindMemo> memos;
        // Memos, bests and kinds share one order: bests[k] answers for kinds[k]. A kind added to
        // one list only would shift the answers.
        for (AbilityType const kind : kinds) memos.emplace_back(kind);
        // One slot more than there are memos, with -7 as a mark in each, so a write past the last
        // memo shows.
        std::vector<std::int64_t> bests(kinds.size() + 1, -7);
        // The memos live through all empires and systems, so an answer must not carry over from
        // one empire, system or colonies-only setting to the next.
        for (Empire const& empire : state.empires)
            for (System const& system : state.galaxy.systems)
                for (bool const coloniesOnly : {false, true}) {
                    bestSystemAbilities(rules, state, empire.id, system.id, coloniesOnly, &index, memos, bests);
                    for (std::size_t k = 0; k < kinds.size(); ++k)
                        EXPECT_EQ(bests[k], rules.bestSystemAbility(state, empire.id, system.id, kinds[k], coloniesOnly))
                            << abilityTypeName(kinds[k]);
                    EXPECT_EQ(bests.back(), -7) << "a best past the memos is left as it was";
                }
        DesignKindMemo growth(AbilityType::ModifyReproductionSystem);
        // A memo of another kind, passed without an index: the percentage must still be the plain
        // one and not be drawn from SensorLevel.
        DesignKindMemo other(AbilityType::SensorLevel);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            std::int64_t const plain = rules.reproductionPercent(state, *colony);
            EXPECT_EQ(reproductionPercent(rules, state, *colony, &index, growth), plain);
            EXPECT_EQ(reproductionPercent(rules, state, *colony, nullptr, other), plain);
        }
        for (AbilityType const kind : kinds) {
            // Here one memo per kind is asked without an index and with it by turns, so what it
            // learned in a walk over all vehicles has to hold for a walk over one system's list as
            // well.
            DesignKindMemo memo(kind);
            for (Empire const& empire : state.empires)
                for (System const& system : state.galaxy.systems)
                    for (SystemVehicles const* const vehicles : {static_cast<SystemVehicles const*>(nullptr), &index}) {
                        std::int64_t const plain = rules.bestSystemAbility(state, empire.id, system.id, kind, false);
                        EXPECT_EQ(bestSystemAbility(rules, state, empire.id, system.id, false, vehicles, memo), plain)
                            << abilityTypeName(kind);
                        EXPECT_EQ(bestSystemAbility(rules, state, empire.id, system.id, true, vehicles, memo),
                                  rules.bestSystemAbility(state, empire.id, system.id, kind, true));
                        // Goes on only for the pass without an index, so that each best is counted
                        // once, and only where the vehicles raise it above what colonies alone
                        // give.
                        if (vehicles != nullptr || plain <= 0 ||
                            plain == rules.bestSystemAbility(state, empire.id, system.id, kind, true))
                            continue;
                        // A best of the vehicles: from a component, or from hulls alone.
                        bool componentHolds = false;
                        // Looks at designs alone and ignores damage, status and count, so a broken
                        // component still counts as a holder. That can only move a best towards
                        // components: what remains for hulls alone has no component that could
                        // have given it.
                        for (Vehicle const& vehicle : state.vehicles) {
                            Design const* const design = detail::designAt(state, vehicle.design);
                            if (design == nullptr || vehicle.location.system != system.id || vehicle.owner != empire.id)
                                continue;
                            for (DesignEntry const& entry : design->entries)
                                componentHolds = componentHolds ||
                                                 hasAbility(rules.abilitiesOfComponent(
                                                                static_cast<std::uint32_t>(entry.component)),
                                                            kind);
                        }
                        ++(componentHolds ? fromComponents : fromHullsAlone);
                    }
        }
    }
    EXPECT_GT(fromComponents, 50) << "bests given by working components";
    EXPECT_GT(fromHullsAlone, 5) << "bests given by hulls alone";
}

// A memo of a kind that no facility, hull or component of the rules holds
// answers 0 without a walk: for every kind there is, alone and together,
// the memo's answers are the walk's.
TEST(SystemVehicles, TheDesignMemoOfAKindNoRuleHoldsAnswersAsTheWalk) {
    Rules const& rules = *sampleStateRules();
    std::vector<AbilityType> held;
    std::vector<AbilityType> unheld;
    for (int k = 0; k < kAbilityTypeCount; ++k) {
        auto const kind = static_cast<AbilityType>(k);
        // Sorts each kind by the memo's own answer, so a kind wrongly called unheld lands in the
        // second list and is found out by the walk below.
        DesignKindMemo memo(kind);
        (memo.heldByRules(rules) ? held : unheld).push_back(kind);
    }
    ASSERT_GT(held.size(), 10U);
    ASSERT_GT(unheld.size(), 10U);
    int found = 0;
    for (std::uint64_t const seed : {7u, 43u}) {
        SCOPED_TRACE(seed);
        GameState const state = sampleState(seed);
        SystemVehicles const index(state);
        for (std::vector<AbilityType> const* kinds : {&held, &unheld}) {
            std::vector<DesignKindMemo> memos(kinds->begin(), kinds->end());
            // Unheld kinds have to overwrite the -7 with 0; a memo skipped without writing would
            // leave it and fail at the first comparison.
            std::vector<std::int64_t> bests(kinds->size(), -7);
            for (Empire const& empire : state.empires)
                for (System const& system : state.galaxy.systems)
                    for (bool const coloniesOnly : {false, true}) {
                        bestSystemAbilities(rules, state, empire.id, system.id, coloniesOnly, &index, memos, bests);
                        for (std::size_t k = 0; k < kinds->size(); ++k) {
                            AbilityType const kind = (*kinds)[k];
                            std::int64_t const plain =
                                rules.bestSystemAbility(state, empire.id, system.id, kind, coloniesOnly);
                            EXPECT_EQ(bests[k], plain) << abilityTypeName(kind);
                            // A fresh memo for each question, unlike the shared ones above, so the
                            // answer cannot lean on an earlier walk.
                            DesignKindMemo alone(kind);
                            EXPECT_EQ(bestSystemAbility(rules, state, empire.id, system.id, coloniesOnly, &index, alone),
                                      plain)
                                << abilityTypeName(kind);
                            found += plain > 0 ? 1 : 0;
                        }
                    }
        }
        DesignKindMemo growth(AbilityType::ModifyReproductionSystem);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            EXPECT_EQ(reproductionPercent(rules, state, *colony, &index, growth),
                      rules.reproductionPercent(state, *colony));
        }
    }
    EXPECT_GT(found, 100) << "the samples should have bests of some kinds";
}

TEST(SystemVehicles, ListsEachSystemsVehiclesInIdOrder) {
    GameState state = sampleState(7);
    state.vehicles[5].location = Location{};                     // nowhere
    state.vehicles[6].location.system = SystemId{1000};           // outside the galaxy
    SystemVehicles const index(state);
    std::size_t listed = 0;
    for (System const& system : state.galaxy.systems) {
        ASSERT_TRUE(index.covers(state, system.id));
        auto const positions = index.positionsIn(system.id);
        // Positions are indices into state.vehicles, so rising positions keep the order of a plain
        // walk, and with it which vehicle is met first.
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        for (std::uint32_t const position : positions) EXPECT_EQ(state.vehicles[position].location.system, system.id);
        listed += positions.size();
    }
    // Exactly the two vehicles moved off the map are absent; another one missing, or one listed
    // twice, would change the sum.
    EXPECT_EQ(listed, state.vehicles.size() - 2);
    EXPECT_FALSE(index.covers(state, SystemId{1000}));
    EXPECT_FALSE(index.covers(state, SystemId::none()));
    EXPECT_TRUE(index.positionsIn(SystemId::none()).empty());

    // Asked about a place outside the galaxy, the walk still finds them.
    int far = 0;
    // Counts a visit, then yields false so that the walk goes on. No list exists for system 1000,
    // so the vehicle set there above is found by going over them all.
    anyVehicleIn(state, &index, SystemId{1000}, [&](Vehicle const&) { return ++far, false; });
    EXPECT_EQ(far, 1);
}

TEST(SystemVehicles, AnIndexOfAnotherOrAChangedStateIsNotUsed) {
    GameState state = sampleState(11);
    GameState const copy = state;
    // The copy holds equal vehicles but is another object, and the index answers only for the one
    // it was made from.
    SystemVehicles const index(copy);
    EXPECT_FALSE(index.covers(state, SystemId{0}));
    SystemVehicles const own(state);
    EXPECT_TRUE(own.covers(state, SystemId{0}));
    Vehicle added;
    added.owner = EmpireId{0};
    added.location = Location{SystemId{0}, Sector{1, 1}};
    state.addVehicle(added);
    EXPECT_FALSE(own.covers(state, SystemId{0}));
    int seen = 0;
    // The index own does not know the added vehicle; using its list would give one less than the
    // count below.
    anyVehicleIn(state, &own, SystemId{0}, [&](Vehicle const&) { return ++seen, false; });
    auto const there = std::count_if(state.vehicles.begin(), state.vehicles.end(),
                                     [](Vehicle const& v) { return v.location.system == SystemId{0}; });
    EXPECT_EQ(seen, there) << "a changed state is walked in full";
}

// The counting sort against the plain walk: every system lists exactly the
// places whose vehicles stand there, in list order, each with its glance
// (none in an index of places only).
TEST(SystemVehicles, ListsWhatAWalkOverTheVehiclesFinds) {
    std::size_t checked = 0;
    for (std::uint64_t const seed : {5u, 19u, 23u}) {
        SCOPED_TRACE(seed);
        GameState state = sampleState(seed);
        // A negative system must not end up in any list, while the cloaked and the emptied vehicle
        // have to stay listed: the index leaves such judgement to its callers.
        state.vehicles[3].location.system = SystemId{-7};
        state.vehicles[4].status = kVehicleCloaked;
        state.vehicles[8].count = 0;
        SystemVehicles const index(state);
        SystemVehicles const places(state, SystemVehicles::PlacesOnly{});
        for (System const& system : state.galaxy.systems) {
            std::vector<std::uint32_t> expected;
            for (std::size_t i = 0; i < state.vehicles.size(); ++i)
                if (state.vehicles[i].location.system == system.id) expected.push_back(static_cast<std::uint32_t>(i));
            auto const positions = index.positionsIn(system.id);
            EXPECT_EQ(std::vector<std::uint32_t>(positions.begin(), positions.end()), expected);
            auto const placed = places.positionsIn(system.id);
            EXPECT_EQ(std::vector<std::uint32_t>(placed.begin(), placed.end()), expected);
            EXPECT_TRUE(places.covers(state, system.id));
            EXPECT_TRUE(places.glancesIn(system.id).empty());
            // Glances run parallel to positions: glances[i] copies the vehicle at positions[i].
            auto const glances = index.glancesIn(system.id);
            // ASSERT rather than EXPECT, as the loop below reads glances by the same index and
            // would run past the end of a shorter list.
            ASSERT_EQ(glances.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                Vehicle const& vehicle = state.vehicles[expected[i]];
                VehicleGlance const& glance = glances[i];
                EXPECT_EQ(glance.id, vehicle.id);
                EXPECT_EQ(glance.owner, vehicle.owner);
                EXPECT_EQ(glance.design, vehicle.design);
                EXPECT_EQ(glance.count, vehicle.count);
                EXPECT_EQ(glance.sector, vehicle.location.sector);
                EXPECT_EQ(glance.status, vehicle.status);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000u);
}


// True when both indexes list the same positions, and equal glances, for each system of the state.
// Only the state's galaxy is read, not its vehicles, so an index of an earlier moment can be
// compared too; vehicles outside the galaxy are not looked at. Two indexes of places only have no
// glances, so their positions decide.
bool sameLists(GameState const& state, SystemVehicles const& a, SystemVehicles const& b) {
    for (System const& system : state.galaxy.systems) {
        auto const pa = a.positionsIn(system.id);
        auto const pb = b.positionsIn(system.id);
        auto const ga = a.glancesIn(system.id);
        auto const gb = b.glancesIn(system.id);
        // With four iterators std::equal also compares the lengths, so a list that is only the
        // start of the other does not pass.
        if (!std::equal(pa.begin(), pa.end(), pb.begin(), pb.end())) return false;
        if (ga.size() != gb.size()) return false;
        for (std::size_t i = 0; i < ga.size(); ++i) {
            if (ga[i].id != gb[i].id || ga[i].owner != gb[i].owner || ga[i].design != gb[i].design ||
                ga[i].count != gb[i].count || ga[i].sector != gb[i].sector || ga[i].status != gb[i].status)
                return false;
        }
    }
    return true;
}

// The kept index of places over a run of changes, against one made afresh
// after each: it always lists what the fresh one does, and it is kept while
// no vehicle changes its system.
TEST(SystemVehicles, TheKeptIndexAnswersAsOneMadeAfterEachChange) {
    std::size_t kept = 0;
    std::size_t remade = 0;
    for (std::uint64_t const seed : {2u, 13u, 31u}) {
        SCOPED_TRACE(seed);
        GameState state = sampleState(seed);
        RandomState random = RandomState::fromSeed(seed);
        // n must not be 0, as it divides. Each step erases at most one vehicle, so 300 steps on a
        // sample of 400 leave at least 100 to choose from.
        auto const below = [&](std::size_t n) { return static_cast<std::size_t>(random.next() % n); };
        auto const systems = static_cast<std::int32_t>(state.galaxy.systems.size());
        std::shared_ptr<SystemVehicles const> last = keptVehiclePlaces(state);
        for (int step = 0; step < 300; ++step) {
            Vehicle& vehicle = state.vehicles[below(state.vehicles.size())];
            // True means that the lists may have changed, and it stays so for an added or erased
            // vehicle; the cases that leave systems and order alone set it to false.
            bool moves = true;
            switch (below(10)) {
                case 0: {
                    // Picks -1 up to the number of systems: with 8 of them below(10) gives 0 to 9,
                    // hence -1 to 8, and both ends lie outside the galaxy.
                    SystemId const to{static_cast<std::int32_t>(below(systems + 2)) - 1};
                    moves = to != vehicle.location.system;
                    vehicle.location.system = to;
                    break;
                }
                case 1: vehicle.location.sector = Sector{static_cast<std::uint8_t>(below(13)), 4}; moves = false; break;
                case 2: vehicle.status = static_cast<std::uint8_t>(below(4)); moves = false; break;
                case 3: vehicle.owner = EmpireId{static_cast<std::int32_t>(below(4))}; moves = false; break;
                case 4: vehicle.count = static_cast<std::int32_t>(below(3)); moves = false; break;
                case 5: {
                    // A copy, as adding to the list can move its elements and leave the reference
                    // to the picked vehicle dangling.
                    Vehicle added = vehicle;
                    added.id = VehicleId{state.vehicles.back().id.value + 1};
                    state.addVehicle(added);
                    break;
                }
                case 6: {
                    auto const at = static_cast<std::ptrdiff_t>(below(state.vehicles.size()));
                    // Each vehicle behind the erased one moves down a position, so an old index
                    // would name the wrong ones, even in systems where the erased one did not
                    // stand.
                    state.vehicles.erase(state.vehicles.begin() + at);
                    break;
                }
                default: moves = false; break;  // nothing changes
            }
            std::shared_ptr<SystemVehicles const> const now = keptVehiclePlaces(state);
            SystemVehicles const fresh(state, SystemVehicles::PlacesOnly{});
            EXPECT_TRUE(sameLists(state, *now, fresh));
            EXPECT_TRUE(now->covers(state, SystemId{0}));
            // Only one direction is demanded: without a move the very same object must come back,
            // while after a move a kept index is allowed as long as its lists are right.
            if (!moves) {
                EXPECT_EQ(now, last) << "nothing moved, so the index is kept";
            }
            (now == last ? kept : remade) += 1;
            last = now;
        }
    }
    // Both outcomes must have come up often. Of 900 steps about three in ten move, add or erase a
    // vehicle, which leaves both limits far below what is expected.
    EXPECT_GT(kept, 100u);
    EXPECT_GT(remade, 50u);
}

// One who holds the kept index keeps it as it was handed over, when a later
// ask over a changed state makes another.
TEST(SystemVehicles, AHeldKeptIndexOutlivesTheNextOne) {
    GameState state = sampleState(37);
    std::shared_ptr<SystemVehicles const> const held = keptVehiclePlaces(state);
    EXPECT_EQ(keptVehiclePlaces(state), held) << "an unchanged state keeps the index";
    // A separate record of the lists as they are now, against which the held index is compared at
    // the end.
    SystemVehicles const before(state, SystemVehicles::PlacesOnly{});
    SystemId const from = state.vehicles[0].location.system;
    // System 0, or 1 for a vehicle already there, so the vehicle changes its system in either
    // case.
    state.vehicles[0].location.system = SystemId{from.value == 0 ? 1 : 0};
    std::shared_ptr<SystemVehicles const> const next = keptVehiclePlaces(state);
    EXPECT_NE(next, held);
    EXPECT_TRUE(sameLists(state, *next, SystemVehicles(state, SystemVehicles::PlacesOnly{})));
    // Puts the vehicle back, so that the state again matches what held and before were made from;
    // had the later call rewritten the held index in place, its lists would now differ from
    // before.
    state.vehicles[0].location.system = from;
    EXPECT_TRUE(sameLists(state, *held, before));
}

}  // namespace
}  // namespace vastrel::game::testing
