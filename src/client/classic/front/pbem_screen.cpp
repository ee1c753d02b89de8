/*
 * Draws the play-by-e-mail page, where a player picks a turn file, checks the host key that signed
 * it and opens the turn with a password. Dear ImGui redraws the page each frame, so the steps live
 * in members: openFile fills opened, trust and choices, the widgets of draw change chosenEmpire
 * and options, and playTurn hands these to openTurnForEmpire. The file's details and the Play Turn
 * button appear only while opened holds a file. A turn that opens becomes a session given to
 * menu.startGame; a failure leaves its reason in error, shown at the bottom of the page.
 */
#include "client/classic/front/pbem_screen.h"

#include "client/classic/front/front_window.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/session/pbem_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "net/secrets.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kGold(1.0f, 0.85f, 0.45f, 1.0f);
constexpr ImVec4 kRed(1.0f, 0.5f, 0.4f, 1.0f);

constexpr char const* kHelp =
    "The host of a play-by-e-mail game sends each player a turn file (.turn): the game as your empire knows it, "
    "which only your password opens. Open yours here, give your password and play your turn. End Turn saves your "
    "orders file (.plr), signed with your password and readable by the host only; send that file back to the "
    "host.";

// Sizes are given in unscaled units and multiplied by the UI scale: a width of 200 at a scale of
// 1.5 is 300 pixels.
bool sizedButton(char const* label, float width, float height, float u) {
    return ImGui::Button(label, ImVec2(width * u, height * u));
}

// A red question with its two buttons, in place of the button that asked
// it: agreeing sets the decision; either answer ends the asking.
void confirmation(std::string const& question, char const* yes, char const* cancel, float u, bool& decision,
                  std::int32_t& confirming) {
    // The decision is only ever set here, never cleared, so Cancel leaves it false and the asking
    // button returns on the next frame.
    frontLine(question, kRed);
    if (sizedButton(yes, 200, 30, u)) {
        decision = true;
        confirming = 0;
    }
    ImGui::SameLine();
    if (sizedButton(cancel, 120, 30, u)) confirming = 0;
}

void passwordField(char const* label, PbemField& field, float width) {
    ImGui::SetNextItemWidth(width);
    ImGui::InputText(label, field.data(), field.size(), ImGuiInputTextFlags_Password);
}

void textField(char const* label, PbemField& field, float width) {
    ImGui::SetNextItemWidth(width);
    ImGui::InputText(label, field.data(), field.size());
}

}  // namespace

// The length is bounded by the field, so a buffer filled to its last byte without a terminator is
// still read within its end. The view points into the field: it changes with it and must not
// outlive it.
std::string_view fieldText(std::span<char const> field) noexcept {
    return {field.data(), ::strnlen(field.data(), field.size())};
}

// Text too long for the field is cut to leave room for the terminator: 10 bytes into a field of 8
// keep the first 7. The text must not lie in the same field, because memcpy does not allow
// overlap.
void setFieldText(std::span<char> field, std::string_view text) noexcept {
    if (field.empty()) return;
    std::size_t const size = std::min(text.size(), field.size() - 1);
    // An empty view may hold no pointer at all, which memcpy must not see.
    if (size > 0) std::memcpy(field.data(), text.data(), size);
    // Zeroes everything after the text, not just one byte, so nothing of a longer earlier text
    // stays behind it.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(size), field.end(), '\0');
}

// Opening needs the rules held by the menu, which the constructor does not get, so a given path is
// only noted here and opened by the first draw.
PbemScreen::PbemScreen(std::string_view path) {
    setFieldText(pathText, path);
    openOnFirstDraw = !fieldText(pathText).empty();
}

// Covers passwords that were typed but never played.
PbemScreen::~PbemScreen() { wipePasswords(); }

void PbemScreen::wipePasswords() noexcept {
    net::wipe(std::span<char>(password));
    net::wipe(std::span<char>(newPassword));
}

// Everything that depends on the previous file is dropped before the first check, so a failed
// opening shows an error and no stale game. Resetting options matters most: an agreement to trust
// a key or show an old password's form must not carry over to another file.
void PbemScreen::openFile(MenuContext& menu) {
    error.clear();
    opened.reset();
    choices.clear();
    chosenEmpire = -1;
    options = TurnOpenOptions{};
    confirming = 0;
    // A view into pathText, used again below for the folder, so pathText must not be written in
    // between.
    std::string_view const path = fieldText(pathText);
    if (path.empty()) {
        error = "Choose a turn file.";
        return;
    }
    if (!menu.rules) {
        error = "No data set is loaded.";
        return;
    }
    auto result = openTurnFile(*menu.rules, std::filesystem::path(path));
    if (!result.ok()) {
        error = result.error();
        return;
    }
    opened = std::move(result).value();
    // trust is not cleared above; it is read only while opened holds a file, and the two are set
    // together here.
    trust = hostKeyTrust(*opened, {});
    choices = empireChoices(*opened);
    auto const isOwn = [](EmpireChoice const& choice) { return choice.isFileEmpire; };
    // Chosen in advance only when exactly one empire is the file's own: with the own one second of
    // three, chosenEmpire becomes 1. With none or several it stays -1 and the player must pick.
    if (std::count_if(choices.begin(), choices.end(), isOwn) == 1) {
        chosenEmpire = static_cast<std::int32_t>(std::find_if(choices.begin(), choices.end(), isOwn) - choices.begin());
    }
    // Orders go beside the turn file unless the player changes it: "mail/a.turn" gives "mail", and
    // a bare "a.turn" has no parent and gives ".".
    std::filesystem::path const folder = std::filesystem::path(path).parent_path();
    setFieldText(ordersFolderText, folder.empty() ? std::string(".") : folder.string());
}

// Needs opened to hold a file, which draw ensures by calling it only inside that block. Once an
// empire is chosen, both password fields are emptied whatever the result, so a second try means
// typing them again.
void PbemScreen::playTurn(MenuContext& menu) {
    error.clear();
    // Checked before the passwords are taken, so a missing choice does not cost the player what
    // was typed.
    if (chosenEmpire < 0 || static_cast<std::size_t>(chosenEmpire) >= choices.size()) {
        error = "Choose your empire.";
        return;
    }
    // The opening wipes these copies; the buffers are wiped here.
    std::string typed(fieldText(password));
    std::string typedNew(fieldText(newPassword));
    wipePasswords();
    // chosenEmpire is a position in choices; the empire passed on is that entry's own index, which
    // need not be the same number.
    auto result = openTurnForEmpire(*opened, choices[static_cast<std::size_t>(chosenEmpire)].index, typed,
                                    std::filesystem::path(fieldText(ordersFolderText)), typedNew, options);
    // Done before the result is looked at, so the failing path wipes the copies too.
    net::wipe(std::span<char>(typed));
    net::wipe(std::span<char>(typedNew));
    // opened is kept on failure, so the page still shows the game and the player can try again.
    if (!result.ok()) {
        error = result.error();
        return;
    }
    // Moving out of the optional leaves it engaged, so it is reset as well; otherwise draw would
    // go on showing a moved-from file.
    OpenedTurnFile file = std::move(*opened);
    opened.reset();
    std::unique_ptr<ClassicSession> session =
        openPbemTurn(menu.rules, file, result.value(), draftsFolder().string());
    if (menu.gameMusic) menu.gameMusic();
    if (menu.startGame) menu.startGame(std::move(session));
}

void PbemScreen::draw(MenuContext& menu) {
    // The folder is listed once for the screen, not on every frame.
    if (!initialised) {
        initialised = true;
        folderText = pbemFolder();
        turnFiles = listTurnFiles(folderText);
    }
    // The flag is cleared first, so a file that fails to open is not tried again every frame.
    if (openOnFirstDraw) {
        openOnFirstDraw = false;
        openFile(menu);
    }

    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    bool const shown = beginFrontWindow(painter, "Play by E-mail");
    if (shown) {
        script::UiScope const scope("pbem");
        ImGui::PushTextWrapPos(0);

        frontLine(kHelp);
        ImGui::Spacing();

        // The turn-file row.
        ImGuiStyle const& style = ImGui::GetStyle();
        char const* const fieldLabel = "Turn file";
        float const openWidth = std::max(ImGui::CalcTextSize("Open").x + 2 * style.FramePadding.x, 90 * u);
        // The field takes the room left by its label, which Dear ImGui draws to its right, the
        // button and the gaps. At scale 1, a room of 800 with a label of 60, a button of 90, inner
        // gaps of 4 and an item gap of 8 leaves 634, held to 600.
        float const fieldWidth =
            std::clamp(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(fieldLabel).x - openWidth -
                           2 * style.ItemInnerSpacing.x - style.ItemSpacing.x,
                       100 * u, 600 * u);
        textField(fieldLabel, pathText, fieldWidth);
        ImGui::SameLine();
        if (ImGui::Button("Open", ImVec2(openWidth, 0))) openFile(menu);

        fittedText(core::format("Turn files in {}:", folderText.string()), 0,
                   ImGui::GetColorU32(ImGuiCol_TextDisabled));

        beginRows(painter, "##turnfiles", ImVec2(0, 120 * u), 16);
        if (turnFiles.empty()) {
            disabledFrontLine("None. Put the turn file there, or type its full path above.");
        } else {
            // The click is acted on after the loop, because openFile replaces opened, which the
            // rows are compared with.
            std::optional<std::filesystem::path> clicked;
            for (std::filesystem::path const& file : turnFiles) {
                bool const selected = opened && opened->path == file;
                // Dear ImGui shows only the part before "##" but uses the whole label as the
                // identity, so the full path keeps rows apart.
                std::string const label = file.filename().string() + "##" + file.string();
                if (ImGui::Selectable(label.c_str(), selected)) clicked = file;
            }
            if (clicked) {
                setFieldText(pathText, clicked->string());
                openFile(menu);
            }
        }
        endRows(painter);

        if (opened) {
            // A reference into opened, which playTurn empties on success. Play Turn is therefore
            // the last thing in this block, and nothing after it may use header.
            game::SavedGameHeader const& header = opened->header;
            ImGui::SeparatorText("Game");
            frontLine(core::format("'{}', turn {}", header.gameName, header.turn));
            if (std::string const old = oldTurnFileText(*opened); !old.empty()) frontLine(old, kRed);
            if (opened->turnBased) {
                std::int32_t const whose = turnEmpire(*opened);
                // A negative number or one past the names means nobody's turn: with three names, 2
                // is the last empire and 3 is nobody.
                bool const valid = whose >= 0 && static_cast<std::size_t>(whose) < header.empireNames.size();
                frontLine(valid ? core::format("Turn-based: it is {}'s turn.",
                                         header.empireNames[static_cast<std::size_t>(whose)])
                           : std::string("Turn-based: nobody's turn (the host plays on first)."),
                     kGold);
                frontLine("Your orders are carried out at once on your copy, as a preview. The host carries them out on "
                     "the whole game, which decides battles and what you cannot see; your next turn file shows the "
                     "result.");
            } else {
                frontLine("Simultaneous turns: every player sends orders for this turn.");
            }

            ImGui::SeparatorText("Host");
            if (trust.outcome == net::kHostUnknown) {
                frontLine(core::format("Signed by the host key {}. This is the game's first turn file here: the key is "
                                 "trusted from your turn on, and a turn file signed by another is refused. Compare "
                                 "it with the one the host sees.",
                                 trust.fingerprint));
            } else if (trust.outcome == net::kHostTrusted) {
                frontLine(core::format("Signed by the host key {}, the one this computer trusts for this game.",
                                 trust.fingerprint));
            } else {
                frontLine(core::format("This computer trusts the host key {} for this game, but this turn file is signed "
                                 "by {}.",
                                 trust.trustedFingerprint, trust.fingerprint),
                     kRed);
                // Agreeing only sets a flag here; it takes effect when playTurn passes options on.
                // The steps run from button to question to agreed text, one per frame.
                if (options.trustNewKey) {
                    frontLine("You trust the new key: it is remembered when your turn opens.");
                } else {
                    frontLine("Trust the new key only if the host says it made one (a new computer, or a lost key file), "
                         "and the fingerprint the host sees is the new one. Otherwise someone else made this turn "
                         "file.");
                    if (confirming == 1) {
                        confirmation(core::format("Really trust {} for '{}'?", trust.fingerprint, header.gameName),
                                     "Yes, Trust It", "Cancel##key", u, options.trustNewKey, confirming);
                    } else if (sizedButton("Trust the New Key...", 300, 30, u)) {
                        // confirming holds one question at a time (1 for the key, 2 for the old
                        // password), so asking one puts the other back to its button.
                        confirming = 1;
                    }
                }
            }

            ImGui::SeparatorText("Your empire");
            for (std::size_t i = 0; i < choices.size(); ++i) {
                EmpireChoice const& choice = choices[i];
                std::string label = choice.empireName;
                if (!choice.playerName.empty()) label += core::format(" (player {})", choice.playerName);
                if (!choice.isFileEmpire) label += "  - not yours to play";
                // The position in the list keeps the buttons distinct even when two empires have
                // the same label.
                label += core::format("##e{}", i);
                // With other empires disabled here and skipped by openFile, chosenEmpire is either
                // -1 or one of the file's own.
                ImGui::BeginDisabled(!choice.isFileEmpire);
                if (ImGui::RadioButton(label.c_str(), chosenEmpire == static_cast<std::int32_t>(i))) {
                    chosenEmpire = static_cast<std::int32_t>(i);
                }
                ImGui::EndDisabled();
            }

            ImGui::Spacing();
            passwordField("Password", password, 300 * u);

            if (hasLegacyPassword(*opened)) {
                frontLine(core::format("This game was made by Vastrel 0.6, and your password is still in that version's "
                                 "form. Choose a new password: this turn's orders file shows the host the old one's "
                                 "form once, and the new one counts from this turn on. Do it only with a host you "
                                 "trust: compare its key {} with the one the host sees. Anyone who recorded your "
                                 "files of Vastrel 0.6 knows the old form: if that worries you, ask the host to "
                                 "reset your password instead.",
                                 trust.fingerprint));
                passwordField("New password", newPassword, 300 * u);
                if (options.revealOldPassword) {
                    frontLine(core::format("Agreed: this turn's orders file shows the host with the key {} your old "
                                     "password's form, once.",
                                     trust.fingerprint));
                } else if (confirming == 2) {
                    confirmation(core::format("Really show your old password's form to the host with the key {}, once?",
                                              trust.fingerprint),
                                 "Yes, Show It Once", "Cancel##old", u, options.revealOldPassword, confirming);
                } else if (sizedButton("The Key Matches: Agree...", 300, 30, u)) {
                    confirming = 2;
                }
            }

            textField("Save orders in", ordersFolderText, 600 * u);
            ImGui::Spacing();
            if (sizedButton("Play Turn", 160, 34, u)) playTurn(menu);
        }

        ImGui::Spacing();
        bool const back = sizedButton("Back", 160, 34, u);
        // The false turns key repeat off, so holding Escape counts as one press.
        if ((back || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) && menu.showFront) {
            menu.showFront(FrontId::Multiplayer);
        }

        // Drawn last, so an error set by a button of this frame already shows in it.
        if (!error.empty()) frontLine(error, kRed);
        ImGui::PopTextWrapPos();
    }
    // Ends the window even when beginFrontWindow returned false, so it stays outside the block
    // above.
    endFrontWindow(painter);
}

// With an empty path the page starts with just the list of files.
std::unique_ptr<FrontScreen> makePbemScreen(std::string_view path) { return std::make_unique<PbemScreen>(path); }

}  // namespace vastrel::client::classic
