// The Convert Resources window over a small simultaneous game of the sample
// data set, on a Dear ImGui context without a window: the plan its clicks
// make, the lines it shows with the colony's loss, and the one SetOrders
// its "OK" gives.

#include "client/classic/windows/colony/convert_resources_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "game/actions/order_kind.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Tests the conversion window in two ways: by clicks that build the plan, and by writing the plan
// by hand and calling order directly. A given order ends up as entries in the colony's own list,
// which orderedAmounts reads back, and as one command among the session's turn commands. The
// session's colony starts without the ability to convert, so tests that expect a conversion call
// addConverter before they draw or order. The two constants are the resource numbers a plan line
// uses for its source and target.
constexpr std::uint8_t kMinerals = 0;
constexpr std::uint8_t kOrganics = 1;

class ConvertResources : public testing::ShipUiFrames {
protected:
    // Throws because the assertion macros that end a test cannot be used in a constructor.
    // GoogleTest reports the exception as a failure and does not run the test body.
    ConvertResources() {
        home = testing::firstColonyOf(session->state, session->empire);
        if (home.isNone()) throw std::runtime_error("the human has no colony");
    }
    // A colony lists its facilities as indices into the rules' table, so the name is looked up
    // first. The index goes straight into the state, and the colony can convert at once without
    // building anything.
    void addConverter() {
        game::Rules const& rules = *session->rules;
        for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
            if (rules.facilities[i].name == "Matter Converter") {
                colony().facilities.push_back(static_cast<std::int32_t>(i));
                return;
            }
        }
        throw std::runtime_error("no Matter Converter");
    }
    // Dereferences without a check, which holds because the constructor has refused an empty home.
    [[nodiscard]] game::Colony& colony() { return *session->state.findColony(home); }
    // Picks the conversion orders out of the colony's list and keeps their order, so a split can
    // be compared piece by piece.
    [[nodiscard]] std::vector<std::int32_t> orderedAmounts() {
        std::vector<std::int32_t> amounts;
        for (game::Order const& order : colony().orders) {
            if (game::isOrderKind(order.kind, game::OrderKind::ConvertResources)) amounts.push_back(order.amount);
        }
        return amounts;
    }
    // The body keeps a reference to the window, so the window has to outlive it. What draw returns
    // is stored in open, and that is how a test sees the window close.
    Body bodyOf(ConvertResourcesScreen& window) {
        // A closed window is drawn no more, as the window stack drops it.
        return [this, &window] {
            if (open) open = window.draw(ui);
        };
    }

    game::ObjectId home;
    bool open = true;
};

TEST_F(ConvertResources, ClicksMakeThePlanAndItsLinesShowTheColonysLoss) {
    addConverter();
    std::int64_t const loss = session->rules->conversionLoss(colony());
    // Pins the loss in percent that the labels below rest on: 3000 Minerals give 1500 Organics and
    // 1000 give 500.
    ASSERT_EQ(loss, 50);
    ConvertResourcesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    EXPECT_EQ(window.colony, home);
    EXPECT_NE(item("Nothing to convert yet."), nullptr);
    EXPECT_TRUE(disabled("OK"));

    click("Into Organics##into1", body);
    // Each click adds one step of 1000 from the chosen source to the chosen target. The same pair
    // grows one line to 3000 instead of making three lines.
    for (int i = 0; i < 3; ++i) click("from:Minerals", body);
    ASSERT_EQ(window.plan.lines.size(), 1U);
    EXPECT_EQ(window.plan.lines[0], (ConversionLine{kMinerals, kOrganics, 3000}));
    frames(1, body);
    EXPECT_NE(item("line:3000 Minerals into 1500 Organics"), nullptr);

    // The button is a switch: the first click raises the step from 1000 to 10000 and the second
    // brings it back.
    click("x 10000", body);
    EXPECT_EQ(window.plan.step, 10000);
    click("x 10000", body);
    EXPECT_EQ(window.plan.step, 1000);

    // A line of 1000 taken with a step of 10000 goes.
    window.plan.lines = {ConversionLine{kMinerals, kOrganics, 1000}};
    // The step must be the larger one again before the line is clicked. Taking 10000 from 1000
    // removes the line and leaves no negative amount.
    click("x 10000", body);
    click("line:1000 Minerals into 500 Organics", body);
    EXPECT_TRUE(window.plan.lines.empty());
}

TEST_F(ConvertResources, OkAppendsEveryLinesOrdersToTheColonysOwnInOneSetOrders) {
    addConverter();
    struct Case {
        std::int64_t amount;
        std::vector<std::int32_t> orders;
    };
    // One order carries at most 65000. So 150000 becomes two full orders and 20000, while 130000
    // fills two exactly and still gets a closing order of 0.
    Case const cases[] = {
        {150000, {65000, 65000, 20000}},
        {130000, {65000, 65000, 0}},  // the engine's own split
        {3000, {3000}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.amount);
        // New orders are added behind those the colony already has, so without this the amounts of
        // the previous case would show up in the next.
        colony().orders.clear();
        ConvertResourcesScreen window(ScreenArgs{});
        // Set by hand because this window is never drawn, and it is the drawing that picks the
        // colony in the other tests.
        window.colony = home;
        window.plan.lines = {ConversionLine{kMinerals, kOrganics, each.amount}};
        std::size_t const before = session->turnCommands.size();
        EXPECT_TRUE(window.order(ui));
        // A plan that splits into three orders still counts as one command.
        EXPECT_EQ(session->turnCommands.size(), before + 1);
        EXPECT_EQ(orderedAmounts(), each.orders);
    }
}

TEST_F(ConvertResources, AColonyThatCannotConvertExplainsAndARefusalKeepsThePlan) {
    ConvertResourcesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    EXPECT_NE(item("Select one of your colonies that can convert resources first."), nullptr);
    EXPECT_TRUE(disabled("OK"));

    // The engine refuses conversion orders for a colony without the ability.
    window.plan.lines = {ConversionLine{kMinerals, kOrganics, 2000}};
    // The plan was written past the window's disabled button, so the refusal comes from the
    // engine. It sets the error and leaves the plan in place for another try.
    EXPECT_FALSE(window.order(ui));
    EXPECT_TRUE(window.status.isError);
    EXPECT_EQ(window.plan.lines.size(), 1U);
    EXPECT_TRUE(orderedAmounts().empty());
}

TEST_F(ConvertResources, OkClosesTheWindowOnceTheOrdersAreTaken) {
    addConverter();
    ConvertResourcesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    // No target is clicked first, so this also relies on the window starting with one selected and
    // with a step of 1000.
    click("from:Minerals", body);
    click("OK", body);
    EXPECT_FALSE(open);
    EXPECT_EQ(orderedAmounts(), std::vector<std::int32_t>{1000});
}

}  // namespace
}  // namespace vastrel::client::classic
