#pragma once
// The weapon and component tables of the loaded data set as fixed-width
// text, for players who read them outside the game when the data set allows
// it: "Weapons.txt", "Comps.txt", "WeaponFamilies.txt" and
// "CompFamilies.txt". Building them only reads the rules; writing them is
// export_writing.h.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::ruleset {
class Settings;
}

namespace vastrel::client::classic {

struct ExportColumn {
    std::string label;
    std::int64_t width = 0;  // characters; a longer cell is kept whole and pushes the line
    bool rightAligned = false;
};

struct ExportTable {
    std::string fileName;  // "Weapons.txt", ...
    std::string text;      // the whole file, line feeds only

    friend bool operator==(ExportTable const&, ExportTable const&) = default;
};

// The data set's Settings.txt "Allow Export of Weapon And Component Data";
// false when it is missing.
[[nodiscard]] bool weaponExportAllowed(ruleset::Settings const& settings);

// One line: each column's cell (empty when missing) with tabs, line feeds
// and carriage returns turned to spaces, padded to the width, then the
// trailing text as it is; spaces at the end removed, one line feed added.
[[nodiscard]] std::string formatExportRow(std::span<ExportColumn const> columns, std::span<std::string const> cells,
                                          std::string_view trailingText);

// The labels as a row, then a line of '-' as long as it.
[[nodiscard]] std::string formatExportHeader(std::span<ExportColumn const> columns, std::string_view trailingLabel);

// The four tables in the order of the file names above, components in
// data-set order.
[[nodiscard]] std::array<ExportTable, 4> buildExportTables(game::Rules const& rules);

}  // namespace vastrel::client::classic
