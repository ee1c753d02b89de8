// The system and star reports and the main window's report area on a Dear
// ImGui context without a window, over small hand-built games of the sample
// data set's rules: what each report shows, when the system report scrolls,
// and what the area's rows, tabs, back arrow and fleet leader clicks do.

#include "client/classic/report_panels_fixture.h"

#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "game/model/fleet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Whether a child window of that id was drawn in the last frame.
bool childShown(std::string_view id) {
    // ImGui builds a child's full name from its parent's name, the given id and a hash, so the id
    // is searched for inside the name. Windows that are no longer drawn stay in the list, which is
    // why a matching name is not enough without WasActive.
    for (ImGuiWindow const* const window : GImGui->Windows) {
        if (std::string_view(window->Name).find(id) != std::string_view::npos && window->WasActive) return true;
    }
    return false;
}

class SystemReport : public ReportPanels {
protected:
    SystemReport() {
        // The first two systems share type 0, the one startWith rewrites, so the description and
        // abilities a test passes hold for both.
        state.galaxy.systems.edit()[0].type = 0;
        state.galaxy.systems.edit()[1].type = 0;
    }

    // The session over the sample data set with its first system type
    // given that description and those abilities, and no picture.
    void startWith(std::string description, std::vector<game::Ability> abilities) {
        // The rules are loaded anew on each call, so a second call in one test starts from the
        // unchanged data and not from the type rewritten before.
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // without a new session.
        ASSERT_TRUE(loaded.ruleset);
        game::SystemType& type = loaded.ruleset->systemTypes.at(0);
        type.backgroundBitmap.clear();
        type.description = std::move(description);
        type.abilities = std::move(abilities);
        // The rules are const from here on, so the type has to be rewritten before this line.
        auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
        session = std::make_unique<ClassicSession>(rules, state, kViewer, SessionMode::Local);
        // A plain pointer to the session owned by the fixture: it has to be set again whenever the
        // session is replaced.
        ui.session = session.get();
    }

    void systemReport(game::SystemId system) {
        frame([&] { drawSystemReport(ui, system); });
    }
};

// The type does have a description here, so its absence comes from the system being unexplored.
// The name "Vega" alone may appear, but not the heading "Vega System" that an explored system
// gets.
TEST_F(SystemReport, AnUnexploredSystemShowsItsNameAndUnexploredOnly) {
    startWith("A quiet star.", {});
    systemReport(kFar);
    EXPECT_THAT(written, HasSubstr("Vega"));
    EXPECT_THAT(written, HasSubstr("Unexplored"));
    EXPECT_FALSE(tagged("System Type"));
    EXPECT_THAT(written, Not(HasSubstr("Vega System")));
}

TEST_F(SystemReport, WithoutAPictureTheAreaStaysEmptyAndAShortTextStandsOnThePage) {
    startWith("A quiet star.", {game::Ability{"Supply Generation", "", "1", ""}});
    systemReport(kHome);
    EXPECT_TRUE(itemsCalled("system-picture").empty());
    EXPECT_TRUE(tagged("System Type"));
    EXPECT_TRUE(tagged("Location"));
    EXPECT_TRUE(tagged("Sol System"));
    EXPECT_FALSE(childShown("##system-info"));
    // An ability without a description is listed by its type name.
    EXPECT_THAT(written, HasSubstr("Supply Generation"));
}

TEST_F(SystemReport, ALongDescriptionOrManyAbilitiesScroll) {
    struct Case {
        char const* what;
        int sentences;  // of the description
        std::size_t abilities;
    };
    // Only one side is long in each case: 40 sentences make 200 words without any ability, and 30
    // abilities stand beside a single sentence. Either alone has to bring up the scrolling child.
    std::vector<Case> const cases{{"a description of many lines", 40, 0}, {"many abilities", 1, 30}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string description;
        for (int i = 0; i < c.sentences; ++i) description += "Many words of a description. ";
        startWith(description, std::vector<game::Ability>(c.abilities, game::Ability{"Sensor Level", "Sees far", "1", ""}));
        // Drawn twice because ImGui fills WasActive at the start of a frame from the frame before;
        // after the second call it covers a child drawn in the first.
        systemReport(kHome);
        systemReport(kHome);
        EXPECT_TRUE(childShown("##system-info"));
    }
}

class StarReport : public ReportPanels {};

TEST_F(StarReport, EachKindShowsItsFacts) {
    // The far end lies in a system the viewer has not explored, so its name, Vega, may show only
    // when the game is omnipresent. Without a destination even omnipresence leaves "Unknown".
    game::ObjectId const farEnd = object(game::kObjectWarpPoint, game::Sector{1, 1}, "Far Gate", {}, kFar);
    struct Case {
        char const* what;
        std::uint8_t kind;
        bool destination;
        bool omnipresent;
        std::vector<std::string> shown;
    };
    std::vector<Case> const cases{
        {"a warp point into an unexplored system", game::kObjectWarpPoint, true, false, {"Destination", "Unknown"}},
        {"the same, omnipresent", game::kObjectWarpPoint, true, true, {"Destination", "Vega"}},
        {"a warp point to nowhere", game::kObjectWarpPoint, false, true, {"Destination", "Unknown"}},
        {"a storm", game::kObjectStorm, false, false, {"Kind", "Storm"}},
        {"a destroyed star", game::kObjectDestroyedStar, false, false, {"Star", "Red, Large", "Age", "Old",
                                                                       "Luminosity", "Dim"}},
        {"a comet", game::kObjectComet, false, false, {"Kind", "Comet"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds another object to the same sector. The report is asked for by id, so
        // those of earlier cases do not matter.
        game::ObjectId const id = object(c.kind, game::Sector{5, 5}, "Thing", "Large");
        game::Object& made = state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
        // These facts are set on all the kinds, but only the destroyed star's case expects them;
        // its "Red, Large" joins this colour with the size given above.
        made.star_color = "Red";
        made.star_age = "Old";
        made.star_luminosity = "Dim";
        if (c.destination) made.destination = farEnd;
        state.options.omnipresent = c.omnipresent;
        start();
        frame([&] { drawObjectReport(ui, id, nullptr); });
        for (std::string const& text : c.shown) EXPECT_THAT(written, HasSubstr(text));
    }
    // The comet drawn just before did show "Kind", so this check needs written to hold the latest
    // frame alone.
    frame([&] { drawObjectReport(ui, game::ObjectId::none(), nullptr); });
    EXPECT_THAT(written, Not(HasSubstr("Kind")));
}

// The report area as the main window draws it, at the 1024x768 screen's
// report rectangle.
class ReportArea : public ReportPanels {
protected:
    // The result is dropped: the call is made for the layout it leaves behind, whose report
    // rectangle the tests read through panelGeometry().
    ReportArea() { (void)arrangePanels(0, 1024); }

    void area() { frame([&] { window.drawReport(ui); }); }
    void clickArea(ImVec2 at, int button = ImGuiMouseButton_Left) {
        click(at, button, [&] { window.drawReport(ui); });
    }
    // Finds the item among those recorded by the latest drawing, so area() has to run first.
    // EXPECT_GT does not stop the test, hence the point (-1, -1) for a missing item instead of an
    // index past the end.
    [[nodiscard]] ImVec2 itemMiddle(std::string_view text, std::size_t index = 0) {
        std::vector<script::UiItem> const items = itemsCalled(text);
        EXPECT_GT(items.size(), index) << text;
        return items.size() > index ? middle(items[index]) : ImVec2(-1, -1);
    }

    // Three ships of the viewer in one fleet by a planet at (4, 4).
    game::FleetId threeShipFleet() {
        // Call it once per test: the ships are appended to members, and the tests count on Ann,
        // Bea and Cyd being 0, 1 and 2.
        std::int32_t const design = warship(kViewer);
        planet = object(game::kObjectPlanet, game::Sector{4, 4}, "Terra", "Medium");
        for (char const* name : {"Ann", "Bea", "Cyd"}) members.push_back(vehicle(kViewer, design, game::Sector{4, 4}, name));
        return fleet(kViewer, "First Fleet", members);
    }

    MainWindow window;
    game::ObjectId planet;
    std::vector<game::VehicleId> members;
};

TEST_F(ReportArea, AFleetReportHasNoTabsAndTheReminderSitsThreeAboveTheBottom) {
    game::FleetId const id = threeShipFleet();
    start();
    window.selectVehicle(ui, members[0]);
    ASSERT_EQ(window.fleet, id);
    // Tagging one ship of the fleet tags all three, as the reminder "tagged:3" shows.
    window.toggleTag(ui, members[0]);
    area();
    EXPECT_FALSE(tagged("panel:report-tabs"));
    std::vector<script::UiItem> const reminder = itemsCalled("tagged:3");
    ASSERT_EQ(reminder.size(), 1u);
    EXPECT_FLOAT_EQ(reminder[0].rect.bottom, panelGeometry().reportRect.bottom - 3);

    // A ship alone has the tab row; the reminder stands above it.
    window.clearSelection();
    // Set directly, because selectVehicle would select the ship's fleet along with it. The tags
    // outlive clearSelection, so the same reminder is drawn, now 31 higher.
    window.vehicle = members[0];
    area();
    EXPECT_TRUE(tagged("panel:report-tabs"));
    ASSERT_EQ(itemsCalled("tagged:3").size(), 1u);
    EXPECT_FLOAT_EQ(itemsCalled("tagged:3")[0].rect.bottom, panelGeometry().reportRect.bottom - 34);
}

TEST_F(ReportArea, ClickingTheLeaderSubmitsNothingAndAnotherMemberLeads) {
    game::FleetId const id = threeShipFleet();
    // A leader is chosen beforehand, so the first click asks for what already holds and the count
    // of commands stays 0; the second click makes it 1.
    state.fleet(id)->chosen_leader = members[0];
    start();
    window.selectVehicle(ui, members[0]);
    area();
    clickArea(itemMiddle("report:fleet-member", 0));
    EXPECT_EQ(commands, 0);
    clickArea(itemMiddle("report:fleet-member", 1));
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(session->state.fleet(id)->chosen_leader, members[1]);
}

TEST_F(ReportArea, ARefusedLeaderShowsTheEnginesTextAndKeepsTheSelection) {
    game::FleetId const id = threeShipFleet();
    state.fleet(id)->chosen_leader = members[0];
    // A member that is no longer the viewer's is not a ship of the fleet.
    at(members[2]).owner = kOther;
    start();
    window.selectVehicle(ui, members[0]);
    // The message stays up for 5 from the time of the click, so a clock at 10 gives the 15 checked
    // below.
    ui.time = 10;
    area();
    clickArea(itemMiddle("report:fleet-member", 2));
    // The refusal comes before anything is submitted, so no command is counted.
    EXPECT_EQ(commands, 0);
    EXPECT_THAT(window.orderMessage, HasSubstr("Not a ship of the fleet"));
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, 15);
    EXPECT_EQ(window.vehicle, members[0]);
    EXPECT_EQ(window.fleet, id);
}

TEST_F(ReportArea, ShiftOnAFleetRowTagsTheWholeFleetPresent) {
    (void)threeShipFleet();
    start();
    // selectSector takes a sector without a system, so the shown system has to be set first.
    window.shownSystem = kHome;
    window.selectSector(ui, game::Sector{4, 4});
    ASSERT_TRUE(window.listShown);
    area();
    // ImGui keeps a key down until it is told otherwise, so Shift has to be let go after the click
    // or it would hold for later frames.
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, true);
    clickArea(itemMiddle("report:fleet"));
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, false);
    EXPECT_EQ(window.tags.size(), 3u);
    EXPECT_FALSE(window.vehicle);
    area();
    EXPECT_EQ(itemsCalled("tagged:3").size(), 1u);
}

TEST_F(ReportArea, ARightClickSelectsLikeALeftClickAlsoWithShift) {
    (void)threeShipFleet();
    start();
    for (bool const shift : {false, true}) {
        SCOPED_TRACE(shift ? "with Shift" : "without Shift");
        // A fresh window for each round, so the selection of the first cannot pass for the result
        // of the second.
        window = MainWindow{};
        window.shownSystem = kHome;
        window.selectSector(ui, game::Sector{4, 4});
        area();
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, shift);
        clickArea(itemMiddle("report:fleet"), ImGuiMouseButton_Right);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, false);
        EXPECT_EQ(window.vehicle, members[0]);
        EXPECT_TRUE(window.fleet);
        EXPECT_TRUE(window.cameFromList);
        // With Shift held, a left click on this row would have tagged three ships; the right click
        // tags none.
        EXPECT_TRUE(window.tags.empty());
    }
}

TEST_F(ReportArea, ARowOfAnotherSystemKeepsTheShownSystemAndOffersTheArrowWhichWaitsForTheReplay) {
    std::int32_t const design = warship(kViewer);
    state.markSystemSeen(kViewer, kFar);
    std::vector<game::VehicleId> far;
    for (char const* name : {"Ann", "Bea"}) far.push_back(vehicle(kViewer, design, game::Sector{2, 2}, name, 1, kFar));
    start();
    window.shownSystem = kHome;
    window.listShown = true;
    // The list is set by hand because it has to belong to a system other than the shown one.
    window.listSector = game::Location{kFar, game::Sector{2, 2}};
    area();
    clickArea(itemMiddle("report:ship", 1));
    EXPECT_EQ(window.vehicle, far[1]);
    EXPECT_EQ(window.shownSystem, kHome);
    // The ship's sector lies in the far system while home stays shown, so no sector is selected on
    // the map.
    EXPECT_FALSE(window.sector);
    EXPECT_TRUE(window.cameFromList);
    area();
    ASSERT_EQ(itemsCalled("report:back").size(), 1u);

    // A stepped replay waits for its next step: it runs until stopped.
    window.replayPlayer.setLog(std::make_shared<MovementLog const>());
    window.replayPlayer.rewind();
    // The arrow is drawn but does nothing while the replay runs, so the ship stays selected until
    // stop().
    clickArea(itemMiddle("report:back"));
    EXPECT_EQ(window.vehicle, far[1]);

    window.replayPlayer.stop();
    clickArea(itemMiddle("report:back"));
    EXPECT_FALSE(window.vehicle);
    // Going back follows the list: the far system is shown now, not the home system that was shown
    // when the row was clicked.
    EXPECT_EQ(window.shownSystem, kFar);
    EXPECT_TRUE(window.listShown);
    area();
    EXPECT_EQ(itemsCalled("report:ship").size(), 2u);
}

TEST_F(ReportArea, AStarShowsNoTabsAndAPlanetItsFacilitiesForComps) {
    game::ObjectId const star = object(game::kObjectStar, game::Sector{6, 6}, "Sol");
    game::ObjectId const world = object(game::kObjectPlanet, game::Sector{7, 7}, "Terra", "Medium");
    start();
    window.selectObject(ui, star);
    // Cargo is the chosen tab, yet the star's own report is drawn, since a star has no tabs to
    // choose from.
    window.reportTab = ReportTab::Cargo;
    area();
    EXPECT_FALSE(tagged("panel:report-tabs"));
    EXPECT_THAT(written, HasSubstr("Luminosity"));

    window.selectObject(ui, world);
    window.reportTab = ReportTab::Comps;
    area();
    EXPECT_TRUE(tagged("panel:report-tabs"));
    EXPECT_THAT(written, HasSubstr("Not colonized"));
}

TEST_F(ReportArea, NothingSelectedShowsTheShownSystemUnlessBlank) {
    start();
    window.shownSystem = kHome;
    area();
    EXPECT_TRUE(tagged("Sol System"));
    // The shown system is still set; the blank flag wins over it.
    window.reportBlank = true;
    area();
    EXPECT_FALSE(tagged("Sol System"));
}

TEST_F(ReportArea, ARaceLinkOpensTheRaceReportAndAnyOtherTheItemReport) {
    start();
    // Neither starting value is one the link would give, so the checks below see whether the
    // opener was really called: empire goes from -1 to 2.
    ScreenId openedKind{};
    std::int32_t empire = -1;
    // Takes the place of opening a screen and notes which one was asked for, and for which empire.
    ui.opener = [&](ScreenId id, ScreenArgs args) {
        openedKind = id;
        empire = args.empire;
    };
    window.applyReportAction(ui, ReportLink{report_link::kRace, 2, UINT32_MAX, true});
    EXPECT_EQ(openedKind, ScreenId::RaceReport);
    EXPECT_EQ(empire, 2);
    EXPECT_FALSE(window.itemReportOpen);
    window.applyReportAction(ui, ReportLink{report_link::kComponent, 7, 3, true});
    EXPECT_TRUE(window.itemReportOpen);
    // The link's two numbers, 7 and 3, have to arrive unchanged and in this order.
    EXPECT_EQ(window.itemReport.id, 7u);
    EXPECT_EQ(window.itemReport.second, 3u);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
