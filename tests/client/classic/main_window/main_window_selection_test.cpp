// The main window's selection over small hand-built games of the sample
// data set: clicks on sectors, the tags, the steps, the per-frame check of
// what a new state no longer holds and the words lessons read.

#include "client/classic/main_window_state.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;
using game::VehicleId;

// Most tests here spread their ships and objects over these two sectors, so whatever depends on
// sharing a sector, such as fleet mates or tags elsewhere, can be told from what does not.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};
// No test in this suite places anything here, and the click, count and tag checks depend on it
// staying empty.
constexpr Sector kEmpty{0, 12};

// The process-wide "clear_tags_elsewhere" set for one test.
class TagsElsewhere {
public:
    // The initialiser reads the old value before the body overwrites it. The destructor then puts
    // it back, even when a failed ASSERT leaves the test early.
    explicit TagsElsewhere(bool on) : was_(sessionSettings().clear_tags_elsewhere) {
        sessionSettings().clear_tags_elsewhere = on;
    }
    ~TagsElsewhere() { sessionSettings().clear_tags_elsewhere = was_; }
    // A copy would write the saved value back when it is destroyed and so end the setting's scope
    // too early.
    TagsElsewhere(TagsElsewhere const&) = delete;
    TagsElsewhere& operator=(TagsElsewhere const&) = delete;

private:
    bool was_;
};

// Tests build a game with the inherited helpers, call start() once, and then drive the window's
// methods directly, without drawing. Ships and objects are made before start(). Later changes go
// through the reference it returns, because that is the state the window reads by way of ui.
class Selection : public MainWindowState {
protected:
    // Declared before ui, which keeps a raw pointer to it, so it is destroyed after both ui and
    // window.
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;

    // The game built so far becomes the running one (simultaneous turns, so
    // that nothing plays first) with Sol shown; the tests then change the
    // session's state as a new turn would.
    game::GameState& start() {
        state.options.simultaneous = true;
        (void)sessionSettings();
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, SessionMode::Local);
        ui.session = session.get();
        window.shownSystem = kHome;
        // This is the running session's own state. Editing it and then calling validateSelection
        // is how the tests imitate the arrival of a new turn.
        return session->state;
    }

    // The owner is used twice: for the vehicle itself and to choose the warship design it is built
    // from.
    VehicleId ship(Sector at, game::EmpireId owner = kViewer) { return vehicle(owner, warship(owner), at); }

    // Makes a ship busy, so that stepShip passes over it. The tests need only a list that is not
    // empty. The id must exist in live, since the lookup's result is used directly.
    void giveOrders(game::GameState& live, VehicleId id) {
        game::Order order;
        order.kind = 0;
        live.findVehicle(id)->orders.push_back(order);
    }
};

// --- Clicks. ---

TEST_F(Selection, AClickSelectsTheSectorItsOneEntryOrItsList) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    object(game::kObjectPlanet, kThere, "Mars", "Small");
    ship(kThere);
    VehicleId const first = ship(Sector{5, 5});
    VehicleId const second = ship(Sector{5, 5});
    game::FleetId const group = fleet(kViewer, "Home Guard", {first, second});
    // This ship and the one beside Venus are never added to the viewer's seen_vehicles, so clicks
    // must treat both as absent.
    ship(Sector{7, 7}, kOther);
    game::ObjectId const venus = object(game::kObjectPlanet, Sector{8, 8}, "Venus", "Small");
    ship(Sector{8, 8}, kOther);
    start();

    // Expected result of one click. An empty optional means that the window must hold no selection
    // of that kind afterwards, not that the field goes unchecked.
    struct Case {
        char const* what;
        Sector at;
        std::optional<game::ObjectId> object;
        std::optional<VehicleId> vehicle;
        std::optional<game::FleetId> fleet;
        bool list;
    };
    std::vector<Case> const cases{
        {"an empty sector: no entry", kEmpty, {}, {}, {}, false},
        {"one planet", kHere, planet, {}, {}, false},
        {"one of our fleets: its lead member and the fleet", Sector{5, 5}, {}, first, group, false},
        {"a planet and a ship: the list, nothing selected", kThere, {}, {}, {}, true},
        {"an enemy ship not in sight is no entry", Sector{7, 7}, {}, {}, {}, false},
        {"nor beside a planet", Sector{8, 8}, venus, {}, {}, false},
    };
    // The window is not reset between cases, so each click must also remove what the previous one
    // left. Terra has to be gone once the fleet is selected, and the list opened at kThere has to
    // be closed again at 7,7.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        window.selectSector(ui, c.at);
        EXPECT_EQ(window.sector, c.at);
        EXPECT_EQ(window.object, c.object);
        EXPECT_EQ(window.vehicle, c.vehicle);
        EXPECT_EQ(window.fleet, c.fleet);
        EXPECT_EQ(window.listShown, c.list);
        // The list remembers its system along with its sector, and the place must be empty
        // whenever no list is shown.
        EXPECT_EQ(window.listSector, c.list ? std::optional(game::Location{kHome, c.at}) : std::nullopt);
        EXPECT_EQ(window.shownSystem, kHome);
    }

    // The empty sector stays selected but is not marked as holding anything.
    window.selectSector(ui, kEmpty);
    EXPECT_EQ(window.markedSector(), kEmpty);
    EXPECT_FALSE(window.selectedSectorHasContent(ui));
    // With nothing in the selected sector the words fall back to the system. The sector holding a
    // planet and a ship gives "sector" below, although neither entry is selected.
    EXPECT_EQ(window.selectionWords(ui), std::vector<std::string>{"system"});
    window.selectSector(ui, kThere);
    EXPECT_TRUE(window.selectedSectorHasContent(ui));
    // Content means what the viewer can see: an enemy ship out of sight does not count.
    EXPECT_FALSE(window.sectorHasContent(ui, Sector{7, 7}));
    EXPECT_EQ(window.selectionWords(ui), std::vector<std::string>{"sector"});
}

TEST_F(Selection, EachSelectionRaisesTheCountByOne) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    VehicleId const lone = ship(kThere);
    start();

    window.selectSector(ui, kEmpty);
    EXPECT_EQ(window.selectionCount, 1u);
    // The sector, then its one vehicle.
    window.selectSector(ui, kThere);
    // One from the empty sector plus two from this click, since selecting the only entry of a
    // sector counts as a selection of its own.
    EXPECT_EQ(window.selectionCount, 3u);
    EXPECT_EQ(window.vehicle, lone);
    window.selectObject(ui, planet);
    EXPECT_EQ(window.selectionCount, 4u);
    window.selectVehicle(ui, lone);
    EXPECT_EQ(window.selectionCount, 5u);

    // What the state lacks selects nothing and counts nothing.
    std::uint64_t const serial = window.selectionSerial;
    // Ids of 99 lie far beyond the few things this test creates.
    window.selectVehicle(ui, VehicleId{99});
    window.selectObject(ui, game::ObjectId{99});
    EXPECT_EQ(window.selectionCount, 5u);
    EXPECT_EQ(window.selectionSerial, serial);
    EXPECT_EQ(window.vehicle, lone);
}

TEST_F(Selection, ShowingAnotherSystemDropsOnlyTheSector) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Home Guard", {first, second});
    start();
    // Selecting a fleet member sets the vehicle and its fleet together, and both are expected to
    // survive the change of system.
    window.selectVehicle(ui, first);
    window.reportTab = ReportTab::Cargo;
    window.cameFromList = true;

    window.showSystem(kFar);
    EXPECT_EQ(window.shownSystem, kFar);
    // A sector only has meaning within the shown system, so it goes, while the vehicle carries its
    // own location and can stay selected.
    EXPECT_EQ(window.sector, std::nullopt);
    EXPECT_EQ(window.vehicle, first);
    EXPECT_EQ(window.fleet, group);
    EXPECT_EQ(window.reportTab, ReportTab::Cargo);
    EXPECT_TRUE(window.cameFromList);

    // The same system again changes nothing.
    window.sector = kThere;
    window.showSystem(kFar);
    EXPECT_EQ(window.sector, kThere);
}

// --- Tags. ---

TEST_F(Selection, AClickOnAnySectorEmptiesTheTags) {
    // None of these belongs to a fleet, so each toggle below adds exactly one ship.
    std::vector<VehicleId> const three{ship(kHere), ship(kHere), ship(kThere)};
    start();
    // The second click lands on a sector that holds two of the tagged ships, and their tags must
    // go as well.
    for (Sector const at : {kEmpty, kHere}) {
        for (VehicleId const id : three) window.toggleTag(ui, id);
        // Tags keep the order in which they were added. The click of the previous pass must have
        // emptied them, or these toggles would remove ships instead of adding them.
        ASSERT_EQ(window.tags, three);
        window.selectSector(ui, at);
        EXPECT_TRUE(window.tags.empty());
    }
}

TEST_F(Selection, NextShipKeepsTheTagsInTheSectorAndElsewhereUnlessAsked) {
    std::vector<VehicleId> const tagged{ship(kHere), ship(kHere), ship(kHere)};
    VehicleId const beside = ship(kHere);
    VehicleId const away = ship(kThere);
    game::GameState& live = start();
    // The tagged ships are busy in every case, which leaves beside and away as the only possible
    // stops.
    for (VehicleId const id : tagged) giveOrders(live, id);

    // One step to the next ship. What varies is whether that ship shares the tagged ships' sector
    // and whether the option to clear tags elsewhere is on.
    struct Case {
        char const* what;
        bool clearElsewhere;
        VehicleId idle;  // the one ship the step may stop at
        bool kept;
    };
    std::vector<Case> const cases{
        {"in the selected sector", true, beside, true},
        {"elsewhere, the option off", false, away, true},
        {"elsewhere, the option on", true, away, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so the earlier value is back before the next case sets
        // its own.
        TagsElsewhere const option(c.clearElsewhere);
        for (VehicleId const id : {beside, away}) {
            // The state carries over between cases, so both ships are emptied first and then all
            // but the idle one are made busy again.
            live.findVehicle(id)->orders.clear();
            if (id != c.idle) giveOrders(live, id);
        }
        // Each step starts from kHere, which makes beside a ship of the same sector and away a
        // ship of another.
        window.selectVehicle(ui, tagged.front());
        // The first two cases keep their tags. Without this the toggles of the next case would
        // untag the three ships.
        window.tags.clear();
        for (VehicleId const id : tagged) window.toggleTag(ui, id);
        window.stepShip(ui, 1);
        EXPECT_EQ(window.vehicle, c.idle);
        EXPECT_EQ(window.tags, c.kept ? tagged : std::vector<VehicleId>{});
    }
}

TEST_F(Selection, ShiftOnAFleetMemberTagsAndUntagsItsMatesThere) {
    // Shares the sector but not the fleet, so its tag must survive when the fleet's tags are
    // switched on and off.
    VehicleId const loose = ship(kHere);
    std::vector<VehicleId> const members{ship(kHere), ship(kHere), ship(kHere), ship(kHere)};
    fleet(kViewer, "Home Guard", members);
    at(members[3]).location.sector = kThere;  // has moved on alone
    VehicleId const foreign = ship(kHere, kOther);
    start();

    window.toggleTag(ui, loose);
    window.toggleTag(ui, members[1]);
    // Toggling one member adds its mates in fleet order, which puts members[0] ahead of the ship
    // that was clicked. members[3] is left out because it stands in another sector.
    EXPECT_EQ(window.tags, (std::vector<VehicleId>{loose, members[0], members[1], members[2]}));
    // A different member from the one tagged first: any tagged mate takes the whole group off
    // again.
    window.toggleTag(ui, members[2]);
    EXPECT_EQ(window.tags, std::vector<VehicleId>{loose});

    // Another empire's vehicle and an id the state lacks are never tagged.
    window.toggleTag(ui, foreign);
    window.toggleTag(ui, VehicleId{99});
    EXPECT_EQ(window.tags, std::vector<VehicleId>{loose});
}

TEST_F(Selection, TagAllTagsTheViewersVehiclesOfTheSectorAndShowsItsList) {
    VehicleId const foreign = ship(kThere, kOther);
    VehicleId const own = ship(kHere);
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    fleet(kViewer, "Home Guard", {first, second});
    ship(kHere, kOther);
    game::GameState& live = start();
    // Puts the foreign ship in the viewer's sight. It could not be selected below otherwise.
    live.empires[0].knowledge.seen_vehicles.push_back(foreign.value);

    // Only another empire's ships: nothing changes.
    window.selectVehicle(ui, foreign);
    std::uint64_t const serial = window.selectionSerial;
    window.tagAll(ui);
    EXPECT_TRUE(window.tags.empty());
    EXPECT_EQ(window.vehicle, foreign);
    EXPECT_EQ(window.selectionSerial, serial);

    window.selectVehicle(ui, own);
    window.tagAll(ui);
    // Fleet members are tagged one by one beside the lone ship, and the other empire's ship in the
    // same sector is left out.
    EXPECT_EQ(window.tags, (std::vector<VehicleId>{own, first, second}));
    // The list takes the place of the single selection, so no vehicle stays selected while it is
    // shown.
    EXPECT_EQ(window.vehicle, std::nullopt);
    EXPECT_EQ(window.sector, kHere);
    EXPECT_TRUE(window.listShown);
    EXPECT_EQ(window.listSector, (game::Location{kHome, kHere}));

    // Without a listed or selected sector there is nothing to tag.
    window.clearSelection();
    // Emptied by hand, so that any tag found after the next call could only have come from that
    // call.
    window.tags.clear();
    window.tagAll(ui);
    EXPECT_TRUE(window.tags.empty());
}

// --- What a new state no longer holds. ---

TEST_F(Selection, ADestroyedShipClearsTheSelectionAndTagsOfLostShipsGo) {
    VehicleId const doomed = ship(kHere);
    VehicleId const captured = ship(kHere);
    VehicleId const kept = ship(kHere);
    game::GameState& live = start();
    window.selectVehicle(ui, doomed);
    // Assigned directly, past toggleTag, to fix the starting set whatever its rules are.
    window.tags = {doomed, captured, kept};

    // A check against an unchanged state must leave everything alone. This shows that the losses
    // further down come from the changes to the state.
    window.validateSelection(ui);
    EXPECT_EQ(window.vehicle, doomed);

    std::erase_if(live.vehicles, [&](game::Vehicle const& v) { return v.id == doomed; });
    // Looked up after the erase, which moves the remaining vehicles and would leave an earlier
    // pointer wrong. The ship still exists, but only the viewer's own vehicles may stay tagged.
    live.findVehicle(captured)->owner = kOther;
    window.validateSelection(ui);
    EXPECT_EQ(window.vehicle, std::nullopt);
    // The sector is dropped along with the lost ship, while the system on the map stays as it was.
    EXPECT_EQ(window.sector, std::nullopt);
    EXPECT_EQ(window.shownSystem, kHome);
    EXPECT_EQ(window.tags, std::vector<VehicleId>{kept});
}

TEST_F(Selection, ANewStateThatLacksTheSelectionDropsIt) {
    VehicleId const far = ship(kHere);
    // Moved to the other system before the game starts, so that selecting this ship later also
    // shows kFar.
    at(far).location.system = kFar;
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Home Guard", {first, second});
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    game::GameState& live = start();

    // A fleet gone leaves its member selected.
    window.selectVehicle(ui, first);
    ASSERT_EQ(window.fleet, group);
    // Only the fleets go. The member ships remain, so the vehicle must stay selected without a
    // fleet.
    live.fleets.clear();
    window.validateSelection(ui);
    EXPECT_EQ(window.vehicle, first);
    EXPECT_EQ(window.fleet, std::nullopt);

    // An object index past the new galaxy's objects.
    window.selectObject(ui, planet);
    // Terra is the object this test added last, so dropping the last entry leaves its id pointing
    // past the end.
    live.galaxy.objects.edit().pop_back();
    window.validateSelection(ui);
    EXPECT_EQ(window.object, std::nullopt);
    EXPECT_EQ(window.shownSystem, kHome);

    // Fewer systems than the shown one's index: the system goes too.
    window.selectVehicle(ui, far);
    ASSERT_EQ(window.shownSystem, kFar);
    // Removes the last system, kFar, which is both the shown one and the one the selected ship is
    // in.
    live.galaxy.systems.edit().pop_back();
    window.validateSelection(ui);
    EXPECT_EQ(window.shownSystem, game::SystemId::none());
    EXPECT_EQ(window.vehicle, std::nullopt);
    // Not even "system" is left, because no valid system is shown.
    EXPECT_EQ(window.selectionWords(ui), std::vector<std::string>{});

    // A list of a place the state no longer has.
    window.shownSystem = kHome;
    window.listShown = true;
    window.listSector = game::Location{kFar, kHere};
    window.validateSelection(ui);
    EXPECT_FALSE(window.listShown);
    EXPECT_EQ(window.listSector, std::nullopt);
}

TEST_F(Selection, WithoutASessionNothingIsSelected) {
    // A separate window and context that never pass through start(), so there is no session behind
    // them.
    MainWindow alone;
    UiContext none;
    alone.shownSystem = kHome;
    alone.selectSector(none, kHere);
    alone.selectVehicle(none, VehicleId{0});
    alone.toggleTag(none, VehicleId{0});
    alone.stepShip(none, 1);
    alone.validateSelection(none);
    // The sector alone is recorded, since noting a position needs no game state, whereas a vehicle
    // or a tag has to be looked up.
    EXPECT_EQ(alone.sector, kHere);
    EXPECT_EQ(alone.vehicle, std::nullopt);
    EXPECT_TRUE(alone.tags.empty());
    EXPECT_TRUE(alone.selectionWords(none).empty());
    EXPECT_TRUE(vehiclesSeenAt(none, game::Location{kHome, kHere}).empty());
}

// --- Lookups and words. ---

TEST_F(Selection, LookupsFallBackToTheLostVehicles) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    game::ObjectId const bare = object(game::kObjectPlanet, kThere, "Mars", "Small");
    settle(planet, kViewer);
    VehicleId const gone = ship(kHere);
    game::GameState& live = start();
    // Copied by value before the erase, which would invalidate a pointer into the vehicle list.
    game::Vehicle const copy = *live.findVehicle(gone);
    std::erase_if(live.vehicles, [&](game::Vehicle const& v) { return v.id == gone; });
    window.lostVehicles.emplace(gone, copy);

    // The addresses are compared: the lookup must return the stored entry itself, not a copy of
    // it.
    EXPECT_EQ(window.findVehicle(ui, gone), &window.lostVehicles.at(gone));
    EXPECT_EQ(window.findVehicle(ui, VehicleId{99}), nullptr);
    // Set by hand because selectVehicle refuses an id that the state lacks. selectedVehicle looks
    // only at the running state, so it finds nothing even though findVehicle does.
    window.vehicle = gone;
    EXPECT_EQ(window.selectedVehicle(ui), nullptr);

    window.selectObject(ui, planet);
    ASSERT_NE(window.selectedColony(ui), nullptr);
    EXPECT_EQ(window.selectedColony(ui)->planet, planet);
    window.selectObject(ui, bare);
    EXPECT_EQ(window.selectedColony(ui), nullptr);
}

TEST_F(Selection, WordsOfWhatIsSelected) {
    game::ObjectId const rocks = object(game::kObjectAsteroidField, kHere, "Belt", "Small");
    settle(rocks, kViewer);
    game::ObjectId const theirs = object(game::kObjectPlanet, kHere, "Theirs", "Small");
    settle(theirs, kOther);
    game::ObjectId const storm = object(game::kObjectStorm, kThere, "Squall");
    game::ObjectId const star = object(game::kObjectStar, Sector{6, 6}, "Sol Prime");
    game::ObjectId const gate = object(game::kObjectWarpPoint, Sector{1, 1}, "Gate");
    VehicleId const lone = ship(kHere);
    VehicleId const first = ship(kThere);
    VehicleId const second = ship(kThere);
    fleet(kViewer, "Home Guard", {first, second});
    start();

    using Words = std::vector<std::string>;
    window.selectObject(ui, rocks);
    // An asteroid field counts as a planet here, and the viewer's colony on it adds the second
    // word.
    EXPECT_EQ(window.selectionWords(ui), (Words{"planet", "colony"}));
    window.selectObject(ui, theirs);
    // Another empire's colony adds no word.
    EXPECT_EQ(window.selectionWords(ui), Words{"planet"});
    window.selectObject(ui, storm);
    // A selected storm has no word of its own, and it also keeps the fallback to "system" from
    // appearing.
    EXPECT_EQ(window.selectionWords(ui), Words{});
    window.selectObject(ui, star);
    EXPECT_EQ(window.selectionWords(ui), Words{"star"});
    window.selectObject(ui, gate);
    EXPECT_EQ(window.selectionWords(ui), Words{"warp-point"});
    window.selectVehicle(ui, lone);
    EXPECT_EQ(window.selectionWords(ui), Words{"ship"});
    // The second member, not the lead, to show that the fleet word does not depend on rank.
    window.selectVehicle(ui, second);
    EXPECT_EQ(window.selectionWords(ui), (Words{"ship", "fleet"}));
    window.clearSelection();
    EXPECT_EQ(window.selectionWords(ui), Words{"system"});
}

TEST_F(Selection, TheHeldSectorIsMarkedOnlyWhileItsStampHolds) {
    start();
    window.selectSector(ui, kHere);
    // Stamped with the current serial. While the two agree and held is true, this sector is marked
    // in place of the selected one.
    window.heldSector = HeldSector{kThere, window.selectionSerial, true};
    EXPECT_EQ(window.markedSector(), kThere);
    window.heldSector.held = false;
    EXPECT_EQ(window.markedSector(), kHere);
    window.heldSector.held = true;
    // held is still true here, but clearing the selection moves the serial on, so the stamp no
    // longer matches. The selected sector is gone too, which leaves nothing to mark.
    window.clearSelection();
    EXPECT_EQ(window.markedSector(), std::nullopt);
}

TEST_F(Selection, TheStepsSelectTheNextFleetAndColony) {
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    settle(planet, kViewer);
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Home Guard", {first, second});
    start();
    // A tag in a sector other than the colony's, so the last check can tell whether the colony
    // step cleared tags as a click does.
    window.tags = {first};

    // Stepping to a fleet selects its lead ship along with the fleet itself.
    window.stepFleet(ui, 1);
    EXPECT_EQ(window.vehicle, first);
    EXPECT_EQ(window.fleet, group);
    window.stepColony(ui, 1);
    EXPECT_EQ(window.sector, kThere);
    EXPECT_EQ(window.object, planet);
    EXPECT_TRUE(window.tags.empty());  // as by a click
}

}  // namespace
}  // namespace vastrel::client::classic::testing
