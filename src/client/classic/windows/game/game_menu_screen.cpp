// The Game Menu's window: its place, its two frames, the eleven buttons with
// their rules, Escape, and the popups drawn in their fixed order.

#include "client/classic/windows/game/game_menu_screen.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <array>

namespace vastrel::client::classic {
namespace {

// Draws the menu as one borderless window with two painted frames and places the buttons from a
// table. Each frame, draw sets up the window, lets drawButtons act on a press, reads Escape and
// then draws the popups. A press either opens a popup and leaves the menu standing, or opens
// another screen and returns Press::Close. The result of draw tells the caller whether the menu
// stays: false after such a press, after Close or after Escape.
constexpr float kMenuWidth = 173;
constexpr float kMenuHeight = 376;
// The figures fit together: the last upper button ends at 282 + 26 = 308, 12 above this edge, and
// "Learn" ends at 338 + 26 = 364, 12 above the menu's 376. Moving a button means checking both
// frames.
constexpr float kUpperFrameHeight = 320;
constexpr float kLowerFrameTop = 326;
constexpr ImVec2 kButtonSize(149, 26);
// The same 12 is left on the right: 173 - 12 - 149 = 12.
constexpr float kButtonX = 12;

enum class Button : std::uint8_t {
    New,
    Load,
    SaveGame,
    SaveMap,
    SaveEmpire,
    Players,
    Options,
    DeleteGame,
    Quit,
    Close,
    Learn,
};

// One row of the table below. y is in classic pixels from the window's top and is scaled only when
// drawn.
struct MenuButton {
    Button button;
    char const* label;
    float y;
};

// Rows in the upper frame are 30 apart, a button's 26 and a gap of 4. drawButtons goes by the
// Button value and not by position, so rows can be reordered without touching its switch.
constexpr std::array<MenuButton, 11> kButtons{{
    {Button::New, "New", 12},
    {Button::Load, "Load", 42},
    {Button::SaveGame, "Save Game", 72},
    {Button::SaveMap, "Save Map", 102},
    {Button::SaveEmpire, "Save Empire", 132},
    {Button::Players, "Players", 162},
    {Button::Options, "Options", 192},
    {Button::DeleteGame, "Delete Game", 222},
    {Button::Quit, "Quit", 252},
    {Button::Close, "Close", 282},
    {Button::Learn, "Learn", 338},
}};

bool isPbemTurn(ClassicSession const& session) noexcept {
    // Both parts are needed: a play-by-e-mail session with no turn open is saved through the
    // ordinary Save Game screen.
    return session.mode == SessionMode::PlayByEmail && session.pbemTurn.has_value();
}

// Why a greyed button is greyed, told while the pointer rests on it.
constexpr char const* kSaveMapNeedsOption =
    "Saving the map needs the setup option \"Players can save the map during the game\", which this game was "
    "made without.";

void whyGreyed(Button button, UiContext const& ui) {
    // The text explains a missing game option, so it is held back when the real cause is that
    // there is no session. A greyed "Learn" gets no tooltip.
    if (button != Button::SaveMap || ui.session == nullptr) return;
    // ImGui does not report disabled items as hovered unless asked to. The question concerns the
    // last item drawn, so whyGreyed has to be called right after the button.
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24);
    ImGui::TextUnformatted(kSaveMapNeedsOption);
    ImGui::PopTextWrapPos();
    script::recordLastItem(kSaveMapNeedsOption);
    ImGui::EndTooltip();
}

bool enabled(Button button, UiContext const& ui) {
    switch (button) {
    case Button::SaveMap: return ui.session != nullptr && ui.session->state.options.players_save_map;
    case Button::Learn: return ui.learningContent != nullptr;
    default: return true;
    }
}

}  // namespace

// The reserve is well above the 64 characters the field takes, so typing does not move the text to
// a new buffer and leave an unwiped copy in the old one.
GameMenuScreen::GameMenuScreen() { masterPassword.reserve(256); }

GameMenuScreen::~GameMenuScreen() { forgetMasterPassword(); }

GameMenuScreen::Press GameMenuScreen::drawButtons(UiContext& ui) {
    Painter const painter = ui.painter();
    ImVec2 const corner = ImGui::GetWindowPos();
    float const s = painter.uiScale();
    Press press = Press::None;
    for (MenuButton const& each : kButtons) {
        // Positions are absolute, taken from the window's corner, so ImGui's own line spacing
        // plays no part in the layout.
        ImGui::SetCursorScreenPos(ImVec2(corner.x + kButtonX * s, corner.y + each.y * s));
        bool const usable = enabled(each.button, ui);
        if (!classicButton(painter, each.label, kButtonSize, ButtonStyle::Plain, false, usable)) {
            // This branch covers every button not pressed in this frame; only those that are
            // greyed go on to the tooltip.
            if (!usable) whyGreyed(each.button, ui);
            continue;
        }
        playKitSound("button");
        switch (each.button) {
        case Button::New: openBox(kNewGameBox); break;
        case Button::Load:
            ui.openScreen(ScreenId::LoadGame, ScreenArgs{});
            press = Press::Close;
            break;
        case Button::SaveGame:
            // An open play-by-e-mail turn is saved on the spot, before the box opens, so that
            // turnMessage is ready when it is drawn. Other games go to the Save Game screen, and
            // the menu closes.
            if (ui.session != nullptr && isPbemTurn(*ui.session)) {
                saveTurn(*ui.session);
                openBox(kTurnSavedBox);
            } else {
                ui.openScreen(ScreenId::SaveGame, ScreenArgs{});
                press = Press::Close;
            }
            break;
        case Button::SaveMap:
            // Run ahead of the popup so that it opens with a fresh name and no message from an
            // earlier save.
            if (ui.session != nullptr) startMapSave(*ui.session);
            ImGui::OpenPopup(kSaveMapPopup);
            break;
        case Button::SaveEmpire: openBox(kSaveDesignsBox); break;
        case Button::Players:
            if (ui.session == nullptr) break;
            // A session with a master verifier asks for the password first, with any earlier text
            // wiped. Otherwise the page opens at once. Both ways fill the switches through
            // openPlayersPage before the page is shown.
            if (!ui.session->masterVerifier.empty()) {
                forgetMasterPassword();
                ImGui::OpenPopup(kMasterPasswordPopup);
            } else {
                openPlayersPage(*ui.session);
                ImGui::OpenPopup(kPlayersPopup);
            }
            break;
        case Button::Options:
            ui.openScreen(ScreenId::Options, ScreenArgs{});
            press = Press::Close;
            break;
        case Button::DeleteGame: {
            ScreenArgs args;
            // Deleting shares the LoadGame screen with "Load"; this index is all that tells the
            // two requests apart.
            args.index = 1;
            ui.openScreen(ScreenId::LoadGame, std::move(args));
            press = Press::Close;
            break;
        }
        case Button::Quit: ImGui::OpenPopup(kQuitGameBox); break;
        case Button::Close: press = Press::Close; break;
        case Button::Learn:
            ui.openScreen(ScreenId::Learn, ScreenArgs{});
            press = Press::Close;
            break;
        }
    }
    return press;
}

bool GameMenuScreen::draw(UiContext& ui) {
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const x = (static_cast<float>(layout.width) - kMenuWidth) / 2;
    // Only the upper frame is centred, and the lower one hangs below it. On an 800 by 600 layout x
    // is (800 - 173) / 2 = 313.5 and y is (600 - 320) / 2 = 140.
    float const y = (static_cast<float>(layout.height) - kUpperFrameHeight) / 2;
    ImGui::SetNextWindowPos(painter.toScreen(x, y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(kMenuWidth * s, kMenuHeight * s), ImGuiCond_Always);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                   painter.windowFlags;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const shown = ImGui::Begin("Game Menu", nullptr, flags);
    // Begin has taken the padding and border by now. Popping them here keeps the zero values away
    // from the popups drawn inside this window.
    ImGui::PopStyleVar(2);
    if (!shown) {
        // ImGui wants End after Begin even when Begin returned false. Returning true keeps the
        // menu open, since being hidden is no request to close.
        ImGui::End();
        return true;
    }
    if (ImGui::IsWindowAppearing() && !ui.behindTopWindow) ImGui::SetWindowFocus();
    ImVec2 const corner = ImGui::GetWindowPos();
    ImVec2 const size = ImGui::GetWindowSize();
    ui.tagWindow(corner, ImVec2(corner.x + size.x, corner.y + size.y));
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    // The window has no background of its own, so the frames are painted here, ahead of the
    // buttons that must lie on top of them.
    painter.drawFrame(drawList, ClassicRect{x, y, x + kMenuWidth, y + kUpperFrameHeight}, nullptr, 0, false);
    painter.drawFrame(drawList, ClassicRect{x, y + kLowerFrameTop, x + kMenuWidth, y + kMenuHeight}, nullptr, 0, false);

    Press const press = drawButtons(ui);
    // Read before drawPopups on purpose: a popup that closes itself on Escape would no longer
    // count as open afterwards, and the same key press would then close the menu too. A menu
    // behind another window ignores the key.
    bool const escape = !ui.behindTopWindow && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
                        !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) &&
                        ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    // Drawn inside the menu's window, before End, so that the ids match those opened by
    // drawButtons.
    drawPopups(ui);
    ImGui::End();
    return press != Press::Close && !escape;
}

std::unique_ptr<Screen> makeGameMenuScreen(ScreenId /*id*/, ScreenArgs /*args*/) {
    return std::make_unique<GameMenuScreen>();
}

}  // namespace vastrel::client::classic
