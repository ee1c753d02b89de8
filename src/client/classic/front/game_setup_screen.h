#pragma once
// The Game Setup front screen, on which a player sets up a new game on this
// computer over eight pages and begins it; Cancel returns to the intro with
// the form kept for the next visit (kept_new_game_form.h). The screen
// itself is private to its file: it is made here, by the front screens'
// factory and by the Mods screen returning to it.

#include "client/classic/front/front_screen.h"
#include "client/classic/new_game/new_game_form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The pages in the order of their buttons.
enum class GameSetupPage : std::int32_t {
    Quadrant = 0,
    Events = 1,
    Technology = 2,
    PlayerSettings = 3,
    Players = 4,
    VictoryConditions = 5,
    GameSettings = 6,
    Mechanics = 7,
};

inline constexpr std::array<char const*, 8> kGameSetupPageNames{
    "Quadrant", "Events", "Technology", "Player Settings", "Players", "Victory Conditions", "Game Settings",
    "Mechanics"};

// The screen with its initial page text; nothing else happens until its
// first draw. "empire" and "empire:PAGE" open the Empire Setup dialog on a
// new empire; any other text names a page (see initialSetupPage).
[[nodiscard]] std::unique_ptr<FrontScreen> makeGameSetupScreen(std::string_view initialPage);
// The initial page text of a Game Setup screen; none for any other screen.
[[nodiscard]] std::optional<std::string> gameSetupInitialPage(FrontScreen const* screen);

// What an initial page text asks for.
struct InitialSetupPage {
    GameSetupPage page = GameSetupPage::Players;
    bool empireSetup = false;  // the Empire Setup dialog on a new empire
    std::string empirePage;    // the dialog's page by name; empty: its first
};
// Texts longer than five bytes beginning "empire" open the dialog (its page
// after the first ":"); others are normalised (capitals lowered, only
// letters and digits kept) and matched against the page names: first an
// equal name, then one it begins; Players when nothing matches.
[[nodiscard]] InitialSetupPage initialSetupPage(std::string_view text);

// The summary line under the pages: the empires listed, the random ones
// asked for, the systems and, with several humans, hotseat.
[[nodiscard]] std::string setupSummary(game::Rules const& rules, NewGameForm const& form);

}  // namespace vastrel::client::classic
