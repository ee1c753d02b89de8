// Any bytes read as the opened view of a turn file give a clear error or a
// view that writes back to the same bytes; its game is then decoded and
// checked against a small data set.
#include "game/codec/validation.h"
#include "pbem/turn_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    auto const decoded = net::decodeTurnView(std::span<std::uint8_t const>(data, size));
    if (!decoded.ok()) {
        if (decoded.error().empty()) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> const again = net::encodeTurnView(decoded.value());
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    game::DataSetSizes sizes;
    sizes.system_types = 4;
    sizes.facilities = 8;
    sizes.hulls = 4;
    sizes.components = 8;
    sizes.mounts = 2;
    sizes.tech_areas = 8;
    auto const state = net::decodeTurnViewState(decoded.value(), sizes);
    if (!state.ok() && state.error().empty()) std::abort();
    return 0;
}
