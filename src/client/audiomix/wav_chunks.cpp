#include "client/audiomix/wav_chunks.h"

#include <cstddef>
#include <cstring>

namespace vastrel::client::audiomix {

namespace {

constexpr std::size_t kChunkHeader = 8;

std::uint32_t readLength(std::span<std::uint8_t const> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::vector<std::uint8_t> wavWithFittingChunks(std::span<std::uint8_t const> bytes) {
    std::vector<std::uint8_t> fitted;
    // The loader's walk: the chunks start after "RIFF", its size and
    // "WAVE", or after a "WAVE" that opens the bytes without the RIFF
    // header; each is its header, its data, a pad byte after an odd length.
    auto const opensWith = [&](char const* mark) {
        return bytes.size() >= 4 && std::memcmp(bytes.data(), mark, 4) == 0;
    };
    std::size_t first = 0;
    if (opensWith("RIFF")) {
        first = 12;
    } else if (opensWith("WAVE")) {
        first = 4;
    } else {
        return fitted;
    }
    for (std::size_t at = first; at <= bytes.size() && bytes.size() - at >= kChunkHeader;) {
        std::size_t const data = at + kChunkHeader;
        std::size_t length = readLength(bytes, at + 4);
        if (length > bytes.size() - data) {
            if (fitted.empty()) fitted.assign(bytes.begin(), bytes.end());
            length = bytes.size() - data;
            for (int i = 0; i < 4; ++i) fitted[at + 4 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
        }
        at = data + length + (length & 1);
    }
    return fitted;
}

}  // namespace vastrel::client::audiomix
