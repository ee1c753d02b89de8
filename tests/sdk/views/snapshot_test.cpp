// Perspectives and the view's frame: whose view, what the four selected
// lists hold, single sections and records, and the view shared by copies.
#include "sdk/views/perspective.h"
#include "sdk/views/snapshot.h"
#include "sdk/codec/value_forms.h"
#include "sdk/views/view_writers.h"

#include "game/commands/handlers/orders_fixture.h"
#include "game/visibility/plausible_states.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using Options = Perspective::Options;

// Builds a small game of three empires and reads it through Perspective in three ways: the whole
// view with snapshot, one part with readSection and one record with readObject. The tests check
// that the three agree on what an empire may see, and that a whole perspective hides nothing of
// it. The fixture's constructor sets up the seen, unseen and unexplored things that the tests tell
// apart. Two further tests need no fixture: one for the shared value writers, and one that repeats
// the visibility check on larger generated states.
constexpr Options kWhole{true, false};
// The first member is whole. The second leaves out vehicles whose count is 0, and only
// EmptyVehicles sets it.
constexpr Options kReduced{false, false};

std::vector<std::string> keysOf(Value const& map) {
    // Keys are gathered in stored order, so a comparison with the result checks the order as well
    // as the names.
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

// The "id" (or "planet") of every record of a list.
std::vector<std::int64_t> idsOf(Value const& list, char const* key = "id") {
    // Every record must hold the key with an integer, since the result of find is used unchecked.
    std::vector<std::int64_t> ids;
    for (Value const& record : list.list()) ids.push_back(record.find(key)->asInt());
    return ids;
}

// Three empires on the order tests' two systems: empire 0 with a fleet, a
// design of its own and one of empire 1's it has seen, and messages.
class SnapshotTest : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    SnapshotTest() {
        game::Empire third;
        third.id = game::EmpireId{2};
        third.relations.resize(3);
        state.empires.push_back(third);
        // Each empire needs an entry for all three, so the ones the base fixture made are widened
        // too.
        for (game::Empire& empire : state.empires) empire.relations.resize(3);
        ours = ship();
        // This design is made in place and never marked as seen. Empire 0 can know it only through
        // the vehicle that uses it, which the test of its design list relies on.
        theirs = ship(game::ordertest::kHome, 1, design(game::ordertest::sampleHull(game::VehicleType::Ship), 1));
        ourFleet = fleet({ours});
        theirFleet = fleet({theirs}, 1);
        seenDesign = design(game::ordertest::sampleHull(game::VehicleType::Ship), 1);
        unseenDesign = design(game::ordertest::sampleHull(game::VehicleType::Ship), 2);
        // Only seenDesign is marked. unseenDesign stays unknown to empire 0, so the tests can
        // expect a null for it.
        state.empires[0].knowledge.markDesignSeen(seenDesign, 1);
        // Puts the foreign ship among the vehicles empire 0 sees, though its fleet stays hidden
        // from that empire.
        state.empires[0].knowledge.seen_vehicles = {theirs.value};
        // Only system 0 is explored, so farPlanet, placed in system 1 on the next line, is an
        // object empire 0 may not read.
        state.empires[0].knowledge.markExplored(game::SystemId{0}, state.galaxy.systems.size());
        farPlanet = state.addObject(game::Object{}, game::SystemId{1});
        // Empire 0 sent message 1 and has no part in message 2, which gives one message it can
        // read and one it cannot.
        message(1, 0, 1);
        message(2, 1, 2);
    }

    void message(std::int32_t id, std::int32_t from, std::int32_t to) {
        game::Message sent;
        sent.id = id;
        sent.from_empire = game::EmpireId{from};
        sent.to_empire = game::EmpireId{to};
        sent.text = "Message " + std::to_string(id);
        state.messages.push_back(sent);
    }

    // Make the perspective after the state has been changed as the test needs. A whole one refers
    // to the fixture's state itself and must not outlive it. Pass kNoId for a perspective of no
    // empire.
    Perspective of(std::uint32_t empire, Options options) const { return Perspective(rules, state, empire, options); }

    game::VehicleId ours;
    game::VehicleId theirs;
    game::FleetId ourFleet;
    game::FleetId theirFleet;
    std::int32_t seenDesign = -1;
    std::int32_t unseenDesign = -1;
    game::ObjectId farPlanet;
};

TEST_F(SnapshotTest, TheViewsKeysInOrder) {
    Value const view = snapshot(of(0, kReduced));
    EXPECT_EQ(keysOf(view), (std::vector<std::string>{"api", "empire", "whole", "game", "my", "empires", "systems",
                                                      "objects", "colonies", "vehicles", "fleets", "designs",
                                                      "messages", "log", "battles"}));
    EXPECT_EQ(*view.find("api"), Value(1));
    EXPECT_EQ(*view.find("empire"), Value(0));
    EXPECT_EQ(*view.find("whole"), Value(false));
    EXPECT_TRUE(view.find("my")->isMap());
    // The overload that takes rules and state directly must give the same view as one built from a
    // Perspective.
    EXPECT_EQ(snapshot(rules, state, 0, kReduced), view);
}

TEST_F(SnapshotTest, AWholePerspectiveOfNoEmpire) {
    Value const view = snapshot(of(kNoId, kWhole));
    EXPECT_EQ(*view.find("empire"), Value());
    EXPECT_EQ(*view.find("whole"), Value(true));
    EXPECT_EQ(*view.find("my"), Value());
    // Both fleets are expected in the order they were made, and the designs below in the order of
    // state.designs, unseenDesign included.
    EXPECT_EQ(idsOf(*view.find("fleets")), (std::vector<std::int64_t>{ourFleet.value, theirFleet.value}));
    std::vector<std::int64_t> everyDesign;
    for (game::Design const& made : state.designs) everyDesign.push_back(made.id);
    EXPECT_EQ(idsOf(*view.find("designs")), everyDesign);
    EXPECT_EQ(idsOf(*view.find("vehicles")), (std::vector<std::int64_t>{ours.value, theirs.value}));
}

TEST_F(SnapshotTest, AWholePerspectiveOfAnEmpireShowsItsOwnSectionAndEverything) {
    Value const view = snapshot(of(0, kWhole));
    EXPECT_TRUE(view.find("my")->isMap());
    EXPECT_EQ(idsOf(*view.find("fleets")).size(), 2u);
    // With whole set, being an empire's perspective no longer limits what is read: reduced, the
    // same design gives null.
    EXPECT_FALSE(readObject(of(0, kWhole), "design", static_cast<std::uint64_t>(unseenDesign)).isNull());
}

TEST_F(SnapshotTest, AnEmpiresViewListsItsFleetsAndTheDesignsItKnows) {
    Perspective const mine = of(0, kReduced);
    Value const view = snapshot(mine);
    EXPECT_EQ(idsOf(*view.find("fleets")), (std::vector<std::int64_t>{ourFleet.value}));
    std::vector<std::int64_t> designs = idsOf(*view.find("designs"));
    std::vector<std::int64_t> expected;
    for (std::int32_t const own : state.empires[0].designs) expected.push_back(own);
    expected.push_back(seenDesign);
    // The design of the foreign ship in its view.
    expected.push_back(get(theirs).design);
    // The view lists designs by ascending id, while the expected ids were collected group by
    // group. No duplicates are removed here, so a design listed twice in the view would fail the
    // comparison.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(designs, expected);
    EXPECT_EQ(readSection(mine, "designs"), *view.find("designs"));
    // Single records follow the same selection as the lists, so a hidden design or fleet cannot be
    // reached by asking for its id.
    EXPECT_TRUE(readObject(mine, "design", static_cast<std::uint64_t>(unseenDesign)).isNull());
    EXPECT_FALSE(readObject(mine, "design", static_cast<std::uint64_t>(seenDesign)).isNull());
    EXPECT_FALSE(readObject(mine, "fleet", static_cast<std::uint64_t>(ourFleet.value)).isNull());
    EXPECT_TRUE(readObject(mine, "fleet", static_cast<std::uint64_t>(theirFleet.value)).isNull());
}

TEST_F(SnapshotTest, AnEmpireIdBeyondTheEmpires) {
    // The state has empires 0 to 2, so 7 belongs to none. The id is still shown in the view, but
    // there is no own section and ownEmpire gives a null pointer.
    for (Options const options : {kReduced, kWhole}) {
        Perspective const stranger = of(7, options);
        Value const view = snapshot(stranger);
        EXPECT_EQ(*view.find("empire"), Value(7));
        EXPECT_EQ(*view.find("my"), Value());
        EXPECT_EQ(stranger.ownEmpire(), nullptr);
        bool const whole = options.whole;
        EXPECT_EQ(view.find("fleets")->list().empty(), !whole);
        // Without whole, such an empire can read not even the home planet or the first design.
        // With whole, the missing empire makes no difference.
        for (auto const& [kind, id] : {std::pair<char const*, std::int64_t>{"fleet", ourFleet.value},
                                       {"object", planet.value},
                                       {"design", shipDesign}})
            EXPECT_EQ(readObject(stranger, kind, static_cast<std::uint64_t>(id)).isNull(), !whole) << kind;
    }
}

TEST_F(SnapshotTest, EmptyVehicles) {
    get(ours).count = 0;
    // The ship now has a count of 0. Both the list and readObject must drop it when skip is set
    // and keep it otherwise.
    for (bool const skip : {false, true}) {
        Options const options{true, skip};
        Perspective const perspective = of(kNoId, options);
        std::vector<std::int64_t> const listed = idsOf(*snapshot(perspective).find("vehicles"));
        bool const inList = std::find(listed.begin(), listed.end(), ours.value) != listed.end();
        EXPECT_EQ(inList, !skip);
        EXPECT_EQ(readObject(perspective, "vehicle", static_cast<std::uint64_t>(ours.value)).isNull(), skip);
        // The writer gives a record whatever the option says: leaving out empty vehicles is the
        // work of the list and of readObject, not of vehicleValue.
        EXPECT_FALSE(vehicleValue(perspective, get(ours)).isNull());
    }
}

TEST_F(SnapshotTest, RecordsByKindAndId) {
    Perspective const mine = of(0, kReduced);
    Perspective const whole = of(kNoId, kWhole);
    // Ids arrive as 64 bits while the game's are 32. Adding 4294967296, which is 2^32, to a real
    // fleet id would give that fleet again if the upper bits were dropped, so the range must be
    // checked before narrowing.
    EXPECT_TRUE(readObject(whole, "fleet", 4294967296ULL + static_cast<std::uint64_t>(ourFleet.value)).isNull());
    // Cut to 32 bits this would be 0, a real empire.
    EXPECT_TRUE(readObject(whole, "empire", 4294967296ULL).isNull());
    // Narrowed to a signed 32-bit number this would be -1, which the writers treat as no id.
    EXPECT_TRUE(readObject(whole, "fleet", 4294967295ULL).isNull());
    // Kinds are matched exactly, including case.
    EXPECT_TRUE(readObject(whole, "Fleet", static_cast<std::uint64_t>(ourFleet.value)).isNull());
    EXPECT_TRUE(readObject(whole, "", 0).isNull());
    // A message between two other empires.
    EXPECT_TRUE(readObject(mine, "message", 2).isNull());
    EXPECT_EQ(*readObject(whole, "message", 2).find("text"), Value("Message 2"));
    EXPECT_EQ(*readObject(mine, "message", 1).find("text"), Value("Message 1"));
    EXPECT_TRUE(readObject(mine, "message", 9).isNull());
    // An object of a system the empire has not explored, although the view holds it.
    ASSERT_LT(static_cast<std::size_t>(farPlanet.value), mine.state().galaxy.objects.size());
    // The assertion above shows that the id is within the view's objects, so the null comes from
    // the unexplored system and not from an id out of range.
    EXPECT_TRUE(readObject(mine, "object", static_cast<std::uint64_t>(farPlanet.value)).isNull());
    EXPECT_FALSE(readObject(mine, "object", static_cast<std::uint64_t>(planet.value)).isNull());
    EXPECT_FALSE(readObject(whole, "object", static_cast<std::uint64_t>(farPlanet.value)).isNull());
    // Every empire can be read as a record, also one that empire 0 has no messages with. Id 3 is
    // one past the last.
    EXPECT_FALSE(readObject(mine, "empire", 2).isNull());
    EXPECT_TRUE(readObject(mine, "empire", 3).isNull());
    // System 1 is readable although unexplored: exploration hides its objects, not the system. Id
    // 2 is one past the last of the two.
    EXPECT_FALSE(readObject(mine, "system", 1).isNull());
    EXPECT_TRUE(readObject(mine, "system", 2).isNull());
    // A colony is looked up by the id of its planet. The planet exists already, but before
    // colony() is called it has none, so the answer is null.
    EXPECT_TRUE(readObject(whole, "colony", static_cast<std::uint64_t>(planet.value)).isNull());
    colony();
    // A new perspective is made here so that the check does not depend on one built before the
    // colony existed.
    EXPECT_EQ(*readObject(of(kNoId, kWhole), "colony", static_cast<std::uint64_t>(planet.value)).find("planet"),
              Value(planet.value));
}

TEST_F(SnapshotTest, SectionsByName) {
    Perspective const mine = of(0, kReduced);
    Value const view = snapshot(mine);
    // These are all the keys of the view except api, empire and whole, which are plain values and
    // not sections.
    for (char const* name : {"game", "my", "empires", "systems", "objects", "colonies", "vehicles", "fleets",
                             "designs", "messages", "log", "battles"})
        EXPECT_EQ(readSection(mine, name), *view.find(name)) << name;
    // Names must match exactly: another case or a trailing space gives null, as does an empty
    // name.
    for (char const* name : {"api", "empire", "whole", "", "Designs", "designs "})
        EXPECT_TRUE(readSection(mine, name).isNull()) << name;
    // Null is here the value of a known section, so a caller cannot tell it from an unknown name
    // by the result alone.
    EXPECT_TRUE(readSection(of(kNoId, kWhole), "my").isNull());
}

// Copies share one view, and the view lives as long as the last of them.
TEST_F(SnapshotTest, CopiesShareTheViewAndOutliveTheOriginal) {
    // Held by pointer so that the original can be destroyed in the middle of the test while the
    // copy lives on.
    auto original = std::make_unique<Perspective>(rules, state, 0, kReduced);
    Value const before = snapshot(*original);
    Perspective const copy = *original;
    EXPECT_TRUE(copy.sharesViewWith(*original));
    // Equal addresses show that copying a Perspective does not copy the game state behind it.
    EXPECT_EQ(&copy.state(), &original->state());
    original.reset();
    EXPECT_EQ(snapshot(copy), before);
    // The pointer leads into the perspective's own view and not into the fixture's state, so it is
    // good only while some copy keeps that view alive.
    EXPECT_EQ(copy.ownEmpire(), &copy.state().empires[0]);
    Perspective const whole = of(0, kWhole);
    EXPECT_EQ(&whole.state(), &state);
    // A whole perspective reads the given state directly and holds no view of its own, so it
    // shares none, not even with itself.
    EXPECT_FALSE(whole.sharesViewWith(whole));
}

TEST(SharedWriters, ListsSectorsAndNames) {
    std::vector<std::int32_t> const ids{3, -1, 0};
    // The same three numbers go through three writers: idList turns -1 into null, intList keeps
    // it, and unsignedList gives it as 4294967295.
    EXPECT_EQ(idList(ids), json("[3, null, 0]"));
    std::vector<std::uint32_t> const unsignedIds{4294967295u, 4294967294u};
    // For unsigned ids only the largest value means none. The one just below it is an ordinary id.
    EXPECT_EQ(idList(unsignedIds), json("[null, 4294967294]"));
    std::vector<game::SystemId> const systems{game::SystemId{2}, game::SystemId{}};
    EXPECT_EQ(idList(systems), json("[2, null]"));
    EXPECT_EQ(intList(ids), json("[3, -1, 0]"));
    EXPECT_EQ(unsignedList(ids), json("[3, 4294967295, 0]"));
    // A default sector is the middle one, 6 and 6, which is also what a default location shows
    // below next to its null system.
    EXPECT_EQ(sectorValue(game::Sector{}), json(R"({"x": 6, "y": 6})"));
    std::vector<game::Location> const places{game::Location{}, game::Location{game::SystemId{1}, {2, 3}}};
    EXPECT_EQ(locationList(places),
              json(R"([{"system": null, "x": 6, "y": 6}, {"system": 1, "x": 2, "y": 3}])"));
    // Index 7 is the last vehicle type name. A number past the table, such as 8, is given as
    // itself rather than failing.
    EXPECT_EQ(nameValue(vehicleTypeNames(), 7), Value("weapon_platform"));
    EXPECT_EQ(nameValue(vehicleTypeNames(), 8), Value(8));
    EXPECT_EQ(nameValue(weaponTypeNames(), 4), Value("point_defense"));
    EXPECT_EQ(nameValue(battlePieceKindNames(), 2), Value("unit_group"));
}

// What empireView removed stays out: on seeded plausible states, every
// vehicle of an empire's view is its own or one it sees.
TEST(SnapshotOfPlausibleStates, AnEmpiresViewHoldsOnlyVehiclesItSees) {
    std::shared_ptr<game::Rules const> const rules = game::sight::makeSightRules();
    // Counts foreign vehicles over all seeds. Without it the test would also pass if views held
    // only an empire's own vehicles.
    std::size_t foreignListed = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        game::sight::PlausibleSizes sizes;
        // Gives 3 to 5 empires: seed 1 makes 4, seed 2 makes 5 and seed 3 makes 3.
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 150;
        game::GameState state = game::sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        // Must come before the loop, which takes each empire's seen_vehicles as the measure of
        // what its view may hold.
        rules->updateKnowledge(state);
        for (game::Empire const& empire : state.empires) {
            // The allowed ids come from the full state, not from the view, so the view is checked
            // against a separate source.
            std::set<std::int64_t> allowed(empire.knowledge.seen_vehicles.begin(), empire.knowledge.seen_vehicles.end());
            for (game::Vehicle const& vehicle : state.vehicles)
                if (vehicle.owner == empire.id) allowed.insert(vehicle.id.value);
            Value const view = snapshot(*rules, state, static_cast<std::uint32_t>(empire.id.value), kReduced);
            for (std::int64_t const id : idsOf(*view.find("vehicles"))) {
                EXPECT_TRUE(allowed.count(id) == 1) << "empire " << empire.id.value << " sees vehicle " << id;
                // Ownership is looked up in the full state as well. The null check keeps an id
                // that is not found there from being dereferenced.
                game::Vehicle const* vehicle = state.findVehicle(game::VehicleId{static_cast<std::int32_t>(id)});
                if (vehicle != nullptr && vehicle->owner != empire.id) ++foreignListed;
            }
        }
    }
    EXPECT_GT(foreignListed, 0u);
}

}  // namespace
}  // namespace vastrel::sdk::test
