// The Victory Conditions, Game Settings and Mechanics pages of the Game
// Setup screen, and the Mechanics page's choice boxes.
#include "client/classic/front/game_setup_pages.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/session/history_files.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"

#include "game/model/empire.h"
#include "game/model/game_options.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr std::uint32_t kHeadingRgb = 0x7D9FFF;
constexpr std::uint32_t kNoteRgb = 0xA0A0A0;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;
constexpr std::uint32_t kDimRgb = 0x606060;

// Factor from page units to ImGui units, needed where a size goes directly to ImGui, as in
// drawChoiceBox.
float uiScaleOf(MenuWindow const& window) { return window.context.scale / window.context.pixelsPerPoint; }

// A number box of the Game Settings page over a 32-bit option.
void unitsBox(MenuWindow const& window, char const* id, ImVec2 p, std::int32_t& option) {
    // The stepper works on a 64-bit value, so the option is copied out and narrowed back after a
    // change. The largest number in the range, 20,000, fits easily in 32 bits.
    NumberRange const range{100, 100, 20'000};
    std::int64_t value = option;
    // The text is made from the option before the edit, so a new number appears in the next frame.
    if (window.valueStepper(id, p, 101, value, range, std::to_string(option))) {
        option = static_cast<std::int32_t>(value);
    }
}

// Pairs a label with the option it switches, so that one loop can draw the whole column of check
// boxes.
struct SettingBox {
    char const* label;
    bool* flag;  // null: shown unchecked and disabled
};

}  // namespace

void drawVictoryPage(MenuWindow const& window, game::GameOptions& options) {
    window.fittedText(ImVec2(231, 18), "Check the conditions that end the game. The game ends after the turn in which",
                      783 - 231, kHeadingRgb);
    window.fittedText(ImVec2(231, 34), "an empire meets any checked condition; the last one only delays the others.",
                      783 - 231, kHeadingRgb);
    // The rows are built anew from the options each frame, so nothing kept in a row survives
    // unless it is written back.
    std::vector<VictoryRow> rows = victoryRows(options.victory);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        VictoryRow& row = rows[r];
        float const dy = 40 * static_cast<float>(r);
        // Each row uses the same "##on" and "##value" names. The pushed index keeps their ImGui
        // ids apart; without it the rows would share one identity.
        ImGui::PushID(static_cast<int>(r));
        // The label wraps before the stepper: two lines fit in a row.
        window.checkBox("##on", ImVec2(234, 66 + dy), row.label, *row.on, true, 0, 602 - 253 - 8);
        // The check box writes through row.on and comes first, so the stepper already sees this
        // frame's click when it is given *row.on.
        if (window.valueStepper("##value", ImVec2(602, 69 + dy), 101, row.value, row.range, row.shown, *row.on,
                                row.decimals)) {
            // row.value is only the row's copy, so it is stored explicitly. The index `r` tells
            // which condition it belongs to and must stay the position in victoryRows.
            storeVictoryValue(options.victory, r, row.value);
        }
        ImGui::PopID();
    }
}

void drawGameSettingsPage(MenuWindow const& window, game::GameOptions& options, SetupPagesState& state) {
    window.fittedText(ImVec2(231, 21), "Game Master Password", 586 - 231 - 8, kHeadingRgb);
    // The password is edited in the page state, not in the game options, and ImGui masks the typed
    // characters.
    window.textBox("##master", ImVec2(586, 16), ImVec2(735, 35), state.gameMasterPassword,
                   ImGuiInputTextFlags_Password, false);
    window.fittedText(ImVec2(231, 57), "Maximum number of units allowed (in space) per player", 586 - 231 - 8,
                      kHeadingRgb);
    unitsBox(window, "##units", ImVec2(586, 52), options.max_units_per_player);
    window.fittedText(ImVec2(231, 93), "Maximum number of ships allowed per player", 586 - 231 - 8, kHeadingRgb);
    unitsBox(window, "##ships", ImVec2(586, 88), options.max_ships_per_player);

    std::array<SettingBox, 12> const settings{{
        {"Cheat codes allowed", nullptr},
        {"Team Mode", &options.team_mode},
        {"No Tactical Combat", &options.no_tactical_combat},
        {"Players can see the complete tech tree", &options.complete_tech_tree},
        {"Allow gifts/tributes", &options.allow_gifts},
        {"Allow technology gifts, tributes and trades", &options.allow_tech_trades},
        {"Allow surrender", &options.allow_surrender},
        {"Allow intelligence projects", &options.allow_intel},
        {"No Ruins", &options.no_ruins},
        {"Only breathable atmosphere", &options.only_breathable},
        {"Only home planet type", &options.only_home_type},
        {"Players can save the map during the game", &options.players_save_map},
    }};
    // Rows are 30 units apart from 126, so the twelfth sits at 456 and the "see everything" box
    // below takes the next step, 486. One more setting would land on that box.
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // checkBox needs a bool to refer to even for an entry without an option. This one is made
        // afresh as false on each pass, so such an entry stays unchecked.
        bool never = false;
        ImGui::PushID(static_cast<int>(i));
        bool* const flag = settings[i].flag != nullptr ? settings[i].flag : &never;
        window.checkBox("##setting", ImVec2(234, 126 + 30 * static_cast<float>(i)), settings[i].label, *flag,
                        settings[i].flag != nullptr);
        ImGui::PopID();
    }

    if (state.computerPlayersOffered) {
        window.checkBox("##seeall", ImVec2(234, 486), "Computer players see everything", options.ai_sees_everything);
        if (window.button(ImVec2(544, 506), ImVec2(784, 531), "Computer Player Limits", true)) {
            // The click only marks the panel's record in the state; the panel itself is not drawn
            // by this page.
            state.computerPlayerLimits = {true, true};
        }
    }
    // The offer is tested first, so without it the button is not even drawn.
    if (state.modOptionsOffered && window.button(ImVec2(300, 506), ImVec2(530, 531), "Mod Options", true)) {
        state.modOptions = {true, true};
    }
}

// Returns true in the frame in which Restore Defaults is clicked. The page resets nothing itself;
// the other edits go directly into the form and the state.
bool drawMechanicsPage(MenuWindow const& window, NewGameForm& form, SetupPagesState& state) {
    game::GameOptions& options = form.options;
    window.text(ImVec2(231, 21), "Play Style", kHeadingRgb);
    window.outline(ImVec2(232, 32), ImVec2(783, 141), 0x647EC7);
    std::array<std::string_view, 1> const hotseat{"All players take their turns on this computer."};
    // Hotseat is drawn selected and the other play style disabled, both as constants, so neither
    // result is used.
    drawChoiceBox(window, "##hotseat", 37, "Hotseat", hotseat, true, true);
    std::array<std::string_view, 1> const machines{
        "Each player plays on a computer of their own (set up from Multiplayer on the intro)."};
    drawChoiceBox(window, "##machines", 81, "Different Machines", machines, false, false);

    window.text(ImVec2(231, 163), "Turn Style", kHeadingRgb);
    window.outline(ImVec2(232, 174), ImVec2(783, 313), 0x647EC7);
    std::array<std::string_view, 1> const turnBased{
        "Players move one after another; orders are carried out as they are given."};
    // One flag drives both turn styles, which makes them a pair of which one is selected. Clicking
    // the selected box just writes the same value again.
    if (drawChoiceBox(window, "##turnbased", 179, "Turn Based Movement", turnBased, !options.simultaneous, true)) {
        options.simultaneous = false;
    }
    std::array<std::string_view, 3> const simultaneous{
        "Every player gives orders for the turn, then all of them are carried out",
        "together, day by day through the month. Battles are resolved without", "tactical combat."};
    if (drawChoiceBox(window, "##simultaneous", 223, "Simultaneous Movement", simultaneous, options.simultaneous,
                      true)) {
        options.simultaneous = true;
    }

    window.text(ImVec2(231, 335), "Multiplayer Game Filename", kHeadingRgb);
    window.textBox("##mpfile", ImVec2(232, 346), ImVec2(431, 365), state.multiplayerFileName, 0, false);
    window.text(ImVec2(484, 335), "Save Game Directory Path", kHeadingRgb);
    // The path is converted to UTF-8 each frame for the box to show; nothing is written back from
    // `folder`.
    std::string folder = core::pathToUtf8(savedGamesFolder());
    window.textBox("##savedir", ImVec2(484, 346), ImVec2(783, 365), folder, 0, false);

    static constexpr std::array<char const*, 6> kAutosave{"None",          "Every Turn",    "Every 2 Turns",
                                                          "Every 3 Turns", "Every 5 Turns", "Every 10 Turns"};
    window.text(ImVec2(231, 387), "Autosave Frequency", kHeadingRgb);
    // The option counts turns while the list counts rows: "Every 5 Turns" is row 4. Any change to
    // the labels must be matched in autosaveRow and autosaveTurnsOfRow.
    int autosave = autosaveRow(options.autosave_turns);
    if (window.rowList("##autosave", ImVec2(232, 398), ImVec2(431, 517), autosave, kAutosave)) {
        options.autosave_turns = autosaveTurnsOfRow(autosave);
    }

    static constexpr std::array<char const*, 3> kConnections{"Manual File Moving", "TCP/IP Host", "TCP/IP Player"};
    window.text(ImVec2(484, 387), "Connection Type", kHeadingRgb);
    // The row starts at 0 in every frame and is not stored, so the list shows its first entry.
    int connection = 0;
    window.rowList("##connection", ImVec2(484, 398), ImVec2(683, 477), connection, kConnections, false);

    // Two or more human empires bring up the hotseat note; none or one gives the pointer to
    // Multiplayer.
    auto const humans = std::count_if(form.empires.begin(), form.empires.end(),
                                      [](game::EmpireSetup const& empire) { return empire.kind == game::kEmpireHuman; });
    window.wrappedText(ImVec2(484, 484),
                       humans > 1 ? "Several human players: each plays their turn in order on this computer."
                                  : "Network and e-mail games: Multiplayer on the intro.",
                       300, kNoteRgb);
    return window.button(ImVec2(604, 506), ImVec2(784, 531), "Restore Defaults", true);
}

// An ImGui selectable without visible text takes the click for the whole box, and the icon, title
// and lines are then drawn over it at positions counted from `y`. Returns true only in the frame
// of a click on an enabled box.
bool drawChoiceBox(MenuWindow const& window, char const* id, float y, std::string_view title,
                   std::span<std::string_view const> lines, bool selected, bool enabled) {
    float const s = uiScaleOf(window);
    // Every box names its selectable "##choice", so `id` must differ between the boxes of a page.
    ImGui::PushID(id);
    ImGui::BeginDisabled(!enabled);
    window.setCursor(ImVec2(233, y));
    // 18 units for the title and margins plus 16 a line: 34 for one line, 66 for three. The frames
    // drawn around the boxes must leave room for this.
    float const height = 16 * static_cast<float>(lines.size()) + 18;
    // The selectable is always told it is unselected, so it draws no lasting highlight; the on/off
    // icon shows the state instead.
    bool const clicked = ImGui::Selectable("##choice", false, 0, ImVec2(548 * s, height * s));
    // This must directly follow the selectable, because it records the last item. The title is
    // given since the item's own label is hidden.
    script::recordLastItem(title);
    ImGui::EndDisabled();
    ImGui::PopID();
    window.onOffIcon(ImVec2(241, y + 9), selected, enabled);
    window.text(ImVec2(253, y + 4), title, enabled ? kWhiteRgb : kDimRgb);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        window.fittedText(ImVec2(266, y + 21 + 16 * static_cast<float>(i)), lines[i], 783 - 266 - 4,
                          enabled ? kNoteRgb : kDimRgb);
    }
    return clicked && enabled;
}

}  // namespace vastrel::client::classic
