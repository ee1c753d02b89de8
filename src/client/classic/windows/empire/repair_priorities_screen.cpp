// The empire's repair order: damaged ships get their components fixed group
// by group in this order, groups not listed last. On the left the groups not
// yet in the list, on the right the list; every change gives the whole new
// list as one command. Both lists are rebuilt from the game every frame, so
// only the selected row and the last refusal live in the window.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/repair_groups.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kRowStep = 20;

// A grey note in a list, for scripts to read too.
void noteText(char const* text) {
    greyText(text);
    script::recordLastItem(text);
}

class RepairPrioritiesScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::Empire const* const own = ui.session->state.findEmpire(ui.session->empire);
        if (own == nullptr) return false;
        Dialog dialog(ui, "Repair Priorities###repair-priorities", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        std::vector<std::string> working = own->repair_priorities.list();
        std::vector<std::string> const available = availableRepairGroups(*ui.session->rules, working);
        // A row removed last frame may have left the selection past the end.
        selected = std::min(selected, static_cast<std::int32_t>(working.size()) - 1);
        bool changed = false;

        dialog.content();
        greyWrappedText("Damaged ships get their components fixed group by group in this order. Click a group on "
                        "the left to add it; groups not in the list are repaired last.");
        Painter const painter = ui.painter();
        float const half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5F;
        beginRows(painter, "##available", ImVec2(half, 0), kRowStep);
        ui.heading("Component groups");
        if (available.empty()) noteText("Every group is in the list.");
        for (std::string const& group : available) {
            ImGui::PushID(group.c_str());
            if (ImGui::Selectable(group.c_str(), false)) {
                working.push_back(group);
                selected = static_cast<std::int32_t>(working.size()) - 1;
                changed = true;
            }
            ImGui::PopID();
        }
        endRows(painter);
        ImGui::SameLine();
        beginRows(painter, "##order", ImVec2(0, 0), kRowStep);
        ui.heading("Repair order");
        for (std::size_t i = 0; i < working.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            std::string const label = core::format("{}.  {}", i + 1, working[i]);
            if (ImGui::Selectable(label.c_str(), static_cast<std::int32_t>(i) == selected)) {
                selected = static_cast<std::int32_t>(i);
            }
            ImGui::PopID();
        }
        if (working.empty()) noteText("Empty: components are repaired in design order.");
        drawRefusal(status);
        endRows(painter);

        dialog.buttons();
        bool const valid = selected >= 0 && static_cast<std::size_t>(selected) < working.size();
        auto const at = static_cast<std::size_t>(std::max(selected, 0));
        if (dialog.button("Move Up", valid && selected > 0)) {
            std::swap(working[at], working[at - 1]);
            --selected;
            changed = true;
        }
        if (dialog.button("Move Down", valid && at + 1 < working.size())) {
            std::swap(working[at], working[at + 1]);
            ++selected;
            changed = true;
        }
        if (dialog.button("Remove", valid)) {
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(at));
            changed = true;
        }
        dialog.emptySlot();
        if (dialog.button("Remove All", !working.empty())) {
            working.clear();
            changed = true;
        }
        // Given even when the list is already in that order.
        if (dialog.button("Default Order")) {
            working = ui.session->rules->repairPriorities;
            changed = true;
        }
        if (changed) submitCommand(status, *ui.session, game::cmd::SetRepairPriorities{working});
        return !dialog.closeButton();
    }

private:
    std::int32_t selected = -1;
    std::string status;
};

}  // namespace

std::unique_ptr<Screen> makeRepairPrioritiesScreen(ScreenId, ScreenArgs) {
    return std::make_unique<RepairPrioritiesScreen>();
}

}  // namespace vastrel::client::classic
