#include "game/rules/rules.h"

#include "core/text_encoding.h"
#include "game/codec/validation.h"
#include "game/queries/detail/mount_requirements.h"

#include <utility>

namespace vastrel::game {
namespace {

template <typename Record>
std::vector<std::vector<ParsedAbility>> parseEach(std::vector<Record> const& table) {
    std::vector<std::vector<ParsedAbility>> parsed;
    parsed.reserve(table.size());
    for (Record const& record : table) parsed.push_back(parseAbilities(record.abilities));
    return parsed;
}

template <typename Record>
Record const* at(std::vector<Record> const& table, std::uint32_t position) noexcept {
    return position < table.size() ? &table[position] : nullptr;
}

std::vector<AbilityKinds> kindsOfEach(std::vector<std::vector<ParsedAbility>> const& lists) {
    std::vector<AbilityKinds> kinds;
    kinds.reserve(lists.size());
    for (std::vector<ParsedAbility> const& list : lists) kinds.push_back(AbilityKinds::of(list));
    return kinds;
}

AbilityList listAt(std::vector<std::vector<ParsedAbility>> const& lists, std::uint32_t position) noexcept {
    return position < lists.size() ? AbilityList{lists[position]} : AbilityList{};
}

// Beyond this many pairs of component and mount (a data set far larger than
// any known one) the structures are worked out on each ask instead.
constexpr std::size_t kMostStructurePairs = std::size_t{1} << 22;

std::vector<std::int32_t> entryStructuresOf(Rules const& rules) {
    std::size_t const columns = rules.mounts.size() + 1;
    std::vector<std::int32_t> table;
    if (rules.components.size() > kMostStructurePairs / columns) return table;
    table.reserve(rules.components.size() * columns);
    for (std::size_t c = 0; c < rules.components.size(); ++c) {
        for (std::size_t m = 0; m < columns; ++m) {
            DesignEntry const entry{static_cast<std::int32_t>(c), static_cast<std::int32_t>(m) - 1};
            table.push_back(rules.computeEntryStructure(entry));
        }
    }
    return table;
}

}  // namespace

Rules::Rules(ruleset::Ruleset ruleset, std::filesystem::path folder)
    : ruleset::Ruleset(std::move(ruleset)), installFolder(std::move(folder)) {
    componentAbilities = parseEach(components);
    facilityAbilities = parseEach(facilities);
    vehicleSizeAbilities = parseEach(vehicleSizes);
    systemTypeAbilities = parseEach(systemTypes);
    componentKinds = kindsOfEach(componentAbilities);
    facilityKinds = kindsOfEach(facilityAbilities);
    vehicleSizeKinds = kindsOfEach(vehicleSizeAbilities);
    systemTypeKinds = kindsOfEach(systemTypeAbilities);
    for (AbilityKinds const& kinds : componentKinds) vehiclePartKinds.add(kinds);
    for (AbilityKinds const& kinds : vehicleSizeKinds) vehiclePartKinds.add(kinds);
    mountRequirements = detail::readMountRequirements(mounts);
    entryStructureTable = entryStructuresOf(*this);
    if (!entryStructureTable.empty()) {
        entryStructureRows = components.size();
        entryStructureColumns = mounts.size() + 1;
    }

    // The race files live in the installation the rules belong to; game
    // files of another folder would give another installation's races.
    if (installFolder.empty() && gameFiles) installFolder = gameFiles->root();
    if (!installFolder.empty() && !(gameFiles && gameFiles->root() == installFolder))
        gameFiles = ruleset::makeInstallGameFiles(installFolder, core::pathFromUtf8(dataFolder));
    if (gameFiles) racePresets = loadRacePresets(*gameFiles);

    populationModifierTable = readPopulationModifiers(settings);
}

TechArea const* Rules::techArea(std::uint32_t area) const noexcept { return at(techAreas, area); }
Hull const* Rules::vehicleSize(std::uint32_t hull) const noexcept { return at(vehicleSizes, hull); }
Component const* Rules::component(std::uint32_t position) const noexcept { return at(components, position); }
Facility const* Rules::facility(std::uint32_t position) const noexcept { return at(facilities, position); }
Mount const* Rules::mount(std::uint32_t position) const noexcept { return at(mounts, position); }

AbilityList Rules::abilitiesOfComponent(std::uint32_t position) const noexcept {
    return listAt(componentAbilities, position);
}
AbilityList Rules::abilitiesOfFacility(std::uint32_t position) const noexcept {
    return listAt(facilityAbilities, position);
}
AbilityList Rules::abilitiesOfVehicleSize(std::uint32_t hull) const noexcept {
    return listAt(vehicleSizeAbilities, hull);
}
AbilityList Rules::abilitiesOfSystemType(std::uint32_t systemType) const noexcept {
    return listAt(systemTypeAbilities, systemType);
}

DataSetSizes Rules::dataSetSizes() const noexcept {
    return DataSetSizes{
        .system_types = systemTypes.size(),
        .facilities = facilities.size(),
        .hulls = vehicleSizes.size(),
        .components = components.size(),
        .mounts = mounts.size(),
        .tech_areas = techAreas.size(),
    };
}

}  // namespace vastrel::game
