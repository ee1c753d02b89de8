/*
 * Runs the ship windows' modal popups from records that live on between frames. An open call
 * stores what to show and raises openRequest; the next draw turns that into ImGui::OpenPopup,
 * begins the popup under the same name, builds its body and returns that frame's answer. The flag
 * is needed because ImGui resolves a popup's name against the ID stack of the window being drawn,
 * which the caller of open may not be in.
 */
#include "client/classic/windows/parts/ship_popups.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/name_limit.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstring>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The room under a popup's body for its buttons, and their height, in
// classic pixels.
constexpr float kButtonRoom = 34;
constexpr float kButtonHeight = 24;

// Clearing the flag makes this happen once per request; left set, it would reopen a popup the
// player has just closed.
void openNamed(bool& openRequest, std::string const& name) {
    if (!openRequest) return;
    ImGui::OpenPopup(name.c_str());
    openRequest = false;
}

// The false turns key repeat off, so a held Escape counts only in the frame it goes down and
// doesn't close one popup after another.
bool escapePressed() { return ImGui::IsKeyPressed(ImGuiKey_Escape, false); }

// A wrap position of 0 is the window's right content edge. The end is passed too because a
// string_view need not be terminated.
void wrapped(std::string_view text) {
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

}  // namespace

std::uint64_t nextPopupOwner() noexcept {
    // The interface is drawn on one thread, but a record may be made on another.
    static std::atomic<std::uint64_t> made{0};
    // fetch_add returns the old value, so the first record gets 1. Relaxed order is enough, as
    // only the number's uniqueness matters and no other data is published through it.
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ImGui shows the text before "###" and makes the ID from "###" on. Title "Ship Report", kind
// "report" and owner 7 give "Ship Report###shipui_report7", and another title with the same kind
// and owner is still the same popup.
std::string shipPopupName(std::string_view title, std::string_view kind, std::uint64_t owner) {
    return core::format("{}###shipui_{}{}", title, kind, owner);
}

void ReportPopup::openVehicle(game::VehicleId id) {
    vehicle = id;
    fleet = game::FleetId{};
    object = game::ObjectId{};
    tab = ReportTab::Detail;
    // Requests left over from the previous subject are dropped, so they can't carry over to the
    // new one.
    itemReport.openRequested = false;
    itemReport.raceReport.openRequested = false;
    openRequest = true;
}

void ReportPopup::openFleet(game::FleetId id) {
    // openVehicle does the common reset and clears `fleet` as well, so it has to run before the
    // new id is stored.
    openVehicle(game::VehicleId{});
    fleet = id;
}

void ReportPopup::openObject(game::ObjectId id) {
    openVehicle(game::VehicleId{});
    object = id;
}

void ReportPopup::draw(UiContext& ui) {
    game::GameState const* const state = ui.session != nullptr ? &ui.session->state : nullptr;
    // The subject is looked up again in each frame, in the order ship, fleet, object. When none of
    // them fits, the body stays empty and the popup closes at the end of this frame.
    game::Vehicle const* shownVehicle = state != nullptr ? state->findVehicle(vehicle) : nullptr;
    if (shownVehicle != nullptr && !shownVehicle->isAlive()) shownVehicle = nullptr;  // destroyed
    bool const shipShown = shownVehicle != nullptr;
    bool const fleetShown = !shipShown && state != nullptr && state->fleet(fleet) != nullptr;
    bool const planetShown = !shipShown && !fleetShown && state != nullptr && object.isSome();
    char const* const title = shipShown ? "Ship Report" : fleetShown ? "Fleet Report" : "Planet Report";
    std::string const name = shipPopupName(title, "report", owner);
    openNamed(openRequest, name);
    if (!ui.beginCentredPopup(name.c_str(), ImVec2(400, 540))) {
        // Left set while the popup is shut, the flag would swallow an Escape in the first frame of
        // the next opening.
        itemReportWasOpen = false;
        return;
    }
    float const u = ui.uiScale();
    // The tab is kept across kinds: a ship's Comps is a planet's Facil.
    ReportTab shownTab = tab;
    if (shipShown && tab == ReportTab::Facil) shownTab = ReportTab::Comps;
    if (planetShown && tab == ReportTab::Comps) shownTab = ReportTab::Facil;

    // The body leaves 34 classic pixels for the tab row and Close, which is 51 points at a scale
    // of 1.5.
    ImGui::BeginChild("##report", ImVec2(0, ImGui::GetContentRegionAvail().y - kButtonRoom * u));
    ReportLink link;
    if (shipShown) {
        link = drawVehicleReport(ui, vehicle, shownTab, false);
    } else if (fleetShown) {
        (void)drawFleetReport(ui, fleet);
    } else if (planetShown) {
        link = drawPlanetReport(ui, object, shownTab, false);
    }
    ImGui::EndChild();
    followReportLink(itemReport, link);
    if (shipShown || planetShown) {
        tab = reportTabs(ui, shownTab, planetShown, true);
        ImGui::SameLine();
    }
    bool const closeClicked = ImGui::Button("Close", ImVec2(-FLT_MIN, 22 * u));
    // Both checks are needed: itemReportShown() covers a report that is still open,
    // itemReportWasOpen one that has closed since the last frame. The Close button works
    // regardless of either.
    bool const escape = escapePressed() && !itemReportShown() && !itemReportWasOpen;
    if (closeClicked || escape || (!shipShown && !fleetShown && !planetShown)) ImGui::CloseCurrentPopup();
    itemReport.draw(ui);
    // Read after itemReport.draw, so that a report opened or closed in this frame already counts
    // for the next frame's Escape.
    itemReportWasOpen = ItemReport::anyOpen();
    ImGui::EndPopup();
}

void NamePrompt::open(std::string_view heading, std::string_view prompt, std::string_view initialText) {
    title = std::string(heading);
    label = std::string(prompt);
    // Zeroing all 65 bytes removes the tail of a longer earlier name, and as at most 64 are
    // copied, the last one stays the terminator. After 63 one-byte characters, a two-byte one is
    // left out whole.
    text.fill('\0');
    std::string_view const kept = wholeCharactersWithin(initialText, kNamePromptBytes);
    std::copy(kept.begin(), kept.end(), text.begin());
    openRequest = true;
    focusRequest = true;
}

// The view points into `text`, so it changes with the next edit; draw copies it into a string
// before answering.
std::string_view NamePrompt::shown() const noexcept {
    std::string_view const held(text.data(), ::strnlen(text.data(), kNamePromptBytes));
    return wholeCharactersWithin(held, kNamePromptBytes);
}

std::optional<std::string> NamePrompt::draw(UiContext& ui) {
    std::string const name = shipPopupName(title, "prompt", owner);
    openNamed(openRequest, name);
    if (!ui.beginCentredPopup(name.c_str(), ImVec2(420, 170))) return std::nullopt;
    wrapped(label);
    if (focusRequest) {
        // This aims at the next widget, so it must come before the InputText. Done in each frame,
        // it would keep pulling the focus back to the field.
        ImGui::SetKeyboardFocusHere();
        focusRequest = false;
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const entered =
        ImGui::InputText("##name", text.data(), text.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    // Read after the InputText, so that the OK button and the answer both see what was typed in
    // this frame.
    std::string_view const typed = shown();
    PopupButton const buttons[] = {{"OK", !typed.empty()}, {"Cancel", true}};
    int const clicked = popupButtonRow(ui, buttons, 2, kButtonHeight);
    std::optional<std::string> answer;
    // Enter on an empty field is ignored and the prompt stays open, just as OK is disabled then.
    if (!typed.empty() && (clicked == 0 || entered)) {
        answer = std::string(typed);
        ImGui::CloseCurrentPopup();
    } else if (clicked == 1 || escapePressed()) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return answer;
}

void Picker::open(std::string_view heading, std::vector<Item> entries, std::int32_t currentIndex) {
    title = std::string(heading);
    items = std::move(entries);
    current = currentIndex;
    openRequest = true;
}

std::optional<std::size_t> Picker::draw(UiContext& ui) {
    std::string const name = shipPopupName(title, "picker", owner);
    openNamed(openRequest, name);
    if (!ui.beginCentredPopup(name.c_str(), ImVec2(440, 480))) return std::nullopt;
    float const u = ui.uiScale();
    std::optional<std::size_t> picked;
    ui.beginList("##items", {}, ImVec2(0, -kButtonRoom * u));
    if (items.empty()) {
        ImGui::TextColored(colony_colours::kNotice, "Nothing to choose from.");
    } else {
        // One picture makes every row as tall, so that the texts line up.
        bool const pictures =
            std::any_of(items.begin(), items.end(), [](Item const& item) { return !item.picture.empty(); });
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item const& item = items[i];
            ListRowStyle style;
            // Without pictures the height is decided row by row: 34 with a detail line, 24
            // without. A single picture in the list makes every row 34.
            style.height = pictures || !item.detail.empty() ? 34 : 24;
            style.pictureSize = pictures ? 28 : 0;
            // Compared as signed 64-bit values, so a `current` of -1 matches no row.
            style.selected = static_cast<std::int64_t>(i) == current;
            style.enabled = item.enabled;
            // The index serves as the row's id, which keeps entries with the same text apart.
            if (listRow(ui, static_cast<std::int32_t>(i), item.picture, item.text, item.detail, style).clicked)
                picked = i;
            // The row's text is drawn, not its label: a script names the row by it.
            script::recordLastItem(item.text);
        }
    }
    ui.endList();
    bool const cancel = ImGui::Button("Cancel", ImVec2(-FLT_MIN, kButtonHeight * u));
    if (picked || cancel || escapePressed()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return picked;
}

void ConfirmPopup::open(std::string_view heading, std::string_view question) {
    title = std::string(heading);
    text = std::string(question);
    if (noBoxes()) {
        logNoBox(title, text + " (No)");
        // This also withdraws an earlier request that was not drawn yet, so draw has no popup to
        // open and its false stands for the No.
        openRequest = false;
        return;
    }
    openRequest = true;
}

bool ConfirmPopup::draw(UiContext& ui) {
    std::string const name = shipPopupName(title, "confirm", owner);
    openNamed(openRequest, name);
    centreNextPopup(ui, ImVec2(440, 190));
    // NoNav keeps ImGui's own keyboard navigation out of the box, which leaves the keys to
    // yesNoKeys.
    ImGuiWindowFlags const flags =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    if (!ImGui::BeginPopupModal(name.c_str(), nullptr, flags)) return false;
    wrapped(text);
    PopupButton const buttons[] = {{"Yes", true}, {"No", true}};
    int const clicked = popupButtonRow(ui, buttons, 2, kButtonHeight);
    std::optional<bool> answer;
    // A negative index means no click, and 0 is Yes by the order of `buttons`. The keys are asked
    // only without a click, so a click wins over a key in the same frame.
    if (clicked >= 0) answer = clicked == 0;
    if (!answer) answer = yesNoKeys();
    if (answer) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    // No and "not answered yet" both come out as false, so the caller can't tell from the result
    // that the question was turned down.
    return answer.value_or(false);
}

}  // namespace vastrel::client::classic
