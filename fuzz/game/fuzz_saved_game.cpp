// A saved game from anywhere (a file a player was sent, a host's save
// folder) is either refused with a message or read into a header and a
// state that, saved again, read back the same and save the very same bytes.
// Its header alone reads as the whole decode's header.
//
// Input: one byte choosing the format (7 + the byte modulo 6), then the
// saved-game payload (header, then the state container as a byte block).
// The target wraps the payload in a container with a correct checksum, so
// that mutations reach the readers rather than the checksum test. The seeds
// in fuzz/corpus/saved_game/ are made by
// tests/game/codec/saved_game_seeds_test.cpp.

#include "game/codec/byte_reader.h"
#include "game/codec/container.h"
#include "game/codec/saved_game.h"
#include "game/codec/saved_game_header.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::game;
    if (size == 0) return 0;
    std::uint32_t const format = kOldestFormat + data[0] % (kCurrentFormat - kOldestFormat + 1);
    std::span<std::uint8_t const> const payload(data + 1, size - 1);
    std::vector<std::uint8_t> bytes = makeContainer(kSavedGameMagic, payload);
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(format >> (8 * i));

    ByteReader headerReader(payload, format);
    SavedGameHeader header;
    readSavedGameHeader(headerReader, header);
    if (!headerReader.ok() && headerReader.error().empty()) std::abort();

    auto const first = decodeSavedGame(bytes);
    if (!first.ok()) {
        if (first.error().empty()) std::abort();
        return 0;
    }
    if (!headerReader.ok()) std::abort();
    header.format = format;
    if (!(header == first.value().header)) std::abort();

    auto const encoded = encodeSavedGame(first.value().state, first.value().header);
    if (!encoded.ok()) std::abort();
    auto const second = decodeSavedGame(encoded.value());
    if (!second.ok()) std::abort();
    auto const again = encodeSavedGame(second.value().state, second.value().header);
    if (!again.ok() || again.value() != encoded.value()) std::abort();
    return 0;
}
