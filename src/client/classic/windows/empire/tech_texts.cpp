/*
 * Turns the rules' tech areas into rows of three text cells for lists and export. groupTechAreas
 * sets the order, and techTreeRows walks its groups, taking each area's rows from techLevelRows or
 * techRequirementRows. Areas are handled as indexes into rules.techAreas, and an index outside
 * that table is passed over instead of failing. The functions keep no state, so each call reflects
 * the rules it is given.
 */
#include "client/classic/windows/empire/tech_texts.h"

#include "client/classic/reports/tech_unlocks.h"

#include "core/format.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Only A to Z are changed, so 'B' (66) becomes 98; other bytes pass through. The unsigned result
// makes bytes above 127 sort after ASCII even where char is signed.
[[nodiscard]] constexpr unsigned char folded(char c) noexcept {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// When one name is a prefix of the other, the shorter comes first: "Eng" before "engine". Names
// differing only in case are less in neither direction, which lets the stable sort keep their
// order.
bool foldedLess(std::string const& a, std::string const& b) noexcept {
    std::size_t const common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]);
    }
    return a.size() < b.size();
}

// The name of the first racial trait that opens racial area `number`.
std::string traitOpening(game::Rules const& rules, std::int32_t number) {
    for (game::RacialTrait const& trait : rules.racialTraits) {
        // The check for an empty list must come before front() is called below. Only a trait's
        // first value is compared.
        if (!datafile::sameName(trait.traitType, "Tech Area") || trait.values.empty()) continue;
        std::optional<std::int64_t> const value = datafile::parseInteger(trait.values.front());
        if (value && *value == number) return trait.name;
    }
    // With no matching trait the caller still writes its row, with an empty middle cell.
    return {};
}

}  // namespace

std::vector<TechGroup> groupTechAreas(game::Rules const& rules, std::vector<std::uint32_t> const& areas) {
    std::vector<TechGroup> groups;
    for (std::uint32_t const area : areas) {
        if (area >= rules.techAreas.size()) continue;
        std::string const& group = rules.techAreas[area].group;
        // The match is exact, so "Weapons" and "weapons" form two groups, though the sort below
        // treats them as equal.
        auto found = std::find_if(groups.begin(), groups.end(), [&](TechGroup const& g) { return g.name == group; });
        if (found == groups.end()) {
            groups.push_back(TechGroup{group, {}});
            // push_back may have moved the vector's storage, so the iterator is taken afresh.
            found = groups.end() - 1;
        }
        found->areas.push_back(area);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](TechGroup const& a, TechGroup const& b) { return foldedLess(a.name, b.name); });
    return groups;
}

std::vector<TechTreeRow> techRequirementRows(game::Rules const& rules, std::uint32_t area) {
    std::vector<TechTreeRow> rows;
    if (area >= rules.techAreas.size()) return rows;
    game::TechArea const& shown = rules.techAreas[area];
    for (game::TechRequirement const& requirement : shown.requirements) {
        if (requirement.area >= rules.techAreas.size()) continue;
        rows.push_back(TechTreeRow{
            area, {shown.name, rules.techAreas[requirement.area].name, std::to_string(requirement.level)}});
    }
    if (shown.racialArea > 0) {
        rows.push_back(TechTreeRow{area, {shown.name, traitOpening(rules, shown.racialArea), "Racial Trait"}});
    }
    if (shown.uniqueArea > 0) {
        rows.push_back(TechTreeRow{area, {shown.name, "Unique Technology", "(Must Be Found)"}});
    }
    // This also covers an area whose requirements were all skipped for bad indexes.
    if (rows.empty()) rows.push_back(TechTreeRow{area, {shown.name, "", ""}});
    return rows;
}

std::vector<TechTreeRow> techLevelRows(game::Rules const& rules, std::uint32_t area) {
    std::vector<TechTreeRow> rows;
    if (area >= rules.techAreas.size()) return rows;
    game::TechArea const& shown = rules.techAreas[area];
    for (std::int32_t level = 1; level <= shown.maximumLevel; ++level) {
        // Remembered so that a level for which none of the four tables added a row can be noticed
        // below.
        std::size_t const before = rows.size();
        auto add = [&](std::string const& name, std::span<game::TechRequirement const> requirements) {
            if (!unlockedAt(requirements, area, level)) return;
            std::string item = name;
            // The count covers all the item's requirements, not just this area: three give "Name
            // [3]", and a single one gives no suffix.
            if (requirements.size() >= 2) item += core::format(" [{}]", requirements.size());
            rows.push_back(TechTreeRow{area, {shown.name, std::to_string(level), std::move(item)}});
        };
        for (game::Hull const& hull : rules.vehicleSizes) add(hull.name, hull.requirements);
        for (game::Component const& component : rules.components) add(component.name, component.requirements);
        for (game::Facility const& facility : rules.facilities) add(facility.name, facility.requirements);
        for (game::IntelProject const& project : rules.intelProjects) add(project.name, project.requirements);
        if (rows.size() == before) rows.push_back(TechTreeRow{area, {shown.name, std::to_string(level), ""}});
    }
    return rows;
}

std::vector<TechTreeRow> techTreeRows(game::Rules const& rules, bool levels) {
    std::vector<std::uint32_t> every(rules.techAreas.size());
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<std::uint32_t>(i);
    std::vector<TechTreeRow> rows;
    for (TechGroup const& group : groupTechAreas(rules, every)) {
        for (std::uint32_t const area : group.areas) {
            std::vector<TechTreeRow> more = levels ? techLevelRows(rules, area) : techRequirementRows(rules, area);
            // The rows are moved because `more` is dropped at the end of the pass.
            rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    }
    return rows;
}

std::string techTreeCsv(std::vector<TechTreeRow> const& rows) {
    std::string text;
    for (TechTreeRow const& row : rows) text += core::format("{},{},{}\n", row.cells[0], row.cells[1], row.cells[2]);
    return text;
}

}  // namespace vastrel::client::classic
