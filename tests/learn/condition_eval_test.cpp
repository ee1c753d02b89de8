// Condition evaluation over a small game: the tree rules, every kind of key,
// the design-type tests, the progress figures and the one-line text.
#include "condition_game.h"

#include "game/commands/records/command.h"

#include <cstdint>
#include <optional>

namespace vastrel::learn {
namespace {

using game::EmpireId;
using test::ConditionGame;
namespace cmd = game::cmd;

class ConditionEval : public ConditionGame {};

// The figures come from the ConditionGame constructor: 100 + 200 + 300 people make the population
// of 600. The two raiders and the settler are the 3 ships; the mothballed raider is left out and
// the base has its own key. The obsolete design and the one of the other empire do not count among
// the 3 designs.
TEST_F(ConditionEval, KeysOfTheGame) {
    struct Case {
        std::string_view text;
        bool holds;
        // What the key measures in this game, for the keys with a figure.
        std::optional<std::int64_t> measure = std::nullopt;
    };
    // A number is a lower bound, so colonies = 1 holds with 3 colonies. The fleet_ships key looks
    // at the largest single fleet: the fleets hold 2 and 1 ships, so 3 fails although three ships
    // are in fleets. With a design type only the matching ships count, which leaves 1 for Colony.
    Case const cases[] = {
        {"turn = 12", true, 12},
        {"turn = 13", false},
        {"colonies = 3", true, 3},
        {"colonies = 4", false},
        {"population = 600", true, 600},
        {"population = 601", false},
        {"ships = 3", true, 3},
        {"ships = 4", false},
        {"bases = 1", true, 1},
        {"bases = 2", false},
        {"fleets = 2", true, 2},
        {"fleet_ships = 2", true},
        {"fleet_ships = 3", false},
        {"{ fleet_ships = 2, design_type = \"Attack Ship\" }", true},
        {"{ fleet_ships = 2, design_type = \"Colony\" }", false},
        {"{ fleet_ships = 1, design_type = \"colony\" }", true},
        {"designs = 3", true, 3},
        {"designs = 4", false},
        {"research_queued = 2", true, 2},
        {"construction_queued = 2", true, 2},
        {"construction_queued = 3", false},
        {"systems_explored = 1", true, 1},
        {"systems_explored = 2", false},
        {"empires_met = 1", true, 1},
        {"treaties = 1", true, 1},
        {"treaty = \"non-aggression\"", true},
        {"treaty = \"war\"", false},
        {"minerals = 500", true, 500},
        {"organics = 1", false, 0},
        {"radioactives = 40", true, 40},
        {"option = \"confirm-end-turn\"", true},
        {"option = \"planet-names\"", false},
        {"units = 1", false, 0},
        {"{ not = { not = { turn = 3 } } }", true},
        {"{ not = { turn = 3 } }", false},
        {"any = [{ turn = 99 }, { colonies = 1 }]", true},
        {"all = [{ turn = 1 }, { colonies = 9 }]", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(holds(c.text), c.holds) << c.text;
        // An unset measure skips the check, while a measure of 0 is still compared, as for
        // organics and units.
        if (c.measure) {
            EXPECT_EQ(measureValue(condition(c.text).key, context()), *c.measure) << c.text;
        }
    }
}

// Past the target the figure shows the target: 7 colonies of 5 read "5 of 5".
TEST_F(ConditionEval, MeasuresPastTheTargetShowTheTarget) {
    // Planets 4 to 7 were empty, so four more colonies join the first 3 and make 7.
    for (std::size_t planet = 4; planet < 8; ++planet) colony(planet, kUs, 10);
    EXPECT_EQ(measureValue(ConditionKey::Colonies, context()), 7);
    std::vector<Measure> const measures = conditionMeasures(condition("colonies = 5"), context(), 3);
    ASSERT_EQ(measures.size(), 1u);
    // The measure keeps the true 7; only its text stops at the target.
    EXPECT_EQ(measures[0], (Measure{ConditionKey::Colonies, 7, 5, "Colonies"}));
    EXPECT_EQ(measures[0].text(), "Colonies: 5 of 5");
}

// An All without children holds because nothing in it fails, and an Any without children fails
// because nothing in it holds. A Not without a child holds, so a Not around that one fails.
TEST_F(ConditionEval, TreesWithoutChildren) {
    Condition all;
    EXPECT_TRUE(all.holds(context()));
    Condition any;
    any.kind = ConditionKind::Any;
    EXPECT_FALSE(any.holds(context()));
    Condition lone;
    lone.kind = ConditionKind::Not;
    EXPECT_TRUE(lone.holds(context()));
    Condition twice;
    twice.kind = ConditionKind::Not;
    twice.children.push_back(lone);
    EXPECT_FALSE(twice.holds(context()));
    // Only the first child of a Not counts.
    Condition wide = condition("not = { turn = 99 }");
    // This second child is true on turn 12. The Not would fail if it looked at more than its first
    // child.
    wide.children.push_back(condition("turn = 1"));
    EXPECT_TRUE(wide.holds(context()));
}

// Empire keys must fail quietly, with a measure of 0, both for no empire and for id 2, which lies
// past the two empires of the state.
TEST_F(ConditionEval, NoEmpireFailsEveryEmpireKey) {
    for (ConditionKeyInfo const& info : conditionKeys()) {
        // This comparison relies on the code order of the keys: those up to TurnsPassed are passed
        // over, as are text and flag keys and the two counters kept by the action log. A new
        // number key placed after TurnsPassed is tested here without further work.
        if (info.valueKind != ConditionValueKind::Number || info.key <= ConditionKey::TurnsPassed ||
            info.key == ConditionKey::EnemyShipsDestroyed || info.key == ConditionKey::PlanetsCaptured) {
            continue;
        }
        Condition const key = condition(std::string(info.name) + " = 1");
        EXPECT_FALSE(key.holds(context(EmpireId::none()))) << info.name;
        EXPECT_FALSE(key.holds(context(EmpireId{2}))) << info.name;
        EXPECT_EQ(measureValue(info.key, context(EmpireId::none())), 0) << info.name;
    }
    EXPECT_FALSE(holds("treaty = \"non-aggression\"", EmpireId::none()));
    EXPECT_FALSE(holds("option = \"confirm-end-turn\"", EmpireId::none()));
    // The turn belongs to the game and not to an empire, so it can still be read.
    EXPECT_TRUE(holds("turn = 12", EmpireId::none()));
}

// The figure is the current turn less the turn of the mark: 10 - 10 = 0 fails a target of 1, and
// 11 - 10 = 1 meets it.
TEST_F(ConditionEval, TurnsSinceTheMark) {
    mark.turn = 10;
    state.turn = 10;
    EXPECT_FALSE(holds("turns_passed = 1"));
    state.turn = 11;
    EXPECT_TRUE(holds("turns_passed = 1"));
    // A turn earlier than the mark gives 0, not -2 and not a huge unsigned number.
    state.turn = 8;
    EXPECT_EQ(measureValue(ConditionKey::TurnsPassed, context()), 0);
    EXPECT_FALSE(holds("turns_passed = 1"));
}

TEST_F(ConditionEval, InterfaceKeysWithDefaultFacts) {
    EXPECT_FALSE(holds("design_components = 1"));
    // The raw value is -1 while no design is open, which keeps it apart from an open design with 0
    // components. The figure made for display shows 0 instead.
    EXPECT_EQ(measureValue(ConditionKey::DesignComponents, context()), -1);
    EXPECT_EQ(measureOf(ConditionKey::DesignComponents, context()).current, 0);
    // These flags are plainly false when nothing is going on, so asking for false holds.
    for (std::string_view const text : {"route = false", "movement_lines = false", "battle_begun = false"}) {
        EXPECT_TRUE(holds(text)) << text;
    }
    // These keys need something to look at. With no design window, not even design_hull_chosen =
    // false holds, and with no draft message a draft treaty of "none" does not hold either.
    for (std::string_view const text : {"design_hull_chosen = false", "design_named = false", "window = \"planets\"",
                                        "picking = \"move-to\"", "draft_treaty = \"none\"", "selected = \"ship\""}) {
        EXPECT_FALSE(holds(text)) << text;
    }
    facts.designWindowOpen = true;
    facts.designComponents = 2;
    facts.designTypeChosen = "Colony (Rock)";
    facts.designVehicle = "ship";
    EXPECT_TRUE(holds("design_components = 2"));
    // The same text failed above; with the window open the missing hull is now a fact that can be
    // tested.
    EXPECT_TRUE(holds("design_hull_chosen = false"));
    EXPECT_TRUE(holds("design_type_chosen = \"Colony\""));
    EXPECT_FALSE(holds("design_type_chosen = \"Colony (Ice)\""));
    EXPECT_TRUE(holds("design_vehicle = \"ship\""));
    facts.draftMessageType = "propose-treaty";
    // Here "none" is a treaty value the draft carries, as opposed to there being no draft.
    facts.draftTreaty = "none";
    EXPECT_TRUE(holds("draft_treaty = \"none\""));
    EXPECT_TRUE(holds("draft_message_type = \"propose-treaty\""));
    facts.openWindows = {"planets"};
    facts.tabs = {"planets:all"};
    EXPECT_TRUE(holds("window = \"planets\""));
    EXPECT_TRUE(holds("tab = \"planets:all\""));
    facts.battleOrders = {"move", "fire"};
    // One battle order came before the mark, so "move" at index 0 is skipped and "fire" at index 1
    // counts.
    mark.battleOrders = 1;
    EXPECT_TRUE(holds("battle_order = \"fire\""));
    EXPECT_FALSE(holds("battle_order = \"move\""));
}

// A selection counts only if its serial is above that of the mark. With both at 5 the ship was
// selected before the mark and fails; at 6 it holds.
TEST_F(ConditionEval, SelectionsCountFromTheMark) {
    facts.selectionKinds = {"ship"};
    facts.selectedVehicle = raiderOne;
    facts.selectionSerial = 5;
    mark.selectionSerial = 5;
    EXPECT_FALSE(holds("selected = \"ship\""));
    facts.selectionSerial = 6;
    EXPECT_TRUE(holds("selected = \"ship\""));
    EXPECT_TRUE(holds("{ selected = \"ship\", design_type = \"Attack Ship\" }"));
    // The design type is taken from the selected vehicle, and the settler is built to a "Colony
    // (Ice)" design.
    facts.selectedVehicle = settler;
    EXPECT_FALSE(holds("{ selected = \"ship\", design_type = \"Attack Ship\" }"));
    // The selected vehicle fits the type, but the kind "fleet" is not among the selection kinds,
    // and both parts must match.
    EXPECT_FALSE(holds("{ selected = \"fleet\", design_type = \"Colony\" }"));
}

TEST_F(ConditionEval, Routes) {
    facts.selectedVehicle = base;
    game::Order order;
    order.kind = 0;
    order.location = state.findVehicle(base)->location;
    state.findVehicle(base)->orders = {order};
    EXPECT_TRUE(holds("route = false")) << "a Move To where it stands is no route";
    // The base stands at 3,3, so x = 9 gives the order somewhere to go.
    state.findVehicle(base)->orders[0].location.sector.x = 9;
    EXPECT_TRUE(holds("route = true"));
    // An order of another kind makes a route even when its location is where the vehicle stands;
    // only a Move To is checked against the position.
    state.findVehicle(base)->orders[0].kind = 17;
    state.findVehicle(base)->orders[0].location = state.findVehicle(base)->location;
    EXPECT_TRUE(holds("route = true"));
    // A fleet member follows the fleet's orders, not its own.
    facts.selectedVehicle = raiderTwo;
    game::Order far;
    far.kind = 0;
    far.location = game::Location{game::SystemId{1}, game::Sector{}};
    state.findVehicle(raiderTwo)->orders = {far};
    // The expected value is read from the fleet's own order list, so the order just given to the
    // vehicle has no part in it.
    EXPECT_EQ(holds("route = true"), !state.fleetOrders(*state.fleet(state.findVehicle(raiderTwo)->fleet)).empty());
}

TEST_F(ConditionEval, CommandsAndTheirDesignTypes) {
    // A queued facility has no design, so the command matches by name but fails as soon as a
    // design type is asked for.
    cmd::QueueAdd facility;
    facility.item.kind = game::kQueueItemFacility;
    facility.item.facility = 0;
    log.commands.emplace_back(facility);
    Condition const colonyQueued = condition("{ command = \"QueueAdd\", design_type = \"Colony\" }");
    EXPECT_FALSE(colonyQueued.holds(context()));
    EXPECT_TRUE(holds("command = \"QueueAdd\""));
    cmd::QueueAdd ship;
    ship.item.design = iceberg;
    log.commands.emplace_back(ship);
    EXPECT_TRUE(colonyQueued.holds(context()));
    // Two commands are logged by now, so a mark of 2 puts both behind it and leaves later ones,
    // from index 2 on, to count.
    mark.commands = 2;
    EXPECT_FALSE(colonyQueued.holds(context())) << "only commands since the mark count";

    cmd::SendMessage proposal;
    // Type 1 is the position of "propose-treaty" in the list of message types.
    proposal.message.type = 1;
    proposal.message.treaty = static_cast<std::uint8_t>(game::Treaty::None);
    log.commands.emplace_back(proposal);
    Condition const proposed = condition(
        "{ command = \"SendMessage\", message_type = \"propose-treaty\", message_treaty = \"none\" }");
    EXPECT_TRUE(proposed.holds(context()));
    // Changing the logged message in place shows that the qualifiers are read from the command
    // itself: the name and type still match, but the treaty no longer does.
    std::get<cmd::SendMessage>(log.commands.back()).message.treaty = static_cast<std::uint8_t>(game::Treaty::NonAggression);
    EXPECT_FALSE(proposed.holds(context()));
    EXPECT_TRUE(holds("{ command = \"SendMessage\", message_treaty = \"non-aggression\" }"));

    cmd::CreateFleet created;
    // A new fleet is judged by the designs of its members, here the settler alone.
    created.members = {settler};
    log.commands.emplace_back(created);
    EXPECT_TRUE(holds("{ command = \"CreateFleet\", design_type = \"Colony\" }"));
    EXPECT_FALSE(holds("{ command = \"CreateFleet\", design_type = \"Attack Ship\" }"));
    cmd::CreateDesign designed;
    // The type is read from the design inside the command, which was never added to the state.
    designed.design.design_type = "Colony (Gas)";
    log.commands.emplace_back(designed);
    EXPECT_TRUE(holds("{ command = \"CreateDesign\", design_type = \"Colony\" }"));
}

// One command type serves two order names. Its flag starts out as cloak, and switching it off
// turns the same command into "decloak".
TEST_F(ConditionEval, OrdersGivenSinceTheMark) {
    cmd::CloakVehicles cloak;
    cloak.vehicles = {raiderOne};
    log.commands.emplace_back(cloak);
    EXPECT_TRUE(holds("order = \"cloak\""));
    EXPECT_FALSE(holds("order = \"decloak\""));
    std::get<cmd::CloakVehicles>(log.commands.back()).cloak = false;
    EXPECT_FALSE(holds("order = \"cloak\""));
    EXPECT_TRUE(holds("order = \"decloak\""));
    EXPECT_TRUE(holds("{ order = \"decloak\", design_type = \"Attack Ship\" }"));

    cmd::SetOrders explore;
    // These orders name a fleet and no vehicle, so the design type has to be found through the
    // fleet's members. Only the settler is in it, which is why Attack Ship fails until the tagged
    // order below.
    explore.fleet = state.findVehicle(settler)->fleet;
    explore.orders.push_back(game::Order{});
    explore.orders.back().kind = 5;
    log.commands.emplace_back(explore);
    EXPECT_TRUE(holds("{ order = \"explore\", design_type = \"Colony\" }"));
    EXPECT_FALSE(holds("{ order = \"explore\", design_type = \"Attack Ship\" }"));
    cmd::OrderTagged tagged;
    // This command lists its vehicles directly, and the raider supplies the missing Attack Ship
    // match.
    tagged.vehicles = {raiderTwo};
    tagged.orders.push_back(game::Order{});
    tagged.orders.back().kind = 5;
    log.commands.emplace_back(tagged);
    EXPECT_TRUE(holds("{ order = \"explore\", design_type = \"Attack Ship\" }"));
    EXPECT_FALSE(holds("order = \"colonize\""));
}

TEST_F(ConditionEval, ScoreAndTechLevelsAreTheEnginesFigures) {
    // The expected score is asked of the rules instead of being written down, so a change of the
    // scoring does not break the test. The score itself must pass as a target and one more must
    // fail.
    std::int64_t const score = rules->empireScore(state, kUs);
    ASSERT_GT(score, 0);
    EXPECT_TRUE(holds("score = " + std::to_string(score)));
    EXPECT_FALSE(holds("score = " + std::to_string(score + 1)));

    mark = takeMark(*rules, state, kUs, log, 0, 0);
    EXPECT_EQ(mark.techLevels, rules->totalTechLevels(us()));
    EXPECT_FALSE(holds("techs_researched = 1"));
    us().research.tech_levels[0] += 2;
    // The gain is worked out from the rules' own total and not taken to be the 2 added above.
    std::int64_t const gained = rules->totalTechLevels(us()) - mark.techLevels;
    EXPECT_EQ(measureValue(ConditionKey::TechsResearched, context()), gained);
    EXPECT_EQ(holds("techs_researched = 1"), gained >= 1);
}

// This form takes no interface facts, log or mark. Keys on the interface then see nothing going
// on: route = false holds and no window is open.
TEST_F(ConditionEval, RulesEngineForm) {
    EXPECT_TRUE(condition("colonies = 3").holds(*rules, state, kUs));
    EXPECT_TRUE(condition("route = false").holds(*rules, state, kUs));
    EXPECT_FALSE(condition("window = \"planets\"").holds(*rules, state, kUs));
    EXPECT_FALSE(condition("colonies = 1").holds(*rules, state, EmpireId::none()));
}

TEST_F(ConditionEval, Measures) {
    Condition const all = condition("all = [{ turn = 5 }, { colonies = 2 }, { not = { ships = 1 } }, { colonies = 4 }]");
    std::vector<Measure> const measures = conditionMeasures(all, context(), 3);
    // Four children give two measures. The Not yields none, and the second colonies key is dropped
    // because that key already has one, so the target stays 2 and not 4.
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0], (Measure{ConditionKey::Turn, 12, 5, "Turn"}));
    EXPECT_EQ(measures[1], (Measure{ConditionKey::Colonies, 3, 2, "Colonies"}));
    // The last argument caps the list, which here leaves the turn alone.
    EXPECT_EQ(conditionMeasures(all, context(), 1).size(), 1u);
    EXPECT_TRUE(conditionMeasures(condition("window = \"planets\""), context(), 3).empty());
    std::vector<Measure> const fleets = conditionMeasures(condition("{ fleet_ships = 5, design_type = \"Colony\" }"), context(), 3);
    ASSERT_EQ(fleets.size(), 1u);
    // The qualifier applies to the figure too: only the settler's fleet has a Colony ship, so it
    // reads 1 and not 2.
    EXPECT_EQ(fleets[0].current, 1);

    // Without a target the text shows the bare figure.
    EXPECT_EQ(measureOf(ConditionKey::Turn, context()).text(), "Turn: 12");
    EXPECT_EQ((Measure{ConditionKey::Colonies, 7, 5, "Colonies"}).text(), "Colonies: 5 of 5");
    EXPECT_EQ((Measure{ConditionKey::Colonies, 2, 5, "Colonies"}).text(), "Colonies: 2 of 5");
}

// Qualifiers stay on the line of their key, while two full keys in one table become an All. There
// colonies comes before turn although it was written second.
TEST(ConditionTextForm, OneLine) {
    struct Case {
        std::string_view condition;
        std::string_view text;
    };
    Case const cases[] = {
        {"{ selected = \"ship\", design_type = \"Attack Ship\" }", "selected = \"ship\", design_type = \"Attack Ship\""},
        {"{ fleet_ships = 2, design_type = \"Attack Ship\" }", "fleet_ships = 2, design_type = \"Attack Ship\""},
        {"{ design_named = true }", "design_named = true"},
        {"not = { colonies = 1 }", "not = {colonies = 1}"},
        {"all = [{ turn = 12 }, { not = { colonies = 2 } }]", "all = [turn = 12, not = {colonies = 2}]"},
        {"{ turn = 12, colonies = 2 }", "all = [colonies = 2, turn = 12]"},
        {"any = [{ route = false }, { not = { not = { window = \"log\" } } }]",
         "any = [route = false, not = {not = {window = \"log\"}}]"},
        {"{ command = \"SendMessage\", message_type = \"gift\", message_treaty = \"none\" }",
         "command = \"SendMessage\", message_type = \"gift\", message_treaty = \"none\""},
    };
    for (Case const& c : cases) {
        std::vector<Problem> problems;
        std::optional<Condition> const read = parseConditionText(c.condition, "t", 1, problems);
        // The parse must succeed before the condition is dereferenced, so a failure ends the test
        // here.
        ASSERT_TRUE(read) << c.condition;
        EXPECT_EQ(conditionText(*read), c.text);
    }
    Condition lone;
    lone.kind = ConditionKind::Not;
    EXPECT_EQ(conditionText(lone), "not = {}");
    // A default Condition is an All without children.
    EXPECT_EQ(conditionText(Condition{}), "all = []");
}

// The match runs one way: a wanted "Colony" takes any colony kind, but a wanted "Colony (Ice)"
// takes neither the bare word nor another kind. Case, outer spaces and repeated spaces are
// ignored, and an unclosed bracket does not make a colony kind.
TEST(DesignTypeMatch, ColonyMatchesEveryColonyKind) {
    EXPECT_TRUE(designTypeMatches("Colony (Rock)", "Colony"));
    EXPECT_TRUE(designTypeMatches("colony (ice)", " COLONY "));
    EXPECT_TRUE(designTypeMatches("Attack  Ship", "attack ship"));
    EXPECT_FALSE(designTypeMatches("Colony (Rock)", "Colony (Ice)"));
    EXPECT_FALSE(designTypeMatches("Colony", "Colony (Ice)"));
    EXPECT_FALSE(designTypeMatches("Colony (", "Colony"));
}

}  // namespace
}  // namespace vastrel::learn
