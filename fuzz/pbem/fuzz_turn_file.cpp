// Any bytes read as a turn file give a clear error or a record that writes
// back to the same payload; the record's signature and view are then checked
// as a player's client would, without a password.
#include "game/codec/container.h"
#include "pbem/turn_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::span<std::uint8_t const> const bytes(data, size);
    auto const decoded = net::decodeTurnFile(bytes);
    if (!decoded.ok()) {
        if (decoded.error().empty()) std::abort();
        return 0;
    }
    net::TurnFile const& file = decoded.value();
    std::vector<std::uint8_t> const again = net::encodeTurnFile(file);
    if (file.header.format == game::kCurrentFormat &&
        (again.size() != size || !std::equal(again.begin(), again.end(), data))) {
        std::abort();
    }
    auto const reread = net::decodeTurnFile(again);
    if (!reread.ok()) std::abort();
    (void)net::verifyTurnFile(file);
    auto const opened = net::openTurnView(file, std::nullopt);
    if (!opened.ok() && opened.error().empty()) std::abort();
    return 0;
}
