#pragma once
// One empire-management window drawn frame by frame over a small game of the
// sample data set, with the commands the session took and ways to reach a
// row scrolled out of sight.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic::testing {

class EmpireWindowFrames : public ShipUiFrames {
protected:
    using MakeWindow = std::unique_ptr<Screen> (*)(ScreenId, ScreenArgs);

    // Opens a window of the maker afresh and draws its first frames.
    void open(MakeWindow make, ScreenId id) {
        window = make(id, ScreenArgs{});
        isOpen = true;
        frames(2, body());
    }
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(session->empire); }
    template <typename Kind>
    [[nodiscard]] std::vector<Kind> given() const {
        std::vector<Kind> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* const command = std::get_if<Kind>(&each)) found.push_back(*command);
        }
        return found;
    }
    // The wheel turned over the list that shows `over` (or the last list
    // turned when it is out of sight) until `wanted` is in sight: down the
    // list first, then up; the list settles on its row steps between turns.
    void scrollTo(std::string_view wanted, std::string_view over) {
        frames(2, body());
        if (script::UiItem const* const base = item(over)) {
            rowHeight = base->rect.bottom - base->rect.top;
            wheelAt = centreOf(over);
        }
        ImGui::GetIO().AddMousePosEvent(wheelAt.x, wheelAt.y);
        frames(2, body());
        auto const inSight = [&] {
            script::UiItem const* const found = item(wanted);
            // A row's selectable reaches half an item spacing past the last
            // row's end, which the list never scrolls to.
            return found != nullptr && found->rect.bottom - found->rect.top >= rowHeight - ImGui::GetStyle().ItemSpacing.y;
        };
        for (int turn = 0; turn < 120 && !inSight(); ++turn) {
            ImGui::GetIO().AddMouseWheelEvent(0, turn < 40 ? -1.0F : 1.0F);
            frames(2, body());
        }
        ASSERT_TRUE(inSight()) << wanted << " never came into sight";
    }

    ImVec2 wheelAt;
    float rowHeight = 1;
    std::unique_ptr<Screen> window;
    bool isOpen = false;
};

}  // namespace vastrel::client::classic::testing
