#pragma once
// What the engine functions of the native modules share: an argument map's
// entries of one kind, and the budget charge of an answer by its size.

#include "script/value.h"

#include <cstdint>
#include <string_view>

namespace vastrel::sdk::detail {

// The entry of that key when it is a text, else null.
inline script::Value const* textEntry(script::Value const& map, std::string_view key) {
    script::Value const* const found = map.find(key);
    return found != nullptr && found->isString() ? found : nullptr;
}

// The charge of an answer of that many nodes at `units` each, plus
// `extra`; a count beyond any budget charges the most a budget can hold.
inline std::int64_t perNode(std::int64_t units, std::uint64_t nodes, std::int64_t extra = 0) {
    constexpr std::uint64_t most = std::uint64_t{1} << 60;
    if (nodes >= most / static_cast<std::uint64_t>(units)) return static_cast<std::int64_t>(most);
    return units * static_cast<std::int64_t>(nodes) + extra;
}

}  // namespace vastrel::sdk::detail
