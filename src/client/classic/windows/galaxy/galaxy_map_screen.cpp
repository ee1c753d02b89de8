/*
 * Draws the galaxy map with its buttons and popups, and in each frame turns what the map view
 * reports into actions. A click either goes to the pick callback, after which the window closes,
 * or fills the notes fields that the notes popup reads later in the same frame. Options changed
 * with the buttons live in the screen's own fields, feed the map from the next frame on, and are
 * partly stored in the empire's interface settings. Choosing a system in the Goto list leaves a
 * request in the UI context and closes the window.
 */
#include "client/classic/windows/galaxy/galaxy_map_screen.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/galaxy/galaxy_windows.h"
#include "client/classic/windows/parts/name_limit.h"
#include "client/script/ui_items.h"
#include "game/commands/records/command.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <memory>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumn = 190;
constexpr ImU32 kLabel = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kRefusal = IM_COL32(255, 128, 115, 255);
constexpr ImU32 kLegendText = IM_COL32(160, 160, 160, 255);
constexpr std::uint32_t kBorder = 0x647EC7;
constexpr std::size_t kFilterBytes = 40;
// The middle sector of a system's 13 by 13 grid.
constexpr std::uint8_t kCentreSector = 6;
// Serves as the button's label and as the popup's ImGui id, so OpenPopup and the popup's drawing
// have to go on sharing it.
constexpr char const* kGotoPopup = "Goto System";

// The position in this list is the overlay: overlayAt casts the index straight to the enum, so the
// names have to stand in the order of its values.
constexpr std::array<char const*, 6> kOverlayNames{
    "Presence", "Avoid", "Ally Claimed", "Enemy Claimed", "Spaceports", "Resupply Depots"};

GalaxyMapOverlay overlayAt(std::size_t index) noexcept { return static_cast<GalaxyMapOverlay>(index); }

char asciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name holds the filter, ASCII case ignored.
bool nameMatches(std::string_view name, std::string_view filter) {
    // An empty filter lets every system through, even one with an empty name, for which the search
    // below would return the end and count as no match.
    if (filter.empty()) return true;
    auto const found = std::search(name.begin(), name.end(), filter.begin(), filter.end(),
                                   [](char a, char b) { return asciiLower(a) == asciiLower(b); });
    return found != name.end();
}

game::Empire const* currentEmpire(UiContext const& ui) {
    return ui.session == nullptr ? nullptr : ui.session->state.findEmpire(ui.session->empire);
}

bool exploredBy(game::Empire const* empire, game::SystemId system) {
    return empire != nullptr && empire->knowledge.hasExplored(system);
}

// The notes list may be shorter than the galaxy: with three notes stored, system 5 simply has an
// empty one. Negative ids are turned away before the cast, which would make them huge indexes.
std::string noteOn(game::Empire const* empire, game::SystemId system) {
    if (empire == nullptr || system.value < 0) return {};
    std::vector<std::string> const& notes = empire->knowledge.notes;
    auto const index = static_cast<std::size_t>(system.value);
    return index < notes.size() ? notes[index] : std::string();
}

std::string systemName(UiContext const& ui, game::SystemId system) {
    game::System const* const found = ui.session == nullptr ? nullptr : ui.session->state.findSystem(system);
    return found == nullptr ? std::string() : found->name;
}

}  // namespace

GalaxyMapScreen::GalaxyMapScreen(ScreenArgs args) : pickCallback_(std::move(args.callback)) {
    if (args.location && !args.location->system.isNone()) selected_ = args.location->system;
}

GalaxyMapViewOptions GalaxyMapScreen::mapOptions() const {
    GalaxyMapViewOptions options;
    // Picking always shows the presence overlay and has its own distance switch, so the state of
    // the overlay tabs neither affects it nor is changed by it.
    options.overlay = picking() ? GalaxyMapOverlay::Presence : overlay_;
    options.showNames = showNames_;
    options.showDistances = picking() ? pickShowDistances_ : showDistances_;
    if (picking()) options.selected = selected_;
    options.borderColor = kBorder;
    options.showWarpLines = true;
    options.hoverAnywhere = true;
    return options;
}

// Copies the stored switches into the screen's fields. Only picking takes its distance switch from
// the settings; showDistances_ starts off in each new window. The flag is set even when no empire
// was found, so the settings are read once and later presses are not overwritten.
void GalaxyMapScreen::loadOptions(UiContext const& ui) {
    if (game::Empire const* const empire = currentEmpire(ui)) {
        showNames_ = empire->interface_settings.galaxy_map_names != 0;
        pickShowDistances_ = empire->interface_settings.galaxy_map_distances != 0;
    }
    optionsLoaded_ = true;
}

// Prepares the notes popup and leaves the opening to notesPopup, which draw calls later in the
// same frame. The old refusal is cleared, so the note line no longer shows it for another system.
void GalaxyMapScreen::clickedSystem(UiContext const& ui, game::SystemId system) {
    notesSystem_ = system;
    notesOpen_ = true;
    noteText_ = noteOn(currentEmpire(ui), system);
    status_.clear();
    focusNote_ = true;
    openNotes_ = true;
}

// Shows one thing at a time: the picking hint, else the last refusal, else the hovered system. A
// refusal therefore hides the hover text until the next click on a system or an accepted note.
void GalaxyMapScreen::noteLine(UiContext const& ui) {
    if (picking()) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabel),
                           "All distances are in light-years from the system under the pointer.");
        return;
    }
    if (!status_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kRefusal);
        ImGui::TextUnformatted(status_.c_str());
        ImGui::PopStyleColor();
        return;
    }
    if (!hovered_) return;
    game::Empire const* const empire = currentEmpire(ui);
    std::string const note = noteOn(empire, *hovered_);
    // The name is shown for an explored system only, while the note appears in either case, since
    // notes can be set on unexplored systems too.
    if (exploredBy(empire, *hovered_)) {
        std::string const name = systemName(ui, *hovered_);
        ImGui::PushStyleColor(ImGuiCol_Text, kLabel);
        ImGui::TextUnformatted(name.c_str());
        ImGui::PopStyleColor();
        ImGui::SameLine();
    }
    ImGui::TextUnformatted(note.c_str());
    if (!note.empty()) script::recordLastItem("notes:" + note);
}

void GalaxyMapScreen::legend(UiContext& ui, ImVec2 at) const {
    float const s = ui.uiScale();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const font = ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
    game::GameState const* const state = ui.session == nullptr ? nullptr : &ui.session->state;
    ImU32 const own = state == nullptr ? IM_COL32(200, 200, 200, 255) : empireColor(*state, ui.session->empire);
    // Rows are 15 units apart below a margin of 4 and the ring sits at mid-row: row 2 has its
    // centre at 4 + 30 + 7.5 = 41.5 units, times the scale.
    auto const centre = [&](int row) { return ImVec2(at.x + 10 * s, at.y + (4 + 15.0F * row + 7.5F) * s); };
    auto const text = [&](int row, char const* words) {
        list->AddText(font, 10 * s, ImVec2(std::floor(at.x + 22 * s), std::floor(at.y + (4 + 15.0F * row + 4) * s)),
                      kLegendText, words);
    };
    auto const ring = [&](int row, ImU32 colour, char const* words) {
        list->AddCircle(centre(row), 4 * s, colour, 0, 1.5F * s);
        text(row, words);
    };
    ring(0, IM_COL32(126, 126, 126, 255), "Unexplored");
    ring(1, IM_COL32(238, 238, 238, 255), "Explored");
    ImU32 const yellow = IM_COL32(255, 255, 0, 255);
    ImU32 const green = IM_COL32(0, 128, 0, 255);
    // Picking forces the presence overlay as mapOptions does, so the legend explains the map that
    // is drawn. It also means that the case below that reads overlay_ directly is reached outside
    // picking only.
    switch (picking() ? GalaxyMapOverlay::Presence : overlay_) {
        case GalaxyMapOverlay::Avoid:
            ring(2, own, "Avoided");
            break;
        case GalaxyMapOverlay::AllyClaimed:
        case GalaxyMapOverlay::EnemyClaimed:
            ring(2, own, "Claimed (the claimant's colour)");
            list->AddCircleFilled(centre(3), 4 * s, yellow);
            text(3, "Several claimants");
            break;
        case GalaxyMapOverlay::Spaceports:
        case GalaxyMapOverlay::ResupplyDepots:
            ring(2, green, overlay_ == GalaxyMapOverlay::Spaceports ? "Colony with a spaceport" : "Colony with a depot");
            ring(3, yellow, "Colony without");
            break;
        case GalaxyMapOverlay::Presence:
        default: {
            ring(2, own, "Only us seen there");
            ImVec2 const c = centre(3);
            list->AddTriangleFilled(ImVec2(c.x - 4 * s, c.y + 4 * s), ImVec2(c.x + 4 * s, c.y + 4 * s),
                                    ImVec2(c.x, c.y - 4 * s), own);
            text(3, "Several empires");
            break;
        }
    }
}

std::optional<game::SystemId> GalaxyMapScreen::gotoPopup(UiContext& ui) {
    std::optional<game::SystemId> chosen;
    if (!ui.beginCentredPopup(kGotoPopup, ImVec2(300, 420))) return chosen;
    ui.coverWindow();
    float const s = ui.uiScale();
    Painter const painter = ui.painter();
    // The focus call acts on the next widget and is made once per opening; repeated in each frame,
    // it would keep pulling the keyboard back to the filter.
    if (focusFilter_) {
        ImGui::SetKeyboardFocusHere();
        focusFilter_ = false;
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    inputString("##filter", filter_, kFilterBytes);
    beginRows(painter, "##list", ImVec2(0, -32 * s), 16);
    if (ui.session != nullptr) {
        for (game::SystemId const system : exploredSystemsByName(ui)) {
            game::System const* const found = ui.session->state.findSystem(system);
            if (found == nullptr || !nameMatches(found->name, filter_)) continue;
            ImGui::PushID(system.value);
            if (ImGui::Selectable(found->name.c_str())) chosen = system;
            ImGui::PopID();
        }
    }
    endRows(painter);
    bool const cancel = classicButton(painter, "Cancel", ImVec2(ImGui::GetContentRegionAvail().x / s, 26));
    // Escape counts only when the frame brought no choice and no Cancel. escapeSpent_ then tells
    // the end of draw that the key was used up here, so the window itself stays open.
    bool const escape = !chosen && !cancel && escapePressed();
    if (escape) {
        spendEscape();
        escapeSpent_ = true;
    }
    if (chosen || cancel || escape) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return chosen;
}

std::string GalaxyMapScreen::notesTitle(UiContext const& ui) const {
    std::string const name =
        exploredBy(currentEmpire(ui), notesSystem_) ? systemName(ui, notesSystem_) : std::string("Unexplored System");
    return "Notes for " + name + "###galaxy-notes";
}

void GalaxyMapScreen::notesPopup(UiContext& ui) {
    if (!notesOpen_) return;
    std::string const title = notesTitle(ui);
    if (openNotes_) {
        ImGui::OpenPopup(title.c_str());
        openNotes_ = false;
    }
    if (!ui.beginCentredPopup(title.c_str(), ImVec2(420, 150))) {
        notesOpen_ = false;
        return;
    }
    ui.coverWindow();
    float const s = ui.uiScale();
    if (focusNote_) {
        ImGui::SetKeyboardFocusHere();
        focusNote_ = false;
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const enter = inputString("##note", noteText_, kSystemNoteBytes, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), ImGui::GetWindowHeight() - 34 * s));
    float const width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    // The button stands first in the expression, because with Enter first the short circuit would
    // leave the button undrawn in that frame; the same holds for Cancel and Escape below.
    bool const ok = ImGui::Button("OK", ImVec2(width, 24 * s)) || enter;
    ImGui::SameLine();
    bool const cancel = ImGui::Button("Cancel", ImVec2(width, 24 * s)) || escapePressed();
    if (ok) {
        game::cmd::SetSystemNote command;
        command.system = notesSystem_;
        command.note = std::string(wholeCharactersWithin(noteText_, kSystemNoteBytes));
        game::CommandResult const result =
            ui.session == nullptr ? game::CommandResult::refused("No game") : ui.session->submit(command);
        status_ = result.ok ? std::string() : result.text;
    }
    if (ok || cancel) {
        if (!ok) spendEscape();
        ImGui::CloseCurrentPopup();
        notesOpen_ = false;
    }
    ImGui::EndPopup();
}

bool GalaxyMapScreen::draw(UiContext& ui) {
    std::string const title = std::string(screenDisplayName(ScreenId::GalaxyMap)) + "###" +
                              std::string(screenSlug(ScreenId::GalaxyMap));
    Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumn, false);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    escapeSpent_ = false;
    if (!optionsLoaded_) loadOptions(ui);
    dialog.content(15 + 576);
    auto const at = [&](float x, float y) {
        return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
    };
    float const s = ui.uiScale();

    ImGui::SetCursorScreenPos(at(22, 43));
    GalaxyMapViewResult const map = galaxyMapView(ui, "##map", ImVec2(544, 376), mapOptions());
    // The corners repeat the map's place and size: 22 + 544 = 566 and 43 + 376 = 419. They have to
    // change together.
    ui.tagArea("galaxy-map:map", at(22, 43), at(566, 419));
    hovered_ = map.hovered;
    bool picked = false;
    if (map.clicked) {
        if (picking()) {
            // The callback runs at once, but the window closes only through picked at the end,
            // after the rest of the frame has been drawn.
            pickCallback_(game::Location{*map.clicked, game::Sector{kCentreSector, kCentreSector}});
            picked = true;
        } else {
            clickedSystem(ui, *map.clicked);
        }
    }
    ImFont* const small = ui.fonts == nullptr ? nullptr : ui.fonts->small;
    ui.textAtRight(dialog, small, 10, 2, ImVec2(565, 427), kLabel,
                   picking() ? "(click on a system to choose it as the destination)"
                             : "(click on a system to set its player notes)");
    ImGui::SetCursorScreenPos(at(22, 441));
    ImGui::BeginChild("##notes", ImVec2(544 * s, 22 * s), ImGuiChildFlags_None,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    noteLine(ui);
    ImGui::EndChild();

    dialog.buttons();
    bool pressed = false;
    if (picking()) {
        // Seven empty places stand in for the six overlay tabs and the distance button, so the
        // legend and the buttons below keep their positions in both modes.
        for (int i = 0; i < 7; ++i) dialog.emptySlot();
    } else {
        ImVec2 first;
        for (std::size_t i = 0; i < kOverlayNames.size(); ++i) {
            if (dialog.toggleButton(kOverlayNames[i], overlay_ == overlayAt(i))) {
                overlay_ = overlayAt(i);
                pressed = true;
            }
            if (i == 0) first = ImGui::GetItemRectMin();
        }
        if (dialog.checkButton("Show Distances", showDistances_)) {
            showDistances_ = !showDistances_;
            pressed = true;
        }
        ui.tagArea("galaxy-map:overlays", first, ImGui::GetItemRectMax());
    }
    legend(ui, dialog.reserveSlots(3));
    if (dialog.button(kGotoPopup)) {
        filter_.clear();
        focusFilter_ = true;
        ImGui::OpenPopup(kGotoPopup);
        pressed = true;
    }
    // Called in each frame, also when the popup is closed, and holds a system only in the frame a
    // row is clicked.
    std::optional<game::SystemId> const chosen = gotoPopup(ui);
    if (picking()) {
        if (dialog.checkButton("Show Distances", pickShowDistances_)) {
            pickShowDistances_ = !pickShowDistances_;
            pressed = true;
        }
    } else {
        dialog.emptySlot();
    }
    if (dialog.checkButton("Show Names", showNames_)) {
        showNames_ = !showNames_;
        pressed = true;
    }
    bool const bottom = picking() ? dialog.bottomButton(true, "Cancel") : dialog.closeButton();
    if (bottom || pressed) {
        if (game::Empire const* const empire = currentEmpire(ui)) {
            // Starts from the empire's present settings, so the ones this window does not handle
            // are sent back unchanged. The distance switch is stored in picking mode only, since
            // showDistances_ lasts just as long as the window.
            game::InterfaceOptions options = empire->interface_settings;
            options.galaxy_map_names = showNames_ ? 1 : 0;
            if (picking()) options.galaxy_map_distances = pickShowDistances_ ? 1 : 0;
            (void)ui.setInterfaceOptions(options);
        }
    }
    if (chosen) ui.showSystem = ShowSystemRequest{*chosen, false};
    notesPopup(ui);
    // The Escape that closed a popup leaves the window open.
    bool const open = dialog.keepOpen || (dialog.closedByKey && escapeSpent_);
    // Closes when the dialog asks for it, after a destination was handed over, or after a Goto
    // choice, whose request stays behind in ui.showSystem.
    return open && !picked && !chosen;
}

std::unique_ptr<Screen> makeGalaxyMapScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<GalaxyMapScreen>(std::move(args));
}

}  // namespace vastrel::client::classic
