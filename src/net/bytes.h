#pragma once
// The fixed-size byte values that keys, digests, signatures and frame tags
// are passed around as, and the views that messages and buffers travel in.

#include <array>
#include <cstdint>
#include <span>

namespace vastrel::net {

using Bytes32 = std::array<std::uint8_t, 32>;
using Bytes64 = std::array<std::uint8_t, 64>;
using Signature = std::array<std::uint8_t, 64>;
using FrameTag = std::array<std::uint8_t, 16>;

using ByteView = std::span<std::uint8_t const>;
using MutableBytes = std::span<std::uint8_t>;

}  // namespace vastrel::net
