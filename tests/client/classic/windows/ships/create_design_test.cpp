// The Create Design window on a Dear ImGui context without a window, over a
// small game of the sample data set: a design without a size, the size list
// with its tags and Cancel, the mount kept or reset with the hull, the
// condensed view, the strip's arrows, the names the window refuses and
// takes, a copy of another empire's design, the Weapons Report, the Load
// Error of a names file asked for, and closing for a simulated battle.
#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships/create_design_names.h"
#include "client/classic/windows/ships/create_design_screen.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include "client/classic/kit/screen_id.h"
#include "game/model/empire.h"
#include "game/queries/design_stats.h"
#include "learn/slug.h"
#include "learn/ui_tags.h"
#include "ruleset/game_files.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// One request by the window to open another screen. The fixture's opener only records it, so a
// test can read the id and arguments without the other screen being built.
struct Opened {
    ScreenId id;
    ScreenArgs args;
};

// A test opens a window, drives it with clicks and frames that each go through body(), and then
// reads the recorded items, ui.tags, ui.designer or the game state. One of the open functions has
// to run before the first frame, because body() draws through the window pointer.
class CreateDesignWindow : public testing::ShipUiFrames {
protected:
    CreateDesignWindow() {
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.push_back(Opened{id, std::move(args)}); };
    }
    // These flags live outside the fixture. Clearing them here keeps a test that switches boxes
    // off or starts a simulated battle from changing the outcome of the next one.
    ~CreateDesignWindow() override {
        lastStartWasTactical() = false;
        reopenDesignsAfterSimulation() = false;
        setNoBoxes(false);
    }

    // References from state(), empire() and rules() belong to the current session. useGameFiles()
    // puts a new session in its place, so take them again after calling it.
    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Empire& empire() { return *state().findEmpire(session->empire); }
    [[nodiscard]] game::Rules const& rules() const { return *session->rules; }

    // Gives the hull's position in vehicleSizes, which is what designs store as their hull. An
    // unknown name records a failure and yields 0, so the test goes on with an index instead of
    // stopping here.
    [[nodiscard]] std::int32_t hullNamed(std::string_view name) const {
        auto const& hulls = rules().vehicleSizes;
        for (std::size_t i = 0; i < hulls.size(); ++i)
            if (hulls[i].name == name) return static_cast<std::int32_t>(i);
        ADD_FAILURE() << "no hull " << name;
        return 0;
    }
    // The first of the player's designs that the engine finds legal.
    [[nodiscard]] game::Design const& legalDesign() {
        // The design's id serves as its index in the table. The result is a reference into that
        // table, which is why the tests copy it before they add or create designs.
        for (std::int32_t const id : empire().designs) {
            game::Design const& design = state().designs[static_cast<std::size_t>(id)];
            if (game::designStats(rules(), &empire(), design.hull, design.entries).problems.empty()) return design;
        }
        ADD_FAILURE() << "no legal design";
        return state().designs[0];
    }
    // The owner is compared before the design is moved from. A design of the player's also enters
    // the empire's own list, once at most, while another empire's design goes into the table
    // alone.
    std::int32_t addDesign(game::Design design) {
        bool const own = design.owner == session->empire;
        std::int32_t const id = state().addDesign(std::move(design));
        auto& list = empire().designs;
        if (own && std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        return id;
    }
    // A design of the player's on the hull with these entries.
    std::int32_t designWith(std::string name, std::int32_t hull, std::vector<game::DesignEntry> entries) {
        game::Design design;
        design.owner = session->empire;
        design.name = std::move(name);
        design.hull = hull;
        design.entries = std::move(entries);
        return addDesign(std::move(design));
    }

    // Replaces a window opened earlier in the same test, so a second one starts from its own
    // arguments.
    void open(ScreenArgs args) { window = std::make_unique<CreateDesignScreen>(std::move(args)); }
    // The text selects the mode: "copy" starts a new design from this one, "edit" changes the
    // design itself.
    void openOn(std::int32_t design, std::string text) {
        ScreenArgs args;
        args.design = design;
        args.text = std::move(text);
        open(std::move(args));
    }
    void openNew(game::VehicleType type) {
        ScreenArgs args;
        args.vehicleType = static_cast<std::int32_t>(type);
        args.text = "new";
        open(std::move(args));
    }
    // Tags are cleared before each draw, so ui.tags describes the latest frame alone. The draw's
    // result goes to shown, which turns false in the frame in which the window closes.
    [[nodiscard]] Body body() {
        return [this] {
            ui.tags.clear();
            shown = window->draw(ui);
        };
    }
    void frames(int count) { ShipUiFrames::frames(count, body()); }
    void clickItem(std::string_view name) { click(name, body()); }
    void clickAt(ImVec2 at) { click(at, body()); }
    // Replaces the whole name instead of appending to it: the click gives the field focus, Ctrl+A
    // selects the old text and Delete removes it. Each press gets a frame before its release is
    // queued, so the field sees the key go down. The last frame lets the window take over the
    // typed text.
    void typeName(char const* text) {
        clickItem("##name");
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
        ImGui::GetIO().AddKeyEvent(ImGuiKey_A, true);
        frames(1);
        ImGui::GetIO().AddKeyEvent(ImGuiKey_A, false);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Delete, true);
        frames(1);
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Delete, false);
        type(text, body());
        frames(1);
    }

    // The pointer leads into ui.tags and is good only until the next frame, when body() clears
    // that list.
    [[nodiscard]] TagRecord const* tag(std::string_view text) const {
        for (TagRecord const& each : ui.tags)
            if (each.text == text) return &each;
        return nullptr;
    }
    [[nodiscard]] static ImVec2 centre(TagRecord const& tag) {
        return ImVec2((tag.min.x + tag.max.x) / 2, (tag.min.y + tag.max.y) / 2);
    }
    // The strip's cells, left to right, by component name.
    [[nodiscard]] static std::vector<std::string> cells() {
        // Cells are picked out by their "cell:" prefix and ordered by their left edge, so the
        // result doesn't depend on the order in which they were recorded. Dropping five characters
        // removes the prefix. In the condensed view a group is one cell and so gives its name
        // once.
        std::vector<script::UiItem> found;
        for (script::UiItem const& each : script::recordedItems())
            if (each.text.starts_with("cell:")) found.push_back(each);
        std::sort(found.begin(), found.end(),
                  [](script::UiItem const& a, script::UiItem const& b) { return a.rect.left < b.rect.left; });
        std::vector<std::string> names;
        for (script::UiItem const& each : found) names.push_back(each.text.substr(5));
        return names;
    }
    [[nodiscard]] std::string const& componentName(std::uint32_t index) const { return rules().components[index].name; }
    [[nodiscard]] std::vector<std::uint32_t> componentsOf(std::int32_t hull) {
        return availableComponents(rules(), empire(), static_cast<std::uint32_t>(hull), "", false);
    }
    // The window reads this setting of the empire and its Condensed View button writes it, so
    // tests set it before opening and check it after a click.
    void setCondensed(bool on) { empire().interface_settings.design_condensed = on ? 1 : 0; }

    // The first two components a cruiser lists, without a mount.
    struct Pair {
        std::int32_t hull = 0;
        game::DesignEntry a;
        game::DesignEntry b;
        std::string nameA;
        std::string nameB;
    };
    // With fewer than two components the expectation fails and the pair comes back with empty
    // names, which avoids reading past the end of the list. The -1 in an entry stands for no
    // mount.
    [[nodiscard]] Pair firstTwoComponents() {
        Pair pair;
        pair.hull = hullNamed("Cruiser");
        std::vector<std::uint32_t> const listed = componentsOf(pair.hull);
        EXPECT_GE(listed.size(), 2u);
        if (listed.size() < 2) return pair;
        pair.a = game::DesignEntry{static_cast<std::int32_t>(listed[0]), -1};
        pair.b = game::DesignEntry{static_cast<std::int32_t>(listed[1]), -1};
        pair.nameA = componentName(listed[0]);
        pair.nameB = componentName(listed[1]);
        return pair;
    }

    // The session again over the sample data set with the folder as its
    // game files, the player's race naming its designs from "Ours.txt".
    void useGameFiles(std::filesystem::path const& root) {
        // Rules and components still come from the sample data set; only the lookup of game files
        // is pointed at the given folder. Files a test wants found must be written there before
        // this call.
        std::filesystem::create_directories(root / "Data");
        ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
        ASSERT_TRUE(loaded.ruleset);
        loaded.ruleset->gameFiles = ruleset::makeInstallGameFiles(root, {});
        auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), std::filesystem::path());
        // The state is copied out first, because assigning the new session below destroys the old
        // one along with its state.
        game::GameState game = session->state;
        game.findEmpire(session->empire)->race.design_name_file = "Ours.txt";
        session = std::make_unique<ClassicSession>(rules, std::move(game), session->empire, SessionMode::Local);
        // ui holds a plain pointer to the session, so it must be set again before the next frame;
        // the one it held belongs to the destroyed session.
        ui.session = session.get();
    }

    std::unique_ptr<CreateDesignScreen> window;
    std::vector<Opened> opened;
    // The result of the last draw: true while the window stays open.
    bool shown = true;
};

TEST_F(CreateDesignWindow, WithoutASizeOnlyTheSizeIsAskedForAndNothingIsAdded) {
    openNew(game::VehicleType::Ship);
    frames(2);
    EXPECT_TRUE(item("Choose a size for the design") != nullptr);
    EXPECT_TRUE(item("Point at a component to see it here.") != nullptr);
    // Which mounts are on offer depends on the hull, so without one the button can't be used.
    EXPECT_TRUE(disabled("Weap Mount"));
    EXPECT_TRUE(ui.designer.open);
    EXPECT_EQ(ui.designer.vehicle, "ship");
    EXPECT_FALSE(ui.designer.sizePicked);

    // The first hull the empire can build lists its components; a click
    // adds none of them.
    std::vector<std::uint32_t> const hulls = availableHulls(rules(), empire(), game::VehicleType::Ship);
    ASSERT_FALSE(hulls.empty());
    std::vector<std::uint32_t> const listed = componentsOf(static_cast<std::int32_t>(hulls.front()));
    ASSERT_FALSE(listed.empty());
    // Tiles are recorded as "component:" plus the component's name, which is how the tests find
    // and click them.
    std::string const first = "component:" + componentName(listed.front());
    ASSERT_NE(item(first), nullptr);
    clickItem(first);
    frames(1);
    EXPECT_EQ(ui.designer.components, 0u);
    EXPECT_TRUE(cells().empty());
    // Pointing at it shows it in the details from then on.
    EXPECT_EQ(item("Point at a component to see it here."), nullptr);

    testing::CapturedLog log;
    // With boxes off a message goes to the log as its title, a colon and its text, where the test
    // can search for it.
    setNoBoxes(true);
    clickItem("Create Design");
    EXPECT_NE(log.text().find("Design Warnings: The design cannot be created while it has warnings."),
              std::string::npos);
    // A refused design leaves the window open.
    EXPECT_TRUE(shown);
}

TEST_F(CreateDesignWindow, TheSizeListTagsTheSmallestHullAndCancelKeepsTheComponents) {
    openNew(game::VehicleType::Ship);
    frames(2);
    clickItem("##hull");
    frames(2);
    std::vector<std::uint32_t> const hulls = availableHulls(rules(), empire(), game::VehicleType::Ship);
    ASSERT_GE(hulls.size(), 2u);
    // The strict comparison keeps the first of several hulls with equal tonnage, so exactly one is
    // expected to carry the smallest tag.
    std::uint32_t smallest = hulls.front();
    for (std::uint32_t const each : hulls)
        if (rules().vehicleSizes[each].tonnage < rules().vehicleSizes[smallest].tonnage) smallest = each;
    std::size_t smallestTags = 0;
    std::size_t otherTags = 0;
    for (TagRecord const& each : ui.tags) {
        EXPECT_TRUE(learn::isKnownUiTag(each.text)) << each.text;
        smallestTags += each.text == "create-design:hull:smallest" ? 1 : 0;
        otherTags += each.text == "create-design:hull:other" ? 1 : 0;
    }
    // With five hulls this means one tag for the smallest and four for the others.
    EXPECT_EQ(smallestTags, 1u);
    EXPECT_EQ(otherTags, hulls.size() - 1);
    TagRecord const* const small = tag("create-design:hull:smallest");
    ASSERT_NE(small, nullptr);
    // The number after ## is the hull's index in vehicleSizes, not its row in the list. ImGui
    // doesn't show that part, but it keeps the labels distinct.
    std::string const row = rules().vehicleSizes[smallest].name + "##" + std::to_string(smallest);
    ASSERT_NE(item(row), nullptr);
    // The tag has to lie on the row of the hull it speaks of, so their top edges may differ by a
    // pixel at most.
    EXPECT_NEAR(item(row)->rect.top, small->min.y, 1.0F);

    // The centre is worked out before the click draws a frame. After that frame the tag that small
    // points to is gone.
    clickAt(centre(*small));
    frames(1);
    EXPECT_TRUE(ui.designer.sizePicked);
    EXPECT_EQ(item("Choose a size for the design"), nullptr);
    std::vector<std::uint32_t> const listed = componentsOf(static_cast<std::int32_t>(smallest));
    ASSERT_FALSE(listed.empty());
    clickItem("component:" + componentName(listed.front()));
    frames(1);
    EXPECT_EQ(ui.designer.components, 1u);

    // Cancel takes the size away, not the components.
    clickItem("##hull");
    frames(2);
    std::vector<script::UiItem> const cancels = itemsCalled("Cancel");
    ASSERT_EQ(cancels.size(), 2u);  // the window's, then the size list's over it
    // Two buttons share the name, so the click goes to the position of the second one instead of
    // to a label.
    clickAt(ImVec2((cancels[1].rect.left + cancels[1].rect.right) / 2, (cancels[1].rect.top + cancels[1].rect.bottom) / 2));
    frames(2);
    EXPECT_FALSE(ui.designer.sizePicked);
    EXPECT_EQ(ui.designer.components, 1u);
    EXPECT_NE(item("Choose a size for the design"), nullptr);
    // The strip still shows the component although there is no hull to judge it by.
    EXPECT_EQ(cells(), (std::vector<std::string>{componentName(listed.front())}));
}

// The second click of a double-click on a hull falls on the component list
// the closing size list uncovers: it adds nothing there.
TEST_F(CreateDesignWindow, ADoubleClickOnAHullAddsNoComponent) {
    openNew(game::VehicleType::Ship);
    frames(2);
    clickItem("##hull");
    frames(2);
    std::vector<std::uint32_t> const hulls = availableHulls(rules(), empire(), game::VehicleType::Ship);
    ASSERT_FALSE(hulls.empty());
    // The row of a hull that lies over a component's tile once the list is
    // gone.
    std::optional<ImVec2> over;
    // Each turn picks a hull, which closes the list, and then looks for a component tile under the
    // same point. If there is none, the list is opened again for the next hull. The point is
    // stored before the click because the click records new items and row no longer refers to
    // them.
    for (std::uint32_t const hull : hulls) {
        script::UiItem const* const row = item(rules().vehicleSizes[hull].name + "##" + std::to_string(hull));
        ASSERT_NE(row, nullptr);
        ImVec2 const at((row->rect.left + row->rect.right) / 2, (row->rect.top + row->rect.bottom) / 2);
        clickAt(at);
        frames(1);
        auto const isTileThere = [&](script::UiItem const& each) {
            return each.text.starts_with("component:") && each.rect.contains(at.x, at.y);
        };
        bool const onTile = std::any_of(script::recordedItems().begin(), script::recordedItems().end(), isTileThere);
        if (onTile) {
            over = at;
            break;
        }
        clickItem("##hull");
        frames(2);
    }
    ASSERT_TRUE(over.has_value()) << "no hull row lies over a component";
    EXPECT_TRUE(ui.designer.sizePicked);
    // Each click in the search was a single one, so picking hulls alone has added nothing so far.
    EXPECT_EQ(ui.designer.components, 0u);
    // Picked again, and at once clicked a second time.
    clickItem("##hull");
    frames(2);
    // The first click picks the hull and closes the list, and the second lands on the uncovered
    // tile. No extra frame is drawn between the two, so ImGui still counts them as a double-click.
    clickAt(*over);
    clickAt(*over);
    frames(1);
    EXPECT_EQ(ui.designer.components, 0u);
    EXPECT_EQ(cells(), std::vector<std::string>{});
    // A click of its own adds as ever.
    ImGui::GetIO().DeltaTime = 1.0F;
    // One frame lasting a whole second moves ImGui's clock past the double-click time, so the next
    // click counts as a new one. The usual frame time is then put back.
    frames(1);
    ImGui::GetIO().DeltaTime = 1.0F / 60;
    clickAt(*over);
    frames(1);
    EXPECT_EQ(ui.designer.components, 1u);
}

TEST_F(CreateDesignWindow, TheDesignTypeListTagsItsRowsAndGivesTheChosenType) {
    ASSERT_FALSE(empire().design_types.list().empty());
    std::string const first = empire().design_types.list().front();
    openNew(game::VehicleType::Ship);
    frames(2);
    clickItem("##type");
    frames(2);
    std::size_t rows = 0;
    for (TagRecord const& each : ui.tags) {
        EXPECT_TRUE(learn::isKnownUiTag(each.text)) << each.text;
        // Rows are tagged with this prefix followed by the slug of the type's name, which is also
        // how the first row is looked up below.
        rows += each.text.starts_with("create-design:type:") ? 1 : 0;
    }
    // The rows in sight, the first among them.
    EXPECT_GT(rows, 0u);
    EXPECT_LE(rows, empire().design_types.list().size());
    ASSERT_NE(tag("create-design:type:" + learn::slug(first)), nullptr);
    // A click selects, a second one chooses.
    clickItem(first + "##type0");
    clickItem(first + "##type0");
    frames(2);
    EXPECT_EQ(ui.designer.designType, first);
}

TEST_F(CreateDesignWindow, AnotherHullWithoutTheMountResetsItToNormalMount) {
    // Far into research, two ship hulls of which only the first takes some
    // mount.
    empire().research.tech_levels.assign(rules().techAreas.size(), 10);
    std::vector<std::uint32_t> const hulls = availableHulls(rules(), empire(), game::VehicleType::Ship);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> pair;
    std::uint32_t kept = 0;
    for (std::uint32_t const with : hulls) {
        std::vector<std::uint32_t> const mounts = availableMounts(rules(), empire(), with);
        for (std::uint32_t const without : hulls) {
            std::vector<std::uint32_t> const others = availableMounts(rules(), empire(), without);
            for (std::uint32_t const mount : mounts) {
                // Once a pair is found the remaining turns are skipped, so the first match stands.
                // A hull is never paired with itself, since each of its mounts is found in its own
                // list.
                if (pair || std::find(others.begin(), others.end(), mount) != others.end()) continue;
                pair = std::pair(with, without);
                kept = mount;
            }
        }
    }
    ASSERT_TRUE(pair) << "the sample data set has no hull lacking another's mount";
    // The design starts without entries, so the mount under test is the one chosen in the picker
    // and not one carried by a component.
    std::int32_t const design = designWith("Mounted", static_cast<std::int32_t>(pair->first), {});
    openOn(design, "copy");
    frames(2);
    EXPECT_FALSE(disabled("Weap Mount"));
    clickItem("Weap Mount");
    frames(2);
    std::vector<std::uint32_t> const offered = availableMounts(rules(), empire(), pair->first);
    // The picker numbers the offered mounts from 1, so a mount at position 2 of the list is found
    // in row 3.
    auto const row = std::find(offered.begin(), offered.end(), kept) - offered.begin() + 1;
    std::string const& mountName = rules().mounts[kept].longName;
    clickItem(mountName + "##mount" + std::to_string(row));
    frames(2);
    EXPECT_NE(item("mount:" + mountName), nullptr);  // over the available components

    clickItem("##hull");
    frames(2);
    clickItem(rules().vehicleSizes[pair->second].name + "##" + std::to_string(pair->second));
    frames(2);
    // The second hull doesn't offer the mount. Were it kept, components added from now on would
    // carry a mount that this hull can't take.
    EXPECT_EQ(item("mount:" + mountName), nullptr);
    EXPECT_NE(item("mount:Normal Mount"), nullptr);
}

TEST_F(CreateDesignWindow, TheGroupAndMountPickersFallBackToAllAndNormalMountOnCancel) {
    empire().research.tech_levels.assign(rules().techAreas.size(), 10);
    std::int32_t const hull = hullNamed("Cruiser");
    openOn(designWith("Picked", hull, {}), "copy");
    frames(2);
    std::size_t const all = componentsOf(hull).size();
    // Counts the tiles drawn in the last frame. That can be fewer than the rules list, so the test
    // compares it with an earlier count and uses the full number as an upper limit only.
    auto const listedCount = [] {
        std::size_t count = 0;
        for (script::UiItem const& each : script::recordedItems()) count += each.text.starts_with("component:") ? 1 : 0;
        return count;
    };
    // The window and the open picker both have a Cancel button. The picker is recorded after the
    // window, so the last one belongs to it.
    auto const clickLastCancel = [this] {
        std::vector<script::UiItem> const cancels = itemsCalled("Cancel");
        ASSERT_FALSE(cancels.empty());
        script::Rect const& at = cancels.back().rect;
        clickAt(ImVec2((at.left + at.right) / 2, (at.top + at.bottom) / 2));
        frames(2);
    };

    std::size_t const inSight = listedCount();
    // One group shows only its components.
    std::vector<std::string> const groups = componentGroups(rules(), empire(), static_cast<std::uint32_t>(hull));
    auto const engines = std::find(groups.begin(), groups.end(), "Engines");
    ASSERT_NE(engines, groups.end());
    clickItem("Comp Type");
    frames(2);
    // Group rows are numbered from 0, so the position in the list is used as it is, unlike the
    // mount rows, which start at 1.
    clickItem("Engines##row" + std::to_string(engines - groups.begin()));
    frames(2);
    // This local count hides the fixture's flag of the same name for the rest of the test.
    std::size_t const shown = listedCount();
    EXPECT_GT(shown, 0u);
    EXPECT_LE(shown, all);
    for (script::UiItem const& each : script::recordedItems()) {
        if (!each.text.starts_with("component:")) continue;
        // Ten characters is the length of "component:", so the component's bare name remains.
        std::string const name = each.text.substr(10);
        auto const found = std::find_if(rules().components.begin(), rules().components.end(),
                                        [&](game::Component const& component) { return component.name == name; });
        ASSERT_NE(found, rules().components.end());
        EXPECT_EQ(found->generalGroup, "Engines") << name;
    }
    clickItem("Comp Type");
    frames(2);
    clickLastCancel();
    // Cancel in the group picker drops the Engines filter, and as many tiles are in sight as
    // before it was chosen.
    EXPECT_EQ(listedCount(), inSight);

    // A mount chosen, then Cancel in the picker: Normal Mount again.
    std::vector<std::uint32_t> const mounts = availableMounts(rules(), empire(), static_cast<std::uint32_t>(hull));
    ASSERT_FALSE(mounts.empty());
    std::string const& mountName = rules().mounts[mounts.front()].longName;
    clickItem("Weap Mount");
    frames(2);
    // Row 1 is the first mount offered for the hull.
    clickItem(mountName + "##mount1");
    frames(2);
    EXPECT_NE(item("mount:" + mountName), nullptr);
    clickItem("Weap Mount");
    frames(2);
    clickLastCancel();
    EXPECT_NE(item("mount:Normal Mount"), nullptr);
}

TEST_F(CreateDesignWindow, TheCondensedViewGroupsEqualEntriesAndKeepsThemTogether) {
    Pair const pair = firstTwoComponents();
    std::string const& nameA = pair.nameA;
    std::string const& nameB = pair.nameB;
    // Followed through the test, the entries A, B, A, A become A, A, A, B when grouped, A, A, B
    // after the click on the cell, and A, A, A, B again after the tile is clicked. Added at the
    // end instead, the last component would give A, A, B, A.
    std::int32_t const design = designWith("Grouped", pair.hull, {pair.a, pair.b, pair.a, pair.a});
    setCondensed(true);
    openOn(design, "copy");
    frames(2);
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameB}));
    EXPECT_EQ(ui.designer.components, 4u);

    // A click on the cell of three takes its last entry away.
    clickItem("cell:" + nameA);
    frames(1);
    EXPECT_EQ(ui.designer.components, 3u);
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameB}));
    // One more goes beside its kind; turning the view off keeps the order.
    clickItem("component:" + nameA);
    frames(1);
    EXPECT_EQ(ui.designer.components, 4u);
    clickItem("Condensed View");
    frames(1);
    EXPECT_EQ(empire().interface_settings.design_condensed, 0);
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameA, nameA, nameB}));
}

TEST_F(CreateDesignWindow, TurningTheCondensedViewOnReordersAtOnce) {
    Pair const pair = firstTwoComponents();
    std::string const& nameA = pair.nameA;
    std::string const& nameB = pair.nameB;
    setCondensed(false);
    // An interleaved order is needed here, because only then does grouping change anything.
    openOn(designWith("Mixed", pair.hull, {pair.a, pair.b, pair.a}), "copy");
    frames(2);
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameB, nameA}));
    clickItem("Condensed View");
    frames(1);
    EXPECT_EQ(empire().interface_settings.design_condensed, 1);
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameB}));
    clickItem("Condensed View");
    frames(1);
    // With the view off again the strip shows A, A, B and not the former A, B, A: the entries
    // themselves were reordered, not just their display.
    EXPECT_EQ(cells(), (std::vector<std::string>{nameA, nameA, nameB}));
}

TEST_F(CreateDesignWindow, TheStripShowsThirteenCellsAndItsArrowsMoveByOne) {
    std::int32_t const hull = hullNamed("Cruiser");
    std::vector<std::uint32_t> const listed = componentsOf(hull);
    ASSERT_FALSE(listed.empty());
    std::vector<game::DesignEntry> const entries(20, game::DesignEntry{static_cast<std::int32_t>(listed[0]), -1});
    // In the condensed view twenty equal entries would be a single cell and there would be nothing
    // to scroll.
    setCondensed(false);
    openOn(designWith("Long", hull, entries), "copy");
    frames(2);
    EXPECT_EQ(cells().size(), 13u);
    EXPECT_TRUE(disabled("##stripLeft"));
    // Twenty entries with thirteen in sight leave seven to scroll to, so the right arrow works for
    // seven presses and is disabled after them.
    for (int press = 0; press < 7; ++press) {
        EXPECT_FALSE(disabled("##stripRight")) << press;
        clickItem("##stripRight");
    }
    frames(1);
    EXPECT_TRUE(disabled("##stripRight"));
    EXPECT_FALSE(disabled("##stripLeft"));
    EXPECT_EQ(cells().size(), 13u);
}

TEST_F(CreateDesignWindow, NamesOfSpacesAndOfAnotherDesignAreRefusedACaseDifferenceIsNot) {
    // A copy, since the design table grows below while the test still compares with this design.
    game::Design const legal = legalDesign();
    std::size_t const designs = state().designs.size();
    testing::CapturedLog log;
    setNoBoxes(true);
    openOn(legal.id, "copy");
    frames(2);
    EXPECT_EQ(item("Choose a size for the design"), nullptr);

    typeName("   ");
    clickItem("Create Design");
    EXPECT_NE(log.text().find("Design Warnings: The design needs a name."), std::string::npos) << log.text();
    // A copy is a new design, so even the name of the design it was made from counts as taken.
    typeName(legal.name.c_str());
    clickItem("Create Design");
    EXPECT_NE(log.text().find("Design Warnings: That design name is already in use."), std::string::npos);
    EXPECT_EQ(state().designs.size(), designs);
    EXPECT_TRUE(shown);

    std::string lowered = legal.name;
    for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // Without a capital letter in the name both spellings would be equal and the test would prove
    // nothing.
    ASSERT_NE(lowered, legal.name);
    // The spaces around the name are dropped before it is stored, so only the lowered name itself
    // is expected below.
    typeName(("  " + lowered + " ").c_str());
    clickItem("Create Design");
    ASSERT_EQ(state().designs.size(), designs + 1);
    game::Design const& made = state().designs.back();
    EXPECT_EQ(made.name, lowered);
    EXPECT_EQ(made.hull, legal.hull);
    EXPECT_EQ(made.entries, legal.entries);
    EXPECT_FALSE(shown);
}

TEST_F(CreateDesignWindow, EditingKeepsTheDesignsOwnName) {
    game::Design const legal = legalDesign();
    // Hull and entries come from a legal design, so the name is the only thing under test that
    // could lead to a refusal.
    std::int32_t const prototype = designWith("Prototype", legal.hull, legal.entries);
    std::size_t const designs = state().designs.size();
    openOn(prototype, "edit");
    frames(2);
    clickItem("Create Design");
    EXPECT_FALSE(shown);
    // An edit changes the design in place; a copy would have made the table one longer.
    EXPECT_EQ(state().designs.size(), designs);
    EXPECT_EQ(state().designs[static_cast<std::size_t>(prototype)].name, "Prototype");
}

TEST_F(CreateDesignWindow, ACopyOfAnotherEmpiresDesignTakesTheFirstFittingTypeAndStrategyZero) {
    game::Design const legal = legalDesign();
    // The foreign design uses strategy 1. The player needs a strategy at that index too, or the
    // expected 0 could come from a range check alone.
    ASSERT_GE(empire().strategies.list().size(), 2u);
    // The order matters: Attack Ship is the first type that fits a ship and Light Fighter Wing the
    // first that fits a fighter. The foreign design's own type is missing from the list, so it
    // can't be kept.
    empire().design_types.edit() = {"Attack Ship", "Light Fighter Wing", "Scout"};
    game::Design foreign = legal;
    foreign.owner = game::EmpireId{1};
    foreign.name = "Raider";
    foreign.design_type = "Their Type";
    foreign.strategy = 1;
    std::int32_t const ship = addDesign(foreign);
    openOn(ship, "copy");
    frames(2);
    EXPECT_EQ(ui.designer.designType, "Attack Ship");
    typeName("Borrowed");
    clickItem("Create Design");
    ASSERT_FALSE(shown);
    EXPECT_EQ(state().designs.back().name, "Borrowed");
    EXPECT_EQ(state().designs.back().strategy, 0);
    EXPECT_EQ(state().designs.back().owner, session->empire);

    foreign.hull = hullNamed("Light Fighter");
    // The entries were chosen for the earlier hull. This half checks only the proposed type and
    // the vehicle, so no components are needed.
    foreign.entries.clear();
    foreign.name = "Swarm";
    openOn(addDesign(foreign), "copy");
    frames(2);
    EXPECT_EQ(ui.designer.designType, "Light Fighter Wing");
    EXPECT_EQ(ui.designer.vehicle, "fighter");
}

TEST_F(CreateDesignWindow, TheWeaponsReportWithoutASizeNamesNoHull) {
    openNew(game::VehicleType::Ship);
    frames(2);
    clickItem("Weapons Report");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().id, ScreenId::Help);
    EXPECT_EQ(opened.back().args.text, "weapons");
    // Indices start at 0, so 0 would name the first hull; -1 tells the report that there is
    // neither a hull nor a design.
    EXPECT_EQ(opened.back().args.hull, -1);
    EXPECT_EQ(opened.back().args.design, -1);
}

TEST_F(CreateDesignWindow, AnUnreadableNamesFileIsReportedOnlyWhenAskedFor) {
    vastrel::test::TempFolder folder;
    (void)folder.write("Dsgnname/Ours.txt", "Swift Arrow\n");
    useGameFiles(folder.path());
    // A names file that is not there to read once it was found.
    std::filesystem::remove(folder.path() / "Dsgnname" / "Ours.txt");

    // An empty list alone could also come from a file without names, so the flag is what tells a
    // failed read apart.
    bool failed = false;
    EXPECT_TRUE(loadDesignNames(*session, &failed).empty());
    EXPECT_TRUE(failed);

    testing::CapturedLog log;
    setNoBoxes(true);
    openNew(game::VehicleType::Ship);
    frames(3);
    // Drawing the window doesn't report the failure. The message appears only once the names
    // button is clicked.
    EXPECT_EQ(log.text().find("Load Error"), std::string::npos);
    clickItem("##names");
    EXPECT_NE(log.text().find("Load Error: Your design names file could not be opened: Ours.txt."), std::string::npos)
        << log.text();
}

TEST_F(CreateDesignWindow, ANamePickedFromTheListIsCutAtAWholeCharacter) {
    vastrel::test::TempFolder folder;
    // 0xE9 becomes two bytes, the 63rd and 64th of the name.
    (void)folder.write("Dsgnname/Ours.txt", "Short One\n" + std::string(62, 'x') + "\xE9tail\n");
    useGameFiles(folder.path());
    game::Design const legal = legalDesign();
    // Opened on a legal design, so that Create Design can succeed and the stored name can be
    // checked.
    openOn(legal.id, "copy");
    frames(2);
    clickItem("##names");
    frames(2);
    ASSERT_NE(item("Short One##0"), nullptr);
    // The list shows the full name in UTF-8, where 0xE9 has become 0xC3 0xA9; it is cut only when
    // taken over. The 1 is the row of the file's second line.
    clickItem(std::string(62, 'x') + "\xC3\xA9tail##1");
    frames(2);
    clickItem("Create Design");
    ASSERT_FALSE(shown);
    // Ending at 63 bytes would leave 0xC3 alone at the end, which is not valid UTF-8, so the whole
    // character goes and 62 bytes remain.
    EXPECT_EQ(state().designs.back().name, std::string(62, 'x'));
}

TEST_F(CreateDesignWindow, ItClosesForASimulatedBattle) {
    openNew(game::VehicleType::Ship);
    frames(2);
    EXPECT_TRUE(shown);
    TacticalBattleHandover simulated;
    simulated.kind = kHandoverSimulator;
    session->beginTacticalBattle(std::move(simulated));
    // The window closes when the last start was a tactical one and the battle is of the
    // simulator's kind, so the test sets up both before it draws the next frame.
    lastStartWasTactical() = true;
    frames(1);
    EXPECT_FALSE(shown);
    // This flag outlives the window and asks for the designs to be opened again after the
    // simulation.
    EXPECT_TRUE(reopenDesignsAfterSimulation());
}

}  // namespace
}  // namespace vastrel::client::classic
