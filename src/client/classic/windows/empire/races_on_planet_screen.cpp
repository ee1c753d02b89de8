// The population groups of one colony: each race living there with its
// population picture, its name and its people in millions. Opened from a
// planet report's population area, it goes with the window that opened it
// and as soon as the planet has no colony.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// These sizes are in classic pixels and are multiplied by the UI scale where they are used.
constexpr float kColumnWidth = 190;
constexpr float kRow = 36;
constexpr float kPicture = 32;

constexpr std::array<TableColumn, 3> kColumns{{
    {"Pic", 40},
    {"Name", 0},
    {"Population", 110},
}};

class RacesOnPlanetScreen final : public Screen {
public:
    explicit RacesOnPlanetScreen(std::int32_t shown) : object(shown) {}

    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::GameState const& state = ui.session->state;
        // The colony and its planet share one object id. Both are looked up afresh each frame, so
        // the window holds no pointer into the game state, and losing either one closes it.
        game::Colony const* const colony = state.findColony(game::ObjectId{object});
        game::Object const* const planet = state.findObject(game::ObjectId{object});
        if (colony == nullptr || planet == nullptr) return false;

        Dialog dialog(ui, "Races On Planet###races-on-planet", DialogSize::Portrait, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        dialog.content();
        // The name goes in as an argument to "%s", so a percent sign in it is not read as a
        // format.
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "%s", planet->name.c_str());
        script::recordLastItem(planet->name);
        drawList(ui, dialog.painter, state, *colony);
        dialog.buttons();
        return !dialog.closeButton();
    }

    [[nodiscard]] bool closesWithParent() const override { return true; }

private:
    static void drawList(UiContext& ui, Painter const& painter, game::GameState const& state,
                         game::Colony const& colony) {
        float const u = ui.uiScale();
        float const available = ImGui::GetContentRegionAvail().x;
        (void)columnHeads(ui, "##races-heading", kColumns, available);
        std::vector<float> const edges = columnEdges(ui, kColumns, available - 28 * u);
        // With no vertical spacing the rows lie exactly kRow apart. The style has to last until
        // endRows, so it is popped after that.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
        beginRows(painter, "##races", ImVec2(available, ImGui::GetContentRegionAvail().y - 4 * u), kRow, 0, true);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // At least one pixel, so that the Dummy below gets a positive width even when the list has
        // no room.
        float const rowWidth = std::max(1.0F, ImGui::GetContentRegionAvail().x);
        float const textY = (kRow * u - ImGui::GetTextLineHeight()) / 2;
        for (game::PopulationGroup const& group : colony.population) {
            // A group with nobody in it gets no row.
            if (group.amount <= 0) continue;
            // A race is identified by an empire id, and its name and style come from that empire.
            // With no id, or an id that finds no empire, the row reads "Unknown" and has no
            // picture.
            game::Empire const* const race = group.race.isNone() ? nullptr : state.findEmpire(group.race);
            std::string const name = race == nullptr ? "Unknown" : race->race.name;
            // Read before the Dummy moves the cursor. The Dummy reserves the row's space and is
            // the item scripts find under the name; picture and texts are painted over it at
            // positions measured from this corner.
            ImVec2 const top = ImGui::GetCursorScreenPos();
            ImGui::Dummy(ImVec2(rowWidth, kRow * u));
            script::recordLastItem(name);
            if (race != nullptr && ui.textures != nullptr) {
                Picture const picture = ui.textures->populationIcon(race->race.style);
                // Centres the picture: (36 - 32) / 2 = 2 classic pixels above and below.
                float const y = (kRow - kPicture) / 2 * u;
                ImVec2 const min(top.x + edges[0] + 2 * u, top.y + y);
                addPicture(list, picture, min, ImVec2(min.x + kPicture * u, min.y + kPicture * u), IM_COL32_WHITE);
            }
            list->AddText(ImVec2(top.x + edges[1] + 4 * u, top.y + textY), IM_COL32_WHITE, name.c_str());
            std::string const people = core::format("{}M", group.amount);
            list->AddText(ImVec2(top.x + edges[2] + 4 * u, top.y + textY), IM_COL32_WHITE, people.c_str());
            // The figure is painted straight into the draw list and so is no ImGui item; its
            // rectangle is recorded by hand, from the text's start to the right edge of the last
            // column.
            if (script::itemRecordingOn()) {
                ImVec2 const at(top.x + edges[2] + 4 * u, top.y + textY);
                script::recordItem(people, at, ImVec2(top.x + edges[3], at.y + ImGui::GetTextLineHeight()));
            }
        }
        endRows(painter);
        ImGui::PopStyleVar();
    }

    std::int32_t object = -1;
};

}  // namespace

std::unique_ptr<Screen> makeRacesOnPlanetScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<RacesOnPlanetScreen>(args.object);
}

}  // namespace vastrel::client::classic
