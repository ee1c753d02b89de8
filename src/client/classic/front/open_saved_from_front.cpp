#include "client/classic/front/open_saved_from_front.h"

#include "client/classic/front/saved_game_mods_screen.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/mod_lists.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/session_mods.h"
#include "game/rules/rules.h"

#include <utility>

namespace vastrel::client::classic {

std::optional<std::string> openSavedGameFromFront(MenuContext& menu, std::filesystem::path const& path,
                                                  FrontScreenFactory returnScreen) {
    if (!menu.rules) return std::string(kNoDataSetToOpen);
    // The header alone tells the mods; a file without one (a classic game,
    // or a damaged file) goes on to the opening, which says why.
    if (menu.setFront && savedGameMods(path, *menu.rules, sessionMods())) {
        menu.setFront(makeSavedGameModsScreen(path, std::move(returnScreen)));
        return std::nullopt;
    }
    OpenedGame opened = [&] {
        BusyPointer const busy;
        return openSavedGame(menu.rules, path, nullptr);
    }();
    if (!opened.ok()) return opened.error();
    (void)copyClassicPlayerFiles(path, historyFolder());
    if (menu.gameMusic) menu.gameMusic();
    if (menu.startGame) menu.startGame(std::move(opened).value());
    return std::nullopt;
}

}  // namespace vastrel::client::classic
