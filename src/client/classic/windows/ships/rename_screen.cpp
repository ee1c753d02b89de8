/*
 * Takes the ids a window was opened with, settles on one thing to rename, puts its present name
 * into a text buffer and sends the edited text to the session as one Rename. The choice is made on
 * the first draw and kept, so later draws change only the buffer. Enter and OK both go through
 * apply, whose result decides whether the window closes. The showInvalid_ flag links the parts:
 * apply raises it, drawInvalidName shows the popup and lowers it, and while it is up apply sends
 * nothing.
 */
#include "client/classic/windows/ships/rename_screen.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/name_limit.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/window_lines.h"
#include "core/format.h"
#include "game/model/design.h"
#include "game/model/fleet.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vastrel::client::classic {
namespace {

// In layout units, so it is multiplied by uiScale wherever ImGui wants pixels: 26 becomes 52 at
// scale 2.
constexpr float kButtonHeight = 26;
constexpr float kPopupWidth = 300;
// Also the popup's ImGui id: the calls that test, open and begin the popup must all pass this same
// string.
constexpr char const* kInvalidTitle = "Invalid Name";

RenameChoice choice(RenameTarget target, std::string_view what) {
    // Formatted before the target is moved, since the prompt reads target.name: "ship" and
    // "Ardent" give "New name for the ship Ardent:".
    std::string prompt = core::format("New name for the {} {}:", what, target.name);
    return RenameChoice{std::move(target), std::move(prompt)};
}

// Gives nothing unless ownVehicle finds the id, which lets chooseRenameTarget go on to its next
// candidate.
std::optional<RenameChoice> vehicleChoice(UiContext const& ui, game::VehicleId id) {
    game::Vehicle const* const vehicle = ownVehicle(ui, id);
    if (vehicle == nullptr) return std::nullopt;
    RenameTarget target;
    target.vehicle = vehicle->id.value;
    target.name = vehicle->name;
    return choice(std::move(target), "ship");
}

// Keeps a typed or pasted name to whole characters within the field's
// bytes, so that what the field shows is what Rename sends.
int keepWholeCharacters(ImGuiInputTextCallbackData* data) {
    std::string_view const text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
    std::size_t const kept = wholeCharactersWithin(text, kRenameBytes).size();
    // Cuts through ImGui's own call so that its length and cursor stay in step with the buffer. If
    // 62 one-byte letters are followed by two bytes of an unfinished character, kept is 62 and the
    // last 2 bytes go.
    if (kept < text.size()) data->DeleteChars(static_cast<int>(kept), static_cast<int>(text.size() - kept));
    return 0;
}

}  // namespace

std::optional<RenameChoice> chooseRenameTarget(UiContext const& ui, ScreenArgs const& args) {
    if (ui.session == nullptr) return std::nullopt;
    game::GameState const& state = ui.session->state;
    game::EmpireId const empire = ui.session->empire;
    if (std::optional<RenameChoice> ship = vehicleChoice(ui, game::VehicleId{args.vehicle})) return ship;
    // A fleet that is missing or belongs to another empire does not end the search; the later ids
    // are still tried.
    if (game::Fleet const* const fleet = args.fleet == -1 ? nullptr : state.fleet(game::FleetId{args.fleet});
        fleet != nullptr && fleet->owner == empire) {
        RenameTarget target;
        target.fleet = fleet->id.value;
        target.name = fleet->name;
        return choice(std::move(target), "fleet");
    }
    if (ownColony(ui, game::ObjectId{args.object}) != nullptr) {
        RenameTarget target;
        target.object = args.object;
        target.name = objectName(state, args.object, empire);
        return choice(std::move(target), "planet");
    }
    if (game::Design const* const design = designAt(state, args.design);
        design != nullptr && design->owner == empire) {
        RenameTarget target;
        target.design = args.design;
        target.name = design->name;
        return choice(std::move(target), "design");
    }
    // Reached also when ids were given but none of them led to something the empire owns, so the
    // window then offers the default vehicle.
    return vehicleChoice(ui, defaultVehicle(ui));
}

game::cmd::Rename renameCommand(RenameTarget const& target, std::string_view name) {
    game::cmd::Rename command;
    command.vehicle = game::VehicleId{target.vehicle};
    command.fleet = game::FleetId{target.fleet};
    // The command's design index is unsigned, so a negative value is turned into kNoIndex by name
    // instead of being left to wrap in the cast. The other ids pass on their -1 as it is.
    command.design = target.design < 0 ? game::cmd::kNoIndex : static_cast<std::uint32_t>(target.design);
    command.planet = game::ObjectId{target.object};
    command.name = std::string(name);
    return command;
}

std::string_view RenameScreen::typedName() const noexcept {
    // The view points into name_, so it holds only until the buffer next changes; a caller that
    // needs it longer must copy it.
    return wholeCharactersWithin(std::string_view(name_.data(), ::strnlen(name_.data(), kRenameBytes)), kRenameBytes);
}

void RenameScreen::start(UiContext const& ui) {
    // Set before the search, so a window that finds nothing does not search again on each frame;
    // target_ then stays empty.
    started_ = true;
    std::optional<RenameChoice> chosen = chooseRenameTarget(ui, args_);
    if (!chosen) return;
    prompt_ = std::move(chosen->prompt);
    // Clearing all 65 bytes and copying at most 64 leaves a terminating zero after the name.
    name_.fill('\0');
    // This view looks into the chosen target's name, so the copy must be done before the target is
    // moved into target_.
    std::string_view const kept = wholeCharactersWithin(chosen->target.name, kRenameBytes);
    std::copy(kept.begin(), kept.end(), name_.begin());
    target_ = std::move(chosen->target);
}

bool RenameScreen::apply(UiContext& ui) {
    std::string_view const name = typedName();
    // The flag test keeps a refused name from being sent again while its popup is up.
    if (!target_ || name.empty() || showInvalid_ || ui.session == nullptr) return false;
    game::CommandResult const result = ui.session->submit(renameCommand(*target_, name));
    if (result.ok) return true;
    // Only the end of the refusal is compared, so words in front of that sentence make no
    // difference.
    if (std::string_view(result.text).ends_with(kNameInUse)) {
        showInvalid_ = true;
    } else {
        status_.setError(result.text);
    }
    return false;
}

void RenameScreen::drawInvalidName(UiContext& ui) {
    if (!showInvalid_) return;
    std::string const typed(typedName());
    // With boxes turned off the refusal is logged and the flag lowered at once; otherwise apply
    // would stay blocked with no popup to dismiss.
    if (noBoxes()) {
        logNoBox(kInvalidTitle, typed);
        showInvalid_ = false;
        return;
    }
    // The flag stays up for many frames, so the popup is opened only when it is not open yet.
    if (!ImGui::IsPopupOpen(kInvalidTitle)) ImGui::OpenPopup(kInvalidTitle);
    float const s = ui.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    Painter const painter = ui.painter();
    ImGui::SetNextWindowPos(painter.toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    ImGui::SetNextWindowSize(ImVec2(kPopupWidth * s, 0), ImGuiCond_Always);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kInvalidTitle, nullptr, flags)) return;
    ui.coverWindow();
    taggedLine(ui,
               core::format("Another object already has the name \"{}\". Choose a different name.", typed),
               ImGui::GetStyle().Colors[ImGuiCol_Text]);
    ImGui::Spacing();
    // The available width is in pixels and the button takes layout units, hence the division: 600
    // pixels at scale 2 make a width of 300.
    bool const ok = classicButton(painter, "OK", ImVec2(ImGui::GetContentRegionAvail().x / s, kButtonHeight));
    if (ok || confirmKeys()) {
        showInvalid_ = false;
        // The field was already drawn this frame, so the focus returns to it on the next one, with
        // the typed text untouched.
        focusName_ = true;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

bool RenameScreen::draw(UiContext& ui) {
    if (!started_) start(ui);
    std::string const title =
        std::string(screenDisplayName(ScreenId::Rename)) + "###" + std::string(screenSlug(ScreenId::Rename));
    Dialog dialog(ui, title.c_str(), DialogSize::Small, 0);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    dialog.content();
    float const s = ui.uiScale();

    // Taken before the popup draws: the Escape that closes the popup is its own.
    bool const escape = !showInvalid_ && ImGui::IsKeyPressed(ImGuiKey_Escape, false) &&
                        ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
                        !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    bool close = false;
    if (target_) {
        taggedLine(ui, prompt_, kLabelColour);
        if (focusName_) {
            // Acts on the widget that follows, so nothing may come between this and the text field
            // except its width.
            ImGui::SetKeyboardFocusHere();
            focusName_ = false;
        }
        ImGui::SetNextItemWidth(-FLT_MIN);
        bool const entered =
            ImGui::InputText("##name", name_.data(), name_.size(),
                             ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit,
                             keepWholeCharacters);
        status_.draw(ui);
        if (entered && apply(ui)) close = true;
    } else {
        hintLine(ui, "Nothing to rename.");
    }

    // Pins the buttons to the window's foot: height 400, scale 2 and padding 8 give 400 - 52 - 8 =
    // 340. The max below moves them further down when the content already reaches past that.
    float const bottom = ImGui::GetWindowHeight() - kButtonHeight * s - ImGui::GetStyle().WindowPadding.y;
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), bottom));
    float const width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2 / s;
    bool const ok = classicButton(dialog.painter, "OK", ImVec2(width, kButtonHeight), ButtonStyle::Plain, false,
                                  target_.has_value() && !typedName().empty());
    ImGui::SameLine();
    bool const cancel = classicButton(dialog.painter, "Cancel", ImVec2(width, kButtonHeight));
    if (ok && apply(ui)) close = true;
    // Comes after both calls of apply, so a name found in use brings up the popup in the same
    // frame.
    drawInvalidName(ui);
    if (cancel || escape) {
        playKitSound("close");
        return false;
    }
    if (close) return false;
    return dialog.keepOpen;
}

std::unique_ptr<Screen> makeRenameScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<RenameScreen>(std::move(args));
}

}  // namespace vastrel::client::classic
