// The Designs window on a Dear ImGui context without a window, over a small
// game of the sample data set with designs of our own: its lists and
// groups, what its buttons allow on each tab, the interface options it
// keeps, the new design it notices, the components grid, Edit and its
// notice, the vehicle-type question and its tags, and closing for a
// simulated battle.
#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships/designs_list.h"
#include "client/classic/windows/ships/designs_screen.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include "client/classic/kit/screen_id.h"
#include "game/model/empire.h"
#include "learn/name_tables.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Drives the Designs window frame by frame and reads back what a player would notice: rows,
// disabled buttons, tags, stored interface options and changed designs. The fixture starts with
// empty design lists, and its opener records each requested screen instead of opening it, so a
// test can check where a button leads and with which arguments. A test adds designs, opens the
// window, runs frames and clicks by name; lookups see only what has been drawn, so a change needs
// a frame before it shows. The DesignsLists cases call the list functions directly and draw
// nothing.
struct Opened {
    ScreenId id;
    ScreenArgs args;
};

// Settings that the window reads when it opens have to be written before open(), and at least one
// frame has to run before the first click or lookup.
class DesignsWindow : public testing::ShipUiFrames {
protected:
    DesignsWindow() {
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.push_back(Opened{id, std::move(args)}); };
        // Only the player's lists of ids are emptied here, not the game's own list of designs. Ids
        // therefore need not start at 0, and tests use the ones addDesign returns.
        empire().designs.clear();
        empire().knowledge.seen_designs.clear();
    }
    ~DesignsWindow() override {
        // Both flags live outside the fixture, so a value left behind by one test would reach the
        // next one's window.
        lastStartWasTactical() = false;
        reopenDesignsAfterSimulation() = false;
    }

    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Empire& empire() { return *state().findEmpire(session->empire); }
    [[nodiscard]] game::Empire& enemy() { return *state().findEmpire(game::EmpireId{1}); }

    [[nodiscard]] std::int32_t hullNamed(std::string_view name) const {
        auto const& hulls = session->rules->vehicleSizes;
        for (std::size_t i = 0; i < hulls.size(); ++i)
            if (hulls[i].name == name) return static_cast<std::int32_t>(i);
        // An unknown name marks the test as failed but lets it run on with hull 0, so the message
        // names the real cause of any later mismatch.
        ADD_FAILURE() << "no hull " << name;
        return 0;
    }

    // A design of the owner (the player's own by default), its components
    // the data set's first; the player sees another's at once.
    std::int32_t addDesign(std::string name, std::string type, std::string_view hull = "Frigate",
                           std::optional<game::EmpireId> owner = std::nullopt, std::size_t components = 1) {
        game::Design design;
        design.owner = owner.value_or(session->empire);
        design.name = std::move(name);
        design.design_type = std::move(type);
        design.hull = hullNamed(hull);
        // Each entry is component 0 with mount -1, that is, no mount. Passing 33 gives 33 equal
        // entries, which the grid test relies on.
        design.entries.assign(components, game::DesignEntry{0, -1});
        std::int32_t const id = state().addDesign(std::move(design));
        if (owner && *owner != session->empire) {
            // The enemy tabs show what the player has seen, so a foreign design has to be noted
            // here or it would not be listed.
            empire().knowledge.seen_designs.push_back(game::SeenDesign{id});
        } else {
            auto& own = empire().designs;
            // The id is added only if state().addDesign has not already put it in the owner's
            // list; a second copy would list the design twice.
            if (std::find(own.begin(), own.end(), id) == own.end()) own.push_back(id);
        }
        return id;
    }

    // A design's id is its index in the game's list. The reference allows writing, so tests can
    // set flags such as built or obsolete directly.
    [[nodiscard]] game::Design& design(std::int32_t id) { return state().designs.edit()[static_cast<std::size_t>(id)]; }
    // Passing a design id to open() makes the window start with that design selected.
    [[nodiscard]] static ScreenArgs argsFor(std::int32_t id) {
        ScreenArgs args;
        args.design = id;
        return args;
    }
    // Each call replaces the window, so selection and other state held by the old one are gone,
    // while the options stored in the empire remain. Nothing is drawn until frames() runs.
    void open(ScreenArgs args = {}) { window = std::make_unique<DesignsScreen>(args); }
    [[nodiscard]] Body body() {
        // The function looks up window at each frame, so it draws whichever one open() made last.
        // draw() returns false once the window wants to close, and shown keeps the latest answer.
        return [this] { shown = window->draw(ui); };
    }
    void frames(int count) { ShipUiFrames::frames(count, body()); }
    void clickItem(std::string_view name) { click(name, body()); }
    // A row, button or text of the last frame, recorded as an item or a tag.
    [[nodiscard]] static bool listed(std::string_view name) {
        if (item(name) != nullptr) return true;
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == name; });
    }
    // Searches the ui's own tags, the names lessons use such as "designs:list". The texts that
    // listed() finds are kept in a separate record.
    [[nodiscard]] bool tagged(std::string_view text) const {
        return std::any_of(ui.tags.begin(), ui.tags.end(), [&](TagRecord const& tag) { return tag.text == text; });
    }
    [[nodiscard]] std::vector<std::string> tagsStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (TagRecord const& tag : ui.tags)
            if (tag.text.starts_with(prefix)) found.push_back(tag.text);
        return found;
    }
    // The frame's tags go with the frame, as the classic mode clears them.
    void frameClearingTags() {
        // Nothing else in this fixture clears the tags, so without this step those of a closed
        // question would still be found and look as if it were open.
        ui.tags.clear();
        frames(1);
    }

    // Null until open() is called, so frames() and clickItem() must come after it.
    std::unique_ptr<DesignsScreen> window;
    // Requests gather here in order over the whole test and are not cleared by open(), so a size
    // of 1 also proves that no earlier click opened a screen.
    std::vector<Opened> opened;
    bool shown = true;
};

TEST_F(DesignsWindow, AnEnemyTabTurnsTheStatisticsViewOffAndAllowsNoChange) {
    (void)addDesign("Lancer", "Attack Ship");
    (void)addDesign("Raider", "Attack Ship", "Frigate", game::EmpireId{1});
    empire().interface_settings.designs_stats_view = 1;
    open();
    frames(2);
    EXPECT_FALSE(disabled("Copy"));
    EXPECT_FALSE(disabled("Make Obsolete"));
    EXPECT_TRUE(listed("Number Constructed"));  // the statistics view

    clickItem("Enemy Ship Dsgn");
    frames(1);
    EXPECT_TRUE(listed("Raider"));
    EXPECT_FALSE(listed("Number Constructed"));
    // On an enemy tab even Create is disabled, although it needs no selected design.
    for (char const* const button : {"Create", "Stats\\Strategy", "Copy", "Edit", "Upgrade", "Make Obsolete"})
        EXPECT_TRUE(disabled(button)) << button;
    // Switching the view off is written to the empire's options, not just to the window, which is
    // why it is still off after the return to an own tab.
    EXPECT_EQ(empire().interface_settings.designs_stats_view, 0);
    EXPECT_EQ(empire().interface_settings.designs_tab, 2);

    // Back on an own tab the view stays off until the player turns it on.
    clickItem("Ship Designs");
    frames(1);
    EXPECT_FALSE(listed("Number Constructed"));
    EXPECT_FALSE(disabled("Stats\\Strategy"));
}

TEST_F(DesignsWindow, AnObsoleteDesignVanishesUnderHideObsoleteAndTheFirstIsSelected) {
    std::int32_t const alpha = addDesign("Alpha", "Attack Ship");
    std::int32_t const beta = addDesign("Beta", "Attack Ship");
    std::int32_t const gamma = addDesign("Gamma", "Attack Ship");
    // Beta, the middle of three, is selected on purpose: once it vanishes, falling back to the
    // first row and moving on to the next give different designs.
    open(argsFor(beta));
    frames(2);
    clickItem("Hide Obsolete");
    EXPECT_EQ(empire().interface_settings.designs_hide_obsolete, 1);
    clickItem("Make Obsolete");
    EXPECT_EQ(design(beta).obsolete, 1);
    frames(1);
    EXPECT_FALSE(listed("Beta"));
    EXPECT_TRUE(listed("Alpha"));
    EXPECT_TRUE(listed("Gamma"));
    // The button acts on the selection: Alpha, the first left, not Gamma.
    clickItem("Make Obsolete");
    EXPECT_EQ(design(alpha).obsolete, 1);
    EXPECT_EQ(design(gamma).obsolete, 0);
}

TEST_F(DesignsWindow, ANewDesignIsSelectedWithItsCreatedLineUnlessItIsTheFirst) {
    open();
    frames(2);
    // With no designs there is nothing selected, so Copy is disabled, while Create works without a
    // selection.
    EXPECT_TRUE(listed("None yet."));
    EXPECT_TRUE(listed("No designs of this kind yet."));
    EXPECT_TRUE(disabled("Copy"));
    EXPECT_FALSE(disabled("Create"));

    (void)addDesign("First", "Attack Ship");
    frames(2);
    EXPECT_TRUE(listed("First"));
    // The first design is selected, as the enabled Copy shows, but it is not announced; only a
    // design that joins existing ones gets the line.
    EXPECT_FALSE(listed("Created First."));
    EXPECT_FALSE(disabled("Copy"));

    // A unit design made later: its tab is shown and the line written.
    clickItem("Ship Designs");
    // The fighter is made while the ship tab is showing, so seeing its row two frames later proves
    // that the window changed tabs by itself.
    std::int32_t const unit = addDesign("Swarm", "Fighter", "Light Fighter");
    frames(2);
    EXPECT_TRUE(listed("Swarm"));
    EXPECT_TRUE(listed("Created Swarm."));
    // Copy opens the designer on it.
    clickItem("Copy");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().id, ScreenId::CreateDesign);
    EXPECT_EQ(opened.back().args.design, unit);
    EXPECT_EQ(opened.back().args.text, "copy");
    EXPECT_EQ(empire().interface_settings.designs_tab, 0);  // a tab the window chose is not kept
}

TEST_F(DesignsWindow, WithoutEnemyDesignDetailsAnEnemyDesignShowsOnlyItsLooks) {
    (void)addDesign("Raider", "Attack Ship", "Frigate", game::EmpireId{1});
    ClassicSettings& settings = classicSettings();
    // The settings object is shared with other tests, so the old value is kept and put back at the
    // end. The checks between are EXPECTs, which do not leave the test early, so the restoring
    // line is reached.
    bool const kept = settings.enemy_design_details;
    for (bool const details : {false, true}) {
        settings.enemy_design_details = details;
        empire().interface_settings.designs_tab = 2;
        open();
        frames(2);
        EXPECT_TRUE(listed("Raider")) << details;
        EXPECT_TRUE(listed("Size")) << details;
        EXPECT_TRUE(listed("Components on Design")) << details;
        // Owner, Cost and Movement must appear exactly when details are on, so one comparison
        // covers both passes of the loop.
        EXPECT_EQ(listed("Owner"), details);
        EXPECT_EQ(listed("Cost"), details);
        EXPECT_EQ(listed("Movement"), details);
    }
    settings.enemy_design_details = kept;
}

TEST_F(DesignsWindow, AStoredTabBeyondTheLastOpensTheLast) {
    (void)addDesign("Raider", "Fighter", "Light Fighter", game::EmpireId{1});
    // The value 200 is far past the last tab. The window falls back to the enemy units, which the
    // enemy fighter's row and the disabled Create below confirm.
    empire().interface_settings.designs_tab = 200;
    open();
    frames(2);
    EXPECT_TRUE(listed("Raider"));
    EXPECT_TRUE(disabled("Create"));
}

TEST_F(DesignsWindow, EditIsForPrototypesAndAQueuedOneOpensTheNoticeOrTheLog) {
    std::int32_t const built = addDesign("Built", "Attack Ship");
    std::int32_t const refit = addDesign("Refit", "Attack Ship");
    std::int32_t const queued = addDesign("Queued", "Attack Ship");
    design(built).built = 2;
    design(built).ever_built = 1;
    // This design was never built; the retrofitted mark alone is enough to disable Edit.
    design(refit).retrofitted = 1;
    for (std::int32_t const id : {built, refit}) {
        open(argsFor(id));
        frames(2);
        EXPECT_TRUE(disabled("Edit")) << id;
    }
    game::Colony* home = nullptr;
    // Colony slots may be empty, so each is tested before it is read; the player's first colony is
    // taken.
    for (std::optional<game::Colony>& colony : state().colonies)
        if (colony && colony->owner == session->empire && home == nullptr) home = &*colony;
    ASSERT_NE(home, nullptr);
    // A vehicle item carrying the design's id is what makes the design count as queued.
    home->queue.items.push_back(game::QueueItem{game::kQueueItemVehicle, queued, -1, 1, {}});

    open(argsFor(queued));
    frames(2);
    // Being queued does not disable Edit. The refusal comes at the click, so that the player is
    // told the reason.
    EXPECT_FALSE(disabled("Edit"));
    clickItem("Edit");
    frames(2);
    EXPECT_TRUE(opened.empty());
    // The test does not know the notice's id, so it asks for any popup at any level.
    EXPECT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));

    testing::CapturedLog log;
    // With boxes turned off the same refusal goes to the log, so the capture has to exist before
    // the click. The switch is turned back right after it, or later notices would go to the log
    // too.
    setNoBoxes(true);
    open(argsFor(queued));
    frames(2);
    clickItem("Edit");
    setNoBoxes(false);
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(log.text().find("No box (-nd): Cannot Edit Design: A design cannot be edited once it is in a construction "
                              "queue."),
              std::string::npos)
        << log.text();

    // Unqueued, Edit opens the designer.
    home->queue.items.clear();
    open(argsFor(queued));
    frames(2);
    clickItem("Edit");
    // Exactly one request in all: the two refused clicks above added nothing.
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].args.text, "edit");
}

TEST_F(DesignsWindow, ThirtyThreeComponentsShowTheArrowsAndThirtyTwoFit) {
    std::int32_t const big = addDesign("Big", "Attack Ship", "Dreadnought", std::nullopt, 33);
    std::int32_t const full = addDesign("Full", "Attack Ship", "Dreadnought", std::nullopt, 32);
    open(argsFor(full));
    frames(2);
    EXPECT_EQ(item("##gridDown"), nullptr);
    std::vector<script::UiItem> const cells = itemsCalled("##comp");
    EXPECT_EQ(cells.size(), 32U);
    std::vector<float> rows;
    // Cells with the same top edge belong to one row, so counting distinct tops counts rows: 32
    // cells in 4 rows makes 8 to a row.
    for (script::UiItem const& cell : cells)
        if (std::find(rows.begin(), rows.end(), cell.rect.top) == rows.end()) rows.push_back(cell.rect.top);
    EXPECT_EQ(rows.size(), 4U);
    open(argsFor(big));
    frames(2);
    // The 33rd component needs a fifth row where only four show, so the arrows appear. The view
    // starts at the top, with nothing above to scroll to.
    ASSERT_NE(item("##gridDown"), nullptr);
    EXPECT_TRUE(disabled("##gridUp"));
    EXPECT_FALSE(disabled("##gridDown"));
    clickItem("##gridDown");
    frames(1);
    // One click is enough to reach the end, since only one row was out of view; the arrows then
    // swap their states.
    EXPECT_TRUE(disabled("##gridDown"));
    EXPECT_FALSE(disabled("##gridUp"));
}

TEST_F(DesignsWindow, EscapeInTheVehicleTypeQuestionClosesOnlyTheQuestion) {
    (void)addDesign("Lancer", "Attack Ship");
    open();
    frames(2);
    clickItem("Create");
    frameClearingTags();
    EXPECT_TRUE(tagged("designs:create"));
    // The final colon matters: without it the page's own "designs:create" button would match too
    // and be checked as a vehicle type.
    std::vector<std::string> const rows = tagsStartingWith("designs:create:");
    ASSERT_FALSE(rows.empty());
    for (std::string const& row : rows) {
        EXPECT_TRUE(learn::isKnownUiTag(row)) << row;
        // The part after the prefix is the type's slug: "designs:create:ship" leaves "ship", which
        // must be among the slugs lessons know.
        std::string_view const slug = std::string_view(row).substr(std::string_view("designs:create:").size());
        auto const slugs = learn::vehicleTypeSlugs();
        EXPECT_NE(std::find(slugs.begin(), slugs.end(), slug), slugs.end()) << row;
    }
    press(ImGuiKey_Escape, body());
    frameClearingTags();
    // Escape must be used up by the question; if it reached the window as well, shown would be
    // false.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(tagsStartingWith("designs:create:").empty());

    // A row opens the designer for a new design of that type.
    clickItem("Create");
    frameClearingTags();
    ASSERT_FALSE(ui.tags.empty());
    auto const row = std::find_if(ui.tags.begin(), ui.tags.end(),
                                  [](TagRecord const& tag) { return tag.text == "designs:create:ship"; });
    ASSERT_NE(row, ui.tags.end());
    // The row is clicked at the middle of its tag's rectangle. The point is worked out before
    // click() draws further frames, which may add to ui.tags and leave the iterator invalid.
    click(ImVec2((row->min.x + row->max.x) / 2, (row->min.y + row->max.y) / 2), body());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::CreateDesign);
    EXPECT_EQ(opened[0].args.text, "new");
    EXPECT_EQ(opened[0].args.vehicleType, 0);
    // A new design starts from nothing, so no design id is passed, unlike copy, which hands over
    // the one selected.
    EXPECT_EQ(opened[0].args.design, -1);
}

TEST_F(DesignsWindow, ThePageTagsAreKnownToLessons) {
    (void)addDesign("Lancer", "Attack Ship");
    open();
    frames(1);
    frameClearingTags();
    for (char const* const tag : {"designs:list", "designs:details", "designs:ship-designs", "designs:unit-designs",
                                  "designs:enemy-ship-designs", "designs:enemy-unit-designs", "designs:create",
                                  "designs:copy", "designs:edit", "designs:upgrade", "designs:simulator"}) {
        // Both checks are needed: a tag may be drawn that lessons do not know, or be known to them
        // and no longer drawn.
        EXPECT_TRUE(tagged(tag)) << tag;
        EXPECT_TRUE(learn::isKnownUiTag(tag)) << tag;
    }
    clickItem("Simulator");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::CombatSimulator);
    EXPECT_TRUE(opened[0].args.text.empty());
}

TEST_F(DesignsWindow, APendingSimulatedBattleClosesTheWindowAtItsNextFrame) {
    open();
    frames(2);
    EXPECT_TRUE(shown);
    TacticalBattleHandover simulated;
    simulated.kind = kHandoverSimulator;
    session->beginTacticalBattle(std::move(simulated));
    // The battle's kind and this flag are both set before the frame runs, because the window looks
    // for a pending simulation while it draws.
    lastStartWasTactical() = true;
    frames(1);
    EXPECT_FALSE(shown);
    // The window leaves this mark as it closes, so that it can be opened again after the battle;
    // the fixture's destructor clears it.
    EXPECT_TRUE(reopenDesignsAfterSimulation());
}

// The statistics view's Default Strategy list is reached as a player and a
// script reach it: its box by id, then the strategy's row, which the design
// takes.
TEST_F(DesignsWindow, TheDefaultStrategyIsPickedFromItsList) {
    std::vector<game::Strategy> const& strategies = empire().strategies.list();
    // The strategy is found by name, and its position, which is also what the design stores, is
    // worked out from the iterator, so the test does not depend on the order of the list.
    auto const assault = std::find_if(strategies.begin(), strategies.end(),
                                      [](game::Strategy const& each) { return each.name == "Planetary Assault"; });
    ASSERT_NE(assault, strategies.end()) << "the data set's strategies";
    std::int32_t const ferry = addDesign("Ferry", "Troop Transport");
    // The strategy box belongs to the statistics view, so that view has to be on before the window
    // opens.
    empire().interface_settings.designs_stats_view = 1;
    open(argsFor(ferry));
    frames(2);
    clickItem("##strategy");
    frames(1);
    // Dear ImGui does not display what follows "##" but uses it in the item's id, so the index
    // keeps strategies of the same name apart. At position 3 the row would be "Planetary
    // Assault##3".
    std::string const row = "Planetary Assault##" + std::to_string(assault - strategies.begin());
    clickItem(row);
    EXPECT_EQ(design(ferry).strategy, assault - strategies.begin());
}

// The lists themselves, without a window.
class DesignsLists : public DesignsWindow {};

TEST_F(DesignsLists, GroupsDifferingInCaseAreTwoSideBySideAndNoTypeIsNamed) {
    (void)addDesign("Zed", "attack ship");
    (void)addDesign("Bow", "Attack Ship");
    (void)addDesign("Arc", "Scout");
    (void)addDesign("Cub", "");
    (void)addDesign("Ash", "attack ship");
    std::vector<std::int32_t> const ids =
        designsOfTab(*session->rules, state(), session->empire, DesignsTab::Ships, false);
    std::vector<DesignGroup> const groups = groupDesigns(state(), ids, DesignsTab::Ships);
    std::vector<std::string> names;
    for (DesignGroup const& group : groups) names.push_back(group.name);
    // Groups sort without regard to case, and the empty type takes its place under N as "No Type".
    // By plain character codes "Attack Ship" would come before "attack ship".
    EXPECT_EQ(names, (std::vector<std::string>{"attack ship", "Attack Ship", "No Type", "Scout"}));
    ASSERT_EQ(groups[0].designs.size(), 2U);
    // Designs within a group are sorted by name: Ash comes before Zed although it was added last.
    EXPECT_EQ(design(groups[0].designs[0]).name, "Ash");
}

TEST_F(DesignsLists, AnEliminatedEmpiresDesignsLeaveTheEnemyTabsAndAnUnknownOwnersStay) {
    std::int32_t const theirs = addDesign("Raider", "Attack Ship", "Frigate", game::EmpireId{1});
    std::int32_t const unknown = addDesign("Ghost", "Attack Ship", "Frigate", game::EmpireId{1});
    // The owner is removed only after addDesign has entered the design as seen; without that entry
    // it would not reach the enemy tab at all.
    design(unknown).owner = game::EmpireId::none();
    // The list is worked out anew at each call, so the same check can be made before and after the
    // owner is eliminated.
    auto const enemyShips = [&] {
        return designsOfTab(*session->rules, state(), session->empire, DesignsTab::EnemyShips, false);
    };
    EXPECT_EQ(enemyShips(), (std::vector<std::int32_t>{theirs, unknown}));
    enemy().alive = 0;
    EXPECT_EQ(enemyShips(), (std::vector<std::int32_t>{unknown}));
    std::vector<DesignGroup> const groups = groupDesigns(state(), enemyShips(), DesignsTab::EnemyShips);
    ASSERT_EQ(groups.size(), 1U);
    // Enemy designs are grouped by owner and not by type: Ghost is an "Attack Ship", yet its group
    // is "Unknown".
    EXPECT_EQ(groups[0].name, "Unknown");
}

TEST_F(DesignsLists, UnitsInServiceCountGroupsStacksAndTheFirstStackInCargo) {
    std::int32_t const unit = addDesign("Swarm", "Fighter", "Light Fighter");
    game::GameState& s = state();
    ASSERT_FALSE(s.vehicles.empty());
    s.vehicles[0].cargo.units.push_back(game::UnitStack{unit, 4});
    s.vehicles[0].cargo.units.push_back(game::UnitStack{unit, 9});  // only the first stack counts
    // The answer is 4, not 13: the second stack of the same design in one cargo is passed over.
    EXPECT_EQ(designsInService(s, unit), 4);
}

}  // namespace
}  // namespace vastrel::client::classic
