// The classic mode's sign-in: the hotseat check that hides the game when the
// turn passes to another human at this computer, the "Next Player" window
// that hands it over behind the empire's password, and "Login To Game", in
// which a saved game is signed in to as one of its empires or as the game
// master. While one of them is due it is all the game frame draws. Every
// password goes through the session's checks; the field is wiped whenever
// it is taken for one and when the window goes, and never logged.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/mode/classic_mode_boxes.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/session_passwords.h"
#include "client/input/hit_test.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "core/log.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/empire.h"
#include "game/turn/turn_queries.h"
#include "net/secrets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <span>

namespace vastrel::client {
namespace {

constexpr ImVec4 kLabelColour(125 / 255.0f, 159 / 255.0f, 1.0f, 1.0f);
constexpr ImVec4 kErrorColour(1.0f, 0.5f, 0.4f, 1.0f);
constexpr ImGuiWindowFlags kSignInFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
// With EnterReturnsTrue the field reports true only on Enter, not on each edit, so its result can
// be used directly as the submit signal.
constexpr ImGuiInputTextFlags kPasswordFlags = ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue;

constexpr char const* kPickEmpire = "Pick the empire to sign in as.";
constexpr char const* kDestroyed = "That empire has been destroyed.";
constexpr char const* kComputerPlays = "The computer plays that empire.";
constexpr char const* kOtherDataSet = "Invalid Data Files: this game was made with another data set.";
constexpr char const* kInvalidPassword = "Invalid password.";

// Some human has something to play: a living human empire, or a human whose
// player turn it is; a game played elsewhere always counts as so.
bool humanToPlay(classic::ClassicSession const& session) {
    // The state held here is not asked about in these two modes, so a game whose humans all seem
    // dead still counts.
    if (session.mode == classic::SessionMode::Network || session.mode == classic::SessionMode::PlayByEmail) return true;
    game::GameState const& state = session.state;
    if (state.hasLivingHuman()) return true;
    // With simultaneous turns no single empire holds the turn, so living humans alone decide. In a
    // turn-by-turn game a human empire that is no longer alive still counts while the turn is its
    // own.
    if (state.options.simultaneous) return false;
    game::Empire const* const whose = state.findEmpire(game::playerTurnEmpire(state));
    return whose != nullptr && whose->isHuman();
}

// Tells whether the present turn and empire may call for a hand-over: the game is not over, a
// human has something to play and, when players move one after another, this session may give
// orders now.
bool keyCounts(classic::ClassicSession const& session) {
    return session.state.game_over == 0 && humanToPlay(session) &&
           (session.state.options.simultaneous || session.canGiveOrders());
}

// The field's text taken out of it into a text the check wipes.
std::string takePassword(std::array<char, 128>& field) {
    // strnlen stops at the end of the array, so a field without a terminator is not read past its
    // 128 characters. The copy has to come before the wipe, which covers the whole array and not
    // just the typed part.
    std::string typed(field.data(), strnlen(field.data(), field.size()));
    net::wipe(std::span<char>(field));
    return typed;
}

// An empty text draws nothing and takes no room. The message goes through "%s" so that a percent
// sign in it is not read as a format.
void errorLine(std::string const& text) {
    if (text.empty()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, kErrorColour);
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

// The height follows the frame height once large text outgrows the scaled minimum: at scale 1 a
// frame of 20 gives a button 26 high, a frame of 40 one 40 high.
bool button(char const* label, float scale) {
    bool const pressed = ImGui::Button(label, ImVec2(120 * scale, std::max(ImGui::GetFrameHeight(), 26 * scale)));
    script::recordLastItem(label);
    return pressed;
}

}  // namespace

// The turn and empire together name one player's turn, and counts says whether it may be handed
// over. Without a session the default key is returned.
ClassicMode::SignInKey ClassicMode::signInKey() const {
    SignInKey key;
    if (!session_) return key;
    key.turn = static_cast<std::uint32_t>(session_->state.turn);
    key.empire = session_->empire.value;
    key.counts = keyCounts(*session_);
    return key;
}

// Takes the present turn and empire as already handed over, so that hotseatCheck does not ask for
// them. A key that does not count leaves seenValid_ false, and the first one that counts is then
// treated as new.
void ClassicMode::markSeen() {
    SignInKey const key = signInKey();
    seenTurn_ = key.turn;
    seenEmpire_ = key.empire;
    seenValid_ = key.counts;
}

// Raises the Next Player window when the turn or the empire differs from the pair last seen. If
// empire 1 was seen on turn 5 and the session moves to empire 2 on the same turn, the keys differ
// and signIn_ becomes 1. A sign-in already under way is left alone.
void ClassicMode::hotseatCheck() {
    if (!session_ || signIn_ != 0) return;
    classic::ClassicSession const& session = *session_;
    if (session.mode != classic::SessionMode::Local && session.mode != classic::SessionMode::Hotseat) return;
    SignInKey const key = signInKey();
    // Returns before the seen key is touched, so a moment that does not count, such as one without
    // leave to give orders, does not use up the hand-over that follows it.
    if (!key.counts) return;
    if (seenValid_ && key.turn == seenTurn_ && key.empire == seenEmpire_) return;
    // Noted before the humans are counted, so a game with a single human also remembers the key
    // and does the count once per turn and empire rather than at each call.
    seenTurn_ = key.turn;
    seenEmpire_ = key.empire;
    seenValid_ = true;
    std::size_t const humans = static_cast<std::size_t>(std::ranges::count_if(
        session.state.empires, [](game::Empire const& empire) { return empire.isHuman(); }));
    if (humans < 2) return;
    signIn_ = 1;
    forgetPassword();
    signInError_.clear();
    wrongPasswords_ = 0;
    scenarioPagePending_ = true;
    handOverScreen();
}

// Clears what the previous player had on screen, open windows and queued battles alike, so that
// none of it appears to the next one. The main window is reset only while a UI context exists.
void ClassicMode::handOverScreen() {
    closeWindows();
    battleQueue.clear();
    if (ui_) mainWindow_.handOver(*ui_);
}

// Both steps are needed: Dear ImGui edits an active text field in a copy of its own, so wiping
// passwordInput alone could leave the typed text there. passwordFieldId_ is the id noted when the
// field was last drawn.
void ClassicMode::forgetPassword() {
    net::wipe(std::span<char>(passwordInput));
    classic::forgetTextField(passwordFieldId_);
}

// Draws the window that signIn_ asks for, 1 for Next Player and any other value for Login To Game,
// then acts on what it led to. ui_ must exist on entry. The result is false once quitting the
// program has been asked for.
bool ClassicMode::signInFrame() {
    mainCovered_ = true;
    addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, viewport_.scale * 36 + viewport_.originY});
    // Kept aside because the drawing below can change signIn_ through beginTurn or login.
    // Comparing the two afterwards shows that the window is done with.
    std::uint8_t const drawn = signIn_;
    if (drawn == 1) {
        drawNextPlayer(*ui_);
    } else {
        drawLogin(*ui_);
    }
    // Lets the next frame tell a new window from one already open. After a game master's sign-in
    // moves signIn_ from 2 to 1 this still stores 2, so the Next Player window takes the focus as
    // a new one.
    signInShown_ = drawn;
    // The window goes with its password when the game is signed in to.
    if (signIn_ != drawn) forgetPassword();
    if (quitAsked_ && !options.probeOn) drawQuitQuestion();
    // The request is taken off before it is acted on. leaveGame destroys ui_, so the function has
    // to return here and not reach the last line, which reads it.
    if (std::exchange(ui_->leaveToMainMenu, false)) {
        forgetPassword();
        leaveGame(classic::FrontId::Intro);
        return true;
    }
    return !ui_->quitProgram && !quitNow_;
}

// Ends the Next Player window if the empire has no password or the typed one is right. Otherwise
// signIn_ stays 1 and the window is drawn again with an empty field.
void ClassicMode::beginTurn() {
    if (!session_ || signIn_ != 1) return;
    game::Empire const* const empire = session_->state.findEmpire(session_->empire);
    bool const guarded = empire != nullptr && classic::empireHasPassword(*session_, *empire);
    if (!guarded) {
        forgetPassword();
        signIn_ = 0;
        wrongPasswords_ = 0;
        signInError_.clear();
        return;
    }
    // The field is emptied before the check, so whatever the outcome no typed text is left in it
    // for the next try.
    std::string typed = takePassword(passwordInput);
    WipedText const wiped(typed);
    classic::forgetTextField(passwordFieldId_);
    classic::PasswordCheck const check = classic::checkEmpirePassword(*session_, session_->empire, typed);
    switch (check.outcome) {
    case classic::PasswordCheck::Outcome::Yes:
        signIn_ = 0;
        wrongPasswords_ = 0;
        signInError_.clear();
        return;
    case classic::PasswordCheck::Outcome::No:
        refocusPassword_ = true;
        // The old count is compared and then raised: the first three wrong passwords see 0, 1 and
        // 2 and may try again, the fourth sees 3. The flag set here is picked up by signInFrame
        // once drawing is over.
        if (wrongPasswords_++ >= 3) {
            core::logInfo("Next Player: a fourth wrong password ends the game");
            ui_->leaveToMainMenu = true;
        }
        return;
    // A check that could not be carried out is not a wrong password: the count stays as it was and
    // the reason is shown in the window.
    case classic::PasswordCheck::Outcome::Failed:
        core::logWarn("Next Player: the password could not be checked: {}", check.error);
        signInError_ = check.error;
        refocusPassword_ = true;
        return;
    }
}

// Draws the hand-over window and collects a wish to begin from the Enter key, the button or,
// without a password, the confirm keys. That wish is carried out after the window has ended.
void ClassicMode::drawNextPlayer(classic::UiContext& ui) {
    if (!session_) return;
    classic::ClassicSession& session = *session_;
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (empire == nullptr) {
        // Nobody to hand over to: the game goes on as it is.
        signIn_ = 0;
        return;
    }
    bool const guarded = classic::empireHasPassword(session, *empire);
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 276, textScale);
    // The date line is never wrapped: a long one widens the window.
    ImGui::SetNextWindowSizeConstraints(ImVec2(widened(276 * s, textScale), 0), ImVec2(FLT_MAX, FLT_MAX));
    bool const first = signInShown_ != 1;
    if (first) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    bool begin = false;
    if (ImGui::Begin("Next Player", nullptr, kSignInFlags)) {
        ui.coverWindow();
        Picture const portrait = textures ? textures->racePortrait(empire->race.style) : Picture{};
        if (!portrait.empty()) {
            ui.image(portrait, ImVec2(64, 64));
        } else {
            ui.image(textures ? textures->raceEmblem(empire->race.style, true) : Picture{}, ImVec2(39, 27));
        }
        ImGui::SameLine();
        ImGui::BeginGroup();
        // The wrap position is measured from the window's left edge, so the right padding is taken
        // off to keep the text beside the portrait inside the border.
        ImGui::PushTextWrapPos(ImGui::GetWindowWidth() - ImGui::GetStyle().WindowPadding.x);
        std::string const name = game::empireTitle(*empire);
        ImGui::TextWrapped("%s", name.c_str());
        script::recordLastItem(name);
        std::string const turnText =
            core::format("{} {}, it is your turn to play.", empire->leader_title, empire->leader_name);
        ImGui::TextWrapped("%s", turnText.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        std::string const date = core::format("Game date {}. Other players, please look away.",
                                              classic::gameDate(session.state.turn));
        ImGui::TextUnformatted(date.c_str());
        ImGui::PopStyleColor();
        ImGui::Spacing();
        if (guarded) {
            // The count picks both the wording and the colour: at 0 the plain label shows, and
            // from the first refusal on the red one.
            char const* const label = wrongPasswords_ == 0 ? "Password:" : "Invalid Password:";
            ImGui::PushStyleColor(ImGuiCol_Text, wrongPasswords_ == 0 ? kLabelColour : kErrorColour);
            ImGui::TextUnformatted(label);
            ImGui::PopStyleColor();
            script::recordLastItem(label);
            // The field has the keyboard as the window shows, and again for
            // the next try after a refused password.
            if (first || std::exchange(refocusPassword_, false)) ImGui::SetKeyboardFocusHere();
            ImGui::SetNextItemWidth(-FLT_MIN);
            begin = ImGui::InputText("##password", passwordInput.data(), passwordInput.size(), kPasswordFlags);
            passwordFieldId_ = ImGui::GetItemID();
            script::recordLastItem("##password");
        }
        // The button stands first in the expression: with begin in front, Enter in the field would
        // skip the call and the button would be missing for that frame.
        begin = button("Begin Turn", s) || begin;
        ImGui::SameLine();
        if (button("Quit Game", s)) quitAsked_ = true;
        // Only for an empire without a password, where no field is there to take Enter. While the
        // quit question is open its keys must not begin the turn as well.
        if (!guarded && !quitAsked_ && classic::confirmKeys()) begin = true;
        errorLine(signInError_);
    }
    // Dear ImGui wants End for every Begin, even one that returned false, so it stands outside the
    // if. The font is popped after it, in the reverse order of the pushes.
    ImGui::End();
    ImGui::PopFont();
    if (begin && !quitAsked_) beginTurn();
}

// Signs in as the chosen row's empire or as the game master. The field is emptied before anything
// is tested, so a try without a row chosen also costs the typed text.
void ClassicMode::login() {
    if (!session_ || signIn_ != 2) return;
    classic::ClassicSession& session = *session_;
    std::string typed = takePassword(passwordInput);
    classic::forgetTextField(passwordFieldId_);
    WipedText const wiped(typed);
    std::vector<game::Empire> const& empires = session.state.empires;
    std::int32_t const row = loginRow;
    // Checked against the list as it is now: one that changed since the
    // click may have moved the row.
    if (row < 0 || static_cast<std::size_t>(row) > empires.size()) {
        signInError_ = kPickEmpire;
        return;
    }
    classic::PasswordCheck check;
    // The row just past the last empire is the game master's. With three empires, rows 0 to 2 are
    // empires, 3 is the master, and -1 or 4 has already been refused above.
    bool const master = static_cast<std::size_t>(row) == empires.size();
    game::Empire const* empire = nullptr;
    if (master) {
        check = classic::checkMasterSignIn(session, typed);
    } else {
        empire = &empires[static_cast<std::size_t>(row)];
        // The row is tested before the password, and the first reason that applies is the one
        // shown: a destroyed empire, then a computer's, then another data set. None of these
        // reaches the password check.
        if (!empire->isAlive()) {
            signInError_ = kDestroyed;
            return;
        }
        if (!empire->isHuman()) {
            signInError_ = kComputerPlays;
            return;
        }
        if (!classic::headerMatchesDataSet(session)) {
            signInError_ = kOtherDataSet;
            return;
        }
        check = classic::checkSignInPassword(session, empire->id, typed);
    }
    // Set ahead of the two refusals below, so that the keyboard is back in the field for another
    // try, and taken back once the password has matched.
    refocusPassword_ = true;
    if (check.outcome == classic::PasswordCheck::Outcome::Failed) {
        core::logWarn("Login To Game: the password could not be checked: {}", check.error);
        signInError_ = check.error;
        return;
    }
    if (!check.matched()) {
        signInError_ = kInvalidPassword;
        return;
    }
    signInError_.clear();
    refocusPassword_ = false;
    if (!master) {
        // A copy, so that the log line at the end reads nothing through the empire pointer after
        // the session has changed its current empire.
        std::string const name = empire->name;
        session.setCurrentEmpire(empire->id);
        // Has to follow setCurrentEmpire, because the key is read from the session. Marked
        // earlier, it would hold the former empire, and hotseatCheck could ask the player who has
        // just signed in once more.
        markSeen();
        handOverScreen();
        signIn_ = 0;
        core::logInfo("Signed in to the game as {}", name);
        return;
    }
    // The master's password opens no empire by itself: the first living human empire becomes the
    // current one, and the Next Player window then asks for that empire's own password if it has
    // one. With no such empire the current one stays.
    auto const first = std::ranges::find_if(
        empires, [](game::Empire const& candidate) { return candidate.isAlive() && candidate.isHuman(); });
    if (first != empires.end()) session.setCurrentEmpire(first->id);
    markSeen();
    // The hotseat order starts with that empire's player.
    signIn_ = 1;
    wrongPasswords_ = 0;
}

// Lists the human empires and the game master above one shared password field. A click only notes
// the row; login reads it when the password is submitted.
void ClassicMode::drawLogin(classic::UiContext& ui) {
    if (!session_) return;
    classic::ClassicSession const& session = *session_;
    game::GameState const& state = session.state;
    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 420, textScale);
    if (signInShown_ != 2) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    // Text scales below 1 do not narrow the name column: at viewport scale 1 it is 210 wide for a
    // text scale of 0.8 and 315 for 1.5.
    float const column = 210 * s * std::max(1.0f, textScale);
    // A long leader's name widens the window rather than being cut.
    float leaders = 0;
    for (game::Empire const& empire : state.empires) {
        std::string const leader = core::format("{} {}", empire.leader_title, empire.leader_name);
        leaders = std::max(leaders, ImGui::CalcTextSize(leader.c_str()).x);
    }
    ImGuiStyle const& look = ImGui::GetStyle();
    // The four paddings are the left and right ones of the window and of the bordered list inside
    // it. The scroll bar's width is always counted, so a long list does not cut into the leaders'
    // names.
    float const wide = std::max(widened(420 * s, textScale),
                                column + leaders + 4 * look.WindowPadding.x + look.ScrollbarSize);
    ImGui::SetNextWindowSizeConstraints(ImVec2(wide, 0), ImVec2(wide, FLT_MAX));
    bool submit = false;
    if (ImGui::Begin("Login To Game", nullptr, kSignInFlags)) {
        ui.coverWindow();
        ImGuiStyle const& style = ImGui::GetStyle();
        std::size_t const rows = state.empires.size() + 1;
        // Only a person signs in: the computer's empires are not offered.
        std::size_t const listed = static_cast<std::size_t>(std::ranges::count_if(
                                       state.empires, [](game::Empire const& each) { return each.isHuman(); })) +
                                   1;
        float const rowHigh = std::max(ImGui::GetTextLineHeightWithSpacing(), 22 * s);
        // The height fits the rows up to a cap, beyond which the list scrolls. At scale 1, with a
        // padding of 8, a spacing of 4 and rows 22 high, four rows need 2 + 16 + 88 + 4 = 110,
        // well under 320.
        float const listHigh = std::min(2 * s + 2 * style.WindowPadding.y + static_cast<float>(listed) * rowHigh +
                                            style.ItemSpacing.y,
                                        320 * s);
        if (ImGui::BeginChild("##logins", ImVec2(0, listHigh), ImGuiChildFlags_Borders)) {
            // Rows follow each other without a gap, as the list's height counts them.
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.ItemSpacing.x, 0));
            // Runs over all empires and skips the computer's, so that a row's number stays its
            // place in the empire list, which is how login uses it. With a human, a computer and a
            // human the rows are 0 and 2, and the master is 3.
            for (std::size_t at = 0; at < rows; ++at) {
                auto const index = static_cast<std::int32_t>(at);
                bool const master = at == state.empires.size();
                game::Empire const* const empire = master ? nullptr : &state.empires[at];
                if (empire != nullptr && !empire->isHuman()) continue;
                // Every row's selectable has the same label, so the index is what keeps their ids
                // apart.
                ImGui::PushID(index);
                ImVec2 const rowAt = ImGui::GetCursorScreenPos();
                if (ImGui::Selectable("##row", loginRow == index, 0, ImVec2(0, rowHigh))) {
                    loginRow = index;
                    signInError_.clear();
                    // The player types the password next: the click took
                    // the keyboard from the field.
                    refocusPassword_ = true;
                }
                script::recordLastItem(master ? std::string("login:Game Master") : "login:" + empire->name);
                // The selectable fills the whole row without visible text, and the emblem and
                // names are then placed over it by hand. The position below the row is kept here
                // to go on from afterwards.
                ImVec2 const after = ImGui::GetCursorScreenPos();
                float const textY = rowAt.y + (rowHigh - ImGui::GetTextLineHeight()) / 2;
                if (master) {
                    ImGui::SetCursorScreenPos(ImVec2(rowAt.x + 30 * s, textY));
                    ImGui::TextUnformatted("Game Master");
                    ImGui::SetCursorScreenPos(ImVec2(rowAt.x + column, textY));
                    ImGui::TextUnformatted("(Host)");
                } else {
                    Picture const emblem = textures ? textures->raceEmblem(empire->race.style, false) : Picture{};
                    if (!emblem.empty()) {
                        ImGui::SetCursorScreenPos(ImVec2(rowAt.x, rowAt.y + (rowHigh - 14 * s) / 2));
                        ui.image(emblem, ImVec2(20, 14));
                    }
                    ImGui::SetCursorScreenPos(ImVec2(rowAt.x + 30 * s, textY));
                    if (empire->isAlive()) {
                        // The name ends a space before the leader's column,
                        // shortened with its whole text as the tooltip.
                        float const nameRoom = column - 30 * s - ImGui::CalcTextSize(" ").x;
                        ImGui::PushStyleColor(ImGuiCol_Text, classic::empireColor(state, empire->id));
                        classic::fittedText(empire->name, nameRoom);
                        ImGui::PopStyleColor();
                        ImGui::SetCursorScreenPos(ImVec2(rowAt.x + column, textY));
                        std::string const leader = core::format("{} {}", empire->leader_title, empire->leader_name);
                        ImGui::TextUnformatted(leader.c_str());
                    } else {
                        // The row of a destroyed empire can still be clicked; login then refuses
                        // it with its own message.
                        ImGui::TextUnformatted("Dead");
                    }
                }
                ImGui::SetCursorScreenPos(after);
                // Dear ImGui expects an item after the cursor has been moved by hand before it
                // lets the content grow to that point. With the vertical spacing at 0, this empty
                // one adds no height.
                ImGui::Dummy(ImVec2(0, 0));
                ImGui::PopID();
            }
            ImGui::PopStyleVar();
        }
        // Like End, EndChild is due whatever BeginChild returned, so it stands outside the if.
        ImGui::EndChild();
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColour);
        ImGui::TextUnformatted("Password");
        ImGui::PopStyleColor();
        if (signInShown_ != 2 || std::exchange(refocusPassword_, false)) ImGui::SetKeyboardFocusHere();
        ImGui::SetNextItemWidth(-FLT_MIN);
        submit = ImGui::InputText("##loginpassword", passwordInput.data(), passwordInput.size(), kPasswordFlags);
        passwordFieldId_ = ImGui::GetItemID();
        script::recordLastItem("##loginpassword");
        errorLine(signInError_);
        ImGui::Spacing();
        submit = button("Login", s) || submit;
        ImGui::SameLine();
        if (button("Cancel", s)) ui.leaveToMainMenu = true;
        // Escape does the same as Cancel, except under the quit question, which would otherwise
        // lose the game behind it. The false turns key repeat off, so a held key counts once.
        if (!quitAsked_ && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            ui.leaveToMainMenu = true;
        }
    }
    ImGui::End();
    ImGui::PopFont();
    // Leaving wins when both come in one frame. login runs after the window has ended and the
    // empire list has been walked, since it can change the current empire and close windows.
    if (submit && !ui.leaveToMainMenu) login();
}

}  // namespace vastrel::client
