// decodeGameState on any bytes either refuses them with a message or yields
// a state that holds together: written again in format 11 it decodes again,
// and that second state writes the very same bytes.
//
// Input: one byte choosing the format (7 + the byte modulo 6), then the
// payload. The target wraps the payload in a container with a correct
// checksum itself, so that mutations reach the state reader rather than the
// checksum test (fuzz_container covers the header). The seeds in
// fuzz/corpus/state/ are small valid states in every format, made by
// tests/game/codec/state_seeds_test.cpp.

#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::game;
    if (size == 0) return 0;
    std::uint32_t const format = kOldestFormat + data[0] % (kCurrentFormat - kOldestFormat + 1);
    std::vector<std::uint8_t> bytes = makeContainer(kStateMagic, std::span<std::uint8_t const>(data + 1, size - 1));
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(format >> (8 * i));

    auto const first = decodeGameState(bytes);
    if (!first.ok()) {
        if (first.error().empty()) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> const encoded = encodeGameState(first.value()).value();
    auto const second = decodeGameState(encoded);
    if (!second.ok()) std::abort();
    if (encodeGameState(second.value()).value() != encoded) std::abort();
    return 0;
}
