#include "game/ai/data/race_ai_cache.h"

#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace vastrel::game::ai {
namespace {

// (identity, race, style), the names in nameKey form. A tuple rather than
// one joined text: names may hold any separator, and "a|b" with no style
// must not meet "a" with style "b|".
using CacheKey = std::tuple<std::string, std::string, std::string>;

struct Cache {
    std::mutex mutex;
    // std::map never moves its nodes, so handed-out references stay valid.
    std::map<CacheKey, RaceAiData> records;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

RaceAiData const& raceAiData(std::shared_ptr<ruleset::GameFiles const> const& files, std::string_view race,
                             std::string_view style) {
    if (!files) return builtInRaceAiData();
    CacheKey key{files->identity(), datafile::nameKey(race), datafile::nameKey(style)};
    auto& shared = cache();
    std::lock_guard const lock(shared.mutex);
    auto const found = shared.records.find(key);
    if (found != shared.records.end()) return found->second;
    auto data = loadRaceAiData(*files, race, style);
    return shared.records.emplace(std::move(key), std::move(data)).first->second;
}

RaceAiData const& raceAiData(ruleset::Ruleset const& rules, std::string_view race, std::string_view style) {
    return raceAiData(rules.gameFiles, race, style);
}

RaceAiData const& raceAiDataFor(ruleset::Ruleset const& rules, Empire const& empire) {
    std::string_view const style = empire.use_race_style != 0 ? std::string_view() : empire.minister_style;
    return raceAiData(rules, empire.race.name, style);
}

}  // namespace vastrel::game::ai
