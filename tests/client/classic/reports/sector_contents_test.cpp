// What a sector shows and lists for the viewer, on small games of the
// sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/reports/sector_list.h"
#include "client/classic/reports/sector_marks.h"
#include "client/classic/reports/sector_objects.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// Follows the way from the game state to what the sector panel shows. First the objects and
// vehicles the viewer may know of are picked, then sectorMarks condenses them into one picture
// with flags or a lead vehicle and count, and sectorEntries turns them into sorted rows. marksOf
// and entriesOf run these steps for kHere, and a foreign vehicle needs a call of inSight first to
// get through seen. Tests that pass pointers(ids) skip that filter. Loops that create objects or
// vehicles give each case its own sector, because what one case adds stays in the state for the
// next.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};

// The helpers take the viewer's knowledge from empires[0], so they fit kViewer and no other
// empire.
class SectorContents : public MainWindowState {
protected:
    // What the viewer's knowledge lets the panel be given: its own vehicles
    // and the foreign ones in sight this turn.
    std::vector<game::Vehicle const*> seen(std::vector<game::VehicleId> const& ids) const {
        std::vector<game::Vehicle const*> list;
        game::EmpireKnowledge const& knowledge = state.empires[0].knowledge;
        for (game::VehicleId const id : ids) {
            // Each id must belong to a vehicle in the state, as the result is used without a
            // check. The list keeps the order of the ids, on which the tests of ties depend.
            game::Vehicle const* const vehicle = state.findVehicle(id);
            if (vehicle->owner == kViewer || knowledge.hasVehicleInView(id)) list.push_back(vehicle);
        }
        return list;
    }

    // Adds to the viewer's list of seen vehicles, which is what lets seen pass a foreign vehicle.
    // Ids stay there until the test ends.
    void inSight(std::vector<game::VehicleId> const& ids) {
        for (game::VehicleId const id : ids) state.empires[0].knowledge.seen_vehicles.push_back(id.value);
    }

    // The default cell of 24 has room for two flags of full width; a third owner already makes
    // them narrower.
    SectorMarks marksOf(std::vector<game::VehicleId> const& ids, std::int32_t cell = 24) const {
        std::vector<game::ObjectId> const objects = visibleObjects(rules, state, kViewer, kHome, kHere);
        std::vector<game::Vehicle const*> const vehicles = seen(ids);
        return sectorMarks(rules, state, kViewer, objects, vehicles, cell);
    }

    std::vector<SectorEntry> entriesOf(std::vector<game::VehicleId> const& ids) const {
        std::vector<game::ObjectId> const objects = visibleObjects(rules, state, kViewer, kHome, kHere);
        std::vector<game::Vehicle const*> const vehicles = seen(ids);
        return sectorEntries(rules, state, kViewer, objects, vehicles);
    }

    // The fields are object, vehicle and fleet, and a default id means none. A fleet's row
    // therefore has no object, its leading vehicle second and the fleet third.
    static SectorEntry objectRow(game::ObjectId id) { return {id, {}, {}}; }
    static SectorEntry vehicleRow(game::VehicleId id) { return {{}, id, {}}; }
};

// --- Objects. ---

TEST_F(SectorContents, ObjectsOnlyOfAnExploredSystemAndAKnownViewer) {
    game::ObjectId const near = object(game::kObjectPlanet, kHere, "Near", "Small");
    game::ObjectId const elsewhere = object(game::kObjectPlanet, kThere, "Elsewhere", "Small");
    // Lies in the same sector numbers as Near but in another system, so a search that compared
    // sectors alone would find it too.
    object(game::kObjectPlanet, kHere, "Far", "Large", kFar);

    struct Case {
        char const* what;
        game::EmpireId viewer;
        game::SystemId system;
        // Without a sector the whole system is asked for.
        std::optional<Sector> sector;
        std::vector<game::ObjectId> objects;
    };
    std::vector<Case> const cases{
        {"the whole explored system", kViewer, kHome, std::nullopt, {near, elsewhere}},
        {"one sector of it", kViewer, kHome, kHere, {near}},
        {"a system not explored", kViewer, kFar, std::nullopt, {}},
        {"no system", kViewer, game::SystemId::none(), std::nullopt, {}},
        {"a system beyond the galaxy", kViewer, game::SystemId{7}, std::nullopt, {}},
        {"no viewer", game::EmpireId::none(), kHome, std::nullopt, {}},
        {"a viewer beyond the empires", game::EmpireId{9}, kHome, std::nullopt, {}},
        {"another empire that explored nothing", kOther, kHome, std::nullopt, {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(visibleObjects(rules, state, c.viewer, c.system, c.sector), c.objects) << c.what;
        // sectorPlanets needs a definite sector, so the cases for a whole system cannot be put to
        // it. Both functions agree here because the object in the sector is a planet.
        if (c.sector) {
            EXPECT_EQ(sectorPlanets(state, c.viewer, game::Location{c.system, *c.sector}), c.objects) << c.what;
        }
    }
    EXPECT_TRUE(sectorPlanets(state, kViewer, game::Location{kFar, kHere}).empty());
    EXPECT_TRUE(sectorPlanets(state, kOther, game::Location{kHome, kHere}).empty());
}

// The star and the asteroid field are left out, and slots decide the order of the rest. Raising
// the first planet's slot to 90 puts it behind the second, so an order by id would fail.
TEST_F(SectorContents, SectorPlanetsKeepPlanetsBySlot) {
    game::ObjectId const star = object(game::kObjectStar, kHere, "Sun");
    game::ObjectId const first = object(game::kObjectPlanet, kHere, "First", "Small");
    object(game::kObjectAsteroidField, kHere, "Belt", "Small");
    game::ObjectId const second = object(game::kObjectPlanet, kHere, "Second", "Large");
    (void)star;
    state.galaxy.objects.edit()[static_cast<std::size_t>(first.value)].slot = 90;
    EXPECT_EQ(sectorPlanets(state, kViewer, game::Location{kHome, kHere}),
              (std::vector<game::ObjectId>{second, first}));
}

// Names match without regard to case, so "large" ranks 4 like "Large", and two names may share a
// rank, as Huge and Shell World do. A size the rules do not know ranks 0, and so does an object of
// another kind even when its size is a known name.
TEST_F(SectorContents, SizeRankIsTheRulesSizeOfAPlanet) {
    struct Case {
        std::uint8_t kind;
        char const* size;
        std::int32_t rank;
    };
    std::vector<Case> const cases{
        {game::kObjectPlanet, "Tiny", 1},        {game::kObjectPlanet, "Large", 4},
        {game::kObjectPlanet, "Huge", 5},        {game::kObjectPlanet, "Shell World", 5},
        {game::kObjectPlanet, "large", 4},       {game::kObjectPlanet, "Enormous", 0},
        {game::kObjectPlanet, "", 0},            {game::kObjectAsteroidField, "Large", 0},
        {game::kObjectStar, "Huge", 0},          {game::kObjectWarpPoint, "", 0},
    };
    for (Case const& c : cases) {
        game::Object made;
        made.kind = c.kind;
        made.size = c.size;
        // The kind is an 8-bit type that a stream would print as a character; int{} makes the
        // message show a number.
        EXPECT_EQ(planetSizeRank(rules, made), c.rank) << int{c.kind} << " " << c.size;
    }
}

// Only a strictly higher rank takes the place of an earlier object. A Tiny planet (1) beats the
// warp point (0) before it, whereas a Large asteroid field ranks 0 and leaves the star in place.
// The planet field can thus hold a star when nothing in the sector has a rank.
TEST_F(SectorContents, TheSectorShowsItsLargestPlanetTheFirstOnATie) {
    struct Object {
        std::uint8_t kind;
        char const* size;
    };
    struct Case {
        char const* what;
        std::vector<Object> objects;
        std::size_t shown;
    };
    std::vector<Case> const cases{
        {"a Small planet and a Large moon", {{game::kObjectPlanet, "Small"}, {game::kObjectPlanet, "Large"}}, 1},
        {"two Large planets", {{game::kObjectPlanet, "Large"}, {game::kObjectPlanet, "Large"}}, 0},
        {"a star alone", {{game::kObjectStar, ""}}, 0},
        {"a warp point and a Tiny planet", {{game::kObjectWarpPoint, ""}, {game::kObjectPlanet, "Tiny"}}, 1},
        {"a Large asteroid field after a star", {{game::kObjectStar, ""}, {game::kObjectAsteroidField, "Large"}}, 0},
    };
    std::uint8_t column = 0;
    for (Case const& c : cases) {
        // A sector of its own for each case.
        Sector const sector{column++, 10};
        std::vector<game::ObjectId> ids;
        for (Object const& o : c.objects) ids.push_back(object(o.kind, sector, "Object", o.size));
        std::vector<game::ObjectId> const objects = visibleObjects(rules, state, kViewer, kHome, sector);
        // The index in shown counts in order of creation, so the visible objects must come in that
        // order too. A mismatch stops the test here.
        ASSERT_EQ(objects, ids) << c.what;
        SectorMarks const marks = sectorMarks(rules, state, kViewer, objects, {}, 24);
        ASSERT_TRUE(marks.planet) << c.what;
        EXPECT_EQ(*marks.planet, ids[c.shown]) << c.what;
        EXPECT_EQ(marks.objects, c.objects.size()) << c.what;
        // Objects without owned vehicles or colonies bring no owner, and so no flags.
        EXPECT_FALSE(marks.flags) << c.what;
    }
}


// --- Flags. ---

TEST(FlagWidth, TheCellIsSharedWhenTenPixelsEachDoNotFit) {
    struct Case {
        std::int32_t owners;
        std::int32_t cell;
        std::int32_t width;
    };
    // The width is the cell divided by the owners, rounded down and capped at 10: 29 / 3 gives 9,
    // 30 / 3 gives 10 and 40 / 3 = 13 is cut to 10. No owners gives 10 without a division by zero.
    std::vector<Case> const cases{{3, 24, 8}, {3, 40, 10}, {3, 30, 10}, {3, 29, 9},
                                  {1, 7, 7},  {2, 19, 9},  {0, 5, 10},  {4, 10, 2}};
    for (Case const& c : cases) EXPECT_EQ(flagWidth(c.owners, c.cell), c.width) << c.owners << " in " << c.cell;
}

TEST_F(SectorContents, SeveralOwnersOrOwnersBesideAnObjectGetFlags) {
    std::int32_t const ship = warship(kViewer);
    // The third empire's ship is first in the list, so the expected order of owners cannot come
    // from the order of input.
    std::vector<game::VehicleId> const ids{vehicle(kThird, warship(kThird), kHere),
                                           vehicle(kViewer, ship, kHere), vehicle(kOther, warship(kOther), kHere),
                                           vehicle(kViewer, ship, kHere)};
    inSight(ids);
    for (std::int32_t const cell : {24, 40}) {
        SectorMarks const marks = marksOf(ids, cell);
        EXPECT_TRUE(marks.flags);
        EXPECT_EQ(marks.flagWidth, cell == 24 ? 8 : 10);
        using Owner = std::pair<game::EmpireId, std::uint32_t>;
        // One entry for each owner with the number of its vehicles: the viewer's two ships are
        // counted together although they are apart in the list.
        EXPECT_EQ(marks.owners, (std::vector<Owner>{{kViewer, 2}, {kOther, 1}, {kThird, 1}}));
        // Flags take the place of the lead vehicle and its count; the two kinds of marks do not
        // appear together.
        EXPECT_FALSE(marks.leadVehicle);
        EXPECT_FALSE(marks.count);
    }

    object(game::kObjectPlanet, kHere, "Rock", "Small");
    // The viewer's ship alone would be shown as the lead vehicle. The planet beside it turns the
    // mark into a flag, and one owner in a cell of 24 gets the full 10 pixels.
    SectorMarks const beside = marksOf({ids[1]});
    EXPECT_TRUE(beside.flags);
    EXPECT_EQ(beside.flagWidth, 10);
    EXPECT_FALSE(beside.leadVehicle);
}

// --- Counts. ---

TEST_F(SectorContents, OneOwnersStackShowsItsLeadAndCount) {
    std::int32_t const fighters = design(kViewer, "Light Fighter", {}, false);
    std::int32_t const corvette = warship(kViewer, "Corvette");
    std::int32_t const cruiser = warship(kViewer, "Cruiser");
    std::int32_t const theirs = warship(kOther, "Corvette");

    // lead is an index into vehicles. An empty count means that no number is shown, which is not
    // the same as a count of 1.
    struct Case {
        char const* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> vehicles;  // design and count
        std::size_t lead;
        std::optional<std::int32_t> count;
        bool unitGroup;
    };
    // A lone unit group shows how many units it holds, even a single one, and a lone ship shows no
    // number. With several vehicles the number is that of the vehicles, so six fighters in one
    // group beside a ship give 2 and not 7. The larger hull leads, the first one on a tie, and a
    // ship leads before a unit group.
    std::vector<Case> const cases{
        {"six fighters in one group", {{fighters, 6}}, 0, 6, true},
        {"one fighter", {{fighters, 1}}, 0, 1, true},
        {"one ship", {{corvette, 1}}, 0, std::nullopt, false},
        {"two ships, the larger hull second", {{corvette, 1}, {cruiser, 1}}, 1, 2, false},
        {"two ships of one hull", {{cruiser, 1}, {cruiser, 1}}, 0, 2, false},
        {"a fighter group before a ship", {{fighters, 6}, {corvette, 1}}, 1, 2, false},
    };
    std::uint8_t column = 0;
    for (Case const& c : cases) {
        Sector const sector{column++, 11};
        std::vector<game::VehicleId> ids;
        for (auto const& [made, count] : c.vehicles) ids.push_back(vehicle(kViewer, made, sector, {}, count));
        // No objects are passed, so one owner's vehicles cannot turn into flags.
        SectorMarks const marks = sectorMarks(rules, state, kViewer, {}, pointers(ids), 24);
        EXPECT_FALSE(marks.flags) << c.what;
        EXPECT_EQ(marks.leadVehicle, ids[c.lead]) << c.what;
        EXPECT_EQ(marks.count, c.count) << c.what;
        EXPECT_EQ(marks.unitGroup, c.unitGroup) << c.what;
        EXPECT_FALSE(marks.fleetMark) << c.what;
    }

    // The fleet mark is the viewer's own; the cloak ring anyone's.
    game::VehicleId const ours = vehicle(kViewer, corvette, Sector{1, 12});
    fleet(kViewer, "Home Guard", {ours});
    EXPECT_TRUE(sectorMarks(rules, state, kViewer, {}, pointers({ours}), 24).fleetMark);
    game::VehicleId const other = vehicle(kOther, theirs, Sector{2, 12});
    fleet(kOther, "Raiders", {other});
    // The cloaked ship is handed over directly. sectorMarks does not filter by sight itself but
    // marks what it is given, so the caller must leave out what the viewer cannot see.
    at(other).status = game::kVehicleCloaked;
    SectorMarks const foreign = sectorMarks(rules, state, kViewer, {}, pointers({other}), 24);
    EXPECT_FALSE(foreign.fleetMark);
    EXPECT_TRUE(foreign.cloaked);
}

// The fixture's filter drops the ship, since it is foreign and not among the seen vehicles. The
// same calls after inSight show it, which proves that the knowledge alone made the difference.
TEST_F(SectorContents, AnUndetectedShipShowsNothing) {
    game::VehicleId const hidden = vehicle(kOther, warship(kOther), kHere);
    SectorMarks const marks = marksOf({hidden});
    EXPECT_TRUE(marks.owners.empty());
    EXPECT_FALSE(marks.leadVehicle);
    EXPECT_TRUE(entriesOf({hidden}).empty());

    inSight({hidden});
    EXPECT_EQ(marksOf({hidden}).leadVehicle, hidden);
    EXPECT_EQ(entriesOf({hidden}), std::vector<SectorEntry>{vehicleRow(hidden)});
}

// --- Rows. ---

TEST_F(SectorContents, TheViewersFleetIsOneRowLedByItsLowestSlot) {
    std::int32_t const ship = warship(kViewer);
    game::VehicleId const a = vehicle(kViewer, ship, kHere, "Able");
    game::VehicleId const b = vehicle(kViewer, ship, kHere, "Baker");
    game::VehicleId const c = vehicle(kViewer, ship, kHere, "Charlie");
    game::FleetId const ours = fleet(kViewer, "Red Fleet", {a, b, c});
    // The slots go against the order of creation: Baker leads with 10 although Able was made
    // first.
    at(a).slot = 50;
    at(b).slot = 10;
    at(c).slot = 40;

    EXPECT_EQ(entriesOf({a, b, c}), (std::vector<SectorEntry>{{{}, b, ours}}));
    // Of the listed members only.
    EXPECT_EQ(entriesOf({a, c}), (std::vector<SectorEntry>{{{}, c, ours}}));
    // Beside a vehicle of no fleet, which sorts after the fleet's row.
    game::VehicleId const loner = vehicle(kViewer, ship, kHere, "Aardvark");
    // By name Aardvark would come first, but being in a fleet counts before the name.
    EXPECT_EQ(entriesOf({a, loner, c}), (std::vector<SectorEntry>{{{}, c, ours}, vehicleRow(loner)}));
}

// Both ships are in sight and in one fleet, yet each gets a row of its own with no fleet id, so
// the list does not give away how another empire groups its ships.
TEST_F(SectorContents, AnotherEmpiresFleetIsNeverMerged) {
    std::int32_t const ship = warship(kOther);
    game::VehicleId const a = vehicle(kOther, ship, kHere, "Alpha");
    game::VehicleId const b = vehicle(kOther, ship, kHere, "Bravo");
    fleet(kOther, "Raiders", {a, b});
    inSight({a, b});
    EXPECT_EQ(entriesOf({a, b}), (std::vector<SectorEntry>{vehicleRow(a), vehicleRow(b)}));
}

TEST_F(SectorContents, ObjectRowsSortByStoredNameAndKnownOwner) {
    // A warp point's stored name, not the name the viewer knows it by.
    game::ObjectId const gate = object(game::kObjectWarpPoint, kHere, "Omega Gate");
    game::ObjectId const pluto = object(game::kObjectPlanet, kHere, "Pluto", "Small");
    game::ObjectId const alpha = object(game::kObjectPlanet, kHere, "Alpha", "Small");
    // Makes sure the two names differ. Sorted as "Warp Point" the gate would follow Pluto, while
    // "Omega Gate" puts it between Alpha and Pluto.
    ASSERT_EQ(state.warpPointName(kViewer, gate), "Warp Point");

    struct Case {
        char const* what;
        game::EmpireId alphaOwner;  // none: no colony
        std::vector<game::ObjectId> order;
    };
    // Owner comes before name. The viewer's colony sends Alpha behind both unowned rows, but a
    // colony of the other empire that the viewer has not detected leaves the order as it was, so
    // the list does not reveal it.
    std::vector<Case> const cases{
        {"no colony", game::EmpireId::none(), {alpha, gate, pluto}},
        {"an undetected colony sorts as unowned", kOther, {alpha, gate, pluto}},
        {"the viewer's colony sorts after the unowned", kViewer, {gate, pluto, alpha}},
    };
    for (Case const& c : cases) {
        // Removes the colony the case before may have left; colonies are indexed by the object's
        // id.
        state.colonies[static_cast<std::size_t>(alpha.value)].reset();
        if (c.alphaOwner.isSome()) settle(alpha, c.alphaOwner);
        std::vector<SectorEntry> expected;
        for (game::ObjectId const id : c.order) expected.push_back(objectRow(id));
        EXPECT_EQ(entriesOf({}), expected) << c.what;
    }
}

// All ships here have the same owner and hull and no fleet, so the name alone decides. Names are
// compared in upper case, and equal ones keep their place, which needs a stable sort.
TEST_F(SectorContents, VehicleNamesSortInUpperCaseKeepingTies) {
    std::int32_t const ship = warship(kOther);
    struct Case {
        char const* what;
        std::vector<std::string> names;  // in id order
        std::vector<std::size_t> order;
    };
    // The first byte of the accented name is 0xC3, or 195, and so lies after Z at 90; compared as
    // a signed char it would be negative and come first. That literal is split in two because the
    // c of "clair" is a hex digit and would be read as part of the escape.
    std::vector<Case> const cases{
        {"names equal but for case keep input order", {"scout", "SCOUT", "Scout"}, {0, 1, 2}},
        {"a prefix sorts first", {"Scout II", "Scout"}, {1, 0}},
        {"upper case letters compare as such", {"zed", "Able", "mid"}, {1, 2, 0}},
        {"bytes beyond ASCII compare unsigned", {"\xC3\x89" "clair", "Zulu"}, {1, 0}},
    };
    std::uint8_t column = 0;
    for (Case const& c : cases) {
        Sector const sector{column++, 12};
        std::vector<game::VehicleId> ids;
        for (std::string const& name : c.names) ids.push_back(vehicle(kOther, ship, sector, name));
        // Ships of earlier cases stay in sight, but seen looks only at the ids it is given, so
        // they add no rows.
        inSight(ids);
        std::vector<SectorEntry> expected;
        for (std::size_t const i : c.order) expected.push_back(vehicleRow(ids[i]));
        EXPECT_EQ(sectorEntries(rules, state, kViewer, {}, seen(ids)), expected) << c.what;
    }
}

// In each pair the fields before the deciding one are equal, and those after it that differ speak
// for the second key. A comparison that took the fields in another order would therefore turn at
// least one pair round. An owner of 0 means none and comes before the empires.
TEST(ListOrder, FieldsDecideInTurn) {
    auto key = [](bool object, bool inFleet, std::uint32_t fleet, std::uint64_t owner, bool unit, std::uint32_t hull,
                  std::string name) { return ListOrderKey{object, inFleet, fleet, owner, unit, hull, std::move(name)}; };
    struct Case {
        char const* what;
        ListOrderKey first;
        ListOrderKey second;
    };
    std::vector<Case> const cases{
        {"objects first", key(true, false, 0, 9, false, 0, "Z"), key(false, true, 9, 0, false, 0, "A")},
        {"rows in a fleet before rows in none", key(false, true, 1, 9, true, 9, "Z"),
         key(false, false, 0, 0, false, 0, "A")},
        {"the higher fleet first", key(false, true, 7, 9, true, 9, "Z"), key(false, true, 3, 0, false, 0, "A")},
        {"no owner first, then by empire", key(false, false, 0, 1, true, 9, "Z"),
         key(false, false, 0, 2, false, 0, "A")},
        {"ships and bases before units", key(false, false, 0, 1, false, 9, "Z"),
         key(false, false, 0, 1, true, 0, "A")},
        {"the lower hull first", key(false, false, 0, 1, false, 2, "Z"), key(false, false, 0, 1, false, 3, "A")},
        {"then the name", key(false, false, 0, 1, false, 2, "A"), key(false, false, 0, 1, false, 2, "AB")},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(listsBefore(c.first, c.second)) << c.what;
        // Asked the other way round too, since a comparison that said true both ways would pass
        // the first check.
        EXPECT_FALSE(listsBefore(c.second, c.first)) << c.what;
    }
    // Equal keys must not come before each other; the standard sorts require this of their
    // comparison.
    ListOrderKey const same = key(false, false, 0, 1, false, 2, "A");
    EXPECT_FALSE(listsBefore(same, same));
}

// The name in the key is the one passed in, put in upper case, and not the vehicle's own "Wasps".
// The group's count of 4 has no part in the key.
TEST_F(SectorContents, OrderKeyOfAVehicle) {
    std::int32_t const fighters = design(kOther, "Light Fighter", {}, false);
    game::VehicleId const group = vehicle(kOther, fighters, kHere, "Wasps", 4);
    ListOrderKey const key = vehicleOrderKey(rules, state, at(group), "Swarm b");
    EXPECT_EQ(key, (ListOrderKey{false, false, 0, 2, true, hull("Light Fighter"), "SWARM B"}));

    game::VehicleId const ship = vehicle(kViewer, warship(kViewer, "Cruiser"), kHere, "Ship");
    game::FleetId const held = fleet(kViewer, "F", {ship});
    // Without its design the ship counts as no unit and gets hull 0, while fleet and owner still
    // come from the vehicle, so the key stays usable.
    at(ship).design = 999;  // a design the state lacks
    EXPECT_EQ(vehicleOrderKey(rules, state, at(ship), "F"),
              (ListOrderKey{false, true, static_cast<std::uint32_t>(held.value), 1, false, 0, "F"}));
}

// The lower hull goes first, so both Corvettes stand before the Cruiser although its name Alpha
// sorts before beta. Within the Corvettes the name decides.
TEST_F(SectorContents, FleetMembersStandInListOrder) {
    game::VehicleId const cruiser = vehicle(kViewer, warship(kViewer, "Cruiser"), kHere, "Alpha");
    game::VehicleId const beta = vehicle(kViewer, warship(kViewer, "Corvette"), kHere, "beta");
    game::VehicleId const able = vehicle(kViewer, warship(kViewer, "Corvette"), kHere, "Able");
    game::VehicleId const away = vehicle(kViewer, warship(kViewer, "Corvette"), kHere, "Aaron");
    game::FleetId const id = fleet(kViewer, "Blue", {cruiser, beta, able, away});
    // Aaron would be first by name and is still on the fleet's list of members, but a member in
    // another sector is left out.
    at(away).location.sector = kThere;  // no longer with the fleet
    EXPECT_EQ(fleetMembersInOrder(rules, state, *state.fleet(id)), (std::vector<game::VehicleId>{able, beta, cruiser}));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
