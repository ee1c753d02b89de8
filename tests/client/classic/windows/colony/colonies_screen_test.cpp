// The Colonies window over a small simultaneous game of the sample data
// set, on a Dear ImGui context without a window: the page it opens on, the
// window without colonies, head clicks stored in the sort history, the
// colony pick with its homeworld notice, double click and stale rows, the
// colony types added, deleted and chosen, and a clicked row handed to the
// main window after the page is stored.

#include "client/classic/windows/colony/colonies_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/signals_mod.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "colony_rows.h"
#include "core/format.h"
#include "game/economy/colony_output.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the window frame by frame through a body function and checks the drawn items, the window's
// fields and the session's game after simulated clicks. A test first prepares the game, including
// the stored page where it matters, then constructs the window and runs a few frames so that rows
// and items exist before it clicks. The fixture shares the session, the viewing empire, its
// homeworld and the open flag with the body. Changes made straight to the game reach the window's
// rows when the session's change counter moves, so helpers that add colonies raise it.
class Colonies : public testing::ShipUiFrames {
protected:
    Colonies() {
        human = session->empire;
        home = testing::firstColonyOf(session->state, human);
        // "Mining" stands here twice, at index 0 and 2, so that the tests can tell an entry from
        // its name: deleting one entry has to deal with the other copy too.
        empire().colony_types = std::vector<std::string>{"Mining", "Research", "Mining"};
    }
    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(human); }
    [[nodiscard]] game::InterfaceOptions const& options() { return empire().interface_settings; }
    [[nodiscard]] std::string nameOf(game::ObjectId planet) const {
        return session->state.findObject(planet)->name;
    }
    // Two colonies besides the homeworld; the rows follow on the next frame.
    std::vector<game::ObjectId> settleTwo() {
        std::vector<game::ObjectId> planets = testing::addColonies(session->state, human, 2);
        // The window keeps its rows while the counter stands still, so without this step a window
        // already drawn would go on listing the homeworld alone.
        ++session->changeCounter;
        return planets;
    }
    // The body holds the window by reference, so the window must outlive it. Selected tags are
    // cleared each frame and show what the latest frame lit; the general tag list is not cleared
    // here, so a test that counts tags empties it first.
    Body bodyOf(ColoniesScreen& window) {
        // A closed window is drawn no more, as the window stack drops it.
        return [this, &window] {
            ui.currentScreen = ScreenId::Colonies;
            ui.tagging = true;
            ui.selectedTags.clear();
            if (open) open = window.draw(ui);
        };
    }
    // The last item of that text: a popup's over the list's.
    void clickLast(std::string const& text, Body const& body) {
        std::vector<script::UiItem> const found = itemsCalled(text);
        // A fatal assertion leaves this helper alone, not the calling test; it also keeps back()
        // off an empty list.
        ASSERT_FALSE(found.empty()) << "no item " << text;
        script::UiItem const& last = found.back();
        click(ImVec2((last.rect.left + last.rect.right) / 2, (last.rect.top + last.rect.bottom) / 2), body);
    }
    // "Set Colony Type", then the colony's entry in the pick.
    void pick(std::string const& name, Body const& body) {
        click("Set Colony Type", body);
        // The pick's entries can be found only once the popup has been drawn. Clicking the last
        // match too early would hit the row in the list behind it, which bears the same name.
        frames(2, body);
        clickLast(name, body);
    }
    [[nodiscard]] bool typeListShown() const { return item("Add Type") != nullptr; }

    game::EmpireId human;
    game::ObjectId home;
    bool open = true;
};

TEST_F(Colonies, APageStoredAtNineOrMoreOpensOrders) {
    empire().interface_settings.colonies_tab = 12;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    // Pages run from 0 to 8, so the stored 12 comes down to 8, and the list id and the lit tag
    // follow that page rather than the stored number.
    EXPECT_EQ(window.page, 8);
    EXPECT_EQ(window.listId, "##colonies8");
    EXPECT_FALSE(window.modsPage);
    EXPECT_NE(std::find(ui.selectedTags.begin(), ui.selectedTags.end(), "colonies:orders"), ui.selectedTags.end());
}

TEST_F(Colonies, ThePageButtonsAndTheListCarryTheLearningVocabularysTags) {
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    ui.tags.clear();
    frames(2, body);
    std::vector<std::string> tagged;
    for (TagRecord const& tag : ui.tags) {
        // Two frames are drawn and each records its tags, so repeats are dropped while the order
        // of first appearance is kept.
        if (tag.text.starts_with("colonies:") &&
            std::find(tagged.begin(), tagged.end(), tag.text) == tagged.end()) {
            tagged.push_back(tag.text);
        }
    }
    std::vector<std::string> expected;
    for (std::string_view const tab : learn::windowTabs()) {
        if (tab.starts_with("colonies:")) expected.emplace_back(tab);
    }
    ASSERT_EQ(expected.size(), 9U);
    // The vocabulary yields the nine page tags; the list's own tag goes in front because the list
    // is drawn before the buttons, which makes ten entries to compare in order.
    expected.insert(expected.begin(), "colonies:list");
    // In the order drawn: the list, then the page buttons.
    std::erase_if(tagged, [&](std::string const& tag) {
        return std::find(expected.begin(), expected.end(), tag) == expected.end();
    });
    EXPECT_EQ(tagged, expected);
}

TEST_F(Colonies, WithoutColoniesTheListSaysSoAndOnlyScrappingStaysOpen) {
    for (std::optional<game::Colony>& slot : session->state.colonies) {
        // Emptying the slot instead of erasing it keeps the vector's length, and with it the rule
        // that a colony sits at its planet's id.
        if (slot && slot->owner == human) slot.reset();
    }
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    EXPECT_NE(item("No colonies."), nullptr);
    EXPECT_NE(item("Number of Colonies: 0"), nullptr);
    EXPECT_NE(item("System with Colonies: 0"), nullptr);
    EXPECT_NE(item("Total Population: 0M"), nullptr);
    EXPECT_NE(item("Total Resources Produced Minerals: 0"), nullptr);
    EXPECT_TRUE(disabled("Set Colony Type"));
    EXPECT_FALSE(disabled("Scrap Facil Types"));
}

TEST_F(Colonies, TheSummaryCountsTheRowsAndShortensTheStorage) {
    std::vector<game::ObjectId> const planets = settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    ASSERT_EQ(window.rows.size(), 3U);
    EXPECT_NE(item("Number of Colonies: 3"), nullptr);
    std::int64_t population = 0;
    // The expected total comes from the window's own rows, so this checks the summing and the
    // text, not the population of a single colony. The storage figure below comes from the rules
    // instead.
    for (ColonyRow const& row : window.rows) population += row.summary.population;
    EXPECT_NE(item("Total Population: " + std::to_string(population) + "M"), nullptr);
    game::Resources const storage = session->rules->storageCapacity(session->state, human);
    EXPECT_NE(item("Maximum Resource Storage Minerals: " + formatResourceAmount(storage.minerals)), nullptr);
}

TEST_F(Colonies, HeadClicksOnColumnsWithoutAnOrderAreRecordedButTheNamesDecide) {
    std::vector<game::ObjectId> const planets = settleTwo();
    empire().interface_settings.colonies_tab = 4;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    std::vector<std::uint32_t> const byName = window.order;
    click("Cargo Items", body);
    // A new column goes to the front and the earlier ones move back: 21 before 2 here, then 19
    // before 21 and 2 after the next click. The history is written although the row order stays as
    // it was.
    EXPECT_EQ(options().colonies_sort, (game::SortSetting{21, 2, 0, 0, 0}));
    frames(1, body);
    EXPECT_EQ(window.order, byName);
    click("Space", body);
    EXPECT_EQ(options().colonies_sort, (game::SortSetting{19, 21, 2, 0, 0}));
}

TEST_F(Colonies, AHomeworldPickShowsTheNoticeAndSubmitsNothing) {
    settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    // Read after the rows are drawn, so the step made by settleTwo is already in it and a later
    // difference could only come from the pick.
    std::uint64_t const counter = session->changeCounter;
    pick(nameOf(home), body);
    click("OK", body);
    frames(2, body);
    EXPECT_EQ(window.notice.title, "Cannot Set Colony Type");
    EXPECT_EQ(window.notice.text, "A homeworld's colony type cannot be changed.");
    // The pick and the notice both have an OK button. Cancel belongs to the pick, so OK present
    // with Cancel absent shows that one gave way to the other.
    EXPECT_NE(item("OK"), nullptr) << "the notice is shown";
    EXPECT_EQ(item("Cancel"), nullptr) << "the pick closed";
    EXPECT_FALSE(typeListShown());
    EXPECT_FALSE(window.typeTarget);
    EXPECT_EQ(session->changeCounter, counter);
}

TEST_F(Colonies, ADoubleClickedColonyOpensTheTypeListAndAChoiceSetsItsType) {
    std::vector<game::ObjectId> const planets = settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    std::string const name = nameOf(planets[0]);
    pick(name, body);
    // The pick has already clicked this entry once; a second click at the same place makes the
    // double click, which stands in for the pick's OK button.
    clickLast(name, body);
    frames(2, body);
    ASSERT_TRUE(typeListShown());
    EXPECT_EQ(window.typeTarget, planets[0]);
    EXPECT_EQ(window.typeList.config.label, "Colony type for " + name + ":");
    EXPECT_EQ(window.typeList.config.maxTypes, 255U);
    // Dear ImGui shows the text before "##" and uses the whole string as the id, so the index
    // after it keeps the two "Mining" entries apart. Index 1 is "Research".
    click("Research##type1", body);
    click("OK", body);
    frames(1, body);
    EXPECT_EQ(session->state.findColony(planets[0])->colony_type, "Research");
    EXPECT_FALSE(window.status.error);
    EXPECT_EQ(window.status.text, name + " set to Research");
    EXPECT_FALSE(window.typeTarget);
}

TEST_F(Colonies, APickOfAColonyGoneSinceTheRowsCloseThePopupAlone) {
    std::vector<game::ObjectId> const planets = settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    std::string const name = nameOf(planets[1]);
    pick(name, body);
    // Gone without the change counter moving: the rows still list it.
    session->state.colonies[static_cast<std::size_t>(planets[1].value)].reset();
    // The pick still offers the vanished colony, so OK has to look it up afresh. It finds none and
    // leaves neither a type list nor a notice, which is why no OK button remains at the end.
    click("OK", body);
    frames(2, body);
    EXPECT_EQ(item("Cancel"), nullptr) << "the pick closed";
    EXPECT_FALSE(typeListShown());
    EXPECT_TRUE(window.notice.title.empty());
    EXPECT_EQ(item("OK"), nullptr);
}

TEST_F(Colonies, AddingAnExistingTypeSubmitsNothingAndDeletingRemovesEveryCopy) {
    std::vector<game::ObjectId> const planets = settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    pick(nameOf(planets[0]), body);
    click("OK", body);
    frames(2, body);
    ASSERT_TRUE(typeListShown());
    std::uint64_t const counter = session->changeCounter;
    click("Add Type", body);
    frames(1, body);
    type("Research", body);
    press(ImGuiKey_Enter, body);
    frames(1, body);
    EXPECT_EQ(session->changeCounter, counter);
    // The size is still 3 because "Research" was there already; the unchanged counter shows that
    // no command went out for it either.
    EXPECT_EQ(empire().colony_types.size(), 3U);

    // A list read from an older game may hold a name twice: deleting it
    // takes every copy.
    click("Mining##type0", body);
    click("Delete Type", body);
    frames(1, body);
    EXPECT_EQ(empire().colony_types.list(), (std::vector<std::string>{"Research"}));

    click("Add Type", body);
    frames(1, body);
    type("Farming", body);
    press(ImGuiKey_Enter, body);
    frames(1, body);
    // Deleting index 0 also took the copy at index 2 and left "Research" alone, so the new name is
    // appended as the second entry.
    EXPECT_EQ(empire().colony_types.list(), (std::vector<std::string>{"Research", "Farming"}));
    EXPECT_FALSE(window.status.error) << window.status.text;
}

TEST_F(Colonies, ARowClickStoresThePageAndHandsThePlanetToTheMainWindow) {
    std::vector<game::ObjectId> const planets = settleTwo();
    empire().interface_settings.colonies_tab = 0;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    click("Production", body);
    EXPECT_EQ(window.page, 2);
    // Changing the page alters the window's own field alone; the empire's settings keep 0 until
    // the row click closes the window and stores 2.
    EXPECT_EQ(options().colonies_tab, 0) << "stored only when the window closes";
    click(nameOf(planets[1]), body);
    EXPECT_FALSE(open);
    EXPECT_EQ(options().colonies_tab, 2);
    EXPECT_EQ(ui.selectObjectRequest, planets[1]);
}

TEST_F(Colonies, CloseStoresThePageAndTheModsPageIsNeverRestored) {
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    click("Races", body);
    click("Close", body);
    EXPECT_FALSE(open);
    EXPECT_EQ(options().colonies_tab, 7);
    // Close and a row click both store the page and end the window; the missing request is what
    // tells Close apart, as the main window has no planet to select.
    EXPECT_FALSE(ui.selectObjectRequest);
}

TEST_F(Colonies, ABlockadedColonyShowsBlockadedAndItsOutputsInBrackets) {
    testing::blockade(session->state, human, testing::firstOfKind(session->state, testing::kComputer), home);
    empire().interface_settings.colonies_tab = 2;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    ASSERT_EQ(window.rows.size(), 1U);
    game::ColonyOutput const output = session->rules->colonyProduction(session->state, *session->state.findColony(home));
    // Guards the premise: were the blockade not in force, the expected bracketed figures below
    // would be the wrong thing to look for.
    ASSERT_TRUE(output.blockaded);
    EXPECT_NE(item("Blockaded"), nullptr);
    EXPECT_NE(item(core::format("({})", output.production.minerals)), nullptr);
    EXPECT_NE(item(core::format("({})", output.research)), nullptr);
    EXPECT_NE(item("Number of Blockaded Colonies: 1"), nullptr);
}

TEST_F(Colonies, TheValuePageShowsPercentsAlsoWithFiniteResources) {
    // Finite resources are switched on because planetValueText can write a plain number in that
    // case; this page keeps the percent sign, and the planet's three values are looked up with it.
    session->state.options.finite_resources = true;
    empire().interface_settings.colonies_tab = 1;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    game::Object const& planet = *session->state.findObject(home);
    for (std::int32_t const value : {planet.minerals, planet.organics, planet.radioactives}) {
        EXPECT_NE(item(std::to_string(value) + "%"), nullptr) << value;
    }
}

TEST_F(Colonies, TheOrdersPageShowsTheFirstThreeOrders) {
    empire().interface_settings.colonies_tab = 8;
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    ASSERT_EQ(window.rows.size(), 1U);
    ColonyRow& row = window.rows[0];
    // The texts are put straight into the window's row. They survive the next frame because the
    // change counter has not moved and the rows are not built again.
    row.orderTexts = {"First order", "Second order", "Third order", "Fourth order"};
    frames(1, body);
    EXPECT_NE(item("First order"), nullptr);
    EXPECT_NE(item("Third order"), nullptr);
    EXPECT_EQ(item("Fourth order"), nullptr);
}

// A game whose data set has a mod that adds a column to the colonies list.
class ColoniesWithModColumns : public Colonies {
protected:
    ColoniesWithModColumns() {
        // Static, so the rules with the mod folder are loaded once per test process and shared by
        // later fixtures.
        static std::shared_ptr<game::Rules const> const rules = testing::rulesWithModFolders(
            {std::filesystem::path(VASTREL_TEST_DATA) / "client" / "colony_columns_mod"}, "colony-columns-cache");
        // Copies the game out of the old session, which is destroyed when the new one is assigned
        // over it.
        game::GameState state = session->state;
        session = std::make_unique<ClassicSession>(rules, std::move(state), human, SessionMode::Local);
        // The context holds a plain pointer to the session, so it must be set again once the
        // session has been replaced.
        ui.session = session.get();
    }
};

TEST_F(ColoniesWithModColumns, TheModsPageShowsTheModsColumnsAndIsNeverStored) {
    settleTwo();
    ColoniesScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    std::vector<std::uint32_t> const byName = window.order;
    ASSERT_NE(item("Mods"), nullptr);
    click("Mods", body);
    frames(1, body);
    EXPECT_TRUE(window.modsPage);
    EXPECT_EQ(window.order, byName) << "the mods' table lists the rows in the list's order";
    EXPECT_EQ(std::count_if(ui.selectedTags.begin(), ui.selectedTags.end(),
                            [](std::string const& tag) { return tag.starts_with("colonies:"); }),
              0)
        << "no page is lit";
    click("Value", body);
    EXPECT_FALSE(window.modsPage);
    EXPECT_EQ(window.page, 1);
    click("Mods", body);
    click("Close", body);
    EXPECT_FALSE(open);
    // Value was chosen before Mods was opened a second time, so Close stores 1: the last numbered
    // page counts, not the mods' page that was showing.
    EXPECT_EQ(options().colonies_tab, 1);
}

}  // namespace
}  // namespace vastrel::client::classic
