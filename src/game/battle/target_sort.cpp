// The order of a piece's target candidates.

#include "game/battle/target_candidates.h"
#include "game/battle/spare_rooms.h"

#include <algorithm>
#include <bit>
#include <span>
#include <array>
#include <utility>

namespace vastrel::game::combat {
namespace {

using Wide = OrderedCandidates::Wide;
template <typename Key>
using Packed = OrderedCandidates::Packed<Key>;

// One partition of first..last (first < last), over any entries and test
// of "goes before": where it leaves the entries, equal ones included,
// depends only on the answers of the test, so two entry types whose tests
// always answer alike come out in the same order. Gives the ends of the
// two parts left to sort: first..j and i..last; the places between are
// final.
template <typename Entry, typename Before>
std::pair<std::int64_t, std::int64_t> partition(std::vector<Entry>& list, std::int64_t first, std::int64_t last,
                                                Before const& before) {
    auto at = [&](std::int64_t index) -> Entry& { return list[static_cast<std::size_t>(index)]; };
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
    return {j, i};
}

// The quicksort itself: the left part recursively, the right part by
// looping.
template <typename Entry, typename Before>
void quicksort(std::vector<Entry>& list, std::int64_t first, std::int64_t last, Before const& before) {
    while (first < last) {
        auto const [j, i] = partition(list, first, last, before);
        if (first < j) quicksort(list, first, j, before);
        first = i;
    }
}

template <typename Key>
bool keyBefore(Packed<Key> const& x, Packed<Key> const& y) noexcept {
    return x.key < y.key;
}

constexpr std::size_t kFields = 5;  // type priority, then the four keys

// Each field less the smallest value it takes in the list, in as many bits
// as its spread needs, the first field in the highest bits.
struct Packing {
    std::array<std::int64_t, kFields> low{};
    std::array<int, kFields> width{};
    std::array<int, kFields> shift{};  // the widths of the fields after it
    int total = 0;
};

std::array<std::int64_t, kFields> fieldsOf(TargetCandidate const& candidate, bool typeFirst) noexcept {
    return {typeFirst ? candidate.typePriority : 0, candidate.keys[0], candidate.keys[1], candidate.keys[2],
            candidate.keys[3]};
}

Packing packingOf(std::span<TargetCandidate const> list, std::size_t from, std::size_t to, bool typeFirst) {
    Packing packing;
    std::array<std::int64_t, kFields> const first = fieldsOf(list[from], typeFirst);
    std::array<std::int64_t, kFields> high = first;
    packing.low = first;
    for (std::size_t i = from + 1; i < to; ++i) {
        std::array<std::int64_t, kFields> const fields = fieldsOf(list[i], typeFirst);
#pragma GCC unroll 5
        for (std::size_t k = 0; k < kFields; ++k) {
            packing.low[k] = std::min(packing.low[k], fields[k]);
            high[k] = std::max(high[k], fields[k]);
        }
    }
    for (std::size_t k = kFields; k-- > 0;) {
        packing.width[k] = std::bit_width(static_cast<std::uint64_t>(high[k]) - static_cast<std::uint64_t>(packing.low[k]));
        // A field that never differs adds 0 to every key whatever its shift:
        // 0 keeps the shift below the key's width.
        packing.shift[k] = packing.width[k] > 0 ? packing.total : 0;
        packing.total += packing.width[k];
    }
    return packing;
}

// Packs entries from..to, each with the number `payload` gives it. A field
// that never differs is 0 in every key (shifted by 0), and a field as wide as
// the key is the only one that differs, so no shift reaches the key's width.
template <typename Key, typename Payload>
void pack(std::span<TargetCandidate const> list, std::size_t from, std::size_t to, bool typeFirst,
          Packing const& packing, Payload const& payload, std::vector<Packed<Key>>& packed) {
    packed.resize(to - from);
    for (std::size_t i = from; i < to; ++i) {
        std::array<std::int64_t, kFields> const fields = fieldsOf(list[i], typeFirst);
        Key key = 0;
#pragma GCC unroll 5
        for (std::size_t k = 0; k < kFields; ++k) {
            auto const offset = static_cast<std::uint64_t>(fields[k]) - static_cast<std::uint64_t>(packing.low[k]);
            key |= Key{offset} << packing.shift[k];
        }
        packed[i - from] = Packed<Key>{key, payload(i)};
    }
}

template <typename Key>
void sortPackedAs(std::vector<TargetCandidate>& list, std::size_t from, std::size_t to, bool typeFirst,
                  Packing const& packing) {
    // Kept between calls: every piece's every plan sorts a list.
    thread_local std::vector<Packed<Key>> packed;
    thread_local std::vector<TargetCandidate> before;
    pack<Key>(list, from, to, typeFirst, packing, [](std::size_t i) { return static_cast<std::int32_t>(i); }, packed);
    quicksort(packed, 0, static_cast<std::int64_t>(packed.size()) - 1, keyBefore<Key>);
    before.assign(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
    for (std::size_t i = 0; i < packed.size(); ++i)
        list[from + i] = before[static_cast<std::size_t>(packed[i].piece) - from];
}

void sortPlain(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst) {
    quicksort(list, first, last,
              [typeFirst](TargetCandidate const& x, TargetCandidate const& y) { return candidateBefore(x, y, typeFirst); });
}

template <typename Key>
void orderPending(std::vector<Packed<Key>>& list, std::vector<std::pair<std::int64_t, std::int64_t>>& pending,
                  std::int64_t place) {
    while (!pending.empty() && pending.back().first <= place) {
        auto const [first, last] = pending.back();
        pending.pop_back();
        auto const [j, i] = partition(list, first, last, keyBefore<Key>);
        // The right part below the left one: the leftmost range stays last.
        if (i < last) pending.emplace_back(i, last);
        if (first < j) pending.emplace_back(first, j);
    }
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
    auto const from = static_cast<std::size_t>(first);
    auto const to = static_cast<std::size_t>(last) + 1;
    Packing const packing = packingOf(list, from, to, typeFirst);
    if (packing.total <= 64) sortPackedAs<std::uint64_t>(list, from, to, typeFirst, packing);
    else if (packing.total <= 127) sortPackedAs<Wide>(list, from, to, typeFirst, packing);
    else sortPlain(list, first, last, typeFirst);
}

OrderedCandidates::OrderedCandidates(std::vector<TargetCandidate> const& list, bool typeFirst)
    : OrderedCandidates(std::span<TargetCandidate const>(list), typeFirst) {}

OrderedCandidates::OrderedCandidates(std::span<TargetCandidate const> list, bool typeFirst)
    : size_(list.size()), typeFirst_(typeFirst) {
    if (list.empty()) return;
    findFront(list);
    // Assigned over the entries the spare list still holds: copied as
    // plain bytes, where entries made anew would be built one by one.
    given_ = spareList();
    given_.assign(list.begin(), list.end());
}

OrderedCandidates::OrderedCandidates(std::vector<TargetCandidate>&& list, bool typeFirst)
    : size_(list.size()), typeFirst_(typeFirst) {
    if (list.empty()) return;
    findFront(list);
    given_ = std::move(list);
}

OrderedCandidates::OrderedCandidates(std::vector<TargetCandidate>&& room, std::size_t count, bool typeFirst)
    : size_(std::min(count, room.size())), typeFirst_(typeFirst) {
    given_ = std::move(room);
    if (size_ == 0) return;
    findFront(std::span<TargetCandidate const>(given_.data(), size_));
}

OrderedCandidates::OrderedCandidates(std::vector<TargetCandidate>&& room, std::size_t count, bool typeFirst,
                                     std::int32_t front)
    : size_(std::min(count, room.size())), typeFirst_(typeFirst), front_(size_ == 0 ? -1 : front) {
    given_ = std::move(room);
}

namespace {

// A few lists' room: the plans alive at once are few.
using SpareCandidateLists = detail::SpareRooms<TargetCandidate, 4>;

}  // namespace

OrderedCandidates::~OrderedCandidates() { SpareCandidateLists::giveBack(std::move(given_)); }

std::vector<TargetCandidate> OrderedCandidates::spareList() { return SpareCandidateLists::take(); }

void OrderedCandidates::findFront(std::span<TargetCandidate const> list) {
    std::size_t least = 0;
    bool tied = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
        int const order = candidateOrder(list[i], list[least], typeFirst_);
        if (order < 0) {
            least = i;
            tied = false;
        } else if (order == 0) {
            tied = true;
        }
    }
    if (!tied) front_ = list[least].piece;
}

void OrderedCandidates::packGiven() const {
    std::size_t const given = givenCount();
    if (given == 0) return;
    std::span<TargetCandidate const> const list(given_.data(), given);
    auto const pieceAt = [&](std::size_t i) { return list[i].piece; };
    Packing const packing = packingOf(list, 0, list.size(), typeFirst_);
    if (packing.total <= 64) {
        pack<std::uint64_t>(list, 0, list.size(), typeFirst_, packing, pieceAt, narrow_);
    } else if (packing.total <= 127) {
        pack<Wide>(list, 0, list.size(), typeFirst_, packing, pieceAt, wide_);
    } else {
        std::vector<TargetCandidate> sorted(list.begin(), list.end());
        sortPlain(sorted, 0, static_cast<std::int64_t>(sorted.size()) - 1, typeFirst_);
        narrow_.reserve(sorted.size());
        for (TargetCandidate const& candidate : sorted) narrow_.push_back(Packed<std::uint64_t>{0, candidate.piece});
        packed_ = true;
        return;
    }
    if (size_ > 1) pending_.emplace_back(0, static_cast<std::int64_t>(size_) - 1);
    packed_ = true;
}

void OrderedCandidates::orderThrough(std::size_t place) const {
    packGiven();
    if (!narrow_.empty()) orderPending(narrow_, pending_, static_cast<std::int64_t>(place));
    else orderPending(wide_, pending_, static_cast<std::int64_t>(place));
}

std::int32_t OrderedCandidates::operator[](std::size_t place) const {
    if (place == 0 && front_ >= 0) return front_;
    orderThrough(place);
    return narrow_.empty() ? wide_.at(place).piece : narrow_.at(place).piece;
}

std::vector<std::int32_t> OrderedCandidates::all() const {
    std::vector<std::int32_t> pieces;
    if (size_ == 0) return pieces;
    orderThrough(size_ - 1);
    pieces.reserve(size_);
    forEachPiece([&](std::int32_t piece) { pieces.push_back(piece); });
    return pieces;
}

}  // namespace vastrel::game::combat
