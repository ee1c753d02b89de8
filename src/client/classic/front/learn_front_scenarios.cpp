/*
 * Lists the scenarios that the current rules offer and starts the chosen one. learnFrontScenarios
 * puts the classic ones first and then those of enabled mods, and turns both into the same entry
 * type; a scenario that cannot be read stays in the list with its problem text. The entry's kind,
 * 1 for classic and 0 for a mod, later steers startLearnScenario. Starting reads the scenario
 * again from its source instead of relying on the entry, then builds a ClassicSession and hands it
 * to the menu.
 */
#include "client/classic/front/learn_front_scenarios.h"

#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/settings/classic_settings.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "ruleset/file_no_case.h"
#include "sdk/environment/mod_scenarios.h"

#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr char kTutorialSummary[] =
    "The original game's own tutorial: its prepared game, with pages of explanation that come up as you play. "
    "Ctrl+H, or the T button in the status bar and in the large windows, shows the last page again.";
constexpr char kScenarioSummary[] =
    "A scenario in the original game's form: its prepared game, with pages of text that come up as you play. "
    "Ctrl+H shows the last page again.";
constexpr char kNoHumanEmpire[] =
    "This scenario has no human empire: it is for computer players (vastrel-sdk arena, or a server's setup file).";

// Counts the calls of learnFrontScenarios, so that a caller can tell whether the list was built
// again.
std::size_t builds = 0;

// Asks the file system, so two spellings of one folder count as equal. If the check fails, for
// example because a folder is missing, they count as different.
bool sameFolder(fs::path const& a, fs::path const& b) {
    std::error_code failed;
    bool const same = fs::equivalent(a, b, failed);
    return !failed && same;
}

// Where the classic scenarios come from, told by whose Scenarios folder it is.
std::string classicSourceLabel(game::Rules const& rules, fs::path const& folder) {
    if (folder.empty() || rules.installFolder.empty()) return "From the original game";
    // The folder name is matched in any letter case, as its spelling can differ on disk.
    fs::path const installation = ruleset::findFileNoCase(rules.installFolder, "Scenarios");
    if (sameFolder(folder, installation)) return "From the original game";
    // Names the mod by the folder that contains Scenarios: for mods/RedMod/Scenarios the label
    // shows RedMod.
    return core::format("From the Scenarios folder of a classic mod ({})",
                        core::pathToUtf8(folder.parent_path().filename()));
}

// Refines an entry that already has its name as title and the summary of its kind. On a read error
// both stay as they are and only problem is set, so the entry can still be shown.
void describeClassic(LearnHost::Scenario& entry, fs::path const& folder) {
    ClassicScenario const read = loadClassicScenario(entry.name, folder);
    if (!read.readWithoutErrors()) {
        entry.problem = scenarioErrorsText(read);
        return;
    }
    // The scenario's own name and description first, then what its kind is.
    if (!read.title.empty()) entry.title = read.title;
    if (!read.description.empty()) {
        std::string own = read.description;
        // Closes the description so that the kind's sentence can follow: "Hold the gate" becomes
        // "Hold the gate." before it. The test for an empty description above is what makes back()
        // valid here.
        if (own.back() != '.' && own.back() != '!' && own.back() != '?') own += '.';
        entry.summary = own + " " + entry.summary;
    }
    std::size_t const pages = read.pages.size();
    entry.summary += core::format(" Starting game: {}; {} page{} of text.", read.startingGame, pages,
                                  pages == 1 ? "" : "s");
    std::error_code failed;
    // A missing starting game is recorded but the texts are kept. A failed check counts as missing
    // too, since the error_code form then returns false.
    if (!fs::is_regular_file(scenarioStartingGame(read), failed)) {
        entry.problem =
            core::format("Its starting game, {}, is not in {}.", read.startingGame, core::pathToUtf8(folder));
    }
}

void addClassicScenarios(game::Rules const& rules, std::vector<LearnHost::Scenario>& list) {
    fs::path const folder = scenarioFolder(rules);
    if (folder.empty()) return;
    std::string const source = classicSourceLabel(rules, folder);
    for (std::string const& name : listClassicScenarios(folder)) {
        LearnHost::Scenario entry;
        entry.kind = 1;
        entry.name = name;
        entry.title = name;
        entry.source = source;
        // Must be set before describeClassic, which puts the scenario's own words before this text
        // and the page count after it.
        entry.summary = isClassicTutorial(name) ? kTutorialSummary : kScenarioSummary;
        describeClassic(entry, folder);
        list.push_back(std::move(entry));
    }
}

char const* empireKindWord(std::uint8_t kind) {
    if (kind == game::kEmpireHuman) return "you";
    if (kind == game::kEmpireNeutral) return "neutral";
    return "computer";
}

// Breaks go between lines, not after the last. Empty lines at the start leave no trace, while one
// in the middle is kept: "a", "" and "b" give two breaks between a and b.
std::string joinLines(std::vector<std::string> const& lines) {
    std::string text;
    for (std::string const& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

// Looks each text up under a key such as scenario.NAME.title and passes the scenario's own wording
// along with it. Where that wording is missing, the scenario's or the objective's name takes its
// place.
void describeMod(game::Rules const& rules, sdk::Scenario const& read, LearnHost::Scenario& entry) {
    std::string const prefix = core::format("scenario.{}.", entry.name);
    std::string const ownTitle = read.title.empty() ? entry.name : read.title;
    entry.title = modText(rules, entry.modId, prefix + "title", ownTitle);
    entry.summary = modText(rules, entry.modId, prefix + "summary", read.summary);
    bool human = false;
    for (game::EmpireSetup const& empire : read.setup.empires) {
        human = human || empire.kind == game::kEmpireHuman;
        entry.empires.push_back(core::format("{} ({})", empire.name.empty() ? "An empire" : empire.name,
                                             empireKindWord(empire.kind)));
    }
    for (sdk::ScenarioObjective const& objective : read.objectives) {
        std::string line =
            modText(rules, entry.modId, prefix + objective.name, objective.text.empty() ? objective.name : objective.text);
        if (objective.byTurn) line += core::format(" (by {})", gameDate(*objective.byTurn));
        // An objective that does not say whether it wins the game is treated as one that does not.
        if (objective.victory.value_or(false)) line += ": wins the game";
        entry.objectives.push_back(std::move(line));
    }
    // The scenario is still listed, with the reason it cannot be played here; startMod refuses it
    // by its own check.
    if (!human) entry.problem = kNoHumanEmpire;
}

void addModScenarios(game::Rules const& rules, std::vector<LearnHost::Scenario>& list) {
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        // The flags are bits, so a package that holds rules along with other things passes as
        // well.
        if ((package.holds & mods::kHoldsRules) == 0) continue;
        for (std::string const& name : sdk::scenarioNames(package)) {
            LearnHost::Scenario entry;
            entry.kind = 0;
            entry.modId = package.manifest.id;
            entry.name = name;
            entry.source = modDisplayName(rules, package.manifest.id);
            sdk::ScenarioResult const read = sdk::loadModScenario(package, name);
            if (read.ok()) {
                describeMod(rules, read.value(), entry);
            } else {
                // describeMod is not run for a scenario that failed to load, so its name serves as
                // title and the loader's messages become the problem.
                entry.title = name;
                entry.problem = joinLines(read.error());
            }
            list.push_back(std::move(entry));
        }
    }
}

// Returns an error text, or nothing once the session is handed over. Errors found since the list
// was built are caught here, because the scenario is read anew.
std::optional<std::string> startClassic(MenuContext& menu, LearnHost::Scenario const& scenario) {
    fs::path const folder = scenarioFolder(*menu.rules);
    ClassicScenario const read = loadClassicScenario(scenario.name, folder);
    if (!read.readWithoutErrors()) return scenarioErrorsText(read);
    fs::path const startingGame = scenarioStartingGame(read);
    ScenarioStart const start = classicScenarioStart(core::pathToUtf8(folder / core::pathFromUtf8(scenario.name)));
    // The lambda limits the busy pointer to the loading: its destructor runs before the result is
    // examined, on success and failure alike.
    OpenedGame opened = [&] {
        BusyPointer const busy;
        return openSavedGame(menu.rules, startingGame, &start);
    }();
    if (!opened.ok()) {
        return core::format("Its starting game {} could not be loaded: {}",
                            core::pathToUtf8(startingGame.filename()), opened.error());
    }
    std::unique_ptr<ClassicSession> session = std::move(opened).value();
    // The option is read through session, so this has to come before the session is moved into
    // startGame.
    turnOnMovementLines(session->state.options.simultaneous);
    if (menu.gameMusic) menu.gameMusic();
    if (menu.startGame) menu.startGame(std::move(session));
    return std::nullopt;
}

std::optional<std::string> startMod(MenuContext& menu, LearnHost::Scenario const& scenario) {
    std::span<mods::Package const> const enabled = mods::enabledPackages(*menu.rules);
    // Points into the span of enabled packages, with no copy made, so it must not be used beyond
    // the life of those packages.
    mods::Package const* package = nullptr;
    for (mods::Package const& each : enabled) {
        if (each.manifest.id == scenario.modId) package = &each;
    }
    if (package == nullptr) return core::format("The mod {} is not in use.", scenario.modId);
    auto built = sdk::newScenarioGame(*menu.rules, *package, scenario.name);
    if (!built.ok()) return built.error();
    game::GameState state = std::move(built).value();
    std::vector<game::EmpireId> humans;
    for (game::Empire const& empire : state.empires) {
        if (empire.isHuman()) humans.push_back(empire.id);
    }
    if (humans.empty()) return std::string("The scenario has no human empire to play.");
    // Taken out now because state is moved into the session below; the human ids were collected
    // earlier for the same reason.
    bool const simultaneous = state.options.simultaneous;
    // Two or more human empires share this computer in turn, beginning with the first in the
    // state's order. Human, computer, human gives Hotseat; a single human gives Local.
    SessionMode const mode = humans.size() >= 2 ? SessionMode::Hotseat : SessionMode::Local;
    auto session = std::make_unique<ClassicSession>(menu.rules, std::move(state), humans.front(), mode);
    turnOnMovementLines(simultaneous);
    // The game's music as for every other game begun here.
    if (menu.gameMusic) menu.gameMusic();
    if (menu.startGame) menu.startGame(std::move(session));
    return std::nullopt;
}

}  // namespace

std::vector<LearnHost::Scenario> learnFrontScenarios(game::Rules const& rules) {
    ++builds;
    std::vector<LearnHost::Scenario> list;
    addClassicScenarios(rules, list);
    addModScenarios(rules, list);
    return list;
}

std::size_t learnFrontScenarioBuilds() noexcept { return builds; }

// Without rules nothing is started and no text is returned. The guard has to come first, since
// both start functions dereference menu.rules.
std::optional<std::string> startLearnScenario(MenuContext& menu, LearnHost::Scenario const& scenario) {
    if (!menu.rules) return std::nullopt;
    return scenario.kind == 1 ? startClassic(menu, scenario) : startMod(menu, scenario);
}

}  // namespace vastrel::client::classic
