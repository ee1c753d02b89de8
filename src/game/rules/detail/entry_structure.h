#pragma once
// Rules::entryStructure read from the rules' table where it is asked of
// every entry of a design, hit after hit: the loops that sum or test the
// entries' structure inline the look-up rather than call it per entry.

#include "game/model/design.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::game::detail {

[[nodiscard]] inline std::int32_t tableEntryStructure(Rules const& rules, DesignEntry const& entry) noexcept {
    // A negative number turns into one far beyond either bound.
    auto const row = static_cast<std::size_t>(static_cast<std::uint32_t>(entry.component));
    auto const column = static_cast<std::size_t>(static_cast<std::uint64_t>(std::int64_t{entry.mount} + 1));
    if (row < rules.entryStructureRows && column < rules.entryStructureColumns)
        return rules.entryStructureTable[row * rules.entryStructureColumns + column];
    return rules.computeEntryStructure(entry);
}

}  // namespace vastrel::game::detail
