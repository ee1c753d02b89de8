// The main window's sector picks over small hand-built games: what a
// clicked sector becomes, the things a pick offers, the requests other
// windows leave, and where the object pick popup stands.

#include "client/classic/main_window_orders.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/main_window/panel_geometry.h"
#include "game/actions/order_kind.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Location;
using game::OrderKind;
using game::Sector;
using game::VehicleId;
using Pick = MainWindow::Pick;
using Candidate = MainWindow::PickCandidate;

constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};
// No test puts a colony or a foreign ship here. It serves as the target with nothing in it and as
// a place to park the viewer's own ship away from the sector being clicked.
constexpr Sector kEmpty{0, 12};

// The tests share one order of steps: place objects and ships, call start() to make the game live,
// then set window.vehicle and drive the pick. Results are read from two ends, the commands in
// sent() and the live state they changed.
class Picking : public MainWindowOrders {
protected:
    // The viewer's attacker waits two sectors off.
    VehicleId attacker;

    // Makes foreign ships visible to empire 0, the viewer. The ids are sorted within one call and
    // then appended, so a second call with lower ids would leave the whole list out of order.
    void seeVehicles(game::GameState& live, std::vector<VehicleId> ids) {
        std::ranges::sort(ids, {}, &VehicleId::value);
        for (VehicleId const id : ids) live.empires[0].knowledge.seen_vehicles.push_back(id.value);
    }

    [[nodiscard]] static Location at(Sector sector) { return Location{kHome, sector}; }

    // Reads the session's state, so it needs start() first, and it dereferences the lookup, so the
    // id must belong to a ship that still exists.
    [[nodiscard]] game::Vehicle const& live(VehicleId id) const { return *session->state.findVehicle(id); }
};

TEST_F(Picking, TheSlugsAndThePromptsOfThePickStarts) {
    EXPECT_EQ(pickSlug(Pick::None), "");
    EXPECT_EQ(pickSlug(Pick::MoveTo), "move-to");
    EXPECT_EQ(pickSlug(Pick::RecoverUnits), "recover-units");
    // Several picks share the slug "location", so a slug alone does not tell which pick is
    // running.
    EXPECT_EQ(pickSlug(Pick::Waypoint), "location");
    EXPECT_EQ(pickSlug(Pick::UntagMinefield), "location");
    EXPECT_EQ(pickSlug(static_cast<Pick>(14)), "");

    MainWindow window;
    window.beginPick(Pick::Patrol, "Patrol");
    // Set by hand to a value other than zero, so that the check below proves that starting another
    // pick resets the count.
    window.patrolPoints = 3;
    // Slots count from zero and the prompt from one, so slot 9 reads as "Set Waypoint 10".
    window.beginSectorPick(Pick::Waypoint, 9);
    EXPECT_EQ(window.pick, Pick::Waypoint);
    EXPECT_EQ(window.pickPrompt, "Set Waypoint 10: pick a sector");
    EXPECT_EQ(window.patrolPoints, 0);
    window.beginSectorPick(Pick::TagMinefield, 0);
    EXPECT_EQ(window.pickPrompt, "Add Tagged Minefield: pick a sector");
    window.beginSectorPick(Pick::UntagMinefield, 0);
    EXPECT_EQ(window.pickPrompt, "Remove Tagged Minefield: pick a sector");
    window.endPick();
    EXPECT_EQ(window.pick, Pick::None);
}

TEST_F(Picking, AMoveToClickAppendsTheMoveAndEndsThePick) {
    VehicleId const mover = ship(kHere);
    start();
    window.vehicle = mover;
    window.beginPick(Pick::MoveTo, "Move To: pick a destination");
    window.completePick(ui, at(kThere));
    EXPECT_EQ(window.pick, Pick::None);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    ASSERT_EQ(live(mover).orders.size(), 1U);
    EXPECT_EQ(live(mover).orders[0].kind, game::orderKindValue(OrderKind::MoveTo));
    EXPECT_EQ(live(mover).orders[0].location, at(kThere));
}

// A foreign colony and two foreign ships in one sector, the viewer's
// attacker elsewhere.
struct AttackCase {
    // Becomes the last part of the generated test's name, so it must be unique and made of
    // characters that googletest accepts there.
    char const* name;
    bool simultaneous;
    bool drone;
    // The answer expected from attackNeedsChoice: false for the ship in a turn-based game, true
    // for the drone there and for the ship in a simultaneous game.
    bool asks;
};

class AttackPick : public Picking, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackPick, TakesTheLowestSlotOrAsks) {
    AttackCase const& kase = GetParam();
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Mars", "Small");
    settle(planet, kOther);
    VehicleId const one = ship(kHere, kOther);
    VehicleId const two = ship(kHere, kThird);
    std::int32_t const hullDesign = kase.drone ? design(kViewer, "Scout Drone", {}, false) : warship(kViewer);
    // The attacker stands in another sector, so the three candidates are the planet and the two
    // foreign ships.
    attacker = vehicle(kViewer, hullDesign, kEmpty);
    game::GameState& game = start(kase.simultaneous);
    // Foreign ships count as candidates once the viewer has seen them. Without this call the
    // planet alone would be offered and the count of three below would fail.
    seeVehicles(game, {one, two});
    window.vehicle = attacker;
    ASSERT_EQ(window.attackNeedsChoice(ui), kase.asks);

    // Taken before the pick starts, this list is the yardstick for both branches: the popup must
    // offer exactly it, and an attack that does not ask must aim at its first entry.
    std::vector<Candidate> const candidates = pickCandidates(ui, Pick::Attack, at(kHere));
    ASSERT_EQ(candidates.size(), 3U);
    window.beginPick(Pick::Attack, "Attack: pick a target");
    window.completePick(ui, at(kHere));
    if (kase.asks) {
        ASSERT_TRUE(window.objectPick);
        EXPECT_EQ(window.objectPick->candidates, candidates);
        EXPECT_EQ(window.objectPick->pick, Pick::Attack);
        // Opening the popup must not send an order yet; the choice is still to be made.
        EXPECT_TRUE(sent().empty());
    } else {
        EXPECT_FALSE(window.objectPick);
        ASSERT_EQ(live(attacker).orders.size(), 1U) << window.orderMessage;
        game::Order const& order = live(attacker).orders[0];
        EXPECT_EQ(order.kind, game::orderKindValue(OrderKind::Attack));
        // A candidate names either an object or a vehicle and leaves the other as none. The order
        // carries both fields, so both are compared.
        EXPECT_EQ(order.object, candidates[0].object.value);
        EXPECT_EQ(order.vehicle, candidates[0].vehicle.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Receivers, AttackPick,
                         ::testing::Values(AttackCase{"TurnBasedShip", false, false, false},
                                           AttackCase{"TurnBasedDrone", false, true, true},
                                           AttackCase{"SimultaneousShip", true, false, true}),
                         [](::testing::TestParamInfo<AttackCase> const& info) { return std::string(info.param.name); });

TEST_F(Picking, CandidatesStandInSlotOrderAndOnlyTheSeenOnesCount) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Mars", "Small");
    settle(planet, kOther);
    game::ObjectId const mine = object(game::kObjectPlanet, kHere, "Terra", "Small");
    settle(mine, kViewer);
    VehicleId const seen = ship(kHere, kOther);
    VehicleId const hidden = ship(kHere, kOther);
    VehicleId const own = ship(kHere);
    game::GameState& game = start();
    // The second foreign ship is left out on purpose, so that it stands in the sector unseen.
    seeVehicles(game, {seen});

    std::vector<Candidate> const attack = pickCandidates(ui, Pick::Attack, at(kHere));
    std::vector<std::int32_t> keys;
    for (Candidate const& candidate : attack) {
        EXPECT_NE(candidate.vehicle, hidden);
        EXPECT_NE(candidate.vehicle, own);
        EXPECT_NE(candidate.object, mine);
        // Ships and objects are ordered together by slot, so the key is read from whichever of the
        // two the candidate names. Checking the ships and the planets apart would miss a wrong
        // mix.
        keys.push_back(candidate.vehicle.isSome() ? game.findVehicle(candidate.vehicle)->slot
                                                  : game.objectSlot(candidate.object));
    }
    // Five things stand in the sector. The hidden ship is unseen, and Terra and the viewer's own
    // ship are no targets, which leaves Mars and the seen ship.
    EXPECT_EQ(attack.size(), 2U);
    EXPECT_TRUE(std::ranges::is_sorted(keys));

    // The same sector gives the opposite choice for a cargo drop: the viewer's planet and ship are
    // offered, the foreign ones are not.
    std::vector<Candidate> const drop = pickCandidates(ui, Pick::DropCargo, at(kHere));
    EXPECT_EQ(drop.size(), 2U);
    EXPECT_TRUE(std::ranges::find(drop, Candidate{mine, VehicleId::none()}) != drop.end());
    EXPECT_TRUE(std::ranges::find(drop, Candidate{game::ObjectId::none(), own}) != drop.end());
}

TEST_F(Picking, AnAttackOnAnEmptySectorAimsAtNothing) {
    VehicleId const mover = ship(kHere);
    start(false);
    window.vehicle = mover;
    window.beginPick(Pick::Attack, "Attack: pick a target");
    window.completePick(ui, at(kEmpty));
    ASSERT_EQ(live(mover).orders.size(), 1U) << window.orderMessage;
    // With no candidate the order is still given. Both targets hold -1, the value for none, and
    // the location alone says where the attack goes.
    EXPECT_EQ(live(mover).orders[0].object, -1);
    EXPECT_EQ(live(mover).orders[0].vehicle, -1);
    EXPECT_EQ(live(mover).orders[0].location, at(kEmpty));
}

TEST_F(Picking, AColonizeClickTakesTheOnePlanetOrAsksAmongSeveral) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    // The asteroid field shares the sector to show that it does not count as a planet to colonize.
    // Terra stays the one candidate, so the click is settled without the popup.
    object(game::kObjectAsteroidField, kHere, "Belt");
    game::ObjectId const first = object(game::kObjectPlanet, kThere, "Mars", "Small");
    game::ObjectId const second = object(game::kObjectPlanet, kThere, "Venus", "Small");
    VehicleId const settler = ship(kEmpty);
    start();
    window.vehicle = settler;
    window.beginPick(Pick::Colonize, "Colonize: pick a planet");
    window.completePick(ui, at(kHere));
    EXPECT_FALSE(window.objectPick);
    // The engine puts the way there before the order.
    ASSERT_FALSE(live(settler).orders.empty()) << window.orderMessage;
    EXPECT_EQ(live(settler).orders.back().kind, game::orderKindValue(OrderKind::Colonize));
    EXPECT_EQ(live(settler).orders.back().object, planet.value);

    window.beginPick(Pick::Colonize, "Colonize: pick a planet");
    window.completePick(ui, at(kThere));
    ASSERT_TRUE(window.objectPick);
    EXPECT_EQ(window.objectPick->candidates,
              (std::vector<Candidate>{{first, VehicleId::none()}, {second, VehicleId::none()}}));
    // Still the one command from the first click: the second click has opened the popup and sent
    // nothing.
    EXPECT_EQ(sent().size(), 1U);
}

TEST_F(Picking, AWarpWithoutAWarpPointEndsSilently) {
    VehicleId const mover = ship(kHere);
    // The sector holds a planet, so the pick has to look for a warp point in particular and not
    // just for any object.
    object(game::kObjectPlanet, kThere, "Mars", "Small");
    start();
    window.vehicle = mover;
    window.beginPick(Pick::Warp, "Warp: pick a warp point");
    window.completePick(ui, at(kThere));
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_FALSE(window.objectPick);
    EXPECT_TRUE(sent().empty());
    // The message stays empty too, so the player sees the pick end without a complaint.
    EXPECT_EQ(window.orderMessage, "");
}

TEST_F(Picking, AWaypointPickNamesAnUnnamedSlotByItsNumber) {
    // A reference to the live state, so the waypoint made by the command can be read through it
    // without fetching the game again.
    game::GameState& game = start();
    window.beginSectorPick(Pick::Waypoint, 9);
    window.completePick(ui, at(kThere));
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    EXPECT_EQ(sentAs<game::cmd::SetWaypoint>(0).slot, 9);
    game::Waypoint const& made = game.empires[0].waypoints[9];
    EXPECT_EQ(made.name, "Waypoint 10");
    EXPECT_EQ(made.location, at(kThere));

    // Named directly in the state, without a command, to show that picking a new sector keeps a
    // name that is already there.
    game.empires[0].waypoints[2].name = "Rally";
    window.beginSectorPick(Pick::Waypoint, 2);
    window.completePick(ui, at(kHere));
    EXPECT_EQ(game.empires[0].waypoints[2].name, "Rally");
}

TEST_F(Picking, AMinefieldTagIsSentOnlyWhenItChangesTheList) {
    game::GameState& game = start();
    // With this sector tagged from the start, tagging it again and untagging one that is not in
    // the list both change nothing, so neither pick may send a command.
    game.empires[0].tagged_minefields.push_back(at(kHere));
    window.beginSectorPick(Pick::TagMinefield, 0);
    window.completePick(ui, at(kHere));
    window.beginSectorPick(Pick::UntagMinefield, 0);
    window.completePick(ui, at(kThere));
    EXPECT_TRUE(sent().empty());

    window.beginSectorPick(Pick::TagMinefield, 0);
    window.completePick(ui, at(kThere));
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(sentAs<game::cmd::TagMinefield>(0), (game::cmd::TagMinefield{at(kThere), true}));
}

TEST_F(Picking, RequestsOfOtherWindowsAreCarriedOutAndCleared) {
    VehicleId const mover = ship(kHere);
    start();
    std::vector<Location> picked;
    ui.selectVehicleRequest = mover;
    ui.pickLocation = [&picked](Location location) { picked.push_back(location); };
    // Moves the requests out of ui into the window. They must be empty afterwards, or the next
    // call would carry them out a second time.
    window.applyRequests(ui);
    EXPECT_EQ(window.vehicle, mover);
    EXPECT_EQ(window.pick, Pick::Location);
    // The fallback used when the asking window left no prompt of its own.
    EXPECT_EQ(window.pickPrompt, "Pick a location");
    EXPECT_FALSE(ui.selectVehicleRequest);
    EXPECT_FALSE(ui.pickLocation);

    window.completePick(ui, at(kThere));
    window.completePick(ui, at(kHere));  // no pick: nothing is called again
    EXPECT_EQ(picked, (std::vector<Location>{at(kThere)}));

    ui.pickLocation = [](Location) {};
    ui.pickPrompt = "Set Rally: pick a sector";
    ui.showSystem = ShowSystemRequest{kFar, true};
    // Filled beforehand so that clearing the tags on a change of system shows as a real change.
    window.tags = {mover};
    window.applyRequests(ui);
    EXPECT_EQ(window.pickPrompt, "Set Rally: pick a sector");
    EXPECT_EQ(window.shownSystem, kFar);
    EXPECT_TRUE(window.reportBlank);
    EXPECT_TRUE(window.tags.empty());
    EXPECT_TRUE(window.tagsChanged);
    EXPECT_FALSE(window.vehicle);
    EXPECT_TRUE(ui.pickPrompt.empty());
    EXPECT_FALSE(ui.showSystem);

    // A sector request goes further than a system request: besides showing the system, it selects
    // the ship standing in that sector.
    ui.showSector = at(kHere);
    window.applyRequests(ui);
    EXPECT_EQ(window.shownSystem, kHome);
    EXPECT_EQ(window.vehicle, mover);
}

TEST_F(Picking, ALocationPickEndedUnpickedCallsItsCancelOnceAndAPickDoesNot) {
    start();
    int picked = 0;
    int cancelled = 0;
    auto const ask = [&] {
        ui.pickLocation = [&picked](Location) { ++picked; };
        ui.pickCancelled = [&cancelled] { ++cancelled; };
        window.applyRequests(ui);
        // The callback now belongs to the window's running pick, so a later pick cannot pick it up
        // from ui by accident.
        EXPECT_FALSE(ui.pickCancelled);
    };
    ask();
    window.endPick();
    // The second call finds no pick to end and must not report the cancel again.
    window.endPick();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(picked, 0);

    ask();
    window.completePick(ui, at(kThere));
    window.endPick();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(cancelled, 1) << "a picked location is no cancel";

    ask();
    // Starting another pick drops the callback without calling it, so the count stays at 1 through
    // both this call and the endPick after it.
    window.beginSectorPick(Pick::Waypoint, 1);
    window.endPick();
    EXPECT_EQ(cancelled, 1) << "a pick that replaced it ends on its own";
}

TEST_F(Picking, CancellingTheDropCargoListDropsNothingAndAsksNothing) {
    game::ObjectId const mine = object(game::kObjectPlanet, kHere, "Terra", "Small");
    settle(mine, kViewer);
    VehicleId const carrier = ship(kHere);
    // A second ship of the viewer's gives the drop several possible receivers. With the planet and
    // the carrier itself, that makes the three candidates counted below.
    ship(kHere);
    start();
    window.vehicle = carrier;
    // A cargo word of zero means that the list was cancelled, so it has to be caught before the
    // sector's candidates are looked at.
    window.dropCargoAt(ui, at(kHere), 0);
    EXPECT_FALSE(window.objectPick);
    EXPECT_TRUE(sent().empty());

    window.dropCargoAt(ui, at(kHere), 0x100 + 1);
    ASSERT_TRUE(window.objectPick);
    // The popup keeps the whole word, so the cargo chosen earlier is still known when a receiver
    // is picked.
    EXPECT_EQ(window.objectPick->cargoWord, 0x101);
    EXPECT_EQ(window.objectPick->candidates.size(), 3U);
}

TEST_F(Picking, ThePopupStaysOnTheScreen) {
    PanelGeometry const geometry = panelsFor(classicLayout(false), 0, 1024);
    ClassicPoint const inside = objectPickCorner(geometry, Sector{2, 2});
    // The popup's corner sits at the right edge of the clicked sector, level with its top: for
    // column 2 that is three sector widths from the grid's origin.
    EXPECT_FLOAT_EQ(inside.x, geometry.gridOrigin.x + 3 * geometry.sectorSize);
    EXPECT_FLOAT_EQ(inside.y, geometry.gridOrigin.y + 2 * geometry.sectorSize);
    ClassicPoint const corner = objectPickCorner(geometry, Sector{12, 12});
    // At most 768 - 253 = 515, so that a popup opened from a low row moves up to fit.
    EXPECT_FLOAT_EQ(corner.y, std::min(geometry.gridOrigin.y + 12 * geometry.sectorSize, 768.0F - 253));
    PanelGeometry narrow = geometry;
    // Leaves 100 units to the right of the last column, less than the 248 the popup needs, so its
    // corner has to move left. Column 0 has room enough and keeps its usual place.
    narrow.visibleRight = geometry.gridOrigin.x + 13 * geometry.sectorSize + 100;
    EXPECT_FLOAT_EQ(objectPickCorner(narrow, Sector{12, 0}).x, narrow.visibleRight - 248);
    EXPECT_FLOAT_EQ(objectPickCorner(narrow, Sector{0, 0}).x, geometry.gridOrigin.x + geometry.sectorSize);

    PanelGeometry tiny = geometry;
    ClassicLayout short_layout = classicLayout(false);
    short_layout.height = 200;
    // The geometry holds a pointer to the layout, so the changed copy must live as long as tiny is
    // used.
    tiny.layout = &short_layout;
    // A height of 200 would give 200 - 253 = -53; the corner stops at the top of the screen
    // instead.
    EXPECT_FLOAT_EQ(objectPickCorner(tiny, Sector{12, 12}).y, 0);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
