/*
 * Resets passwords through two modal boxes fed by one queue of messages. start clears the ticks
 * and opens the picking box; its OK passes the ticked empires to the session's transport, and the
 * outcome joins the queue as text. A host gets the new passwords at once, while another player
 * gets a notice first and the host's answers through the transport in a later draw. The second box
 * shows the front of the queue and removes it on OK until none are left. Messages may hold
 * passwords, so each is overwritten before it is dropped.
 */
#include "client/classic/windows/game/password_reset_boxes.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "net/secrets.h"

#include <imgui.h>

#include <cfloat>
#include <span>

namespace vastrel::client::classic {
namespace {

constexpr float kPickWidth = 420;
constexpr float kMessageWidth = 380;
constexpr float kButtonHeight = 26;

// The wipe must come first: clear only sets the length to zero and would leave the characters in
// memory.
void wipeText(std::string& text) noexcept {
    net::wipe(std::span<char>(text));
    text.clear();
}

// Begins a modal box centred on the classic layout when it appears. Equal least and greatest
// widths fix the width, while the height follows the content. As with ImGui's own call, EndPopup
// is due only when this returns true.
bool beginBox(UiContext const& ui, char const* id, float width, ImGuiWindowFlags extra) {
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImGui::SetNextWindowPos(painter.toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Appearing,
                            ImVec2(0.5F, 0.5F));
    ImGui::SetNextWindowSizeConstraints(ImVec2(width * s, 0), ImVec2(width * s, FLT_MAX));
    return ImGui::BeginPopupModal(id, nullptr,
                                  ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoSavedSettings | extra);
}

}  // namespace

bool offersPasswordReset(ClassicSession const& session) {
    return session.state.options.simultaneous && session.transport && session.transport->mayResetPasswords();
}

// Answers still waiting when the window closes are wiped unread.
PasswordResetBoxes::~PasswordResetBoxes() {
    for (std::string& message : passwordMessages) wipeText(message);
}

void PasswordResetBoxes::start(ClassicSession const& session) {
    // assign overwrites old ticks as well, so a selection cancelled earlier does not come back.
    resetSelection.assign(session.state.empires.size(), 0);
    openBox(kSelectResetBox);
}

void PasswordResetBoxes::draw(UiContext& ui) {
    if (ui.session == nullptr) return;
    ClassicSession& session = *ui.session;
    if (session.transport) {
        for (std::string& answer : session.transport->takePasswordResets()) {
            passwordMessages.push_back(std::move(answer));
            wipeText(answer);
        }
    }
    // Without boxes the picking box is answered Cancel: a reset carried out
    // then would make passwords that no box shows, locking the empires out.
    if (!takeSuppressedBox(kSelectResetBox)) pick(ui, session);
    // An answer that arrives while empires are being picked waits until that box has closed. The
    // test runs each frame, so whatever is still queued brings the message box up again.
    if (!passwordMessages.empty() && !ImGui::IsPopupOpen(kPasswordResetBox) &&
        !ImGui::IsPopupOpen(kSelectResetBox)) {
        openBox(kPasswordResetBox);
    }
    show(ui);
}

void PasswordResetBoxes::pick(UiContext& ui, ClassicSession& session) {
    if (!beginBox(ui, kSelectResetBox, kPickWidth, ImGuiWindowFlags_None)) return;
    ui.coverWindow();
    // Fits the ticks to the session's present number of empires, which keeps the index into the
    // empires below in range. Existing ticks stay and added ones start empty.
    resetSelection.resize(session.state.empires.size(), 0);
    // The rows are selectables, which would close the box at each click.
    ImGui::PushItemFlag(ImGuiItemFlags_AutoClosePopups, false);
    for (std::size_t i = 0; i < resetSelection.size(); ++i) {
        bool ticked = resetSelection[i] != 0;
        std::string const label = core::format("{}. {}", i + 1, session.state.empires[i].name);
        if (ui.checkBox(label, ticked)) resetSelection[i] = ticked ? 1 : 0;
    }
    ImGui::PopItemFlag();
    ImGui::Spacing();
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    // Half the row, turned back into unscaled units like kButtonHeight. With 808 pixels free, a
    // spacing of 8 and a scale of 2 it is 200.
    float const half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2 / s;
    bool const ok = classicButton(painter, "OK", ImVec2(half, kButtonHeight));
    ImGui::SameLine();
    // Both buttons are drawn before either is acted on, so the row is whole in the frame of the
    // click.
    bool const cancel = classicButton(painter, "Cancel", ImVec2(half, kButtonHeight));
    if (ok) hand(session);
    if (ok || cancel) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// Turns the ticks into empire indices from 0, asks the transport for the reset and queues what the
// player should read: the error, a notice to wait, or one message for each new password.
void PasswordResetBoxes::hand(ClassicSession& session) {
    if (!session.transport) return;
    std::vector<std::int32_t> empires;
    for (std::size_t i = 0; i < resetSelection.size(); ++i) {
        if (resetSelection[i] != 0) empires.push_back(static_cast<std::int32_t>(i));
    }
    PasswordResetResult made = session.transport->resetPasswords(empires);
    if (!made) {
        passwordMessages.push_back(made.error());
        return;
    }
    // Away from the host the result carries nothing to show yet; the passwords come through
    // takePasswordResets in draw. With nothing ticked there is no answer to announce.
    if (!session.transport->isHost()) {
        if (!empires.empty()) passwordMessages.emplace_back("The host will answer with the new passwords here.");
        return;
    }
    for (NewPassword const& reset : made.value()) {
        // A negative number becomes a huge index here, so the one comparison below covers both
        // ends and leaves the name empty. Players are counted from 1 in the text: empire 2 reads
        // "Player 3".
        auto const index = static_cast<std::size_t>(reset.empire);
        std::string const name = index < session.state.empires.size() ? session.state.empires[index].name : "";
        passwordMessages.push_back(core::format(
            "Player {} ({}) has the new password {}. It takes effect when the next turn is processed.",
            reset.empire + 1, name, reset.password));
    }
}

void PasswordResetBoxes::show(UiContext& ui) {
    // Without boxes the answers go unread and unlogged.
    if (takeSuppressedBox(kPasswordResetBox)) {
        for (std::string& message : passwordMessages) wipeText(message);
        passwordMessages.clear();
        return;
    }
    if (!beginBox(ui, kPasswordResetBox, kMessageWidth, ImGuiWindowFlags_NoNav)) return;
    ui.coverWindow();
    // The popup may still be open with nothing to show. It is closed here because front on an
    // empty queue is undefined, and EndPopup is still owed.
    if (passwordMessages.empty()) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    // A reference into the queue, not a copy that would need wiping too. It must not be used after
    // dropFirst.
    std::string const& message = passwordMessages.front();
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(message.data(), message.data() + message.size());
    ImGui::PopTextWrapPos();
    // A fixed name: the text itself holds a password.
    script::recordLastItem("password-reset:message");
    ImGui::Spacing();
    Painter const painter = ui.painter();
    ImVec2 const button(ImGui::GetContentRegionAvail().x / painter.uiScale(), kButtonHeight);
    if (classicButton(painter, "OK", button) || confirmKeys()) {
        dropFirst();
        // The box stays open while messages remain, so three answers take three presses of OK in
        // the same box.
        if (passwordMessages.empty()) ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Needs a message in the queue. pop_front frees the text without overwriting it, hence the wipe
// before it.
void PasswordResetBoxes::dropFirst() {
    wipeText(passwordMessages.front());
    passwordMessages.pop_front();
}

}  // namespace vastrel::client::classic
