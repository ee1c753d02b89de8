#pragma once
// The Load Game front screen: the saved games of the saved-game list's
// folder; a chosen one is opened and started, or sent to the screen that
// says which mods it needs, and Cancel goes back to the title screen. Why a
// game would not open stands in the list's status line.

#include "client/classic/front/front_screen.h"
#include "client/classic/kit/saved_game_list.h"

namespace vastrel::client::classic {

class LoadGameScreen final : public FrontScreen {
public:
    // "Load Game" over the saved-game list folder, the saved-games folder as
    // its default.
    LoadGameScreen();
    void draw(MenuContext& menu) override;

    SavedGameList list;
};

}  // namespace vastrel::client::classic
