// The colonize problem query: the vehicle it needs, the planet checked
// against what the perspective may name, the engine's refusal texts, and a
// vehicle it finds fit founding the colony when ordered to.
#include "game/actions/order_kind.h"
#include "game/codec/state_digest.h"
#include "game/orders/order_expansion.h"
#include "sdk/views/perspective.h"
#include "sdk/codec/value_forms.h"
#include "sdk/queries/queries.h"

#include "game/movement/step_fixture.h"
#include "sdk/queries/query_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::steptest::at;

// Empire 0 has explored system 0 only; everyone is seen everywhere, so that
// detection is no question here.
struct ColonizeProblem : game::steptest::StepFixture {
    // Home and both ships share sector (5, 5) of system 0, so a ship can found the colony there
    // without a move. The ship of empire 0 and that of empire 1 differ in owner alone, which lets
    // the tests tell ownership from fitness.
    ColonizeProblem() {
        state.options.omnipresent = true;
        state.empires[0].knowledge.markExplored(game::SystemId{0}, state.galaxy.systems.size());
        home = rock(at(0, 5, 5));
        ship = colonyShip(at(0, 5, 5));
        theirs = colonyShip(at(0, 5, 5), true, 1);
        // Records the ship of empire 1 as seen, the case in which the empire view is expected to
        // answer with the ownership refusal and not the out-of-view one.
        state.empires[0].knowledge.seen_vehicles = {theirs.value};
    }

    // Makes an object through the planet helper and then overwrites its kind, so a star differs
    // from a planet in nothing else. The surface text "Rock" turns up again in the refusal for an
    // unfit ship.
    game::ObjectId rock(game::Location where, std::uint8_t kind = game::kObjectPlanet) {
        game::ObjectId const id = planet(where);
        game::Object& made = state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
        made.kind = kind;
        made.surface = "Rock";
        // Grows the colony list to at least one slot per object and never shrinks it.
        if (state.colonies.size() < state.galaxy.objects.size()) state.colonies.resize(state.galaxy.objects.size());
        return id;
    }

    // Each call makes a design of its own, so with fits false only this ship lacks the colonizer.
    // The design is given its owner and also entered in that empire's own list.
    game::VehicleId colonyShip(game::Location where, bool fits = true, std::int32_t owner = 0) {
        std::vector<std::int32_t> parts{game::steptest::kEngine, game::steptest::kEngine, game::steptest::kStore};
        if (fits) parts.push_back(game::steptest::kColonizer);
        std::int32_t const madeDesign = design(game::steptest::kShipHull, parts);
        state.designs.edit()[static_cast<std::size_t>(madeDesign)].owner = game::EmpireId{owner};
        state.empires[static_cast<std::size_t>(owner)].designs.push_back(madeDesign);
        game::Vehicle& made = vehicle(madeDesign, where, owner);
        made.movement = 5;
        return made.id;
    }

    // Builds a new perspective for each question, so an answer reflects the state as it is at that
    // moment, including what a test has just changed.
    QueryResult ask(std::string const& argument, std::uint32_t empire = 0,
                    Perspective::Options options = kWholeGame) const {
        return Queries(Perspective(game::steptest::stepRules(), state, empire, options))
            .run("colonize_problem", json(argument));
    }

    static std::string about(game::VehicleId vehicle, game::ObjectId planet) {
        return R"({"vehicle": )" + std::to_string(vehicle.value) + R"(, "planet": )" + std::to_string(planet.value) +
               "}";
    }

    game::ObjectId home;
    game::VehicleId ship;
    game::VehicleId theirs;
};

TEST_F(ColonizeProblem, TheVehicleComesFirst) {
    EXPECT_TRUE(refusedWith(ask("{}"), "vehicle", "missing: name a vehicle or a fleet"));
    // Null counts as missing, and the vehicle is reported even though planet 9999 names nothing
    // either.
    EXPECT_TRUE(refusedWith(ask(R"({"vehicle": null, "planet": 9999})"), "vehicle",
                            "missing: name a vehicle or a fleet"));
    // A negative id fails on its form, before any lookup could say that there is no such vehicle.
    EXPECT_TRUE(refusedWith(ask(R"({"vehicle": -1})"), "vehicle", "expected a vehicle id (or null)"));
    EXPECT_TRUE(refusedWith(ask(R"({"vehicle": 0, "planet": "Terra"})"), "planet", "expected an object id (or null)"));
    EXPECT_TRUE(refusedWith(ask(R"({"vehicle": 0, "fleet": 0})"), "fleet", "unknown field"));
    EXPECT_TRUE(refusedWith(ask("[]"), "", "expected a map"));
    // This id is well formed but names no vehicle, and its refusal again comes before that of the
    // unknown planet.
    EXPECT_TRUE(refusedWith(ask(R"({"vehicle": 4294967294, "planet": 9999})", 0, kEmpireView), "vehicle",
                            "no such vehicle in view"));
    EXPECT_TRUE(refusedWith(ask(about(theirs, home), 0, kEmpireView), "vehicle", "not one of our vehicles"));
    // A whole perspective acts for every empire.
    EXPECT_TRUE(answered(ask(about(theirs, home), kNoId, kWholeGame), R"({"problem": ""})"));
}

TEST_F(ColonizeProblem, PlanetsOutOfView) {
    game::ObjectId const far = rock(at(1, 4, 4));
    game::ObjectId const unlisted = rock(at(0, 7, 7));
    auto& listed = state.galaxy.systems.edit()[0].objects;
    // The object must be in this list already, because erasing end() is undefined behaviour.
    listed.erase(std::find(listed.begin(), listed.end(), unlisted));
    // The text leaves its JSON map open: each question below closes it at once or adds a planet
    // first.
    std::string const vehicle = R"({"vehicle": )" + std::to_string(ship.value);
    for (Perspective::Options const options : {kEmpireView, kWholeGame}) {
        bool const whole = options.whole;
        // A planet that is left out, null or unknown gets the same refusal in both views.
        EXPECT_TRUE(refusedWith(ask(vehicle + "}", 0, options), "planet", "no such object in view"));
        EXPECT_TRUE(refusedWith(ask(vehicle + R"(, "planet": null})", 0, options), "planet", "no such object in view"));
        EXPECT_TRUE(refusedWith(ask(vehicle + R"(, "planet": 9999})", 0, options), "planet", "no such object in view"));
        // Not in its system's list: out of view here, whatever the check would say.
        EXPECT_TRUE(refusedWith(ask(about(ship, unlisted), 0, options), "planet", "no such object in view"));
        if (whole) {
            // The problem is empty although the ship stands in system 0 and the planet in system
            // 1, so the query does not demand that the ship be there already.
            EXPECT_TRUE(answered(ask(about(ship, far), 0, options), R"({"problem": ""})"));
        } else {
            EXPECT_TRUE(refusedWith(ask(about(ship, far), 0, options), "planet", "no such object in view"));
        }
    }
}

TEST_F(ColonizeProblem, TheChecksOwnTexts) {
    game::ObjectId const star = rock(at(0, 2, 8), game::kObjectStar);
    game::ObjectId const taken = rock(at(0, 8, 8));
    colony(taken, 1);
    game::VehicleId const unfit = colonyShip(at(0, 5, 5), false);
    for (Perspective::Options const options : {kEmpireView, kWholeGame}) {
        // These are answers and not refusals: the query succeeds, and the engine's objection is
        // the value of "problem".
        EXPECT_TRUE(answered(ask(about(ship, star), 0, options), R"({"problem": "Only planets can be colonized"})"));
        EXPECT_TRUE(answered(ask(about(ship, taken), 0, options), R"({"problem": "The planet is already colonized"})"));
        std::string const name = state.findVehicle(unfit)->name;
        // The name goes into the expected JSON unescaped, so it must hold no quote or backslash.
        EXPECT_TRUE(answered(ask(about(unfit, home), 0, options),
                             R"({"problem": ")" + name + R"( cannot colonize Rock planets"})"));
    }
}

TEST_F(ColonizeProblem, AFitVehicleFoundsTheColonyWhenOrdered) {
    std::uint64_t const before = game::stateDigest(state);
    EXPECT_TRUE(answered(ask(about(ship, home), 0, kEmpireView), R"({"problem": ""})"));
    EXPECT_TRUE(answered(ask(about(ship, home), 0, kWholeGame), R"({"problem": ""})"));
    // Equal digests show that asking, in either view, founded nothing and left the state as it
    // was.
    EXPECT_EQ(game::stateDigest(state), before);

    game::Order order = game::orders::newOrder(game::orderKindValue(game::OrderKind::Colonize));
    order.object = home.value;
    game::movement::Mover mover = moverOf({ship});
    // The order runs directly on the movement context, without a whole turn, so the outcome
    // belongs to this one step.
    EXPECT_EQ(context->colonize(mover, order), game::movement::kOutcomeDone);
    game::Colony const* founded = state.findColony(home);
    ASSERT_NE(founded, nullptr);
    EXPECT_EQ(founded->owner, game::EmpireId{0});
    // And now the planet is taken.
    EXPECT_TRUE(answered(ask(about(theirs, home), 1, kWholeGame), R"({"problem": "The planet is already colonized"})"));
}

}  // namespace
}  // namespace vastrel::sdk::test
