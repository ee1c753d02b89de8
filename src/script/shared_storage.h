#pragma once
// The reference-counted storage behind list and map values. A hand-made
// count rather than std::shared_ptr because copy-on-write needs to know for
// certain that no other holder is left: the count is read with acquire
// order, so whatever a holder on another thread did with the storage before
// it let go is finished before this holder changes it in place.

#include <atomic>
#include <cstddef>
#include <utility>

namespace vastrel::script::detail {

template <typename Items>
class SharedStorage {
public:
    explicit SharedStorage(Items items) : node_(new Node{std::move(items)}) {}

    SharedStorage(SharedStorage const& other) noexcept : node_(other.node_) {
        if (node_) node_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    SharedStorage(SharedStorage&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    SharedStorage& operator=(SharedStorage const& other) noexcept {
        SharedStorage copy(other);
        std::swap(node_, copy.node_);
        return *this;
    }
    SharedStorage& operator=(SharedStorage&& other) noexcept {
        SharedStorage taken(std::move(other));
        std::swap(node_, taken.node_);
        return *this;
    }
    ~SharedStorage() { release(); }

    [[nodiscard]] Items const& items() const noexcept { return node_->items; }

    // The items for changing; when another holder shares them, this holder
    // first takes a copy of its own so that the other never sees the change.
    [[nodiscard]] Items& unsharedItems() {
        if (node_->refs.load(std::memory_order_acquire) != 1) {
            SharedStorage copy(node_->items);
            std::swap(node_, copy.node_);
        }
        return node_->items;
    }

    [[nodiscard]] bool sameStorage(SharedStorage const& other) const noexcept { return node_ == other.node_; }

private:
    struct Node {
        explicit Node(Items&& from) : items(std::move(from)) {}
        std::atomic<std::size_t> refs{1};
        Items items;
    };

    void release() noexcept {
        if (node_ && node_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
        node_ = nullptr;
    }

    Node* node_;
};

}  // namespace vastrel::script::detail
