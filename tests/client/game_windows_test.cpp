// The client's window makers on a Dear ImGui context without a window: the
// Launch \ Recover Units kind is the launch window, not the kit's stand-in,
// and every other kind still comes from the kit's registry.

#include "client/game_windows.h"

#include "client/classic/host_frames.h"
#include "client/classic/screen_id.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace vastrel::client {
namespace {

using classic::ScreenId;

class GameWindows : public classic::testing::HostFrames {
protected:
    [[nodiscard]] static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
    }
};

TEST_F(GameWindows, TheLaunchKindIsTheLaunchWindowAndTheRestTheKits) {
    classic::ScreenArgs args;
    args.vehicle = classic::testing::firstVehicleOf(session->state, session->empire).value;
    std::unique_ptr<classic::Screen> const launch = makeGameWindow(ScreenId::LaunchRecover, args);
    ASSERT_NE(launch, nullptr);
    frame([&] { EXPECT_TRUE(launch->draw(ui)); });
    frame([&] { EXPECT_TRUE(launch->draw(ui)); });
    EXPECT_TRUE(tagged("launch-recover:carriers"));
    EXPECT_TRUE(tagged("launch-recover:groups"));

    std::unique_ptr<classic::Screen> const scrap = makeGameWindow(ScreenId::Scrap, {});
    ASSERT_NE(scrap, nullptr);
    frame([&] { EXPECT_TRUE(scrap->draw(ui)); });
    EXPECT_FALSE(tagged("launch-recover:carriers"));
    EXPECT_EQ(makeGameWindow(static_cast<ScreenId>(classic::kScreenCount), {}), nullptr);
}

}  // namespace
}  // namespace vastrel::client
