/*
 * Finds records of the data set by name, through hash maps from a name's key to a position in its
 * table. Building fills the maps from the tables and the lookups only read them, so the maps must
 * be built again after records are added, removed, moved or renamed. Racial traits have no map and
 * are searched in the table itself.
 */
#include "ruleset/ruleset.h"

#include "datafile/names.h"

namespace vastrel::ruleset {
namespace {

template <typename Record>
void fillIndex(NameIndex& index, std::vector<Record> const& table) {
    index.clear();
    index.reserve(table.size());
    // try_emplace leaves a key that is already there alone, which makes the first record win: keys
    // A, B, A give A position 0 and B position 1.
    for (std::size_t i = 0; i < table.size(); ++i)
        index.try_emplace(datafile::nameKey(table[i].name), static_cast<std::uint32_t>(i));
}

std::optional<std::uint32_t> lookUp(NameIndex const& index, std::string_view name) {
    auto const it = index.find(datafile::nameKey(name));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

template <typename Record>
Record const* recordNamed(NameIndex const& index, std::vector<Record> const& table, std::string_view name) {
    auto const position = lookUp(index, name);
    // The range test covers a table that has shrunk since its index was built. The pointer aims
    // into the table and is lost when the vector reallocates.
    return position && *position < table.size() ? &table[*position] : nullptr;
}

}  // namespace

std::optional<std::uint32_t> Ruleset::techAreaIndex(std::string_view name) const {
    return lookUp(techAreasByName, name);
}

std::optional<std::uint32_t> Ruleset::systemTypeIndex(std::string_view name) const {
    return lookUp(systemTypesByName, name);
}

std::optional<std::uint32_t> Ruleset::stellarAbilityTypeIndex(std::string_view name) const {
    return lookUp(stellarAbilityTypesByName, name);
}

std::optional<std::uint32_t> Ruleset::findRacialTrait(std::string_view name) const {
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty table
    // is passed over.
    for (std::size_t i = racialTraits.size(); i-- > 0;)
        if (racialTraits[i].name == name) return static_cast<std::uint32_t>(i);
    return std::nullopt;
}

game::Component const* Ruleset::findComponent(std::string_view name) const {
    return recordNamed(componentsByName, components, name);
}

game::Facility const* Ruleset::findFacility(std::string_view name) const {
    return recordNamed(facilitiesByName, facilities, name);
}

game::Hull const* Ruleset::findVehicleSize(std::string_view name) const {
    return recordNamed(vehicleSizesByName, vehicleSizes, name);
}

void Ruleset::buildNameIndexes() {
    fillIndex(techAreasByName, techAreas);
    fillIndex(systemTypesByName, systemTypes);
    fillIndex(stellarAbilityTypesByName, stellarAbilityTypes);
    fillIndex(componentsByName, components);
    fillIndex(facilitiesByName, facilities);
    fillIndex(vehicleSizesByName, vehicleSizes);
}

}  // namespace vastrel::ruleset
