/*
 * Tests the turn's refresh of what every empire knows: which systems it has explored, is present
 * in and last saw, which warp links it knows and which foreign vehicles are in view. The first
 * group sets up small scenes by hand, runs the update and compares whole lists. The second group
 * checks the bulk work against slower single queries over generated states, because the update
 * gathers vehicles, sectors and sensor levels together and must still give the same answers. Those
 * tests also count their cases, so that a sample with nothing to compare fails.
 */
#include "plausible_states.h"
#include "visibility_fixture.h"

#include "../support/sample_states.h"
#include "game/codec/validation.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/turn/seams.h"
#include "game/visibility/detail/vehicle_sight.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vastrel::game {
namespace {

using testing::VisibilityFixture;

class KnowledgeUpdate : public VisibilityFixture {
protected:
    // Refreshes every empire at once, so a test with several empires needs a single call.
    void update() { rules->updateKnowledge(state); }
    // The ids of the foreign vehicles listed by the last update. Moving or changing a vehicle does
    // not alter the list until update() runs again.
    std::vector<std::int32_t> inView(std::int32_t empire) const { return knowledge(empire).seen_vehicles; }
};

TEST_F(KnowledgeUpdate, OwnSourcesExploreAndShowTheirSystem) {
    state.turn = 42;
    addVehicle(0, kScout, Location{kThere, Sector{0, 0}});
    VehicleId const stranger = addVehicle(1, kScout, Location{kThere, Sector{5, 5}});
    update();
    // A reference to the live record, so the checks after the second update read the new values
    // through it.
    EmpireKnowledge const& ours = knowledge(0);
    EXPECT_EQ(ours.systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(ours.systems_present, (std::vector<std::uint8_t>{0, 1}));
    // A last_seen of 0 means not seen so far; only the scout's system carries the turn.
    EXPECT_EQ(ours.last_seen, (std::vector<std::int32_t>{0, 42}));
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{stranger.value}));
    // Being in a system does not teach its links; the flags stay 0 for all four objects.
    EXPECT_EQ(ours.objects_known, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Once the ship has gone the system stays explored and last seen on 42.
    state.vehicles.erase(state.vehicles.begin());
    // The turn moves on so that a wrongly renewed date would show as 43 in place of 42.
    state.turn = 43;
    update();
    EXPECT_EQ(ours.systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(ours.systems_present, (std::vector<std::uint8_t>{0, 0}));
    // The date is renewed only while there is a source in the system, whereas the explored flag,
    // once set, stays.
    EXPECT_EQ(ours.last_seen, (std::vector<std::int32_t>{0, 42}));
    EXPECT_TRUE(inView(0).empty());
}

// The option opens every system to every empire but gives no presence, so nothing is dated or
// watched because of it.
TEST_F(KnowledgeUpdate, AllSystemsSeenExploresEverythingButSetsNoLink) {
    state.options.all_systems_seen = true;
    update();
    for (Empire const& empire : state.empires) {
        EXPECT_EQ(empire.knowledge.systems_explored, (std::vector<std::uint8_t>{1, 1}));
        EXPECT_EQ(empire.knowledge.systems_present, (std::vector<std::uint8_t>{0, 0}));
        EXPECT_EQ(empire.knowledge.objects_known, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    }
}

// Unlike the option in the test above, the trait also teaches every link, and only to the empire
// that has it: empire 2 gains everything and empire 0 nothing.
TEST_F(KnowledgeUpdate, GalaxySeenExploresAndLinksEverything) {
    state.empires[2].race.traits = {sight::kGalaxySeen};
    update();
    EXPECT_EQ(knowledge(2).systems_explored, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(knowledge(2).objects_known, (std::vector<std::uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(knowledge(0).systems_explored, (std::vector<std::uint8_t>{0, 0}));
}

TEST_F(KnowledgeUpdate, OmnipresenceExploresViewsAndLinksEverything) {
    state.options.omnipresent = true;
    state.turn = 7;
    VehicleId const plain = addVehicle(1, kScout, Location{kThere, Sector{0, 0}});
    addVehicle(1, kCloaker, Location{kThere, Sector{0, 0}}, kVehicleCloaked);
    update();
    EmpireKnowledge const& ours = knowledge(0);
    EXPECT_EQ(ours.systems_explored, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(ours.systems_present, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(ours.last_seen, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(ours.objects_known, (std::vector<std::uint8_t>{1, 1, 1, 1}));
    // Being present everywhere does not pierce cloaks: the cloaked ship in the same sector stays
    // off the list.
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{plain.value}));
}

TEST_F(KnowledgeUpdate, AMothballedShipStillKeepsWatch) {
    addVehicle(0, kPsychicShip, kElsewhere, kVehicleMothballed);
    VehicleId const stranger = addVehicle(1, kScout, kAtPlanet);
    addVehicle(1, kCloaker, kAtPlanet, kVehicleCloaked);
    update();
    EXPECT_EQ(knowledge(0).systems_present, (std::vector<std::uint8_t>{1, 0}));
    // The scout in another sector of the system is listed, the cloaked ship beside it is not. So
    // the mothballed ship gives ordinary sight, without laying bare what hides.
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{stranger.value}));
}

TEST_F(KnowledgeUpdate, APartnersShipShowsASystemWithoutOpeningIt) {
    state.turn = 9;
    partnership(0, 1);
    VehicleId const partners = addVehicle(1, kPsychicShip, Location{kThere, Sector{0, 0}});
    VehicleId const stranger = addVehicle(2, kScout, Location{kThere, Sector{4, 4}});
    update();
    EXPECT_EQ(knowledge(0).systems_present, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(knowledge(0).last_seen, (std::vector<std::int32_t>{0, 9}));
    // Presence and exploration part ways here: the partner's ship lights up and dates the system,
    // but vehicles are listed only in explored systems, so the view stays empty.
    EXPECT_EQ(knowledge(0).systems_explored, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(inView(0).empty());
    // Once explored, the partner's sensors list what they see, the
    // partner's own ship among them.
    explore(0, kThere);
    update();
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{partners.value, stranger.value}));
    // The partner lists the stranger alone, since an empire's own vehicles do not appear in its
    // list.
    EXPECT_EQ(inView(1), (std::vector<std::int32_t>{stranger.value}));
}

TEST_F(KnowledgeUpdate, ListsOnlyForeignLivingVehiclesInIdOrder) {
    addVehicle(0, kEmShip);
    VehicleId const a = addVehicle(1, kScout, kAtPlanet);
    addVehicle(1, kScout, kAtPlanet);
    // Vehicle ids run on by one, so this is the second scout. With a count of 0 it is no longer
    // living and must drop out.
    vehicle(VehicleId{a.value + 1}).count = 0;
    VehicleId const c = addVehicle(2, kFighter, kElsewhere);  // cloak 3 against EM Active 2: hidden
    VehicleId const d = addVehicle(2, kPsychicCloaker, kElsewhere, kVehicleCloaked);
    // A system the galaxy does not have: the update must pass over the vehicle and not index a
    // list with 9.
    VehicleId const nowhere = addVehicle(2, kScout, Location{SystemId{9}, Sector{0, 0}});
    update();
    // The cloaked d is in view all the same, so a raised cloak does not by itself hide a vehicle
    // from the sensors of kEmShip. The ids must come in rising order.
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{a.value, d.value}));
    (void)c;
    (void)nowhere;
}

// Starts from lists of wrong lengths: empire 0 has empty ones, empire 1 has six systems where the
// galaxy has two, and one object where it has four.
TEST_F(KnowledgeUpdate, ShortKnowledgeListsAreGrownNotReadPast) {
    state.empires[0].knowledge = EmpireKnowledge{};
    state.empires[1].knowledge.systems_explored = {1, 1, 1, 1, 1, 1};
    state.empires[1].knowledge.objects_known = {1};
    state.empires[1].knowledge.notes = {"first"};
    addVehicle(0, kScout, Location{kThere, Sector{0, 0}});
    addVehicle(1, kScout, Location{kThere, Sector{1, 0}});
    colonise(3, 2);
    // The queries must also cope before any update has run, when the lists are still empty:
    // unknown link, last seen on 0.
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{0}, ObjectId{3}));
    EXPECT_EQ(knowledge(0).lastSeen(kThere), 0);
    update();
    for (Empire const& empire : state.empires) {
        // Every list ends with one entry for each system, here 2, or for each object, here 4. The
        // list of six is cut as well as the short ones grown.
        EXPECT_EQ(empire.knowledge.systems_explored.size(), 2u);
        EXPECT_EQ(empire.knowledge.systems_present.size(), 2u);
        EXPECT_EQ(empire.knowledge.last_seen.size(), 2u);
        EXPECT_EQ(empire.knowledge.objects_known.size(), 4u);
        EXPECT_EQ(empire.knowledge.notes.size(), 2u);
    }
    EXPECT_EQ(knowledge(1).notes[0], "first");
    // Growing keeps what was known and fills up with 0; it does not start the list afresh.
    EXPECT_EQ(knowledge(1).objects_known, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // Empire 2 has no ship here; its colony on object 3 is what explores system 1.
    EXPECT_EQ(knowledge(2).systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(inView(0).size(), 1u);
}

// The turn reaches the rules through the seams, so this proves that they are wired to the same
// update that the other tests call directly.
TEST_F(KnowledgeUpdate, TheTurnSeamRunsTheUpdate) {
    addVehicle(0, kScout);
    VehicleId const stranger = addVehicle(1, kScout);
    turnSeams().updateKnowledge(*rules, state);
    EXPECT_EQ(inView(0), (std::vector<std::int32_t>{stranger.value}));
    // The empire view keeps a veiled planet out of sight.
    Colony& veiled = colonise(1, 1, {sight::kVeil});
    // Here the colony has both the veil and the cloaked flag. Planet 0, which has neither, shows
    // that planets of that system are otherwise in view.
    veiled.cloaked = 1;
    EXPECT_FALSE(turnSeams().seesPlanet(*rules, state, EmpireId{0}, ObjectId{1}));
    EXPECT_TRUE(turnSeams().seesPlanet(*rules, state, EmpireId{0}, ObjectId{0}));
}

TEST_F(KnowledgeUpdate, ACloakedShipInViewBlockades) {
    Colony& ours = colonise(0, 0);
    ours.population.push_back(PopulationGroup{EmpireId{0}, 1000});
    // Set on the record of empire 0 alone, the one that owns the colony under test.
    state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::War);
    // A cloaked ship without a working cloak is plain to see at the planet.
    VehicleId const raider = addVehicle(1, kScout, kAtPlanet, kVehicleCloaked);
    // The raider is already there, yet there is no blockade: it counts only once it is in the
    // owner's list of seen vehicles, which the update fills.
    EXPECT_FALSE(rules->isBlockaded(state, ours));
    update();
    EXPECT_TRUE(rules->isBlockaded(state, ours));
    // With a cloak that the colony's sensors do not reach, it goes unseen.
    vehicle(raider).design = kCloaker;
    // The list has to be built again after the change of design, as the raider still stands in the
    // one from before.
    update();
    EXPECT_FALSE(rules->isBlockaded(state, ours));
}

// The bulk update lists exactly what the single query detects, vehicle by
// vehicle, in the systems each empire has explored.
TEST(KnowledgeUpdateBulk, AgreesWithDetectsVehicleOnGeneratedStates) {
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    // The last two have more empires than one word of flags holds.
    for (std::uint64_t seed = 1; seed <= 14; ++seed) {
        SCOPED_TRACE(seed);
        sight::PlausibleSizes sizes;
        // Seeds 1 to 12 give 6 to 10 systems and 2 to 5 empires; seeds 13 and 14 give 73 and 74
        // empires, more than 64 bits can flag. Seeds 6 and 12 turn omnipresence on.
        sizes.systems = 6 + static_cast<std::int32_t>(seed % 5);
        sizes.empires = seed > 12 ? 60 + static_cast<std::int32_t>(seed) : 2 + static_cast<std::int32_t>(seed % 4);
        sizes.vehicles = 150;
        sizes.omnipresent = seed % 6 == 0;
        GameState state = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        rules->updateKnowledge(state);
        std::size_t compared = 0;
        std::size_t listed = 0;
        for (Empire const& empire : state.empires) {
            std::vector<std::int32_t> expected;
            for (Vehicle const& vehicle : state.vehicles) {
                // The same two limits that the list keeps to: no vehicles of one's own, and none
                // in systems not explored.
                if (vehicle.owner == empire.id || !empire.knowledge.hasExplored(vehicle.location.system)) continue;
                ++compared;
                if (rules->detectsVehicle(state, empire.id, vehicle.id)) expected.push_back(vehicle.id.value);
            }
            // Compares order as well as content. The expected ids come in the order of
            // state.vehicles, so the generated vehicles must stand there in the order the update
            // lists them.
            EXPECT_EQ(empire.knowledge.seen_vehicles, expected) << "empire " << empire.id.value;
            listed += expected.size();
        }
        EXPECT_GT(compared, 0u);
        EXPECT_GT(listed, 0u);
        // Must stay strictly below, or a update that listed everything would pass beside a query
        // that detects everything.
        EXPECT_LT(listed, compared);  // some vehicles stay hidden
    }
}

// Damage counts for sight only where a broken part held a kind of sight:
// with most vehicles damaged at random, those of designs whose parts hold
// none and those of designs whose sensors or cloaks broke, the bulk update
// still lists what the single query detects.
TEST(KnowledgeUpdateBulk, DamagedVehiclesSeeAndHideAsTheSingleQuerySays) {
    // Both counters run over all ten seeds, since a single sample might hold too few vehicles of
    // one group.
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    std::size_t blind = 0;
    std::size_t sighted = 0;
    for (std::uint64_t seed = 21; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        sight::PlausibleSizes sizes;
        sizes.systems = 4 + static_cast<std::int32_t>(seed % 3);
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 200;
        GameState state = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        RandomState random = RandomState::fromSeed(seed);
        for (Vehicle& vehicle : state.vehicles) {
            // Four in ten keep the damage the sample gave them. A negative design has no entry to
            // look up and must be skipped before the index below.
            if (random.below(10) < 4 || vehicle.design < 0) continue;
            Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
            vehicle.component_damage.assign(design.entries.size(), 0);
            // below(n) stops at n - 1, so the added 1 lets a part take damage equal to its full
            // structure as well as none at all.
            for (std::int32_t& damage : vehicle.component_damage)
                damage = static_cast<std::int32_t>(random.below(sight::kComponentStructure + 1));
            // One part with a sensor, a cloak or a sector obscuration is enough, whether or not
            // the damage just rolled broke it.
            bool const holdsSight = std::any_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& e) {
                return rules->kindsOfComponent(static_cast<std::uint32_t>(e.component))
                    .holdsAnyOf(AbilityKinds{AbilityType::SensorLevel, AbilityType::CloakLevel,
                                             AbilityType::SectorSightObscuration});
            });
            // The conditional yields one of the two counters itself, not a copy, so the increment
            // lands in the one chosen.
            ++(holdsSight ? sighted : blind);
        }
        rules->updateKnowledge(state);
        for (Empire const& empire : state.empires) {
            std::vector<std::int32_t> expected;
            for (Vehicle const& vehicle : state.vehicles) {
                if (vehicle.owner == empire.id || !empire.knowledge.hasExplored(vehicle.location.system)) continue;
                if (rules->detectsVehicle(state, empire.id, vehicle.id)) expected.push_back(vehicle.id.value);
            }
            EXPECT_EQ(empire.knowledge.seen_vehicles, expected) << "empire " << empire.id.value;
        }
    }
    // Both groups must be well filled: the blind ones test that damage to other parts changes
    // nothing, the sighted ones that damage to sight parts does count.
    EXPECT_GT(blind, 50u);
    EXPECT_GT(sighted, 50u);
}

// The update works out each system's sectors together: every sector comes
// out as the single query says, with planets, asteroid fields and storms
// casting (the last one listed of a sector included) and an object off the
// grid casting nowhere.
TEST(SectorObscurations, OneWalkOverASystemAgreesWithEachSector) {
    // Two ways to the same figures: one walk over a system's objects that fills a whole grid, and
    // a query made sector by sector.
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    std::size_t raised = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        sight::PlausibleSizes sizes;
        sizes.systems = 6 + static_cast<std::int32_t>(seed % 3);
        sizes.stormPercent = 60;
        GameState state = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        // Every third object that is not a star casts a level of its id modulo 7: object 9 casts
        // 2, while object 21 casts 0 and checks that a level of nothing does no harm.
        for (Object& object : state.galaxy.objects.edit()) {
            if (object.id.value % 3 == 0 && object.kind != kObjectStar)
                object.abilities.push_back(sight::ability("Sector - Sight Obscuration", std::to_string(object.id.value % 7)));
        }
        // The last object becomes a storm at x 20, off the grid. Its level 9 must not land in any
        // sector, as it would if the grid index were worked out without checking the range.
        Object& far = state.galaxy.objects.edit().back();
        far.sector = Sector{20, 3};
        far.kind = kObjectStorm;
        far.abilities.push_back(sight::ability("Sector - Sight Obscuration", "9"));
        for (System const& system : state.galaxy.systems) {
            // Zeroed for each system, so no level from the one before can carry over.
            std::array<std::int32_t, detail::kGridSectors> grid{};
            // Stops the test on failure, since the grid would then hold no results worth
            // comparing.
            ASSERT_TRUE(detail::systemSectorObscurations(state, system.id, grid));
            for (std::uint8_t x = 0; x <= kSectorMax; ++x)
                for (std::uint8_t y = 0; y <= kSectorMax; ++y) {
                    std::int32_t const single = state.sectorObscuration(Location{system.id, Sector{x, y}});
                    // A std::uint8_t would be printed as a character, so the message turns both
                    // coordinates into int.
                    EXPECT_EQ(grid[detail::gridIndex(Sector{x, y})], single) << int{x} << "," << int{y};
                    raised += single > 1 ? 1 : 0;
                }
        }
        std::array<std::int32_t, detail::kGridSectors> untouched{};
        // An unknown system gives false and leaves the caller's grid as it was.
        EXPECT_FALSE(detail::systemSectorObscurations(state, SystemId{1000}, untouched));
        EXPECT_EQ(untouched[0], 0);
    }
    EXPECT_GT(raised, 20u) << "the samples should obscure some sectors";
}


// Raising levels by a list in one pass gives what the best level of each
// sensor type, asked type by type, gives: over every list of the sample data
// set and of the sight rules, and over pairs of them joined (several entries
// of a kind, of different types).
TEST(RaiseBy, OnePassEqualsTheBestLevelOfEachType) {
    // The slow and plain way: ask for the best level of one sensor type at a time and keep the
    // higher of it and the present one. Levels only go up, and a list without the kind leaves them
    // alone.
    auto const typeByType = [](SensorLevels levels, AbilityList list, AbilityType kind) {
        if (!hasAbility(list, kind)) return levels;
        for (int k = 0; k < kSensorTypeCount; ++k) {
            auto const type = static_cast<SensorType>(k);
            // Brings the best level into 32 bits before the comparison; std::max needs both sides
            // to be of one type.
            levels[type] = std::max(levels[type], clampTo32(bestLevelOfKind(list, kind, type)));
        }
        return levels;
    };
    std::size_t withKind = 0;
    std::size_t raised = 0;
    for (std::shared_ptr<Rules const> const& rules : {testing::sampleStateRules(), sight::makeSightRules()}) {
        DataSetSizes const sizes = rules->dataSetSizes();
        std::vector<AbilityList> lists;
        for (std::uint32_t c = 0; c < sizes.components; ++c) lists.push_back(rules->abilitiesOfComponent(c));
        for (std::uint32_t f = 0; f < sizes.facilities; ++f) lists.push_back(rules->abilitiesOfFacility(f));
        for (std::uint32_t h = 0; h < sizes.hulls; ++h) lists.push_back(rules->abilitiesOfVehicleSize(h));
        // Holds the entries of the joined lists in the same scope as lists, so they stay in place
        // while the loop below uses them.
        std::vector<std::vector<ParsedAbility>> joined;
        // Joins a list, its mirror from the end and its neighbour. Of ten lists, i = 3 takes 3, 6
        // and 4. The bound i + 1 keeps the neighbour inside.
        for (std::size_t i = 0; i + 1 < lists.size(); i += 3) {
            std::vector<ParsedAbility>& both = joined.emplace_back(lists[i].begin(), lists[i].end());
            both.insert(both.end(), lists[lists.size() - 1 - i].begin(), lists[lists.size() - 1 - i].end());
            both.insert(both.end(), lists[i + 1].begin(), lists[i + 1].end());
        }
        // Added only after the joining is done, as the loop above uses lists.size() both as its
        // bound and to find the mirror.
        for (std::vector<ParsedAbility> const& both : joined) lists.emplace_back(both);
        // Seeded from the number of lists, so the start levels are the same on every run with the
        // same data.
        RandomState random = RandomState::fromSeed(lists.size());
        for (AbilityList const list : lists)
            for (AbilityType const kind : {AbilityType::SensorLevel, AbilityType::CloakLevel}) {
                SensorLevels start{0, 0, 0, 0, 0};
                // Starting at 0 or 1 at random shows whether a level already held is kept when the
                // list offers no more than that.
                for (std::int32_t& level : start) level = static_cast<std::int32_t>(random.next() % 2);
                SensorLevels levels = start;
                detail::raiseBy(levels, list, kind);
                EXPECT_EQ(levels, typeByType(start, list, kind));
                withKind += hasAbility(list, kind) ? 1 : 0;
                // Counts the cases where something rose, since two ways that both left the levels
                // alone would agree as well.
                raised += levels == start ? 0 : 1;
            }
    }
    EXPECT_GT(withKind, 20u);
    EXPECT_GT(raised, 5u) << withKind;
}

}  // namespace
}  // namespace vastrel::game
