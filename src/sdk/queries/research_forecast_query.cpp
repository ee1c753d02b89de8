// "research_forecast": {"area", "level"} to {"area", "current_level",
// "max_level", "researchable", "levels", "total_cost", "turns"}.
#include "sdk/queries/research_forecast.h"

#include "game/rules/rules.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/codec/value_forms.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace vastrel::sdk {

// The trial empire climbs one level per pass: its turns are estimated, then the level is marked as
// reached for the next pass. With the area at level 3 and a target of 5, the result holds entries
// for levels 4 and 5.
std::vector<ResearchLevelForecast> forecastResearchLevels(game::Rules const& rules, game::GameState const& state,
                                                          game::Empire const& empire, std::uint32_t area,
                                                          std::int32_t target) {
    if (area >= rules.techAreas.size()) return {};
    // 64 bits, so that the level after the largest one is no overflow.
    std::int64_t const first = std::int64_t{empire.research.level(area)} + 1;
    // A target at or below the present level ends up under first and gives an empty result: at
    // level 5 with target 3, last is 3 and first is 6.
    std::int64_t const last = std::min<std::int64_t>(rules.techAreas[area].maximumLevel, target);
    if (last < first) return {};

    std::int64_t progress = 0;
    // Progress already made counts towards the first level. If the queue names the area more than
    // once, the last such item decides; if it names it nowhere, progress stays 0.
    for (game::ResearchItem const& item : empire.research.queue) {
        if (item.area == static_cast<std::int32_t>(area)) progress = item.progress;
    }

    // Only the levels, the one project, the pool and the income matter to
    // the forecast; everything else of the trial empire stays at its default.
    game::Empire trial;
    trial.research.tech_levels = empire.research.tech_levels;
    // The stored list may be too short to hold this area. It is padded with zeros so that the
    // write to tech_levels[area] in the loop stays in bounds.
    if (trial.research.tech_levels.size() <= area) trial.research.tech_levels.resize(std::size_t{area} + 1, 0);
    trial.research.spend_evenly = 1;
    trial.economy.research = empire.economy.research;
    trial.research.queue.assign(1, game::ResearchItem{static_cast<std::int32_t>(area), 0});

    std::vector<ResearchLevelForecast> levels;
    levels.reserve(static_cast<std::size_t>(last - first + 1));
    bool never = false;
    for (std::int64_t level = first; level <= last; ++level) {
        auto const level32 = static_cast<std::int32_t>(level);
        // The cost is asked of the real state, so it is filled in for every level, while turns
        // stays at -1 unless a simulation replaces it.
        ResearchLevelForecast forecast{level32, rules.gameTechLevelCost(state, area, level32), -1};
        // Once a level can never be finished, no later one can be reached: they are not simulated
        // and keep -1.
        if (!never) {
            bool const isFirst = level == first;
            trial.research.queue.front().progress = isFirst ? progress : 0;
            // The first level starts with the points now in the pool; each later one starts with
            // one turn's income and no progress, so nothing left over from the level before is
            // carried on.
            trial.research.points = isFirst ? empire.research.points : empire.economy.research;
            forecast.turns = rules.researchEta(state, trial, 0);
            never = forecast.turns < 0;
        }
        // This comes after the estimate, which has to see the empire still one level lower.
        trial.research.tech_levels[area] = level32;
        levels.push_back(forecast);
    }
    return levels;
}

QueryResult researchForecastQuery(Perspective const& perspective, script::Value const& argument) {
    std::uint32_t area = kNoId;
    std::optional<std::int32_t> level;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("area", area, kTechAreaId) && reader.field("level", level, optionalOf(WholeForm{}));
        }))
        return QueryResult::failure(*refused);

    game::Empire const* const empire = perspective.ownEmpire();
    if (empire == nullptr) return QueryResult::failure(CodecError{"", "the perspective has no empire"});
    game::Rules const& rules = perspective.rules();
    if (area >= rules.techAreas.size()) return QueryResult::failure(CodecError{"area", "no such tech area"});

    game::GameState const& state = perspective.state();
    std::int32_t const current = empire->research.level(area);
    std::int32_t const maximum = rules.techAreas[area].maximumLevel;
    // Without a level the query looks one level ahead. The sum is made in 64 bits because the
    // current level may be the largest 32-bit number.
    std::int64_t const target = level ? std::int64_t{*level} : std::int64_t{current} + 1;
    // Each level is a simulation of its own: a script's target may not hold
    // the turn for hours. Levels past the maximum cost nothing, so the bound
    // applies to what would be simulated.
    if (std::min<std::int64_t>(target, maximum) - current > kMaxForecastLevels) {
        return QueryResult::failure(CodecError{
            "level", fmt::format("at most {} levels ahead of the current level {}", kMaxForecastLevels, current)});
    }

    std::vector<ResearchLevelForecast> const levels = forecastResearchLevels(
        rules, state, *empire, area, static_cast<std::int32_t>(std::min<std::int64_t>(target, INT32_MAX)));
    script::Value::List entries;
    entries.reserve(levels.size());
    std::int64_t totalCost = 0;
    // Turns to -1 at the first level that never finishes and stays there: levels of 4, 6 and -1
    // turns give 4, 10, -1. The cost total goes on adding regardless.
    std::int32_t totalTurns = 0;
    for (ResearchLevelForecast const& forecast : levels) {
        MapWriter entry(3);
        entry.add("level", forecast.level);
        entry.add("cost", forecast.cost);
        entry.add("turns", forecast.turns);
        entries.push_back(std::move(entry).finish());
        totalCost += forecast.cost;
        // At most 1,000 levels of at most 1,000 turns: no overflow.
        totalTurns = totalTurns < 0 || forecast.turns < 0 ? -1 : totalTurns + forecast.turns;
    }

    MapWriter result(7);
    result.add("area", area);
    result.add("current_level", current);
    result.add("max_level", maximum);
    // This is a separate answer: the forecast does not ask whether the area can be researched now,
    // so levels may be listed even when this is false.
    result.add("researchable", rules.canResearchNow(state, *empire, area));
    result.addValue("levels", script::Value(std::move(entries)));
    result.add("total_cost", totalCost);
    result.add("turns", totalTurns);
    return QueryResult::success(std::move(result).finish());
}

}  // namespace vastrel::sdk
