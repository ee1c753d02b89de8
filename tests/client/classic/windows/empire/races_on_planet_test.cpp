// The Races On Planet window on a Dear ImGui context without a window, over
// a small game of the sample data set: a row per group with people, the
// unknown races, and when the window closes.
#include "client/classic/kit/screen.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Each test edits the session's game state directly, draws the window on real ImGui frames and
// reads back the recorded items. What draw() returns is the window's own verdict: true to stay,
// false to close. The window is handed an object id and not a colony, so a change to the colony
// between two frames has to be noticed by the next draw.
class RacesOnPlanet : public testing::ShipUiFrames {
protected:
    RacesOnPlanet() { ui.currentScreen = ScreenId::RacesOnPlanet; }
    // Dereferenced without a check, so the planet must still have its colony when this is called.
    [[nodiscard]] game::Colony& colony() { return *session->state.findColony(planet); }
    [[nodiscard]] std::unique_ptr<Screen> opened(std::int32_t object) {
        ScreenArgs args;
        args.object = object;
        return makeScreen(ScreenId::RacesOnPlanet, std::move(args));
    }

    // The session belongs to the base class, which is constructed first, so it can be read in this
    // initialiser.
    game::ObjectId planet = testing::firstColonyOf(session->state, session->empire);
};

TEST_F(RacesOnPlanet, OneRowPerGroupWithPeople) {
    game::Empire const& owner = *session->state.findEmpire(colony().owner);
    // One group for each case: the owner's 120, a group of 0, race -1, and an id equal to the
    // number of empires. With four empires that id is 4, one past the last.
    colony().population = {{colony().owner, 120}, {game::EmpireId{1}, 0}, {game::EmpireId{-1}, 1500},
                           {game::EmpireId{static_cast<std::int32_t>(session->state.empires.size())}, 7}};
    std::unique_ptr<Screen> const window = opened(planet.value);
    bool open = true;
    frames(3, [&] { open = window->draw(ui); });
    EXPECT_TRUE(open);
    EXPECT_NE(item(session->state.findObject(planet)->name), nullptr);
    EXPECT_EQ(itemsCalled(owner.race.name).size(), 1U);
    EXPECT_NE(item("120M"), nullptr);
    EXPECT_EQ(item("0M"), nullptr) << "a group of nobody has no row";
    EXPECT_EQ(itemsCalled("Unknown").size(), 2U) << "race -1 and one beyond the empires";
    EXPECT_NE(item("1500M"), nullptr);
    EXPECT_NE(item("7M"), nullptr);
}

TEST_F(RacesOnPlanet, NoColonyClosesBeforeDrawing) {
    std::int32_t const slots = static_cast<std::int32_t>(session->state.colonies.size());
    std::int32_t empty = -1;
    // Finds the first slot without a colony. If there is none, empty stays -1 and the assertion
    // below stops the test, since -1 is already tried on its own.
    for (std::int32_t i = 0; i < slots && empty < 0; ++i) {
        if (!session->state.colonies[static_cast<std::size_t>(i)]) empty = i;
    }
    ASSERT_GE(empty, 0);
    // Three ways to name no colony: a negative id, an id one past the last slot, and a slot in
    // range that holds nothing.
    for (std::int32_t const object : {-1, slots, empty}) {
        std::unique_ptr<Screen> const window = opened(object);
        bool open = true;
        frame([&] { open = window->draw(ui); });
        EXPECT_FALSE(open) << object;
        EXPECT_EQ(item("Close"), nullptr) << object;
    }

    // The colony dies out while the window is open.
    std::unique_ptr<Screen> const window = opened(planet.value);
    bool open = true;
    frames(2, [&] { open = window->draw(ui); });
    EXPECT_TRUE(open);
    // Empties the slot without shrinking the list, so the window's id stays in range and finds
    // nothing there.
    session->state.colonies[static_cast<std::size_t>(planet.value)].reset();
    frame([&] { open = window->draw(ui); });
    EXPECT_FALSE(open);
}

// Stays until told to close.
struct Opener final : Screen {
    bool draw(UiContext&) override { return !closing; }
    bool closing = false;
};

TEST_F(RacesOnPlanet, ClosesWithTheWindowThatOpenedIt) {
    Opener* opener = nullptr;
    // Replaces the Colonies window alone; every other id goes to makeScreen, so the window under
    // test is the real one.
    ScreenFactory const factory = [&](ScreenId id, ScreenArgs args) -> std::unique_ptr<Screen> {
        if (id != ScreenId::Colonies) return makeScreen(id, std::move(args));
        auto made = std::make_unique<Opener>();
        // Ownership passes to the stack, so this pointer is good just as long as the stack keeps
        // the window.
        opener = made.get();
        return made;
    };
    WindowStack stack;
    ASSERT_TRUE(stack.open(ScreenId::Colonies, ScreenArgs{}, factory));
    ScreenArgs args;
    args.object = planet.value;
    ASSERT_TRUE(stack.open(ScreenId::RacesOnPlanet, std::move(args), factory));
    frames(2, [&] { stack.draw(ui); });
    EXPECT_EQ(stack.ids().size(), 2U);
    opener->closing = true;
    frames(2, [&] { stack.draw(ui); });
    // The opener alone asked to close. The colony still exists, so the second window had no reason
    // of its own to go.
    EXPECT_TRUE(stack.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
