// A saved network game hosted again from the Multiplayer screen's host form:
// the file is found as the player names it, the host signs in to the empire
// of its own name with that empire's password, and the session resumes the
// game, whose other players then join with their names and passwords.
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/session/history_files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/host_session.h"
#include "netgame/host/host_settings.h"

#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

bool isFile(fs::path const& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// As typed, else in the saves folder, with or without its ".gam".
std::optional<fs::path> findSavedGame(std::string_view typed) {
    fs::path const given = core::pathFromUtf8(std::string(typed));
    if (isFile(given)) return given;
    if (given.is_absolute()) return std::nullopt;
    fs::path const inSaves = savedGamesFolder() / given;
    if (isFile(inSaves)) return inSaves;
    fs::path withExtension = inSaves;
    withExtension += ".gam";
    if (isFile(withExtension)) return withExtension;
    return std::nullopt;
}

// The player of each human empire, as the host will seat them.
std::string playerOf(game::SavedGame const& saved, std::size_t empire) {
    std::vector<std::string> const& names = saved.header.playerNames;
    if (empire < names.size() && !names[empire].empty()) return names[empire];
    return saved.state.empires[empire].name;
}

}  // namespace

void MultiplayerScreen::hostSavedGame(MenuContext& menu, net::HostSettings& settings) {
    std::string const typed(fieldText(savedGame));
    std::optional<fs::path> const path = findSavedGame(typed);
    if (!path) {
        error = core::format("There is no saved game {} here or in {}.", typed, core::pathToUtf8(savedGamesFolder()));
        return;
    }
    auto loaded = game::loadSavedGame(*path, menu.rules->dataSetSizes());
    if (!loaded.ok()) {
        error = core::format("{}: {}", core::pathToUtf8(path->filename()), loaded.error());
        return;
    }
    game::SavedGame& saved = loaded.value();

    // The host plays the empire of its name, as a returning player would:
    // its password must be that empire's.
    std::string const name = settings.hostPlayer ? settings.hostPlayer->name : std::string();
    std::string players;
    std::optional<std::size_t> own;
    for (std::size_t i = 0; i < saved.state.empires.size(); ++i) {
        if (!saved.state.empires[i].isHuman()) continue;
        std::string const player = playerOf(saved, i);
        if (!own && net::samePlayerName(player, name)) own = i;
        players += (players.empty() ? "" : ", ") + player;
    }
    if (!own) {
        error = core::format("Nobody named {} plays in this saved game. Host it under the name you played it with: {}.",
                             name, players.empty() ? std::string("(no players)") : players);
        return;
    }
    try {
        if (!net::passwordMatches(saved.state.empires[*own].password_check, fieldText(playerPassword),
                                  saved.header.gameId)) {
            error = core::format("That is not {}'s password in this saved game.", playerOf(saved, *own));
            return;
        }
    } catch (net::PasswordWorkError const& failed) {
        error = failed.what();
        return;
    }

    hostSession.reset();
    hostSession = std::make_unique<net::HostSession>(menu.rules, std::move(settings));
    rules = menu.rules;
    if (std::optional<std::string> failed = hostSession->resumeSavedGame(std::move(saved.state), saved.header)) {
        error = std::move(*failed);
        hostSession.reset();
        return;
    }
    // Saved over the file it came from, as vastrel-server saves a game it
    // loaded.
    hostSavePath = *path;
    page = 3;
}

}  // namespace vastrel::client::classic
