// The order of a piece's target candidates.

#include "game/battle/target_candidates.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vastrel::game::combat {
namespace {

__extension__ typedef unsigned __int128 Wide;

// The quicksort itself, over any entries and test of "goes before". The
// order it leaves, equal entries included, depends only on the answers of
// the test, so two entry types whose tests always answer alike come out in
// the same order.
template <typename Entry, typename Before>
void quicksort(std::vector<Entry>& list, std::int64_t first, std::int64_t last, Before const& before) {
    auto at = [&](std::int64_t index) -> Entry& { return list[static_cast<std::size_t>(index)]; };
    // The left part recursively, the right part by looping: the partition
    // and the pivot in the middle fix where equal entries end up.
    while (first < last) {
        Entry const pivot = at(first + (last - first) / 2);
        std::int64_t i = first;
        std::int64_t j = last;
        for (;;) {
            while (i < last && before(at(i), pivot)) ++i;
            while (j > first && before(pivot, at(j))) --j;
            if (i > j) break;
            std::swap(at(i), at(j));
            ++i;
            --j;
            if (j < i) break;
        }
        if (first < j) quicksort(list, first, j, before);
        first = i;
    }
}

// A candidate's sort fields packed into one number, the first field in the
// highest bits, each less the smallest value it takes in the list: one
// comparison of packed numbers answers as candidateBefore does. 64 bits
// when the fields fit in them (the same numbers, cheaper to shift and
// compare), else 128.
template <typename Key>
struct Packed {
    Key key = 0;
    std::int32_t slot = 0;  // where the candidate stood before the sort
};

constexpr std::size_t kFields = 5;  // type priority, then the four keys

std::int64_t field(TargetCandidate const& candidate, std::size_t k, bool typeFirst) noexcept {
    if (k == 0) return typeFirst ? candidate.typePriority : 0;
    return candidate.keys[k - 1];
}

template <typename Key>
void sortPackedAs(std::vector<TargetCandidate>& list, std::size_t from, std::size_t to, bool typeFirst,
                  std::array<std::int64_t, kFields> const& low, std::array<int, kFields> const& width) {
    // Kept between calls: every piece's every plan sorts a list.
    thread_local std::vector<Packed<Key>> packed;
    thread_local std::vector<TargetCandidate> before;
    packed.resize(to - from);
    for (std::size_t i = from; i < to; ++i) {
        Key key = 0;
        for (std::size_t k = 0; k < kFields; ++k) {
            auto const offset = static_cast<std::uint64_t>(field(list[i], k, typeFirst)) - static_cast<std::uint64_t>(low[k]);
            if constexpr (sizeof(Key) == sizeof(std::uint64_t)) {
                // A field 64 bits wide is the whole key (the others are 0
                // wide): a 64-bit number is not shifted by 64.
                key = width[k] >= 64 ? Key{offset} : (key << width[k]) | offset;
            } else {
                key = (key << width[k]) | offset;
            }
        }
        packed[i - from] = Packed<Key>{key, static_cast<std::int32_t>(i)};
    }
    quicksort(packed, 0, static_cast<std::int64_t>(packed.size()) - 1,
              [](Packed<Key> const& x, Packed<Key> const& y) { return x.key < y.key; });
    before.assign(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
    for (std::size_t i = 0; i < packed.size(); ++i)
        list[from + i] = before[static_cast<std::size_t>(packed[i].slot) - from];
}

// Sorts first..last through packed keys; false (and nothing done) when the
// fields' spreads do not fit in one wide number together.
bool sortPacked(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst) {
    auto const from = static_cast<std::size_t>(first);
    auto const to = static_cast<std::size_t>(last) + 1;
    std::array<std::int64_t, kFields> low{};
    std::array<int, kFields> width{};
    int total = 0;
    for (std::size_t k = 0; k < kFields; ++k) {
        std::int64_t lo = field(list[from], k, typeFirst);
        std::int64_t hi = lo;
        for (std::size_t i = from + 1; i < to; ++i) {
            std::int64_t const value = field(list[i], k, typeFirst);
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
        low[k] = lo;
        width[k] = std::bit_width(static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo));
        total += width[k];
    }
    if (total > 127) return false;
    if (total <= 64) sortPackedAs<std::uint64_t>(list, from, to, typeFirst, low, width);
    else sortPackedAs<Wide>(list, from, to, typeFirst, low, width);
    return true;
}

}  // namespace

bool candidateBefore(TargetCandidate const& x, TargetCandidate const& y, bool typeFirst) noexcept {
    if (typeFirst && x.typePriority != y.typePriority) return x.typePriority < y.typePriority;
    for (std::size_t k = 0; k < x.keys.size(); ++k) {
        if (x.keys[k] != y.keys[k]) return x.keys[k] < y.keys[k];
    }
    return false;
}

void sortTargetCandidates(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst) {
    if (list.empty()) return;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(list.size()) - 1);
    if (first >= last) return;
    if (sortPacked(list, first, last, typeFirst)) return;
    quicksort(list, first, last,
              [typeFirst](TargetCandidate const& x, TargetCandidate const& y) { return candidateBefore(x, y, typeFirst); });
}

}  // namespace vastrel::game::combat
