/*
 * Turns a request for mods into game rules in two steps that the caller joins: enableProgramMods
 * yields the packages, and loadRulesThroughMods reads the data set through them. Both hand
 * failures back as text in their result, a single string from the first and a list from the
 * second. problemListText makes the indented list that the first step uses, and callers can use it
 * for the second.
 */
#include "sdk/environment/data_set_loading.h"

#include "game/ai/data/field_reads.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"

#include <algorithm>
#include <utility>

namespace vastrel::sdk {

EnabledPackages enableProgramMods(std::vector<std::string> named, std::span<mods::ModRef const> gameMods,
                                  mods::ModFolders const& folders, std::filesystem::path const& cacheFolder) {
    // `named` is ignored as soon as the game lists a mod of its own; the two lists are not merged.
    mods::EnabledMods enabled = !gameMods.empty()
                                    ? mods::enableGameMods(gameMods, folders, cacheFolder)
                                    : mods::enableMods(mods::EnableRequest{std::move(named), folders, {}, cacheFolder});
    if (!enabled) return EnabledPackages::failure(problemListText("The mods could not be loaded:", enabled.error()));
    return EnabledPackages::success(std::move(enabled).value());
}

LoadedRules loadRulesThroughMods(std::filesystem::path const& root, std::filesystem::path const& dataFolder,
                                 std::span<mods::Package const> packages, ModWarnings warnings) {
    // A null runner: the process-wide one, which each program installs.
    mods::LoadedDataSet loaded = mods::loadDataSet(root, dataFolder, packages, nullptr, game::ai::aiFieldsNotRead);
    std::vector<std::string> problems = std::move(loaded.problems.errors);
    if (warnings == ModWarnings::Refuse) {
        problems.insert(problems.end(), loaded.problems.warnings.begin(), loaded.problems.warnings.end());
    }
    // With no packages, a ruleset that was built is accepted and its problems are dropped here.
    // With one package and one error it is refused, even though a ruleset exists.
    if (!loaded.ruleset || (!packages.empty() && !problems.empty())) return LoadedRules::failure(std::move(problems));
    return LoadedRules::success(std::make_unique<game::Rules>(std::move(*loaded.ruleset), root));
}

std::string problemListText(std::string_view heading, std::span<std::string const> problems, std::size_t most) {
    std::string text(heading);
    // With 3 problems, a `most` of 5 shows 3, a `most` of 2 shows 2 and 0 shows all 3.
    std::size_t const shown = most == 0 ? problems.size() : std::min(most, problems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        text += "\n  ";
        text += problems[i];
    }
    return text;
}

}  // namespace vastrel::sdk
