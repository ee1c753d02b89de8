// decodeGameState against a data set's table sizes, as hosts and the
// play-by-e-mail processing decode every state they are sent: any bytes are
// either refused with a message or read into a state that fits those sizes,
// and that state, written again, decodes against them and writes the very
// same bytes.
//
// Input: one byte choosing the format (7 + the byte modulo 6), six bytes
// giving the data set's sizes (system types, facilities, hulls, components,
// mounts, tech areas), then the state payload, which the target wraps in a
// container with a correct checksum. The seeds in fuzz/corpus/state_data_set/
// are made by tests/game/codec/state_seeds_test.cpp.

#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::game;
    constexpr std::size_t kPrefix = 7;
    if (size < kPrefix) return 0;
    std::uint32_t const format = kOldestFormat + data[0] % (kCurrentFormat - kOldestFormat + 1);
    DataSetSizes sizes;
    sizes.system_types = data[1];
    sizes.facilities = data[2];
    sizes.hulls = data[3];
    sizes.components = data[4];
    sizes.mounts = data[5];
    sizes.tech_areas = data[6];
    std::vector<std::uint8_t> bytes =
        makeContainer(kStateMagic, std::span<std::uint8_t const>(data + kPrefix, size - kPrefix));
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(format >> (8 * i));

    auto const first = decodeGameState(bytes, sizes);
    if (!first.ok()) {
        if (first.error().empty()) std::abort();
        return 0;
    }
    if (!validateGameState(first.value(), &sizes).empty()) std::abort();
    auto const encoded = encodeGameState(first.value());
    if (!encoded.ok()) std::abort();
    auto const second = decodeGameState(encoded.value(), sizes);
    if (!second.ok()) std::abort();
    auto const again = encodeGameState(second.value());
    if (!again.ok() || again.value() != encoded.value()) std::abort();
    return 0;
}
