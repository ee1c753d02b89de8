#include "game/rules/rules.h"

#include "core/text_encoding.h"
#include "datafile/names.h"
#include "game/codec/validation.h"
#include "game/queries/detail/mount_requirements.h"

#include <atomic>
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

std::vector<AbilityKinds> kindsOfEach(std::vector<std::vector<ParsedAbility>> const& lists) {
    std::vector<AbilityKinds> kinds;
    kinds.reserve(lists.size());
    for (std::vector<ParsedAbility> const& list : lists) kinds.push_back(AbilityKinds::of(list));
    return kinds;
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

// Made for the pairs the structure table holds, in its order.
std::vector<std::int8_t> weaponRangesOf(Rules const& rules) {
    if (rules.entryStructureTable.empty()) return {};
    std::size_t const columns = rules.mounts.size() + 1;
    std::vector<std::int8_t> table;
    table.reserve(rules.components.size() * columns);
    for (std::size_t c = 0; c < rules.components.size(); ++c) {
        for (std::size_t m = 0; m < columns; ++m) {
            DesignEntry const entry{static_cast<std::int32_t>(c), static_cast<std::int32_t>(m) - 1};
            table.push_back(static_cast<std::int8_t>(rules.computeWeaponRange(entry)));
        }
    }
    return table;
}

// Made for the pairs the structure table holds, in its order.
std::vector<Resources> entryCostsOf(Rules const& rules) {
    if (rules.entryStructureTable.empty()) return {};
    std::size_t const columns = rules.mounts.size() + 1;
    std::vector<Resources> table;
    table.reserve(rules.components.size() * columns);
    for (std::size_t c = 0; c < rules.components.size(); ++c) {
        for (std::size_t m = 0; m < columns; ++m) {
            DesignEntry const entry{static_cast<std::int32_t>(c), static_cast<std::int32_t>(m) - 1};
            table.push_back(rules.computeEntryCost(entry));
        }
    }
    return table;
}

std::vector<std::string> traitTypeKeysOf(std::vector<RacialTrait> const& traits) {
    std::vector<std::string> keys;
    keys.reserve(traits.size());
    for (RacialTrait const& trait : traits) keys.push_back(datafile::nameKey(trait.traitType));
    return keys;
}

// The planet-size record of an object of the physical type with the size
// name, searched as the rule reads: the first record of the type with that
// name, else the first of the type that is not constructed with that stellar
// size, else the first of any type with that name; -1 for none.
std::int32_t searchPlanetSize(std::vector<PlanetSize> const& sizes, std::string_view physicalType,
                              std::string_view name) {
    auto const first = [&](auto&& matches) -> std::int32_t {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (matches(sizes[i])) return static_cast<std::int32_t>(i);
        return -1;
    };
    std::int32_t found = first([&](PlanetSize const& size) {
        return datafile::sameName(size.name, name) && datafile::sameName(size.physicalType, physicalType);
    });
    if (found < 0)
        found = first([&](PlanetSize const& size) {
            return !size.constructed && datafile::sameName(size.stellarSize, name) &&
                   datafile::sameName(size.physicalType, physicalType);
        });
    if (found < 0) found = first([&](PlanetSize const& size) { return datafile::sameName(size.name, name); });
    return found;
}

// Every name that finds a record names one by its name or stellar size, so
// only those keys are listed; the search answers alike for every name of a
// key, the key itself among them.
std::vector<Rules::SizeByName> planetSizesByNameOf(std::vector<PlanetSize> const& sizes) {
    std::vector<Rules::SizeByName> byName;
    auto const add = [&](std::string_view name) {
        std::string key = datafile::nameKey(name);
        for (Rules::SizeByName const& known : byName)
            if (known.key == key) return;
        Rules::SizeByName entry;
        entry.planet = searchPlanetSize(sizes, "Planet", key);
        entry.asteroidField = searchPlanetSize(sizes, "Asteroids", key);
        entry.key = std::move(key);
        byName.push_back(std::move(entry));
    };
    for (PlanetSize const& size : sizes) {
        add(size.name);
        add(size.stellarSize);
    }
    return byName;
}

// The identity the next Rules object takes: counted up from 1 for the life
// of the process, on any thread.
std::atomic<std::uint64_t> nextIdentity{1};

}  // namespace

Rules::Rules(ruleset::Ruleset ruleset, std::filesystem::path folder)
    : ruleset::Ruleset(std::move(ruleset)), installFolder(std::move(folder)),
      identity_(nextIdentity.fetch_add(1, std::memory_order_relaxed)) {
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
    weaponRangeTable = weaponRangesOf(*this);
    entryCostTable = entryCostsOf(*this);
    traitTypeKeys = traitTypeKeysOf(racialTraits);
    planetSizesByName = planetSizesByNameOf(planetSizes);

    // The race files live in the installation the rules belong to; game
    // files of another folder would give another installation's races.
    if (installFolder.empty() && gameFiles) installFolder = gameFiles->root();
    if (!installFolder.empty() && !(gameFiles && gameFiles->root() == installFolder))
        gameFiles = ruleset::makeInstallGameFiles(installFolder, core::pathFromUtf8(dataFolder));
    if (gameFiles) racePresets = loadRacePresets(*gameFiles);

    populationModifierTable = readPopulationModifiers(settings);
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
