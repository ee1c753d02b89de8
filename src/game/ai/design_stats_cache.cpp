/*
 * Works out design figures and colony module figures once and hands out references to the kept
 * results. A request first drops its empire when the research checks pass. The rest of the key is
 * then hashed to a bucket, and the whole key is compared there before a kept result is used. The
 * two free functions at the end go through the cache open for the rules, or compute directly when
 * there is none.
 */
#include "game/ai/design_stats_cache.h"

#include "game/ai/entry_lists.h"
#include "game/ai/measures.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Chained, so the order of the values counts: the same entries in another order give another hash.
std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) noexcept {
    return splitMix64Mix(hash ^ (value + kSplitMix64Increment));
}

std::uint64_t unsignedOf(std::int32_t value) noexcept {
    // Goes through 32 unsigned bits first. A mount of -1 widened directly would set all 64 bits
    // and wipe out the component beside it; this way component 3 with mount -1 packs to
    // 0x00000003FFFFFFFF.
    return static_cast<std::uint32_t>(value);
}

std::uint64_t entriesHash(std::uint64_t hash, std::span<DesignEntry const> entries) noexcept {
    for (DesignEntry const& entry : entries)
        hash = mixed(hash, unsignedOf(entry.component) << 32 | unsignedOf(entry.mount));
    return hash;
}

}  // namespace

DesignStats const& DesignStatsCache::stats(Empire const* empire, std::int32_t hull,
                                           std::span<DesignEntry const> entries) {
    // An empire that has researched all the design asks for (nearly always
    // its own designs) gets the figures seen without one: the same, and kept
    // once for every empire and research level.
    if (empire != nullptr && passesResearchChecks(*rules_, *empire, hull, entries)) return stats(nullptr, hull, entries);
    std::span<std::int32_t const> const levels =
        empire != nullptr ? std::span<std::int32_t const>(empire->research.tech_levels)
                          : std::span<std::int32_t const>{};
    std::uint64_t hash = entriesHash(mixed(unsignedOf(hull), empire != nullptr ? 1 : 0), entries);
    for (std::int32_t const level : levels) hash = mixed(hash, unsignedOf(level));
    // Creates an empty bucket on a miss. The hash only narrows the search, so different keys may
    // share a bucket.
    std::vector<Known>& bucket = known_[hash];
    for (Known const& known : bucket) {
        if (known.hull == hull && known.researchChecked == (empire != nullptr) &&
            sameEntries(known.entries, entries) && std::ranges::equal(known.levels, levels))
            return *known.stats;
    }
    Known& added = bucket.emplace_back();
    added.hull = hull;
    added.researchChecked = empire != nullptr;
    added.entries.assign(entries.begin(), entries.end());
    added.levels.assign(levels.begin(), levels.end());
    // Held by pointer, so references given out earlier stay good when the bucket's vector grows
    // and moves its elements.
    added.stats = std::make_unique<DesignStats const>(designStats(*rules_, empire, hull, entries));
    return *added.stats;
}

DesignStats const& DesignStatsCache::colonyModules(Empire const& empire) {
    std::vector<std::int32_t> const& levels = empire.research.tech_levels;
    auto found = modules_.find(levels);
    if (found == modules_.end()) found = modules_.emplace(levels, rules_->colonyModulesOf(empire)).first;
    // Map nodes do not move on later insertions, so this reference stays good too.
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
    // Here the result lives in `own`, so it lasts only until the caller resets or destroys that
    // optional.
    return own.emplace(designStats(rules, nullptr, design.hull, design.entries));
}

}  // namespace vastrel::game::ai
