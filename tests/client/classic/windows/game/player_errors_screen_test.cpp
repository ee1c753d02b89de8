// The Computer Player Errors window on a Dear ImGui context without a
// window: the list newest first, the note of a turn's third failure, a
// traceback field only where there is a traceback and one per entry.
#include "client/app/player_failures.h"
#include "client/classic/kit/screen.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/ship_ui_frames.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

sdk::PlayerFailure failure(std::int32_t turn, std::string error, std::string traceback = {}, bool rest = false) {
    sdk::PlayerFailure made;
    made.empire = 1;
    made.empireName = "Korvane";
    made.player = "stumbler:Stumbler";
    made.turn = turn;
    made.call = "orders";
    made.error = std::move(error);
    made.traceback = std::move(traceback);
    made.restOfTurn = rest;
    return made;
}

class PlayerErrors : public testing::ShipUiFrames {
protected:
    PlayerErrors() { clearPlayerFailures(); }
    ~PlayerErrors() override { clearPlayerFailures(); }

    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // The failures' messages in the order drawn, from the recorded items.
    [[nodiscard]] static std::vector<std::string> shownErrors() {
        std::vector<std::string> found;
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with("player-error:")) found.push_back(each.text.substr(13));
        }
        return found;
    }
    // The traceback fields drawn in the last frame.
    [[nodiscard]] static int tracebackFields() {
        int count = 0;
        for (ImGuiWindow const* each : ImGui::GetCurrentContext()->Windows) {
            if (each->WasActive && std::string_view(each->Name).find("##traceback") != std::string_view::npos) ++count;
        }
        return count;
    }

    std::unique_ptr<Screen> window = makePlayerErrorsScreen(ScreenId::PlayerErrors, ScreenArgs{});
    bool isOpen = true;
};

TEST_F(PlayerErrors, NoFailureShowsTheOneLineAndClose) {
    frames(2, body());
    EXPECT_TRUE(shownErrors().empty());
    EXPECT_EQ(tracebackFields(), 0);
    ASSERT_NE(item("Close"), nullptr);
    click("Close", body());
    EXPECT_FALSE(isOpen);
}

TEST_F(PlayerErrors, NewestFirstWithTheThirdFailuresNote) {
    recordPlayerFailure(failure(4, "first", "Traceback (most recent call last):\n  line 1"));
    recordPlayerFailure(failure(4, "second"));
    recordPlayerFailure(failure(4, "third", "", true));
    frames(2, body());
    EXPECT_EQ(shownErrors(), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(tracebackFields(), 1) << "only the failure with a traceback has a field";
}

TEST_F(PlayerErrors, EqualMessagesKeepFieldsOfTheirOwn) {
    std::string longTrace;
    for (int line = 0; line < 40; ++line) longTrace += "  File \"bot.py\", line " + std::to_string(line) + "\n";
    recordPlayerFailure(failure(2, "same", longTrace));
    recordPlayerFailure(failure(3, "same", longTrace));
    // A message that looks like a format is shown as it stands.
    recordPlayerFailure(failure(3, "%s%n{}", "%s %d"));
    frames(2, body());
    EXPECT_EQ(shownErrors(), (std::vector<std::string>{"%s%n{}", "same", "same"}));
    EXPECT_EQ(tracebackFields(), 3);
}

}  // namespace
}  // namespace vastrel::client::classic
