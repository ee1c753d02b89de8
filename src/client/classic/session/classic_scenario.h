#pragma once
// The classic game's scenarios: a "<name>_Settings.txt" naming the prepared
// game it starts from, and a "<name>_Text.txt" of pages shown at given turns
// to given players. Both are data-set text files of a classic mod or the
// installation, read and never written. Reading never fails as a whole:
// every problem lands in the scenario's error lists for the player to see.

#include "client/classic/session/saved_game_open.h"
#include "mods/package.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct ScenarioPage {
    std::int32_t series = 0;   // pages of one series are paged through together
    std::int32_t segment = 0;  // above 1: the page may go back to the one before
    std::int32_t turn = 0;     // the game turn it comes up at; 0 for none
    std::vector<std::uint32_t> players;  // 1-based empire numbers, 0 to 255
    std::string title;
    std::vector<std::string> paragraphs;
    std::string image;  // a picture name under Scenarios/; empty for none
};

struct ClassicScenario {
    std::string name;  // as asked for: a bare name or a path without the suffix
    std::filesystem::path folder;
    std::filesystem::path settingsPath;  // where found, else where expected
    std::filesystem::path textPath;
    std::string title;
    std::string description;
    std::string startingGame;  // as written; empty when absent
    std::vector<ScenarioPage> pages;
    std::vector<std::string> settingsErrors;
    std::vector<std::string> textErrors;

    [[nodiscard]] bool readWithoutErrors() const noexcept { return settingsErrors.empty() && textErrors.empty(); }
};

// The folder of that name (found in any letter case) of the last classic
// mod in load order that has one, else the installation's; empty when
// neither has it.
[[nodiscard]] std::filesystem::path classicFolder(game::Rules const& rules, std::span<mods::Package const> enabled,
                                                  std::string_view name);
// The same over the mod packages the rules were built with.
[[nodiscard]] std::filesystem::path classicFolder(game::Rules const& rules, std::string_view name);
// classicFolder of "Scenarios" with the client's enabled mods.
[[nodiscard]] std::filesystem::path scenarioFolder(game::Rules const& rules);

// The names of the scenarios in the folder (stems of "*_settings.txt" in
// any case, as on disk), sorted by their lowered form.
[[nodiscard]] std::vector<std::string> listClassicScenarios(std::filesystem::path const& folder);

// A path's files are looked for beside it first, then in the scenario
// folder; a bare name's only in the scenario folder.
[[nodiscard]] ClassicScenario loadClassicScenario(std::string const& name, std::filesystem::path const& scenarioFolder);

// The two readers over a file's bytes, `fileName` naming it in the errors.
void readScenarioSettings(std::string_view bytes, std::string_view fileName, ClassicScenario& scenario);
void readScenarioText(std::string_view bytes, std::string_view fileName, ClassicScenario& scenario);

// "Scenario Settings Errors: {file}" and "Scenario Text Errors: {file}",
// each with its errors on indented lines; empty without errors.
[[nodiscard]] std::string scenarioErrorsText(ClassicScenario const& scenario);

// The last component of the name is "tutorial" in any case.
[[nodiscard]] bool isClassicTutorial(std::string_view name);

// The starting game's file name looked up (in any case) in the scenario's
// folder; the folder joined with the name as written when absent.
[[nodiscard]] std::filesystem::path scenarioStartingGame(ClassicScenario const& scenario);

[[nodiscard]] ScenarioStart classicScenarioStart(std::string const& scenarioPath);

// The page's picture as a game-relative name ("Scenarios/{image}"), or none
// for no picture. A mod's text names it, so a name that could leave the
// Scenarios folder (a "..", a leading slash or backslash, a drive) counts
// as none.
[[nodiscard]] std::optional<std::string> scenarioImageName(ScenarioPage const& page);

// Paging; indexes count from 0 in file order.
[[nodiscard]] std::optional<std::size_t> scenarioPageForTurn(std::span<ScenarioPage const> pages, std::int32_t turn,
                                                             std::uint32_t player);
[[nodiscard]] std::optional<std::size_t> previousScenarioPage(std::span<ScenarioPage const> pages, std::size_t index);
[[nodiscard]] std::optional<std::size_t> nextScenarioPage(std::span<ScenarioPage const> pages, std::size_t index);
// Page numbers count from 1; 0 counts as 1.
[[nodiscard]] std::optional<std::size_t> scenarioPageByNumber(std::span<ScenarioPage const> pages,
                                                              std::uint16_t number);
// (position within the page's series counted from 1, pages in the series);
// (0, 0) past the last page.
[[nodiscard]] std::pair<std::size_t, std::size_t> scenarioPagePosition(std::span<ScenarioPage const> pages,
                                                                       std::size_t index);

}  // namespace vastrel::client::classic
