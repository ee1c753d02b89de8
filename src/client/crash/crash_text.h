#pragma once
// A text of fixed capacity kept in place (on the stack or in static storage),
// for the crash reports: a failing thread may have damaged the heap, so
// nothing on the report's path may allocate. What does not fit is cut off.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vastrel::client {

// Copies `text` with its terminator into `out`; false when it does not fit
// or holds a NUL, which would cut it short.
template <std::size_t Size>
bool copyTerminated(char (&out)[Size], std::string_view text) noexcept {
    if (text.size() >= Size || text.find('\0') != std::string_view::npos) return false;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

template <std::size_t Capacity>
class CrashText {
public:
    void append(std::string_view text) noexcept {
        std::size_t const n = text.size() < Capacity - size_ ? text.size() : Capacity - size_;
        for (std::size_t i = 0; i < n; ++i) bytes_[size_ + i] = text[i];
        size_ += n;
    }

    // "0x" and lower-case hexadecimal digits without leading zeros ("0x0").
    void appendHex(std::uint64_t value) noexcept {
        char digits[16];
        std::size_t count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        append("0x");
        appendReversed(digits, count);
    }

    void appendDecimal(std::int64_t value) noexcept {
        char digits[20];
        std::size_t count = 0;
        // Counted in the negative range, which holds the smallest value too.
        std::int64_t rest = value < 0 ? value : -value;
        do {
            digits[count++] = static_cast<char>('0' - rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0) append("-");
        appendReversed(digits, count);
    }

    [[nodiscard]] std::string_view view() const noexcept { return {bytes_.data(), size_}; }

private:
    void appendReversed(char const* digits, std::size_t count) noexcept {
        char forward[20];
        for (std::size_t i = 0; i < count; ++i) forward[i] = digits[count - 1 - i];
        append({forward, count});
    }

    std::array<char, Capacity> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace vastrel::client
