#pragma once
// Quick Start: the shortest way into a game. The player picks one of the
// data set's quick-start empires by its portrait, eight to a page, and
// presses Begin Game (or double-clicks the portrait); everything else takes
// the quick start's defaults. When the enabled mods offer computer players
// or game options, the left column offers them too, and what is chosen
// there stays for later quick games until the mods change
// (quick_start_choices.h).

#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_widgets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct RacePreset;
}

namespace vastrel::client::classic {

inline constexpr char const* kChoosePortrait = "Click a portrait to choose the empire you will lead.";

class QuickStartScreen final : public FrontScreen {
public:
    void draw(MenuContext& menu) override;
    // Builds the quick game of the preset (an index into the rules' race
    // presets) and hands its session to the context; a failure's text
    // becomes the status line and nothing starts.
    void start(MenuContext& menu, std::size_t presetIndex);

    std::vector<std::size_t> presets;  // filled on the first frame with rules
    std::int64_t page = 0;
    std::int32_t chosen = -1;
    std::string message;
    bool computerPlayersOffered = false;
    bool computerPlayersKnown = false;
    MenuPopup computerPlayersPanel;
    bool modOptionsOffered = false;
    bool modOptionsKnown = false;
    MenuPopup modOptionsPanel;

private:
    void workOutOffers(MenuContext const& menu);
};

// The line under a portrait: the empire's name (the race's when it has
// none) and its type.
[[nodiscard]] std::string presetNameLine(game::RacePreset const& preset);

}  // namespace vastrel::client::classic
