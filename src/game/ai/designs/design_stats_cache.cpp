#include "game/ai/designs/design_stats_cache.h"

#include "game/ai/designs/design_types.h"
#include "game/ai/designs/entry_lists.h"
#include "game/ai/situation/measures.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <iterator>

namespace vastrel::game::ai {
namespace {

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) noexcept {
    return splitMix64Mix(hash ^ (value + kSplitMix64Increment));
}

std::uint64_t unsignedOf(std::int32_t value) noexcept {
    return static_cast<std::uint32_t>(value);
}

std::uint64_t entriesHash(std::uint64_t hash, std::span<DesignEntry const> entries) noexcept {
    for (DesignEntry const& entry : entries)
        hash = mixed(hash, unsignedOf(entry.component) << 32 | unsignedOf(entry.mount));
    return hash;
}

}  // namespace

// The figures of the last cache closed on this thread, with the identity of
// the Rules they were worked out with.
struct DesignStatsCache::Kept {
    std::uint64_t rules = 0;
    std::optional<Figures> figures;
};

DesignStatsCache::Kept& DesignStatsCache::kept() noexcept {
    thread_local Kept keeper;
    return keeper;
}

DesignStatsCache::DesignStatsCache(Rules const& rules) : rules_(&rules) {
    // The identity is the object's alone: figures kept with it were worked
    // out with this very object, whatever else has lived at its address.
    Kept& keeper = kept();
    if (keeper.figures && keeper.rules == rules.identity()) figures_ = std::move(*keeper.figures);
    keeper.figures.reset();
}

DesignStatsCache::~DesignStatsCache() {
    // A game meets few hulls and entry lists and few research levels; past
    // these the next turn starts afresh.
    constexpr std::size_t kMostKnown = 4096;
    constexpr std::size_t kMostModules = 1024;
    if (figures_.count > kMostKnown) {
        figures_.known.clear();
        figures_.count = 0;
    }
    if (figures_.modules.size() > kMostModules) figures_.modules.clear();
    Kept& keeper = kept();
    keeper.rules = rules_->identity();
    keeper.figures.emplace(std::move(figures_));
}

void DesignStatsCache::forgetKept() noexcept {
    kept().figures.reset();
    kept().rules = 0;
}

DesignStatsCache::Known& DesignStatsCache::known(Empire const* empire, std::int32_t hull,
                                                 std::span<DesignEntry const> entries) {
    std::span<std::int32_t const> const levels =
        empire != nullptr ? std::span<std::int32_t const>(empire->research.tech_levels)
                          : std::span<std::int32_t const>{};
    std::uint64_t hash = entriesHash(mixed(unsignedOf(hull), empire != nullptr ? 1 : 0), entries);
    for (std::int32_t const level : levels) hash = mixed(hash, unsignedOf(level));
    std::vector<Known>& bucket = figures_.known[hash];
    for (Known& known : bucket) {
        if (known.hull == hull && known.researchChecked == (empire != nullptr) &&
            sameEntries(known.entries, entries) && std::ranges::equal(known.levels, levels))
            return known;
    }
    Known& added = bucket.emplace_back();
    added.hull = hull;
    added.researchChecked = empire != nullptr;
    added.entries.assign(entries.begin(), entries.end());
    added.levels.assign(levels.begin(), levels.end());
    added.stats = std::make_unique<DesignStats const>(designStats(*rules_, empire, hull, entries));
    ++figures_.count;
    return added;
}

DesignStats const& DesignStatsCache::stats(Empire const* empire, std::int32_t hull,
                                           std::span<DesignEntry const> entries) {
    // An empire that has researched all the design asks for (nearly always
    // its own designs) gets the figures seen without one: the same, and kept
    // once for every empire and research level.
    if (empire != nullptr && passesResearchChecks(*rules_, *empire, hull, entries)) return stats(nullptr, hull, entries);
    return *known(empire, hull, entries).stats;
}

void DesignStatsCache::fillInfo(DesignInfo& info, Design const& design, Empire const* owner) {
    Known& plain = known(nullptr, design.hull, design.entries);
    auto typed = std::ranges::find(plain.types, design.design_type, &Typed::stored);
    if (typed == plain.types.end()) {
        Typed made;
        made.stored = design.design_type;
        made.typeName = designTypeOf(*rules_, design, *plain.stats);
        made.role = designRole(made.typeName, *plain.stats);
        plain.types.push_back(std::move(made));
        typed = std::prev(plain.types.end());
    }
    info.typeName = typed->typeName;
    info.role = typed->role;
    info.filled = true;
    bool passes = true;
    if (owner != nullptr) {
        std::vector<std::int32_t> const& levels = owner->research.tech_levels;
        if (!plain.passLevels || *plain.passLevels != levels) {
            plain.passes = passesResearchChecks(*rules_, *owner, design.hull, design.entries);
            plain.passLevels = levels;
        }
        passes = plain.passes;
    }
    // The figures with research checks may join plain's bucket: plain is
    // not read after them.
    if (passes) {
        info.stats = *plain.stats;
    } else {
        info.stats = *known(owner, design.hull, design.entries).stats;
    }
}

DesignStats const& DesignStatsCache::colonyModules(Empire const& empire) {
    // Asked for planet after planet of one empire: the last answer first,
    // by one comparison of the levels rather than a walk down the map.
    std::vector<std::int32_t> const& levels = empire.research.tech_levels;
    if (lastModules_ != nullptr && lastModules_->first == levels) return lastModules_->second;
    auto found = figures_.modules.find(levels);
    if (found == figures_.modules.end()) found = figures_.modules.emplace(levels, rules_->colonyModulesOf(empire)).first;
    lastModules_ = &*found;
    return found->second;
}

DesignStats sharedDesignStats(Rules const& rules, Empire const* empire, std::int32_t hull,
                              std::span<DesignEntry const> entries) {
    if (DesignStatsCache* const shared = SharedWeaponDamages::designs(rules))
        return shared->stats(empire, hull, entries);
    return designStats(rules, empire, hull, entries);
}

DesignStats const& plainDesignStats(Rules const& rules, Design const& design, std::optional<DesignStats>& own) {
    if (DesignStatsCache* const shared = SharedWeaponDamages::designs(rules))
        return shared->stats(nullptr, design.hull, design.entries);
    return own.emplace(designStats(rules, nullptr, design.hull, design.entries));
}

}  // namespace vastrel::game::ai
