/*
 * Checks what empireView leaves in the copy of the game state it makes for one viewer. The fixture
 * fills nearly every field that could leak with a value other than its default, so an empty field
 * in the view means that it was removed. What a viewer gets depends on ownership, explored
 * systems, sightings, treaties and the sees seam, and the tests change these one at a time. Lists
 * that other records index keep their length, with blanks in place of hidden entries. The last
 * test compares the source state before and after.
 */
#include "game/turn/empire_view.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// Empire 0 looks at a galaxy of two systems, of which it has explored the
// first: there empire 1 has a colony it sees (object 0) and one it does not
// (object 1) beside its own (object 2); empire 2's colony lies in the
// unexplored second system (object 3).
struct View : ::testing::Test {
    // The log comes before the seams that write to it, and the seams before the guard that
    // installs them. The constructor later sets the sees seam that decides which objects are
    // visible.
    Log log;
    RecordingSeams seams{log};
    ScopedTurnSeams installed{seams};
    GameState state;
    // Ids are kept because a view leaves vehicles out, so a vehicle's position in the list can
    // change.
    VehicleId own, seenForeign, unseenForeign;

    View() {
        state = turnState({kHuman, kComputer, kHuman});
        // Removes the vehicles that turnState made, so the three added below are the only ones.
        state.vehicles.clear();
        System second;
        second.id = SystemId{1};
        second.name = "Far";
        state.galaxy.systems.edit().push_back(second);
        // Read side by side: object i lies in systems[i] and its colony belongs to owners[i]. For
        // i = 3 that is system 1 and empire 2.
        std::int32_t const systems[] = {0, 0, 0, 1};
        std::int32_t const owners[] = {1, 1, 0, 2};
        for (int i = 0; i < 4; ++i) {
            ObjectId const planet = state.addObject(Object{}, SystemId{systems[i]});
            Colony colony;
            colony.planet = planet;
            colony.owner = EmpireId{owners[i]};
            // From here on each list gets one entry, so a test can tell a list that was emptied
            // from one that was empty all along.
            colony.facilities = {3};
            colony.cargo.population.push_back(PopulationGroup{EmpireId{owners[i]}, 5});
            colony.population.push_back(PopulationGroup{EmpireId{owners[i]}, 100});
            colony.orders.push_back(Order{});
            colony.landed_troops.push_back(UnitStack{1, 2});
            state.colonies[static_cast<std::size_t>(planet.value)] = colony;
        }
        // Designs 0 and 1 belong to empire 1 and design 2 to the viewer. The name is made before
        // the design is added, so its number equals the design's index.
        for (std::int32_t owner : {1, 1, 0}) {
            Design design;
            design.owner = EmpireId{owner};
            design.name = core::format("Design {}", state.designs.size());
            design.design_type = "Warship";
            design.entries.push_back(DesignEntry{1, -1});
            design.built = 4;
            state.addDesign(design);
        }
        // The arguments are owner and design. Empire 2's vehicle uses design 1, which belongs to
        // empire 1, so a sighting of empire 1's vehicle reveals design 0 and leaves design 1
        // unknown.
        own = addVehicle(0, 2);
        seenForeign = addVehicle(1, 0);
        unseenForeign = addVehicle(2, 1);
        // Taken after the last vehicle has been added, so a list that grows cannot leave this
        // reference pointing at old storage.
        Vehicle& foreign = *state.findVehicle(seenForeign);
        foreign.orders.push_back(Order{});
        foreign.cargo.units.push_back(UnitStack{0, 1});
        foreign.supply = 40;
        foreign.queue.items.push_back(QueueItem{});
        // One fleet for a foreign owner and one for the viewer, so a view that keeps every fleet
        // differs from one that keeps the viewer's own.
        Fleet fleet;
        fleet.owner = EmpireId{1};
        state.fleet(state.addFleet(fleet).id)->add(foreign);
        Fleet mine;
        mine.owner = EmpireId{0};
        state.fleet(state.addFleet(mine).id)->add(*state.findVehicle(own));

        Empire& viewer = state.empires[0];
        viewer.knowledge.systems_explored = {1, 0};
        viewer.email = "me@example.org";
        for (Empire& empire : state.empires) {
            empire.password_check = "check";
            empire.email = core::format("e{}@example.org", empire.id.value);
            empire.stored = Resources{1, 2, 3};
            empire.research.tech_levels = {2, 3};
            empire.research.points = 7;
            empire.turn_log.edit().push_back(LogEntry{});
            empire.statistics.edit().push_back(EmpireStats{});
            // One flag for each system. The viewer has explored the first of the two and the
            // others both, so knowledge copied from another empire would stand out.
            empire.knowledge.systems_explored = empire.id.value == 0 ? std::vector<std::uint8_t>{1, 0}
                                                                     : std::vector<std::uint8_t>{1, 1};
            // Set on every relation, so a zero in the view means that the anger was hidden.
            for (Relation& relation : empire.relations) relation.anger = 60;
        }
        // Hides object 1 from everybody and shows the rest. Object 3 counts as seen, so when its
        // colony is missing from a view the reason is the unexplored system and not this function.
        seams.sees = [](EmpireId, ObjectId object) { return object.value != 1; };
    }

    // Places every vehicle in system 0, which the viewer has explored, so where a vehicle stands
    // does not explain why it is missing from a view.
    VehicleId addVehicle(std::int32_t owner, std::int32_t design) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.design = design;
        vehicle.location = Location{SystemId{0}, Sector{}};
        return state.addVehicle(vehicle).id;
    }

    // Takes a plain number so that tests can ask for viewers that are no empire, such as -1.
    GameState view(std::int32_t viewer) const { return empireView(turnRules(), state, viewer); }
};

// Both foreign vehicles stand in the explored system and are still left out: without an entry in
// seen_vehicles the place alone does not reveal them.
TEST_F(View, AViewerWithoutSightingsSeesOnlyItsOwnVehicles) {
    GameState const seen = view(0);
    ASSERT_EQ(seen.vehicles.size(), 1U);
    EXPECT_EQ(seen.vehicles[0].id, own);
    ASSERT_EQ(seen.fleets.size(), 1U);
    EXPECT_EQ(seen.fleets[0].owner, EmpireId{0});
}

TEST_F(View, ASightedForeignVehicleIsKeptWithoutItsSecrets) {
    // A sighting is recorded as the vehicle's id. It brings the vehicle into the view and its
    // design with it.
    state.empires[0].knowledge.seen_vehicles = {seenForeign.value};
    GameState const seen = view(0);
    ASSERT_EQ(seen.vehicles.size(), 2U);
    Vehicle const& foreign = *seen.findVehicle(seenForeign);
    EXPECT_TRUE(foreign.orders.empty());
    EXPECT_TRUE(foreign.cargo.units.empty());
    EXPECT_EQ(foreign.fleet, FleetId::none());
    EXPECT_EQ(foreign.supply, 0);
    EXPECT_EQ(foreign.queue, ConstructionQueue{});
    // Its design is known from the sighting, but none of the owner's counts.
    Design const& design = seen.designs[0];
    EXPECT_EQ(design.name, "Design 0");
    EXPECT_EQ(design.entries.size(), 1U);
    EXPECT_EQ(design.built, 0);
    // The unknown design keeps its slot under another name. Vehicles name their design by index,
    // so removing the entry would turn the viewer's own design 2 into design 1.
    EXPECT_EQ(seen.designs[1].name, "Unknown design");
    EXPECT_TRUE(seen.designs[1].entries.empty());
    EXPECT_TRUE(seen.designs[1].design_type.empty());
    EXPECT_EQ(seen.designs[2], state.designs[2]);  // its own
}

TEST_F(View, ColoniesShowWhatTheViewerMayKnow) {
    GameState const seen = view(0);
    // Seen in an explored system: kept, but emptied of what is not shown.
    ASSERT_TRUE(seen.colonies[0]);
    // The population is the one list of a sighted foreign colony that stays; the lists checked
    // next are emptied although the fixture filled them.
    EXPECT_EQ(seen.colonies[0]->population, state.colonies[0]->population);
    EXPECT_TRUE(seen.colonies[0]->facilities.empty());
    EXPECT_TRUE(seen.colonies[0]->cargo.population.empty());
    EXPECT_TRUE(seen.colonies[0]->orders.empty());
    EXPECT_TRUE(seen.colonies[0]->landed_troops.empty());
    // Unseen in an explored system: gone, and its planet with it.
    EXPECT_FALSE(seen.colonies[1]);
    EXPECT_EQ(seen.galaxy.systems[0].objects, (std::vector<ObjectId>{ObjectId{0}, ObjectId{2}}));
    // Its own: whole.
    EXPECT_EQ(seen.colonies[2], state.colonies[2]);
    // In a system it has not explored: gone, the planet still listed.
    EXPECT_FALSE(seen.colonies[3]);
    EXPECT_EQ(seen.galaxy.systems[1].objects, (std::vector<ObjectId>{ObjectId{3}}));
}

TEST_F(View, TroopsLandedByTheViewerStayVisible) {
    // The same colony and the same troops as in the test before, where they were hidden. The
    // invader is the only difference, so it is what makes them visible.
    state.colonies[0]->invader = EmpireId{0};
    EXPECT_EQ(view(0).colonies[0]->landed_troops.size(), 1U);
}

TEST_F(View, OtherEmpiresShowOnlyTheirPublicFace) {
    GameState const seen = view(0);
    Empire const& self = seen.empires[0];
    // The check is blanked even for the viewer's own empire, while its email and treasury stay.
    EXPECT_TRUE(self.password_check.empty());
    EXPECT_EQ(self.email, "e0@example.org");
    EXPECT_EQ(self.stored, (Resources{1, 2, 3}));
    EXPECT_EQ(self.relations[1].anger, 60);

    Empire const& other = seen.empires[1];
    EXPECT_TRUE(other.password_check.empty());
    EXPECT_TRUE(other.email.empty());
    EXPECT_EQ(other.stored, Resources{});
    EXPECT_EQ(other.research.points, 0);
    EXPECT_TRUE(other.turn_log.empty());
    // The levels drop to zero but the list keeps its length of two, so code that looks up a tech
    // area or a system by index still finds an entry. The knowledge lists below follow the same
    // rule.
    EXPECT_EQ(other.research.tech_levels, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(other.knowledge.systems_explored, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(other.knowledge.objects_known.size(), seen.galaxy.objects.size());
    EXPECT_EQ(other.knowledge.notes.size(), 2U);
    EXPECT_EQ(other.name, state.empires[1].name);
    // Its anger shows only toward the viewer.
    EXPECT_EQ(other.relations[0].anger, 60);
    // Every relation started at 60, so the zero shows that the anger toward a third empire was
    // hidden, not missing.
    EXPECT_EQ(other.relations[2].anger, 0);
    // Score visibility: without contact and treaty, no statistics.
    EXPECT_TRUE(other.statistics.empty());
}

TEST_F(View, APartnerKeepsItsKnowledgeAndTechButNotItsTreasury) {
    // Set on the viewer's side of the relation alone, and that is enough to open the partner's
    // knowledge.
    state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::Partnership);
    GameState const seen = view(0);
    Empire const& partner = seen.empires[1];
    EXPECT_EQ(partner.research.tech_levels, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(partner.knowledge.systems_explored, (std::vector<std::uint8_t>{1, 1}));
    // The statistics appear with the treaty; without contact or treaty the previous test found
    // none.
    EXPECT_EQ(partner.statistics.size(), 1U);
    EXPECT_EQ(partner.stored, Resources{});
    EXPECT_TRUE(partner.turn_log.empty());
    // Empire 2 has no treaty with the viewer, so the partnership must not open its data as well.
    EXPECT_EQ(seen.empires[2].research.tech_levels, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(View, AnOutsiderSeesNoColonyVehicleOrFleet) {
    // One number below the range, the first one past the three empires and one far beyond. Each
    // must give the barest view without being used as an index.
    for (std::int32_t outsider : {-1, 3, 70}) {
        GameState const seen = view(outsider);
        EXPECT_TRUE(seen.vehicles.empty());
        EXPECT_TRUE(seen.fleets.empty());
        EXPECT_TRUE(std::none_of(seen.colonies.begin(), seen.colonies.end(),
                                 [](std::optional<Colony> const& colony) { return colony.has_value(); }));
        for (Design const& design : seen.designs) EXPECT_EQ(design.name, "Unknown design");
        // No empire counts as the viewer here, so the email that an empire would see of itself is
        // blank too.
        for (Empire const& empire : seen.empires) {
            EXPECT_TRUE(empire.password_check.empty());
            EXPECT_TRUE(empire.email.empty());
            EXPECT_TRUE(empire.statistics.empty());
            for (Relation const& relation : empire.relations) EXPECT_EQ(relation.anger, 0);
        }
        // All three planets stay listed, including object 1, whose planet vanished from empire 0's
        // view. For an outsider the colonies go but the planets remain, as in a system that has
        // not been explored.
        EXPECT_EQ(seen.galaxy.systems[0].objects.size(), 3U);
    }
}

TEST_F(View, TheRandomSequenceNeverShows) {
    // The two states differ in random state and seed, and the views are for different empires. If
    // both come out the same, the sequence depends on neither.
    GameState other = state;
    other.random_state = RandomState::fromSeed(99);
    other.seed = 12;
    state.seed = 5;
    GameState const first = view(0);
    GameState const second = empireView(turnRules(), other, 1);
    EXPECT_EQ(first.random_state, second.random_state);
    EXPECT_EQ(first.random_state, RandomState::fromSeed(0));
    // The source seed is 5, so zero shows that it was replaced.
    EXPECT_EQ(first.seed, 0U);
}

TEST_F(View, OnlyTheViewersOwnRecordsOfTheTurnAreKept) {
    Message toViewer;
    toViewer.from_empire = EmpireId{1};
    toViewer.to_empire = EmpireId{0};
    // Starts as a copy so that the recipient is the one difference: it runs from empire 1 to
    // empire 2 and must not reach empire 0.
    Message between = toViewer;
    between.to_empire = EmpireId{2};
    state.messages = {toViewer, between};
    BattleRecord fought;
    // The viewer stands second in the list, so the check must look through all participants and
    // not just the first.
    fought.participants = {EmpireId{2}, EmpireId{0}};
    BattleRecord elsewhere;
    elsewhere.participants = {EmpireId{1}};
    state.battles = {fought, elsewhere};
    PendingEvent event;
    event.event = 1;
    event.empire = 0;
    // Equal to the first event apart from the empire, so the choice can rest on nothing else.
    PendingEvent foreignEvent = event;
    foreignEvent.empire = 2;
    state.events = {event, foreignEvent};
    state.event_notes = {EventNote{EmpireId{0}, "Victory"}, EventNote{EmpireId{1}, "Defeat"}};
    // From here to mod_data the records belong to the game as a whole, and the view drops them for
    // the viewer as well.
    state.player_notices.first.push_back(PlayerNotice{});
    state.player_notices.second.push_back(PlayerNotice{});
    state.starting_points.push_back(StartingPoint{});
    state.left_facilities.push_back(LeftFacilities{});
    state.mod_data.emplace_back("mod", "{}");

    GameState const seen = view(0);
    EXPECT_EQ(seen.messages, (std::vector<Message>{toViewer}));
    EXPECT_EQ(seen.battles, (std::vector<BattleRecord>{fought}));
    EXPECT_EQ(seen.events, (std::vector<PendingEvent>{event}));
    ASSERT_EQ(seen.event_notes.size(), 1U);
    EXPECT_EQ(seen.event_notes[0].event, "Victory");
    EXPECT_EQ(seen.player_notices, PlayerNotices{});
    EXPECT_TRUE(seen.starting_points.empty());
    EXPECT_TRUE(seen.left_facilities.empty());
    EXPECT_TRUE(seen.mod_data.empty());
    // The turn and the options must come through unchanged, so the view cannot be built by
    // clearing everything.
    EXPECT_EQ(seen.turn, state.turn);
    EXPECT_EQ(seen.options, state.options);
}

TEST_F(View, ModDataStaysOnlyWithItsOwnerAndOnlyForFlaggedMods) {
    // The second value is the flag that lets a field be shown. The data below has three keys: one
    // flagged, one declared without the flag and one not declared at all. Only the first may
    // survive.
    state.mod_data_fields = {ModDataField{"shown", 1, 0, 0, {}}, ModDataField{"secret", 0, 0, 0, {}}};
    ModData const data = {{"shown", "1"}, {"secret", "2"}, {"gone", "3"}};
    for (Empire& empire : state.empires) empire.mod_data = data;
    for (Vehicle& vehicle : state.vehicles) vehicle.mod_data = data;
    // Without this sighting the foreign vehicle would not be in the view, and the lookup further
    // down would have nothing to return.
    state.empires[0].knowledge.seen_vehicles = {seenForeign.value};
    GameState const seen = view(0);
    ModData const kept = {{"shown", "1"}};
    EXPECT_EQ(seen.empires[0].mod_data, kept);
    EXPECT_TRUE(seen.empires[1].mod_data.empty());
    EXPECT_EQ(seen.findVehicle(own)->mod_data, kept);
    EXPECT_TRUE(seen.findVehicle(seenForeign)->mod_data.empty());
    // Empire 0 keeps its flagged data in its own view, but an outsider gets none of it.
    EXPECT_TRUE(view(-1).empires[0].mod_data.empty());
}

TEST_F(View, ThePlayerTurnRecordKeepsOnlyTheViewersPartWhenItIsNotItsTurn) {
    state.options.simultaneous = false;
    state.player_turn.empire = EmpireId{1};
    state.player_turn.moved_vehicles = {MovedVehicle{own.value}, MovedVehicle{seenForeign.value}};
    // Vehicle own is the viewer's. The object and the design numbered 2 are also the viewer's,
    // while those numbered 0 are empire 1's, so the first two launches stay and the third goes.
    state.player_turn.launches = {Launch{own.value, -1}, Launch{-1, 2}, Launch{-1, 0}};
    state.player_turn.questions.push_back(EntryQuestion{});
    GameState const seen = view(0);
    EXPECT_EQ(seen.player_turn.moved_vehicles, (std::vector<MovedVehicle>{MovedVehicle{own.value}}));
    EXPECT_EQ(seen.player_turn.launches, (std::vector<Launch>{Launch{own.value, -1}, Launch{-1, 2}}));
    EXPECT_TRUE(seen.player_turn.questions.empty());
    // Whose turn it is stays visible, although most of what that player did is hidden.
    EXPECT_EQ(seen.player_turn.empire, EmpireId{1});

    // In the viewer's own turn the record passes whole, including the foreign vehicle and the open
    // question that were removed above.
    state.player_turn.empire = EmpireId{0};
    EXPECT_EQ(view(0).player_turn, state.player_turn);
}

TEST_F(View, TheSourceStateIsNeverChanged) {
    // A full copy to compare with, so a change anywhere in the state is caught. A real viewer and
    // an outsider are both tried because they take different ways through the filter.
    GameState const before = state;
    (void)view(0);
    (void)view(-1);
    EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace vastrel::game::testing
