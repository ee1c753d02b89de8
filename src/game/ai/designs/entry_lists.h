#pragma once
// Comparing design entry lists, which the shared planning figures do for
// every vehicle and design they are asked about.

#include "game/model/design.h"

#include <cstring>
#include <span>
#include <type_traits>

namespace vastrel::game::ai {

// The entries are plain pairs of whole numbers: equal lists are equal bytes.
[[nodiscard]] inline bool sameEntries(std::span<DesignEntry const> a, std::span<DesignEntry const> b) noexcept {
    static_assert(std::has_unique_object_representations_v<DesignEntry>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace vastrel::game::ai
