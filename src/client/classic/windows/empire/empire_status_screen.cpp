// The hub of empire management: the budget the turn engine keeps for the
// empire (what the coming turn brings in and spends, the net, the treasury
// and its limit), buttons to the other empire-management windows, and the
// empire's e-mail address and password. The figures are read every frame;
// the window computes nothing but their sums.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/session_passwords.h"
#include "client/classic/windows/empire/budget_rows.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "net/secrets.h"

#include <imgui.h>

#include <array>
#include <cfloat>
#include <utility>
#include <memory>
#include <span>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImU32 kErrorColour = IM_COL32(255, 128, 115, 255);
constexpr std::size_t kEmailLength = 128;
constexpr std::size_t kPasswordLength = 64;

struct Opened {
    char const* label;
    ScreenId id;
};
// The empire-wide windows; the Galaxy Map is one, reached otherwise only by
// a right click on the main window's galaxy panel.
constexpr std::array<Opened, 7> kOpened{{
    {"Empire Options", ScreenId::EmpireOptions},
    {"Ministers", ScreenId::Ministers},
    {"Systems To Avoid", ScreenId::SystemsToAvoid},
    {"Waypoints", ScreenId::Waypoints},
    {"Strategies", ScreenId::Strategies},
    {"Repair Priorities", ScreenId::RepairPriorities},
    {"Galaxy Map", ScreenId::GalaxyMap},
}};

// Overwrites the whole capacity and not just the current size, since a longer text held earlier
// may have left characters behind the end. The wipe must come before clear, which only resets the
// length.
void wipe(std::string& text) noexcept {
    net::wipe(std::span<char>(text.data(), text.capacity()));
    text.clear();
}

// Keeps only what is being typed and the last messages; the empire is looked up again every frame
// and no pointer to it is held between frames. Typed passwords live from the opening of their
// popup until it is confirmed or cancelled, or the window is destroyed.
class EmpireStatusScreen final : public Screen {
public:
    // The window can go while the password popup is still open, so the typed text is wiped here
    // too.
    ~EmpireStatusScreen() override { forgetPasswords(); }

    bool draw(UiContext& ui) override {
        // Returning false closes the window, as the close button does at the end of draw; here it
        // gives way to a waypoint pick in progress.
        if (waypointPickUnderWay(ImGui::GetFrameCount())) return false;
        if (ui.session == nullptr) return false;
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        if (empire == nullptr) return false;
        Dialog dialog(ui, "Empire Status###empire-status", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(15 + 576);
        drawBudget(ui, dialog, *empire);
        // Below the last budget row, which drawBudget puts at 390.
        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 30, dialog.rect.top + 420));
        if (!status.empty()) {
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kErrorColour), "%s", status.c_str());
            script::recordLastItem("error:" + status);
        }
        // ImGui expects an item after a cursor move before the window ends; without a status text
        // the move above would have none.
        ImGui::Dummy(ImVec2(0, 0));
        dialog.buttons();
        for (Opened const& each : kOpened) {
            if (dialog.button(each.label)) ui.openScreen(each.id, ScreenArgs{});
        }
        for (int i = 0; i < 4; ++i) dialog.emptySlot();
        if (dialog.button("Change Email")) {
            // Copied once at the opening; copying it every frame would undo the player's typing.
            emailEdit = empire->email;
            // ImGui finds a popup by its name within the current window's ID stack, so the text
            // must match the one in emailPopup, and both calls must be made at the same level.
            ImGui::OpenPopup("Change Email");
        }
        if (dialog.button("Change Password")) {
            forgetPasswords();
            passwordError.clear();
            ImGui::OpenPopup("Change Password");
        }
        // Both are called every frame and return at once while their popup is closed.
        emailPopup(ui);
        passwordPopup(ui, *empire);
        return !dialog.closeButton();
    }

private:
    // Rows stand at fixed heights in the dialog's own coordinates. The first tagged area, 38 to
    // 290, spans income and expenses with their totals; the second, 306 to 330, holds the net row
    // at 310. A row that is moved needs its area moved with it.
    void drawBudget(UiContext& ui, Dialog const& dialog, game::Empire const& empire) const {
        BudgetFigures const figures = budgetFigures(empire);
        BudgetPainter const pen{ui, dialog};
        pen.heading(40, "Resource Production Per Turn");
        pen.row(60, "From Our Colonies", figures.fromColonies, true, false);
        pen.row(80, "From Trade", figures.trade, false, false);
        pen.row(100, "From Tariffs", figures.tariffsIn, false, false);
        pen.row(120, "From Remote Mining", figures.remoteMining, false, false);
        pen.rule(145);
        pen.row(150, "Total", figures.income, false, false);
        pen.heading(180, "Resource Expenses Per Turn");
        pen.row(200, "Tariffs", figures.tariffsOut, false, false);
        pen.row(220, "Maintenance Cost", figures.maintenance, false, false);
        pen.row(240, "Construction Queue Usage", figures.construction, false, false);
        pen.rule(265);
        pen.row(270, "Total", figures.expenses, false, false);
        pen.row(310, "Net Resources Per Turn", figures.net, false, true);
        pen.heading(350, "Resources in Treasury");
        pen.row(370, "Current Total", figures.stored, false, false);
        pen.row(390, "Maximum Resource Storage", figures.storage, false, false);
        ui.tagArea("empire-status:budget", pen.at(15, 38), pen.at(575, 290));
        ui.tagArea("empire-status:net", pen.at(15, 306), pen.at(575, 330));
    }

    void emailPopup(UiContext& ui) {
        // A height of 0 lets the popup fit its content; the width is set every frame, so it
        // follows a change of the UI scale.
        ImGui::SetNextWindowSize(ImVec2(360 * ui.uiScale(), 0), ImGuiCond_Always);
        if (!ImGui::BeginPopupModal("Change Email", nullptr,
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize)) {
            return;
        }
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "Please Enter Email Address");
        // Only on the first frame, or the field would take the keyboard back from the buttons
        // every frame.
        if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
        ImGui::SetNextItemWidth(-FLT_MIN);
        bool const entered = inputString("##email", emailEdit, kEmailLength, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::Spacing();
        auto const [ok, cancel] = okCancel(ui);
        if (ok || entered) {
            submitCommand(status, *ui.session, game::cmd::SetEmail{emailEdit});
            ImGui::CloseCurrentPopup();
        } else if (cancel || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            // Cancelling leaves emailEdit as typed; the next opening overwrites it with the
            // empire's address.
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }

    void passwordPopup(UiContext& ui, game::Empire const& empire) {
        ImGui::SetNextWindowSize(ImVec2(360 * ui.uiScale(), 0), ImGuiCond_Always);
        if (!ImGui::BeginPopupModal("Change Password", nullptr,
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize)) {
            return;
        }
        // Read once at the top, for the focus below and for the Enter check further down.
        bool const appearing = ImGui::IsWindowAppearing();
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(core::format("Players must enter this password before playing a turn for {}. Leave "
                                            "both fields empty to remove it.",
                                            empire.name)
                                   .c_str());
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        ImVec4 const label = ImGui::ColorConvertU32ToFloat4(kLabelColor);
        ImGui::TextColored(label, "New password");
        if (appearing) ImGui::SetKeyboardFocusHere();
        ImGui::SetNextItemWidth(-FLT_MIN);
        // An ID depends on the window and ID stack it is asked for in, so it is taken here, inside
        // the popup, and kept for forgetPasswords, which also runs outside it.
        firstField_ = ImGui::GetID("##pw");
        (void)inputString("##pw", newPassword, kPasswordLength, ImGuiInputTextFlags_Password);
        ImGui::TextColored(label, "Repeat it");
        ImGui::SetNextItemWidth(-FLT_MIN);
        secondField_ = ImGui::GetID("##pw2");
        (void)inputString("##pw2", repeatedPassword, kPasswordLength, ImGuiInputTextFlags_Password);
        if (!passwordError.empty()) {
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kErrorColour), "%s", passwordError.c_str());
            script::recordLastItem(passwordError);
        }
        ImGui::Spacing();
        auto const [ok, cancel] = okCancel(ui);
        // The popup is drawn in the same frame as the button that opens it, so an Enter that
        // pressed the button would still count as pressed here. Both fields are empty at that
        // point and therefore equal, and an empty password would be submitted before the player
        // saw the popup.
        bool const enter = !appearing && (ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                                          ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false));
        if (ok || enter) {
            // On failure the popup stays open, and passwordError shows from the next frame.
            if (changePassword(ui)) ImGui::CloseCurrentPopup();
        } else if (cancel || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            // What was typed goes with the popup.
            forgetPasswords();
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }

    // True when the popup may close: the command was given.
    bool changePassword(UiContext& ui) {
        // A mismatch keeps both entries, so the player can correct one of them; a refusal by
        // passwordCheckText further down leaves both fields empty.
        if (newPassword != repeatedPassword) {
            passwordError = "The two entries differ.";
            return false;
        }
        // Each plain text is wiped as soon as it has served: the repetition after the comparison,
        // the password once its stored form has been made, whether or not that succeeded.
        wipe(repeatedPassword);
        core::Result<std::string, std::string> stored = passwordCheckText(*ui.session, newPassword);
        wipe(newPassword);
        if (!stored.ok()) {
            passwordError = stored.error();
            return false;
        }
        game::cmd::SetEmpireOptions change;
        // Only the result of passwordCheckText goes into the command, not the typed password.
        change.password_hash = std::move(stored).value();
        // The popup closes whatever becomes of the command; a message left in status appears in
        // the window under the budget.
        submitCommand(status, *ui.session, change);
        // Both strings are wiped by now; what is left for this call is the state of the two text
        // fields.
        forgetPasswords();
        return true;
    }

    // Two buttons share the row: with 340 pixels of room and a spacing of 8, each is 166 wide.
    // Returns OK first, then Cancel.
    static std::pair<bool, bool> okCancel(UiContext const& ui) {
        float const width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
        ImVec2 const size(width, 26 * ui.uiScale());
        bool const ok = ImGui::Button("OK", size);
        ImGui::SameLine();
        bool const cancel = ImGui::Button("Cancel", size);
        return {ok, cancel};
    }

    // Clears the typed passwords in the strings and in the text fields. It may be called at any
    // time and repeatedly; an ID of 0 means the popup has not been drawn yet, so there is no field
    // to forget.
    void forgetPasswords() noexcept {
        wipe(newPassword);
        wipe(repeatedPassword);
        if (firstField_ != 0) forgetTextField(firstField_);
        if (secondField_ != 0) forgetTextField(secondField_);
    }

    // Written by submitCommand for both popups and drawn in the error colour while it is not
    // empty.
    std::string status;
    std::string newPassword;
    std::string repeatedPassword;
    // Kept apart from status because it is shown inside the popup, where the entries can be put
    // right; cleared when the popup is opened again.
    std::string passwordError;
    std::string emailEdit;
    ImGuiID firstField_ = 0;
    ImGuiID secondField_ = 0;
};

}  // namespace

std::unique_ptr<Screen> makeEmpireStatusScreen(ScreenId, ScreenArgs) { return std::make_unique<EmpireStatusScreen>(); }

}  // namespace vastrel::client::classic
