#pragma once
// Design figures that every computer player of a turn asks for again: the
// same hull and entries, with the research checks for the same research
// levels or without them, always give the same figures, and the same levels
// the same colony modules, so a turn works each out once for all empires
// instead of once per empire and entry.

#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/resources.h"
#include "game/queries/design_stats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Keep one for one Rules, not longer than it.
class DesignStatsCache {
public:
    explicit DesignStatsCache(Rules const& rules) noexcept : rules_(&rules) {}
    [[nodiscard]] Rules const& rules() const noexcept { return *rules_; }
    // designStats(rules, empire, hull, entries); only the empire's research
    // levels are read of it. The figures stand while the cache lives.
    [[nodiscard]] DesignStats const& stats(Empire const* empire, std::int32_t hull,
                                           std::span<DesignEntry const> entries);

    // Rules::colonyModulesOf(empire), which reads only its research levels.
    [[nodiscard]] DesignStats const& colonyModules(Empire const& empire);

private:
    struct Known {
        std::int32_t hull = 0;
        bool researchChecked = false;
        std::vector<DesignEntry> entries;
        std::vector<std::int32_t> levels;  // the empire's, when checked
        std::unique_ptr<DesignStats const> stats;
    };

    Rules const* rules_;
    std::unordered_map<std::uint64_t, std::vector<Known>> known_;  // by a hash of the key
    std::map<std::vector<std::int32_t>, DesignStats> modules_;      // by research levels
};

// designStats, from the cache the turn shares when one is open on this
// thread for the rules (see SharedWeaponDamages), else worked out here.
[[nodiscard]] DesignStats sharedDesignStats(Rules const& rules, Empire const* empire, std::int32_t hull,
                                            std::span<DesignEntry const> entries);
// designStats(rules, nullptr, hull, entries) of the design: read in place
// from the turn's shared figures when they are open, else worked out into
// `own`.
[[nodiscard]] DesignStats const& plainDesignStats(Rules const& rules, Design const& design,
                                                  std::optional<DesignStats>& own);

}  // namespace vastrel::game::ai
