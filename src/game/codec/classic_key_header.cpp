#include "game/codec/classic_key_header.h"

#include <cstddef>

namespace vastrel::classicfile {

namespace {

constexpr int kTaggedIntegers = 6;

// The value bytes that follow a tag; 0 for a byte that is no tag.
std::size_t valueWidth(std::uint8_t tag) noexcept {
    switch (tag) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

bool hasKeyHeader(std::span<std::uint8_t const> bytes) noexcept {
    std::size_t position = 0;
    for (int i = 0; i < kTaggedIntegers; ++i) {
        if (position >= bytes.size()) return false;
        std::size_t const width = valueWidth(bytes[position]);
        if (width == 0) return false;
        position += 1 + width;
    }
    if (position >= bytes.size()) return false;
    return bytes[position] == 12 || bytes[position] == 6;
}

}  // namespace vastrel::classicfile
