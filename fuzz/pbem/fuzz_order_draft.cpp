// Any bytes read as a draft of a turn give a clear error or a record that
// writes back to the same bytes (at the current format).
#include "game/codec/container.h"
#include "pbem/orders_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::span<std::uint8_t const> const bytes(data, size);
    auto const decoded = net::decodeOrderDraft(bytes);
    if (!decoded.ok()) {
        if (decoded.error().empty()) std::abort();
        return 0;
    }
    auto const again = net::encodeOrderDraft(decoded.value());
    if (!again.ok()) std::abort();
    auto const opened = game::openContainer(bytes, game::kDraftMagic, "draft");
    if (opened.ok() && opened.value().format == game::kCurrentFormat &&
        (again.value().size() != size || !std::equal(again.value().begin(), again.value().end(), data))) {
        std::abort();
    }
    auto const reread = net::decodeOrderDraft(again.value());
    if (!reread.ok() || !(reread.value() == decoded.value())) std::abort();
    return 0;
}
