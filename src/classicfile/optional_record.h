#pragma once
// A nested record that a file may or may not carry (a planet's colony, a
// ship's queue, a log entry's message or battle). It is kept on the heap so
// that the lists holding such records stay small when it is absent, and it
// copies deeply, so records keep plain value semantics.

#include <memory>

namespace vastrel::classicfile {

template <typename T>
class OptionalRecord {
public:
    OptionalRecord() = default;
    OptionalRecord(OptionalRecord const& other) : record_(other.record_ ? std::make_unique<T>(*other.record_) : nullptr) {}
    OptionalRecord(OptionalRecord&&) noexcept = default;
    OptionalRecord& operator=(OptionalRecord const& other) {
        if (this != &other) record_ = other.record_ ? std::make_unique<T>(*other.record_) : nullptr;
        return *this;
    }
    OptionalRecord& operator=(OptionalRecord&&) noexcept = default;

    [[nodiscard]] bool has() const noexcept { return record_ != nullptr; }
    [[nodiscard]] T const* get() const noexcept { return record_.get(); }
    [[nodiscard]] T* get() noexcept { return record_.get(); }

    // A new record with its defaults, replacing any there was.
    T& make() {
        record_ = std::make_unique<T>();
        return *record_;
    }
    void reset() noexcept { record_.reset(); }

    friend bool operator==(OptionalRecord const& a, OptionalRecord const& b) {
        if (a.has() != b.has()) return false;
        return !a.has() || *a.record_ == *b.record_;
    }

private:
    std::unique_ptr<T> record_;
};

}  // namespace vastrel::classicfile
