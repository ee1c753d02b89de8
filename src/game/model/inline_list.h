#pragma once
// A list of plain records that keeps up to N of them inside itself and
// takes a heap block only beyond that. The small lists a state holds by the
// thousand (a colony's one or two population groups, a hold's few unit
// stacks) then cost no allocation when they are made, copied or freed.
//
// It behaves as std::vector does for everything the engine asks of a list:
// the same elements in the same order, iterators that are pointers, a list
// moved from left empty. What differs: elements kept inside move with the
// list, so a pointer into a list does not outlive a move of the list.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vastrel::game {

template <class T, std::size_t N>
class InlineList {
    static_assert(N >= 1);
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "elements are moved as bytes and never destroyed");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = T const&;
    using pointer = T*;
    using const_pointer = T const*;
    using iterator = T*;
    using const_iterator = T const*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    static constexpr size_type kInline = N;

    InlineList() noexcept = default;
    InlineList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    template <std::input_iterator It>
    InlineList(It first, It last) {
        assign(first, last);
    }
    explicit InlineList(size_type count) { resize(count); }
    InlineList(size_type count, T const& value) { assign(count, value); }
    InlineList(InlineList const& other) { copy(other); }
    InlineList(InlineList&& other) noexcept { take(other); }
    ~InlineList() { release(); }

    InlineList& operator=(InlineList const& other) {
        if (this != &other) copy(other);
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    InlineList& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    [[nodiscard]] T* data() noexcept { return onHeap() ? storage_.heap : local(); }
    [[nodiscard]] T const* data() const noexcept { return onHeap() ? storage_.heap : local(); }
    [[nodiscard]] size_type size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    [[nodiscard]] size_type capacity() const noexcept { return capacity_; }
    [[nodiscard]] size_type max_size() const noexcept { return UINT32_MAX; }
    // The room of its heap block: 0 while the elements live inside.
    [[nodiscard]] size_type heapCapacity() const noexcept { return onHeap() ? capacity_ : 0; }

    [[nodiscard]] iterator begin() noexcept { return data(); }
    [[nodiscard]] iterator end() noexcept { return data() + size_; }
    [[nodiscard]] const_iterator begin() const noexcept { return data(); }
    [[nodiscard]] const_iterator end() const noexcept { return data() + size_; }
    [[nodiscard]] const_iterator cbegin() const noexcept { return begin(); }
    [[nodiscard]] const_iterator cend() const noexcept { return end(); }
    [[nodiscard]] reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    [[nodiscard]] reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    [[nodiscard]] const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    [[nodiscard]] const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    [[nodiscard]] const_reverse_iterator crbegin() const noexcept { return rbegin(); }
    [[nodiscard]] const_reverse_iterator crend() const noexcept { return rend(); }

    [[nodiscard]] T& operator[](size_type i) noexcept { return data()[i]; }
    [[nodiscard]] T const& operator[](size_type i) const noexcept { return data()[i]; }
    [[nodiscard]] T& front() noexcept { return data()[0]; }
    [[nodiscard]] T const& front() const noexcept { return data()[0]; }
    [[nodiscard]] T& back() noexcept { return data()[size_ - 1]; }
    [[nodiscard]] T const& back() const noexcept { return data()[size_ - 1]; }

    void reserve(size_type room) {
        if (room > capacity_) moveTo(room);
    }
    void shrink_to_fit() {}
    void clear() noexcept { size_ = 0; }

    void push_back(T const& value) { emplace_back(value); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        // The value is made first: it may be a copy of an element.
        T made(std::forward<Args>(args)...);
        if (size_ == capacity_) grow(size_ + 1);
        T* const at = data() + size_;
        std::construct_at(at, made);
        ++size_;
        return *at;
    }
    void pop_back() noexcept { --size_; }

    template <class... Args>
    iterator emplace(const_iterator position, Args&&... args) {
        T made(std::forward<Args>(args)...);
        size_type const index = static_cast<size_type>(position - cbegin());
        if (size_ == capacity_) grow(size_ + 1);
        T* const base = data();
        std::memmove(static_cast<void*>(base + index + 1), base + index, (size_ - index) * sizeof(T));
        std::construct_at(base + index, made);
        ++size_;
        return base + index;
    }
    iterator insert(const_iterator position, T const& value) { return emplace(position, value); }
    iterator insert(const_iterator position, size_type count, T const& value) {
        InlineList const added(count, value);
        return insert(position, added.begin(), added.end());
    }
    template <std::input_iterator It>
    iterator insert(const_iterator position, It first, It last) {
        // The added elements are gathered first: they may be this list's.
        InlineList const added(first, last);
        size_type const index = static_cast<size_type>(position - cbegin());
        size_type const count = added.size();
        if (count == 0) return begin() + index;
        if (size_ + count > capacity_) grow(size_ + count);
        T* const base = data();
        std::memmove(static_cast<void*>(base + index + count), base + index, (size_ - index) * sizeof(T));
        std::memcpy(static_cast<void*>(base + index), added.data(), count * sizeof(T));
        size_ += static_cast<std::uint32_t>(count);
        return base + index;
    }
    iterator insert(const_iterator position, std::initializer_list<T> values) {
        return insert(position, values.begin(), values.end());
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        T* const base = data();
        size_type const from = static_cast<size_type>(first - base);
        size_type const to = static_cast<size_type>(last - base);
        std::memmove(static_cast<void*>(base + from), base + to, (size_ - to) * sizeof(T));
        size_ -= static_cast<std::uint32_t>(to - from);
        return base + from;
    }

    void resize(size_type count) { resize(count, T{}); }
    void resize(size_type count, T const& value) {
        if (count > size_) {
            T const fill = value;
            reserve(count);
            std::uninitialized_fill(data() + size_, data() + count, fill);
        }
        size_ = static_cast<std::uint32_t>(count);
    }

    template <std::input_iterator It>
    void assign(It first, It last) {
        if constexpr (std::forward_iterator<It>) {
            size_type const count = static_cast<size_type>(std::distance(first, last));
            size_ = 0;
            reserve(count);
            std::uninitialized_copy(first, last, data());
            size_ = static_cast<std::uint32_t>(count);
        } else {
            size_ = 0;
            for (; first != last; ++first) emplace_back(*first);
        }
    }
    void assign(size_type count, T const& value) {
        T const fill = value;
        size_ = 0;
        resize(count, fill);
    }
    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    void swap(InlineList& other) noexcept {
        InlineList held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }
    friend void swap(InlineList& a, InlineList& b) noexcept { a.swap(b); }

    // Most lists compared are empty or of another length: those are told
    // without finding where either keeps its elements.
    friend bool operator==(InlineList const& a, InlineList const& b) {
        if (a.size_ != b.size_) return false;
        return a.size_ == 0 || std::equal(a.begin(), a.end(), b.begin());
    }

    template <class Predicate>
    friend size_type erase_if(InlineList& list, Predicate predicate) {
        T* const kept = std::remove_if(list.begin(), list.end(), predicate);
        size_type const removed = static_cast<size_type>(list.end() - kept);
        list.erase(kept, list.end());
        return removed;
    }
    template <class U>
    friend size_type erase(InlineList& list, U const& value) {
        return erase_if(list, [&value](T const& element) { return element == value; });
    }

private:
    [[nodiscard]] bool onHeap() const noexcept { return capacity_ > N; }
    [[nodiscard]] T* local() noexcept { return std::launder(reinterpret_cast<T*>(storage_.local)); }
    [[nodiscard]] T const* local() const noexcept { return std::launder(reinterpret_cast<T const*>(storage_.local)); }

    // Room for at least `room`, doubling as std::vector does.
    void grow(size_type room) { moveTo(std::max<size_type>(room, 2 * size_type{capacity_})); }
    void moveTo(size_type room) {
        // Its sizes are 32-bit: a longer list is refused, as a vector
        // refuses one past its own limit, rather than cut short.
        if (room > max_size()) throw std::length_error("InlineList: more elements than a list can hold");
        T* const block = static_cast<T*>(::operator new(room * sizeof(T)));
        if (size_ > 0) std::memcpy(static_cast<void*>(block), data(), size_ * sizeof(T));
        release();
        storage_.heap = block;
        capacity_ = static_cast<std::uint32_t>(room);
    }
    void release() noexcept {
        if (onHeap()) ::operator delete(storage_.heap);
        capacity_ = N;
    }
    // `other`'s elements. Where both lists keep their elements inside, the
    // whole storage is copied, whichever elements it holds: a copy of fixed
    // size is a few moves, where one of the elements kept was a call.
    void copy(InlineList const& other) {
        if (!other.onHeap() && !onHeap()) {
            storage_ = other.storage_;
            size_ = other.size_;
            return;
        }
        assign(other.begin(), other.end());
    }
    // Takes `other`'s elements, its block too, leaving it empty; this list
    // holds nothing of its own.
    void take(InlineList& other) noexcept {
        // The whole storage is copied, whichever it holds: a copy of fixed
        // size is a few moves, where one of the elements kept was a call.
        size_ = other.size_;
        capacity_ = other.capacity_;
        storage_ = other.storage_;
        other.size_ = 0;
        other.capacity_ = N;
    }

    union Storage {
        T* heap;
        alignas(T) unsigned char local[N * sizeof(T)];
    };
    Storage storage_{};
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

}  // namespace vastrel::game
