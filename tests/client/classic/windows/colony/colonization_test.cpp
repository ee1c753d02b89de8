// The colonization checks and the Planets window's rows over small
// hand-built games on the sample data set: the refusal texts, the colony
// ships and the one sent, the orders that send it, the rows, their filters
// and the summary, and the list's order under the sort history.

#include "client/classic/main_window_state.h"
#include "client/classic/windows/colony/colonization.h"
#include "client/classic/windows/colony/colonization_rows.h"
#include "client/classic/windows/colony/planets_list.h"
#include "game/actions/order_kind.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/movement/route_queries.h"
#include "game/names/model_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::kFar;
using testing::kHome;
using testing::kOther;
using testing::kViewer;

// Checks the functions that decide whether a planet can be settled, which ship goes there and how
// the planets are listed, without drawing a window. The helpers put planets, ships, research and
// treaties into one game state, and rows and refusals are computed from that state again at each
// call, so a test can change the game and ask once more. The fixture starts with every kind of
// colony module researched; a test that needs a planet refused for its surface lowers the level
// itself. Filters and sorting work on rows, which are snapshots and do not follow later changes.
class Colonization : public testing::MainWindowState {
protected:
    // Vega has no warp point: no route leads there from Sol.
    Colonization() { research(3); }

    // Colony Engineering at the level: 1 settles rock, 2 ice, 3 gas giants.
    void research(std::int32_t level) {
        game::Empire& viewer = *state.findEmpire(kViewer);
        // Sets every area to 0 before raising the one, so a second call replaces the first:
        // research(1) after the constructor's level 3 takes the ice and gas modules away again.
        // The list gets one entry per tech area, as both share the index.
        viewer.research.tech_levels.assign(rules.techAreas.size(), 0);
        for (std::size_t i = 0; i < rules.techAreas.size(); ++i) {
            if (rules.techAreas[i].name == "Colony Engineering") viewer.research.tech_levels[i] = level;
        }
    }

    // The defaults describe a planet the viewer can settle, a medium rock world with oxygen in the
    // home system, so a test names just the trait that makes its case.
    game::ObjectId planet(game::Sector sector, std::string name, std::string surface = "Rock",
                          std::string atmosphere = "Oxygen", std::string size = "Medium",
                          game::SystemId system = kHome) {
        game::ObjectId const id = object(game::kObjectPlanet, sector, std::move(name), std::move(size), system);
        // An object's id is its index in the galaxy's list. The surface and atmosphere are set
        // afterwards because object() takes the kind, place, name and size alone.
        game::Object& made = state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
        made.surface = std::move(surface);
        made.atmosphere = std::move(atmosphere);
        return id;
    }

    game::Object& objectOf(game::ObjectId id) { return state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; }

    // A colony ship of the viewer: the Colony Barge with a drive and the pod.
    std::int32_t colonyDesign(std::string_view pod = "Colony Pod - Rock", bool cargo = true) {
        std::vector<std::string_view> parts{"Ion Drive I", pod};
        // Without the hold the design has no cargo capacity, which the test of the orders relies
        // on.
        if (cargo) parts.push_back("Cargo Hold");
        return design(kViewer, "Colony Barge", parts);
    }

    [[nodiscard]] std::string refusal(game::ObjectId id) {
        // The kinds are worked out at each call, so a change made by research() counts at once.
        return colonizeRefusal(rules, state, kViewer, id, colonizeKinds(rules, *state.findEmpire(kViewer)));
    }

    [[nodiscard]] PlanetRow rowOf(game::ObjectId id) {
        for (PlanetRow const& row : planetRows(rules, state, kViewer)) {
            if (row.object == id) return row;
        }
        // Records a failure and lets the test go on with a default row, so the checks that follow
        // may fail as well; this message names the cause.
        ADD_FAILURE() << "no row for object " << id.value;
        return {};
    }

    [[nodiscard]] bool listed(game::ObjectId id) {
        std::vector<PlanetRow> const rows = planetRows(rules, state, kViewer);
        return std::any_of(rows.begin(), rows.end(), [&](PlanetRow const& row) { return row.object == id; });
    }

    void meet(game::EmpireId other, game::Treaty treaty) {
        // Changes the viewer's own relation record alone, indexed by the other empire's id. The
        // other empire's view of the viewer stays as it was.
        game::Relation& relation = state.findEmpire(kViewer)->relations[static_cast<std::size_t>(other.value)];
        relation.contact = 1;
        relation.treaty = static_cast<std::uint8_t>(treaty);
    }
};

TEST_F(Colonization, TheKindsFollowTheColonyModulesResearched) {
    struct Case {
        std::int32_t level;
        ColonizeKinds kinds;
    };
    for (Case const& c : {Case{0, {}}, Case{1, {true, false, false}}, Case{2, {true, true, false}},
                          Case{3, {true, true, true}}}) {
        // The kinds add up with the level: 0 gives none, 1 rock, 2 rock and ice, 3 gas giants too.
        research(c.level);
        EXPECT_EQ(colonizeKinds(rules, *state.findEmpire(kViewer)), c.kinds) << "level " << c.level;
    }
    struct Surface {
        std::string_view name;
        bool rockOnly;
        bool gasOnly;
    };
    // The rules read any surface but rock and ice as a gas giant's.
    for (Surface const& s : {Surface{"Rock", true, false}, Surface{" rock ", true, false}, Surface{"Ice", false, false},
                             Surface{"Gas Giant", false, true}, Surface{"Gas", false, true},
                             Surface{"Crystal", false, true}}) {
        // Each surface is tried against two sets with a single kind ready. Ice fails both; " rock
        // " shows that case and outer blanks do not count; "Crystal" passes with the gas module
        // alone.
        EXPECT_EQ(colonizeKindReady(ColonizeKinds{true, false, false}, s.name), s.rockOnly) << s.name;
        EXPECT_EQ(colonizeKindReady(ColonizeKinds{false, false, true}, s.name), s.gasOnly) << s.name;
    }
}

// One case's own game, its helpers open to the case's set-up.
struct CaseGame : Colonization {
    // GoogleTest leaves TestBody abstract, so an empty one is needed to create the fixture by
    // hand. The framework does not run SetUp on such an object; the game is ready because the
    // constructors prepare it.
    void TestBody() override {}
    using Colonization::objectOf;
    using Colonization::planet;
    using Colonization::refusal;
    using Colonization::research;
    using Colonization::rowOf;
    using MainWindowState::object;
    using MainWindowState::settle;
    using MainWindowState::state;
};

TEST_F(Colonization, TheFirstReasonThatAppliesIsGiven) {
    struct Case {
        char const* what;
        std::function<game::ObjectId(CaseGame&)> make;
        char const* refusal;
    };
    Case const cases[] = {
        {"an empty rock planet", [](CaseGame& t) { return t.planet({1, 1}, "Rocky"); }, ""},
        {"an asteroid field",
         [](CaseGame& t) { return t.object(game::kObjectAsteroidField, {2, 2}, "Belt", "Small"); },
         "Only planets can be colonized"},
        {"a star", [](CaseGame& t) { return t.object(game::kObjectStar, {6, 6}, "Sol"); },
         "Only planets can be colonized"},
        {"our own colony",
         [](CaseGame& t) {
             game::ObjectId const id = t.planet({1, 1}, "Ours");
             t.settle(id, kViewer);
             return id;
         },
         "Already our colony"},
        {"a foreign colony seen from our own colony in the system",
         [](CaseGame& t) {
             // The viewer's base in the same system is what makes the foreign colony known. The
             // next case leaves the base out, and the same kind of planet then gives no refusal.
             t.settle(t.planet({3, 3}, "Base"), kViewer);
             game::ObjectId const id = t.planet({1, 1}, "Theirs");
             t.settle(id, kOther);
             return id;
         },
         "Already colonized"},
        {"a foreign colony nothing of ours detects",
         [](CaseGame& t) {
             game::ObjectId const id = t.planet({1, 1}, "Hidden");
             t.settle(id, kOther);
             return id;
         },
         ""},
        {"an ice planet with only rock modules",
         [](CaseGame& t) {
             // Lowers the level from 3 to 1; at the fixture's own level the ice module would be
             // there and the planet would pass.
             t.research(1);
             return t.planet({1, 1}, "Frost", "Ice");
         },
         "No colony module for Ice planets yet"},
        {"an unbreathable planet where only breathable ones may be settled",
         [](CaseGame& t) {
             t.state.options.only_breathable = true;
             return t.planet({1, 1}, "Fumes", "Rock", "Methane");
         },
         "This game allows only Oxygen planets"},
        {"a race naming no atmosphere where only breathable ones may be settled",
         [](CaseGame& t) {
             // With no atmosphere named for the race, the text has none to quote, so it says
             // "breathable" where the case before says "Oxygen".
             t.state.options.only_breathable = true;
             t.state.findEmpire(kViewer)->race.atmosphere.clear();
             return t.planet({1, 1}, "Fumes", "Rock", "Methane");
         },
         "This game allows only breathable planets"},
        {"both limits, a breathable planet of another type",
         [](CaseGame& t) {
             // The ice planet has oxygen and meets the first limit, so the refusal has to come
             // from the home type limit and names Rock.
             t.state.options.only_breathable = true;
             t.state.options.only_home_type = true;
             return t.planet({1, 1}, "Frost", "Ice", "Oxygen");
         },
         "This game allows only Rock planets"},
        {"both limits, a breathable planet of the home type",
         [](CaseGame& t) {
             t.state.options.only_breathable = true;
             t.state.options.only_home_type = true;
             return t.planet({1, 1}, "Home Like");
         },
         ""},
    };
    for (Case const& c : cases) {
        // A fresh game per case, since the set-ups change research, options and the race, and
        // these would carry over into the next case.
        CaseGame game;
        game::ObjectId const id = c.make(game);
        EXPECT_EQ(game.refusal(id), c.refusal) << c.what;
        std::uint8_t const kind = game.objectOf(id).kind;
        // rowOf reports a failure when an object has no row, so the row's wording is compared for
        // planets and asteroid fields and the star is left out.
        if (kind == game::kObjectPlanet || kind == game::kObjectAsteroidField) {
            EXPECT_EQ(game.rowOf(id).refusal, c.refusal) << c.what << ": the row words it alike";
        }
    }
}

TEST_F(Colonization, AnAsteroidFieldIsListedButNeverColonizableOrBreathable) {
    game::ObjectId const belt = object(game::kObjectAsteroidField, {2, 2}, "Belt", "Small");
    // Oxygen is set on purpose: the field still counts as not breathable and its atmosphere text
    // is "None", so the kind of object outweighs the stored value.
    objectOf(belt).atmosphere = "Oxygen";
    PlanetRow const row = rowOf(belt);
    EXPECT_TRUE(row.asteroids);
    EXPECT_FALSE(row.colonizable);
    EXPECT_FALSE(row.breathable);
    EXPECT_EQ(row.refusal, "Only planets can be colonized");
    EXPECT_TRUE(passesPlanetFilter(PlanetFilter::Asteroids, row));
    // The filter named All passes planets; asteroid fields appear under their own filter.
    EXPECT_FALSE(passesPlanetFilter(PlanetFilter::All, row));
    EXPECT_EQ(planetTypeAndSize(objectOf(belt)), "Asteroids - Small");
    EXPECT_EQ(planetAtmosphereText(objectOf(belt)), "None");
}

TEST_F(Colonization, ARowShowsOnlyTheColoniesTheEmpireKnows) {
    game::ObjectId const hidden = planet({1, 1}, "Hidden");
    settle(hidden, kOther);
    PlanetRow const unseen = rowOf(hidden);
    EXPECT_FALSE(unseen.colonyKnown);
    EXPECT_TRUE(unseen.owner.isNone());
    EXPECT_FALSE(unseen.hostile || unseen.friendly);
    // A colony the viewer does not know of must not show through: the row looks like that of an
    // empty planet, with no owner and no refusal that would give it away.
    EXPECT_TRUE(unseen.colonizable);
    EXPECT_EQ(unseen.refusal, "");

    settle(planet({3, 3}, "Base"), kViewer);
    PlanetRow const seen = rowOf(hidden);
    EXPECT_TRUE(seen.colonyKnown);
    EXPECT_EQ(seen.owner, kOther);
    // Hostile before any contact is recorded. Contact without a treaty changes nothing, while a
    // non-aggression pact turns the row from hostile to friendly.
    EXPECT_TRUE(seen.hostile);
    EXPECT_FALSE(seen.ours);
    meet(kOther, game::Treaty::None);
    EXPECT_TRUE(rowOf(hidden).hostile);
    meet(kOther, game::Treaty::NonAggression);
    EXPECT_TRUE(rowOf(hidden).friendly);
    EXPECT_FALSE(rowOf(hidden).hostile);
}

TEST_F(Colonization, RowsCoverTheSeenObjectsOfExploredSystemsOnly) {
    game::ObjectId const near = planet({1, 1}, "Near", "Rock", "Oxygen", "Huge");
    game::ObjectId const far = planet({1, 1}, "Far", "Rock", "Oxygen", "Medium", kFar);
    object(game::kObjectStar, {6, 6}, "Sol");
    // A size the rules do not know gets the index one past the last size, so a caller must check
    // the index before using it to look up a size.
    game::ObjectId const odd = planet({4, 4}, "Odd", "Rock", "Oxygen", "Nowhere Size");
    EXPECT_TRUE(listed(near));
    EXPECT_FALSE(listed(far));
    PlanetRow const row = rowOf(near);
    EXPECT_EQ(row.system, kHome);
    EXPECT_TRUE(row.breathable);
    EXPECT_EQ(rules.planetSizes[static_cast<std::size_t>(row.sizeIndex)].name, "Huge");
    EXPECT_EQ(rowOf(odd).sizeIndex, static_cast<std::int32_t>(rules.planetSizes.size()));
    EXPECT_FALSE(row.avoided);
    state.findEmpire(kViewer)->systems_to_avoid.push_back(kHome);
    EXPECT_TRUE(rowOf(near).avoided);
    // The far planet was there from the start; marking its system as seen is what brings it into
    // the rows.
    state.markSystemSeen(kViewer, kFar);
    EXPECT_TRUE(listed(far));

    game::Ability ruins;
    ruins.name = "Ancient Ruins Unique";
    objectOf(near).abilities.push_back(ruins);
    EXPECT_TRUE(rowOf(near).ruins);
    EXPECT_FALSE(rowOf(far).ruins);
}

TEST_F(Colonization, TheTenFiltersPassTheirRows) {
    // The rows are filled in by hand, each with few flags set, so that a filter's result can be
    // traced to single flags without a game.
    PlanetRow empty;
    empty.colonizable = true;
    empty.breathable = true;
    PlanetRow asteroid;
    asteroid.asteroids = true;
    PlanetRow enemy;
    enemy.colonyKnown = true;
    enemy.hostile = true;
    enemy.colonizable = true;
    PlanetRow ally;
    ally.colonyKnown = true;
    ally.friendly = true;
    PlanetRow ours;
    ours.colonyKnown = true;
    ours.ours = true;
    PlanetRow bound;
    // Colonizable, without a known colony and not breathable, so it passes Colonizable and
    // ColonizableEmpty but not ColonizableBreathable.
    bound.targeted = true;
    bound.colonizable = true;
    PlanetRow ruins;
    ruins.ruins = true;
    struct Case {
        PlanetFilter filter;
        std::vector<PlanetRow const*> passing;
    };
    // Passed rows are collected in this order and compared as pointers, so the expected lists in
    // the cases have to follow the same order.
    std::vector<PlanetRow const*> const all{&empty, &asteroid, &enemy, &ally, &ours, &bound, &ruins};
    Case const cases[] = {
        {PlanetFilter::All, {&empty, &enemy, &ally, &ours, &bound, &ruins}},
        {PlanetFilter::Colonizable, {&empty, &enemy, &bound}},
        {PlanetFilter::AllColonies, {&enemy, &ally, &ours}},
        {PlanetFilter::EnemyColonies, {&enemy}},
        {PlanetFilter::AllyColonies, {&ally}},
        {PlanetFilter::ColonizableEmpty, {&empty, &bound}},
        {PlanetFilter::ColonizableBreathable, {&empty}},
        {PlanetFilter::ShipEnroute, {&bound}},
        {PlanetFilter::Asteroids, {&asteroid}},
        {PlanetFilter::Special, {&ruins}},
        {static_cast<PlanetFilter>(10), {}},
    };
    for (Case const& c : cases) {
        std::vector<PlanetRow const*> passed;
        for (PlanetRow const* row : all) {
            if (passesPlanetFilter(c.filter, *row)) passed.push_back(row);
        }
        // The filters count from 0 to 9. The value 10 lies past the last one and passes no row,
        // not even those that All lets through.
        EXPECT_EQ(passed, c.passing) << "filter " << static_cast<int>(c.filter);
    }
}

TEST_F(Colonization, TheSummaryCountsWhatTheEmpireKnows) {
    state.markSystemSeen(kViewer, kFar);
    settle(planet({3, 3}, "Base"), kViewer);
    game::ObjectId const enemy = planet({1, 1}, "Enemy Held");
    settle(enemy, kOther);
    game::ObjectId const ally = planet({1, 2}, "Ally Held");
    settle(ally, testing::kThird);
    meet(testing::kThird, game::Treaty::TradeAlliance);
    planet({1, 3}, "Empty Breathable");
    planet({1, 4}, "Empty Fumes", "Rock", "Methane");
    // Takes the modules down to rock alone, so the ice planet below is counted among the planets
    // but not among the colonizable ones.
    research(1);
    planet({1, 5}, "Frost", "Ice");
    object(game::kObjectAsteroidField, {2, 2}, "Belt", "Small");
    // Out of sight of every sensor of ours: no colony as far as we know.
    game::ObjectId const hidden = planet({1, 1}, "Hidden", "Rock", "Oxygen", "Small", kFar);
    settle(hidden, kOther);

    std::int32_t const design = colonyDesign();
    vehicle(kViewer, design, {3, 3}, "Idle Barge");
    game::VehicleId const busy = vehicle(kViewer, design, {3, 3}, "Busy Barge");
    at(busy).orders.push_back(game::Order{});
    std::vector<ColonyShip> const ships = colonyShips(rules, state, kViewer);

    ColonizationSummary const summary = colonizationSummary(rules, state, kViewer, ships);
    EXPECT_EQ(summary.knownSystems, 2);
    // Base, Enemy Held, Ally Held, the two empty ones, Frost and Hidden make seven; the asteroid
    // field is left out.
    EXPECT_EQ(summary.planets, 7);
    EXPECT_EQ(summary.colonizable, 6);  // all but the ice planet
    EXPECT_EQ(summary.enemyOwned, 1);
    EXPECT_EQ(summary.allyOwned, 1);
    EXPECT_EQ(summary.nonAlignedOwned, 0);
    EXPECT_EQ(summary.notColonized, 3);  // the two empty ones and the hidden colony
    // Empty Breathable and Hidden. The three planets with known colonies have oxygen too, and so
    // does Frost, yet they are not counted: the figure covers what could still be settled and
    // breathed.
    EXPECT_EQ(summary.breathable, 2);
    EXPECT_EQ(summary.colonyShips, 2);
    EXPECT_EQ(summary.idleColonyShips, 1);
}

TEST_F(Colonization, OnlyAnIdleShipWithoutOrdersMothballsOrEmptySuppliesIsIdle) {
    std::int32_t const design = colonyDesign();
    std::int32_t const warship = this->warship(kViewer);
    // Carries a rock pod as well, yet its stack of five must not appear among the colony ships: a
    // pod alone does not make a unit one.
    std::int32_t const unitDesign = this->design(kViewer, "Light Fighter", {"Colony Pod - Rock"}, false);
    game::ObjectId const target = planet({1, 1}, "Target");
    game::ObjectId const other = planet({2, 1}, "Other");

    game::VehicleId const idle = vehicle(kViewer, design, {3, 3}, "Idle");
    game::VehicleId const moving = vehicle(kViewer, design, {3, 3}, "Moving");
    at(moving).orders.push_back(game::Order{});
    game::VehicleId const mothballed = vehicle(kViewer, design, {3, 3}, "Mothballed");
    at(mothballed).status = game::kVehicleMothballed;
    game::VehicleId const dry = vehicle(kViewer, design, {3, 3}, "Dry");
    at(dry).supply = 0;
    game::VehicleId const bound = vehicle(kViewer, design, {3, 3}, "Bound");
    // Two colonize orders, the real target last. The ship counts as bound for the planet of the
    // last one, so "Other" is not shown as targeted further down.
    for (game::ObjectId const planetId : {other, target}) {
        game::Order colonize;
        colonize.kind = game::orderKindValue(game::OrderKind::Colonize);
        colonize.object = planetId.value;
        at(bound).orders.push_back(colonize);
    }
    vehicle(kViewer, warship, {3, 3}, "Warship");
    vehicle(kViewer, unitDesign, {3, 3}, "Units", 5);
    vehicle(kOther, design, {3, 3}, "Foreign");
    game::VehicleId const lost = vehicle(kViewer, design, {3, 3}, "Lost");
    // A vehicle with a count of 0 is left out altogether, unlike the mothballed or dry ships,
    // which are listed as not idle.
    at(lost).count = 0;

    std::vector<ColonyShip> const ships = colonyShips(rules, state, kViewer);
    std::vector<ColonyShip> const expected{
        {idle, "Idle", true, game::ObjectId::none()},          {moving, "Moving", false, game::ObjectId::none()},
        {mothballed, "Mothballed", false, game::ObjectId::none()}, {dry, "Dry", false, game::ObjectId::none()},
        {bound, "Bound", false, target},
    };
    EXPECT_EQ(ships, expected);

    game::VehicleId const second = vehicle(kViewer, design, {3, 3}, "Second");
    game::Order colonize;
    colonize.kind = game::orderKindValue(game::OrderKind::Colonize);
    colonize.object = target.value;
    at(second).orders.push_back(colonize);
    PlanetRow const row = rowOf(target);
    EXPECT_TRUE(row.targeted);
    // "Second" has the same target, but the row names one ship, the earlier in the list.
    EXPECT_EQ(row.targetedBy, "Bound");
    EXPECT_FALSE(rowOf(other).targeted);
}

TEST_F(Colonization, TheNearestIdleShipAbleToSettleIsSent) {
    // Near A and Near B both stand two sectors away on each axis, which makes the tie; Farther is
    // six away on each. The ship with the ice pod is next to the target and must still lose.
    game::ObjectId const target = planet({6, 6}, "Target");
    std::int32_t const rock = colonyDesign();
    std::int32_t const ice = colonyDesign("Colony Pod - Ice");
    game::VehicleId const farther = vehicle(kViewer, rock, {0, 0}, "Farther");
    game::VehicleId const nearA = vehicle(kViewer, rock, {4, 4}, "Near A");
    game::VehicleId const nearB = vehicle(kViewer, rock, {8, 8}, "Near B");
    vehicle(kViewer, ice, {6, 5}, "Wrong Pod");
    vehicle(kViewer, rock, {6, 6}, "Unreachable", 1, kFar);
    // Guards the premise: the ship in the far system has the right pod and the same sector
    // numbers, so a missing route has to be the reason it is passed over.
    ASSERT_FALSE(game::movement::routeBetween(state, kViewer, game::Location{kFar, {6, 6}}, objectOf(target).location()));

    EXPECT_EQ(nearestColonyShip(rules, state, kViewer, target), nearA) << "equal routes: the earlier vehicle";
    at(nearA).movement = 0;
    EXPECT_EQ(nearestColonyShip(rules, state, kViewer, target), nearB) << "turn-based: no movement left";
    state.options.simultaneous = true;
    EXPECT_EQ(nearestColonyShip(rules, state, kViewer, target), nearA) << "simultaneous: movement does not count";
    // From here on the ships drop out one by one, through an order, mothballs and then empty
    // supplies, until no candidate is left.
    at(nearA).orders.push_back(game::Order{});
    at(nearB).status = game::kVehicleMothballed;
    EXPECT_EQ(nearestColonyShip(rules, state, kViewer, target), farther);
    at(farther).supply = 0;
    EXPECT_EQ(nearestColonyShip(rules, state, kViewer, target), std::nullopt) << "left: a wrong pod and no route";
}

TEST_F(Colonization, TheOrdersLoadOnlyAnEmptyShipWithRoom) {
    game::ObjectId const target = planet({6, 6}, "Target");
    game::VehicleId const empty = vehicle(kViewer, colonyDesign(), {2, 3}, "Empty");
    game::VehicleId const laden = vehicle(kViewer, colonyDesign(), {2, 3}, "Laden");
    at(laden).cargo.population.push_back(game::PopulationGroup{kViewer, 5});
    game::VehicleId const holdless = vehicle(kViewer, colonyDesign("Colony Pod - Rock", false), {2, 3}, "Holdless");
    // Makes sure the two designs differ in capacity; otherwise the missing load order of the
    // holdless ship would prove nothing.
    ASSERT_GT(rules.cargoCapacity(state, at(empty)), 0);
    ASSERT_EQ(rules.cargoCapacity(state, at(holdless)), 0);

    auto kinds = [](game::cmd::SetOrders const& command) {
        std::vector<game::OrderKind> list;
        for (game::Order const& order : command.orders) list.push_back(static_cast<game::OrderKind>(order.kind));
        return list;
    };
    game::cmd::SetOrders const loading = colonizeOrders(rules, state, empty, target);
    EXPECT_EQ(loading.vehicle, empty);
    EXPECT_TRUE(loading.fleet.isNone());
    EXPECT_TRUE(loading.planet.isNone());
    EXPECT_FALSE(loading.repeat || loading.own_list || loading.hold);
    ASSERT_EQ(kinds(loading),
              (std::vector{game::OrderKind::LoadCargo, game::OrderKind::MoveTo, game::OrderKind::Colonize}));
    // The ship loads where it stands and moves afterwards. The other way round, it would look for
    // population at the target and arrive with an empty hold.
    EXPECT_EQ(loading.orders[0].location, (game::Location{kHome, {2, 3}}));
    EXPECT_EQ(loading.orders[0].amount, -1) << "everything the hold takes";
    EXPECT_EQ(loading.orders[1].location, objectOf(target).location());
    EXPECT_EQ(loading.orders[2].location, objectOf(target).location());
    EXPECT_EQ(loading.orders[2].object, target.value);
    EXPECT_EQ(loading.orders[2].vehicle, -1);
    EXPECT_EQ(loading.orders[2].design, -1);
    // Loading is skipped for two different reasons: one ship already carries five units of
    // population, the other has no room for any.
    for (game::VehicleId const ship : {laden, holdless}) {
        EXPECT_EQ(kinds(colonizeOrders(rules, state, ship, target)),
                  (std::vector{game::OrderKind::MoveTo, game::OrderKind::Colonize}));
    }
}

TEST_F(Colonization, TheListFollowsTheSortHistoryNewestFirst) {
    std::vector<PlanetRow> rows;
    auto add = [&](std::string name, std::int32_t minerals, std::string size) {
        // The count of rows so far serves as the sector's first number, which gives each planet a
        // sector of its own.
        game::ObjectId const id = planet({static_cast<std::uint8_t>(rows.size()), 1}, std::move(name), "Rock", "Oxygen", std::move(size));
        objectOf(id).minerals = minerals;
        // The row is taken after the minerals are set, since it is a snapshot of the planet at
        // this moment.
        rows.push_back(rowOf(id));
        return id;
    };
    game::ObjectId const b50 = add("beta", 50, "Large");
    game::ObjectId const a10 = add("Alpha", 10, "Small");
    game::ObjectId const b90 = add("Beta", 90, "Tiny");
    game::ObjectId const c90 = add("gamma", 90, "Huge");
    game::ObjectId const b50again = add("BETA", 50, "Medium");
    auto order = [&](SortHistory history) {
        std::vector<game::ObjectId> ids;
        for (PlanetRow const* row : listedPlanetRows(state, rows, PlanetFilter::All, false, history)) ids.push_back(row->object);
        return ids;
    };
    // Upper and lower case do not count, so "beta", "Beta" and "BETA" are equal names and keep the
    // order in which they were added.
    EXPECT_EQ(order({}), (std::vector{a10, b50, b90, b50again, c90})) << "by name, equal names in rows order";
    SortHistory history;
    history.push(kPlanetsMineralsColumn, kPlanetsNameColumn);
    // The highest mineral value comes first: 90, 90, 50, 50, 10. Equal values fall back to the
    // name, so "Beta" stands before "gamma".
    EXPECT_EQ(order(history), (std::vector{b90, c90, b50, b50again, a10}));
    history.push(kPlanetsNameColumn, kPlanetsNameColumn);
    // The name is now the newest entry and minerals the one before. Among the three equal names,
    // 90 comes before the two 50s, which keep their rows order.
    EXPECT_EQ(order(history), (std::vector{a10, b90, b50, b50again, c90})) << "names, then the mineral value";
    SortHistory enroute;
    enroute.push(kPlanetsEnrouteColumn, kPlanetsNameColumn);
    // Tiny, Small, Medium, Large, Huge: the en route column sorts by the planet's size, as none of
    // these rows has a ship on its way.
    EXPECT_EQ(order(enroute), (std::vector{b90, a10, b50again, b50, c90})) << "planet size, smallest first";

    state.findEmpire(kViewer)->systems_to_avoid.push_back(kHome);
    // The rows were made before the system was put on the avoid list, so their flag has to be set
    // by hand.
    for (PlanetRow& row : rows) row.avoided = true;
    EXPECT_TRUE(listedPlanetRows(state, rows, PlanetFilter::All, true, {}).empty());
    // No row is an asteroid field, so this filter leaves an empty list even with avoided systems
    // allowed.
    EXPECT_TRUE(listedPlanetRows(state, rows, PlanetFilter::Asteroids, false, {}).empty());
}

TEST(PlanetTexts, TypeSizeAndValues) {
    game::Object planet;
    planet.surface = "Rock";
    planet.size = "Medium";
    EXPECT_EQ(planetTypeAndSize(planet), "Rock - Medium");
    planet.size.clear();
    // An empty size drops the dash along with it, and for an asteroid field the kind replaces the
    // stored surface "Rock".
    EXPECT_EQ(planetTypeAndSize(planet), "Rock");
    planet.kind = game::kObjectAsteroidField;
    EXPECT_EQ(planetTypeAndSize(planet), "Asteroids");
    EXPECT_EQ(planetValueText(120, false), "120%");
    // The flag decides on the percent sign alone; the number 120 is written the same in both
    // cases.
    EXPECT_EQ(planetValueText(120, true), "120");
}

}  // namespace
}  // namespace vastrel::client::classic
