#pragma once
// The computer player's reading of one empire's situation, made once per
// planning run, and the one sort its ranked lists go through so that equal
// entries fall the same way on every computer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vastrel::game::ai {

struct Presence {
    std::uint32_t system = 0;
    std::uint32_t owner = 0;
    std::uint32_t vehicle = 0xFFFFFFFFU;  // -1 for a colony
    std::uint32_t planet = 0xFFFFFFFFU;   // -1 for a vehicle

    friend bool operator==(Presence const&, Presence const&) = default;
};

struct ForeignColony {
    std::uint32_t planet = 0;
    std::uint32_t system = 0;
    std::uint32_t owner = 0;
    std::int32_t jumps = 999;
    std::int32_t anger = 0;  // the planning empire's toward the owner
    std::int64_t strength = 0;
    std::int32_t creationIndex = 0;

    friend bool operator==(ForeignColony const&, ForeignColony const&) = default;
};

struct Threat {
    std::uint32_t system = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint32_t owner = 0;
    std::int64_t strength = 0;
    std::int32_t jumps = 999;
    std::int64_t populationLimit = 0;
    bool planetInSector = false;
    Presence last;
    std::int64_t index = 0;

    friend bool operator==(Threat const&, Threat const&) = default;
};

struct ColonyTarget {
    std::uint32_t planet = 0;
    std::uint32_t system = 0;
    std::int32_t contest = 0;
    std::int32_t jumps = 0;
    bool ruins = false;
    bool breathable = false;
    std::int32_t sizeClass = -1;
    std::int64_t planetValue = 0;
    bool colonisable = false;
    bool foreignColony = false;

    // A planet the empire can settle that holds no colony: the list also
    // holds worlds it cannot settle yet and others' empty colonies, which a
    // colony ship cannot found over. Only settlements are what colony ships
    // are built and sent for.
    [[nodiscard]] bool isSettlement() const noexcept { return colonisable && !foreignColony; }

    friend bool operator==(ColonyTarget const&, ColonyTarget const&) = default;
};

struct EmpireSituation {
    std::int32_t homeSystem = -1;
    std::vector<std::uint8_t> claimed;  // one per system
    std::vector<std::int64_t> ownStrength;
    std::vector<std::int64_t> hostileStrength;
    std::vector<std::int32_t> jumpsFromHome;
    std::vector<Presence> hostilePresences;
    std::vector<Presence> hostileMines;
    std::vector<ForeignColony> foreignColonies;  // in target order
    std::vector<std::uint32_t> unexploredWarpPoints;
    std::vector<std::uint32_t> unvisitedWarpPoints;
    std::vector<Threat> threats;
    std::vector<std::int32_t> defendSystems;
    std::vector<ColonyTarget> colonyTargets;  // best first
    bool inContact = false;
    bool canExplore = false;
    bool notConnected = false;

    friend bool operator==(EmpireSituation const&, EmpireSituation const&) = default;
};

// Target order of foreign colonies: nearest first, then the most hated
// owner, then the strongest by tens.
[[nodiscard]] inline bool foreignColonyBefore(ForeignColony const& a, ForeignColony const& b) noexcept {
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.anger != b.anger) return a.anger > b.anger;
    return a.strength / 10 > b.strength / 10;
}

// The middle-pivot quicksort every ranked list is sorted with. It is not
// stable, and the order it leaves equal entries in is part of the players'
// behaviour, so no library sort may stand in for it.
template <typename T, typename Before>
void quickSort(std::vector<T>& list, Before before) {
    if (list.size() < 2) return;
    struct Range {
        std::ptrdiff_t lo;
        std::ptrdiff_t hi;
    };
    std::vector<Range> pending{{0, static_cast<std::ptrdiff_t>(list.size()) - 1}};
    while (!pending.empty()) {
        auto [lo, hi] = pending.back();
        pending.pop_back();
        while (lo < hi) {
            T const pivot = list[static_cast<std::size_t>((lo + hi) / 2)];
            std::ptrdiff_t i = lo;
            std::ptrdiff_t j = hi;
            while (i <= j) {
                while (before(list[static_cast<std::size_t>(i)], pivot)) ++i;
                while (before(pivot, list[static_cast<std::size_t>(j)])) --j;
                if (i <= j) {
                    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            }
            if (lo < j) pending.push_back({lo, j});
            lo = i;
        }
    }
}

// quickSort by an order of two unsigned keys, the first compared first:
// `keyOf` gives an entry's. The entries come out where quickSort with that
// order leaves them (it reads nothing but the answers), with the keys worked
// out once per entry rather than in every comparison, and moved rather than
// the entries.
template <typename T, typename KeyOf>
void quickSortByKeys(std::vector<T>& list, KeyOf keyOf) {
    struct Keyed {
        std::array<std::uint64_t, 2> keys;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (std::size_t index = 0; index < list.size(); ++index) keyed.push_back(Keyed{keyOf(list[index]), index});
    quickSort(keyed, [](Keyed const& a, Keyed const& b) noexcept {
        return a.keys[0] != b.keys[0] ? a.keys[0] < b.keys[0] : a.keys[1] < b.keys[1];
    });
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (Keyed const& entry : keyed) sorted.push_back(std::move(list[entry.index]));
    list = std::move(sorted);
}

// Keys of quickSortByKeys: a signed number's order as an unsigned one, and
// its reverse; and two 32-bit keys as one, the first compared first.
[[nodiscard]] constexpr std::uint64_t ascendingKey(std::int64_t value) noexcept {
    return static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
}
[[nodiscard]] constexpr std::uint64_t descendingKey(std::int64_t value) noexcept { return ~ascendingKey(value); }
[[nodiscard]] constexpr std::uint32_t ascendingKey32(std::int32_t value) noexcept {
    return static_cast<std::uint32_t>(value) ^ 0x8000'0000U;
}
[[nodiscard]] constexpr std::uint32_t descendingKey32(std::int32_t value) noexcept { return ~ascendingKey32(value); }
[[nodiscard]] constexpr std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) noexcept {
    return static_cast<std::uint64_t>(first) << 32 | second;
}

}  // namespace vastrel::game::ai
