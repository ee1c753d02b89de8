#pragma once
// WAV bytes made safe for SDL's loader, which allocates each chunk at the
// size its header claims before reading it: a few bytes claiming 4 GiB of
// data would have it ask for 4 GiB.

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::client::audiomix {

// The bytes with every chunk length that runs past the end cut to what is
// left, or nothing when every length fits (the bytes serve as they are).
// The loader reads a cut file as it reads a truncated one: up to its last
// whole block.
[[nodiscard]] std::vector<std::uint8_t> wavWithFittingChunks(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
