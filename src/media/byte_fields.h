#pragma once
// Little-endian fields of a file held in memory, for the readers that take
// its offsets from the file itself: positions are 64-bit, and a byte at or
// past the end reads as 0, so no offset a file gives can reach outside it.

#include <algorithm>
#include <cstdint>
#include <span>

namespace vastrel::client {

class ByteFields {
public:
    explicit ByteFields(std::span<std::uint8_t const> bytes) noexcept : bytes_(bytes) {}

    [[nodiscard]] std::uint64_t size() const noexcept { return bytes_.size(); }
    // Whether `count` bytes from `at` lie inside.
    [[nodiscard]] bool holds(std::uint64_t at, std::uint64_t count) const noexcept {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    [[nodiscard]] std::uint8_t u8(std::uint64_t at) const noexcept { return at < bytes_.size() ? bytes_[at] : 0; }
    [[nodiscard]] std::uint32_t u16(std::uint64_t at) const noexcept {
        return static_cast<std::uint32_t>(u8(at)) | static_cast<std::uint32_t>(u8(at + 1)) << 8;
    }
    [[nodiscard]] std::uint32_t u32(std::uint64_t at) const noexcept { return u16(at) | u16(at + 2) << 16; }
    // Up to `length` bytes from `start` (inside), cut at the end.
    [[nodiscard]] std::span<std::uint8_t const> from(std::uint64_t start, std::uint64_t length) const noexcept {
        return bytes_.subspan(start, std::min(length, bytes_.size() - start));
    }

private:
    std::span<std::uint8_t const> bytes_;
};

}  // namespace vastrel::client
