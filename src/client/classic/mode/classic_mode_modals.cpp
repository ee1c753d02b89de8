// The classic mode's modal windows over the game and the front screens: the
// data-error reports, the turn's message boxes, "Game Completed", the combat
// notice, the quit question, the turn's progress and the imported-game
// notice, and the focus kept on the front classic window. In the no-box
// mode a box is a log line, answered as its reader would.
#include "client/classic/mode/classic_mode_object.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/main_window/battle_notice.h"
#include "client/classic/main_window/main_window_frame.h"
#include "client/classic/mode/classic_mode_boxes.h"
#include "client/classic/session/quit_warning.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

namespace vastrel::client {
namespace {

using classic::ScreenId;

constexpr char const* kCompletedText =
    "Every player has played the last turn: the game is over. The scores stand as the last turn left them.";
constexpr char const* kQuitText = "End this game and quit Vastrel? Anything not saved is lost.";

// The classic screen's width and height.
struct BoxPlace {
    float width = 0;
    float high = 0;
};

// The size is in classic pixels, before any scaling. Callers centre a box in these units and only
// then apply the scale or screenPoint.
BoxPlace layoutBox() {
    classic::ClassicLayout const& layout = classic::classicLayout(classic::smallScreenLayout());
    return BoxPlace{static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

// The drawing methods call this in every frame in which their box is due, so an open popup is left
// alone and only a closed one is opened.
void openOnce(char const* id) {
    if (!ImGui::IsPopupOpen(id)) ImGui::OpenPopup(id);
}

// The width of a fixed-width box that follows its content's height.
void boxWidth(float width) { ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, FLT_MAX)); }

// One button over the whole width, `high` high at least.
bool wideButton(char const* label, float high) {
    // The frame height is the lower limit, so large text still fits the button.
    bool const pressed = ImGui::Button(label, ImVec2(ImGui::GetContentRegionAvail().x,
                                                     std::max(ImGui::GetFrameHeight(), high)));
    // Has to follow the button directly, since it records the item drawn last.
    script::recordLastItem(label);
    return pressed;
}

}  // namespace

// Sets the place and width of the next window, so it must be called just before that window
// begins. The width is in classic pixels: 340 at scale 2 is 680 before it is widened for the text.
void placeCentredBox(ClassicViewport const& viewport, float width, float textScale) {
    BoxPlace const screen = layoutBox();
    // The pivot of one half puts the middle of the box on the middle of the screen, so its height
    // need not be known beforehand.
    ImGui::SetNextWindowPos(screenPoint(viewport, std::floor(screen.width / 2), std::floor(screen.high / 2)),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    boxWidth(widened(width * viewport.scale, textScale));
}

// Gives no value until the reader answers, by key or by button. A button pressed in the same frame
// as a key wins, as it is looked at later.
std::optional<bool> yesNoButtons(float scale) {
    std::optional<bool> answer = classic::yesNoKeys();
    // The two buttons share what the gap leaves: 320 wide with a gap of 8 gives 156 each.
    float const half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    ImVec2 const button(half, std::max(ImGui::GetFrameHeight(), 28 * scale));
    if (ImGui::Button("Yes", button)) answer = true;
    script::recordLastItem("Yes");
    ImGui::SameLine();
    if (ImGui::Button("No", button)) answer = false;
    script::recordLastItem("No");
    return answer;
}

// Shows the reports one at a time, the first in the queue in front. It places itself by the menu's
// origin and scale rather than by the viewport's.
void ClassicMode::drawDataErrors(classic::MenuContext const& menu) {
    if (dataErrors.empty()) return;
    if (classic::noBoxes()) {
        for (DataErrorReport const& report : dataErrors) classic::logNoBox(report.name + " Errors", report.path);
        dataErrors.clear();
        return;
    }
    DataErrorReport const& report = dataErrors.front();
    // Dear ImGui takes the id from the part after ###, so every report uses the same popup
    // whatever its title says.
    std::string const title = core::format("{} Errors: {}###dataerrors", report.name, report.path);
    openOnce(title.c_str());
    BoxPlace const screen = layoutBox();
    float const s = menu.scale;
    // On a screen 1024 wide the left edge comes to (1024 - 560) / 2 = 232 classic pixels, which
    // are then scaled.
    ImGui::SetNextWindowPos(ImVec2(menu.originX + std::floor((screen.width - 560) / 2) * s,
                                   menu.originY + std::floor((screen.high - 400) / 2) * s));
    ImGui::SetNextWindowSize(ImVec2(560 * s, 400 * s));
    ImGui::PushFont(fonts.body, kClassicTextPixels * s);
    bool closed = false;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr, kFixedBoxFlags)) {
        ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true);
        float const button = std::max(ImGui::GetFrameHeight(), 28 * s);
        // The list takes the height that the button and the gap above it leave, so the button
        // stays in view however long the report is.
        float const listHigh = ImGui::GetContentRegionAvail().y - button - ImGui::GetStyle().ItemSpacing.y;
        if (ImGui::BeginChild("##errors", ImVec2(0, std::max(listHigh, 1.0f)), ImGuiChildFlags_Borders)) {
            for (std::string const& line : report.lines) ImGui::TextWrapped("%s", line.c_str());
        }
        // EndChild is due whatever BeginChild returned, while EndPopup below is due only when the
        // popup began.
        ImGui::EndChild();
        // The button stands first in the condition: the other way round, a confirming key would
        // keep it from being drawn in that frame.
        closed = wideButton("Close", 28 * s) || classic::confirmKeys();
        ImGui::PopItemFlag();
        if (closed) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    ImGui::PopFont();
    // The next report shows in the next frame.
    if (closed) dataErrors.pop_front();
}

// Works through the queue one box at a time: OK removes the first notice and the next one opens in
// a later call. Without boxes the whole queue is logged and emptied at once.
void ClassicMode::drawMessageBox() {
    if (messageBoxes.empty()) return;
    if (classic::noBoxes()) {
        for (classic::TurnMessage const& notice : messageBoxes) classic::logNoBox(notice.title, notice.text);
        messageBoxes.clear();
        return;
    }
    classic::TurnMessage const& notice = messageBoxes.front();
    // The fixed id after ### lets notices with different titles follow each other in one popup.
    std::string const title = notice.title + "###messagebox";
    openOnce(title.c_str());
    BoxPlace const screen = layoutBox();
    float const s = viewport_.scale;
    // The top edge lies 70 classic pixels above the middle: on a screen 768 high that is 384 - 70
    // = 314.
    ImGui::SetNextWindowPos(
        screenPoint(viewport_, std::floor((screen.width - 340) / 2), std::floor(screen.high / 2 - 70)));
    boxWidth(340 * s);
    ImGui::PushFont(fonts.body, kClassicTextPixels * s);
    bool done = false;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr, kBoxFlags)) {
        ui_->coverWindow();
        ImGui::TextWrapped("%s", notice.text.c_str());
        script::recordLastItem(notice.text);
        done = ImGui::Button("OK", ImVec2(320 * s, 28 * s));
        script::recordLastItem("OK");
        // Asked after the button has been recorded, so the key check cannot come between the two.
        done = done || classic::confirmKeys();
        if (done) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    ImGui::PopFont();
    if (done) messageBoxes.pop_front();
}

bool ClassicMode::gameCompleted() const {
    if (!session_) return false;
    game::GameState const& state = session_->state;
    // All three must hold: turns not played at the same time, the game over, and a last turn that
    // is not 0. A game that is over with last_turn at 0 does not count.
    return !state.options.simultaneous && state.game_over != 0 && state.last_turn != 0;
}

void ClassicMode::drawGameCompleted() {
    constexpr char const* kTitle = "Game Completed###gamecompleted";
    if (classic::noBoxes()) {
        classic::logNoBox("Game Completed", "Every player has played the last turn.");
        // The same flag that OK sets below, so the mode without boxes leaves the game as a reader
        // would.
        ui_->leaveToMainMenu = true;
        return;
    }
    openOnce(kTitle);
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 340, textScale);
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    if (ImGui::BeginPopupModal(kTitle, nullptr, kBoxFlags)) {
        ui_->coverWindow();
        ImGui::TextWrapped("%s", kCompletedText);
        script::recordLastItem(kCompletedText);
        if (wideButton("OK", 28 * s) || classic::confirmKeys()) {
            ImGui::CloseCurrentPopup();
            ui_->leaveToMainMenu = true;
        }
        ImGui::EndPopup();
    }
    ImGui::PopFont();
}

// Takes a waiting battle from its notice to its combat window. The caller must make sure that
// battleQuestion holds a value, as it is read here without a test. While the notice is up the
// method ends early; once it is answered, or when none is due, the window is opened.
void ClassicMode::battleNotice() {
    game::BattleQuestion const& question = *session_->battleQuestion;
    bool const ground = classic::isGroundBattle(question);
    classic::BattleKey const key = classic::battleKey(question);
    // One question stands over many frames. Its key lets the choice for or against a notice be
    // made once, so a notice already answered does not come back for the same battle.
    if (lastBattleKey_ != key) {
        lastBattleKey_ = key;
        battleNoticeShown_ = classic::announcesBattle(question, session_->state);
    }
    if (battleNoticeShown_ && classic::noBoxes()) {
        game::System const* const system =
            classic::battleState(question, session_->state).findSystem(question.location.system);
        classic::logNoBox("Combat", system != nullptr ? system->name : std::string("?"));
        // Cleared at once, so the combat window can be asked for in this same call.
        battleNoticeShown_ = false;
    } else if (battleNoticeShown_) {
        constexpr char const* kTitle = "Combat##battlenotice";
        openOnce(kTitle);
        BoxPlace const screen = layoutBox();
        float const s = viewport_.scale;
        // Not rounded down, unlike other boxes here: on 1024 by 768 the corner is at (385.5, 309).
        ImGui::SetNextWindowPos(screenPoint(viewport_, (screen.width - 253) / 2, (screen.high - 150) / 2));
        ImGui::SetNextWindowSize(ImVec2(253 * s, 150 * s));
        ImGui::PushFont(fonts.body, kClassicTextPixels * s);
        if (ImGui::BeginPopupModal(kTitle, nullptr, kFixedBoxFlags)) {
            ui_->coverWindow();
            battleNoticeUp_ = true;
            std::string const title = classic::battleNoticeTitle(question, session_->state);
            // A long system name goes on to the next line, never past the edge.
            ImGui::TextWrapped("%s", title.c_str());
            script::recordLastItem(title);
            game::GameState const& seen = classic::battleState(question, session_->state);
            for (game::EmpireId const side : question.sides) {
                game::Empire const* const empire = seen.findEmpire(side);
                // A side whose empire is not in the battle's state gets no row.
                if (empire == nullptr) continue;
                Picture const emblem =
                    textures ? textures->raceEmblem(empire->race.style, false) : Picture{};
                ui_->image(emblem, ImVec2(20, 14));
                ImGui::SameLine(0, 5 * s);
                ImGui::PushStyleColor(ImGuiCol_Text, classic::empireColor(seen, side));
                ImGui::TextUnformatted(empire->name.c_str());
                ImGui::PopStyleColor();
            }
            // The button keeps to the foot of the box: at scale 1 and 150 high it starts at 114.
            // When the sides already reach further down, it simply follows them.
            float const bottom = ImGui::GetWindowHeight() - 36 * s;
            if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
            bool const begin = ImGui::Button("Begin", ImVec2(ImGui::GetContentRegionAvail().x, 26 * s));
            script::recordLastItem("Begin");
            if (begin || classic::confirmKeys()) {
                ImGui::CloseCurrentPopup();
                battleNoticeShown_ = false;
            }
            ImGui::EndPopup();
        }
        ImGui::PopFont();
    }
    if (battleNoticeShown_) return;
    // A battle the strategic window handed over in this frame is fought in
    // the window it went to, not asked about again.
    if (session_->tacticalBattle) return;
    ScreenId const window = ground ? ScreenId::GroundCombat : ScreenId::StrategicCombat;
    // A window asked for earlier may still be waiting in the queue. Without this look it would be
    // queued again on each call until it opens.
    bool const asked = std::ranges::any_of(pendingOpens_, [window](auto const& open) { return open.first == window; });
    if (windows_.contains(window) || asked) return;
    classic::ScreenArgs args;
    args.index = ground ? classic::kWaitingGroundBattle : classic::kWaitingSpaceBattle;
    ui_->openScreen(window, std::move(args));
}

void ClassicMode::drawQuitQuestion() {
    constexpr char const* kTitle = "Quit###quitquestion";
    openOnce(kTitle);
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 320, textScale);
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    if (ImGui::BeginPopupModal(kTitle, nullptr, kBoxFlags)) {
        ui_->coverWindow();
        // A host's players lose their game with his: the question names those
        // connected now.
        std::string const warning = session_ ? classic::hostQuitWarning(*session_) : std::string();
        std::string const text = warning.empty() ? std::string(kQuitText) : std::string(kQuitText) + " " + warning;
        ImGui::TextWrapped("%s", text.c_str());
        script::recordLastItem(text);
        // No answer leaves the question up for the next frame. No only takes it away, while Yes
        // also sets quitProgram.
        std::optional<bool> const answer = yesNoButtons(s);
        if (answer) {
            ImGui::CloseCurrentPopup();
            quitAsked_ = false;
            if (*answer) ui_->quitProgram = true;
        }
        ImGui::EndPopup();
    }
    ImGui::PopFont();
}

// Needs a session, which it reads without a test. It shows how far the job has come and takes no
// input from the player.
void ClassicMode::drawProgress() {
    classic::pointers().request(classic::PointerKind::Busy);
    auto const [done, total] = session_->jobProgress();
    float const fraction = progressFraction(done, total);
    BoxPlace const screen = layoutBox();
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    ImGui::SetNextWindowPos(
        screenPoint(viewport_, std::floor((screen.width - 300) / 2), std::floor((screen.high - 76) / 2)));
    boxWidth(widened(300 * s, textScale));
    // The exchange is false in the first frame only, so the window takes the focus once and does
    // not pull it back in every frame.
    if (!std::exchange(progressShown_, true)) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    if (ImGui::Begin("Progress###progress", nullptr, kFlags)) {
        constexpr char const* kText = "Processing the turn";
        float const textWide = ImGui::CalcTextSize(kText).x;
        // Centres the words but never starts left of the cursor: 140 wide in a window of 300 they
        // start at 80.
        ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), (ImGui::GetWindowWidth() - textWide) / 2));
        ImGui::TextUnformatted(kText);
        ImGui::Spacing();
        ImVec2 const at = ImGui::GetCursorScreenPos();
        ImVec2 const size(ImGui::GetContentRegionAvail().x, 16 * s);
        ImVec2 const end(at.x + size.x, at.y + size.y);
        ImDrawList* const drawList = ImGui::GetWindowDrawList();
        // Dear ImGui's usual colour order is alpha, blue, green, red, so the 80 in the bar's
        // colour below is its blue part and the bar is dark blue.
        drawList->AddRectFilled(at, end, 0xff000000);
        // The filled part is the width times the fraction: 280 wide at 0.4 gives 112.
        drawList->AddRectFilled(at, ImVec2(at.x + size.x * fraction, end.y), 0xff800000);
        drawList->AddRect(at, end, 0xffc77e64, 0, 0, 1);
        // Drawing into the draw list takes up no room in the window, so the bar's space is claimed
        // here.
        ImGui::Dummy(size);
        // The cast cuts the decimals off: a fraction of 0.429 is recorded as progress:42.
        script::recordItem(core::format("progress:{}", static_cast<int>(fraction * 100)), at, end);
    }
    ImGui::End();
    ImGui::PopFont();
}

void ClassicMode::drawImportNotice() {
    BoxPlace const screen = layoutBox();
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    // The top edge keeps its share of the screen's height: 200 of 768, which is 156.25 of 600.
    ImGui::SetNextWindowPos(screenPoint(viewport_, std::floor((screen.width - 460) / 2), screen.high * 200 / 768));
    boxWidth(widened(460 * s, textScale));
    if (!std::exchange(importShown_, true)) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    // Begun as a plain window with the modal flag, not as a popup. It therefore needs no
    // OpenPopup, and End is due even when Begin returns false.
    if (ImGui::Begin("Farcourt Saga Game Imported", nullptr, kBoxFlags | ImGuiWindowFlags_Modal)) {
        ui_->coverWindow();
        ImGui::TextWrapped("This game was saved by the original Farcourt Saga and converted. Some things came "
                           "across only approximately:");
        ImGui::Spacing();
        ui_->lineList(importNotes);
        ImGui::Spacing();
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("Every detail is in vastrel.log. Save Game keeps the game in Vastrel's format.");
        ImGui::PopStyleColor();
        bool const ok = ImGui::Button("OK", ImVec2(120 * s, 26 * s));
        script::recordLastItem("OK");
        // Emptying the notes is how the notice is answered; there is no other flag for it here.
        if (ok || classic::confirmKeys()) importNotes.clear();
    }
    ImGui::End();
    ImGui::PopFont();
}

// Gives the keyboard focus back to the front classic window when it rests on nothing, on part of
// the main window or on another classic window.
void ClassicMode::keepFocus() {
    ImGuiID const front = windows_.frontWindowId();
    // Nothing is moved while an item is active, a mouse button is down or a popup is open, as a
    // change of focus would break into what the player is doing.
    if (front == 0 || ImGui::IsAnyItemActive() || ImGui::IsAnyMouseDown() || anyPopupOpen()) return;
    ImGuiWindow* const window = ImGui::FindWindowByID(front);
    if (window == nullptr) return;
    ImGuiContext const& imgui = *ImGui::GetCurrentContext();
    // The root window is compared, so a focus inside a child region counts as the focus of the
    // window around it.
    ImGuiWindow const* const nav = imgui.NavWindow != nullptr ? imgui.NavWindow->RootWindow : nullptr;
    if (nav == window) return;
    // A window drawn neither in this frame nor in the last has no claim to the focus any more.
    if (nav != nullptr && (nav->Active || nav->WasActive)) {
        std::vector<ImGuiID> const& classic = windows_.classicWindowIds();
        bool const ours = std::ranges::find(classic, nav->ID) != classic.end();
        // A window of its own, such as a box, keeps the focus it took.
        if (!ours && !classic::isMainWindowPart(nav->ID)) return;
    }
    ImGui::FocusWindow(window);
}

}  // namespace vastrel::client
