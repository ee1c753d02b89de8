#pragma once
// One entry of a piece's target list before it is ordered, and the sort
// that orders the list. The sort is a fixed quicksort rather than a
// library sort: equal candidates must come out in one order everywhere,
// or the same battle fought twice would pick different targets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game::combat {

struct TargetCandidate {
    std::int32_t piece = -1;
    std::int32_t eligible = 1;  // within the strategy's damage percent
    std::int32_t typePriority = 0;
    std::array<std::int64_t, 4> keys = {};  // one per targeting criterion, smaller first

    friend bool operator==(TargetCandidate const&, TargetCandidate const&) = default;
};

// x goes before y: with typeFirst, a lower type priority first; then the
// first key that differs, the lower first. Equal candidates: false.
[[nodiscard]] bool candidateBefore(TargetCandidate const& x, TargetCandidate const& y, bool typeFirst) noexcept;

// -1, 0 or 1 as x goes before, ties or goes after y: candidateBefore both
// ways at once, the keys written out (asked of every candidate of a list,
// and most lists tie on the first keys).
inline int candidateOrder(TargetCandidate const& x, TargetCandidate const& y, bool typeFirst) noexcept {
    static_assert(std::tuple_size_v<decltype(x.keys)> == 4);
    auto const order = [](std::int64_t a, std::int64_t b) { return a < b ? -1 : 1; };
    if (typeFirst && x.typePriority != y.typePriority) return x.typePriority < y.typePriority ? -1 : 1;
    if (x.keys[0] != y.keys[0]) return order(x.keys[0], y.keys[0]);
    if (x.keys[1] != y.keys[1]) return order(x.keys[1], y.keys[1]);
    if (x.keys[2] != y.keys[2]) return order(x.keys[2], y.keys[2]);
    if (x.keys[3] != y.keys[3]) return order(x.keys[3], y.keys[3]);
    return 0;
}

// Sorts entries first to last (inclusive) in place. Indices outside the
// list are kept within it.
void sortTargetCandidates(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst);

// The pieces of a candidate list in the order sortTargetCandidates leaves
// the whole list, put in order only as far as they are read: a fire plan
// mostly reads the first few of a hundred or more. The quicksort's every
// partition works within its own range alone, so the ranges not yet read
// are left as they are and partitioned when asked for, to the same end;
// the list is not even packed for that while only a first that nothing
// ties is read.
class OrderedCandidates {
public:
    OrderedCandidates() = default;
    OrderedCandidates(std::vector<TargetCandidate> const& list, bool typeFirst);
    OrderedCandidates(std::span<TargetCandidate const> list, bool typeFirst);
    // The list taken over rather than copied.
    OrderedCandidates(std::vector<TargetCandidate>&& list, bool typeFirst);
    // The first `count` entries of `room` taken over as the list; the
    // entries past them are room kept for whichever list takes it next, so
    // that a list written in place need not be cut to size.
    OrderedCandidates(std::vector<TargetCandidate>&& room, std::size_t count, bool typeFirst);
    // The same with the first piece found as the list was written: the one
    // findFront would find (-1 when another ties it).
    OrderedCandidates(std::vector<TargetCandidate>&& room, std::size_t count, bool typeFirst, std::int32_t front);
    OrderedCandidates(OrderedCandidates const&) = default;
    OrderedCandidates(OrderedCandidates&&) noexcept = default;
    OrderedCandidates& operator=(OrderedCandidates const&) = default;
    OrderedCandidates& operator=(OrderedCandidates&&) noexcept = default;
    // Gives the room of its list back for spareList.
    ~OrderedCandidates();

    // The list of one an ordered list gave back, when there is one, with
    // whatever entries it still holds: every fire plan of every piece makes
    // a list as long as its candidates, which need not each take room of
    // their own.
    [[nodiscard]] static std::vector<TargetCandidate> spareList();

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    // The piece at a place of the order (the place must be below size()).
    [[nodiscard]] std::int32_t operator[](std::size_t place) const;
    [[nodiscard]] std::int32_t front() const { return (*this)[0]; }
    [[nodiscard]] std::vector<std::int32_t> all() const;

    // Every piece once, in no particular order.
    template <typename Visit>
    void forEachPiece(Visit const& visit) const {
        std::size_t const given = givenCount();
        // Every plan puts its candidates' loads back by this walk: unrolled
        // so that the loop's own steps are few beside the visits.
        TargetCandidate const* const list = given_.data();
#pragma GCC unroll 4
        for (std::size_t i = 0; i < given; ++i) visit(list[i].piece);
        for (auto const& entry : narrow_) visit(entry.piece);
        for (auto const& entry : wide_) visit(entry.piece);
    }

    friend bool operator==(OrderedCandidates const& x, OrderedCandidates const& y) { return x.all() == y.all(); }

    __extension__ typedef unsigned __int128 Wide;
    // A candidate's sort fields packed into one number, the first field in
    // the highest bits: one comparison answers as candidateBefore does.
    template <typename Key>
    struct Packed {
        Key key = 0;
        std::int32_t piece = -1;
    };

private:
    // front_ of the list.
    void findFront(std::span<TargetCandidate const> list);
    void orderThrough(std::size_t place) const;
    // Moves the given list into packed keys, once, before the first read
    // that the front alone cannot answer.
    void packGiven() const;
    // The entries of given_ that are the list: none once packed.
    [[nodiscard]] std::size_t givenCount() const noexcept {
        return packed_ ? 0 : (given_.size() < size_ ? given_.size() : size_);
    }

    std::size_t size_ = 0;
    bool typeFirst_ = false;
    // The piece first in the order when no other candidate ties it, else
    // -1: a unique least candidate is first whatever the sort does with the
    // rest, and most plans read nothing but the first.
    std::int32_t front_ = -1;
    // The list as given (its first size_ entries), until it is packed; its
    // room is kept after that, to be given back whole.
    mutable std::vector<TargetCandidate> given_;
    mutable bool packed_ = false;
    // Once packed, one of the two holds the list: 64-bit keys when the
    // fields fit in them, else 128 (and, when not even those hold them, the
    // list is sorted whole at once and kept with keys of 0).
    mutable std::vector<Packed<std::uint64_t>> narrow_;
    mutable std::vector<Packed<Wide>> wide_;
    // Ranges still to be partitioned, the leftmost last; every place left
    // of the last one's start is final.
    mutable std::vector<std::pair<std::int64_t, std::int64_t>> pending_;
};

}  // namespace vastrel::game::combat
