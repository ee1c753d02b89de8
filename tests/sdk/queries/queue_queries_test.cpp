// The construction queue queries: the holder, a working copy of its queue
// with a script's items, the checks of those items, the forecast for the
// holder's owner, and the queue command's own refusal of one item.
#include "game/codec/state_digest.h"
#include "game/model/construction_queue.h"
#include "game/model/queue_target.h"
#include "sdk/views/queue_forecast.h"
#include "sdk/codec/value_forms.h"

#include "query_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::sdk::test {
namespace {

using game::ordertest::kHome;

// Empire 0's colony on the planet with a queue of its own; empire 1's design
// and yard ship.
class QueueQueries : public QueryFixture {
protected:
    // The settings are mostly nonzero and differ from one another, so a forecast that dropped or
    // mixed them up while swapping the items would show in the comparison.
    QueueQueries() {
        game::Colony& ours = colony(0);
        ours.queue.on_hold = 0;
        ours.queue.repeat = 1;
        ours.queue.emergency = 1;
        ours.queue.emergency_turns = 3;
        ours.queue.slow_turns = 2;
        ours.queue.auto_waypoint = 4;
        game::QueueItem item;
        item.kind = game::kQueueItemVehicle;
        item.design = shipDesign;
        item.count = 2;
        ours.queue.items = {item};
        theirDesign = design(game::ordertest::sampleHull(game::VehicleType::Ship), 1);
        theirShip = ship(kHome, 1);
        state.empires[0].knowledge.seen_vehicles = {theirShip.value};
    }

    // Both helpers ask as empire 0, the colony's owner, and build a new perspective for each call,
    // so a change to the state is seen by the next question.
    QueryResult forecast(std::string const& argument, Perspective::Options options = kEmpireView) const {
        return ask(of(0, options), "queue_forecast", argument);
    }
    QueryResult problem(std::string const& argument, Perspective::Options options = kEmpireView) const {
        return ask(of(0, options), "queue_item_problem", argument);
    }
    // The rest has to bring its own leading comma, as in ', "items": []', because it is pasted
    // straight after the planet's number.
    std::string atPlanet(std::string const& rest = "") const {
        return R"({"planet": )" + std::to_string(planet.value) + rest + "}";
    }
    game::QueueTarget holder() const { return game::QueueTarget{planet, game::VehicleId::none()}; }
    // The expected answer comes from the sdk's own encoder. The tests therefore check that the
    // query hands over the right queue, owner and holder, not the forecast's figures themselves.
    Value expected(game::ConstructionQueue const& queue) const {
        return encodeConstructionQueue(rules, state, game::EmpireId{0}, holder(), queue);
    }

    std::int32_t theirDesign = -1;
    game::VehicleId theirShip;
};

TEST_F(QueueQueries, ForecastOfTheQueueOrOfTheGivenItems) {
    game::ConstructionQueue const& own = state.findColony(planet)->queue;
    // Taken before the first question and compared at the end of the test: swapping in a script's
    // items must leave the real queue alone.
    std::uint64_t const before = game::stateDigest(state);
    EXPECT_TRUE(answered(forecast(atPlanet()), jsonText(expected(own))));
    EXPECT_TRUE(answered(forecast(atPlanet(R"(, "items": null)")), jsonText(expected(own))));

    // An empty list is not the same as null: null or no key keeps the holder's own items, while []
    // forecasts the same queue with none. The settings stay, so repeat still reads true and
    // auto_waypoint 4.
    game::ConstructionQueue bare = own;
    bare.items.clear();
    QueryResult const none = forecast(atPlanet(R"(, "items": [])"));
    EXPECT_TRUE(answered(none, jsonText(expected(bare))));
    EXPECT_EQ(jsonText(*none.value().find("items")), "[]");
    EXPECT_EQ(*none.value().find("repeat"), Value(true));
    EXPECT_EQ(*none.value().find("auto_waypoint"), Value(4));

    // Another empire's design in range passes and is priced as the rules
    // price it; keys left out keep the query's defaults.
    game::ConstructionQueue given = own;
    game::QueueItem theirs;
    theirs.design = theirDesign;
    // An item given without a facility key is read with facility 0, so the expected item must say
    // so too.
    theirs.facility = 0;
    game::QueueItem building;
    building.kind = game::kQueueItemFacility;
    // The second item's JSON names no design, and -1 stands for that here.
    building.design = -1;
    building.facility = 1;
    building.count = 3;
    given.items = {theirs, building};
    EXPECT_TRUE(answered(forecast(atPlanet(R"(, "items": [{"design": )" + std::to_string(theirDesign) +
                                           R"(}, {"kind": "facility", "facility": 1, "count": 3}])")),
                         jsonText(expected(given))));
    EXPECT_EQ(game::stateDigest(state), before);
}

// The path names the item by its index: items[1].facility shows that the first item passed and the
// second was refused. The facility 4000000000 does not fit a signed 32-bit number, yet the answer
// is "no such facility" and not a range error. Vehicle 0 counts as a named vehicle, so beside a
// planet it makes one holder too many.
TEST_F(QueueQueries, RefusedItemsAndHolders) {
    struct Case {
        std::string argument;
        std::string path;
        std::string message;
    };
    std::string const planetKey = R"("planet": )" + std::to_string(planet.value);
    Case const cases[] = {
        {"{" + planetKey + R"(, "items": [{"kind": "vehicle"}]})", "items[0].design", "no such design"},
        {"{" + planetKey + R"(, "items": [{"design": 999}]})", "items[0].design", "no such design"},
        {"{" + planetKey + R"(, "items": [{"design": 0}, {"kind": "upgrade", "facility": 4000000000}]})",
         "items[1].facility", "no such facility"},
        {"{" + planetKey + R"(, "items": [{"kind": "ship"}]})", "items[0].kind", "'ship' is not a queue item kind"},
        {"{" + planetKey + R"(, "items": [null]})", "items[0]", "expected a map"},
        {"{" + planetKey + R"(, "items": {}})", "items", "expected a list"},
        {"{" + planetKey + R"(, "items": [], "speed": 1})", "speed", "unknown field"},
        {R"({})", "", "name either a planet or a vehicle"},
        {"{" + planetKey + R"(, "vehicle": 0})", "", "name either a planet or a vehicle"},
        {R"({"vehicle": )" + std::to_string(theirShip.value) + "}", "vehicle", "not one of our vehicles"},
        {R"({"planet": )" + std::to_string(warpPoint.value) + "}", "planet", "not one of our colonies"},
    };
    for (Case const& c : cases)
        EXPECT_TRUE(refusedWith(forecast(c.argument), c.path, c.message)) << c.argument;

    // The holder's own items are checked as well.
    state.findColony(planet)->queue.items.front().design = 999;
    // No items are given, so items[0] in the path is the holder's own first item.
    EXPECT_TRUE(refusedWith(forecast(atPlanet()), "items[0].design", "no such design"));
}

TEST_F(QueueQueries, ItemProblems) {
    // This is the item the query uses when the argument has no "item" key.
    game::QueueItem fallback;
    fallback.facility = 0;
    std::string const refusal = rules.checkBuild(state, game::EmpireId{0}, holder(), fallback);
    // Without this, an empty text on both sides would let the comparison below pass without
    // showing that a refusal comes through.
    ASSERT_FALSE(refusal.empty());
    EXPECT_TRUE(answered(problem(atPlanet()), jsonText(Value(Value::Map{{"problem", Value(refusal)}}))));
    // Unlike "items" in the forecast, a null item is not taken as left out.
    EXPECT_TRUE(refusedWith(problem(atPlanet(R"(, "item": null)")), "item", "expected a map"));
    EXPECT_TRUE(refusedWith(problem(atPlanet(R"(, "item": {"count": "two"})")), "item.count",
                            "expected a whole number"));
    EXPECT_TRUE(refusedWith(problem(R"({"item": {}})"), "", "name either a planet or a vehicle"));

    game::QueueItem ship;
    ship.design = shipDesign;
    // Whatever the rules say of this ship, even an empty text, has to arrive unchanged under
    // "problem".
    std::string const text = rules.checkBuild(state, game::EmpireId{0}, holder(), ship);
    EXPECT_TRUE(answered(problem(atPlanet(R"(, "item": {"design": )" + std::to_string(shipDesign) + "}")),
                         jsonText(Value(Value::Map{{"problem", Value(text)}}))));
    // A whole perspective asks for the holder's owner.
    Perspective const whole(rules, state, kNoId, kWholeGame);
    // This perspective has no empire of its own, yet the text expected is the one worked out for
    // empire 0, who owns the colony.
    EXPECT_TRUE(answered(ask(whole, "queue_item_problem", atPlanet()),
                         jsonText(Value(Value::Map{{"problem", Value(refusal)}}))));
}

}  // namespace
}  // namespace vastrel::sdk::test
