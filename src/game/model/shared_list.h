#pragma once
// A list that copies of a state share until one of them writes it.
//
// Whole states are copied many times a turn (each computer player plans on
// its own copy), while some long per-empire lists, written once a turn or
// less, would be copied with them every time. A copy of a SharedList shares
// the storage; `edit()` is the only way to a writable list, and it takes a
// private copy first whenever another list still shares the storage. Reading
// never copies.
//
// Never keep `edit()`'s reference across a copy of the list (or of the record
// that holds it): the copy would share what the reference still writes.

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vastrel::game {

template <typename T>
class SharedList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() noexcept : items_(emptyStorage()) {}
    SharedList(std::vector<T> items) : SharedList() { *this = std::move(items); }  // NOLINT: read as the list it holds
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
    SharedList(SharedList const&) = default;
    // A list moved from is empty, never without storage: reads need no test.
    SharedList(SharedList&& other) noexcept : SharedList() { items_.swap(other.items_); }
    SharedList& operator=(SharedList const&) = default;
    SharedList& operator=(SharedList&& other) noexcept {
        SharedList(std::move(other)).items_.swap(items_);
        return *this;
    }
    ~SharedList() = default;

    SharedList& operator=(std::vector<T> items) {
        if (items.empty()) {
            items_ = emptyStorage();
        } else {
            items_ = std::make_shared<std::vector<T>>(std::move(items));
        }
        return *this;
    }
    SharedList& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }

    // --- Reading. ---
    [[nodiscard]] std::vector<T> const& list() const noexcept { return *items_; }
    operator std::vector<T> const&() const noexcept { return list(); }  // NOLINT: read as the list it holds
    [[nodiscard]] const_iterator begin() const noexcept { return list().begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return list().end(); }
    [[nodiscard]] const_iterator cbegin() const noexcept { return begin(); }
    [[nodiscard]] const_iterator cend() const noexcept { return end(); }
    [[nodiscard]] auto rbegin() const noexcept { return list().rbegin(); }
    [[nodiscard]] auto rend() const noexcept { return list().rend(); }
    [[nodiscard]] std::size_t size() const noexcept { return items_->size(); }
    [[nodiscard]] bool empty() const noexcept { return items_->empty(); }
    [[nodiscard]] T const* data() const noexcept { return list().data(); }
    [[nodiscard]] T const& operator[](std::size_t index) const noexcept { return (*items_)[index]; }
    [[nodiscard]] T const& at(std::size_t index) const { return list().at(index); }
    [[nodiscard]] T const& front() const noexcept { return items_->front(); }
    [[nodiscard]] T const& back() const noexcept { return items_->back(); }

    // --- Writing: the list to change, this one's own. ---
    [[nodiscard]] std::vector<T>& edit() {
        // The empty storage is always shared (it is held here as well), so
        // the first write of an empty list takes a list of its own.
        if (items_.use_count() > 1) {
            items_ = std::make_shared<std::vector<T>>(*items_);
        } else {
            // The last other sharer may have let go on another thread: its
            // reads come before our writes.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *items_;
    }
    void clear() noexcept { items_ = emptyStorage(); }

    // Whether the two share one storage (for tests of the sharing).
    [[nodiscard]] bool sharesWith(SharedList const& other) const noexcept {
        return items_ == other.items_ && items_ != emptyStorage();
    }

    friend bool operator==(SharedList const& a, SharedList const& b) {
        return a.items_ == b.items_ || a.list() == b.list();
    }
    friend bool operator==(SharedList const& a, std::vector<T> const& b) { return a.list() == b; }

private:
    // The storage of every empty list that was never written: one for all,
    // so that the list always has storage and a read is one load.
    static std::shared_ptr<std::vector<T>> const& emptyStorage() noexcept {
        static std::shared_ptr<std::vector<T>> const kEmpty = std::make_shared<std::vector<T>>();
        return kEmpty;
    }

    std::shared_ptr<std::vector<T>> items_;  // never null
};

}  // namespace vastrel::game
