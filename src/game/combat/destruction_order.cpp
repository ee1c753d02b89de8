// The drawn order in which a hit's candidate components fall. Every round
// draws against the weight still standing and looks for the candidate whose
// running weight passes the draw; the look-up is most of a hit's cost, so it
// has two forms with the same answers: a tree of running weights for any
// list, and for the usual short, light lists a small array of 32-bit running
// weights that loops of fixed length scan without a branch.

#include "game/combat/detail/destruction_order.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace vastrel::game::combat::detail {
namespace {

std::int64_t weightOf(Candidate const& candidate) noexcept { return std::max(candidate.structure, 0); }

// Running weights in a Fenwick tree: a pick walks down the tree instead of
// scanning every candidate left.
class TreePicker {
public:
    TreePicker(std::span<Candidate const> left, std::vector<std::int64_t>& tree) : n_(left.size()), tree_(tree) {
        while (top_ * 2 <= n_) top_ *= 2;
        // The walk looks at places up to twice the top step; those past the
        // list weigh more than any draw, so it never stops on one and needs
        // no bound check.
        tree_.assign(2 * top_, std::numeric_limits<std::int64_t>::max());
        for (std::size_t i = 0; i <= n_; ++i) tree_[i] = 0;
        for (std::size_t i = 0; i < n_; ++i) {
            tree_[i + 1] += weightOf(left[i]);
            std::size_t const parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
            if (parent <= n_) tree_[parent] += tree_[i + 1];
        }
    }

    // The first candidate whose running weight passes the draw.
    [[nodiscard]] std::size_t pick(std::int64_t draw) const noexcept {
        // The last place whose running weight is still within the draw; the
        // pick is the one after it.
        std::size_t at = 0;
        for (std::size_t step = top_; step > 0; step /= 2) {
            std::int64_t const below = tree_[at + step];
            // All ones when the running weight is within the draw.
            std::int64_t const within = -static_cast<std::int64_t>(below <= draw);
            at += step & static_cast<std::size_t>(within);
            draw -= below & within;
        }
        return at;
    }

    void remove(std::size_t chosen, std::int64_t weight) noexcept {
        for (std::size_t i = chosen + 1; i <= n_; i += i & (~i + 1)) tree_[i] -= weight;
    }

private:
    std::size_t n_;
    std::size_t top_ = 1;
    std::vector<std::int64_t>& tree_;
};

// The running weight of each of up to N candidates, in 32 bits (the caller
// checks that the total fits). A pick counts the places within the draw,
// which is the place of the first one past it since running weights never
// fall; a removal lowers every place from the pick on. Both loop over the
// whole array without a branch, which the compiler turns into vector
// instructions.
template <std::size_t N>
class LanePicker {
public:
    explicit LanePicker(std::span<Candidate const> left) noexcept {
        std::int32_t running = 0;
        for (std::size_t i = 0; i < left.size(); ++i) {
            running += static_cast<std::int32_t>(weightOf(left[i]));
            running_[i] = running;
        }
        // Places past the list weigh more than any draw: the total is within
        // the 32 bits and only falls.
        for (std::size_t i = left.size(); i < N; ++i) running_[i] = std::numeric_limits<std::int32_t>::max();
    }

    [[nodiscard]] std::size_t pick(std::int64_t draw) const noexcept {
        auto const within = static_cast<std::int32_t>(draw);
        std::int32_t count = 0;
        for (std::size_t i = 0; i < N; ++i) count += running_[i] <= within ? 1 : 0;
        return static_cast<std::size_t>(count);
    }

    void remove(std::size_t chosen, std::int64_t weight) noexcept {
        auto const from = static_cast<std::int32_t>(chosen);
        auto const less = static_cast<std::int32_t>(weight);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(N); ++i)
            running_[static_cast<std::size_t>(i)] -= i >= from ? less : 0;
    }

private:
    alignas(16) std::array<std::int32_t, N> running_;
};

template <typename Picker>
void drawOrder(DestructionLists& lists, Picker& picker, std::int64_t total, Random& random) {
    std::span<Candidate const> const left = lists.candidates;
    std::size_t const n = left.size();
    auto const armorCount =
        static_cast<std::size_t>(std::count_if(left.begin(), left.end(), [](Candidate const& c) { return c.armor; }));
    std::vector<std::uint8_t>& taken = lists.taken;
    taken.assign(n, 0);
    std::vector<std::uint32_t>& order = lists.order;
    order.resize(n);
    std::size_t armorAt = armorCount;  // armor fills its block from the back
    std::size_t restAt = armorCount;
    std::size_t firstStanding = 0;
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t chosen = 0;
        if (total > 0) {
            auto const draw =
                static_cast<std::int64_t>(total == 1 ? 0 : random.below(static_cast<std::uint64_t>(total)));
            chosen = picker.pick(draw);
        } else {
            // Nothing weighs anything any more: they fall in list order.
            while (taken[firstStanding] != 0) ++firstStanding;
            chosen = firstStanding;
        }
        std::int64_t const weight = weightOf(left[chosen]);
        total -= weight;
        if (weight != 0) picker.remove(chosen, weight);
        taken[chosen] = 1;
        order[left[chosen].armor ? --armorAt : restAt++] = static_cast<std::uint32_t>(chosen);
    }
}

std::int64_t totalWeight(std::span<Candidate const> left) noexcept {
    std::int64_t total = 0;
    for (Candidate const& candidate : left) total += weightOf(candidate);
    return total;
}

}  // namespace

DestructionLists& destructionLists() {
    thread_local DestructionLists lists;
    return lists;
}

void destructionOrder(DestructionLists& lists, Random& random) {
    std::span<Candidate const> const left = lists.candidates;
    std::int64_t const total = totalWeight(left);
    if (total <= std::numeric_limits<std::int32_t>::max()) {
        // A hit's list is mostly a handful long: the narrowest array that
        // holds it is scanned.
        if (left.size() <= 8) {
            LanePicker<8> picker(left);
            drawOrder(lists, picker, total, random);
            return;
        }
        if (left.size() <= 16) {
            LanePicker<16> picker(left);
            drawOrder(lists, picker, total, random);
            return;
        }
        if (left.size() <= 32) {
            LanePicker<32> picker(left);
            drawOrder(lists, picker, total, random);
            return;
        }
        if (left.size() <= 64) {
            LanePicker<64> picker(left);
            drawOrder(lists, picker, total, random);
            return;
        }
    }
    destructionOrderByTree(lists, random);
}

void destructionOrderByTree(DestructionLists& lists, Random& random) {
    std::span<Candidate const> const left = lists.candidates;
    TreePicker picker(left, lists.tree);
    drawOrder(lists, picker, totalWeight(left), random);
}

}  // namespace vastrel::game::combat::detail
