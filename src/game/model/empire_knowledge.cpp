/*
 * Answers what an empire has explored, seen or has in view, and records new sightings. Per-system
 * and per-object lists are indexed directly by id, with reads and marks that tolerate lists too
 * short for the id. Seen designs are a sorted list searched by halves, and markDesignSeen keeps
 * the order those searches rely on.
 */
#include "game/model/empire_knowledge.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vastrel::game {
namespace {

// The list is kept in ascending design order, so lookups are binary searches.
template <typename List>
auto lowerBound(List& list, std::int32_t design) {
    // Gives the first entry not below the design: the match if there is one, otherwise the place
    // to insert it.
    return std::lower_bound(list.begin(), list.end(), design,
                            [](SeenDesign const& entry, std::int32_t key) { return entry.design < key; });
}

template <typename Element>
Element entryOf(std::vector<Element> const& list, std::int32_t id) noexcept {
    // An unset or too large id reads as 0, which callers take as unknown or never seen.
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return Element{};
    return list[static_cast<std::size_t>(id)];
}

void markIn(std::vector<std::uint8_t>& flags, std::int32_t id, std::size_t count) {
    if (id < 0) return;
    auto const index = static_cast<std::size_t>(id);
    if (flags.size() < count) flags.resize(count, 0);
    // With an empty list, a count of 5 and id 7, the list grows to 5 and then to 8 entries; new
    // ones are 0.
    if (flags.size() <= index) flags.resize(index + 1, 0);
    flags[index] = 1;
}

}  // namespace

bool EmpireKnowledge::hasExplored(SystemId system) const noexcept { return entryOf(systems_explored, system.value) != 0; }

bool EmpireKnowledge::hasInView(SystemId system) const noexcept { return entryOf(systems_present, system.value) != 0; }

std::int32_t EmpireKnowledge::lastSeen(SystemId system) const noexcept { return entryOf(last_seen, system.value); }

bool EmpireKnowledge::knowsLink(ObjectId object) const noexcept { return entryOf(objects_known, object.value) != 0; }

bool EmpireKnowledge::hasVehicleInView(VehicleId vehicle) const noexcept {
    // Not searched by halves: a list read from a file need not be sorted.
    // The list of a late game runs to thousands of ids and most asks walk
    // it whole, so sixteen ids a step are compared at once.
    std::int32_t const* const ids = seen_vehicles.data();
    std::size_t const count = seen_vehicles.size();
    std::int32_t const wanted = vehicle.value;
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i const key = _mm_set1_epi32(wanted);
    auto const hits = [&](std::size_t at) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<__m128i const*>(ids + at)), key);
    };
    // Stops before a step would read past the end: of 35 ids, 32 are compared here and the last 3
    // in the loop below.
    for (; i + 16 <= count; i += 16) {
        __m128i const any = _mm_or_si128(_mm_or_si128(hits(i), hits(i + 4)), _mm_or_si128(hits(i + 8), hits(i + 12)));
        // An equal id sets all bits of its lane, so a nonzero mask means a match somewhere among
        // the sixteen.
        if (_mm_movemask_epi8(any) != 0) return true;
    }
#endif
    // Without SSE2 this loop walks the whole list.
    for (; i < count; ++i)
        if (ids[i] == wanted) return true;
    return false;
}

void EmpireKnowledge::markExplored(SystemId system, std::size_t count) { markIn(systems_explored, system.value, count); }

void EmpireKnowledge::markLinkKnown(ObjectId object, std::size_t count) { markIn(objects_known, object.value, count); }

bool EmpireKnowledge::hasSeenDesign(std::int32_t design) const noexcept {
    return designSeenTurn(design).has_value();
}

std::optional<std::int32_t> EmpireKnowledge::designSeenTurn(std::int32_t design) const noexcept {
    auto const found = lowerBound(seen_designs, design);
    // The search may land on a later design: with 3 and 8 listed, asking for 5 finds 8.
    if (found == seen_designs.end() || found->design != design) {
        return std::nullopt;
    }
    return found->turn;
}

void EmpireKnowledge::markDesignSeen(std::int32_t design, std::int32_t turn) {
    if (design == -1) {
        return;
    }
    auto const found = lowerBound(seen_designs, design);
    if (found == seen_designs.end() || found->design != design) {
        seen_designs.insert(found, SeenDesign{design, turn});
        return;
    }
    // A sighting of turn 9 reported after one of turn 12 leaves 12.
    found->turn = std::max(found->turn, turn);
}

std::vector<std::int32_t> EmpireKnowledge::seenDesigns() const {
    std::vector<std::int32_t> designs;
    designs.reserve(seen_designs.size());
    for (SeenDesign const& entry : seen_designs) {
        designs.push_back(entry.design);
    }
    return designs;
}

}  // namespace vastrel::game
