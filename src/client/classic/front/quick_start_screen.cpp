/*
 * Shows the race presets as pages of portraits and starts a quick game with the one the player
 * picks. A double click on a portrait and the Begin Game button both lead to start, which builds
 * the setup, applies the player's choices and hands the new game to the menu. Those choices live
 * in quickStartChoices(), shared by draw and start, and are settled against the session mods
 * counter before each use. A refusal on the way leaves its text in message, which the next frame
 * shows.
 */
#include "client/classic/front/quick_start_screen.h"

#include "client/classic/front/mods_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/session_mods_button.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/new_game/quick_start.h"
#include "client/classic/new_game/quick_start_choices.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/session_mods_counter.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/diplomacy/event_texts.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Tied to slotPlace, which lays out two columns of four; a different number needs a different
// layout there.
constexpr std::int64_t kPerPage = 8;
constexpr std::uint32_t kLabelBlue = 0x7D9FFF;
constexpr std::uint32_t kChosenOutline = 0xFFDE5A;
constexpr std::uint32_t kOutline = 0x647DC7;
constexpr std::uint32_t kGrey = 0xA0A0A0;
constexpr ImVec4 kStatusColour(1.0f, 0.45f, 0.40f, 1.0f);

// The left column's summary buttons, in menu units.
constexpr float kColumnLeft = 4;
constexpr float kButtonLeft = 2;
constexpr float kColumnWidth = 203;
constexpr float kButtonHeight = 26;

struct SlotPlace {
    float x;
    float y;
};

// Slots 0 to 3 down the left column, 4 to 7 down the right.
SlotPlace slotPlace(std::int64_t slot) {
    // Slot 5 lies at x 506 and, as the second row, at y 14 + 132 = 146. The step of 132 leaves 4
    // units between portraits 128 high.
    return {slot < 4 ? 230.0f : 506.0f, 14.0f + 132.0f * static_cast<float>(slot % 4)};
}

// A summary of the left column with its button below it, in window points.
struct ColumnButton {
    ImVec2 summary;  // left and bottom
    ImVec2 button;
    ImVec2 size;
    float wrap;
};

// Takes menu units and returns points, because the buttons are drawn through ImGui and not through
// MenuWindow. The summary is placed by its bottom edge, so a longer text grows upwards, away from
// its button.
ColumnButton columnButton(MenuWindow const& window, float summaryBottom, float buttonTop) {
    float const s = window.context.scale / window.context.pixelsPerPoint;
    return {window.toScreen(ImVec2(kColumnLeft, summaryBottom)), window.toScreen(ImVec2(kButtonLeft, buttonTop)),
            ImVec2(kColumnWidth * s, kButtonHeight * s), kColumnWidth * s};
}

}  // namespace

// A preset without an empire name is titled by its own name. The same line is shown beside the
// portrait and recorded for scripts.
std::string presetNameLine(game::RacePreset const& preset) {
    return game::empireTitle(preset.empireName.empty() ? preset.name : preset.empireName, preset.empireType);
}

// Each answer is worked out once per screen and then kept. Without rules nothing is marked as
// known, so a later call tries again.
void QuickStartScreen::workOutOffers(MenuContext const& menu) {
    if (menu.rules == nullptr) return;
    if (!computerPlayersKnown) {
        computerPlayersOffered = hasModComputerPlayers(*menu.rules);
        computerPlayersKnown = true;
    }
    if (!modOptionsKnown) {
        modOptionsOffered = hasModOptions(*menu.rules);
        modOptionsKnown = true;
    }
}

void QuickStartScreen::draw(MenuContext& menu) {
    // Filled on the first frame that has rules. The entries are indices into rules.racePresets,
    // not the presets themselves.
    if (presets.empty() && menu.rules != nullptr) presets = quickStartStyles(*menu.rules);
    MenuWindow window(menu, "##quick", "Select Empire", MenuDecoration::None);
    if (!window.open) return;
    float const s = menu.scale / menu.pixelsPerPoint;

    // The column left of the portraits' frame (217) is narrower than the
    // first line in some fonts: the lines wrap there rather than run under
    // a portrait.
    constexpr float kColumnRoom = 212;
    float const first = window.wrappedText(ImVec2(1, 43), "Choose the empire you will lead", kColumnRoom, kLabelBlue);
    // The second line sits at 59 unless the first one wrapped: a height of 14 ends at 57 and
    // leaves it there, a height of 28 moves it to 71.
    window.wrappedText(ImVec2(1, std::max(59.0f, 43 + first)), "by clicking its portrait.", kColumnRoom, kLabelBlue);

    auto const count = static_cast<std::int64_t>(presets.size());
    // Rounded up, so 17 presets make 3 pages. The minimum of 1 keeps the clamp below valid for an
    // empty list, whose range would otherwise end at -1.
    std::int64_t const pages = std::max<std::int64_t>((count + kPerPage - 1) / kPerPage, 1);
    page = std::clamp<std::int64_t>(page, 0, pages - 1);

    for (std::int64_t slot = 0; slot < kPerPage && page * kPerPage + slot < count; ++slot) {
        std::size_t const p = presets[static_cast<std::size_t>(page * kPerPage + slot)];
        // An index the rules no longer cover leaves its slot empty instead of reading past the
        // table.
        if (menu.rules == nullptr || p >= menu.rules->racePresets.size()) continue;
        game::RacePreset const& preset = menu.rules->racePresets[p];
        auto const [x, y] = slotPlace(slot);
        std::string const name = presetNameLine(preset);

        window.setCursor(ImVec2(x, y));
        // The eight buttons share one label; the preset's index keeps their ImGui ids apart.
        ImGui::PushID(static_cast<int>(p));
        // Holds the preset's index and not the slot, so the choice survives turning the page.
        if (ImGui::InvisibleButton("##portrait", ImVec2(128 * s, 128 * s))) chosen = static_cast<std::int32_t>(p);
        // This test and recordLastItem refer to the item submitted last, so both must come before
        // anything else is drawn for the slot.
        bool const doubleClicked = ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        script::recordLastItem(name);
        ImGui::PopID();

        Picture const portrait = menu.textures != nullptr ? menu.textures->racePortrait(preset.folder) : Picture{};
        window.picture(portrait, ImVec2(x, y), ImVec2(x + 128, y + 128), false);
        window.outline(ImVec2(x, y), ImVec2(x + 127, y + 127),
                       chosen == static_cast<std::int32_t>(p) ? kChosenOutline : kOutline);
        float const h = window.wrappedText(ImVec2(x + 134, y + 3), name, 134, 0xFFFFFF);
        window.wrappedText(ImVec2(x + 134, y + h + 5), preset.description, 132, kGrey, FontKind::Small);
        if (doubleClicked) {
            // start may already have handed over to the game, so the rest of the frame is skipped.
            // If it refused, the message appears in the next frame.
            start(menu, p);
            return;
        }
    }

    // The portraits of this frame are already drawn; the new page shows in the next one, after
    // being clamped again.
    if (window.upDownArrow("##pageup", ImVec2(766, 9), true, page > 0)) --page;
    if (window.upDownArrow("##pagedown", ImVec2(766, 516), false, page + 1 < pages)) ++page;

    window.statusText(message, kStatusColour);

    ColumnButton const mods = columnButton(window, 540, 562);
    if (drawSessionModsButton(menu, mods.summary, mods.button, mods.size, mods.wrap)) {
        // The way back builds a new screen, so the presets and the offers are worked out afresh
        // and no portrait is chosen. Nothing more is drawn once the front has been replaced.
        menu.setFront(makeModsScreen([] { return std::make_unique<QuickStartScreen>(); }));
        return;
    }

    workOutOffers(menu);
    QuickStartChoices& choices = quickStartChoices();
    if (computerPlayersOffered) {
        settleComputerPlayerChoice(choices, sessionModsCounter());
        std::string summary = "Computer players: " + computerPlayerLabel(*menu.rules, choices.computerPlayer);
        if (choices.seeEverything) summary += ", seeing everything";
        ColumnButton const at = columnButton(window, 468, 474);
        if (menu.computerPlayersButton(summary, at.summary.y, at.summary.x, at.button, at.size, at.wrap)) {
            computerPlayersPanel = {true, true};
        }
        if (computerPlayersPanel.open) {
            // The picker works on an optional copy; if it comes back empty, the choice becomes the
            // default computer player.
            std::optional<game::ComputerPlayer> value = choices.computerPlayer;
            ComputerPlayerPickerOptions const options{"Computer Players",
                                                      "Who plays the computer empires of the quick game?", false, "",
                                                      &choices.seeEverything};
            if (drawComputerPlayerPicker(computerPlayersPanel, menu, *menu.rules, value, options)) {
                choices.computerPlayer = value.value_or(game::ComputerPlayer{});
            }
        }
    }
    if (modOptionsOffered) {
        settleModOptionsChoice(choices, sessionModsCounter());
        // In the Computer Players button's place when that is not shown.
        ColumnButton const at =
            computerPlayersOffered ? columnButton(window, 400, 406) : columnButton(window, 468, 474);
        if (summaryButton(menu, "Mod Options", modOptionsSummary(*menu.rules, choices.modOptions), at.summary.y,
                          at.summary.x, at.button, at.size, at.wrap)) {
            modOptionsPanel = {true, true};
        }
        if (modOptionsPanel.open) drawModOptionsPanel(modOptionsPanel, menu, *menu.rules, choices.modOptions, false);
    }

    if (window.actionButton("Begin Game", true)) {
        // A negative value means that no portrait has been clicked yet.
        if (chosen >= 0) {
            start(menu, static_cast<std::size_t>(chosen));
            return;
        }
        message = kChoosePortrait;
    }
    if (window.cancelButton()) menu.showFront(FrontId::Intro);
}

// Each step that can fail comes before the music and the handover, so a refusal leaves the player
// on this screen with the reason in message.
void QuickStartScreen::start(MenuContext& menu, std::size_t presetIndex) {
    if (menu.rules == nullptr || presetIndex >= menu.rules->racePresets.size()) {
        message = kChoosePortrait;
        return;
    }
    game::Rules const& rules = *menu.rules;
    // Needed here as well: a double click leaves draw before its own call, so on the first frame
    // the offers could still be unknown.
    workOutOffers(menu);
    game::GameSetup setup = quickStartSetup(rules, rules.racePresets[presetIndex].folder, menu.seed, std::nullopt);
    QuickStartChoices& choices = quickStartChoices();
    if (computerPlayersOffered) {
        settleComputerPlayerChoice(choices, sessionModsCounter());
        // The default computer player needs no change to the setup. Any other is passed on as
        // text, and a returned text is the reason for refusing it.
        if (choices.computerPlayer != game::ComputerPlayer{}) {
            std::optional<std::string> const refused =
                parseComputerPlayerChoice(rules, setup.empires, game::computerPlayerText(choices.computerPlayer));
            if (refused) {
                message = *refused;
                return;
            }
        }
        // Outside the test above, so it applies to the default computer player too.
        setup.options.ai_sees_everything = choices.seeEverything;
    }
    if (modOptionsOffered) {
        settleModOptionsChoice(choices, sessionModsCounter());
        // Only the mod options are taken from the choices; the other options stay as
        // quickStartSetup made them.
        setup.options.mod_options = choices.modOptions.mod_options;
    }
    auto started = startNewGame(menu.rules, setup, quickStartExtras());
    if (!started.ok()) {
        message = started.error();
        return;
    }
    // Done only once the game has started, so a refused start leaves the movement lines alone.
    turnOnMovementLines(setup.options.simultaneous);
    // The game's music follows, as for a saved game opened.
    if (menu.gameMusic) menu.gameMusic();
    // Comes last, since it moves the started game out and passes control to it.
    menu.startGame(std::move(started).value());
}

}  // namespace vastrel::client::classic
