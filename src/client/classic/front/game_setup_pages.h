#pragma once
// The six option pages of the Game Setup screen (events, technology, player
// settings, victory conditions, game settings and mechanics), drawn inside
// the screen's menu window when current, each editing the form's options in
// place; and the rules of what their lists show for values the widgets
// themselves cannot make. The pages decide no rule of the game: whatever
// they store is checked when the game is built.

#include "client/classic/front/menu_widgets.h"
#include "client/classic/kit/number_fields.h"
#include "client/classic/new_game/new_game_form.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameOptions;
struct VictoryConditions;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class MenuWindow;

// What the pages show beside the options, and the panels they open; owned
// by the screen.
struct SetupPagesState {
    std::string gameMasterPassword;   // shown, never set here
    std::string multiplayerFileName;  // shown, never set here
    bool computerPlayersOffered = false;
    bool modOptionsOffered = false;
    MenuPopup computerPlayerLimits;
    MenuPopup modOptions;
};

// Events: a row per random event of the data set, in its order.
struct EventRow {
    std::string title;     // the first message's title, else the event's type
    std::string severity;  // as written
    bool lit = false;      // events are on and this one may strike
};
[[nodiscard]] std::vector<EventRow> eventRows(game::Rules const& rules, game::GameOptions const& options);
// "{} of {}" possible events, or "none: events are off".
[[nodiscard]] std::string possibleEventsText(game::Rules const& rules, game::GameOptions const& options);

// Technology: the areas in the order shown (by name, letters and digits
// only, capitals lowered; the data set's order among equals).
[[nodiscard]] std::vector<std::size_t> techAreaOrder(game::Rules const& rules);
// Whether the area shows as allowed: always for one that cannot be
// removed, else its entry (missing entries allowed).
[[nodiscard]] bool techAreaShownAllowed(game::Rules const& rules, game::GameOptions const& options,
                                        std::size_t area);
// One entry per area in the data set's order: allowed for every area that
// cannot be removed, else the area's entry of `shown`.
void storeTechAreas(game::Rules const& rules, game::GameOptions& options, std::vector<bool> const& shown);
void allowAllTechAreas(game::Rules const& rules, game::GameOptions& options);
void removeAllTechAreas(game::Rules const& rules, game::GameOptions& options);

// The row a list shows for a stored value, and what choosing a row stores.
[[nodiscard]] int startingResourcesRow(game::GameOptions const& options);
void chooseStartingResources(game::GameOptions& options, int row);
[[nodiscard]] int startingPlanetsRow(std::int32_t planets);
[[nodiscard]] std::int32_t startingPlanetsOfRow(int row);
[[nodiscard]] int racialPointsRow(std::int32_t points);
[[nodiscard]] std::int32_t racialPointsOfRow(int row);
[[nodiscard]] int autosaveRow(std::int32_t turns);
[[nodiscard]] std::int32_t autosaveTurnsOfRow(int row);

// Victory conditions: the six rows as edited, rebuilt from the options.
struct VictoryRow {
    std::string_view label;
    bool* on = nullptr;
    std::int64_t value = 0;
    NumberRange range;
    std::int32_t decimals = 0;
    std::string shown;
};
[[nodiscard]] std::vector<VictoryRow> victoryRows(game::VictoryConditions& victory);
// Writes a row's edited value back to its condition.
void storeVictoryValue(game::VictoryConditions& victory, std::size_t row, std::int64_t value);
// A number of turns as years with one decimal: 100 reads "10.0".
[[nodiscard]] std::string yearsText(std::int64_t turns);

void drawEventsPage(MenuWindow const& window, game::Rules const& rules, game::GameOptions& options);
void drawTechnologyPage(MenuWindow const& window, game::Rules const& rules, game::GameOptions& options);
void drawPlayerSettingsPage(MenuWindow const& window, game::GameOptions& options);
void drawVictoryPage(MenuWindow const& window, game::GameOptions& options);
void drawGameSettingsPage(MenuWindow const& window, game::GameOptions& options, SetupPagesState& state);
// True when Restore Defaults was pressed; the screen resets the form.
[[nodiscard]] bool drawMechanicsPage(MenuWindow const& window, NewGameForm& form, SetupPagesState& state);

// One choice of the Mechanics page: a framed selectable row at y with a
// radio mark, the title and its lines of description; true when clicked
// while enabled. Recorded for scripts under the title.
bool drawChoiceBox(MenuWindow const& window, char const* id, float y, std::string_view title,
                   std::span<std::string_view const> lines, bool selected, bool enabled);

}  // namespace vastrel::client::classic
