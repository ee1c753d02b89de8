/*
 * Flattens the grouped tech areas into one sequence of bands, so that a list can draw headings and
 * rows alike at a fixed height. techTreeBands takes grouping and cell text from the tech_texts
 * functions and adds the researchable flag. techAreasInView yields an area list that can be passed
 * to it as `shown` to narrow the tree.
 */
#include "client/classic/windows/empire/tech_tree_bands.h"

#include "game/rules/rules.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {

std::vector<TechTreeBand> techTreeBands(game::Rules const& rules, std::span<std::uint32_t const> researchable,
                                        bool levels, std::optional<std::vector<std::uint32_t>> const& shown) {
    std::vector<std::uint32_t> every;
    // An empty list differs from no list: the first gives no bands, the second the whole table.
    if (shown) {
        every = *shown;
    } else {
        every.resize(rules.techAreas.size());
        for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<std::uint32_t>(i);
    }
    std::vector<TechTreeBand> bands;
    for (TechGroup const& group : groupTechAreas(rules, every)) {
        TechTreeBand heading;
        heading.heading = true;
        heading.cells[0] = group.name.empty() ? "Other" : group.name;
        bands.push_back(std::move(heading));
        for (std::uint32_t const area : group.areas) {
            bool const now = std::find(researchable.begin(), researchable.end(), area) != researchable.end();
            // The loop owns the temporary vector, so each row's cells can be moved out.
            for (TechTreeRow& row : levels ? techLevelRows(rules, area) : techRequirementRows(rules, area)) {
                bands.push_back(TechTreeBand{false, now, area, std::move(row.cells)});
            }
        }
    }
    return bands;
}

std::vector<std::uint32_t> techAreasInView(game::Rules const& rules, std::span<std::int32_t const> levels,
                                           std::span<std::uint32_t const> researchable) {
    std::vector<std::uint32_t> areas;
    for (std::size_t i = 0; i < rules.techAreas.size(); ++i) {
        auto const area = static_cast<std::uint32_t>(i);
        // A levels list shorter than the table counts its lacking areas as not researched.
        bool const known = i < levels.size() && levels[i] > 0;
        if (known || std::find(researchable.begin(), researchable.end(), area) != researchable.end())
            areas.push_back(area);
    }
    return areas;
}

}  // namespace vastrel::client::classic
