// The item report's bodies on a Dear ImGui context without a window, over
// the sample data set with a few items of our own: what each kind lists,
// the mounted figures, the damage table's blocks, the tech area's unlock
// lists, treaties, formations, the popup's size and "Nothing selected".
#include "client/classic/host_frames.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws item reports in Dear ImGui frames without a window and checks what they said, mostly by
// capturing the text through ImGui's log. The rules are the sample data set with a few known items
// put at the front of its tables, so these constants are plain positions there and must follow the
// order of insertion in reportRules. The fixture gives the session those rules and sets research
// to level 0, then turns an ItemRef into a string or a count of vertices. Where text is not
// enough, tests look at the UI items recorded in the last frame.
constexpr std::uint32_t kShield = 0;
constexpr std::uint32_t kLaser = 1;
constexpr std::uint32_t kBlank = 2;
constexpr std::int32_t kHeavy = 0;

// Our items at the head of the sample data set's tables.
std::shared_ptr<game::Rules const> reportRules() {
    ruleset::Ruleset set = game::testing::sampleRuleset();
    game::Component shield = game::testing::component("Shield Maker", 900, {},
                                                      {game::testing::ability("Shield Generation", "10")});
    // The bracketed word is a placeholder in the description. The mount test compares this text at
    // 100 and at 150 percent.
    shield.abilities[0].description = "Makes [%ShieldPointsGenerated] shield points.";
    shield.tonnage = 10;
    shield.structure = 20;
    shield.supplyUsed = 4;
    shield.costMinerals = 50;
    game::Component laser = game::testing::component("Test Laser", 901);
    laser.tonnage = 10;
    laser.weapon.type = game::WeaponType::DirectFire;
    // The short forms are the data's own; the report spells "Ftr" out as "Fighters".
    laser.weapon.targets = {"Ship", "Ftr"};
    // Twelve ranges fill neither blocks of ten nor blocks of five evenly, so both layouts end in a
    // block of two.
    laser.weapon.damageAtRange = std::vector<std::int32_t>(12, 10);
    game::Component blank = game::testing::component("Dud Gun", 902);
    blank.weapon.type = game::WeaponType::DirectFire;
    // A weapon that has ranges but does no damage at them, for the line that replaces the table.
    blank.weapon.damageAtRange = std::vector<std::int32_t>(5, 0);
    set.components.insert(set.components.begin(), {shield, laser, blank});

    // Each figure has a percentage that leaves a visible trace on the shield: tonnage 10 becomes
    // 20, structure 20 becomes 30 and supplies 4 become 12.
    game::Mount heavy;
    heavy.longName = "Heavy Mount";
    heavy.shortName = "Heavy";
    heavy.tonnagePercent = 200;
    heavy.structurePercent = 150;
    heavy.supplyPercent = 300;
    heavy.shieldPercent = 150;
    set.mounts.insert(set.mounts.begin(), heavy);

    game::TechArea top = game::testing::techArea("Test Top");
    // With one level in all, this area has a next level but nothing later. The second area has
    // three, which leaves room for an empty level between.
    top.maximumLevel = 1;
    game::TechArea deep = game::testing::techArea("Test Deep");
    deep.maximumLevel = 3;
    set.techAreas.insert(set.techAreas.begin(), {top, deep});
    // The areas moved two down: so do the requirements that name them.
    auto const shiftAreas = [](auto& table) {
        for (auto& each : table) {
            for (game::TechRequirement& need : each.requirements) need.area += 2;
        }
    };
    shiftAreas(set.components);
    shiftAreas(set.facilities);
    shiftAreas(set.vehicleSizes);
    shiftAreas(set.intelProjects);
    shiftAreas(set.techAreas);
    // Set after the shift, because these numbers already count from the new head of the table.
    // Before it, area 0 would have become area 2. The shield needs level 1 of "Test Top", the
    // laser level 3 of "Test Deep".
    set.components[kShield].requirements = {{0, 1}};
    set.components[kLaser].requirements = {{1, 3}};

    game::Formation wide;
    wide.name = "Test Wedge";
    wide.leaderX = 10;
    wide.leaderY = 10;
    // One place well inside the grid. The second formation keeps it and adds places at x 0 and x
    // 20, which must not be drawn.
    wide.positions = {{5, 5, ""}};
    game::Formation spill = wide;
    spill.positions = {{5, 5, ""}, {0, 5, ""}, {20, 5, ""}};
    set.formations.insert(set.formations.begin(), {wide, spill});
    set.buildNameIndexes();
    return game::testing::makeRules(std::move(set));
}

// The item of the last frame called `name`; none when it drew none.
script::UiItem const* findItem(std::string_view name) {
    // The result points into the recorded list, so use it before another frame is drawn. When
    // several items share the name, the first one is returned.
    for (script::UiItem const& each : script::recordedItems()) {
        if (script::itemCalled(each, name)) return &each;
    }
    return nullptr;
}

class ItemReportBody : public testing::HostFrames {
protected:
    // The level list must be as long as the new table of areas, which is two longer than the
    // sample's. The tests then start with nothing researched.
    ItemReportBody() {
        session->rules = reportRules();
        empire().research.tech_levels.assign(session->rules->techAreas.size(), 0);
    }
    // The session settings are shared between tests, so the switch is put back to the value kept
    // when the fixture was made.
    ~ItemReportBody() override { testing::sessionSettings().report_extras = extras; }

    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(session->empire); }

    // The text the body drew, a line a row, items on one row apart by a
    // blank; `width` narrows the area it is drawn in.
    std::string text(ItemRef const& item, ItemReportMode mode = ItemReportMode::Help, float width = 0) {
        std::string drawn;
        frame([&] {
            // A width of 0 takes the room that is left, so the default is the wide layout. The
            // damage table test passes 120 to force the narrow one.
            ImGui::BeginChild("##area", ImVec2(width, 700));
            ImGui::LogToBuffer();
            ItemReport::drawBody(ui, item, mode);
            // Copied before LogFinish, which adds a line end of its own. The test for "Nothing
            // selected" compares the whole text and would fail with it.
            drawn = GImGui->LogBuffer.c_str();
            // Dear ImGui's log ends its lines with "\r\n" on Windows.
            std::erase(drawn, '\r');
            ImGui::LogFinish();
            // ImGui expects an empty buffer when logging starts, and a test may capture several
            // times.
            GImGui->LogBuffer.clear();
            ImGui::EndChild();
        });
        return drawn;
    }
    // The vertices the body added to its area's draw list.
    int vertices(ItemRef const& item) {
        int added = 0;
        frame([&] {
            ImDrawList* const list = ImGui::GetWindowDrawList();
            // Other drawing may already be in the window's list, so the count is the growth during
            // the body, not the size.
            int const before = list->VtxBuffer.Size;
            ItemReport::drawBody(ui, item, ItemReportMode::Help);
            added = list->VtxBuffer.Size - before;
        });
        return added;
    }

    bool extras = testing::sessionSettings().report_extras;
};

// The text is named twice. When a call is passed in, a passing check draws the item once and a
// failing one draws it again for the message.
#define EXPECT_HAS(text, part) EXPECT_NE((text).find(part), std::string::npos) << (text)
#define EXPECT_LACKS(text, part) EXPECT_EQ((text).find(part), std::string::npos) << (text)

TEST_F(ItemReportBody, AComponentOnAMountShowsTheMountedFigures) {
    std::string const mounted = text(ItemRef{ItemKind::Component, kShield, kHeavy});
    // The item's title uses the mount's short name, while the "Mount Used" line has the long one.
    EXPECT_HAS(mounted, "Heavy Shield Maker");
    EXPECT_HAS(mounted, "Size 20 kT");
    EXPECT_HAS(mounted, "Damage Resistance 30");
    EXPECT_HAS(mounted, "Supplies Used 12");
    EXPECT_HAS(mounted, "Mount Used Heavy Mount");
    game::Ability const& ability = session->rules->components[kShield].abilities[0];
    // If both percentages read the same, finding the mounted text below would prove nothing about
    // the mount.
    ASSERT_NE(abilityText(ability, 150), abilityText(ability, 100));
    EXPECT_HAS(mounted, abilityText(ability, 150));
    EXPECT_LACKS(mounted, "Weapon Type") << "no weapon lines on a shield";

    // A mount of -1 means none, so the figures are the component's own.
    std::string const bare = text(ItemRef{ItemKind::Component, kShield, -1});
    EXPECT_HAS(bare, "Size 10 kT");
    EXPECT_LACKS(bare, "Mount Used");
    EXPECT_HAS(bare, abilityText(ability, 100));
    EXPECT_LACKS(text(ItemRef{ItemKind::Component, kShield, 9999}), "Mount Used") << "a mount the table lacks";
}

TEST_F(ItemReportBody, TheVastrelLinesOnlyWithMoreInItemReports) {
    testing::sessionSettings().report_extras = false;
    EXPECT_LACKS(text(ItemRef{ItemKind::Component, kShield, -1}), "Vastrel");
    testing::sessionSettings().report_extras = true;
    std::string const more = text(ItemRef{ItemKind::Component, kShield, -1});
    EXPECT_HAS(more, "Vastrel");
    // Comes from the requirement {0, 1} that reportRules gives the shield: area 0 at level 1.
    EXPECT_HAS(more, "Requires Test Top 1");
}

TEST_F(ItemReportBody, TheDamageTableInBlocksOfTenOrFive) {
    // The first number is the count of ranges, the second the widest block. Full blocks come first
    // and the rest goes last: 12 by 5 gives 5, 5 and 2. An exact fit such as 20 by 10 adds no
    // empty block.
    EXPECT_EQ(damageBlockWidths(12, 10), (std::vector<std::int32_t>{10, 2}));
    EXPECT_EQ(damageBlockWidths(12, 5), (std::vector<std::int32_t>{5, 5, 2}));
    EXPECT_EQ(damageBlockWidths(20, 10), (std::vector<std::int32_t>{10, 10}));
    EXPECT_TRUE(damageBlockWidths(0, 10).empty());

    std::string const wide = text(ItemRef{ItemKind::Component, kLaser, -1});
    EXPECT_HAS(wide, "Weapon Type Direct Fire");
    EXPECT_HAS(wide, "Can Target Ship, Fighters");
    EXPECT_HAS(wide, "Damage Type Normal");
    // Tables come out as rows of "| cell | cell |".
    EXPECT_HAS(wide, "Damage At Range\n    | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 |\n");
    EXPECT_HAS(wide, "\n    | 11 | 12 |\n");
    std::string const narrow = text(ItemRef{ItemKind::Component, kLaser, -1}, ItemReportMode::Help, 120);
    EXPECT_HAS(narrow, "Damage At Range\n    | 1 | 2 | 3 | 4 | 5 |\n");
    EXPECT_HAS(narrow, "\n    | 6 | 7 | 8 | 9 | 10 |\n");
    EXPECT_HAS(narrow, "\n    | 11 | 12 |\n");

    std::string const dud = text(ItemRef{ItemKind::Component, kBlank, -1});
    EXPECT_HAS(dud, "No damage at any range");
    EXPECT_LACKS(dud, "| 1 |");
}

TEST_F(ItemReportBody, ATechAreaListsWhatItsNextLevelsBring) {
    std::string const first = text(ItemRef{ItemKind::TechArea, 0, -1});
    // At level 0 of 1 the next level is also the last, so the shield is listed and there is no
    // heading for later levels.
    EXPECT_HAS(first, "Level 0 of 1");
    EXPECT_HAS(first, "Level 1 brings");
    EXPECT_HAS(first, "Shield Maker");
    EXPECT_LACKS(first, "Later levels bring");

    // The change stays for the rest of the test, but touches area 0 alone; area 1 is still at
    // level 0 below.
    empire().research.tech_levels[0] = 1;
    std::string const done = text(ItemRef{ItemKind::TechArea, 0, -1});
    EXPECT_HAS(done, "Fully researched");
    EXPECT_LACKS(done, "brings");
    EXPECT_LACKS(text(ItemRef{ItemKind::TechArea, 1, -1}, ItemReportMode::Compact), "brings")
        << "the compact panel lists no unlocks";

    std::string const deep = text(ItemRef{ItemKind::TechArea, 1, -1});
    // The next level is listed even when it is empty, with words in place of items. Later levels
    // get a line just when they bring something, here level 3 with the laser.
    EXPECT_HAS(deep, "Level 1 brings\nNothing new");
    EXPECT_HAS(deep, "Later levels bring\nLevel 3 Test Laser");
    EXPECT_NE(findItem("later-level:3"), nullptr);
    EXPECT_EQ(findItem("later-level:2"), nullptr) << "a level that brings nothing has no line";
}

TEST_F(ItemReportBody, TreatiesSayWhetherShipsFight) {
    EXPECT_HAS(text(ItemRef{ItemKind::Treaty, 2, -1}), "Ships fight on contact.");
    EXPECT_HAS(text(ItemRef{ItemKind::Treaty, 0, -1}), "Ships fight on contact.");
    EXPECT_HAS(text(ItemRef{ItemKind::Treaty, 3, -1}), "Ships do not fight each other.");
}

TEST_F(ItemReportBody, AFormationsMarksAndPlacesOffTheGrid) {
    // Nine digits, 26 capitals and 26 small letters make 61 marks, for places 0 to 60. From 61 on
    // the places share a star.
    EXPECT_EQ(formationMark(0), '1');
    EXPECT_EQ(formationMark(8), '9');
    EXPECT_EQ(formationMark(9), 'A');
    EXPECT_EQ(formationMark(34), 'Z');
    EXPECT_EQ(formationMark(35), 'a');
    EXPECT_EQ(formationMark(60), 'z');
    for (std::size_t i = 61; i < 70; ++i) EXPECT_EQ(formationMark(i), '*') << i;

    std::string const shown = text(ItemRef{ItemKind::Formation, 0, -1});
    EXPECT_HAS(shown, "Positions 1");
    EXPECT_HAS(shown, "L = leader; the fleet faces up.");
    // One digit in both counts: only the places at x 0 and 20 could differ.
    EXPECT_EQ(vertices(ItemRef{ItemKind::Formation, 1, -1}), vertices(ItemRef{ItemKind::Formation, 0, -1}));
}

TEST_F(ItemReportBody, NothingSelectedForWhatNoTableHolds) {
    // One past the last component, the smallest index that must be refused.
    std::uint32_t const components = static_cast<std::uint32_t>(session->rules->components.size());
    std::vector<ItemRef> const none{
        {ItemKind::None, 0, -1},
        {ItemKind::Race, 0, -1},
        {static_cast<ItemKind>(9), 0, -1},
        {ItemKind::Component, components, -1},
        {ItemKind::Treaty, 10, -1},
    };
    for (ItemRef const& each : none) {
        for (ItemReportMode const mode : {ItemReportMode::Help, ItemReportMode::Popup, ItemReportMode::Compact}) {
            // Compares the whole text, so a title or stray line drawn before the refusal would
            // fail too. The three modes must agree.
            EXPECT_EQ(text(each, mode), "Nothing selected") << static_cast<int>(each.kind) << " " << each.index;
        }
    }
}

TEST_F(ItemReportBody, ThePopupIsHeldToTheLayoutsHeight) {
    EXPECT_EQ(itemReportMaxHeight(600), 560);
    EXPECT_EQ(itemReportMaxHeight(768), 720);

    ItemReport report;
    report.show(ItemRef{ItemKind::Component, kLaser, kHeavy});
    auto const body = [&] { report.draw(ui); };
    // ImGui sizes a window from what it measured in earlier frames, so the popup gets a few frames
    // to settle before it is measured.
    frame(body);
    frame(body);
    frame(body);
    script::UiItem const* const popup = findItem("window:##itemreport");
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->rect.right - popup->rect.left, 340);
    // 720 is the limit checked above for a height of 768.
    EXPECT_LE(popup->rect.bottom - popup->rect.top, 720);
    // No request to open may be left standing once the popup has been drawn.
    EXPECT_FALSE(report.openRequested);
}

}  // namespace
}  // namespace vastrel::client::classic
