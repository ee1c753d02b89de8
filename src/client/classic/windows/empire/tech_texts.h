#pragma once
// The tech areas as the Tech Tree window lists and exports them and the
// Research window groups them: areas grouped by their group name, the rows
// of what an area needs and of what each of its levels unlocks, and those
// rows as comma-separated text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct TechGroup {
    std::string name;  // as the rules hold it, possibly empty
    std::vector<std::uint32_t> areas;  // in the order given

    friend bool operator==(TechGroup const&, TechGroup const&) = default;
};

struct TechTreeRow {
    std::uint32_t area = 0;
    std::array<std::string, 3> cells;

    friend bool operator==(TechTreeRow const&, TechTreeRow const&) = default;
};

// Grouped by exact group name, the groups sorted by name ignoring ASCII
// case, names that compare equal kept in the order they first came.
[[nodiscard]] std::vector<TechGroup> groupTechAreas(game::Rules const& rules, std::vector<std::uint32_t> const& areas);

// What the area needs: its requirements, its racial trait, its being
// unique; one row with empty cells when nothing. Always one row at least
// (none for an index the table lacks).
[[nodiscard]] std::vector<TechTreeRow> techRequirementRows(game::Rules const& rules, std::uint32_t area);
// What each level from 1 to the maximum unlocks: hulls, components,
// facilities, then intelligence projects; one row with an empty item for a
// level that unlocks nothing.
[[nodiscard]] std::vector<TechTreeRow> techLevelRows(game::Rules const& rules, std::uint32_t area);
// Every area's rows, group by group: unlock rows when `levels`, else the
// requirement rows.
[[nodiscard]] std::vector<TechTreeRow> techTreeRows(game::Rules const& rules, bool levels);

// "{},{},{}\n" per row; no header, no quoting.
[[nodiscard]] std::string techTreeCsv(std::vector<TechTreeRow> const& rows);

}  // namespace vastrel::client::classic
