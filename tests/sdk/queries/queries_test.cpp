// The query table, the argument rules every query follows, and the shared
// routines that find what an argument names and decide whether the
// perspective may use it.
#include "sdk/queries/queries.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

#include "query_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::ordertest::kAway;
using game::ordertest::kHome;

// The comparison covers order as well as names, so a swap, an extra name or a missing one fails.
// AQueryFunctionKeepsItsPerspectiveAlive leans on that order: it takes the first entry and hands
// it an argument meant for "path".
TEST(QueryTable, EightNamesInTheirFixedOrder) {
    std::vector<std::string> names;
    for (QueryName const& query : queryNames()) names.emplace_back(query.name);
    std::vector<std::string> const expected{"path",           "movement",          "design_figures",
                                            "abilities",      "queue_forecast",    "research_forecast",
                                            "colonize_problem", "queue_item_problem"};
    EXPECT_EQ(names, expected);
}

// Reads {"vehicle", "fleet"} as a query would and resolves them, not
// required: the argument rules seen through one small query.
Decoded<ResolvedVehicle> readAndResolve(Perspective const& perspective, Value const& argument) {
    // A key that is left out leaves its id as constructed, which counts as naming nothing: "{}"
    // resolves to neither a vehicle nor a fleet.
    game::VehicleId vehicle;
    game::FleetId fleet;
    // The optional holds the error, so an empty one means the argument read well.
    std::optional<CodecError> const refused = readQueryArgument(argument, [&](MapReader& reader) {
        // The && stops at the first field that fails, so a bad vehicle is reported even when the
        // fleet is bad too.
        return reader.field("vehicle", vehicle, kVehicleId) && reader.field("fleet", fleet, kFleetId);
    });
    // A malformed argument is refused here, before the perspective is consulted at all.
    if (refused) return Decoded<ResolvedVehicle>::failure(*refused);
    // With false, naming neither is an answer whose two pointers are null; with true it would be
    // the refusal "vehicle: missing: name a vehicle or a fleet".
    return resolveVehicleOrFleet(perspective, vehicle, fleet, false);
}

// Vehicles and fleets on both sides of each rule: our own, a foreign one in view, a foreign one
// out of view, and a fleet with nobody left in it. The underscore matters: a fixture class called
// Queries would hide the sdk's Queries inside the test bodies, and the last test constructs that
// one.
class Queries_ : public QueryFixture {
protected:
    Queries_() {
        ours = ship(kHome, 0);
        seenForeign = ship(kHome, 1);
        unseenForeign = ship(kAway, 1);
        // This replaces the whole list with raw id values, so seenForeign is the only foreign
        // vehicle noted here; unseenForeign must stay out of it for the "no such vehicle in view"
        // rows to hold.
        state.empires[0].knowledge.seen_vehicles = {seenForeign.value};
        ourFleet = fleet({ours});
        foreignFleet = fleet({seenForeign}, 1);
        gone = ship(kAway, 0);
        // The fleet is formed first and its one member's count is zeroed afterwards. Its record
        // can still be found, so resolving it gets past the lookup and ends in "the fleet has no
        // member at its location".
        emptyFleet = fleet({gone});
        get(gone).count = 0;
    }

    // The first and the last belong to empire 0, the two between them to empire 1.
    game::VehicleId ours, seenForeign, unseenForeign, gone;
    game::FleetId ourFleet, foreignFleet, emptyFleet;
};

// Each name differs from "path" by case, a trailing space, an extra letter or being empty, so
// neither folding, trimming nor prefix matching may creep in. The refusal has an empty path
// because it concerns no key of the argument.
TEST_F(Queries_, NamesAreComparedExactly) {
    Perspective const mine = of(0);
    for (char const* name : {"Path", "path ", "", "PATH", "paths"})
        EXPECT_TRUE(refusedWith(ask(mine, name, "{}"), "", fmt::format("'{}' is not a query", name))) << name;
}

// Each row goes from JSON text to a value and through readAndResolve. Shape errors come from the
// reading, while "in view" errors come from the lookup, which runs only once the whole argument
// has read well.
TEST_F(Queries_, ArgumentRules) {
    // This is 2^32 - 1, which is refused while reading, just as -1 is. One less, 4294967294, still
    // reads as an id and is refused only by the lookup, so the two rows mark the edge of the
    // range.
    std::string const outOfRange = std::to_string(std::uint64_t{4294967295});
    struct Case {
        std::string argument;
        char const* path;     // the refusal's, or null for an answer
        char const* message;  // the refusal's, or null: nothing named
    };
    std::vector<Case> const cases{
        {"null", nullptr, nullptr},
        {"{}", nullptr, nullptr},
        {"[]", "", "expected a map"},
        {"[1, 2]", "", "expected a map"},
        {"3", "", "expected a map"},
        {"\"vehicle\"", "", "expected a map"},
        {R"({"vehicle": null, "fleet": null})", nullptr, nullptr},
        // Unknown keys are refused after the known ones read well, in the
        // map's order; an error in a known key comes first.
        {R"({"vehicle": null, "speed": 1, "warp": 2})", "speed", "unknown field"},
        {R"({"speed": 1, "vehicle": "x"})", "vehicle", "expected a vehicle id (or null)"},
        {R"({"speed": 1, "fleet": -1})", "fleet", "expected a fleet id (or null)"},
        {R"({"vehicle": -1})", "vehicle", "expected a vehicle id (or null)"},
        {R"({"vehicle": )" + outOfRange + "}", "vehicle", "expected a vehicle id (or null)"},
        {R"({"vehicle": 1.5})", "vehicle", "expected a vehicle id (or null)"},
        {R"({"vehicle": true})", "vehicle", "expected a vehicle id (or null)"},
        {R"({"vehicle": 4294967294})", "vehicle", "no such vehicle in view"},
        {R"({"fleet": 4294967294})", "fleet", "no such fleet in view"},
    };
    Perspective const mine = of(0);
    for (Case const& row : cases) {
        // Declared outside the try so that only the parsing is guarded: the same exception thrown
        // while reading or resolving still fails the test.
        Value argument;
        try {
            argument = json(row.argument);
        } catch (std::invalid_argument const&) {
            // JSON without fractions: a fraction is no value a script can give.
            continue;
        }
        Decoded<ResolvedVehicle> const result = readAndResolve(mine, argument);
        if (row.path == nullptr) {
            // ASSERT leaves the test on a refusal, so value() below is reached only when there is
            // one. The error text is built only if the check fails.
            ASSERT_TRUE(result.ok()) << row.argument << ": " << result.error().text();
            EXPECT_EQ(result.value().vehicle, nullptr);
            EXPECT_EQ(result.value().fleet, nullptr);
        } else {
            // The expected text is built by CodecError itself, so the table needs no knowledge of
            // how a path and a message are joined, or of what an empty path looks like.
            EXPECT_EQ(refusal(result), CodecError({row.path, row.message}).text()) << row.argument;
        }
    }
}

// Who asks, what is named and what is found. A foreign vehicle in view is told apart from one out
// of view, but a foreign fleet is "no such fleet in view" even when its ship is seen. A fleet
// resolves to a member: ourFleet gives ours, and for a whole perspective foreignFleet gives
// seenForeign.
TEST_F(Queries_, VehiclesAndFleetsByPerspective) {
    struct Case {
        std::uint32_t empire;
        Perspective::Options options;
        game::VehicleId vehicle;
        game::FleetId fleet;
        // This makes a difference only when neither id names anything.
        bool required;
        // Expected: the error's text, or the vehicle (and fleet) found.
        char const* refusal;
        // Not read for a row with a refusal, as the loop moves on before it compares these.
        game::VehicleId found;
        // None whenever the row names a vehicle, even if a fleet stands beside it.
        game::FleetId foundFleet;
    };
    using game::FleetId;
    using game::VehicleId;
    // A default id names nothing. It also serves below as the expected id where the result's
    // pointer is null.
    VehicleId const none;
    FleetId const noFleet;
    FleetId const noSuchFleet{4000};
    std::vector<Case> const cases{
        {0, kEmpireView, ours, noFleet, true, nullptr, ours, noFleet},
        // The vehicle wins; the fleet beside it is not even looked up.
        {0, kEmpireView, ours, noSuchFleet, true, nullptr, ours, noFleet},
        {0, kEmpireView, ours, foreignFleet, true, nullptr, ours, noFleet},
        {0, kEmpireView, seenForeign, noFleet, true, "vehicle: not one of our vehicles", none, noFleet},
        {0, kEmpireView, unseenForeign, noFleet, true, "vehicle: no such vehicle in view", none, noFleet},
        {0, kEmpireView, none, ourFleet, true, nullptr, ours, ourFleet},
        {0, kEmpireView, none, foreignFleet, true, "fleet: no such fleet in view", none, noFleet},
        {0, kEmpireView, none, noSuchFleet, true, "fleet: no such fleet in view", none, noFleet},
        {0, kEmpireView, none, emptyFleet, true, "fleet: the fleet has no member at its location", none, noFleet},
        {0, kEmpireView, none, noFleet, true, "vehicle: missing: name a vehicle or a fleet", none, noFleet},
        {0, kEmpireView, none, noFleet, false, nullptr, none, noFleet},
        // A whole perspective acts for everyone, with or without an empire.
        {kNoId, kWholeGame, seenForeign, noFleet, true, nullptr, seenForeign, noFleet},
        {kNoId, kWholeGame, unseenForeign, noFleet, true, nullptr, unseenForeign, noFleet},
        {kNoId, kWholeGame, none, foreignFleet, true, nullptr, seenForeign, foreignFleet},
        {0, kWholeGame, unseenForeign, noFleet, true, nullptr, unseenForeign, noFleet},
        {kNoId, kWholeGame, none, emptyFleet, true, "fleet: the fleet has no member at its location", none, noFleet},
        // A spectator's view holds no one's vehicles or fleets.
        {kNoId, kEmpireView, ours, noFleet, true, "vehicle: no such vehicle in view", none, noFleet},
        {kNoId, kEmpireView, none, ourFleet, true, "fleet: no such fleet in view", none, noFleet},
        // An empire id the state lacks is a spectator too.
        {7, kEmpireView, ours, noFleet, true, "vehicle: no such vehicle in view", none, noFleet},
    };
    // Counted by index so that a failure can say which row it was.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& row = cases[i];
        Perspective const perspective = of(row.empire, row.options);
        Decoded<ResolvedVehicle> const result =
            resolveVehicleOrFleet(perspective, row.vehicle, row.fleet, row.required);
        if (row.refusal != nullptr) {
            EXPECT_EQ(refusal(result), row.refusal) << "case " << i;
            continue;
        }
        ASSERT_TRUE(result.ok()) << "case " << i << ": " << result.error().text();
        ResolvedVehicle const& found = result.value();
        // A null pointer is turned into the none id, so one comparison covers both "nothing found"
        // and "the wrong one found" without following a null.
        EXPECT_EQ(found.vehicle == nullptr ? none : found.vehicle->id, row.found) << "case " << i;
        EXPECT_EQ(found.fleet == nullptr ? noFleet : found.fleet->id, row.foundFleet) << "case " << i;
        // What it finds lives in the perspective's own state.
        if (found.vehicle != nullptr) {
            // Addresses are compared, not contents, so an equal copy would fail. The perspective
            // is a local that outlives the result, which keeps the pointer good here.
            EXPECT_EQ(found.vehicle, perspective.state().findVehicle(row.found));
        }
    }
}

TEST_F(Queries_, WhomThePerspectiveActsFor) {
    Perspective const whole = of(0, kWholeGame);
    // The perspective was made for empire 0, yet it acts for empire 1 as well: being whole
    // outweighs the empire it carries.
    EXPECT_TRUE(actsFor(whole, game::EmpireId{1}));
    Perspective const mine = of(0);
    EXPECT_TRUE(actsFor(mine, game::EmpireId{0}));
    EXPECT_FALSE(actsFor(mine, game::EmpireId{1}));
    EXPECT_FALSE(actsFor(mine, game::EmpireId::none()));
    // The spectator's id equals an unowned record's owner in 32 bits.
    EXPECT_FALSE(actsFor(of(kNoId), game::EmpireId::none()));
}

// A queue holder is exactly one of a planet or a vehicle; both or neither is refused under an
// empty path. The choice is checked first, then whether the perspective may act for the holder.
// Unlike resolveVehicleOrFleet, a vehicle out of view gets the same refusal as a foreign one in
// view.
TEST_F(Queries_, QueueHolders) {
    colony(0).queue.on_hold = true;
    game::ObjectId const bare = warpPoint;  // an object with no colony
    struct Case {
        std::uint32_t empire;
        Perspective::Options options;
        game::ObjectId planet;
        game::VehicleId vehicle;
        char const* refusal;  // null: found
    };
    game::ObjectId const noPlanet;
    game::VehicleId const noVehicle;
    std::vector<Case> const cases{
        {0, kEmpireView, planet, ours, ": name either a planet or a vehicle"},
        {0, kEmpireView, noPlanet, noVehicle, ": name either a planet or a vehicle"},
        {0, kEmpireView, planet, noVehicle, nullptr},
        {0, kEmpireView, noPlanet, ours, nullptr},
        {0, kEmpireView, noPlanet, seenForeign, "vehicle: not one of our vehicles"},
        // Out of view reads as not ours: nothing is learned of it.
        {0, kEmpireView, noPlanet, unseenForeign, "vehicle: not one of our vehicles"},
        {0, kEmpireView, noPlanet, game::VehicleId{-2}, "vehicle: not one of our vehicles"},
        {0, kEmpireView, bare, noVehicle, "planet: not one of our colonies"},
        {0, kEmpireView, game::ObjectId{999}, noVehicle, "planet: not one of our colonies"},
        {0, kEmpireView, game::ObjectId{-2}, noVehicle, "planet: not one of our colonies"},
        {1, kEmpireView, planet, noVehicle, "planet: not one of our colonies"},
        {1, kWholeGame, planet, noVehicle, nullptr},
        {kNoId, kWholeGame, noPlanet, unseenForeign, nullptr},
        {kNoId, kEmpireView, planet, noVehicle, "planet: not one of our colonies"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& row = cases[i];
        Perspective const perspective = of(row.empire, row.options);
        Decoded<ResolvedQueueHolder> const result = resolveQueueHolder(perspective, row.planet, row.vehicle);
        if (row.refusal != nullptr) {
            // An empty path shows as the message alone.
            std::string expected = row.refusal;
            // The table writes every refusal as path, colon, message. With an empty path, ": name
            // either a planet or a vehicle" loses its first two characters to match the text.
            if (expected.starts_with(": ")) expected.erase(0, 2);
            EXPECT_EQ(refusal(result), expected) << "case " << i;
            continue;
        }
        ASSERT_TRUE(result.ok()) << "case " << i << ": " << result.error().text();
        ResolvedQueueHolder const& found = result.value();
        // The holder repeats the ids as given, so the one that was not named stays none.
        EXPECT_EQ(found.holder, (game::QueueTarget{row.planet, row.vehicle})) << "case " << i;
        game::GameState const& seen = perspective.state();
        // The queue is looked up again in the perspective's own state. Rows that get this far name
        // exactly one holder, so testing the vehicle alone picks the right side.
        game::ConstructionQueue const* const queue =
            row.vehicle.isSome() ? &seen.findVehicle(row.vehicle)->queue : &seen.findColony(row.planet)->queue;
        EXPECT_EQ(found.queue, queue) << "case " << i;
    }
    // The colony's queue as the view holds it: our own, so whole.
    Decoded<ResolvedQueueHolder> const own = resolveQueueHolder(of(0), planet, game::VehicleId::none());
    ASSERT_TRUE(own.ok());
    EXPECT_TRUE(own.value().queue->on_hold);
}

// An empire knows a design that it owns, that its knowledge marks as seen, that a vehicle in view
// is built to, or that is carried in a stack aboard such a vehicle. foreignSeen and foreignCarried
// each have one route only, so a failure points at the rule that broke. foreignUnseen and
// carriedOutOfView hang on a vehicle out of view and must stay unknown.
TEST_F(Queries_, KnownDesigns) {
    std::int32_t const own = shipDesign;
    std::int32_t const foreignUnseen = design(game::ordertest::sampleHull(game::VehicleType::Ship), 1);
    std::int32_t const foreignSeen = design(game::ordertest::sampleHull(game::VehicleType::Ship), 1);
    std::int32_t const foreignFlown = design(game::ordertest::sampleHull(game::VehicleType::Ship), 1);
    std::int32_t const foreignCarried = design(game::ordertest::sampleHull(game::VehicleType::Fighter), 1);
    std::int32_t const carriedOutOfView = design(game::ordertest::sampleHull(game::VehicleType::Fighter), 1);
    // The mark is this design's only route, since no vehicle here is built to it or carries it.
    state.empires[0].knowledge.markDesignSeen(foreignSeen, 1);
    get(seenForeign).design = foreignFlown;
    // A group in view carrying stacks of another design; one out of view.
    game::Vehicle& group = get(seenForeign);
    group.stacks = {game::UnitStack{foreignFlown, 1}, game::UnitStack{foreignCarried, 2}};
    get(unseenForeign).design = foreignUnseen;
    get(unseenForeign).stacks = {game::UnitStack{carriedOutOfView, 1}};

    // Designs are indices held as signed numbers in the state, while knowsDesign takes an unsigned
    // one.
    auto const id = [](std::int32_t design) { return static_cast<std::uint32_t>(design); };
    Perspective const mine = of(0);
    EXPECT_TRUE(mine.knowsDesign(id(own)));
    EXPECT_FALSE(mine.knowsDesign(id(foreignUnseen)));
    EXPECT_TRUE(mine.knowsDesign(id(foreignSeen)));
    EXPECT_TRUE(mine.knowsDesign(id(foreignFlown)));
    EXPECT_TRUE(mine.knowsDesign(id(foreignCarried)));
    EXPECT_FALSE(mine.knowsDesign(id(carriedOutOfView)));
    EXPECT_FALSE(mine.knowsDesign(kNoId));
    // The size is the first index past the end, so this catches a bound that is off by one.
    EXPECT_FALSE(mine.knowsDesign(id(static_cast<std::int32_t>(state.designs.size()))));
    // Empire 1 owns them all, but not empire 0's.
    Perspective const theirs = of(1);
    EXPECT_TRUE(theirs.knowsDesign(id(carriedOutOfView)));
    EXPECT_FALSE(theirs.knowsDesign(id(own)));
    Perspective const whole = of(kNoId, kWholeGame);
    // A whole perspective knows every design there is, yet the check after the loop shows that an
    // id naming none is still unknown to it.
    for (std::size_t i = 0; i < state.designs.size(); ++i)
        EXPECT_TRUE(whole.knowsDesign(static_cast<std::uint32_t>(i))) << i;
    EXPECT_FALSE(whole.knowsDesign(kNoId));
    // A spectator knows what its (empty) view shows: nothing.
    EXPECT_FALSE(of(kNoId).knowsDesign(id(own)));
}

// For an empire the answer comes from its own marks, and an id beyond the systems or naming none
// is a plain no. A whole perspective says yes even to system 1000, so its yes does not show that
// the system exists.
TEST_F(Queries_, ExploredSystems) {
    state.empires[0].knowledge.markExplored(game::SystemId{1}, 1);
    Perspective const mine = of(0);
    EXPECT_FALSE(mine.hasExplored(game::SystemId{0}));
    EXPECT_TRUE(mine.hasExplored(game::SystemId{1}));
    EXPECT_FALSE(mine.hasExplored(game::SystemId{2}));
    EXPECT_FALSE(mine.hasExplored(game::SystemId{1000}));
    EXPECT_FALSE(mine.hasExplored(game::SystemId::none()));
    EXPECT_FALSE(of(1).hasExplored(game::SystemId{1}));
    EXPECT_FALSE(of(kNoId).hasExplored(game::SystemId{1}));
    EXPECT_TRUE(of(kNoId, kWholeGame).hasExplored(game::SystemId{0}));
    EXPECT_TRUE(of(1, kWholeGame).hasExplored(game::SystemId{1000}));
}

TEST_F(Queries_, AQueryFunctionKeepsItsPerspectiveAlive) {
    // Held in optionals so that both can be destroyed in the middle of the test. The fixture's
    // rules and state live on, so what is tried is the function's hold on the perspective alone.
    std::optional<Perspective> perspective = of(0);
    std::optional<Queries> queries(std::in_place, *perspective);
    EXPECT_TRUE(queries->perspective().sharesViewWith(*perspective));
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(queries->entries().size(), queryNames().size());
    for (std::size_t i = 0; i < queryNames().size(); ++i)
        EXPECT_EQ(queries->entries()[i].name, queryNames()[i].name);
    // Taken by value: a reference into entries() would dangle once queries is reset.
    QueryFunction const path = queries->entries().front().function;
    Value const argument = json(R"({"vehicle": )" + std::to_string(ours.value) + R"(, "destination": 0})");
    // The answer while everything is alive is the measure for the one after.
    QueryResult const before = path(argument);
    ASSERT_TRUE(before.ok()) << before.error().text();
    // Both owners go before the second call. A function that merely pointed at either would now
    // read destroyed objects; it has to hold a share of its own.
    queries.reset();
    perspective.reset();
    QueryResult const after = path(argument);
    ASSERT_TRUE(after.ok()) << after.error().text();
    EXPECT_EQ(after.value(), before.value());
}

}  // namespace
}  // namespace vastrel::sdk::test
