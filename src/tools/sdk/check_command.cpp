#include "tools/sdk/check_command.h"

#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "game/ai/data/field_reads.h"
#include "mods/catalog.h"
#include "mods/load_data_set.h"
#include "mods/mod_comparison.h"
#include "mods/mod_identity.h"
#include "datafile/names.h"
#include "ruleset/race_presets.h"
#include "sdk/environment/mod_scenarios.h"
#include "sdk/rules/rules_mods.h"
#include "tools/sdk/check_assets.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace vastrel::sdktool {

namespace {

InterfaceCheck& interfaceCheck() {
    static InterfaceCheck check;
    return check;
}

struct Lists {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    void append(sdk::CheckReport report) {
        for (std::string& error : report.errors) errors.push_back(std::move(error));
        for (std::string& warning : report.warnings) warnings.push_back(std::move(warning));
    }
};

// "1 error", "2 errors", "0 warnings".
std::string counted(std::size_t count, std::string_view word) {
    return fmt::format("{} {}{}", count, word, count == 1 ? "" : "s");
}

int printReport(Lists const& lists) {
    std::cout << '\n';
    for (std::string const& error : lists.errors) std::cout << "  error: " << error << '\n';
    for (std::string const& warning : lists.warnings) std::cout << "  warning: " << warning << '\n';
    if (lists.errors.empty() && lists.warnings.empty()) {
        std::cout << "No problems found.\n";
    } else if (lists.errors.empty()) {
        std::cout << fmt::format("No errors; {}.\n", counted(lists.warnings.size(), "warning"));
    } else {
        std::cout << fmt::format("The mod has problems: {}, {}.\n", counted(lists.errors.size(), "error"),
                                 counted(lists.warnings.size(), "warning"));
    }
    return lists.errors.empty() ? 0 : 1;
}

// The mod's problems of reading, each its own error: a manifest's problems
// come as lines of one text.
void addReadingErrors(Lists& lists, std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lists.errors.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Rules modules of one name in two mods cannot both load: in a game with
// both, the mod that loads later runs none of its rules. Every other mod of
// the mods folders is looked at, as any of them may share a game with this.
void warnSharedModules(mods::Package const& package, Options const& options, Lists& lists) {
    std::vector<std::string> const own = sdk::detail::moduleNamesOf(package);
    if (own.empty() || (package.holds & mods::kHoldsRules) == 0) return;
    mods::Catalog const catalog =
        mods::scanModFolders(modFolders(optionValue(options, "mods-dir", "")), mods::modCacheFolder(core::userFolder()));
    for (mods::Package const& other : catalog.packages) {
        if (other.manifest.id == package.manifest.id || (other.holds & mods::kHoldsRules) == 0) continue;
        for (std::string const& name : sdk::detail::moduleNamesOf(other)) {
            if (std::find(own.begin(), own.end(), name) == own.end()) continue;
            lists.warnings.push_back(fmt::format(
                "the rules module '{}' is also a module of the mod {} ({}): in a game with both, the mod that loads "
                "later runs none of its rules; give the module a name of this mod's own",
                name, other.manifest.id, core::pathToUtf8(other.source)));
        }
    }
}

// A mod this check loads with the checked one (by --mod or as a
// requirement) that has one of its rules modules shares every game with it:
// the mod that loads later runs none of its rules, an error, in place of
// the warning of a mod that only lies in the same folders.
void rejectSharedModules(mods::Package const& package, std::vector<mods::Package> const& loaded, Lists& lists) {
    std::vector<std::string> const own = sdk::detail::moduleNamesOf(package);
    if (own.empty() || (package.holds & mods::kHoldsRules) == 0) return;
    std::size_t const at = static_cast<std::size_t>(
        std::find_if(loaded.begin(), loaded.end(),
                     [&](mods::Package const& other) { return other.manifest.id == package.manifest.id; }) -
        loaded.begin());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        mods::Package const& other = loaded[i];
        if (i == at || (other.holds & mods::kHoldsRules) == 0) continue;
        for (std::string const& name : sdk::detail::moduleNamesOf(other)) {
            if (std::find(own.begin(), own.end(), name) == own.end()) continue;
            std::erase_if(lists.warnings, [&](std::string const& warning) {
                return warning.starts_with(fmt::format("the rules module '{}' is also a module of the mod {} (", name,
                                                       other.manifest.id));
            });
            mods::Package const& later = i > at ? other : package;
            lists.errors.push_back(fmt::format(
                "the rules module '{}' is also a module of the mod {}, which loads with this one here: the mod that "
                "loads later ({}) runs none of its rules; give the module a name of this mod's own",
                name, other.manifest.id, later.manifest.id));
        }
    }
}

// A scenario empire's race preset is looked up in the data set when the
// game starts; one the data set lacks would give the empire a blank race
// without a word, so the check names it, with its line and the presets
// there are.
void checkScenarioPresets(mods::Package const& package, ruleset::GameFiles const& files, Lists& lists) {
    std::vector<std::string> const names = sdk::scenarioNames(package);
    if (names.empty()) return;
    std::vector<game::RacePreset> const presets = game::loadRacePresets(files);
    auto const known = [&](std::string_view name) {
        return std::any_of(presets.begin(), presets.end(), [&](game::RacePreset const& preset) {
            return datafile::sameName(preset.folder, name) || datafile::sameName(preset.name, name);
        });
    };
    std::string list;
    for (game::RacePreset const& preset : presets) {
        if (!list.empty()) list += ", ";
        list += preset.folder;
    }
    for (std::string const& name : names) {
        // Its other problems are reported with the rules; the presets are
        // named also beside them, so that one run tells them all.
        sdk::ScenarioReading const scenario = sdk::readModScenario(package, name);
        std::vector<game::EmpireSetup> const& empires = scenario.scenario.setup.empires;
        std::vector<std::int32_t> const& lines = scenario.scenario.presetLines;
        for (std::size_t i = 0; i < empires.size(); ++i) {
            if (empires[i].preset.empty() || known(empires[i].preset)) continue;
            std::int32_t const line = i < lines.size() ? lines[i] : 0;
            lists.errors.push_back(fmt::format(
                "mod {}: scenarios/{}.toml{}: empire {} ('{}') names the race preset '{}', which this data set does "
                "not have (its presets: {}); without it the empire would get a race of no traits",
                package.manifest.id, name, line > 0 ? fmt::format(":{}", line) : std::string(), i + 1,
                empires[i].name, empires[i].preset, list.empty() ? "none" : list));
        }
    }
}

}  // namespace

void setInterfaceCheck(InterfaceCheck check) { interfaceCheck() = std::move(check); }

int cmdCheck(std::vector<std::string> const& arguments) {
    OptionsResult const parsed = parseOptions(arguments, {"data", "mods-dir", "mod"});
    if (!parsed) return fail(parsed.error(), 2);
    Options const& options = parsed.value();
    if (options.positional.size() != 1) return fail("check needs one mod", 2);

    PackageResult found = findMod(options.positional.front(), options);
    if (!found) {
        Lists lists;
        addReadingErrors(lists, found.error());
        return printReport(lists);
    }
    mods::Package const package = std::move(found).value();
    std::cout << fmt::format("Mod {} ({}): {}\n", mods::idAndVersion(package), package.manifest.name,
                             mods::contentsText(package));
    std::cout << fmt::format("Identity {}\n", package.identity);

    Lists lists;
    lists.warnings = package.notes;
    for (mods::PlayerDecl const& player : package.manifest.players) {
        std::cout << fmt::format("Computer player {}:{} ({}.{}{})\n", package.manifest.id, player.name, player.module,
                                 player.className, player.classicState ? "" : "; no classic state");
    }
    lists.append(sdk::checkModPlayers(package));
    lists.append(sdk::checkModRules(package));
    warnSharedModules(package, options, lists);

    PackagesResult resolved = resolveMods({package}, options);
    if (!resolved) {
        for (std::string const& error : resolved.error()) lists.errors.push_back(error);
        return printReport(lists);
    }
    std::vector<mods::Package> const& packages = resolved.value();
    rejectSharedModules(package, packages, lists);
    if (interfaceCheck()) lists.append(interfaceCheck()(package, packages));
    std::vector<mods::ModRef> const refs = mods::modRefs(packages);
    std::cout << fmt::format("Load order: {}\n", mods::modListText(refs));

    GameFolderResult const folder = findGameFolder(options);
    if (!folder) {
        std::cout.flush();
        return fail(folder.error(), 2);
    }
    std::cout << fmt::format("Data set: {}\n", core::pathToUtf8(folder.value().dataFolder));
    mods::LoadedDataSet const loaded = mods::loadDataSet(folder.value().gameFolder, folder.value().dataFolder, packages,
                                                         nullptr, game::ai::aiFieldsNotRead);
    for (std::string const& error : loaded.problems.errors) lists.errors.push_back(error);
    // The installed game's own oddities are no business of the mod's report.
    for (std::string const& warning : loaded.problems.warnings) {
        if (warning.find("mod ") != std::string::npos) lists.warnings.push_back(warning);
    }
    if (loaded.ruleset) {
        ruleset::Ruleset const& rules = *loaded.ruleset;
        std::string line = fmt::format("Loaded: {} tech areas, {} hulls, {} components, {} facilities",
                                       rules.techAreas.size(), rules.vehicleSizes.size(), rules.components.size(),
                                       rules.facilities.size());
        if (loaded.gameData && !loaded.gameData->declaredAbilities().empty()) {
            line += fmt::format(", {} declared abilities", loaded.gameData->declaredAbilities().size());
        }
        std::cout << line << '\n';
    }
    if (loaded.gameData) {
        checkScenarioPresets(package, *loaded.gameData, lists);
        for (mods::Package const& resolvedPackage : packages) {
            if (resolvedPackage.manifest.id != package.manifest.id) continue;
            checkModAssets(resolvedPackage, *loaded.gameData, folder.value().gameFolder, packages, lists.warnings,
                           lists.errors);
        }
    }
    return printReport(lists);
}

}  // namespace vastrel::sdktool
