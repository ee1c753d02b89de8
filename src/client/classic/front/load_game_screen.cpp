/*
 * Draws the saved-game list each frame and acts on the number it returns: 1 opens the chosen path,
 * 2 returns to the title screen, and other values leave things as they are. A failed opening is
 * written back into the list, which stays on screen for another choice.
 */
#include "client/classic/front/load_game_screen.h"

#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_folder.h"
#include "client/classic/session/saved_game_open.h"

#include <optional>
#include <string>
#include <utility>

namespace vastrel::client::classic {

LoadGameScreen::LoadGameScreen()
    : list("Load Game", "Save Game Name", ".gam", savedGameListFolder(), savedGamesFolder()) {
    list.check = savedGameProblem;
}

void LoadGameScreen::draw(MenuContext& menu) {
    menu.drawBackground();
    switch (drawSavedGameList(list, menu.painter(), "##load", nullptr)) {
    case 1: {
        // Back from the screen of a game's mods makes a new Load Game screen.
        std::optional<std::string> failed =
            openSavedGameFromFront(menu, list.chosenPath, [] { return makeFrontScreen(FrontId::LoadGame); });
        // This one text goes to the status line as it stands; other failures are reported together
        // with the chosen path.
        if (failed && *failed == kNoDataSetToOpen) {
            list.status = std::move(*failed);
        } else if (failed) {
            list.reportFailure(list.chosenPath, *failed);
        }
        break;
    }
    case 2: menu.showFront(FrontId::Intro); break;
    default: break;
    }
}

}  // namespace vastrel::client::classic
