// The research forecast query: its argument, the levels it forecasts and
// their totals, the bound on how far ahead it looks, and that it agrees
// with the engine's own forecast and changes nothing.
#include "sdk/queries/research_forecast.h"

#include "game/codec/state_digest.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"
#include "sdk/codec/value_forms.h"

#include "game/research/research_fixture.h"
#include "sdk/json_values.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace vastrel::sdk::test {
namespace {

using Options = Perspective::Options;

// The first flag alone tells the two apart: set, the perspective is on the whole game; clear, on
// what the empire may see.
constexpr Options kWhole{true, false};
constexpr Options kReduced{false, false};

// The research game with a fifth area of two billion levels at 1 a level.
class ResearchForecastQuery : public game::testing::ResearchFixture {
public:
    using ResearchFixture::research;
    using ResearchFixture::us;

protected:
    static constexpr std::uint32_t kVast = 4;

    // The fixture's rules are replaced by a set with one more area. It is appended last, so the
    // areas already there keep their indices and the new one becomes area 4.
    ResearchForecastQuery() {
        ruleset::Ruleset ruleset = researchRuleset();
        ruleset.techAreas.push_back(game::testing::techArea("Vast", 1));
        // This is still below the largest signed 32-bit number, 2147483647, so a script can ask
        // for a level above even this maximum. At 1 a level the price of the top level, two
        // billion, fits 32 bits as well.
        ruleset.techAreas.back().maximumLevel = 2'000'000'000;
        rules = game::testing::makeRules(std::move(ruleset));
    }

    // The query's value as JSON, or the error's text.
    std::string ask(std::string const& argument, std::uint32_t empire = 0, Options options = kWhole) {
        // Built anew on each call, so what a test has just set in the state is what the query
        // sees.
        Perspective const perspective(*rules, state, empire, options);
        auto answer = Queries(perspective).run("research_forecast", json(argument));
        // The prefix lets a refusal and an answer be compared as plain strings in one table
        // column.
        return answer ? jsonText(answer.value()) : "error " + answer.error().text();
    }
};

TEST_F(ResearchForecastQuery, ArgumentsLevelsAndTotals) {
    struct Case {
        char const* name;
        // A function and not a ready state, because the loop replaces the state for every row and
        // applies this afterwards.
        std::function<void(ResearchForecastQuery&)> setUp;
        char const* argument;
        std::uint32_t empire;
        std::string expected;
    };
    auto levels = [](std::vector<std::int32_t> values) {
        // The values are captured by copy; the lambda's parameter is gone by the time the row is
        // run.
        return [values](ResearchForecastQuery& test) { test.research().tech_levels = values; };
    };
    auto none = [](ResearchForecastQuery&) {};
    auto pointsAndIncome = [](std::int64_t points, std::int64_t income) {
        return [=](ResearchForecastQuery& test) {
            // Area 0 stands at level 1, so its next level is 2 at a price of 200.
            test.research().tech_levels = {1, 0, 0, 0};
            test.research().points = points;
            test.us().economy.research = income;
        };
    };
    // The first turn spends only the stored points, and income counts from the second. With 0
    // points and 100 a turn, level 2 at 200 takes 3 turns: 0, 100, 200. Later levels run on income
    // alone, so 300, 400 and 500 take 3, 4 and 5, which makes 15 in all. A level that is never
    // reached has turns -1, and so has the total, but the costs are still added up.
    Case const cases[] = {
        {"a list is no map", none, "[]", 0, "error expected a map"},
        {"an unknown key after good ones", none, R"({"area": 0, "level": 2, "speed": 1})", 0,
         "error speed: unknown field"},
        {"a bad area before the unknown key", none, R"({"speed": 1, "area": "Physics"})", 0,
         "error area: expected a tech area id (or null)"},
        {"area -1", none, R"({"area": -1})", 0, "error area: expected a tech area id (or null)"},
        {"a level beyond 32 bits", none, R"({"area": 0, "level": 2147483648})", 0,
         "error level: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {"a level that is no number", none, R"({"area": 0, "level": "max"})", 0,
         "error level: expected a whole number"},
        {"no empire comes before the area", none, R"({"area": 99})", kNoId, "error the perspective has no empire"},
        {"an empire id beyond the empires", none, "{}", 7, "error the perspective has no empire"},
        {"no area", none, "null", 0, "error area: no such tech area"},
        {"area null", none, R"({"area": null})", 0, "error area: no such tech area"},
        {"an area beyond the rules", none, R"({"area": 5})", 0, "error area: no such tech area"},
        {"no level: the next one", pointsAndIncome(200, 100), R"({"area": 0})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,)"
         R"("levels":[{"level":2,"cost":200,"turns":1}],"total_cost":200,"turns":1})"},
        {"level null is not given", pointsAndIncome(200, 100), R"({"area": 0, "level": null})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,)"
         R"("levels":[{"level":2,"cost":200,"turns":1}],"total_cost":200,"turns":1})"},
        {"above the maximum: cut to it", pointsAndIncome(0, 100), R"({"area": 0, "level": 99})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,"levels":[)"
         R"({"level":2,"cost":200,"turns":3},{"level":3,"cost":300,"turns":3},)"
         R"({"level":4,"cost":400,"turns":4},{"level":5,"cost":500,"turns":5}],"total_cost":1400,"turns":15})"},
        {"at the current level", pointsAndIncome(0, 100), R"({"area": 0, "level": 1})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,"levels":[],"total_cost":0,"turns":0})"},
        {"below the current level", pointsAndIncome(0, 100), R"({"area": 0, "level": -5})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,"levels":[],"total_cost":0,"turns":0})"},
        {"at the maximum", levels({5}), R"({"area": 0})", 0,
         R"({"area":0,"current_level":5,"max_level":5,"researchable":false,"levels":[],"total_cost":0,"turns":0})"},
        {"neither points nor income", pointsAndIncome(0, 0), R"({"area": 0, "level": 3})", 0,
         R"({"area":0,"current_level":1,"max_level":5,"researchable":true,"levels":[)"
         R"({"level":2,"cost":200,"turns":-1},{"level":3,"cost":300,"turns":-1}],"total_cost":500,"turns":-1})"},
        {"a missing tech-level entry is level 0", levels({2}), R"({"area": 3, "level": 2})", 0,
         R"({"area":3,"current_level":0,"max_level":2,"researchable":true,"levels":[)"
         R"({"level":1,"cost":50,"turns":-1},{"level":2,"cost":100,"turns":-1}],"total_cost":150,"turns":-1})"},
        {"an area not open to the empire is still forecast", pointsAndIncome(100, 100), R"({"area": 2})", 0,
         R"({"area":2,"current_level":0,"max_level":4,"researchable":false,)"
         R"("levels":[{"level":1,"cost":100,"turns":1}],"total_cost":100,"turns":1})"},
        {"a thousand levels ahead", levels({0, 0, 0, 0, 7}), R"({"area": 4, "level": 1007})", 0,
         R"({"area":4,"current_level":7,"max_level":2000000000,"researchable":true,"levels":[)"},
        {"a thousand and one levels ahead", levels({0, 0, 0, 0, 7}), R"({"area": 4, "level": 1008})", 0,
         "error level: at most 1000 levels ahead of the current level 7"},
        {"the largest level", none, R"({"area": 4, "level": 2147483647})", 0,
         "error level: at most 1000 levels ahead of the current level 0"},
        {"near the top of a vast area", levels({0, 0, 0, 0, 1'999'999'999}), R"({"area": 4, "level": 2147483647})",
         0,
         R"({"area":4,"current_level":1999999999,"max_level":2000000000,"researchable":true,)"
         R"("levels":[{"level":2000000000,"cost":2000000000,"turns":-1}],"total_cost":2000000000,"turns":-1})"},
    };
    // The rows on the vast area fix the order of two steps: the level is cut to the maximum first,
    // and the distance is measured after. From 1999999999 a request for 2147483647 becomes
    // 2000000000, one level ahead, and is answered. From 7, level 1007 is exactly 1000 ahead and
    // passes, while 1008 is refused.
    for (Case const& c : cases) {
        // Each row starts from a new state, so the levels, points and income of one never leak
        // into the next.
        state = game::GameState{};
        state.options.tech_cost = 0;
        for (std::int32_t i = 0; i < 2; ++i) {
            game::Empire empire;
            empire.id = game::EmpireId{i};
            // One relation entry for each of the two empires made here.
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
        // This has to come after the empires are made, since it writes to their research and
        // economy.
        c.setUp(*this);
        std::string const answer = ask(c.argument, c.empire);
        // The long list is checked by its size below.
        if (std::string(c.name) == "a thousand levels ahead") {
            EXPECT_EQ(answer.substr(0, c.expected.size()), c.expected) << c.name;
            Perspective const perspective(*rules, state, 0, kWhole);
            // Asked again to get the value itself, which can be searched, where the helper gives
            // only text.
            auto value = Queries(perspective).run("research_forecast", json(c.argument));
            ASSERT_TRUE(value) << c.name;
            Value const* list = value.value().find("levels");
            // This must hold before back() is used. Levels 8 to 1007 make the thousand, and their
            // prices add up to 507500.
            ASSERT_EQ(list->list().size(), 1000u);
            EXPECT_EQ(list->list().back().find("level")->asInt(), 1007);
            // Linear prices: 8 + 9 + ... + 1007.
            EXPECT_EQ(value.value().find("total_cost")->asInt(), (8 + 1007) * 1000 / 2);
            continue;
        }
        EXPECT_EQ(answer, c.expected) << c.name;
    }
}

// Two entries name physics, with 10 and 50 points of progress, and the later one must win: 50 left
// of 100 is reached in 2 turns. Had the 10 counted, 90 would be left and take 4 turns: 30, 50, 70,
// 90. The biology entry must not matter at all.
TEST_F(ResearchForecastQuery, ProgressAndPointsShortenOnlyTheFirstLevel) {
    research().tech_levels = {0};
    // The last entry for the area counts.
    research().queue = {{kPhysics, 10}, {kBiology, 70}, {kPhysics, 50}};
    // The stored points are spent once, on the first level. Level 2 therefore takes its full 200 /
    // 20 = 10 turns however the first one went.
    research().points = 30;
    us().economy.research = 20;
    // Level 1: 50 left, 30 then 20. Level 2: 200 at 20. Level 3: 300 at 20.
    EXPECT_EQ(ask(R"({"area": 0, "level": 3})"),
              R"({"area":0,"current_level":0,"max_level":5,"researchable":true,"levels":[)"
              R"({"level":1,"cost":100,"turns":2},{"level":2,"cost":200,"turns":10},)"
              R"({"level":3,"cost":300,"turns":15}],"total_cost":600,"turns":27})");
    // Only the progress changes between the two forecasts. The first level goes from 2 turns to 5
    // and the total from 27 to 30, while the costs stay the same: a level shows its full price,
    // not what is left to pay.
    research().queue.clear();
    // Level 1 from nothing: 30 and then 20 a turn make 110 in five turns.
    EXPECT_EQ(ask(R"({"area": 0, "level": 3})"),
              R"({"area":0,"current_level":0,"max_level":5,"researchable":true,"levels":[)"
              R"({"level":1,"cost":100,"turns":5},{"level":2,"cost":200,"turns":10},)"
              R"({"level":3,"cost":300,"turns":15}],"total_cost":600,"turns":30})");
}

TEST_F(ResearchForecastQuery, AnEmpiresViewForecastsAsTheWholeGameDoes) {
    research().tech_levels = {2, 1};
    research().points = 120;
    us().economy.research = 45;
    // The two answers are compared with each other, so the check is only that the reduced view
    // loses nothing the forecast needs about the empire itself.
    EXPECT_EQ(ask(R"({"area": 0, "level": 5})", 0, kReduced), ask(R"({"area": 0, "level": 5})", 0, kWhole));
    EXPECT_EQ(ask(R"({"area": 0})", kNoId, kReduced), "error the perspective has no empire");
}

// The first level's turns are the engine's own forecast of the area alone
// at the head of the queue, on random pools, incomes, progress and levels;
// and asking changes nothing.
TEST_F(ResearchForecastQuery, AgreesWithTheEnginesForecastAndChangesNothing) {
    // A fixed seed draws the same rounds on every run with the same library, so the round number
    // in a failure can be reproduced.
    std::mt19937 random(20261219);
    // Both ends are included: pick(0, 4) can give all five areas.
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    int reached = 0;
    for (int round = 0; round < 300; ++round) {
        auto const area = static_cast<std::uint32_t>(pick(0, 4));
        // The list is often shorter than the number of areas, so rounds in which the asked area
        // has no entry, and counts as level 0, are covered too.
        research().tech_levels.assign(static_cast<std::size_t>(pick(0, 5)), 0);
        for (std::int32_t& level : research().tech_levels) level = static_cast<std::int32_t>(pick(0, 3));
        // Zero is drawn on purpose in about one round in five, since a draw from 0 to 600 would
        // hardly ever give it. Progress may also exceed the price of the level.
        std::int64_t const progress = pick(0, 4) == 0 ? 0 : pick(0, 600);
        // The asked area is the only entry, so it is the one at index 0 that the engine is asked
        // about below.
        research().queue = {{static_cast<std::int32_t>(area), progress}};
        research().spend_evenly = static_cast<std::uint8_t>(pick(0, 1));
        // Negative points and, in the next line, negative income are drawn as well; the two
        // forecasts have to agree on them too.
        research().points = pick(-100, 900);
        us().economy.research = pick(0, 3) == 0 ? 0 : pick(-10, 250);

        // Taken after the round's set-up and before the question, so a difference can only come
        // from asking.
        std::uint64_t const before = game::stateDigest(state);
        Perspective const perspective(*rules, state, 0, kWhole);
        auto answer = Queries(perspective).run("research_forecast", json(R"({"area": )" + std::to_string(area) + "}"));
        ASSERT_TRUE(answer) << answer.error().text();
        EXPECT_EQ(game::stateDigest(state), before);
        Value::List const& levels = answer.value().find("levels")->list();
        if (levels.empty()) {
            // The list is empty only when nothing is left to research. The comparison is "at
            // least" because the drawn level may lie above the maximum: area 3 ends at 2 and the
            // draw goes up to 3.
            EXPECT_GE(research().level(area), rules->techAreas[area].maximumLevel);
            continue;
        }
        EXPECT_EQ(levels.front().find("turns")->asInt(), rules->researchEta(state, us(), 0)) << round;
        // Only levels that are really reached count here, not those with -1.
        if (levels.front().find("turns")->asInt() > 0) ++reached;
    }
    // Guards against empty agreement: if nearly every round ended in "never" or at the maximum,
    // the comparisons above would prove little.
    EXPECT_GT(reached, 100);
}

TEST_F(ResearchForecastQuery, ForecastOfLevelsOnItsOwn) {
    research().tech_levels = {4};
    research().points = 1000;
    us().economy.research = 1000;
    // An area that is none, or 5, one past the last index, gives an empty list here; the refusal
    // with a message belongs to the query.
    EXPECT_TRUE(forecastResearchLevels(*rules, state, us(), kNoArea, 9).empty());
    EXPECT_TRUE(forecastResearchLevels(*rules, state, us(), 5, 9).empty());
    // The target 9 is cut to the maximum 5, which leaves one level, given as level, cost and
    // turns. The 1000 points in store cover its 500 in the first turn.
    EXPECT_EQ(forecastResearchLevels(*rules, state, us(), kPhysics, 9),
              (std::vector<ResearchLevelForecast>{{5, 500, 1}}));
    // At the largest 32-bit number the next level cannot be represented, so the function has to
    // find that nothing is left before it adds one.
    research().tech_levels = {std::numeric_limits<std::int32_t>::max()};
    EXPECT_TRUE(
        forecastResearchLevels(*rules, state, us(), kPhysics, std::numeric_limits<std::int32_t>::max()).empty());
}

}  // namespace
}  // namespace vastrel::sdk::test
