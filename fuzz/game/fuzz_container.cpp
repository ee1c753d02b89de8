// Any bytes opened as a VSTL container either give a clear error or a payload
// inside the bytes that rebuilds the same container; an opened payload is
// then read as the front of a game state (options, galaxy, empires).
#include "game/codec/container.h"
#include "game/codec/empires.h"
#include "game/codec/galaxy.h"
#include "game/codec/options.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::game;
    std::span<std::uint8_t const> const bytes(data, size);
    auto const opened = openContainer(bytes, kStateMagic, kStateKind);
    if (!opened.ok()) {
        if (opened.error().empty()) std::abort();
        return 0;
    }
    ContainerPayload const& content = opened.value();
    if (content.payload.data() != data + kContainerHeaderSize || content.payload.size() != size - kContainerHeaderSize) {
        std::abort();
    }
    if (content.format < kOldestFormat || content.format > kCurrentFormat) std::abort();

    // Written again, the payload makes the same container but for the format.
    std::vector<std::uint8_t> const again = makeContainer(kStateMagic, content.payload);
    if (again.size() != size || !std::equal(again.begin() + 12, again.end(), data + 12) ||
        !std::equal(again.begin(), again.begin() + 8, data)) {
        std::abort();
    }

    ByteReader reader(content.payload, content.format);
    GameOptions options;
    readGameOptions(reader, options);
    Galaxy galaxy;
    readGalaxy(reader, galaxy);
    std::vector<Empire> empires;
    readEmpires(reader, empires);
    auto const result = reader.finish();
    if (!result.ok() && result.error().empty()) std::abort();
    return 0;
}
