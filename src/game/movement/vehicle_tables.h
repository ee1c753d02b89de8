#pragma once
// Sets and maps keyed by vehicle id for the hot paths of a movement run,
// where every vehicle is looked up several times a day. Vehicle ids are small
// and handed out one after another, so they index a flat array; an id beyond
// the array's reach (a state with huge ids) goes to an ordered map instead.
// VehicleMap and VehicleSet are never iterated, so the order of ids plays no
// part in them.

#include "game/model/ids.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vastrel::game::movement {

// Ids below this are kept flat; the arrays grow only as far as the largest
// id met.
inline constexpr std::int32_t kFlatVehicleIds = 1 << 20;

template <typename T>
class VehicleMap {
public:
    VehicleMap() = default;
    VehicleMap(VehicleMap const&) = default;
    VehicleMap& operator=(VehicleMap const&) = default;
    // A map moved from is left empty, its kept length with its lists.
    VehicleMap(VehicleMap&& other) noexcept
        : present_(std::move(other.present_)),
          values_(std::move(other.values_)),
          flatCount_(std::exchange(other.flatCount_, 0)),
          far_(std::move(other.far_)) {
        other.present_.clear();
        other.values_.clear();
        other.far_.clear();
    }
    VehicleMap& operator=(VehicleMap&& other) noexcept {
        if (this != &other) {
            present_ = std::move(other.present_);
            values_ = std::move(other.values_);
            flatCount_ = std::exchange(other.flatCount_, 0);
            far_ = std::move(other.far_);
            other.present_.clear();
            other.values_.clear();
            other.far_.clear();
        }
        return *this;
    }
    ~VehicleMap() = default;

    // The value for the id, made with T{} when missing. The flat lists
    // reach no further than the flat ids, so an id within them is flat (a
    // negative one wraps past them): here and in find the common case is one
    // comparison, with no look at whether the id is flat.
    T& operator[](VehicleId id) {
        auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
        if (i < flatCount_ && present_[i] != 0) return values_[i];
        return added(id);
    }

    [[nodiscard]] T* find(VehicleId id) {
        auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
        if (i < flatCount_) return present_[i] != 0 ? &values_[i] : nullptr;
        if (!flat(id)) {
            auto const found = far_.find(id);
            return found == far_.end() ? nullptr : &found->second;
        }
        return nullptr;
    }

    [[nodiscard]] bool contains(VehicleId id) const {
        if (!flat(id)) return far_.contains(id);
        auto const i = static_cast<std::size_t>(id.value);
        return i < flatCount_ && present_[i] != 0;
    }

    void erase(VehicleId id) {
        if (!flat(id)) {
            far_.erase(id);
            return;
        }
        auto const i = static_cast<std::size_t>(id.value);
        if (i < flatCount_) present_[i] = 0;
    }

    // The flat part as it stands, for a pass over many ids: its lists'
    // fields are read once, not again after each write of the pass, which
    // the compiler cannot tell from them. It holds until an id is added.
    class FlatView {
    public:
        // find for an id kept flat; null for any other (an id beyond the
        // flat part, or a negative one, which wraps past the length).
        [[nodiscard]] T* find(VehicleId id) const noexcept {
            auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
            return i < size_ && present_[i] != 0 ? values_ + i : nullptr;
        }
        // find in two halves, for a pass that reads the value only where
        // there is one: whether find finds one, and the one it finds.
        [[nodiscard]] bool holds(VehicleId id) const noexcept {
            auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
            return i < size_ && present_[i] != 0;
        }
        [[nodiscard]] T& held(VehicleId id) const noexcept {
            return values_[static_cast<std::size_t>(static_cast<std::uint32_t>(id.value))];
        }

    private:
        friend class VehicleMap;
        FlatView(std::uint8_t const* present, std::size_t size, T* values) noexcept
            : present_(present), size_(size), values_(values) {}
        std::uint8_t const* present_;
        std::size_t size_;
        T* values_;
    };
    [[nodiscard]] FlatView flatView() noexcept { return FlatView(present_.data(), flatCount_, values_.data()); }

private:
    static bool flat(VehicleId id) noexcept { return id.value >= 0 && id.value < kFlatVehicleIds; }

    // operator[] for an id not yet present: kept apart so that the lookup
    // of a present one stays small enough to inline.
    [[gnu::noinline]] T& added(VehicleId id) {
        if (!flat(id)) return far_[id];
        auto const i = static_cast<std::size_t>(id.value);
        if (i >= flatCount_) {
            // Ids mostly come one above another: room for half as many
            // again, so that the lists are not grown for every id.
            std::size_t const size =
                std::max(i + 1, std::min(i + 1 + i / 2, static_cast<std::size_t>(kFlatVehicleIds)));
            present_.resize(size, 0);
            values_.resize(size);
            flatCount_ = size;
        }
        present_[i] = 1;
        values_[i] = T{};
        return values_[i];
    }

    std::vector<std::uint8_t> present_;
    std::vector<T> values_;
    // The lists' length, kept beside them: every look compares with it, and
    // a list's own is worked out from both its ends.
    std::size_t flatCount_ = 0;
    std::map<VehicleId, T> far_;
};

// A set of vehicle ids that empties at once: the set of one day is cleared
// thirty times a turn.
class VehicleSet {
public:
    VehicleSet() = default;
    VehicleSet(VehicleSet const&) = default;
    VehicleSet& operator=(VehicleSet const&) = default;
    // A set moved from is left empty, its kept length with its marks.
    VehicleSet(VehicleSet&& other) noexcept
        : marks_(std::move(other.marks_)),
          markCount_(std::exchange(other.markCount_, 0)),
          generation_(other.generation_),
          far_(std::move(other.far_)) {
        other.marks_.clear();
        other.far_.clear();
    }
    VehicleSet& operator=(VehicleSet&& other) noexcept {
        if (this != &other) {
            marks_ = std::move(other.marks_);
            markCount_ = std::exchange(other.markCount_, 0);
            generation_ = other.generation_;
            far_ = std::move(other.far_);
            other.marks_.clear();
            other.far_.clear();
        }
        return *this;
    }
    ~VehicleSet() = default;

    // True when the id was not yet in the set.
    bool insert(VehicleId id) {
        // An id within the marks is flat, as in contains.
        auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
        if (i >= markCount_) {
            if (!flat(id)) return far_.insert(id).second;
            marks_.resize(std::max(i + 1, std::min(i + 1 + i / 2, static_cast<std::size_t>(kFlatVehicleIds))), 0);
            markCount_ = marks_.size();
        }
        if (marks_[i] == generation_) return false;
        marks_[i] = generation_;
        return true;
    }

    [[nodiscard]] bool contains(VehicleId id) const {
        // The marks reach no further than the flat ids, so an id within
        // them is flat (a negative one wraps past them): the common case is
        // one comparison.
        auto const i = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
        if (i < markCount_) return marks_[i] == generation_;
        return !flat(id) && far_.contains(id);
    }

    void clear() {
        far_.clear();
        if (++generation_ == 0) {
            // After four billion days the marks start over.
            std::fill(marks_.begin(), marks_.end(), 0);
            generation_ = 1;
        }
    }

private:
    static bool flat(VehicleId id) noexcept { return id.value >= 0 && id.value < kFlatVehicleIds; }

    std::vector<std::uint32_t> marks_;
    // The marks' length, kept beside them: every look compares with it,
    // and the list's own is worked out from both its ends.
    std::size_t markCount_ = 0;
    std::uint32_t generation_ = 1;
    std::set<VehicleId> far_;
};

// An ordered set of vehicle ids for the few vehicles of one step: a sorted
// vector that keeps its room between steps, where a tree would allocate a
// node for every id every step.
class StepIdSet {
public:
    using const_iterator = std::vector<VehicleId>::const_iterator;

    // True when the id was not yet in the set.
    bool insert(VehicleId id) {
        // A step's members mostly come in id order.
        if (ids_.empty() || ids_.back() < id) {
            ids_.push_back(id);
            return true;
        }
        auto const at = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (at != ids_.end() && *at == id) return false;
        ids_.insert(at, id);
        return true;
    }
    [[nodiscard]] bool contains(VehicleId id) const {
        return !ids_.empty() && !(ids_.back() < id) && std::binary_search(ids_.begin(), ids_.end(), id);
    }
    void clear() noexcept { ids_.clear(); }
    [[nodiscard]] bool empty() const noexcept { return ids_.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return ids_.size(); }
    [[nodiscard]] const_iterator begin() const noexcept { return ids_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return ids_.end(); }

private:
    std::vector<VehicleId> ids_;
};

// The same as a map from vehicle id, iterated in id order.
template <typename T>
class StepIdMap {
public:
    using value_type = std::pair<VehicleId, T>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    T& operator[](VehicleId id) {
        if (entries_.empty() || entries_.back().first < id) return entries_.emplace_back(id, T{}).second;
        auto const at = lowerBound(id);
        if (at != entries_.end() && at->first == id) return at->second;
        return entries_.insert(at, value_type{id, T{}})->second;
    }
    // The value of an id not yet present, made with T{}; null when the id is
    // present already. One search where contains and operator[] take two.
    // The pointer holds until the map changes again.
    [[nodiscard]] [[gnu::always_inline]] T* insertNew(VehicleId id) {
        if (entries_.empty() || entries_.back().first < id) return &entries_.emplace_back(id, T{}).second;
        return insertNewWithin(id);
    }
    [[nodiscard]] bool contains(VehicleId id) const {
        if (entries_.empty() || entries_.back().first < id) return false;
        auto const at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                         [](value_type const& entry, VehicleId key) { return entry.first < key; });
        return at != entries_.end() && at->first == id;
    }
    void clear() noexcept { entries_.clear(); }
    [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
    [[nodiscard]] const_iterator begin() const noexcept { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return entries_.end(); }

private:
    // insertNew for an id not above every id present: kept apart, so that
    // the common case stays small enough to inline.
    [[gnu::noinline]] T* insertNewWithin(VehicleId id) {
        auto const at = lowerBound(id);
        if (at != entries_.end() && at->first == id) return nullptr;
        return &entries_.insert(at, value_type{id, T{}})->second;
    }
    typename std::vector<value_type>::iterator lowerBound(VehicleId id) {
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](value_type const& entry, VehicleId key) { return entry.first < key; });
    }

    std::vector<value_type> entries_;
};

}  // namespace vastrel::game::movement
