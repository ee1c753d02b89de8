// The systems the empires claim as their territory, on the galaxy map for
// the empires chosen in the list beside it (one ring in the claimant's
// colour, a yellow disc where several chosen empires claim a system); a
// click claims a system for the current empire or gives the claim up.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/map_items.h"
#include "client/classic/windows/empire/system_flags.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImU32 kLabel = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kBoxOutline = IM_COL32(97, 123, 194, 255);
// Colours the legend's disc. It is not passed to galaxyMapView, so changing it leaves the discs on
// the map as they are.
constexpr ImU32 kContested = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kRefusal = IM_COL32(255, 128, 112, 255);
// Not packed with IM_COL32 like the constants above: read as an ImU32 in ImGui's default layout,
// its alpha byte would be 0.
constexpr std::uint32_t kBorder = 0x647EC7;

struct PresetButton {
    char const* label;
    BordersPreset preset;
};
// The order here is the order of the buttons along the dialog, and the array size must grow with a
// new entry.
constexpr std::array<PresetButton, 4> kPresets{{
    {"Select All", BordersPreset::All},
    {"Allies", BordersPreset::Allies},
    {"Enemies", BordersPreset::Enemies},
    {"Us", BordersPreset::Us},
}};

// The selection decides what the map shows, while preset just remembers which button to highlight.
// Both last across frames; everything else, the map options included, is rebuilt in each draw.
class BordersScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::GameState const& state = ui.session->state;
        game::Empire const* const empire = state.findEmpire(ui.session->empire);
        if (empire == nullptr) return false;
        Dialog dialog(ui, "Borders###borders", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        // The first choice needs the session in ui, which the constructor is not given, so it is
        // made in the first visible frame. Without the flag each frame would undo the player's
        // clicks in the list.
        if (!initialised) {
            selectPreset(ui, BordersPreset::Us);
            initialised = true;
        }
        // Positions below are in unscaled units from the dialog's top left corner, and this turns
        // them into screen pixels.
        auto const at = [&](float x, float y) { return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y); };
        ImFont* const medium = ui.fonts == nullptr ? nullptr : ui.fonts->medium;
        ImFont* const small = ui.fonts == nullptr ? nullptr : ui.fonts->small;

        dialog.content(576);
        ui.textAt(dialog, medium, 13, 3, ImVec2(17, 36), kLabel, "Empires");
        ui.textAt(dialog, medium, 13, 3, ImVec2(94, 36), kLabel, "Systems claimed by Empires");
        // Runs before the map is set up, so a row clicked in this frame already counts in
        // options.claimants.
        empireList(ui, dialog, at(18, 52));

        GalaxyMapViewOptions options;
        options.overlay = GalaxyMapOverlay::Presence;
        options.claimants = selection;
        options.borderColor = kBorder;
        options.showWarpLines = false;
        ImGui::SetCursorScreenPos(at(94, 52));
        GalaxyMapViewResult const map = galaxyMapView(ui, "##borders", ImVec2(476, 329), options);
        // The tag and the recorded systems repeat the map's origin and size; all three must change
        // together, or scripts would look for systems where they are not drawn.
        ui.tagArea("borders:map", at(94, 52), at(94 + 476, 52 + 329));
        recordMapSystems(ui, "borders", at(94, 52), ImVec2(476, 329));
        if (map.clicked) {
            game::CommandResult result = ui.session->submit(claimToggle(*empire, *map.clicked));
            // Each click replaces the status, so a command that succeeds also removes the refusal
            // left by an earlier one.
            status = result.ok ? std::string() : std::move(result.text);
        }

        ui.textAtRight(dialog, small, 10, 2, ImVec2(569, 390), kLabel,
                       "(click on a system to claim it for your empire)");
        ui.textAt(dialog, medium, 13, 3, ImVec2(94, 394), kLabel, "Legend");
        float const s = ui.uiScale();
        ImGui::GetWindowDrawList()->AddCircleFilled(at(100, 418), 3.5F * s, kContested);
        ui.textAt(dialog, medium, 13, 3, ImVec2(108, 410), kWhite, "Contested");
        if (!status.empty()) {
            ui.textAt(dialog, small, 10, 2, ImVec2(200, 410), kRefusal, status);
            script::recordItem("error:" + status, at(200, 410), at(569, 424));
        }
        ImGui::SetCursorScreenPos(at(18, 430));
        // ImGui counts a moved cursor towards the content's extent once an item follows it, hence
        // the empty item.
        ImGui::Dummy(ImVec2(0, 0));

        dialog.buttons();
        for (PresetButton const& button : kPresets) {
            // Clicking rows in the list does not touch preset, so the highlight marks the button
            // pressed last. Pressing it again brings back its set of empires.
            if (dialog.toggleButton(button.label, preset == button.preset)) selectPreset(ui, button.preset);
        }
        return !dialog.closeButton();
    }

private:
    void selectPreset(UiContext const& ui, BordersPreset chosen) {
        preset = chosen;
        // The empires are worked out once, at the press. If the answer for a preset changes later,
        // the selection stays until a button is pressed again.
        selection = bordersPresetEmpires(ui, chosen);
    }

    void empireList(UiContext& ui, Dialog const& dialog, ImVec2 origin) {
        game::GameState const& state = ui.session->state;
        float const s = ui.uiScale();
        Picture const check = ui.textures == nullptr
                                  ? Picture{}
                                  : ui.textures->region("Pictures/Game/General.bmp", 190, 0, 13, 13, true);
        ImGui::SetCursorScreenPos(origin);
        // Zero spacing lets the 20-unit rows meet without gaps. Both pushes are undone by the
        // PopStyleVar(2) after endRows.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        beginRows(dialog.painter, "##empires", ImVec2(70 * s, 329 * s), 20);
        for (game::EmpireId const id : knownEmpires(ui)) {
            game::Empire const* const empire = state.findEmpire(id);
            // Skipped before PushID, so that each push still meets its PopID.
            if (empire == nullptr) continue;
            // The empire's number keeps rows apart even if two empires have the same name.
            ImGui::PushID(id.value);
            // Taken before the button is submitted, since that moves the cursor on to the next
            // row.
            ImVec2 const p = ImGui::GetCursorScreenPos();
            // Read before the click is handled, so the box keeps its old look in the frame of the
            // click and changes in the next.
            bool const chosen = std::find(selection.begin(), selection.end(), id) != selection.end();
            std::string const label = empire->name + "##row";
            // ImGui asserts on a button of zero width, so a list with no room left still gets one
            // pixel.
            if (ImGui::InvisibleButton(label.c_str(), ImVec2(std::max(ImGui::GetContentRegionAvail().x, 1.0F), 20 * s))) {
                if (chosen) {
                    selection.erase(std::remove(selection.begin(), selection.end(), id), selection.end());
                } else {
                    selection.push_back(id);
                }
            }
            // The name goes in as an argument, because a percent sign in it would otherwise be
            // read as a format.
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", empire->name.c_str());
            ImDrawList* const list = ImGui::GetWindowDrawList();
            auto const point = [&](float x, float y) { return ImVec2(p.x + x * s, p.y + y * s); };
            list->AddRect(point(1, 1), point(17, 18), kBoxOutline, 0, 0, s);
            if (chosen && !check.empty()) {
                list->AddImage(textureRef(check), point(3, 3), point(16, 16), ImVec2(check.left, check.top),
                               ImVec2(check.right, check.bottom));
            } else if (chosen) {
                // Without the picture the choice must still show.
                list->AddRectFilled(point(5, 5), point(14, 14), kBoxOutline);
            }
            // Without an emblem the same area is filled with the empire's colour, so the row can
            // still be told apart.
            Picture const emblem = ui.textures == nullptr ? Picture{} : ui.textures->raceEmblem(empire->race.style, false);
            if (!emblem.empty()) {
                list->AddImage(textureRef(emblem), point(20, 3), point(38, 16), ImVec2(emblem.left, emblem.top),
                               ImVec2(emblem.right, emblem.bottom));
            } else {
                list->AddRectFilled(point(20, 3), point(38, 16), empireColor(state, id));
            }
            ImGui::PopID();
        }
        endRows(dialog.painter);
        ImGui::PopStyleVar(2);
    }

    bool initialised = false;
    BordersPreset preset = BordersPreset::Us;
    std::vector<game::EmpireId> selection;
    std::string status;
};

}  // namespace

std::unique_ptr<Screen> makeBordersScreen(ScreenId, ScreenArgs) { return std::make_unique<BordersScreen>(); }

}  // namespace vastrel::client::classic
