#pragma once
// A level of a tech area that something needs. Every table of the data set
// names tech areas by name; the loader resolves the names to positions once,
// so the rules compare numbers.

#include <cstdint>

namespace vastrel::game {

struct TechRequirement {
    std::uint32_t area = 0; // position in the tech-area table
    std::int32_t level = 0; // the level needed

    friend bool operator==(TechRequirement const&, TechRequirement const&) = default;
};

}  // namespace vastrel::game
