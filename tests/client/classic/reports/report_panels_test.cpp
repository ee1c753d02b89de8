// The vehicle, fleet and planet report panels on a Dear ImGui context
// without a window, over small hand-built games of the sample data set's
// rules and the test installation's pictures: which lines each shows to
// whom, what a scanned foreign vehicle tells the game, the damage bar's
// boxes and the clicks the fleet report hands back.

#include "client/classic/report_panels_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// --- Vehicles. ---

TEST_F(ReportPanels, OurMothballedShipShowsItsKeepingButNoMovementOrDamage) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), game::Sector{3, 3}, "Sleeper");
    at(ship).status = game::kVehicleMothballed;
    // What the game should hold is set on `state` before `start()`. Changes after it have to go to
    // `session->state`, which is what the panels draw.
    start();
    (void)vehicleReport(ship);
    for (char const* shown : {"Class", "Size", "Status", "Supplies", "Experience", "Location", "Orders"})
        EXPECT_TRUE(tagged(shown)) << shown;
    // Owner is missing because the ship is our own; the other two are missing because it is
    // mothballed.
    for (char const* left : {"Movement", "Damage", "Owner"}) EXPECT_FALSE(tagged(left)) << left;
    EXPECT_THAT(written, HasSubstr("Mothballed"));
    EXPECT_THAT(written, HasSubstr("None"));
}

TEST_F(ReportPanels, AForeignShipOutOfRangeShowsOnlyItsHeadAndDetailGroup) {
    // Nothing of ours is placed in this game, so no scanner reaches the stranger.
    game::VehicleId const far = vehicle(kOther, warship(kOther), game::Sector{9, 9}, "Stranger");
    start();
    (void)vehicleReport(far);
    for (char const* shown : {"Class", "Size", "Owner"}) EXPECT_TRUE(tagged(shown)) << shown;
    for (char const* left : {"Movement", "Damage", "Supplies", "Experience", "Location", "Orders"})
        EXPECT_FALSE(tagged(left)) << left;
    EXPECT_THAT(written, HasSubstr("Stranger"));
    // Out of range and jammed are different answers: here the panel leaves the groups out without
    // giving a reason.
    EXPECT_THAT(written, Not(HasSubstr("jammed")));
    // `commands` counts what the panel sends to the game. A ship that was not scanned must not be
    // reported as seen.
    EXPECT_EQ(commands, 0);

    (void)vehicleReport(far, ReportTab::Cargo);
    // The page says that the cargo is not known, instead of showing a capacity that would give
    // away something about the ship.
    EXPECT_THAT(written, HasSubstr("Unknown"));
    EXPECT_FALSE(tagged("Capacity"));
}

TEST_F(ReportPanels, AJammedForeignShipSaysSoAndShowsNoMore) {
    game::VehicleId const raider = scannedForeigner(true);
    start();
    // Checks with the rules that the set-up really jams the scan; otherwise the missing groups
    // below could have some other cause.
    ASSERT_TRUE(session->rules->scanJammed(session->state, kViewer, *session->state.findVehicle(raider)));
    (void)vehicleReport(raider);
    EXPECT_THAT(written, HasSubstr("Long range scanning being jammed."));
    EXPECT_FALSE(tagged("Movement"));
    EXPECT_EQ(commands, 0) << "a jammed vehicle is not scanned";

    // Without links the scanner is not asked.
    (void)vehicleReport(raider, ReportTab::Detail, true);
    // `written` covers the latest report alone, so the jamming line of the first drawing is not
    // found here. With links off, the panel shows the ship's groups although the rules still call
    // it jammed.
    EXPECT_THAT(written, Not(HasSubstr("jammed")));
    EXPECT_TRUE(tagged("Movement"));
    EXPECT_TRUE(tagged("Damage"));
}

TEST_F(ReportPanels, AScannedForeignShipTellsTheGameOnceATurn) {
    game::VehicleId const raider = scannedForeigner(false);
    // An option of the game, so it is set before the session starts.
    state.options.simultaneous = true;
    ClassicSession& game = start();
    std::int32_t const design = game.state.findVehicle(raider)->design;
    // The panel is drawn every frame, so it must not send a command each time. The first drawing
    // marks the design as seen this turn, and the next two find the mark and send nothing: three
    // drawings, one command.
    for (int i = 0; i < 3; ++i) (void)vehicleReport(raider);
    EXPECT_EQ(commands, 1);
    std::optional<std::int32_t> const seen = game.state.findEmpire(kViewer)->knowledge.designSeenTurn(design);
    // Asserted first because the next line reads through the optional.
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, static_cast<std::int32_t>(game.state.turn));
    EXPECT_TRUE(tagged("Movement"));
    EXPECT_TRUE(tagged("Damage"));
    // A scan shows how the ship moves and what damage it has, but its supplies stay hidden.
    EXPECT_FALSE(tagged("Supplies"));

    // Seen on an earlier turn only: told again.
    game.state.findEmpire(kViewer)->knowledge.markDesignSeen(design, -5);
    // The mark is now older than the current turn, so the first of the two drawings below tells
    // the game again and the second does not. That makes two commands in all.
    game.state.turn += 1;
    (void)vehicleReport(raider);
    (void)vehicleReport(raider);
    EXPECT_EQ(commands, 2);
}

TEST_F(ReportPanels, TheEmblemIsTheOwnersLinkUnlessLinksAreOff) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), game::Sector{3, 3});
    start();
    (void)vehicleReport(ship);
    std::vector<script::UiItem> const flags = itemsCalled("report:flag");
    ASSERT_EQ(flags.size(), 1u);
    // A click takes several frames, and the link is present in the one that notices it. The body
    // keeps that answer so that a later empty one does not overwrite it.
    ReportLink link;
    click(middle(flags.front()), ImGuiMouseButton_Right, [&] {
        ReportLink const now = drawVehicleReport(ui, ship, ReportTab::Detail, false);
        if (now.present) link = now;
    });
    EXPECT_TRUE(link.present);
    EXPECT_EQ(link.kind, report_link::kRace);
    // The link carries the owner's empire number, which is 0 for the viewer, and not the ship's
    // id.
    EXPECT_EQ(link.id, 0u);

    (void)vehicleReport(ship, ReportTab::Detail, true);
    EXPECT_TRUE(itemsCalled("report:flag").empty());
    (void)vehicleReport(ship, ReportTab::Comps);
    EXPECT_TRUE(itemsCalled("report:flag").empty()) << "only the Detail page links";
}

TEST_F(ReportPanels, StructureLostOfNoStructureIsNoPercent) {
    // A design without components has no structure, so the share would be a division by zero; the
    // text must read 0% instead.
    game::VehicleId const hull = vehicle(kViewer, design(kViewer, "Corvette", {}, false), game::Sector{3, 3});
    game::VehicleId const worn = vehicle(kViewer, warship(kViewer), game::Sector{3, 3});
    // The entries add up to 4 + 0 + 1000 = 1004, which can be more than the ship has, so the
    // expected loss is capped at the total.
    at(worn).component_damage.assign({4, 0, 1000});
    start();
    game::GameState const& shown = session->state;
    EXPECT_EQ(structureLostText(*session->rules, shown, *shown.findVehicle(hull)), "Structure lost: 0 of 0 (0%)");
    std::int32_t const total = session->rules->totalStructure(shown, *shown.findVehicle(worn));
    // The expected text divides by this total too, so the test stops here if it is zero.
    ASSERT_GT(total, 0);
    // The percentage is a whole-number division that drops the remainder. With a total of 300, for
    // example, the loss is capped to "300 of 300 (100%)"; with a total of 3000 it reads "1004 of
    // 3000 (33%)".
    EXPECT_EQ(structureLostText(*session->rules, shown, *shown.findVehicle(worn)),
              "Structure lost: " + std::to_string(std::min(1004, total)) + " of " + std::to_string(total) + " (" +
                  std::to_string(std::min(1004, total) * 100 / total) + "%)");
}

TEST_F(ReportPanels, TheCompsPageMarksWhatNoLongerWorks) {
    game::VehicleId const worn = vehicle(kViewer, warship(kViewer), game::Sector{3, 3});
    // The list has three entries although the ship has five components. The two without an entry
    // count as undamaged, which gives 2 destroyed of 5.
    at(worn).component_damage.assign({1000, 0, 1000});
    start();
    DamagedComponents const damaged = damagedComponents(*session->rules, session->state, at(worn));
    EXPECT_EQ(damaged.destroyed, 2);
    EXPECT_EQ(damaged.entries, 5);
    (void)vehicleReport(worn, ReportTab::Comps);
    EXPECT_TRUE(tagged("Damaged Components"));
    EXPECT_THAT(written, HasSubstr("2/5"));
    EXPECT_EQ(itemsCalled("Command Deck (destroyed)").size(), 1u);
    EXPECT_EQ(itemsCalled("Crew Berths (destroyed)").size(), 1u);
    // Both drives have a row of their own; equal components are not merged into one line with a
    // count.
    std::vector<script::UiItem> const drives = itemsCalled("Ion Drive I");
    ASSERT_EQ(drives.size(), 2u);
    ReportLink link;
    click(middle(drives.back()), ImGuiMouseButton_Right, [&] {
        ReportLink const now = drawVehicleReport(ui, worn, ReportTab::Comps, false);
        if (now.present) link = now;
    });
    EXPECT_EQ(link.kind, report_link::kComponent);
    // The link names the kind of component, so the second drive's row gives the same id as the
    // first would.
    EXPECT_EQ(link.id, static_cast<std::uint32_t>(component("Ion Drive I")));
    EXPECT_EQ(link.second, UINT32_MAX);
}

TEST_F(ReportPanels, AVehicleTheGameNoLongerHoldsDrawsNothing) {
    // The game has started but has no vehicle 4242. The report must come back without a link and
    // without a word written, as may happen when a ship is lost while its report is open.
    start();
    EXPECT_FALSE(vehicleReport(game::VehicleId{4242}).present);
    EXPECT_TRUE(written.empty());
}

// Up to 15 entries there is a box for each. Beyond that the bar stays at 15 boxes and the red ones
// are the destroyed share of them, rounded down.
TEST(DamageCells, OneBoxAnEntryUpToFifteenThenInProportion) {
    struct Case {
        std::int32_t destroyed;
        std::int32_t entries;
        std::int32_t cells;
        std::int32_t red;
    };
    // For 4 of 20 the red boxes are 4 * 15 / 20 = 3, and for 7 of 30 they are 3.5, cut to 3. More
    // destroyed than entries is held at the number of boxes, a negative count gives no red, and
    // zero or negative entries give no boxes. In the last case the product with 15 does not fit in
    // 32 bits, so it has to be worked out in a wider type or avoided.
    for (Case const c : {Case{4, 20, 15, 3}, Case{7, 30, 15, 3}, Case{5, 4, 4, 4}, Case{-2, 4, 4, 0},
                         Case{0, 0, 0, 0}, Case{3, -1, 0, 0}, Case{15, 15, 15, 15}, Case{2147483647, 2147483647, 15, 15}}) {
        SCOPED_TRACE(std::to_string(c.destroyed) + " of " + std::to_string(c.entries));
        DamageCells const cells = damageCells(c.destroyed, c.entries);
        EXPECT_EQ(cells.cells, c.cells);
        EXPECT_EQ(cells.red, c.red);
    }
}

// --- Fleets. ---

TEST_F(ReportPanels, ABaseAndAShipStandStillAndPoolTheShipsSupplies) {
    game::VehicleId const base = vehicle(kViewer, design(kViewer, "Outpost Base"), game::Sector{3, 3}, "Anchor");
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), game::Sector{3, 3}, "Runner");
    at(ship).supply = 77;
    game::FleetId const fleet = this->fleet(kViewer, "Pair", {base, ship});
    start();
    // The storage of the ship alone: the base must add nothing to either side of the supply
    // figure.
    std::int64_t const storage = session->rules->supplyStorage(session->state, at(ship));
    frame([&] { (void)drawFleetReport(ui, fleet); });
    // The fleet moves no faster than its slowest member, so the base holds the pair at no
    // movement.
    EXPECT_THAT(written, HasSubstr("0 / 0"));
    EXPECT_THAT(written, HasSubstr("77 / " + std::to_string(storage)));
    EXPECT_THAT(written, Not(HasSubstr("Endless")));
    EXPECT_EQ(itemsCalled("report:fleet-member").size(), 2u);
}

TEST_F(ReportPanels, EndlessOnlyWhenEveryMemberIsAndAnEmptyFleetHasNothing) {
    // The reactor is what makes the supply endless; both members of the first fleet and the one of
    // the second have it.
    std::int32_t const endless = warship(kViewer, "Corvette", {"Relic Reactor"});
    game::VehicleId const a = vehicle(kViewer, endless, game::Sector{3, 3});
    game::VehicleId const b = vehicle(kViewer, endless, game::Sector{3, 3});
    game::FleetId const reactors = fleet(kViewer, "Reactors", {a, b});
    game::VehicleId const away = vehicle(kViewer, endless, game::Sector{5, 5});
    game::FleetId const empty = fleet(kViewer, "Empty", {away});
    start();
    // Its one member gone elsewhere: nobody is with the fleet.
    session->state.findVehicle(away)->location.sector = game::Sector{9, 9};
    // All members are endless, so the word replaces the sum.
    frame([&] { (void)drawFleetReport(ui, reactors); });
    EXPECT_THAT(written, HasSubstr("Endless"));
    frame([&] { (void)drawFleetReport(ui, empty); });
    // "Every member is endless" also holds for a fleet with nobody in it, so a plain check over
    // the members would wrongly say Endless here.
    EXPECT_THAT(written, Not(HasSubstr("Endless")));
    EXPECT_THAT(written, HasSubstr("0 / 0"));
    EXPECT_TRUE(itemsCalled("report:fleet-member").empty());
    // The heading stays even when no rows follow it.
    EXPECT_TRUE(tagged("Ships In Fleet"));
}

TEST_F(ReportPanels, AForeignFleetAnswersOnlyRightClicks) {
    std::vector<game::VehicleId> members;
    for (char const* name : {"Alpha", "Beta"})
        members.push_back(vehicle(kOther, warship(kOther), game::Sector{3, 3}, name));
    game::FleetId const theirs = fleet(kOther, "Theirs", members);
    start();
    frame([&] { (void)drawFleetReport(ui, theirs); });
    // Rows of a foreign fleet are recorded under another name than our own, so the two can be told
    // apart below.
    std::vector<script::UiItem> const rows = itemsCalled("report:other");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(itemsCalled("report:fleet-member").empty());

    FleetReportClicks left;
    click(middle(rows.back()), ImGuiMouseButton_Left, [&] {
        FleetReportClicks const now = drawFleetReport(ui, theirs);
        // Keeps an answer of either kind, so a left click wrongly handed back as a right click
        // would be caught too.
        if (now.wasClicked || now.wasRightClicked) left = now;
    });
    EXPECT_FALSE(left.wasClicked);
    EXPECT_FALSE(left.wasRightClicked);
    FleetReportClicks right;
    click(middle(rows.back()), ImGuiMouseButton_Right, [&] {
        FleetReportClicks const now = drawFleetReport(ui, theirs);
        if (now.wasRightClicked) right = now;
    });
    EXPECT_TRUE(right.wasRightClicked);
    EXPECT_FALSE(right.wasClicked);
    // The answer is the vehicle's id and not its row number. The last row belongs to the last
    // member, so the rows follow the fleet's order.
    EXPECT_EQ(right.rightClicked, static_cast<std::uint32_t>(members.back().value));
}

TEST_F(ReportPanels, TheLeaderIsMarkedAndAGoneLeaderPassesTheMark) {
    std::vector<game::VehicleId> members;
    for (char const* name : {"Alpha", "Beta", "Gamma"})
        members.push_back(vehicle(kViewer, warship(kViewer), game::Sector{3, 3}, name));
    game::FleetId const three = fleet(kViewer, "Three", members);
    // The second member is chosen so that a panel which simply marks the first row would fail.
    state.fleet(three)->chosen_leader = members[1];
    start();
    frame([&] { (void)drawFleetReport(ui, three); });
    EXPECT_THAT(written, HasSubstr("Beta (Fleet Leader)"));
    EXPECT_THAT(written, Not(HasSubstr("Alpha (Fleet Leader)")));

    FleetReportClicks clicks;
    std::vector<script::UiItem> const rows = itemsCalled("report:fleet-member");
    ASSERT_EQ(rows.size(), 3u);
    click(middle(rows.back()), ImGuiMouseButton_Left, [&] {
        FleetReportClicks const now = drawFleetReport(ui, three);
        if (now.wasClicked) clicks = now;
    });
    EXPECT_TRUE(clicks.wasClicked);
    EXPECT_EQ(clicks.clicked, static_cast<std::uint32_t>(members.back().value));

    // A vehicle with a count of zero is gone, although its record and its place in the fleet's
    // list may remain.
    session->state.findVehicle(members[1])->count = 0;
    // The successor is asked from the state instead of being named here, so the test follows the
    // game's own choice of leader.
    game::Vehicle const* const leader = session->state.fleetLeader(*session->state.fleet(three));
    // The name is read through this pointer below, so the test must stop if the fleet has no
    // leader.
    ASSERT_NE(leader, nullptr);
    frame([&] { (void)drawFleetReport(ui, three); });
    EXPECT_THAT(written, HasSubstr(leader->name + " (Fleet Leader)"));
    // The lost vehicle is left out of the rows altogether, not just stripped of its mark.
    EXPECT_THAT(written, Not(HasSubstr("Beta")));
}

// --- Planets. ---

class PlanetReport : public ReportPanels {
protected:
    PlanetReport() {
        planet = object(game::kObjectPlanet, game::Sector{3, 3}, "Terra", "Small");
        // The reference is used for these few lines only. Tests that change the planet index the
        // list again by id, since adding objects may move the elements.
        game::Object& made = state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)];
        made.surface = "Rock";
        made.atmosphere = "Oxygen";
        made.minerals = 120;
    }

    game::ObjectId planet;
};

TEST_F(PlanetReport, NoColonyShowsThePlanetLinesOnly) {
    start();
    (void)planetReport(planet);
    // "Rock - Small" is put together from the surface and the size, and the mineral value of 120
    // is shown as a percentage.
    for (char const* shown : {"Terra", "Type", "Rock - Small", "Atmosphere", "Oxygen", "Conditions", "Value", "120%"})
        EXPECT_TRUE(tagged(shown)) << shown;
    for (char const* left : {"Population", "Colony Type", "Mood"}) EXPECT_FALSE(tagged(left)) << left;
    // The emblem stands for an owner, so without a colony there is none to draw or click.
    EXPECT_TRUE(itemsCalled("report:flag").empty());
    (void)planetReport(planet, ReportTab::Facil);
    EXPECT_THAT(written, HasSubstr("Not colonized"));
}

TEST_F(PlanetReport, AnUnseenForeignColonyIsNoColony) {
    // Moves the planet to a system where the viewer has nothing that could see it, before the
    // other empire settles there.
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].system = kFar;
    settle(planet, kOther).population.push_back(game::PopulationGroup{kOther, 40});
    start();
    // Confirms that the rules hide the colony from the viewer, so the checks below test the panel
    // and not the set-up.
    ASSERT_EQ(session->rules->knownColony(session->state, kViewer, planet), nullptr);
    (void)planetReport(planet);
    EXPECT_FALSE(tagged("Population"));
    EXPECT_TRUE(itemsCalled("report:flag").empty());
    // The pages use the same words as for an empty planet. Writing "Unknown" here would already
    // tell the viewer that someone lives there.
    for (ReportTab const tab : {ReportTab::Facil, ReportTab::Cargo}) {
        (void)planetReport(planet, tab);
        EXPECT_THAT(written, HasSubstr("Not colonized"));
    }
}

TEST_F(PlanetReport, ASeenForeignColonyShowsItsOwnerAndPeopleOnly) {
    game::Colony& colony = settle(planet, kOther);
    colony.population.push_back(game::PopulationGroup{kOther, 40});
    colony.population.push_back(game::PopulationGroup{kThird, 2});
    // Our colony next door is the sensor that sees it.
    settle(object(game::kObjectPlanet, game::Sector{8, 8}, "Watch", "Small"), kViewer)
        .population.push_back(game::PopulationGroup{kViewer, 10});
    start();
    // The opposite of the test before: the colony must be known to the viewer, or the lines below
    // would be missing for the wrong reason.
    ASSERT_NE(session->rules->knownColony(session->state, kViewer, planet), nullptr);
    (void)planetReport(planet);
    EXPECT_TRUE(tagged("Population"));
    // The two groups are added up, 40 + 2, and shown as one figure.
    EXPECT_TRUE(tagged("42M"));
    EXPECT_FALSE(tagged("Colony Type"));
    EXPECT_EQ(itemsCalled("report:flag").size(), 1u);
    (void)planetReport(planet, ReportTab::Cargo);
    // The colony is known here but its cargo is not, so the text differs from that of a planet
    // without one.
    EXPECT_THAT(written, HasSubstr("Unknown"));
    EXPECT_FALSE(tagged("Capacity"));

    ReportLink link;
    std::vector<script::UiItem> flags;
    (void)planetReport(planet);
    flags = itemsCalled("report:flag");
    ASSERT_EQ(flags.size(), 1u);
    click(middle(flags.front()), ImGuiMouseButton_Right, [&] {
        ReportLink const now = drawPlanetReport(ui, planet, ReportTab::Detail, false);
        if (now.present) link = now;
    });
    EXPECT_EQ(link.kind, report_link::kRace);
    // The owner's number, 1 for the other empire, although a second race lives there as well.
    EXPECT_EQ(link.id, 1u);
    (void)planetReport(planet, ReportTab::Detail, true);
    EXPECT_TRUE(itemsCalled("report:flag").empty());
    // With links off the population pictures stop being clickable too, not just the emblem.
    EXPECT_TRUE(itemsCalled("report:population").empty());
}

TEST_F(PlanetReport, OurColonyShowsSixOfEightRacesAndOpensThemOnARightClick) {
    game::Colony& colony = settle(planet, kViewer);
    colony.colony_type = "Mining";
    // The eight groups belong to empires 0, 1, 2, 0, 1, 2, 0, 1. Pictures are drawn per group and
    // not per empire: grouping them by empire would give three instead of six.
    for (std::int32_t i = 0; i < 8; ++i) colony.population.push_back(game::PopulationGroup{game::EmpireId{i % 3}, 5});
    start();
    (void)planetReport(planet);
    for (char const* shown : {"Colony Type", "Mining", "Population", "Reproduction", "Mood", "Resource Production",
                              "Research", "Intelligence", "Under Construction", "None", "Time Remaining"})
        EXPECT_TRUE(tagged(shown)) << shown;
    // Six of the races' pictures drawn, one draw command each (they take
    // turns, so none is merged with the one before).
    std::vector<ImTextureID> people;
    // The textures behind the three races' pictures. The draw commands are searched for these,
    // since a picture leaves no text to look for.
    for (char const* style : {"Korvane", "Thessari", "Ulmari"}) people.push_back(static_cast<ImTextureID>(textures.populationIcon(style).texture));
    ImGuiWindow const* const window = ImGui::FindWindowByName("Report");
    ASSERT_NE(window, nullptr);
    int drawn = 0;
    // The window keeps the draw list of its last frame until it is drawn again, so it can be read
    // here after the report. Commands with no elements draw nothing and are skipped.
    for (ImDrawCmd const& command : window->DrawList->CmdBuffer) {
        if (command.ElemCount > 0 && std::find(people.begin(), people.end(), command.TexRef.GetTexID()) != people.end())
            ++drawn;
    }
    EXPECT_EQ(drawn, 6);
    std::vector<script::UiItem> const area = itemsCalled("report:population");
    ASSERT_EQ(area.size(), 1u);
    click(middle(area.front()), ImGuiMouseButton_Right,
          [&] { (void)drawPlanetReport(ui, planet, ReportTab::Detail, false); });
    // One screen is asked for although the click spans several frames. It is opened for the
    // planet's id, so that it can list all eight groups.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().first, ScreenId::RacesOnPlanet);
    EXPECT_EQ(opened.front().second, planet.value);
}

TEST_F(PlanetReport, ALongNameShrinksIsCutAndShowsItselfWhole) {
    // Sixty of the widest common letter do not fit the panel even at a smaller size, which forces
    // both the shrinking and the cut.
    std::string const name(60, 'W');
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].name = name;
    start();
    (void)planetReport(planet);
    auto const& tags = script::recordedTags();
    auto const found =
        std::find_if(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == name; });
    // `found` is read through from here on. It points into the recorder's list, so it must not be
    // used after the report is drawn again below.
    ASSERT_NE(found, tags.end());
    // The tag keeps the whole name as its text and tells by this flag that less of it was drawn.
    EXPECT_TRUE(found->flags & script::kTagCut);
    EXPECT_LT(found->rect.bottom - found->rect.top, 17) << "shrunk from the name's size first";
    // The name has to stay inside a strip that begins at 20 and is 286 wide, with one pixel
    // allowed on either side.
    EXPECT_LE(found->rect.right, 20 + 286 + 1);
    EXPECT_GE(found->rect.left, 20 - 1);
    // Hovered, the whole name is the tooltip.
    ImGui::GetIO().AddMousePosEvent((found->rect.left + found->rect.right) / 2, found->rect.top + 4);
    (void)planetReport(planet);
    (void)planetReport(planet);
    // ImGui's own name for its first tooltip window.
    ImGuiWindow const* const tooltip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(tooltip, nullptr);
    // A window found by name may be left from an earlier frame, so finding it is not enough; it
    // must also have been in use in this frame or the last.
    EXPECT_TRUE(tooltip->Active || tooltip->WasActive);
}

TEST_F(PlanetReport, TabOneIsTheFacilitiesPage) {
    game::Colony& colony = settle(planet, kViewer);
    colony.population.push_back(game::PopulationGroup{kViewer, 10});
    // Two facilities of the same kind, to show that each gets its own row.
    colony.facilities = {0, 0};
    start();
    std::string const facility = session->rules->facilities[0].name;
    (void)planetReport(planet, ReportTab::Comps);
    EXPECT_TRUE(tagged("Facilities"));
    std::vector<script::UiItem> const rows = itemsCalled(facility);
    ASSERT_EQ(rows.size(), 2u);
    ReportLink link;
    click(middle(rows.back()), ImGuiMouseButton_Right, [&] {
        // Comps and Facil are both the facilities page for a planet, so a report switched over
        // from a vehicle's Comps page still shows something that fits.
        ReportLink const now = drawPlanetReport(ui, planet, ReportTab::Comps, false);
        if (now.present) link = now;
    });
    EXPECT_EQ(link.kind, report_link::kFacility);
    // The facility's index in the rules, which is 0 for both rows, although the second one was
    // clicked.
    EXPECT_EQ(link.id, 0u);
    (void)planetReport(planet, ReportTab::Cargo);
    EXPECT_TRUE(tagged("Capacity"));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
