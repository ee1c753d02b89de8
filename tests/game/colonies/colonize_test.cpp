// Founding colonies: the new colony record, the people and units that land
// and the result that tells the mover whether anything could be unloaded,
// the colony-type choice, claims, reports and the vehicle used up.

#include "colonize_fixture.h"

#include "game/ai/colonies/colony_type.h"
#include "game/codec/validation.h"
#include "game/names/subject_keys.h"
#include "game/turn/players.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/seams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::colonytest {
namespace {

using Colonize = ColonizeFixture;

// The planet holds 30 people, so of the 50 aboard 30 land and the other 20 are in neither the
// colony nor a ship afterwards.
TEST_F(Colonize, PeopleBeyondThePopulationLimitAreLostWithTheShip) {
    ObjectId const planet = freePlanet("Narrow Rock");
    VehicleId const ship = colonyShip(planet, people(50));
    // Read before the call and compared as a difference, so any number the sample game already
    // holds for this design does not matter.
    std::int32_t const scrapped = state.designs[static_cast<std::size_t>(shipDesign)].scrapped;

    // A partial landing counts as unloaded: 30 of 50 people found room, so the result is false
    // even though 20 did not.
    EXPECT_FALSE(context.colonize(ship, planet));  // something moved

    EXPECT_EQ(colonyOn(planet).population, (PopulationGroups{{kOurs, 30}}));
    // The used-up vehicle stays in the state with a count of 0 and can still be found by its id.
    // It disappears only with removeDestroyedVehicles, so this check has to come before that call.
    EXPECT_EQ(state.findVehicle(ship)->count, 0);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(shipDesign)].scrapped, scrapped + 1);
    state.removeDestroyedVehicles();
    EXPECT_EQ(state.findVehicle(ship), nullptr);
}

// The result is true when a lot of cargo was aboard and none of it could land, even if another lot
// did land. Cargo that lands in part, or a ship with nothing aboard, gives false.
TEST_F(Colonize, TheResultTellsWhetherSomeCargoFoundNoRoom) {
    struct Case {
        char const* name;
        char const* size;
        std::int64_t people;
        std::int32_t troops;
        bool nothingUnloaded;
    };
    // Bare Rock has room for 1,000 people but no cargo space, so 10 people land while 4 troops
    // cannot, and the troops alone make the result true. On Narrow Rock 20 troops of 10 kT need
    // 200 spaces; the 100 there take 10 of them, so the result is false.
    Case const cases[] = {
        {"an empty ship", "Narrow Rock", 0, 0, false},
        {"people that all fit", "Narrow Rock", 20, 0, false},
        {"people of whom some fit", "Narrow Rock", 50, 0, false},
        {"people onto a planet without room", "Dead Rock", 10, 0, true},
        {"troops onto a planet without cargo space", "Bare Rock", 0, 4, true},
        {"people that fit with troops that do not", "Bare Rock", 10, 4, true},
        {"troops of whom some fit", "Narrow Rock", 0, 20, false},
    };
    std::int32_t const troop = unitDesign("Infantry Troop");
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        // Each call moves on past the planet it returned, so no case meets a colony left by an
        // earlier one.
        ObjectId const planet = freePlanet(each.size);
        // With 0 people this still puts a population group of amount 0 in the cargo. The empty
        // ship therefore also shows that such a group does not count as cargo that found no room.
        Cargo cargo = people(each.people);
        if (each.troops > 0) cargo.units.push_back(UnitStack{troop, each.troops});
        VehicleId const ship = colonyShip(planet, cargo);
        EXPECT_EQ(context.colonize(ship, planet), each.nothingUnloaded);
        // The colony is founded and the ship used up whatever landed.
        EXPECT_NE(state.findColony(planet), nullptr);
        EXPECT_EQ(state.findVehicle(ship)->count, 0);
    }
}

// The kind of unit decides who lands first, not the order of the stacks in the cargo: troops, then
// fighters, then mines.
TEST_F(Colonize, UnitsLandKindByKindTroopsFirst) {
    std::int32_t const fighter = unitDesign("Light Fighter");  // 20 kT
    std::int32_t const mine = unitDesign("Pocket Mine");       // 10 kT
    std::int32_t const troop = unitDesign("Infantry Troop");   // 10 kT
    // The sums below rest on these three sizes, so a change in the sample rules stops the test
    // here instead of showing up as a wrong landing.
    ASSERT_EQ(rules.hullSize(state.designs[static_cast<std::size_t>(fighter)]), 20);
    ASSERT_EQ(rules.hullSize(state.designs[static_cast<std::size_t>(mine)]), 10);
    ASSERT_EQ(rules.hullSize(state.designs[static_cast<std::size_t>(troop)]), 10);
    ObjectId const planet = freePlanet("Narrow Rock");  // 100 cargo spaces
    Cargo cargo;
    // The fighters stand first on purpose: five of them need 5 x 20 = 100 spaces and would fill
    // the planet if cargo order counted. Mines before fighters would show too, as three mines
    // would leave only 10 of the last 40 spaces, too few for a fighter. The troop stack of 0 must
    // add no entry to the colony.
    cargo.units = {UnitStack{fighter, 5}, UnitStack{mine, 3}, UnitStack{troop, 6}, UnitStack{troop, 0}};

    // Troops take 60 of the 100 spaces, two fighters the rest; no mine lands.
    EXPECT_TRUE(context.colonize(colonyShip(planet, cargo), planet));
    // The comparison includes the order of the stacks, which is the order of landing and not that
    // of the cargo.
    EXPECT_EQ(colonyOn(planet).cargo.units, (UnitStacks{{troop, 6}, {fighter, 2}}));
    EXPECT_TRUE(colonyOn(planet).cargo.population.empty());
}

// Seven troops take 70 of the 100 spaces, so everything lands and only the joining of the stacks
// is tested.
TEST_F(Colonize, TwoStacksOfOneDesignJoinOneStack) {
    std::int32_t const troop = unitDesign("Infantry Troop");
    ObjectId const planet = freePlanet("Narrow Rock");
    Cargo cargo;
    cargo.units = {UnitStack{troop, 3}, UnitStack{troop, 4}};
    EXPECT_FALSE(context.colonize(colonyShip(planet, cargo), planet));
    EXPECT_EQ(colonyOn(planet).cargo.units, (UnitStacks{{troop, 7}}));
}

// One mixed load meets three kinds of planet: on Narrow Rock 35 people of two races compete for 30
// places, on Bare Rock the people fit but the units do not, and on Dead Rock nothing lands.
TEST_F(Colonize, TheGameStaysValidOnceTheUsedUpShipsAreGone) {
    std::int32_t const troop = unitDesign("Infantry Troop");
    std::int32_t const drone = unitDesign("Scout Drone");
    for (char const* size : {"Narrow Rock", "Bare Rock", "Dead Rock"}) {
        ObjectId const planet = freePlanet(size);
        Cargo cargo = people(25);
        cargo.population.push_back(PopulationGroup{kTheirs, 10});
        cargo.units = {UnitStack{drone, 2}, UnitStack{troop, 3}};
        context.colonize(colonyShip(planet, cargo), planet);
    }
    // This must precede the validation, because the three ships are still in the state with a
    // count of 0 until it runs.
    state.removeDestroyedVehicles();
    DataSetSizes const sizes = dataSetSizes(rules);
    EXPECT_EQ(validateGameState(state, &sizes), "");
}

TEST_F(Colonize, TheNewColonyAndWhatTheEmpireHears) {
    // An unusual turn number, so that founded_turn can only match if it was taken from the state.
    state.turn = 77;
    empire().new_vehicles_under_minister = 1;
    ObjectId const planet = freePlanet("Narrow Rock");
    Object const& object = *state.findObject(planet);
    std::string const systemName = state.findSystem(object.system)->name;
    std::size_t const logBefore = empire().turn_log.size();
    std::size_t const historyBefore = empire().history.size();
    // Nobody answers but the built-in computer player.
    std::string const builtInType = ai::chooseColonyType(rules, state, kOurs, planet);

    // The expected type was worked out before this call, while the planet was still free, because
    // the choice is made from the game state and the founding changes that state.
    context.colonize(colonyShip(planet, people(10)), planet);

    Colony const& colony = colonyOn(planet);
    EXPECT_EQ(colony.planet, planet);
    EXPECT_EQ(colony.owner, kOurs);
    // Without this check, an empty choice would let the next comparison pass for a colony that was
    // given no type at all.
    EXPECT_FALSE(builtInType.empty());
    EXPECT_EQ(colony.colony_type, builtInType);
    EXPECT_EQ(colony.anger, 25);
    EXPECT_EQ(colony.minister, 1);
    EXPECT_EQ(colony.homeworld, 0);
    EXPECT_EQ(colony.founded_turn, 77);
    EXPECT_TRUE(colony.facilities.empty());
    EXPECT_TRUE(colony.queue.items.empty());
    EXPECT_EQ(colony.invader, EmpireId::none());

    // Exactly one entry may be added. The assertion also stops the test before back() is used on a
    // log that might be empty.
    ASSERT_EQ(empire().turn_log.size(), logBefore + 1);
    LogEntry const& entry = empire().turn_log.back();
    EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Miscellaneous));
    EXPECT_EQ(entry.title, "New Colony in " + systemName);
    EXPECT_EQ(entry.text, "The Colonization Minister reports that we have founded a new colony on " + object.name +
                              " in the " + systemName + " system.");
    EXPECT_EQ(entry.location, object.location());
    EXPECT_EQ(entry.subject, colonySubject(object));

    ASSERT_EQ(empire().history.size(), historyBefore + 1);
    EXPECT_EQ(empire().history.back().text, "Colonized " + object.name);
    // The founding empire is itself entered as the other empire of the event.
    EXPECT_EQ(empire().history.back().other_empire, kOurs);
    EXPECT_EQ(empire().history.back().location, object.location());

    // The whole list is compared, so the founding must raise this one event and no other.
    EXPECT_EQ(context.happinessEvents,
              (std::vector<HappinessEvent>{{kOurs, "Any Planet Colonized", object.system, planet, 1}}));
    // The fixture sets experience to 0, so all 100 points come from this founding.
    EXPECT_EQ(empire().experience, 100);
}

TEST_F(Colonize, AColonyTakesTheSlotOfAPlanetAddedLate) {
    // A planet made after the colony slots were last sized.
    ObjectId const planet = freePlanet("Narrow Rock");
    // The copy keeps the system and place of the first planet, so a ship built at that planet is
    // also where the late one lies.
    Object extra = *state.findObject(planet);
    extra.name = "Late";
    state.galaxy.objects.edit().push_back(extra);
    // A planet's id is its index in the object list, and its colony sits at the same index in the
    // colony slots. The copied id would still point to the first planet, so it is replaced below.
    ObjectId const late{static_cast<std::int32_t>(state.galaxy.objects.size() - 1)};
    state.galaxy.objects.edit().back().id = late;
    ASSERT_LT(late.value, static_cast<std::int32_t>(state.galaxy.objects.size()));
    // Makes sure the list of slots really is one short; otherwise the founding would have nothing
    // to extend and the test would prove nothing.
    ASSERT_EQ(state.colonies.size() + 1, state.galaxy.objects.size());

    context.colonize(colonyShip(planet, people(5)), late);
    EXPECT_EQ(state.colonies.size(), state.galaxy.objects.size());
    EXPECT_EQ(colonyOn(late).owner, kOurs);
}

// A planet is listed only if three things hold together: the empire is human, it wants to choose,
// and the game is not simultaneous. Each later case breaks one of them.
TEST_F(Colonize, OnlyHumanPlayersOfTurnBasedGamesAwaitTheColonyTypeChoice) {
    struct Case {
        char const* name;
        std::uint8_t kind;
        std::uint8_t choose;
        bool simultaneous;
        bool listed;
    };
    Case const cases[] = {
        {"a human player who chooses", kEmpireHuman, 1, false, true},
        {"a human player who leaves it to the minister", kEmpireHuman, 0, false, false},
        {"a computer empire", kEmpireComputer, 1, false, false},
        {"a neutral empire", kEmpireNeutral, 1, false, false},
        {"a simultaneous game", kEmpireHuman, 1, true, false},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        empire().kind = each.kind;
        empire().choose_colony_type = each.choose;
        // The 999 stands for a choice already waiting: it must survive in every case, with a new
        // planet added after it.
        empire().colony_type_choices = {999};
        state.options.simultaneous = each.simultaneous;
        ObjectId const planet = freePlanet("Narrow Rock");
        context.colonize(colonyShip(planet, people(5)), planet);
        std::vector<std::int32_t> expected = {999};
        if (each.listed) expected.push_back(planet.value);
        EXPECT_EQ(empire().colony_type_choices, expected);
    }
}

// The fixture's empire meets all conditions for being listed, so only the check for an existing
// entry keeps the planet from appearing twice.
TEST_F(Colonize, APlanetAwaitingAChoiceIsListedOnce) {
    ObjectId const planet = freePlanet("Narrow Rock");
    empire().colony_type_choices = {planet.value};
    context.colonize(colonyShip(planet, people(5)), planet);
    EXPECT_EQ(empire().colony_type_choices, (std::vector<std::int32_t>{planet.value}));
}

TEST_F(Colonize, TheSystemIsClaimedOnceAndOnlyWhenTheEmpireWantsIt) {
    ObjectId const first = freePlanet("Narrow Rock");
    SystemId const system = state.findObject(first)->system;
    // Every other system is claimed already: the new claim goes in its
    // sorted place.
    std::vector<SystemId> all;
    for (System const& each : state.galaxy.systems) all.push_back(each.id);
    empire().claimed_systems = all;
    // Leaves a gap at the system's place. If it were the third of six, the founding would have to
    // put it back between the second and the fourth; adding it at the end would fail the
    // comparison with the full list.
    std::erase(empire().claimed_systems, system);

    context.colonize(colonyShip(first, people(5)), first);
    EXPECT_EQ(empire().claimed_systems, all);

    // A second colony in the claimed system changes no claims.
    ObjectId const second = otherPlanetIn(system, first);
    // A system with a single planet gives none here, and the test stops rather than colonizing a
    // planet that does not exist.
    ASSERT_TRUE(second.isSome());
    context.colonize(colonyShip(second, people(5)), second);
    EXPECT_EQ(empire().claimed_systems, all);

    // With the option off nothing is claimed.
    empire().interface_settings.auto_claim_colonized = 0;
    // Starting from no claims, even a single unwanted one would show.
    empire().claimed_systems.clear();
    ObjectId const third = freePlanet("Narrow Rock");
    context.colonize(colonyShip(third, people(5)), third);
    EXPECT_TRUE(empire().claimed_systems.empty());
}

// The computer player's choice of colony type, fixed for the test.
class ChoosingSeams : public TurnSeams {
public:
    // The fixed answer differs from the "Research" that the script player gives in the tests
    // below, so the stored type tells whose choice was used.
    std::string chooseColonyType(Rules const&, GameState const&, EmpireId empire, ObjectId) override {
        asked.push_back(empire);
        return "Mining";
    }
    std::vector<EmpireId> asked;
};

// A script player that answers only the colony-type question.
class AnsweringPlayers : public Players {
public:
    // Left unset, it stands for a script that gives no answer.
    std::optional<std::string> answer;
    struct Question {
        EmpireId empire;
        ObjectId planet;
        VehicleId vehicle;
        bool operator==(Question const&) const = default;
    };
    std::vector<Question> questions;

    bool plan(TurnContext&, EmpireId, PlanCall, ApplyFunction const&) override { return false; }
    std::optional<std::string> chooseColonyType(TurnContext&, EmpireId empire, ObjectId planet,
                                                VehicleId vehicle) override {
        // Recorded before the answer is given, so a question that gets no answer is counted too.
        questions.push_back(Question{empire, planet, vehicle});
        return answer;
    }
    bool enterSector(TurnContext&, EmpireId, std::vector<VehicleId> const&, Location const&,
                     std::vector<EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(TurnContext&, EmpireId, VehicleId, ObjectId, bool) override { return {}; }
    std::optional<std::vector<TacticalOrder>> battleRound(TurnContext&, EmpireId, TacticalRound const&) override {
        return {};
    }
    void battleRoundResults(EmpireId, std::vector<RoundOutcome> const&) override {}
    void replayJournal(std::vector<PlayerNotice> const&) override {}
    void endTurn(TurnContext&) override {}
};

// Puts both sources of a colony type under the test's control: the seams for the computer's choice
// and the players for a script's.
class ColonizeColonyType : public ColonizeFixture {
protected:
    // Declared before the object that installs it, because members are built in order and
    // destroyed in reverse; the seams thus outlive their installation.
    ChoosingSeams seams;
    ScopedTurnSeams installed{seams};
    AnsweringPlayers players;

    ColonizeColonyType() { context.players = &players; }

    // Both kinds matter: a human empire is not asked, and neither is a computer empire whose
    // player is built in. The mod and player names are not looked at by the test's players.
    void playByScript(EmpireId id) {
        empire(id).kind = kEmpireComputer;
        empire(id).computer_player.kind = ComputerPlayerKind::Script;
        empire(id).computer_player.mod = "tests";
        empire(id).computer_player.player = "settler";
    }
};

TEST_F(ColonizeColonyType, TheComputerPlayerChoosesForEveryEmpire) {
    ObjectId const planet = freePlanet("Narrow Rock");
    context.colonize(colonyShip(planet, people(5)), planet);
    EXPECT_EQ(colonyOn(planet).colony_type, "Mining");
    EXPECT_EQ(seams.asked, (std::vector<EmpireId>{kOurs}));
    EXPECT_TRUE(players.questions.empty());  // a human empire is not a script's
}

TEST_F(ColonizeColonyType, AScriptPlayersAnswerWins) {
    playByScript(kTheirs);
    players.answer = "Research";
    ObjectId const planet = freePlanet("Narrow Rock");
    // The ship and its people belong to the second empire, because the owner of the ship decides
    // whose player is asked.
    VehicleId const ship = colonyShip(planet, people(5, kTheirs), kTheirs);
    context.colonize(ship, planet);
    EXPECT_EQ(colonyOn(planet).colony_type, "Research");
    EXPECT_EQ(seams.asked, (std::vector<EmpireId>{kTheirs}));  // asked first all the same
    EXPECT_EQ(players.questions, (std::vector<AnsweringPlayers::Question>{{kTheirs, planet, ship}}));
}

TEST_F(ColonizeColonyType, WithoutAnAnswerTheComputerChoiceStays) {
    playByScript(kTheirs);
    ObjectId const planet = freePlanet("Narrow Rock");
    context.colonize(colonyShip(planet, people(5, kTheirs), kTheirs), planet);
    EXPECT_EQ(colonyOn(planet).colony_type, "Mining");
    // The script was asked once; the lack of an answer is what keeps "Mining".
    EXPECT_EQ(players.questions.size(), 1U);
}

TEST_F(ColonizeColonyType, AScriptAnswerIsStoredAsATidyName) {
    playByScript(kTheirs);
    // Blanks at both ends, a line break and a control character inside the word must all go. The
    // escape ends after 01, since the s that follows is not a hexadecimal digit.
    players.answer = "  Re\x01search\n ";
    ObjectId const planet = freePlanet("Narrow Rock");
    context.colonize(colonyShip(planet, people(5, kTheirs), kTheirs), planet);
    EXPECT_EQ(colonyOn(planet).colony_type, "Research");
}

TEST_F(ColonizeColonyType, ABuiltInComputerEmpireIsNotAsked) {
    empire(kTheirs).kind = kEmpireComputer;
    empire(kTheirs).computer_player.kind = ComputerPlayerKind::BuiltIn;
    ObjectId const planet = freePlanet("Narrow Rock");
    context.colonize(colonyShip(planet, people(5, kTheirs), kTheirs), planet);
    EXPECT_EQ(colonyOn(planet).colony_type, "Mining");
    EXPECT_TRUE(players.questions.empty());
}

// Records the rules hooks run.
class RecordingHooks : public RulesHooks {
public:
    // Kept in the order of the runs, so front() is the first hook and back() the last.
    std::vector<std::pair<RulesHook, RulesHookArgs>> runs;

    // Accepts every hook, so that none is left out of the record for want of a handler.
    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const& args) override { runs.emplace_back(hook, args); }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

TEST_F(Colonize, TheColonyFoundedHookRunsLastWithTheShipAndPlace) {
    RecordingHooks hooks;
    context.rulesHooks = &hooks;
    // The ruins give the founding a second hook to run. Without them, being last could mean no
    // more than being the only one.
    ObjectId const planet = freePlanet("Narrow Rock", {testing::ability("Ancient Ruins", "1")});
    VehicleId const ship = colonyShip(planet, people(5));
    context.colonize(ship, planet);

    ASSERT_FALSE(hooks.runs.empty());
    auto const& [hook, args] = hooks.runs.back();
    EXPECT_EQ(hook, RulesHook::ColonyFounded);
    // The fields not set here keep their defaults and are compared as well, so the hook must not
    // carry anything more than these five.
    RulesHookArgs expected;
    expected.empire = kOurs;
    expected.colony = planet;
    expected.vehicle = ship;
    expected.location = state.findObject(planet)->location();
    expected.location_present = true;
    EXPECT_EQ(args, expected);
    // The ruins' advance ran its own hook before.
    EXPECT_EQ(hooks.runs.front().first, RulesHook::TechResearched);
}

}  // namespace
}  // namespace vastrel::game::colonytest
