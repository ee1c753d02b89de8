/*
 * Folds a list of parsed abilities into a single figure. abilityTotal asks combineRule how the
 * kind combines and hands the list to the matching query, while callers that need one particular
 * rule can call that query directly. Most queries walk the list through forEachOfKind and keep
 * their running result in a local, so nothing is shared between calls. A list without the kind
 * gives 0, false or empty rates. Additions saturate instead of overflowing.
 */
#include "game/abilities/ability_totals.h"

#include "game/numbers/saturating.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Both the starting value of minAbility and its mark for "nothing found", so no value from 99,999
// up can be reported as a smallest.
constexpr std::int64_t kNoSmallest = 99'999;

// Bounds from above only; a negative total passes through unchanged.
std::int64_t capped(std::int64_t total) noexcept { return std::min(total, kAbilityTotalCap); }

std::int64_t valueOf(ParsedAbility const& entry, int which) noexcept {
    return which == 0 ? entry.value1 : entry.value2;
}

template <typename Visit>
void forEachOfKind(AbilityList list, AbilityType kind, Visit&& visit) {
    for (ParsedAbility const& entry : list)
        if (entry.type == kind) visit(entry);
}

// An empty `only` accepts every sensor type. Entries whose value-1 text names no sensor type are
// skipped either way, and levels below 0 never win because the search starts at 0.
std::int64_t bestSightLevel(AbilityList list, AbilityType kind, std::optional<SensorType> only) noexcept {
    std::int64_t best = 0;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) {
        auto const sensor = parseSensorType(entry.value1Text);
        if (sensor && (!only || *sensor == *only)) best = std::max(best, entry.value2);
    });
    return best;
}

// firstPerIdTotal with one bit per possible id: no allocation, and no
// quadratic search however long the list.
[[gnu::noinline]] std::int64_t firstPerIdTotalOfMany(AbilityList list, AbilityType kind) noexcept {
    // One bit for each 16-bit id takes 8 KiB of stack; keeping the function out of line keeps that
    // out of the frame of firstPerIdTotal.
    std::bitset<65536> seen;
    std::int64_t total = 0;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) {
        // The id is the low 16 bits, so 5 and 65541 are the same id and -1 becomes 65535. The mask
        // also keeps the index inside the bitset.
        auto const id = static_cast<std::size_t>(static_cast<std::uint64_t>(entry.value2) & 0xFFFF);
        if (seen.test(id)) return;
        seen.set(id);
        total = saturatingAdd(total, entry.value1);
    });
    return total;
}

}  // namespace

std::int64_t abilityTotal(AbilityList list, AbilityType kind) noexcept {
    switch (combineRule(kind)) {
    case AbilityCombine::Sum:
    case AbilityCombine::Unspecified: return capped(sumAbility(list, kind));
    // Floored at 0, unlike maxAbility: a list holding only -5 gives 0 here.
    case AbilityCombine::Largest: return maxAbilityValue(list, kind, 0);
    case AbilityCombine::Smallest: return minAbility(list, kind);
    case AbilityCombine::Count: return countAbility(list, kind);
    case AbilityCombine::Present: return hasAbility(list, kind) ? 1 : 0;
    case AbilityCombine::PerSightType: return bestSightLevel(list, kind, std::nullopt);
    case AbilityCombine::FirstPerId: return firstPerIdTotal(list, kind);
    case AbilityCombine::PerFamily:
        // This function is noexcept, so an exception leaving it would end the program;
        // perFamilyTotal is the one query here that may throw.
        try {
            return perFamilyTotal(list, kind);
        } catch (...) {
            // Only the families' small working list can fail to allocate.
            return 0;
        }
    }
    return 0;
}

std::int64_t sumAbility(AbilityList list, AbilityType kind) noexcept {
    std::int64_t total = 0;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) { total = saturatingAdd(total, entry.value1); });
    return total;
}

std::int64_t sumAbilityValue(AbilityList list, AbilityType kind, int which) noexcept {
    std::int64_t total = 0;
    forEachOfKind(list, kind,
                  [&](ParsedAbility const& entry) { total = saturatingAdd(total, valueOf(entry, which)); });
    return capped(total);
}

// Starts from no value rather than 0, so -5 and -2 give -2, where maxAbilityValue gives 0.
std::int64_t maxAbility(AbilityList list, AbilityType kind) noexcept {
    std::optional<std::int64_t> best;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) {
        if (!best || entry.value1 > *best) best = entry.value1;
    });
    return best.value_or(0);
}

std::int64_t maxAbilityValue(AbilityList list, AbilityType kind, int which) noexcept {
    std::int64_t best = 0;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) { best = std::max(best, valueOf(entry, which)); });
    return best;
}

FoundAbility maxAbilityFound(AbilityList list, AbilityType kind) noexcept {
    FoundAbility best;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) {
        best.value = std::max(best.value, entry.value1);
        best.found = true;
    });
    return best;
}

std::int64_t minAbility(AbilityList list, AbilityType kind) noexcept {
    std::int64_t least = kNoSmallest;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) { least = std::min(least, entry.value1); });
    // Values 40 and 7 give 7; a lone 120,000 leaves the starting value in place and gives 0.
    return least == kNoSmallest ? 0 : least;
}

std::int64_t countAbility(AbilityList list, AbilityType kind) noexcept {
    std::int64_t count = 0;
    forEachOfKind(list, kind, [&](ParsedAbility const&) { ++count; });
    return count;
}

bool hasAbility(AbilityList list, AbilityType kind) noexcept {
    return std::any_of(list.begin(), list.end(), [kind](ParsedAbility const& entry) { return entry.type == kind; });
}

std::int64_t bestLevelOfKind(AbilityList list, AbilityType kind, SensorType sensor) noexcept {
    return bestSightLevel(list, kind, sensor);
}

// Later entries of an id add nothing, even when larger: value 1 of 10 and 20 under id 5, then 3
// under id 7, give 13. List order therefore matters.
std::int64_t firstPerIdTotal(AbilityList list, AbilityType kind) noexcept {
    // The usual lists hold a few ids, searched in a small array; only a list
    // with more takes the bitset of every possible id, which costs more to
    // clear than the search.
    constexpr std::size_t kFew = 16;
    std::array<std::uint16_t, kFew> few{};
    std::size_t seen = 0;
    std::int64_t total = 0;
    // A plain loop, because the switch to the bitset must return from the whole function; a return
    // inside a forEachOfKind visitor would end only that visit.
    for (ParsedAbility const& entry : list) {
        if (entry.type != kind) continue;
        auto const id = static_cast<std::uint16_t>(static_cast<std::uint64_t>(entry.value2) & 0xFFFF);
        // The search stops at the filled slots. The unused ones hold 0 and would otherwise make a
        // first id 0 look already seen.
        auto const end = few.begin() + static_cast<std::ptrdiff_t>(seen);
        if (std::find(few.begin(), end, id) != end) continue;
        // Only a 17th distinct id gets here, since repeats were skipped above. The partial total
        // is dropped and the whole list counted again, so no entry is added twice.
        if (seen == kFew) return firstPerIdTotalOfMany(list, kind);
        few[seen++] = id;
        total = saturatingAdd(total, entry.value1);
    }
    return total;
}

// Values 10 and 30 in one family and 5 outside any family give 35.
std::int64_t perFamilyTotal(AbilityList list, AbilityType kind) {
    std::int64_t total = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> bestOfFamily;
    forEachOfKind(list, kind, [&](ParsedAbility const& entry) {
        if (!entry.hasFamily) {
            total = saturatingAdd(total, entry.value1);
            return;
        }
        auto const found = std::find_if(bestOfFamily.begin(), bestOfFamily.end(),
                                        [&](auto const& group) { return group.first == entry.family; });
        // The first entry sets the family's best as it is, so a family with only negative values
        // adds its largest negative one.
        if (found == bestOfFamily.end())
            bestOfFamily.emplace_back(entry.family, entry.value1);
        else
            found->second = std::max(found->second, entry.value1);
    });
    // Added after the walk, because a later entry can still raise its family's best.
    for (auto const& group : bestOfFamily) total = saturatingAdd(total, group.second);
    return capped(total);
}

Resources spaceYardRates(AbilityList list) noexcept {
    Resources rates;
    // Entries with the same resource number add up; any number outside 1 to 3 is ignored.
    forEachOfKind(list, AbilityType::SpaceYard, [&](ParsedAbility const& entry) {
        switch (entry.value1) {
        case 1: rates.minerals = saturatingAdd(rates.minerals, entry.value2); break;
        case 2: rates.organics = saturatingAdd(rates.organics, entry.value2); break;
        case 3: rates.radioactives = saturatingAdd(rates.radioactives, entry.value2); break;
        default: break;
        }
    });
    return rates;
}

}  // namespace vastrel::game
