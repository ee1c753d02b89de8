#pragma once
// The value word: every Python value the interpreter handles is one 64-bit
// word. Its low bits say what it holds:
//   ...1    a small integer of 63 bits (the word shifted right by one);
//   ..010   an immediate: None, False, True or the internal "unbound" marker;
//   ..000   a pointer to an object, on the interpreter heap or static;
//   0       no value at all (an empty slot, or "an exception is pending").
// Words holding small integers and immediates refer to nothing, so the
// collector never follows them; it follows only pointer words.

#include <compare>
#include <cstdint>

namespace vastrel::script::py {

struct Object;

class Word {
public:
    // Small integers cover -2^62 to 2^62 - 1.
    static constexpr std::int64_t kSmallMin = -(std::int64_t{1} << 62);
    static constexpr std::int64_t kSmallMax = (std::int64_t{1} << 62) - 1;

    constexpr Word() noexcept = default;

    [[nodiscard]] static constexpr Word fromBits(std::uint64_t bits) noexcept { return Word(bits); }
    [[nodiscard]] static constexpr bool fitsSmallInt(std::int64_t n) noexcept { return n >= kSmallMin && n <= kSmallMax; }
    // `n` must fit (fitsSmallInt); larger integers are objects.
    [[nodiscard]] static constexpr Word smallInt(std::int64_t n) noexcept {
        return Word((static_cast<std::uint64_t>(n) << 1) | 1u);
    }
    [[nodiscard]] static constexpr Word none() noexcept { return immediate(kNone); }
    [[nodiscard]] static constexpr Word falseWord() noexcept { return immediate(kFalse); }
    [[nodiscard]] static constexpr Word trueWord() noexcept { return immediate(kTrue); }
    [[nodiscard]] static constexpr Word boolean(bool b) noexcept { return b ? trueWord() : falseWord(); }
    // Marks a variable that has no value yet (a local before its first store).
    [[nodiscard]] static constexpr Word unbound() noexcept { return immediate(kUnbound); }
    [[nodiscard]] static Word object(Object const* object) noexcept {
        return Word(reinterpret_cast<std::uintptr_t>(object));
    }

    [[nodiscard]] constexpr std::uint64_t bits() const noexcept { return bits_; }
    [[nodiscard]] constexpr bool isEmpty() const noexcept { return bits_ == 0; }
    [[nodiscard]] constexpr bool isSmallInt() const noexcept { return (bits_ & 1u) != 0; }
    [[nodiscard]] constexpr bool isImmediate() const noexcept { return (bits_ & 7u) == kImmediateTag; }
    [[nodiscard]] constexpr bool isObject() const noexcept { return (bits_ & 7u) == 0 && bits_ != 0; }
    [[nodiscard]] constexpr bool isNone() const noexcept { return *this == none(); }
    [[nodiscard]] constexpr bool isBool() const noexcept { return *this == trueWord() || *this == falseWord(); }
    [[nodiscard]] constexpr bool isUnbound() const noexcept { return *this == unbound(); }

    // The small integer held; only for isSmallInt words.
    [[nodiscard]] constexpr std::int64_t smallIntValue() const noexcept { return static_cast<std::int64_t>(bits_) >> 1; }
    // The immediate's number (None 0, False 1, True 2, unbound 3); only for
    // isImmediate words.
    [[nodiscard]] constexpr std::uint64_t immediateIndex() const noexcept { return bits_ >> 3; }
    // The object pointed to; only for isObject words. Static objects are
    // never written through it.
    [[nodiscard]] Object* asObject() const noexcept { return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(bits_)); }

    friend constexpr bool operator==(Word, Word) noexcept = default;

private:
    static constexpr std::uint64_t kImmediateTag = 2;
    static constexpr std::uint64_t kNone = 0;
    static constexpr std::uint64_t kFalse = 1;
    static constexpr std::uint64_t kTrue = 2;
    static constexpr std::uint64_t kUnbound = 3;

    constexpr explicit Word(std::uint64_t bits) noexcept : bits_(bits) {}
    [[nodiscard]] static constexpr Word immediate(std::uint64_t index) noexcept { return Word((index << 3) | kImmediateTag); }

    std::uint64_t bits_ = 0;
};

static_assert(sizeof(Word) == 8);

}  // namespace vastrel::script::py
