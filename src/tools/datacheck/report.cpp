/*
 * Builds the text of a data set report in one string, which the caller prints. It holds the
 * folder, the table sizes, the abilities in use and the problems met while loading; the two middle
 * parts need a ruleset, the others do not. summarizeAbilities walks the tables and gathers its
 * counts in an AbilityUse, which appendAbilities then prints. The append functions add to the same
 * string, so their call order is the order of the report.
 */
#include "tools/datacheck/report.h"

#include "core/control_characters.h"
#include "core/format.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vastrel::datacheck {
namespace {

// Counts entries, not owners: an ability listed twice on one component adds 2. A name seen for the
// first time starts at 0 through operator[].
void countAbilities(std::vector<game::Ability> const& abilities, AbilityUse& use) {
    for (game::Ability const& ability : abilities) ++use.abilities[ability.name];
}

void appendCounts(std::string& out, ruleset::Ruleset const& set) {
    // The order of this array is the order of the printed lines. A new table of the ruleset
    // appears in the report only once it is added here.
    std::pair<std::string_view, std::size_t> const tables[] = {
        {"Tech areas", set.techAreas.size()},
        {"Vehicle sizes", set.vehicleSizes.size()},
        {"Components", set.components.size()},
        {"Facilities", set.facilities.size()},
        {"Planet sizes", set.planetSizes.size()},
        {"Racial traits", set.racialTraits.size()},
        {"Cultures", set.cultures.size()},
        {"Sector object types", set.sectTypes.size()},
        {"System types", set.systemTypes.size()},
        {"Quadrant types", set.quadrantTypes.size()},
        {"Stellar ability types", set.stellarAbilityTypes.size()},
        {"Weapon mounts", set.mounts.size()},
        {"Formations", set.formations.size()},
        {"Happiness models", set.happinessModels.size()},
        {"Intel projects", set.intelProjects.size()},
        {"Event types", set.eventTypes.size()},
        {"Combat strategies", set.strategies.size()},
        {"Settings", set.settings.size()},
    };
    // Labels are padded to 22 characters and counts set to the right in 5. A longer label is not
    // cut but pushes its count out of line; the label of the names line below is exactly 22 long.
    for (auto const& [label, count] : tables) core::formatTo(out, "{:<22} {:>5}\n", label, count);
    core::formatTo(out, "{:<22} {:>5} / {} / {}\n", "Names (empire/sys/emp)", set.empireNames.size(),
                   set.systemNames.size(), set.emperorNames.size());
}

void appendAbilities(std::string& out, AbilityUse const& use, bool verbose) {
    core::formatTo(out, "\n{} distinct ability types in use, {} weapon damage types.\n", use.abilities.size(),
                   use.damageTypes.size());
    // The two totals are printed in either case; the names behind them only with the verbose
    // switch.
    if (!verbose) return;
    for (auto const& [name, count] : use.abilities)
        core::formatTo(out, "  ability  {:>4}  {}\n", count, core::escapeControlCharacters(name));
    for (std::string const& name : use.damageTypes)
        core::formatTo(out, "  damage   {}\n", core::escapeControlCharacters(name));
}

void appendProblems(std::string& out, datafile::Problems const& problems) {
    // The totals are printed even when they are 0, so a report without problems says so. The last
    // one counts different fields, and the number after each field below is its own count.
    core::formatTo(out, "\n{} errors, {} warnings, {} distinct unread fields\n", problems.errors.size(),
                   problems.warnings.size(), problems.unreadFields.size());
    // Messages quote names and values of the data set as written, and what a
    // file holds must not drive the modder's terminal.
    for (std::string const& error : problems.errors)
        core::formatTo(out, "  error: {}\n", core::escapeControlCharacters(error));
    for (std::string const& warning : problems.warnings)
        core::formatTo(out, "  warning: {}\n", core::escapeControlCharacters(warning));
    for (auto const& [field, count] : problems.unreadFields)
        core::formatTo(out, "  unread: {} (x{})\n", core::escapeControlCharacters(field), count);
}

}  // namespace

// Only the tables walked here count as use: components, facilities, vehicle sizes, system types
// and stellar ability types.
AbilityUse summarizeAbilities(ruleset::Ruleset const& set) {
    AbilityUse use;
    for (game::Component const& component : set.components) {
        countAbilities(component.abilities, use);
        // The damage type of a component without a weapon is left out, so it does not raise the
        // number of weapon damage types.
        if (component.weapon.type != game::WeaponType::None) use.damageTypes.insert(component.weapon.damageType);
    }
    for (game::Facility const& facility : set.facilities) countAbilities(facility.abilities, use);
    for (game::Hull const& hull : set.vehicleSizes) countAbilities(hull.abilities, use);
    for (game::SystemType const& type : set.systemTypes) countAbilities(type.abilities, use);
    // These entries wrap their ability in a PossibleAbility, so countAbilities cannot take the
    // list. Each possible ability adds 1, like one that is listed directly.
    for (game::StellarAbilityType const& type : set.stellarAbilityTypes)
        for (game::PossibleAbility const& entry : type.possibleAbilities) ++use.abilities[entry.ability.name];
    return use;
}

std::string formatReport(std::string_view folder, ruleset::LoadResult const& result, bool verbose) {
    std::string out = core::format("Data set: {}\n\n", core::escapeControlCharacters(folder));
    // Without a ruleset there is nothing to count, and the report goes straight from the folder to
    // the problems.
    if (result.ruleset) {
        appendCounts(out, *result.ruleset);
        appendAbilities(out, summarizeAbilities(*result.ruleset), verbose);
    }
    appendProblems(out, result.problems);
    return out;
}

}  // namespace vastrel::datacheck
