// The package's warp map (vastrel.galaxy, on the embedded interpreter)
// against the engine's routes on the same empire's perspective, between
// every pair of systems of generated galaxies where every link is known and
// nothing makes the engine's routes detour: the route lengths of the "path"
// query, and the fewest jumps over the links the engine's routes take. The
// query's own jumps are those of its shortest route, which may take more
// jumps than the fewest (a far warp point costs more steps than two near
// ones), so they are only a bound.
#include "sdk/queries/query_routines.h"

#include "game/abilities/ability.h"
#include "game/movement/route_planning.h"
#include "game/newgame/sample_new_game.h"
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/json_values.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"
#include "sdk/views/snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

constexpr char const* kScript = R"(from vastrel.galaxy import WARP_POINTS_ROUTED
from vastrel.view import View


def limit(_):
    return WARP_POINTS_ROUTED


def every_pair(data):
    galaxy = View(data, rules={}).galaxy
    ids = [system["id"] for system in data["systems"]]
    return [[galaxy.jumps(a, b), galaxy.route_length(a, b)] for a in ids for b in ids]


def from_home(data):
    view = View(data, rules={})
    home = view.my.home_system_id
    return [home, [view.galaxy.jumps(home, system["id"]) for system in data["systems"]]]
)";

constexpr std::uint32_t kEmpire = 0;

class GalaxyAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        script::Interpreter::Options options;
        options.heapBytes = std::size_t{64} << 20;
        auto created = script::Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
        ASSERT_TRUE(script::addPackage(*interpreter_).ok());
        auto added = interpreter_->addModule("galaxy_agreement.py", kScript);
        ASSERT_TRUE(added.ok()) << added.error().text();
    }

    Value call(char const* function, Value const& argument) {
        auto answered = interpreter_->call("galaxy_agreement", function, {&argument, 1}, -1);
        EXPECT_TRUE(answered.ok()) << answered.error().text();
        return answered.ok() ? answered.value() : Value();
    }

    std::optional<script::Interpreter> interpreter_;
};

Value jumpsOf(Value const& path) { return *path.find("jumps"); }

// The engine's route from the centre of one system to the centre of another.
Value enginePath(Perspective const& perspective, std::int64_t from, std::int64_t to) {
    QueryResult const answer = Queries(perspective).run(
        "path", json("{\"origin\": " + std::to_string(from) + ", \"destination\": " + std::to_string(to) + "}"));
    EXPECT_TRUE(answer.ok()) << answer.error().text();
    return answer.ok() ? answer.value() : Value();
}

// A new game of the sample data set in which empire 0 knows every system
// and every link, avoids nothing, and no system has a destructive centre.
game::GameState knownGalaxy(std::uint64_t seed, std::int32_t systems) {
    game::GameSetup setup = game::testing::fourEmpires();
    setup.seed = seed;
    setup.options.systems = systems;
    game::GameState state = game::testing::madeGame(setup);
    for (game::System& system : state.galaxy.systems.edit()) {
        std::erase_if(system.abilities, [](game::Ability const& ability) {
            return game::abilityTypeFromName(ability.name) == game::AbilityType::SystemDestructiveCenter;
        });
    }
    if (state.empires.empty()) return state;
    game::Empire& empire = state.empires[kEmpire];
    for (game::System const& system : state.galaxy.systems) state.markSystemSeen(empire.id, system.id);
    for (game::Object const& object : state.galaxy.objects)
        if (object.kind == game::kObjectWarpPoint) state.markWarpLinkKnown(empire.id, object.id);
    empire.systems_to_avoid.clear();
    empire.tagged_minefields.clear();
    empire.avoid_restricted_systems = 0;
    empire.avoid_tagged_minefields = 0;
    return state;
}

Value pathBetween(Perspective const& perspective, game::Location from, game::Location to) {
    auto const place = [](game::Location const& at) {
        return "{\"system\": " + std::to_string(at.system.value) + ", \"x\": " + std::to_string(at.sector.x) +
               ", \"y\": " + std::to_string(at.sector.y) + "}";
    };
    QueryResult const answer =
        Queries(perspective).run("path", json("{\"origin\": " + place(from) + ", \"destination\": " + place(to) + "}"));
    EXPECT_TRUE(answer.ok()) << answer.error().text();
    return answer.ok() ? answer.value() : Value();
}

// The far systems of each system's first ten warp points, each link checked
// to be one the engine's routes take: from the warp point, one step and one
// jump to where it arrives.
std::vector<std::vector<std::int64_t>> engineLinks(Perspective const& perspective) {
    game::GameState const& state = perspective.state();
    std::vector<std::vector<std::int64_t>> links(state.galaxy.systems.size());
    for (game::System const& system : state.galaxy.systems) {
        std::int32_t counted = 0;
        for (game::ObjectId const id : system.objects) {
            game::Object const* const point = state.findObject(id);
            if (point == nullptr || point->kind != game::kObjectWarpPoint) continue;
            if (++counted > game::movement::kRouteWarpPointLimit) break;
            game::Object const* const far = state.findObject(point->destination);
            if (far == nullptr) continue;
            Value const jump = pathBetween(perspective, point->location(), far->location());
            EXPECT_EQ(jumpsOf(jump), Value(std::int64_t{1})) << jsonText(jump);
            EXPECT_EQ(*jump.find("length"), Value(std::int64_t{1})) << jsonText(jump);
            links[static_cast<std::size_t>(system.id.value)].push_back(far->system.value);
        }
    }
    return links;
}

// Breadth first over the links: the fewest jumps from `from` to each
// system, -1 where none leads.
std::vector<std::int64_t> fewestJumps(std::vector<std::vector<std::int64_t>> const& links, std::size_t from) {
    std::vector<std::int64_t> jumps(links.size(), -1);
    std::deque<std::size_t> next{from};
    jumps[from] = 0;
    while (!next.empty()) {
        std::size_t const at = next.front();
        next.pop_front();
        for (std::int64_t const far : links[at]) {
            auto const to = static_cast<std::size_t>(far);
            if (jumps[to] >= 0) continue;
            jumps[to] = jumps[at] + 1;
            next.push_back(to);
        }
    }
    return jumps;
}

TEST_F(GalaxyAgreement, BothRouteOverTheFirstTenWarpPoints) {
    EXPECT_EQ(game::movement::kRouteWarpPointLimit, 10);
    EXPECT_EQ(call("limit", Value()), Value(std::int64_t{10}));
}

TEST_F(GalaxyAgreement, JumpsAndLengthsOfEveryPairAreTheEnginesOnGeneratedGalaxies) {
    struct Galaxy {
        std::uint64_t seed;
        std::int32_t systems;
    };
    for (Galaxy const made : {Galaxy{20240607, 30}, Galaxy{7, 45}, Galaxy{99, 60}}) {
        SCOPED_TRACE("seed " + std::to_string(made.seed));
        game::GameState const state = knownGalaxy(made.seed, made.systems);
        ASSERT_FALSE(state.empires.empty());
        Perspective const perspective(game::testing::sampleInstallation(), state, kEmpire,
                                      Perspective::Options{false, false});
        Value const view = snapshot(perspective);
        Value const answers = call("every_pair", view);
        ASSERT_TRUE(answers.isList());
        std::size_t const count = state.galaxy.systems.size();
        ASSERT_EQ(answers.list().size(), count * count);
        std::vector<std::vector<std::int64_t>> const links = engineLinks(perspective);
        std::size_t linked = 0;
        std::size_t longer = 0;
        for (std::size_t a = 0; a < count; ++a) {
            std::vector<std::int64_t> const fewest = fewestJumps(links, a);
            for (std::size_t b = 0; b < count; ++b) {
                Value const& ours = answers.list()[a * count + b];
                Value const engine =
                    enginePath(perspective, static_cast<std::int64_t>(a), static_cast<std::int64_t>(b));
                ASSERT_TRUE(engine.isMap());
                SCOPED_TRACE(std::to_string(a) + " to " + std::to_string(b) + ": " + jsonText(engine));
                EXPECT_EQ(*engine.find("length"), ours.list()[1]);
                bool const found = engine.find("found")->asBool();
                EXPECT_EQ(found, fewest[b] >= 0);
                EXPECT_EQ(ours.list()[0], found ? Value(fewest[b]) : Value());
                if (!found) continue;
                EXPECT_LE(fewest[b], jumpsOf(engine).asInt());
                if (fewest[b] < jumpsOf(engine).asInt()) ++longer;
                if (a != b) ++linked;
            }
        }
        // Most pairs are linked, and some shortest routes take more jumps
        // than the fewest, so the comparison says something.
        EXPECT_GT(longer, 0u);
        // Most pairs are linked, so the comparison says something.
        EXPECT_GT(linked, count * count / 2);
    }
}

TEST_F(GalaxyAgreement, JumpsFromHomeAreTheEnginesInTheSampleGame) {
    game::GameState const state = game::testing::madeGame(game::testing::fourEmpires());
    ASSERT_FALSE(state.empires.empty());
    Perspective const perspective(game::testing::sampleInstallation(), state, kEmpire,
                                  Perspective::Options{false, false});
    Value const answers = call("from_home", snapshot(perspective));
    ASSERT_TRUE(answers.isList());
    std::int64_t const home = answers.list()[0].asInt();
    Value::List const& jumps = answers.list()[1].list();
    ASSERT_EQ(jumps.size(), state.galaxy.systems.size());
    std::size_t known = 0;
    for (std::size_t s = 0; s < jumps.size(); ++s) {
        Value const engine = enginePath(perspective, home, static_cast<std::int64_t>(s));
        ASSERT_TRUE(engine.isMap());
        // Either a route is known or none is; a starting empire knows only
        // its home, where routes take no jump.
        EXPECT_EQ(jumpsOf(engine), jumps[s]) << "to " << s << ": " << jsonText(engine);
        if (engine.find("found")->asBool()) ++known;
    }
    EXPECT_GE(known, 1u);
}

}  // namespace
}  // namespace vastrel::sdk::test
