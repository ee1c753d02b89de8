/*
 * Lays out the component data of the rules as four fixed-width text tables, each returned with its
 * file name; nothing is written to disk here. buildExportTables walks the components once, formats
 * a line for every table a component belongs in, and has table put the header on top. Header and
 * rows both pass through formatExportRow with the same columns, so they line up only as long as
 * the cells are given in column order.
 */
#include "client/classic/windows/parts/export_tables.h"

#include "game/model/design.h"
#include "game/rules/rules.h"
#include "ruleset/settings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Used both for the column labels and for the damage cells. The two loops must cover the same
// ranges, or later figures land under the wrong labels.
constexpr std::int32_t kRanges = 20;

ExportColumn left(std::string label, std::int64_t width) { return {std::move(label), width, false}; }
ExportColumn right(std::string label, std::int64_t width) { return {std::move(label), width, true}; }

std::vector<ExportColumn> weaponColumns() {
    std::vector<ExportColumn> columns{left("Name", 40)};
    for (std::int32_t range = 1; range <= kRanges; ++range) columns.push_back(right(std::to_string(range), 4));
    // The order must match the figures buildExportTables appends after the damage cells.
    for (char const* label : {"Reload", "Tons", "Min", "Org", "Rad"}) columns.push_back(right(label, 6));
    // The leading blank, here and in the cells below it, keeps left-aligned text from touching the
    // right-aligned number before it.
    columns.push_back(left(" Damage Type", 20));
    return columns;
}

std::vector<ExportColumn> componentColumns() {
    return {left("Name", 40),   right("Tons", 6),   right("Struct", 6), right("Min", 8),  right("Org", 8),
            right("Rad", 8),    right("Family", 6), right("Level", 6),  right("Group", 6)};
}

std::vector<ExportColumn> familyColumns(char const* familyLabel) {
    return {left("Name", 40), right(familyLabel, 15), left(" Vehicle Type", 6)};
}

bool isWeapon(game::Component const& component) noexcept { return component.weapon.type != game::WeaponType::None; }

// " " and the abilities' names joined by ", "; nothing without abilities.
std::string abilityNames(game::Component const& component) {
    std::string text;
    for (game::Ability const& ability : component.abilities) {
        text += text.empty() ? " " : ", ";
        text += ability.name;
    }
    return text;
}

// Each row already ends in a newline, so the rows are joined without a separator.
std::string table(std::span<ExportColumn const> columns, std::string_view trailingLabel,
                  std::span<std::string const> rows) {
    std::string text = formatExportHeader(columns, trailingLabel);
    for (std::string const& row : rows) text += row;
    return text;
}

}  // namespace

bool weaponExportAllowed(ruleset::Settings const& settings) {
    return settings.flag("Allow Export of Weapon And Component Data", false);
}

// Cells are matched to columns by position: a missing cell is filled with blanks, and cells beyond
// the last column are dropped.
std::string formatExportRow(std::span<ExportColumn const> columns, std::span<std::string const> cells,
                            std::string_view trailingText) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string cell = i < cells.size() ? cells[i] : std::string();
        // Replaced one for one and before measuring, so a tab or line break in a name can neither
        // split the row nor upset its padding.
        std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        auto const length = static_cast<std::int64_t>(cell.size());
        // Width is counted in bytes, and a cell is never cut. At width 6, "12" gets 4 blanks,
        // while "1234567" gets none and pushes the rest of its line one place to the right.
        std::size_t const padding = length < columns[i].width ? static_cast<std::size_t>(columns[i].width - length) : 0;
        if (columns[i].rightAligned) line.append(padding, ' ');
        line += cell;
        if (!columns[i].rightAligned) line.append(padding, ' ');
    }
    line += trailingText;
    // Must come before the newline is added, which would otherwise hide the blanks. For a line of
    // blanks only, find_last_not_of returns npos, npos + 1 wraps to 0, and the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    return line;
}

std::string formatExportHeader(std::span<ExportColumn const> columns, std::string_view trailingLabel) {
    std::vector<std::string> labels;
    labels.reserve(columns.size());
    for (ExportColumn const& column : columns) labels.push_back(column.label);
    std::string header = formatExportRow(columns, labels, trailingLabel);
    // The 1 taken off is the newline, so the rule is as long as the trimmed label line: 30
    // characters of labels give 30 dashes.
    header.append(header.size() - 1, '-');
    header += '\n';
    return header;
}

std::array<ExportTable, 4> buildExportTables(game::Rules const& rules) {
    std::vector<ExportColumn> const weapons = weaponColumns();
    std::vector<ExportColumn> const components = componentColumns();
    std::vector<ExportColumn> const weaponFamilies = familyColumns("Weapon Family");
    std::vector<ExportColumn> const componentFamilies = familyColumns("Family");
    std::vector<std::string> weaponRows;
    std::vector<std::string> componentRows;
    std::vector<std::string> weaponFamilyRows;
    std::vector<std::string> componentFamilyRows;
    // Counts by index because weaponDamage below needs the component's number, not just the
    // component.
    for (std::size_t c = 0; c < rules.components.size(); ++c) {
        game::Component const& component = rules.components[c];
        std::string const vehicleTypes = " " + component.vehicleTypeText;
        // The weapon tables come on top of the others: a weapon gets a row in all four, any other
        // component in two.
        if (isWeapon(component)) {
            std::vector<std::string> cells{component.name};
            // weaponDamage takes a design entry, so one is made up for the component on its own,
            // with no design behind it.
            game::DesignEntry const unmounted{static_cast<std::int32_t>(c), -1};
            for (std::int32_t range = 1; range <= kRanges; ++range)
                cells.push_back(std::to_string(rules.weaponDamage(unmounted, range)));
            // The first two figures are converted so that all five share one type, which a braced
            // list in a range-for requires.
            for (std::int64_t const figure : {std::int64_t{component.weapon.reloadRate}, std::int64_t{component.tonnage},
                                              component.costMinerals, component.costOrganics, component.costRadioactives})
                cells.push_back(std::to_string(figure));
            cells.push_back(" " + component.weapon.damageType);
            weaponRows.push_back(formatExportRow(weapons, cells, {}));
            std::vector<std::string> const family{component.name, std::to_string(component.weapon.family), vehicleTypes};
            weaponFamilyRows.push_back(formatExportRow(weaponFamilies, family, {}));
        }
        std::vector<std::string> const cells{component.name,
                                             std::to_string(component.tonnage),
                                             std::to_string(component.structure),
                                             std::to_string(component.costMinerals),
                                             std::to_string(component.costOrganics),
                                             std::to_string(component.costRadioactives),
                                             std::to_string(component.family),
                                             std::to_string(component.romanNumeral),
                                             std::to_string(component.customGroup)};
        // Ability names go in as trailing text because their length has no limit; after the last
        // column they cannot shift anything.
        componentRows.push_back(formatExportRow(components, cells, abilityNames(component)));
        std::vector<std::string> const family{component.name, std::to_string(component.family), vehicleTypes};
        componentFamilyRows.push_back(formatExportRow(componentFamilies, family, {}));
    }
    // Only the component table has a trailing label, as only its rows carry trailing text.
    return {ExportTable{"Weapons.txt", table(weapons, {}, weaponRows)},
            ExportTable{"Comps.txt", table(components, " Abilities", componentRows)},
            ExportTable{"WeaponFamilies.txt", table(weaponFamilies, {}, weaponFamilyRows)},
            ExportTable{"CompFamilies.txt", table(componentFamilies, {}, componentFamilyRows)}};
}

}  // namespace vastrel::client::classic
