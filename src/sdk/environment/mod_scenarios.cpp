/*
 * Finds, reads and starts the scenarios of one package. The calls form a chain: newScenarioGame
 * goes through loadModScenario, which goes through readModScenario, which finds the file, reads
 * its bytes and gives the text to readScenarioAsFarAsItGoes. readModScenario keeps a partial
 * scenario beside its problems, while loadModScenario turns a single problem into a failure. No
 * state is held between calls.
 */
#include "sdk/environment/mod_scenarios.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "game/newgame/new_game.h"
#include "mods/mod_options.h"

#include <algorithm>
#include <span>

namespace vastrel::sdk {
namespace {

constexpr std::string_view kFolder = "scenarios/";
constexpr std::string_view kExtension = ".toml";

using core::escapeControlCharacters;

}  // namespace

std::vector<std::string> scenarioNames(mods::Package const& package) {
    std::vector<std::string> names;
    for (mods::PackageFile const& file : package.files) {
        std::string_view path = file.relPath;
        // The folder constant ends in a slash, so the prefix test matches whole folder names.
        // "scenarios/duel.toml" gives "duel"; "scenarios/old/duel.toml" still has a slash once the
        // prefix is gone and is passed over.
        if (path.size() < kFolder.size() || !path.starts_with(kFolder) || !path.ends_with(kExtension)) continue;
        path.remove_prefix(kFolder.size());
        if (path.find('/') != std::string_view::npos || path.size() < kExtension.size()) continue;
        path.remove_suffix(kExtension.size());
        names.emplace_back(path);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ScenarioReading readModScenario(mods::Package const& package, std::string_view name) {
    std::string const& modId = package.manifest.id;
    std::string const path = core::format("{}{}{}", kFolder, name, kExtension);
    std::string const shownPath = escapeControlCharacters(path);
    // Each early return goes through this, so a failed lookup or read still names its mod and
    // scenario and carries one problem, which loadModScenario needs to see the failure.
    auto const unread = [&](std::string problem) {
        ScenarioReading reading;
        reading.scenario.modId = modId;
        reading.scenario.name = std::string(name);
        reading.problems.push_back(std::move(problem));
        return reading;
    };
    // A name with a folder in it is no scenario, even where the package
    // lists a file of that path below scenarios/.
    bool const plain = name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
    mods::PackageFile const* file = plain ? package.findFile(path) : nullptr;
    if (file == nullptr) {
        return unread(
            core::format("the mod {} has no scenario {} ({})", modId, escapeControlCharacters(name), shownPath));
    }
    std::string const label = core::format("mod {}: {}", modId, shownPath);
    // The size limit is applied while reading, since the parser takes the text whole.
    auto bytes = core::readFileBytes(file->path, kMaxScenarioBytes);
    if (!bytes) {
        // An unreadable file is not an empty scenario.
        return unread(core::format("{}: the file cannot be read ({})", label, bytes.error()));
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    // A view into `bytes`, which has to stay alive until the reader returns.
    std::string_view const text(reinterpret_cast<char const*>(content.data()), content.size());
    return readScenarioAsFarAsItGoes(text, label, modId, name);
}

ScenarioResult loadModScenario(mods::Package const& package, std::string_view name) {
    ScenarioReading reading = readModScenario(package, name);
    if (!reading.problems.empty()) return ScenarioResult::failure(std::move(reading.problems));
    return ScenarioResult::success(std::move(reading.scenario));
}

core::Result<game::GameState, std::string> newScenarioGame(game::Rules const& rules, mods::Package const& package,
                                                            std::string_view name) {
    using Answer = core::Result<game::GameState, std::string>;
    ScenarioResult loaded = loadModScenario(package, name);
    // front() relies on loadModScenario failing only with at least one problem in the list.
    if (!loaded) return Answer::failure(loaded.error().front());
    Scenario const& scenario = loaded.value();
    // A copy, because the loaded scenario is const and the options and scenario texts are still to
    // be filled in.
    game::GameSetup setup = scenario.setup;
    // Only the options of the scenario's own mod can be set from it.
    std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(std::span<mods::Package const>(&package, 1));
    for (auto const& [option, value] : scenario.options) {
        // Options are declared under the mod's id: option "fast" of mod "m" is set as "m:fast".
        // The first refused value ends the start.
        std::string const key = core::format("{}:{}", package.manifest.id, option);
        std::string const refused = mods::setOptionValue(setup.options.mod_options, declared, key, value);
        if (!refused.empty()) {
            return Answer::failure(
                core::format("the scenario {}: {}", escapeControlCharacters(name), escapeControlCharacters(refused)));
        }
    }
    setup.scenario.mod = package.manifest.id;
    setup.scenario.name = std::string(name);
    return game::newGame(rules, setup, {});
}

}  // namespace vastrel::sdk
