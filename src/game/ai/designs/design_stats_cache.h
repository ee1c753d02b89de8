#pragma once
// Design figures that every computer player of a turn asks for again: the
// same hull and entries, with the research checks for the same research
// levels or without them, always give the same figures, and the same levels
// the same colony modules, so a turn works each out once for all empires
// instead of once per empire and entry. What a planner reads of a design
// (its DesignInfo) is kept with them, and all of it outlives the turn: the
// figures are kept by what they are worked out from, never by a design's id,
// so the next turn opened for the same Rules takes them over.

#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/resources.h"
#include "game/queries/design_stats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// What the computer players read of a design: its figures (with the
// research checks of the empire that owns it, for that empire's runs), its
// design type and role.
struct DesignInfo {
    DesignStats stats;
    std::string typeName;
    std::int32_t role = 0;
    bool filled = false;
};

// Keep one for one Rules, not longer than it. Closing one hands its figures
// to this thread's keeper with the Rules' identity, and the next one made on
// the thread for Rules of that identity takes them over; any other finds
// none.
class DesignStatsCache {
public:
    explicit DesignStatsCache(Rules const& rules);
    ~DesignStatsCache();
    DesignStatsCache(DesignStatsCache const&) = delete;
    DesignStatsCache& operator=(DesignStatsCache const&) = delete;

    [[nodiscard]] Rules const& rules() const noexcept { return *rules_; }
    // designStats(rules, empire, hull, entries); only the empire's research
    // levels are read of it. The figures stand while the cache lives.
    [[nodiscard]] DesignStats const& stats(Empire const* empire, std::int32_t hull,
                                           std::span<DesignEntry const> entries);

    // Rules::colonyModulesOf(empire), which reads only its research levels.
    [[nodiscard]] DesignStats const& colonyModules(Empire const& empire);

    // The DesignInfo of the design, seen by `owner`, the empire that owns it
    // (its research checks), or by any other empire when null; the type and
    // role are the plain seams'. It reads only the design's hull, entries and
    // stored type and the owner's research levels.
    void fillInfo(DesignInfo& info, Design const& design, Empire const* owner);

    // Empties this thread's keeper (for tests that compare with fresh
    // figures).
    static void forgetKept() noexcept;

private:
    // A stored type's design type and role, for the hull and entries.
    struct Typed {
        std::string stored;
        std::string typeName;
        std::int32_t role = 0;
    };
    struct Known {
        std::int32_t hull = 0;
        bool researchChecked = false;
        std::vector<DesignEntry> entries;
        std::vector<std::int32_t> levels;  // the empire's, when checked
        std::unique_ptr<DesignStats const> stats;
        std::vector<Typed> types;  // of the figures without research checks
        // The last research levels asked whether they pass the checks.
        std::optional<std::vector<std::int32_t>> passLevels;
        bool passes = false;
    };
    struct Figures {
        std::unordered_map<std::uint64_t, std::vector<Known>> known;  // by a hash of the key
        std::map<std::vector<std::int32_t>, DesignStats> modules;     // by research levels
        std::size_t count = 0;                                        // of known
    };
    struct Kept;
    [[nodiscard]] static Kept& kept() noexcept;

    Known& known(Empire const* empire, std::int32_t hull, std::span<DesignEntry const> entries);

    Rules const* rules_;
    Figures figures_;
    // The entry of modules the last colonyModules answered with.
    std::pair<std::vector<std::int32_t> const, DesignStats> const* lastModules_ = nullptr;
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
