// The Planets window drawn as the classic mode draws it, one frame at a time
// on a Dear ImGui context without a window, over a small game of the sample
// data set with a colony ship of the human's: the stored tab, the tags
// lessons name, the sort history, the value cells, row clicks, and sending
// the colony ship in both turn styles.

#include "client/classic/gauges_mod.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colonization.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/classic/windows/colony/planets_screen.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/actions/order_kind.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "learn/ui_tags.h"
#include "planets_game.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the Planets window frame by frame and reads back what each frame recorded. A test calls
// start() or startWith() first, since frame() draws from the session they set; it may then change
// the state directly, draw, and click items by their recorded text. Clicks aim at the places
// recorded by an earlier frame, so an item must have been drawn before it can be clicked.
class PlanetsFrames : public ::testing::Test {
protected:
    PlanetsFrames() {
        // No real window supplies a size here, and Dear ImGui needs one before NewFrame.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
    }
    // Recording is a switch outside the fixture, so it is turned off again for whatever test runs
    // next.
    ~PlanetsFrames() override { script::setItemRecording(false); }

    // The game of the case, its colony ship idle at home.
    void start(bool simultaneous) {
        testing::PlanetsGame made(simultaneous);
        // The ids are copied out before the state is moved into the session below.
        human = made.human;
        homePlanet = made.home;
        target = made.target;
        colonyShip = made.settler;
        session = testing::makeSession(std::move(made.state), human);
        ui.session = session.get();
    }

    game::GameState& state() { return session->state; }
    game::Rules const& rules() { return *session->rules; }
    game::InterfaceOptions& options() { return state().findEmpire(human)->interface_settings; }

    // Draws one frame and answers what draw() answers: false once the window wants to close.
    // Tagging is on only around draw(), and beginItemFrame() comes after Render(), so the
    // recording is read between calls of frame().
    bool frame() {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Planets;
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window->draw(ui);
        ui.tagging = false;
        ImGui::Render();
        script::beginItemFrame();
        return open;
    }
    // The pointer over the item, then the button down and up: whether the
    // window stayed open through the three frames.
    bool click(script::UiItem const* found, int button = ImGuiMouseButton_Left) {
        // An EXPECT does not end the function, so a missing item is reported here and then skipped
        // before found is dereferenced.
        EXPECT_NE(found, nullptr);
        if (found == nullptr) return true;
        ImGuiIO& io = ImGui::GetIO();
        // Aims at the middle: an item from 100 to 180 across and 40 to 60 down is clicked at (140,
        // 50). The rectangle is read before the first frame(), as drawing records the items anew.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        // Each event gets a frame of its own, so the window sees the pointer arrive, the button go
        // down and the button come up as separate steps.
        bool open = frame();
        io.AddMouseButtonEvent(button, true);
        // frame() stands first in the condition; the other way round, a window already closed
        // would skip the frame and the event would not be handled.
        open = frame() && open;
        io.AddMouseButtonEvent(button, false);
        return frame() && open;
    }
    bool click(std::string_view text, int button = ImGuiMouseButton_Left) {
        return click(vastrel::testing::recordedItem(text), button);
    }
    // The first recorded item whose text begins with the prefix, or null. It points into the
    // recording, so use it before drawing the next frame.
    [[nodiscard]] static script::UiItem const* itemStarting(std::string_view prefix) {
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with(prefix)) return &each;
        }
        return nullptr;
    }
    [[nodiscard]] static bool shown(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }
    // A text drawn, not an item.
    [[nodiscard]] static bool drawn(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    // False also for an item that was not recorded; pair it with shown() where presence matters.
    [[nodiscard]] static bool disabled(std::string_view text) {
        script::UiItem const* const found = vastrel::testing::recordedItem(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) != 0;
    }
    [[nodiscard]] std::vector<std::string> tagTexts() const {
        std::vector<std::string> texts;
        for (TagRecord const& tag : ui.tags) texts.push_back(tag.text);
        return texts;
    }
    [[nodiscard]] std::string objectName(game::ObjectId id) { return state().findObject(id)->name; }
    // Sends the ship to the planet through the popup: whether the window
    // stayed open.
    bool sendTo(game::ObjectId planet) {
        // click() ends on the frame of the release; the further frame() lets the opened popup
        // record its rows before they are searched.
        EXPECT_TRUE(click("Send Colony Ship"));
        frame();
        // The spaces and bracket belong to the popup's row text. They tell it from the list's row,
        // which has the bare name, and keep "Sol I" from matching "Sol II   (".
        script::UiItem const* const row = itemStarting(objectName(planet) + "   (");
        EXPECT_NE(row, nullptr) << "the popup offers " << objectName(planet);
        EXPECT_TRUE(click(row));
        return click("Colonize");
    }
    // Whether the ship still exists and holds a Colonize order for this very planet; a ship that
    // is gone gives false, not a failure.
    [[nodiscard]] bool colonizeOrdered(game::ObjectId planet) {
        game::Vehicle const* const ship = state().findVehicle(colonyShip);
        return ship != nullptr && std::any_of(ship->orders.begin(), ship->orders.end(), [&](game::Order const& order) {
                   return game::isOrderKind(order.kind, game::OrderKind::Colonize) && order.object == planet.value;
               });
    }

    // Declared first so that the Dear ImGui context exists before the window is made and outlives
    // it and the session.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    std::unique_ptr<Screen> window = makeScreen(ScreenId::Planets, ScreenArgs{});
    // The game of the case over the given rules (for the test mods).
    void startWith(std::shared_ptr<game::Rules const> rules) {
        // The state is built with the sample rules and then played under the given ones, so those
        // must keep the sample's record indices valid.
        testing::PlanetsGame made(true);
        human = made.human;
        homePlanet = made.home;
        target = made.target;
        colonyShip = made.settler;
        session = std::make_unique<ClassicSession>(std::move(rules), std::move(made.state), human, SessionMode::Local);
        ui.session = session.get();
    }

    game::EmpireId human;
    game::ObjectId homePlanet;
    game::ObjectId target;
    game::VehicleId colonyShip;
    UiContext ui;

    // The cast throws if makeScreen gave a screen of another type, which ends the test there.
    [[nodiscard]] PlanetsScreen& planets() { return dynamic_cast<PlanetsScreen&>(*window); }
};

TEST_F(PlanetsFrames, AStoredTabPastTheLastOpensTheSpecialTab) {
    start(true);
    // Set before the first frame, so the window meets the stored value on opening: 200 has to come
    // out as tab 9.
    options().planets_tab = 200;
    frame();
    frame();
    EXPECT_EQ(planets().currentTab(), 9);
    EXPECT_NE(std::find(ui.selectedTags.begin(), ui.selectedTags.end(), "planets:special"), ui.selectedTags.end());
    EXPECT_TRUE(shown("No planets on this tab."));
}

TEST_F(PlanetsFrames, AFrameHoldsTheTagsLessonsName) {
    start(true);
    frame();
    frame();
    std::vector<std::string> const texts = tagTexts();
    for (char const* tag : {"planets:list", "planets:filters", "planets:no-sys-to-avoid", "planets:send-colony-ship",
                            "planets:all", "planets:colonizable", "planets:special"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), tag), texts.end()) << tag;
    }
    // The check in the other direction: a tag the window sets but the lessons do not know fails
    // too.
    for (std::string const& text : texts) EXPECT_TRUE(learn::isKnownUiTag(text)) << text;
    EXPECT_TRUE(drawn("Known Systems"));
    EXPECT_TRUE(shown(objectName(target)));
    EXPECT_FALSE(disabled("Send Colony Ship"));
}

TEST_F(PlanetsFrames, TabsFilterAndTheTabIsStoredOnClosing) {
    start(true);
    frame();
    frame();
    EXPECT_TRUE(click("Asteroids"));
    EXPECT_EQ(planets().currentTab(), 8);
    frame();
    for (PlanetRow const* row : planets().listed()) EXPECT_TRUE(row->asteroids);
    // The click has changed the window's own tab to 8 while the stored option still holds its
    // starting 0; only Close, which makes draw() answer false, writes it.
    EXPECT_EQ(options().planets_tab, 0) << "stored only as the window closes";
    EXPECT_FALSE(click("Close"));
    EXPECT_EQ(options().planets_tab, 8);
}

TEST_F(PlanetsFrames, HeadClicksPushTheSortHistory) {
    start(true);
    frame();
    frame();
    // Copies, not pointers, because the click below draws frames that record the items anew.
    std::vector<script::UiItem> heads;
    for (script::UiItem const& each : script::recordedItems()) {
        if (each.text == "Ship Enroute") heads.push_back(each);
    }
    ASSERT_FALSE(heads.empty());
    // The head, not the tab button: the one left of the button column.
    auto const head = std::min_element(heads.begin(), heads.end(),
                                       [](script::UiItem const& a, script::UiItem const& b) { return a.rect.left < b.rect.left; });
    EXPECT_TRUE(click(&*head));
    // The clicked column's 7 takes the first place, with 2 behind it as the next key.
    EXPECT_EQ(options().planets_sort, (game::SortSetting{7, 2, 0, 0, 0}));
    frame();
    std::vector<PlanetRow const*> const listed = planets().listed();
    ASSERT_GT(listed.size(), 1U);
    // The colony ship has no orders, so the enroute column does not set our planets apart and the
    // second key shows: sizes ascending.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](PlanetRow const* a, PlanetRow const* b) { return a->sizeIndex < b->sizeIndex; }));
}

TEST_F(PlanetsFrames, FiniteResourcesShowTheBareValue) {
    start(true);
    state().galaxy.objects.edit()[static_cast<std::size_t>(target.value)].minerals = 137;
    frame();
    frame();
    EXPECT_TRUE(drawn("137%"));
    // Switched while the window is open, and the cell must follow in the very next frame.
    state().options.finite_resources = true;
    frame();
    EXPECT_TRUE(drawn("137"));
    // drawn() compares whole texts, so "137" and "137%" do not match each other.
    EXPECT_FALSE(drawn("137%"));
}

TEST_F(PlanetsFrames, ARowClickHandsThePlanetOverButAShiftClickDoesNot) {
    start(true);
    frame();
    frame();
    ImGuiIO& io = ImGui::GetIO();
    // Shift goes down before the click and stays down through its three frames.
    io.AddKeyEvent(ImGuiMod_Shift, true);
    EXPECT_TRUE(click(objectName(target)));
    io.AddKeyEvent(ImGuiMod_Shift, false);
    EXPECT_FALSE(ui.selectObjectRequest.has_value());
    // Takes in the release of Shift, so that the next click is a plain one.
    frame();
    EXPECT_FALSE(click(objectName(target)));
    EXPECT_EQ(ui.selectObjectRequest, target);
}

TEST_F(PlanetsFrames, ARightClickOpensTheReportAndKeepsTheWindow) {
    start(true);
    frame();
    frame();
    // The report is recognized by the count of items alone, so the count is taken before the
    // click.
    std::size_t const before = script::recordedItems().size();
    EXPECT_TRUE(click(objectName(target), ImGuiMouseButton_Right));
    frame();
    EXPECT_FALSE(ui.selectObjectRequest.has_value());
    EXPECT_GT(script::recordedItems().size(), before) << "the report's items join the window's";
}

TEST_F(PlanetsFrames, TheAvoidSwitchIsStoredAtOnce) {
    start(true);
    frame();
    frame();
    EXPECT_TRUE(click("No Sys To Avoid"));
    // Checked with the window still open: unlike the tab, this option does not wait for Close.
    EXPECT_EQ(options().planets_no_sys_to_avoid, 1);
    EXPECT_TRUE(click("No Sys To Avoid"));
    EXPECT_EQ(options().planets_no_sys_to_avoid, 0);
}

TEST_F(PlanetsFrames, ASimultaneousColonizeKeepsTheWindowOpen) {
    start(true);
    frame();
    frame();
    EXPECT_TRUE(sendTo(target));
    EXPECT_TRUE(colonizeOrdered(target));
    game::OrderList const& given = state().findVehicle(colonyShip)->orders;
    EXPECT_EQ(std::count_if(given.begin(), given.end(),
                            [](game::Order const& order) { return game::isOrderKind(order.kind, game::OrderKind::LoadCargo); }),
              1)
        << "one load where the ship stands, none added at the planet";
    EXPECT_FALSE(ui.selectVehicleRequest.has_value());
    EXPECT_TRUE(planets().status().text.empty()) << planets().status().text;
    // disabled() reads the last recording, so the button has to be drawn once more after the order
    // is given.
    frame();
    EXPECT_TRUE(disabled("Send Colony Ship")) << "the only ship is no longer idle";
}

TEST_F(PlanetsFrames, ATurnBasedColonizeClosesTheWindowAndShowsTheShip) {
    start(false);
    frame();
    frame();
    EXPECT_FALSE(sendTo(target));
    // Either outcome is accepted: the order still waiting on the ship, or already carried out,
    // leaving a colony on the planet.
    EXPECT_TRUE(colonizeOrdered(target) || state().findColony(target) != nullptr);
    EXPECT_EQ(ui.selectVehicleRequest, colonyShip);
}

// The popup offers only what a colony ship of ours could settle: not the
// homeworld, which the list shows.
TEST_F(PlanetsFrames, APlanetThatCannotBeSettledIsNotOffered) {
    start(true);
    frame();
    frame();
    EXPECT_TRUE(shown(objectName(homePlanet)));
    EXPECT_TRUE(click("Send Colony Ship"));
    frame();
    EXPECT_EQ(itemStarting(objectName(homePlanet) + "   ("), nullptr);
    EXPECT_NE(itemStarting(objectName(target) + "   ("), nullptr);
}

TEST_F(PlanetsFrames, APlanetNoShipCanSettleIsNotOfferedAndWithNoneLeftTheListSaysSo) {
    start(true);
    game::Object& planet = state().galaxy.objects.edit()[static_cast<std::size_t>(target.value)];
    planet.surface = "Ice";  // the ship carries a rock pod only
    // The planet was changed directly and not by a command, so the counter is raised by hand to
    // mark the state as changed.
    ++session->changeCounter;
    frame();
    frame();
    EXPECT_TRUE(click("Send Colony Ship"));
    frame();
    EXPECT_EQ(itemStarting(objectName(target) + "   ("), nullptr);
    auto const& items = script::recordedItems();
    // Popup rows are found by the "###p" in their text; Dear ImGui takes what follows the ### as
    // the item's id and does not display it.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](script::UiItem const& each) { return each.text.find("###p") != std::string::npos; }))
        << "the other planets stay offered";
    EXPECT_TRUE(click("Cancel"));
    frame();

    // Covers the whole galaxy, not just the home system, so that no rock planet elsewhere is left
    // for the rock pod.
    for (game::Object& each : state().galaxy.objects.edit()) each.surface = "Ice";
    ++session->changeCounter;
    frame();
    EXPECT_TRUE(click("Send Colony Ship"));
    frame();
    EXPECT_TRUE(shown("Your colony ships can settle none of these."));
    EXPECT_TRUE(disabled("Colonize"));
    EXPECT_TRUE(click("Cancel"));
    // Opening the popup and cancelling it, twice by now, must leave the ship without orders.
    EXPECT_TRUE(state().findVehicle(colonyShip)->orders.empty());
    frame();
    EXPECT_FALSE(shown("Cancel")) << "the popup closed";
}

TEST_F(PlanetsFrames, WithoutAnIdleShipTheButtonIsDisabled) {
    start(true);
    // The ship still exists and still has its colony pod; its status alone must take it out of the
    // choice.
    state().findVehicle(colonyShip)->status = game::kVehicleMothballed;
    ++session->changeCounter;
    frame();
    frame();
    EXPECT_TRUE(disabled("Send Colony Ship"));
}

TEST_F(PlanetsFrames, WithoutModColumnsTheSlotIsEmpty) {
    start(true);
    frame();
    frame();
    EXPECT_FALSE(shown("Mod Columns"));
    // The neighbouring tab is checked as well, so the absence above cannot come from tabs not
    // being drawn.
    EXPECT_TRUE(shown("Ship Enroute"));
}

TEST_F(PlanetsFrames, ModColumnsListTheShownPlanetsAndARowClickHandsOneOver) {
    (void)testing::sessionSettings();
    // The rules with gauges bring the mod columns that the plain sample rules lack.
    startWith(testing::rulesWithGauges());
    frame();
    frame();
    ASSERT_TRUE(shown("Mod Columns"));
    EXPECT_TRUE(click("Mod Columns"));
    frame();
    frame();
    // A cell's text starts with the planet's name between colons; the closing colon keeps a longer
    // name with the same beginning from matching.
    std::string const cell = "mod-cell:" + objectName(target) + ":";
    script::UiItem const* const found = itemStarting(cell);
    ASSERT_NE(found, nullptr) << "no mod cell of " << objectName(target);
    // A click on a mod cell acts like one on the planet's row: the window closes and the planet is
    // handed over.
    EXPECT_FALSE(click(found));
    EXPECT_EQ(ui.selectObjectRequest, target);
}

}  // namespace
}  // namespace vastrel::client::classic
