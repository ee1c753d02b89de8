// The window registry as the linked client has it, on a Dear ImGui context
// without a window: the Launch \ Recover Units kind is the launch window
// made in client/ships and the Scrap kind the scrap window of client/colony,
// not the kit's stand-in, and a kind without its own window still gets the
// stand-in.

#include "client/classic/kit/screen.h"
#include "client/classic/mode/make_screen.h"

#include "client/classic/host_frames.h"
#include "client/classic/kit/screen_id.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace vastrel::client {
namespace {

using classic::ScreenId;

class WindowMakers : public classic::testing::HostFrames {
protected:
    [[nodiscard]] static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
    }
};

TEST_F(WindowMakers, TheLaunchKindIsTheLaunchWindowAndTheRestTheKits) {
    classic::ScreenArgs args;
    args.vehicle = classic::testing::firstVehicleOf(session->state, session->empire).value;
    std::unique_ptr<classic::Screen> const launch = classic::makeScreen(ScreenId::LaunchRecover, args);
    ASSERT_NE(launch, nullptr);
    frame([&] { EXPECT_TRUE(launch->draw(ui)); });
    frame([&] { EXPECT_TRUE(launch->draw(ui)); });
    EXPECT_TRUE(tagged("launch-recover:carriers"));
    EXPECT_TRUE(tagged("launch-recover:groups"));

    std::unique_ptr<classic::Screen> const scrap = classic::makeScreen(ScreenId::Scrap, args);
    ASSERT_NE(scrap, nullptr);
    frame([&] { EXPECT_TRUE(scrap->draw(ui)); });
    frame([&] { EXPECT_TRUE(scrap->draw(ui)); });
    EXPECT_TRUE(tagged("scrap:vehicles"));

    std::unique_ptr<classic::Screen> const orders = classic::makeScreen(ScreenId::ViewOrders, {});
    ASSERT_NE(orders, nullptr);
    frame([&] { EXPECT_TRUE(orders->draw(ui)); });
    EXPECT_FALSE(tagged("launch-recover:carriers"));
    EXPECT_FALSE(tagged("scrap:vehicles"));
    EXPECT_EQ(classic::makeScreen(static_cast<ScreenId>(classic::kScreenCount), {}), nullptr);
}

}  // namespace
}  // namespace vastrel::client
