/*
 * Opens the data set and turns match options into a game setup, handing failures back as text in a
 * result instead of printing them. The rules that openDataSet loads are what the other functions
 * check names and read setup files against, so it has to come first. matchSetup builds in layers:
 * the defaults, then the setup file, then the single options, then empires drawn from the race
 * names if the file brought none.
 */
#include "tools/sdk/data_set.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/galaxy/galaxy_generation.h"
#include "game/model/empire.h"
#include "game/numbers/random.h"
#include "ruleset/classic_install.h"
#include "sdk/environment/data_set_loading.h"
#include "sdk/environment/setup_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace vastrel::sdktool {

DataSetResult openDataSet(std::string_view dataFolder, std::vector<mods::Package> packages) {
    std::optional<std::filesystem::path> const found =
        ruleset::findClassicInstall(core::pathFromUtf8(std::string(dataFolder)));
    if (!found) {
        return DataSetResult::failure(dataFolder.empty()
                                          ? std::string("no installed game found: give its folder with --data=DIR")
                                          : fmt::format("no data set at {}", dataFolder));
    }
    // The path found is the data folder itself; the game folder is its parent. `packages` is lent
    // to the loader and moved into the result only after a successful load.
    std::filesystem::path const gameFolder = found->parent_path();
    // The installed game's own faults do not stop a mod's work; a mod's do.
    sdk::LoadedRules loaded = sdk::loadRulesThroughMods(gameFolder, *found, packages, sdk::ModWarnings::Allow);
    if (!loaded) {
        return DataSetResult::failure(sdk::problemListText(
            fmt::format("the data set at {} could not be loaded", core::pathToUtf8(*found)), loaded.error()));
    }
    DataSet dataSet;
    dataSet.rules = std::move(loaded).value();
    dataSet.gameFolder = gameFolder;
    dataSet.dataFolder = *found;
    dataSet.packages = std::move(packages);
    return DataSetResult::success(std::move(dataSet));
}

// Loads the whole file just to count its empires, so a faulty file already fails here. matchSetup
// reads the file again for itself.
CountResult setupEmpireCount(game::Rules const& rules, std::string_view setupFile) {
    if (setupFile.empty()) return CountResult::success(0);
    sdk::SetupResult const setup = sdk::loadSetupFile(core::pathFromUtf8(std::string(setupFile)), rules);
    if (!setup) return CountResult::failure(setup.error());
    return CountResult::success(setup.value().empires.size());
}

std::vector<std::string> shuffledRaces(game::Rules const& rules, std::uint64_t seed) {
    std::vector<std::string> names;
    for (game::RacePreset const& preset : rules.racePresets) {
        if (!preset.neutral) names.push_back(preset.name);
    }
    // Sorting first makes the result depend on the names and the seed alone, not on the order in
    // which the data set lists its presets.
    std::sort(names.begin(), names.end());
    std::uint64_t state = seed;
    // Each round fixes the last open place. With 4 names, n runs 4, 3, 2: j is drawn from 0 to n -
    // 1 and swapped into place n - 1. Lists of 0 or 1 names draw nothing.
    for (std::size_t n = names.size(); n >= 2; --n) {
        // Drawn by hand because std::shuffle may give different orders with different standard
        // libraries.
        std::size_t const j = static_cast<std::size_t>(game::splitMix64Next(state) % n);
        std::swap(names[n - 1], names[j]);
    }
    return names;
}

GameSetupResult matchSetup(game::Rules const& rules, MatchOptions const& options, std::uint64_t seed,
                           std::size_t empireCount) {
    // Named as a setup file names them; a name the data set lacks would be
    // dropped for a drawn race, or fail every game at its galaxy.
    for (std::string const& race : options.races) {
        if (rules.findRacePreset(race) == nullptr) {
            return GameSetupResult::failure(
                fmt::format("--race: the data set has no race '{}'", core::escapeControlCharacters(race)));
        }
    }
    if (!options.quadrant.empty() && game::findQuadrantType(rules, options.quadrant) == nullptr) {
        return GameSetupResult::failure(fmt::format("--quadrant: the data set has no quadrant type '{}'",
                                                    core::escapeControlCharacters(options.quadrant)));
    }
    game::GameSetup setup;
    setup.seed = seed;
    // Without a setup file a match is set up as a new setup file would be:
    // simultaneous turns unless asked otherwise.
    setup.options = sdk::defaultSetupOptions();
    // There is no value for "keep the setup's" here, since 0 means small; the options of a setup
    // file replace this one along with the defaults.
    setup.options.quadrant_size = options.quadrantSize;
    if (!options.setup.empty()) {
        sdk::SetupResult loaded = sdk::loadSetupFile(core::pathFromUtf8(options.setup), rules);
        if (!loaded) return GameSetupResult::failure(loaded.error());
        sdk::SetupFile& file = loaded.value();
        setup.options = file.options;
        for (sdk::SetupEmpire& empire : file.empires) setup.empires.push_back(std::move(empire.setup));
    }
    // Applied after the file so that they win over it: a file with 40 systems and --systems=60
    // gives 60. turnBased can switch simultaneous turns off but not on.
    if (options.systems > 0) setup.options.systems = options.systems;
    if (!options.quadrant.empty()) setup.options.quadrant_type = options.quadrant;
    if (options.turnBased) setup.options.simultaneous = false;

    // `empireCount` and the race options matter only while there are no empires. Empires from a
    // file stand as they are, so their number can differ from `empireCount`; the caller has to
    // compare.
    if (setup.empires.empty()) {
        std::vector<std::string> const races = options.races.empty() ? shuffledRaces(rules, seed) : options.races;
        for (std::size_t i = 0; i < empireCount; ++i) {
            game::EmpireSetup empire;
            // Races repeat when there are fewer than empires: 5 empires and 3 races take indices
            // 0, 1, 2, 0, 1. Without any race the preset stays at its default.
            if (!races.empty()) empire.preset = races[i % races.size()];
            setup.empires.push_back(std::move(empire));
        }
    }
    // In a match a computer player plays every empire, so no password
    // guards any of them.
    for (game::EmpireSetup& empire : setup.empires) {
        empire.kind = game::kEmpireComputer;
        empire.password.clear();
    }
    return GameSetupResult::success(std::move(setup));
}

}  // namespace vastrel::sdktool
