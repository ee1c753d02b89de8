#include "client/classic/session/saved_game_open.h"

#include "classicfile/save_importer.h"
#include "client/classic/session/header_checks.h"
#include "client/classic/session/session_passwords.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"
#include "net/random.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

struct LoadedGame {
    game::SavedGame saved;
    std::vector<std::string> importNotes;  // of a converted classic game, for the player
};

using Loaded = core::Result<LoadedGame, std::string>;

// A classic saved game converted, under a header of its own: the file's
// stem as the name, a fresh id for the passwords the importer binds to it,
// and this data set's identity.
Loaded importClassicGame(game::Rules const& rules, fs::path const& path) {
    std::uint64_t const gameId = net::freshGameId();
    classicfile::ConversionNotes notes;
    classicfile::ImportedGame imported = classicfile::importClassicSavedGame(rules, path, gameId, &notes);
    if (!imported.ok()) return Loaded::failure(imported.error());
    logConversionNotes("Imported the Farcourt Saga saved game", path, notes);
    LoadedGame loaded;
    loaded.saved.state = std::move(imported).value();
    loaded.saved.header.gameName = core::pathToUtf8(path.stem());
    loaded.saved.header.gameId = gameId;
    loaded.saved.header.dataSet = game::dataSetIdentity(rules);
    loaded.importNotes = std::move(notes.notes);
    return Loaded::success(std::move(loaded));
}

// Either kind of file, decoded against the data set; a file that cannot be
// read goes to the engine's loader, which says why.
Loaded loadGame(game::Rules const& rules, fs::path const& path) {
    auto const bytes = core::readFileBytes(path, core::kLargeFileLimit);
    if (bytes.ok() && classicfile::hasKeyHeader(bytes.value())) return importClassicGame(rules, path);
    auto loaded = game::loadSavedGame(path, rules.dataSetSizes());
    if (!loaded.ok()) return Loaded::failure(loaded.error());
    LoadedGame game;
    game.saved = std::move(loaded).value();
    return Loaded::success(std::move(game));
}

// Why the game cannot be played with these rules; none when it can.
std::optional<std::string> misfit(game::Rules const& rules, fs::path const& path, game::SavedGame const& saved) {
    std::vector<std::string> const differences = rules.modDifferences(saved.state.mods, "the saved game");
    if (!differences.empty()) return modsMismatchText(path, differences);
    if (!headerMatchesRules(saved.header, rules)) return dataSetMismatchText(saved.header, rules);
    game::DataSetSizes const sizes = rules.dataSetSizes();
    std::string const problem = game::validateGameState(saved.state, &sizes);
    if (!problem.empty()) {
        return core::format("{}: the game does not fit the data set: {}", core::pathToUtf8(path), problem);
    }
    return std::nullopt;
}

void applyScenarioStart(game::GameState& state, ScenarioStart const& start) {
    state.classic_scenario = start.scenario ? 1 : 0;
    state.tutorial = start.tutorial ? 1 : 0;
    state.classic_scenario_name = start.name;
    // Each player starts at the scenario's first page, as a new empire does.
    for (game::Empire& empire : state.empires) empire.interface_settings.scenario_page = 1;
}

bool anyGuardedHuman(ClassicSession const& session) {
    return std::ranges::any_of(session.state.empires, [&](game::Empire const& empire) {
        return empire.isAlive() && empire.isHuman() && empireHasPassword(session, empire);
    });
}

}  // namespace

OpenedGame openSavedGame(std::shared_ptr<game::Rules const> rules, fs::path const& path, ScenarioStart const* start) {
    Loaded loaded = loadGame(*rules, path);
    if (!loaded.ok()) return OpenedGame::failure(loaded.error());
    game::SavedGame& saved = loaded.value().saved;
    game::upgradeOldState(*rules, saved.state, saved.header.format);
    if (std::optional<std::string> why = misfit(*rules, path, saved)) return OpenedGame::failure(std::move(*why));
    if (start != nullptr) applyScenarioStart(saved.state, *start);
    rules->refreshColonyDetection(saved.state);

    game::EmpireId empire{0};
    bool chosen = false;
    std::size_t humans = 0;
    for (game::Empire const& candidate : saved.state.empires) {
        if (!candidate.isAlive() || !candidate.isHuman()) continue;
        ++humans;
        if (!chosen) empire = candidate.id;
        chosen = true;
    }
    SessionMode const mode = humans > 1 ? SessionMode::Hotseat : SessionMode::Local;
    bool const simultaneous = saved.state.options.simultaneous;

    // Made as a game played elsewhere, which does not advance on its own, so
    // that the game id and master verifier are in place before the computer
    // players' turns that come first can reach an autosave; then it goes on
    // as a game of this computer is made to.
    auto session =
        std::make_unique<ClassicSession>(std::move(rules), std::move(saved.state), empire, SessionMode::PlayByEmail);
    session->mode = mode;
    session->gameId = saved.header.gameId;
    session->masterVerifier = saved.header.masterVerifier;
    if (start == nullptr) session->importNotes = std::move(loaded.value().importNotes);
    session->startedFromScenario = start != nullptr;
    bool const autosaved = saved.header.autosaved;
    session->header = std::move(saved.header);
    // A turn-based save stands at the saving player's turn: whoever opens
    // it, anywhere, gives that player's password before the empire shows.
    // A simultaneous game of several players asks who plays; of one, it
    // opens on that player's empire, behind its password when it has one.
    if (simultaneous && humans != 1) {
        session->openedAs = 2;
    } else if (simultaneous || autosaved || anyGuardedHuman(*session)) {
        session->openedAs = 1;
    }
    session->fromSavedGame = true;
    if (!simultaneous) session->resumeLiveGame();
    return OpenedGame::success(std::move(session));
}

std::string savedGameProblem(fs::path const& path) {
    auto const header = game::readSavedGameHeader(path);
    if (header.ok()) return {};
    auto const bytes = core::readFileBytes(path, core::kLargeFileLimit);
    if (bytes.ok() && classicfile::hasKeyHeader(bytes.value())) return {};
    return header.error();
}

std::string modsMismatchText(fs::path const& path, std::span<std::string const> differences) {
    std::string text =
        core::format("{} was played with other mods than the ones in use:", core::pathToUtf8(path.filename()));
    for (std::string const& difference : differences) text += "\n  " + difference;
    text += "\nChoose the same ones in the main menu's Mods window (or start Vastrel with them: --mod).";
    return text;
}

void logConversionNotes(std::string_view title, fs::path const& path, classicfile::ConversionNotes const& notes) {
    // The notes quote names from the file: no control character of theirs
    // reaches the log as it is.
    core::logInfo("{} {}", title, core::escapeControlCharacters(core::pathToUtf8(path)));
    for (std::string const& note : notes.notes) core::logInfo("  {}", core::escapeControlCharacters(note));
    for (std::string const& detail : notes.details) {
        core::logInfo("  detail: {}", core::escapeControlCharacters(detail));
    }
}

}  // namespace vastrel::client::classic
