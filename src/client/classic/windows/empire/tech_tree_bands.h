#pragma once
// The Tech Tree's list as bands of one text line: a heading per group of
// tech areas, then the rows of each area of the group, each marked with
// whether its area can be researched now.

#include "client/classic/windows/empire/tech_texts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct TechTreeBand {
    bool heading = false;
    bool researchable = false;  // never for a heading
    std::uint32_t area = 0;     // 0 for a heading
    std::array<std::string, 3> cells;  // a heading's text in the first, "Other" for the empty group name

    friend bool operator==(TechTreeBand const&, TechTreeBand const&) = default;
};

// Every area of the rules, grouped: the unlock rows when `levels`, else the
// requirement rows; `researchable` lists the areas researchable now. With
// `shown`, only the areas it lists, and only the groups that keep one.
[[nodiscard]] std::vector<TechTreeBand> techTreeBands(game::Rules const& rules,
                                                      std::span<std::uint32_t const> researchable, bool levels,
                                                      std::optional<std::vector<std::uint32_t>> const& shown = {});

// The areas an empire's own view of the tree holds when the game hides the
// rest: those it has researched a level of and those it can research now.
[[nodiscard]] std::vector<std::uint32_t> techAreasInView(game::Rules const& rules,
                                                         std::span<std::int32_t const> levels,
                                                         std::span<std::uint32_t const> researchable);

}  // namespace vastrel::client::classic
