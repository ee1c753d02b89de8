#include "client/classic/front/open_saved_from_front.h"

#include "client/classic/front/front_placeholder.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"

#include <utility>
#include <vector>

namespace vastrel::client::classic {

std::optional<std::string> openSavedGameFromFront(MenuContext& menu, std::filesystem::path const& path,
                                                  FrontScreenFactory returnScreen) {
    if (!menu.rules) return std::string(kNoDataSetToOpen);
    // The header alone tells the mods; a file without one (a classic game,
    // or a damaged file) goes on to the opening, which says why.
    auto const header = game::readSavedGameHeader(path);
    if (header.ok()) {
        std::vector<std::string> const differences = menu.rules->modDifferences(header.value().mods, "the saved game");
        if (!differences.empty() && menu.setFront) {
            menu.setFront(makeSavedGameModsScreen(path, modsMismatchText(path, differences), std::move(returnScreen)));
            return std::nullopt;
        }
    }
    OpenedGame opened = openSavedGame(menu.rules, path, nullptr);
    if (!opened.ok()) return opened.error();
    (void)copyClassicPlayerFiles(path, historyFolder());
    if (menu.gameMusic) menu.gameMusic();
    if (menu.startGame) menu.startGame(std::move(opened).value());
    return std::nullopt;
}

}  // namespace vastrel::client::classic
