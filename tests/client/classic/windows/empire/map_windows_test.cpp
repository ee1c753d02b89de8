// The Waypoints, Systems To Avoid and Borders windows on a Dear ImGui
// context without a window, over a small game of the sample data set whose
// systems a test places on the map: what a click, a button and the sector
// pick give, what the lists and lines show, and the batch of commands that
// keeps its first refusal.
#include "client/classic/windows/empire/command_batch.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/system_flags.h"
#include "client/classic/windows/empire/waypoint_lists.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/colony.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;
using game::SystemId;

// Fixture for the tests of the three windows. It draws one window through body() and reads the
// outcome from the recorded items and tags, from the session's turn commands and from the empire
// itself. The opener is replaced by a recorder, so a window asked for lands in opened and is not
// made.
class MapWindows : public testing::ShipUiFrames {
protected:
    // Brings the sample game to a known start: no contacts, no treaties, and no avoided or claimed
    // systems of ours. Only our own two lists are cleared, so a test that depends on another
    // empire's claims has to set them itself.
    MapWindows() {
        // Every system in the far corner but the two a test clicks.
        for (game::System& system : state().galaxy.systems.edit()) {
            // With the rest stacked on one far cell, the points of kLeft and kRight have no
            // neighbour that could take a click meant for them.
            system.x = 67;
            system.y = 46;
        }
        place(kLeft, 10, 10);
        place(kRight, 40, 20);
        self().systems_to_avoid.clear();
        self().claimed_systems.clear();
        // Both directions are reset, ours toward them and theirs toward us, so no contact or
        // treaty of the sample data reaches a test.
        for (game::Empire& empire : state().empires) {
            for (game::Relation& relation : empire.relations) {
                relation.contact = 0;
                relation.treaty = static_cast<std::uint8_t>(game::Treaty::None);
            }
        }
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, args.index); };
    }

    static constexpr SystemId kLeft{0};
    static constexpr SystemId kRight{1};

    [[nodiscard]] game::GameState& state() { return session->state; }
    // The session's empire must be in the state, as the result is dereferenced without a check.
    // Looked up afresh at each call, so it stays right after the list of empires has grown.
    [[nodiscard]] game::Empire& self() { return *state().findEmpire(session->empire); }
    // The first empire that is not ours: index 1 when we are empire 0, index 0 otherwise.
    [[nodiscard]] game::Empire& other() { return state().empires[session->empire.value == 0 ? 1 : 0]; }
    void place(SystemId id, std::int32_t x, std::int32_t y) {
        // The id's value is also the index into the systems, so kLeft is the first entry and
        // kRight the second.
        game::System& system = state().galaxy.systems.edit()[static_cast<std::size_t>(id.value)];
        system.x = x;
        system.y = y;
    }
    // Draws two frames at once, so that the items and tags a test looks up are recorded when it
    // returns. isOpen is set again because a test may open a window after an earlier one has
    // closed, as the first Waypoints test does for each of its cases.
    void open(ScreenId id, ScreenArgs args = {}) {
        window = makeScreen(id, args);
        isOpen = true;
        frames(2, body());
    }
    // An id other than the two named gives the Borders window, so a test of another screen has to
    // call that screen's own factory.
    static std::unique_ptr<Screen> makeScreen(ScreenId id, ScreenArgs args) {
        switch (id) {
            case ScreenId::Waypoints: return makeWaypointsScreen(id, args);
            case ScreenId::SystemsToAvoid: return makeSystemsToAvoidScreen(id, args);
            default: return makeBordersScreen(id, args);
        }
    }
    // Once draw returns false the body draws nothing more, so the frames that follow a closing
    // click leave the closed window alone. The window is read at each call, not when the body is
    // made.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // The centre of a system on the window's map, from the map's tag.
    [[nodiscard]] ImVec2 onMap(std::string_view tag, SystemId id) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        auto const found = std::find_if(tags.begin(), tags.end(), [&](script::UiItem const& each) { return each.text == tag; });
        // This check reports a missing tag but does not leave the function, so the line after it
        // returns before the end iterator could be dereferenced.
        EXPECT_NE(found, tags.end()) << tag;
        if (found == tags.end()) return {};
        float const s = ui.uiScale();
        ImVec2 const at(found->rect.left, found->rect.top);
        // The tag's rectangle is in scaled pixels, while the layout takes an unscaled size
        // together with the scale: at a scale of 2, a rectangle 400 wide gives a size of 200.
        ImVec2 const size((found->rect.right - found->rect.left) / s, (found->rect.bottom - found->rect.top) / s);
        game::System const& system = *state().findSystem(id);
        return galaxyMapLayout(at, size, s).centre(system.x, system.y);
    }
    void clickSystem(std::string_view tag, SystemId id) { ShipUiFrames::click(onMap(tag, id), body()); }
    // Picks the commands of one kind out of the turn's list and keeps their order, so the first
    // entry is the earliest given. get_if returns null for a command of another kind, which is
    // then skipped.
    template <typename Kind>
    [[nodiscard]] std::vector<Kind> given() const {
        std::vector<Kind> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* const command = std::get_if<Kind>(&each)) found.push_back(*command);
        }
        return found;
    }
    // Writes straight into the empire without a command, so given() stays empty until the window
    // itself acts. The slot counts from 0: slot 2 is the one the window lists as number 3.
    void setWaypoint(std::int32_t slot, std::string name, SystemId system) {
        self().waypoints[static_cast<std::size_t>(slot)] =
            game::Waypoint{std::move(name), game::Location{system, game::Sector{3, 4}}, 1};
    }
    // Our first colony, or null if there is none; empty entries of the list are passed over. The
    // pointer leads into the live state, so a test sees through it what a later command has
    // changed.
    [[nodiscard]] game::Colony* ownColony() {
        for (std::optional<game::Colony>& colony : state().colonies) {
            if (colony && colony->owner == session->empire) return &*colony;
        }
        return nullptr;
    }

    std::unique_ptr<Screen> window;
    bool isOpen = true;
    std::vector<std::pair<ScreenId, std::int32_t>> opened;
};

// --- Waypoints ---

TEST_F(MapWindows, TheOpeningNumberChoosesTheSlotThatSetPicksFor) {
    struct Case {
        std::int32_t index;
        char const* prompt;
    };
    // The opening number counts from 0 and is held within the slots: 12 goes to the last one,
    // shown as 10, -3 goes to the first, shown as 1, and 4 is shown as 5.
    for (Case const& c : {Case{12, "Set Waypoint 10: pick a sector"}, Case{0, "Set Waypoint 1: pick a sector"},
                          Case{-3, "Set Waypoint 1: pick a sector"}, Case{4, "Set Waypoint 5: pick a sector"}}) {
        SCOPED_TRACE(c.index);
        ScreenArgs args;
        args.index = c.index;
        open(ScreenId::Waypoints, args);
        click("Set", body());
        EXPECT_FALSE(isOpen) << "Set closes the window";
        EXPECT_EQ(ui.pickPrompt, c.prompt);
        // The callback is what carries the choice on, since the window is closed by the time the
        // sector is picked.
        EXPECT_TRUE(ui.pickLocation);
    }
}

TEST_F(MapWindows, AnEmptyNameIsListedByItsNumberButSetKeepsItEmpty) {
    // Slot 2 is set but nameless, while slot 3 is not set at all. The list makes up a name for the
    // first and shows the bare number for the second.
    setWaypoint(2, "", kLeft);
    open(ScreenId::Waypoints);
    EXPECT_NE(item("3 - Waypoint 3"), nullptr);
    EXPECT_NE(item("4 - "), nullptr) << "a slot not set has no name";
    click("3 - Waypoint 3", body());
    click("Set", body());
    // The prompt takes the stored name and not the one made up for the list, which leaves the gap
    // before the colon.
    EXPECT_EQ(ui.pickPrompt, "Set : pick a sector");

    game::Location const there{kRight, game::Sector{5, 6}};
    // No window is drawn here: the callback alone sends the command and then asks the opener for
    // the window with slot 2 as its index.
    ui.pickLocation(there);
    std::vector<game::cmd::SetWaypoint> const sent = given<game::cmd::SetWaypoint>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].slot, 2);
    ASSERT_TRUE(sent[0].waypoint);
    EXPECT_EQ(sent[0].waypoint->name, "");
    EXPECT_EQ(sent[0].waypoint->location, there);
    EXPECT_EQ(opened, (std::vector<std::pair<ScreenId, std::int32_t>>{{ScreenId::Waypoints, 2}}))
        << "the window opens again on the slot";
}

TEST_F(MapWindows, APickCancelledSendsNothingAndTheWindowOpensAgainOnItsSlot) {
    ScreenArgs args;
    args.index = 6;
    open(ScreenId::Waypoints, args);
    click("Set", body());
    // Asserted, as the next line calls it.
    ASSERT_TRUE(ui.pickCancelled);
    ui.pickCancelled();
    EXPECT_TRUE(given<game::cmd::SetWaypoint>().empty());
    EXPECT_EQ(opened, (std::vector<std::pair<ScreenId, std::int32_t>>{{ScreenId::Waypoints, 6}}));
}

TEST_F(MapWindows, TheEmpireStatusWindowClosesOnThePickFrames) {
    std::unique_ptr<Screen> status = makeEmpireStatusScreen(ScreenId::EmpireStatus, ScreenArgs{});
    bool statusOpen = true;
    window = makeWaypointsScreen(ScreenId::Waypoints, ScreenArgs{});
    // The status window is drawn first, so it can answer a Set pressed in the window after it no
    // earlier than the next frame. The extra frame after the click gives it that chance.
    Body const both = [&] {
        if (statusOpen) statusOpen = status->draw(ui);
        if (isOpen) isOpen = window->draw(ui);
    };
    frames(2, both);
    // The pick frame is returned by reference and shared beyond this test, so it is kept here and
    // put back at the end. The checks in between are all EXPECTs, which do not leave the test, so
    // a failure cannot skip the restoring line.
    std::int32_t const before = waypointPickFrame();
    click("Set", both);
    frame(both);
    EXPECT_FALSE(isOpen);
    EXPECT_FALSE(statusOpen);
    waypointPickFrame() = before;
}

TEST_F(MapWindows, TwoWaypointsInOneSystemShareItsLabelPlace) {
    setWaypoint(1, "Rally", kLeft);
    setWaypoint(7, "Depot", kLeft);
    setWaypoint(4, "Front", kRight);
    std::vector<MapLabel> const labels = waypointLabels(self());
    ASSERT_EQ(labels.size(), 3U);
    // Labels come in the order of the slots, whatever order they were set in, and show the number
    // counted from 1: slots 1, 4 and 7 give 2, 5 and 8.
    EXPECT_EQ(labels[0].text, "2");
    EXPECT_EQ(labels[1].text, "5");
    EXPECT_EQ(labels[2].text, "8");
    // Slots 1 and 7 both lie in kLeft. They remain two labels that name the same system.
    EXPECT_EQ(labels[0].system, labels[2].system);
    EXPECT_EQ(labels[1].system, kRight);
}

TEST_F(MapWindows, DeleteClearsTheQueuesMoveToSoTheYardsListEmpties) {
    game::Colony* const colony = ownColony();
    ASSERT_NE(colony, nullptr);
    setWaypoint(3, "Rally", kLeft);
    // The queue names its waypoint by the slot counted from 0, and -1 stands for none, as the
    // check after Delete shows.
    colony->queue.auto_waypoint = 3;
    ASSERT_EQ(yardsSendingTo(state(), session->empire, 3).size(), 1U);
    EXPECT_TRUE(yardsSendingTo(state(), session->empire, 2).empty());
    ScreenArgs args;
    args.index = 3;
    open(ScreenId::Waypoints, args);
    EXPECT_FALSE(disabled("Delete"));
    click("Delete", body());
    std::vector<game::cmd::SetWaypoint> const sent = given<game::cmd::SetWaypoint>();
    ASSERT_EQ(sent.size(), 1U);
    // Deleting is a SetWaypoint whose optional waypoint is left out; the slot says which one goes.
    EXPECT_FALSE(sent[0].waypoint);
    // A queue still holding 3 would send its ships to whatever waypoint is set in that slot later.
    EXPECT_EQ(colony->queue.auto_waypoint, -1);
    EXPECT_TRUE(yardsSendingTo(state(), session->empire, 3).empty());
    // Draws once more, so that the buttons are recorded from the state the command left behind.
    frame(body());
    EXPECT_TRUE(disabled("Delete")) << "the slot is empty now";
    EXPECT_TRUE(disabled("Rename"));
}

TEST_F(MapWindows, AnEmptyRenameDoesNothingAndKeepsThePromptOpen) {
    setWaypoint(0, "Rally", kLeft);
    open(ScreenId::Waypoints);
    click("Rename", body());
    frames(2, body());
    // Nothing has been typed yet, so this Enter submits an empty name.
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_TRUE(given<game::cmd::SetWaypoint>().empty());
    EXPECT_NE(item("Cancel"), nullptr) << "the prompt stays open";
    click("##name", body());  // Enter left the field
    type("Home Fleet", body());
    press(ImGuiKey_Enter, body());
    frames(2, body());
    std::vector<game::cmd::SetWaypoint> const sent = given<game::cmd::SetWaypoint>();
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_TRUE(sent[0].waypoint);
    EXPECT_EQ(sent[0].waypoint->name, "Home Fleet");
    // The command carries the whole waypoint, so a rename has to take the old location along or it
    // would move the waypoint.
    EXPECT_EQ(sent[0].waypoint->location.system, kLeft);
    EXPECT_EQ(self().waypoints[0].name, "Home Fleet");
    EXPECT_TRUE(isOpen);
}

TEST_F(MapWindows, TheShipsListHoldsTheVehiclesOrderedToTheWaypoint) {
    ASSERT_FALSE(state().vehicles.empty());
    std::vector<game::VehicleId> mine;
    for (game::Vehicle& vehicle : state().vehicles) {
        if (vehicle.owner != session->empire) continue;
        game::Order order;
        order.kind = 17;  // Move To Waypoint
        // The order's amount is the slot. Our first vehicle goes to 5 and the others to 6, so a
        // search for 5 has to return the first one alone.
        order.amount = mine.empty() ? 5 : 6;
        vehicle.orders.push_back(order);
        mine.push_back(vehicle.id);
    }
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(shipsHeadingTo(state(), session->empire, 5), (std::vector<game::VehicleId>{mine.front()}));
    // The vehicle and its order both stay in the state, so the list has to look at the count as
    // well as the order.
    state().findVehicle(mine.front())->count = 0;
    EXPECT_TRUE(shipsHeadingTo(state(), session->empire, 5).empty()) << "a vehicle with no count left";
}

// --- Systems To Avoid ---

TEST_F(MapWindows, AClickOnEveryTabMarksOrUnmarksTheSystem) {
    open(ScreenId::SystemsToAvoid);
    // The item's name ends in the system's id, so system-1 is kRight.
    script::UiItem const* const tagged = item("systems-to-avoid:system-1");
    ASSERT_NE(tagged, nullptr) << "scripts click a system by its item";
    ImVec2 const centre = onMap("systems-to-avoid:map", kRight);
    // The item has to lie where a mouse click would land, its centre within one pixel of the point
    // that clickSystem uses.
    EXPECT_NEAR((tagged->rect.left + tagged->rect.right) / 2, centre.x, 1);
    EXPECT_NEAR((tagged->rect.top + tagged->rect.bottom) / 2, centre.y, 1);
    for (char const* tab : {"Avoid", "Presence", "Ally Claimed", "Enemy Claimed"}) {
        SCOPED_TRACE(tab);
        click(tab, body());
        // A tab takes effect in the frame after its click, so one is drawn before the map is used.
        frame(body());
        clickSystem("systems-to-avoid:map", kRight);
        EXPECT_EQ(self().systems_to_avoid, (std::vector<SystemId>{kRight}));
        frame(body());
        // The second click takes the mark away again, which also gives the next tab an empty list
        // to start from.
        clickSystem("systems-to-avoid:map", kRight);
        EXPECT_TRUE(self().systems_to_avoid.empty());
    }
    for (game::cmd::SetSystemFlags const& each : given<game::cmd::SetSystemFlags>()) {
        // The claim is optional and must be left out here. That is not the same as false, which
        // would give a claim up.
        EXPECT_FALSE(each.claim) << "a click leaves the claims alone";
    }
}

TEST_F(MapWindows, ReleaseAllClaimsShowsOnlyOnTheAllyTabFromTheNextFrame) {
    self().claimed_systems = {kRight, kLeft};
    open(ScreenId::SystemsToAvoid);
    EXPECT_EQ(item("Release All Claims"), nullptr);
    // The button is about avoided systems, and that list is empty; the two claims do not enable
    // it.
    EXPECT_TRUE(disabled("Clear All"));
    click("Ally Claimed", body());
    EXPECT_EQ(item("Release All Claims"), nullptr) << "not in the frame the tab was pressed";
    frame(body());
    ASSERT_NE(item("Release All Claims"), nullptr);
    click("Release All Claims", body());
    EXPECT_TRUE(self().claimed_systems.empty());
    // Each claim is released by a command of its own, so two claims give two commands.
    EXPECT_EQ(given<game::cmd::SetSystemFlags>().size(), 2U);
    click("Presence", body());
    frame(body());
    EXPECT_EQ(item("Release All Claims"), nullptr);
}

TEST_F(MapWindows, ABatchWhoseFirstIsRefusedKeepsThatRefusalWithTheCount) {
    // The unknown system stands first, so its refusal is followed by two successes that must not
    // wipe it out.
    self().systems_to_avoid = {SystemId{9999}, kLeft, kRight};
    open(ScreenId::SystemsToAvoid);
    click("Clear All", body());
    EXPECT_TRUE(self().systems_to_avoid == std::vector<SystemId>{SystemId{9999}}) << "the others were given";
    frame(body());
    std::vector<script::UiItem> const& items = script::recordedItems();
    auto const refusal = std::find_if(items.begin(), items.end(),
                                      [](script::UiItem const& each) { return each.text.starts_with("error:"); });
    ASSERT_NE(refusal, items.end());
    EXPECT_EQ(refusal->text, "error:Unknown system (1 of 3 refused)");

    std::string status = "earlier";
    std::vector<game::cmd::Command> const fine{game::cmd::SetSystemFlags{kLeft, true, std::nullopt}};
    // A batch without a refusal clears the earlier text, while the empty batch below leaves the
    // status as it was.
    submitCommands(status, *session, fine);
    EXPECT_TRUE(status.empty());
    status = "kept";
    submitCommands(status, *session, {});
    EXPECT_EQ(status, "kept") << "no command, no outcome";
}

TEST_F(MapWindows, TheLineUnderTheMapNamesOnlyTheClaimantsInContact) {
    EXPECT_EQ(systemFlagsSummary(self()), "0 systems avoided, 0 claimed by us");
    // A third empire, out of contact like the second.
    game::Empire third = other();
    // Taken before the empire is added, the size is the index it will get, so ids and places in
    // the list go on matching.
    third.id = EmpireId{static_cast<std::int32_t>(state().empires.size())};
    third.name = "Third";
    // Adding to the list may move the empires, so no reference to one taken earlier may be used
    // after this.
    state().empires.push_back(third);
    other().alive = 1;
    for (game::Empire& empire : state().empires) empire.claimed_systems = {kLeft};
    self().systems_to_avoid = {kLeft};
    std::string const name = state().findSystem(kLeft)->name;
    EXPECT_EQ(systemFlagsLine(state(), session->empire, kLeft), name + "  -  avoided  -  claimed by us");
    // Contact is read from our own relations, indexed by the other empire's id. The third empire
    // claims the system too but has no contact, so it stays out of the line.
    self().relations[static_cast<std::size_t>(other().id.value)].contact = 1;
    // Claimants come in the order of their ids: if we are 0 and the other is 1, our part stands
    // first, and the other way round if its id is lower.
    EXPECT_EQ(systemFlagsLine(state(), session->empire, kLeft),
              name + "  -  avoided" +
                  (other().id.value < session->empire.value ? "  -  claimed by " + other().name + "  -  claimed by us"
                                                            : "  -  claimed by us  -  claimed by " + other().name));
    EXPECT_EQ(systemFlagsSummary(self()), "1 systems avoided, 1 claimed by us");
}

// --- Borders ---

TEST_F(MapWindows, BordersOpenOnTheCurrentEmpireAndClaimWithNobodyChosen) {
    self().relations[static_cast<std::size_t>(other().id.value)].contact = 1;
    EXPECT_EQ(bordersPresetEmpires(ui, BordersPreset::Us), (std::vector<EmpireId>{session->empire}));
    std::vector<EmpireId> const all = bordersPresetEmpires(ui, BordersPreset::All);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all.front(), session->empire) << "the current empire comes first";

    open(ScreenId::Borders);
    EXPECT_NE(item(self().name + "##row"), nullptr);
    EXPECT_NE(item(other().name + "##row"), nullptr);
    // The window opens with the current empire chosen, so this click takes the choice away. The
    // map click that follows must still claim for us, whichever rows are chosen.
    click(self().name + "##row", body());  // chosen: now nobody is
    frame(body());
    clickSystem("borders:map", kRight);
    EXPECT_EQ(self().claimed_systems, (std::vector<SystemId>{kRight}));
    // The marker looks only at the empires passed to it, so with none given our new claim does not
    // show.
    EXPECT_EQ(claimantsMarker(ui, kRight, std::vector<EmpireId>{}), plainSystemMark(false))
        << "the mark stays grey";
    frame(body());
    clickSystem("borders:map", kRight);
    EXPECT_TRUE(self().claimed_systems.empty()) << "a second click gives the claim up";
    std::vector<game::cmd::SetSystemFlags> const sent = given<game::cmd::SetSystemFlags>();
    ASSERT_EQ(sent.size(), 2U);
    // The avoid field is left out, so a click in this window changes the claim alone.
    EXPECT_EQ(sent[0], (game::cmd::SetSystemFlags{kRight, std::nullopt, true}));
    EXPECT_EQ(sent[1], (game::cmd::SetSystemFlags{kRight, std::nullopt, false}));
}

TEST_F(MapWindows, AlliesWithoutContactsAreUsAloneAndEnemiesNobody) {
    EXPECT_EQ(bordersPresetEmpires(ui, BordersPreset::Allies), (std::vector<EmpireId>{session->empire}));
    EXPECT_TRUE(bordersPresetEmpires(ui, BordersPreset::Enemies).empty());
    EXPECT_EQ(bordersPresetEmpires(ui, BordersPreset::All), (std::vector<EmpireId>{session->empire}));

    // Met, without a treaty: an enemy.
    self().relations[static_cast<std::size_t>(other().id.value)].contact = 1;
    // Contact brings the empire into a preset and the treaty decides which: before contact it was
    // missing even from All.
    EXPECT_EQ(bordersPresetEmpires(ui, BordersPreset::Enemies), (std::vector<EmpireId>{other().id}));
}

TEST_F(MapWindows, UsAndAnAllyOnOneSystemGiveTheContestedDisc) {
    game::Relation& toward = self().relations[static_cast<std::size_t>(other().id.value)];
    toward.contact = 1;
    // Non-aggression is already enough to count as an ally, which also takes the empire out of
    // Enemies.
    toward.treaty = static_cast<std::uint8_t>(game::Treaty::NonAggression);
    self().claimed_systems = {kLeft};
    // Both of us claim kLeft, but kRight is the other's alone, so the contested shape has to
    // appear on the first and not on the second.
    other().claimed_systems = {kRight, kLeft};
    std::vector<EmpireId> const allies = bordersPresetEmpires(ui, BordersPreset::Allies);
    EXPECT_EQ(allies, (std::vector<EmpireId>{session->empire, other().id}));
    EXPECT_TRUE(bordersPresetEmpires(ui, BordersPreset::Enemies).empty());
    EXPECT_EQ(claimantsMarker(ui, kLeft, allies).shape, kMarkMixedDot);
    EXPECT_NE(claimantsMarker(ui, kRight, allies).shape, kMarkMixedDot);
}

}  // namespace
}  // namespace vastrel::client::classic
