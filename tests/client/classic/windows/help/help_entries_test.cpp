// What the Help window lists and where it opens: the opening text matched on
// its letters, the topics' entries in name order, the find text and the
// selection it keeps, over the sample data set.
#include "help_game.h"

#include "client/classic/windows/help/help_entries.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace vastrel::client::classic::helptest {
namespace {

// Each text is reduced before it is compared, so "WEAP-MOUNT!" and "Weap_Mount" both become
// "weapmount" and open topic 1.
TEST(HelpOpening, TextMatchedOnItsLettersInAnyCase) {
    struct Case {
        std::string_view text;
        std::int32_t index;
        int topic;
        bool weapons;
        // True only when a topic was matched and an index was given. Index 0 counts as given, -1
        // does not.
        bool selectPending;
    };
    for (Case const c : {
             Case{"Facilities", 4, 2, false, true},
             Case{"weap mount", -1, 1, false, false},
             Case{"WEAP-MOUNT!", 2, 1, false, true},
             Case{"Weap_Mount", 0, 1, false, true},
             Case{"Intel Projects", 3, 7, false, true},
             Case{"no such topic", 5, 0, false, false},
             Case{"", 5, 0, false, false},
             Case{"Weapons Report", 3, 0, true, false},
             Case{"weapons", -1, 0, true, false},
         }) {
        HelpOpening const opening = helpOpening(c.text, c.index);
        EXPECT_EQ(opening.topic, c.topic) << c.text;
        EXPECT_EQ(opening.weaponsMode, c.weapons) << c.text;
        EXPECT_EQ(opening.selectPending, c.selectPending) << c.text;
        // An index without a matched topic is dropped: "no such topic" with 5 opens topic 0 and
        // asks for -1.
        EXPECT_EQ(opening.requestedIndex, c.selectPending ? c.index : -1) << c.text;
    }
    // For the weapons report the index names a hull instead of an entry, so it goes to hull and no
    // selection is pending. With -1 the hull stays empty.
    EXPECT_EQ(helpOpening("Weapons Report", 3).hull, std::optional<std::uint32_t>(3));
    EXPECT_FALSE(helpOpening("Weapons Report", -1).hull.has_value());
    // Digits are kept as well as letters; spaces and signs go.
    EXPECT_EQ(reducedText("Trade & Research 2"), "traderesearch2");
}

class HelpEntries : public HelpGame {};

// Characters pass through unsigned char because std::tolower is undefined for negative values
// other than EOF.
std::string lowerName(HelpItem const& item) {
    std::string lower = item.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

TEST_F(HelpEntries, TopicsInNameOrder) {
    // The hotkeys topic is left out of the loop because its groups are not sorted by name.
    for (int topic = 0; topic < kHotkeysTopic; ++topic) {
        std::vector<HelpItem> const entries = helpEntries(rules(), state(), empire(), topic);
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](HelpItem const& a, HelpItem const& b) {
            return lowerName(a) < lowerName(b);
        })) << "topic " << topic;
    }
    std::vector<HelpItem> const treaties = helpEntries(rules(), state(), empire(), 6);
    // Checked with ASSERT, since front() below needs a list that is not empty.
    ASSERT_EQ(treaties.size(), 9U);
    EXPECT_TRUE(std::none_of(treaties.begin(), treaties.end(), [](HelpItem const& t) { return t.index == 2; }))
        << "None is no treaty to read about";
    EXPECT_EQ(treaties.front().name, "Military Alliance");
    std::vector<HelpItem> const groups = helpEntries(rules(), state(), empire(), kHotkeysTopic);
    ASSERT_EQ(groups.size(), 6U);
    EXPECT_EQ(groups[0].name, "All Windows") << "hotkey groups keep their own order";
    EXPECT_EQ(groups[5].position, 5);
    // A hotkey group has no kind of its own and is told apart by its position in the list.
    EXPECT_EQ(groups[5].kind, ItemKind::None);
    EXPECT_TRUE(helpEntries(rules(), state(), empire(), 10).empty());
}

TEST_F(HelpEntries, ShipAndUnitSizesSplitByVehicleType) {
    std::vector<HelpItem> const ships = helpEntries(rules(), state(), empire(), 3);
    std::vector<HelpItem> const units = helpEntries(rules(), state(), empire(), 4);
    for (HelpItem const& hull : ships) {
        // An entry's index is its place in the rules' table, not in the sorted list, so it can
        // look up the hull directly.
        game::VehicleType const type = rules().vehicleSizes[hull.index].vehicleType;
        EXPECT_TRUE(type == game::VehicleType::Ship || type == game::VehicleType::Base) << hull.name;
    }
    for (HelpItem const& hull : units) {
        game::VehicleType const type = rules().vehicleSizes[hull.index].vehicleType;
        EXPECT_FALSE(type == game::VehicleType::Ship || type == game::VehicleType::Base) << hull.name;
    }
    // The loop above passes on an empty list, so this shows that it compared something.
    EXPECT_FALSE(ships.empty());
}

TEST_F(HelpEntries, NameOrderIgnoresCaseAndPutsPrefixesFirst) {
    std::vector<HelpItem> const components = helpEntries(rules(), state(), empire(), 0);
    // Gives the place of a name in the list, or the list's size when the name is missing.
    auto const at = [&](std::string_view name) {
        return std::find_if(components.begin(), components.end(),
                            [&](HelpItem const& c) { return c.name == name; }) -
               components.begin();
    };
    // A missing "Ion Drive II" would give the size, and the comparison below would then pass
    // without proving any order.
    ASSERT_LT(at("Ion Drive II"), static_cast<std::ptrdiff_t>(components.size()));
    EXPECT_LT(at("Ion Drive I"), at("Ion Drive II"));
}

TEST_F(HelpEntries, SelectionAskedForAtOpeningOrTheFirstShown) {
    std::vector<HelpItem> const facilities = helpEntries(rules(), state(), empire(), 2);
    // With two entries or more, the first and last differ, so the checks below can tell a request
    // met from the fall back to the first.
    ASSERT_GE(facilities.size(), 2U);
    std::vector<std::size_t> const all = shownEntries(facilities, "");
    HelpItem const& last = facilities.back();

    HelpItem selection;
    bool pending = true;
    settleSelection(facilities, all, selection, static_cast<std::int32_t>(last.index), pending);
    EXPECT_TRUE(selection.sameEntry(last));
    EXPECT_FALSE(pending);

    selection = HelpItem{};
    pending = true;
    settleSelection(facilities, all, selection, 100000, pending);
    EXPECT_TRUE(selection.sameEntry(facilities.front())) << "an index the empire does not know: the first by name";
    EXPECT_FALSE(pending);

    // Nothing shown keeps the selection; the pending request is spent all
    // the same.
    selection = last;
    pending = true;
    // The request is looked up among all entries, not just those shown: the first facility
    // replaces the last although the shown list is empty.
    settleSelection(facilities, {}, selection, static_cast<std::int32_t>(facilities.front().index), pending);
    EXPECT_TRUE(selection.sameEntry(facilities.front()));
    EXPECT_FALSE(pending);
    // Nothing is pending and nothing is shown, so the selection stays as it was.
    settleSelection(facilities, {}, selection, -1, pending);
    EXPECT_TRUE(selection.sameEntry(facilities.front()));

    std::vector<HelpItem> const groups = helpEntries(rules(), state(), empire(), kHotkeysTopic);
    selection = HelpItem{};
    pending = true;
    // The 3 is matched against position here, where the facilities above were matched against
    // index.
    settleSelection(groups, shownEntries(groups, ""), selection, 3, pending);
    EXPECT_EQ(selection.position, 3) << "entries without a report are asked for by their place";
}

TEST_F(HelpEntries, FindIgnoresCase) {
    std::vector<HelpItem> const components = helpEntries(rules(), state(), empire(), 0);
    std::vector<std::size_t> const found = shownEntries(components, "ION");
    // Without a match in the sample, the count below would compare 0 with 0.
    ASSERT_FALSE(found.empty());
    std::size_t expected = 0;
    for (HelpItem const& c : components) {
        // Counts by a separate search of the lowered names, so a match may lie anywhere inside a
        // name.
        if (lowerName(c).find("ion") != std::string::npos) ++expected;
    }
    EXPECT_EQ(found.size(), expected);
    EXPECT_TRUE(shownEntries(components, "no component is called this").empty());
}

}  // namespace
}  // namespace vastrel::client::classic::helptest
