// The Construction Queues window over small simultaneous games of the sample
// data set: which queues it lists with what figures, its filter and sort,
// Upgrade Facilities and its report, and its frames on a Dear ImGui context
// without a window: the empty list's texts, tagging, Multi-Add and the
// stored choices.

#include "client/classic/windows/colony/queues_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/multi_add.h"
#include "client/classic/windows/colony/queues_screen_rows.h"
#include "client/sample_game.h"
#include "client/script/ui_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"
#include "learn/ui_tags.h"
#include "screen_frames.h"
#include "support/recorded_item.h"
#include "yard_ship.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// One request to open a window, noted down with its arguments instead of creating the window.
struct Opened {
    ScreenId id;
    ScreenArgs args;
};

// Tests edit the session's state directly, draw frames and click by label, then read the window's
// rows, tags and status text. Requests to open other windows end up in opened, so no second window
// is ever drawn.
class QueuesFrames : public testing::ScreenFrames {
protected:
    QueuesFrames() : ScreenFrames(ScreenId::Queues) {
        // The members below are initialised before the constructor body runs, so opened already
        // exists when this function captures the fixture.
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.push_back(Opened{id, std::move(args)}); };
        // Shared by all tests in the process: a report left by an earlier one would turn up in
        // this window's status line.
        multiAddQueues().clear();
        multiAddReport() = MultiAddReport{};
    }

    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Rules const& rules() const { return *session->rules; }
    // Needs the colony to exist, so it must not be called after dropColonies.
    [[nodiscard]] game::Colony& home() { return *state().findColony(homePlanet); }
    [[nodiscard]] game::InterfaceOptions& options() { return state().findEmpire(human)->interface_settings; }
    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        return testing::recordIndex(rules().facilities, name);
    }
    [[nodiscard]] game::QueueItem facilityItem(std::string_view name) const {
        game::QueueItem item;
        item.kind = game::kQueueItemFacility;
        item.facility = facility(name);
        item.count = 1;
        return item;
    }
    // A ship of the human's at home with a space yard and an empty queue,
    // named to come first by name.
    game::VehicleId buildYardShip() {
        std::int32_t const design = testing::addYardDesign(rules(), state(), human);
        return testing::addYardShip(rules(), state(), human, design, state().findObject(homePlanet)->location(),
                                    "aardvark yard");
    }
    void researchEverything() {
        state().findEmpire(human)->research.tech_levels.assign(rules().techAreas.size(), 20);
    }
    // Every colony of the human's removed.
    void dropColonies() {
        // The slots are emptied and not erased, which leaves the other empires' colonies at their
        // indices.
        for (std::optional<game::Colony>& slot : state().colonies) {
            if (slot && slot->owner == human) slot.reset();
        }
    }
    // The pointer leads into the window's own rows, so it is good only until they are built again;
    // look the row up anew after further frames.
    [[nodiscard]] QueueRow const* rowOf(QueuesScreen const& window, QueueRef const& ref) const {
        for (QueueRow const& row : window.queueRows()) {
            if (row.entry.ref == ref) return &row;
        }
        return nullptr;
    }
    // Builds the label the list draws, name and row id joined by ##q, which click needs to find
    // the row. A queue that is not listed gives an empty string.
    [[nodiscard]] std::string rowLabel(QueuesScreen const& window, QueueRef const& ref) const {
        QueueRow const* const row = rowOf(window, ref);
        return row == nullptr ? std::string() : row->entry.name + "##q" + std::to_string(row->rowId());
    }
    void frames(QueuesScreen& window, int count) {
        for (int i = 0; i < count; ++i) frame(window);
    }
    // Compares whole texts: a drawn 80% does not count as 80, which the minerals check relies on.
    [[nodiscard]] static bool drawn(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    [[nodiscard]] std::vector<std::string> tagTexts() const {
        std::vector<std::string> texts;
        for (TagRecord const& tag : ui.tags) texts.push_back(tag.text);
        return texts;
    }

    // The order of these members matters: homePlanet is looked up with human, and homeRef is made
    // from homePlanet.
    game::EmpireId human = testing::firstOfKind(session->state, testing::kHuman);
    game::ObjectId homePlanet = testing::firstColonyOf(session->state, human);
    QueueRef homeRef{homePlanet, game::VehicleId::none()};
    std::vector<Opened> opened;
};

TEST_F(QueuesFrames, AYardShipIsListedWithoutTimeAndAShipWithoutOneIsNot) {
    home().queue.items = {facilityItem("Mineral Silo")};
    game::VehicleId const yard = buildYardShip();
    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);
    QueueRow const* const colony = rowOf(window, homeRef);
    ASSERT_NE(colony, nullptr);
    EXPECT_TRUE(colony->planet);
    EXPECT_EQ(colony->labels, (std::vector<std::string>{"Mineral Silo"}));
    EXPECT_FALSE(colony->timeText.empty());

    QueueRow const* const ship = rowOf(window, QueueRef{game::ObjectId::none(), yard});
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->entry.kind, QueueKind::YardShip);
    // The yard ship's queue is empty, so there is nothing to give a time for, while the colony's
    // silo has one.
    EXPECT_TRUE(ship->timeText.empty());
    EXPECT_FALSE(ship->planet);
    EXPECT_EQ(window.queueSummary().shipYards, 1);
    // The human's other vehicles have neither a yard nor anything queued, and one of the two is
    // needed for a row; the next test lists a ship without a yard because of its queued item.
    for (game::VehicleId const id : testing::vehiclesOf(state(), human)) {
        if (id != yard) {
            EXPECT_EQ(rowOf(window, QueueRef{game::ObjectId::none(), id}), nullptr);
        }
    }
    EXPECT_EQ(window.queueRows().size(), 2U);

    // The table's tags are the learning vocabulary's.
    for (char const* tag : {"queues:list", "queues:rate", "queues:usage", "queues:planet-value", "queues:facilities",
                            "queues:cargo"}) {
        std::vector<std::string> const texts = tagTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), tag), texts.end()) << tag;
    }
    // Goes through every tag the window records, so a new one has to be added to the vocabulary as
    // well.
    for (std::string const& text : tagTexts()) EXPECT_TRUE(learn::isKnownUiTag(text)) << text;
}

TEST_F(QueuesFrames, QueuesOnHoldOrNeverFinishingAreStuckAndCounted) {
    home().queue.items = {facilityItem("Mineral Silo")};
    home().queue.on_hold = 1;
    game::Vehicle& ship = *state().findVehicle(testing::firstVehicleOf(state(), human));
    game::QueueItem item;
    item.kind = game::kQueueItemVehicle;
    item.design = state().findEmpire(human)->designs.at(0);
    item.count = 1;
    // This ship has no space yard, so the queued vehicle makes no progress and its time reads
    // (Never).
    ship.queue.items = {item};
    QueueRef const shipRef{game::ObjectId::none(), ship.id};

    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);
    QueueRow const* const colony = rowOf(window, homeRef);
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(colony->timeText, "(On Hold)");
    EXPECT_TRUE(colony->stuck);
    QueueRow const* const stuckShip = rowOf(window, shipRef);
    ASSERT_NE(stuckShip, nullptr);
    EXPECT_EQ(stuckShip->entry.kind, QueueKind::Ship);
    EXPECT_EQ(stuckShip->timeText, "(Never)");
    EXPECT_TRUE(stuckShip->stuck);
    // Both rows are stuck, but the count takes in only the colony, which is really on hold.
    EXPECT_EQ(window.queueSummary().queuesOnHold, 1);
    EXPECT_TRUE(drawn("Number Of Queues On Hold: 1"));
    EXPECT_TRUE(drawn("(On Hold)"));
    EXPECT_TRUE(drawn("(Never)"));
}

TEST_F(QueuesFrames, TheEmptyListSaysWhetherTheTogglesAreOff) {
    // The remaining ships have no yard and empty queues, so without colonies no row is left
    // although every kind is still shown.
    dropColonies();
    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);
    EXPECT_TRUE(window.queueRows().empty());
    EXPECT_TRUE(shown("No queues of the shown kinds."));
    // All four kinds start switched on, so one click each brings the mask to 0. The list was empty
    // before too, which shows that the text about the toggles takes precedence.
    for (char const* kind : {"Ships", "Planets", "Ship SY", "Planet SY"}) click(window, kind);
    frames(window, 1);
    EXPECT_EQ(window.shownQueueKinds(), 0);
    EXPECT_TRUE(shown("Every toggle is off."));

    // Whatever the list holds.
    QueuesScreen full{ScreenArgs{}};
    // The window was made without a session, so it can read the stored kinds no earlier than its
    // first frame, and setting them here is soon enough.
    options().queues_shown = 0;
    // The option was written straight into the state without a command, so the test raises the
    // change counter itself.
    session->changeCounter += 1;
    frames(full, 2);
    EXPECT_TRUE(shown("Every toggle is off."));
}

TEST_F(QueuesFrames, ShiftClicksTagAndUntagAndMultiAddHandsTheTagsOver) {
    game::VehicleId const yard = buildYardShip();
    QueueRef const yardRef{game::ObjectId::none(), yard};
    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);

    // With nothing tagged, the button explains the tagging in a message and opens no window.
    click(window, "Multi-Add");
    frames(window, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown("Shift+click the queues to add to first (an arrow marks each); Multi-Add then adds the same "
                      "items to every one of them."));
    click(window, "OK");
    frames(window, 1);
    EXPECT_FALSE(shown("OK"));

    std::string const homeLabel = rowLabel(window, homeRef);
    click(window, homeLabel, true);
    // The second Shift+click takes the tag away again, and neither click opens the row's queue.
    click(window, homeLabel, true);
    EXPECT_TRUE(window.taggedQueues().empty());
    EXPECT_TRUE(opened.empty());
    click(window, homeLabel, true);
    click(window, rowLabel(window, yardRef), true);
    // Tags keep the order of the clicks: the yard ship comes first by name but was tagged second.
    EXPECT_EQ(window.taggedQueues(), (std::vector<QueueRef>{homeRef, yardRef}));
    EXPECT_TRUE(drawn("tagged:" + rowOf(window, homeRef)->entry.name));

    click(window, "Multi-Add");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::SetQueue);
    EXPECT_EQ(opened[0].args.text, "multiadd");
    // No single object is named; together with the text this tells the opened window to take its
    // queues from multiAddQueues().
    EXPECT_EQ(opened[0].args.object, -1);
    EXPECT_EQ(multiAddQueues(), (std::vector<QueueRef>{homeRef, yardRef}));
    EXPECT_EQ(window.taggedQueues().size(), 2U);  // kept

    // The report comes back into the status line.
    multiAddReport() = MultiAddReport{"Added 2 items to 2 queues.", false};
    // The next frame moves the report into the status line and empties it, so it is taken over
    // just once.
    frames(window, 1);
    EXPECT_EQ(window.statusText().text, "Added 2 items to 2 queues.");
    EXPECT_TRUE(multiAddReport().text.empty());

    // A plain click opens the row's own queue; a tagged builder that goes
    // is untagged.
    click(window, homeLabel);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].args.object, homePlanet.value);
    EXPECT_EQ(opened[1].args.vehicle, -1);
    EXPECT_TRUE(opened[1].args.text.empty());
    // Under another owner the ship is no longer one of the human's builders. The next frame drops
    // its tag and keeps that of the home colony.
    state().findVehicle(yard)->owner = testing::firstOfKind(state(), testing::kComputer);
    session->changeCounter += 1;
    frames(window, 1);
    EXPECT_EQ(window.taggedQueues(), (std::vector<QueueRef>{homeRef}));
}

TEST_F(QueuesFrames, SortingByFacilitiesPutsVehiclesAfterPlanets) {
    game::VehicleId const yard = buildYardShip();  // named to sort first by name
    home().facilities = {facility("Mineral Silo")};
    QueueRows const built = buildQueueRows(rules(), state(), human);
    ASSERT_EQ(built.rows.size(), 2U);
    std::vector<std::int32_t> const byName{kQueueSortName};
    std::vector<std::int32_t> const byValue{kQueueSortValue, kQueueSortName};
    // The result holds indices into built.rows, in display order and after the filter; the rows
    // themselves stay where they are.
    std::vector<std::size_t> const named = visibleQueueRows(built.rows, kAllQueueKinds, byName, QueueValue::Facilities);
    ASSERT_EQ(named.size(), 2U);
    EXPECT_EQ(built.rows[named[0]].entry.ref.vehicle, yard);
    // Facilities outrank the name here, so the yard ship falls behind the planet although it leads
    // by name.
    std::vector<std::size_t> const valued =
        visibleQueueRows(built.rows, kAllQueueKinds, byValue, QueueValue::Facilities);
    EXPECT_EQ(built.rows[valued[0]].entry.ref, homeRef);
    EXPECT_EQ(built.rows[valued[1]].entry.ref.vehicle, yard);
    // Cargo is shown for vehicles too, and sorts them by it.
    std::vector<QueueRow> carrying = built.rows;
    // Made-up figures on a copy of the rows: the ship's 5 comes before the planet's 0, so larger
    // values go first.
    for (QueueRow& row : carrying) row.cargoUsed = row.planet ? 0 : 5;
    std::vector<std::size_t> const byCargo = visibleQueueRows(carrying, kAllQueueKinds, byValue, QueueValue::Cargo);
    EXPECT_EQ(carrying[byCargo[0]].entry.ref.vehicle, yard);
    // Only the shown kinds.
    auto const planetsOnly = static_cast<std::uint8_t>(1U << static_cast<unsigned>(built.rows[valued[0]].entry.kind));
    EXPECT_EQ(visibleQueueRows(built.rows, planetsOnly, byName, QueueValue::Rate).size(), 1U);

    // A head click is stored at once.
    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);
    // Facilities has to be chosen first, because the head Number of Facilities belongs to that
    // value. Unlike the chosen value and the kinds, the sort is stored without closing the window.
    click(window, "Facilities");
    frames(window, 1);
    click(window, "Number of Facilities");
    EXPECT_EQ(options().queues_sort, (game::SortSetting{2, 1, 0, 0, 0}));
}

TEST_F(QueuesFrames, UpgradeFacilitiesSaysWhatItQueued) {
    QueuesScreen window{ScreenArgs{}};
    home().queue.items.clear();
    home().facilities.clear();
    // Called directly, without a frame or a click. Having nothing to upgrade is an ordinary
    // message and not an error.
    window.upgradeFacilities(ui);
    EXPECT_EQ(window.statusText().text, "No facilities can be upgraded right now.");
    EXPECT_FALSE(window.statusText().error);

    researchEverything();
    home().facilities = {facility("Mineral Bore I")};
    // The plan is taken before the upgrade runs, since the commands change the queue it is worked
    // out from.
    UpgradePlan const plan = upgradePlan(rules(), state(), human);
    ASSERT_EQ(plan.additions.size(), 1U);
    window.upgradeFacilities(ui);
    EXPECT_EQ(window.statusText().text, "Queued 1 upgrade on 1 colony");
    ASSERT_EQ(home().queue.items.size(), 1U);
}

TEST_F(QueuesFrames, AColonyWithoutPeopleOnlyMovesItsQueuedFacilitiesUp) {
    researchEverything();
    home().facilities = {facility("Mineral Bore I")};
    home().queue.items = {facilityItem("Mineral Bore I")};
    // The same bore is both built and queued. With people the built one would bring an addition,
    // as in the test before; without them only the queued one is replaced.
    home().population.clear();
    UpgradePlan const plan = upgradePlan(rules(), state(), human);
    EXPECT_TRUE(plan.additions.empty());
    ASSERT_EQ(plan.replacements.size(), 1U);
    QueuesScreen window{ScreenArgs{}};
    window.upgradeFacilities(ui);
    // Zero upgrades are still spelled out, because the moved facility alone makes the run worth
    // reporting.
    EXPECT_EQ(window.statusText().text, "Queued 0 upgrades on 0 colonies; 1 queued facility moved to the newest level");
    ASSERT_EQ(home().queue.items.size(), 1U);
    // Replaced within its own entry, so the queue still holds one item. The cast evens out the
    // signed and unsigned index types for the comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(home().queue.items[0].facility), plan.replacements[0].facility);
    EXPECT_NE(home().queue.items[0].facility, facility("Mineral Bore I"));
}

// Each number picks its own ending, so 2 upgrades can stand beside 1 colony. The part about moved
// facilities appears only when there are some.
TEST(QueuesTexts, UpgradeReportsFillTheirEndings) {
    EXPECT_EQ(upgradeReport(1, 1, 0), "Queued 1 upgrade on 1 colony");
    EXPECT_EQ(upgradeReport(3, 2, 0), "Queued 3 upgrades on 2 colonies");
    EXPECT_EQ(upgradeReport(2, 1, 2), "Queued 2 upgrades on 1 colony; 2 queued facilities moved to the newest level");
    EXPECT_STREQ(queueValueHead(QueueValue::Cargo), "Cargo Space");
}

TEST_F(QueuesFrames, StoredChoicesOpenTheWindowAndAreStoredWhenItCloses) {
    options().queues_tab = 9;
    options().queues_shown = 5;
    QueuesScreen window{ScreenArgs{}};
    frames(window, 2);
    EXPECT_EQ(window.currentValue(), QueueValue::Cargo);
    EXPECT_EQ(window.shownQueueKinds(), 5);
    click(window, "Planets");
    click(window, "Planet SY");
    // 5 has the bits 1 and 4 set; the two clicks add 2 and 8, which makes 15.
    EXPECT_EQ(window.shownQueueKinds(), 15);

    click(window, "Planet Value");
    frames(window, 1);
    EXPECT_EQ(window.currentValue(), QueueValue::PlanetValue);
    game::Object const& planet = *state().findObject(homePlanet);
    EXPECT_TRUE(drawn(std::to_string(planet.minerals) + "%"));
    // Changed without raising the counter and still seen in the next frame, where the minerals
    // turn from a percentage into a plain amount.
    state().options.finite_resources = true;
    frames(window, 1);
    EXPECT_TRUE(drawn(std::to_string(planet.minerals)));
    EXPECT_FALSE(drawn(std::to_string(planet.minerals) + "%"));
    EXPECT_EQ(options().queues_tab, 9);  // stored only on closing

    click(window, "Ships");
    // click hands back the window's answer from draw, and false means that it has closed.
    EXPECT_FALSE(click(window, "Close"));
    EXPECT_EQ(options().queues_tab, 2);
    // The click on Ships took bit 1 out of 15, and 14 is written together with the tab on closing.
    EXPECT_EQ(options().queues_shown, 14);
}

}  // namespace
}  // namespace vastrel::client::classic
