// The window ids, Help tabs, selection kinds and window tabs, found only by
// their exact texts, and the slug rule.
#include "learn/slug.h"
#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vastrel::learn {
namespace {

TEST(WindowVocabulary, TablesHaveTheirSizesAndEnds) {
    // Fatal, since row 43 is read by index two lines on.
    ASSERT_EQ(windowInfos().size(), 61u);
    EXPECT_EQ(windowInfos().front().id, "game-menu");
    EXPECT_EQ(windowInfos()[43].id, "tactical-combat");
    EXPECT_EQ(windowInfos().back().id, "manual");
    ASSERT_EQ(helpTabs().size(), 11u);
    EXPECT_EQ(helpTabs().front(), "components");
    EXPECT_EQ(helpTabs().back(), "weapons");
    ASSERT_EQ(selectionKinds().size(), 10u);
    EXPECT_EQ(selectionKinds().back(), "sector");
    // These 52 tabs open and close with the same texts as entries 123 and 174 of knownUiTags(), so
    // a change here shows in that test too.
    ASSERT_EQ(windowTabs().size(), 52u);
    EXPECT_EQ(windowTabs().front(), "planets:all");
    EXPECT_EQ(windowTabs().back(), "combat-simulator:strategic");
}

TEST(WindowVocabulary, IdsAreUniqueAndTabsNameWindows) {
    std::set<std::string_view> ids;
    for (WindowInfo const& row : windowInfos()) {
        // insert() reports false in its second member when the id is already there, so a repeated
        // id is named in the failure.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_EQ(slug(row.id), row.id) << "a window id is its own slug";
    }
    for (std::string_view const tab : windowTabs()) {
        // The part before the colon must be a window id: "planets:all" is looked up as "planets".
        EXPECT_NE(findWindow(tab.substr(0, tab.find(':'))), nullptr) << tab;
    }
}

TEST(WindowVocabulary, FindWindowIsExact) {
    WindowInfo const* planets = findWindow("planets");
    ASSERT_NE(planets, nullptr);
    // The subtraction gives the row number, and it is valid only while findWindow returns a
    // pointer into the table itself and not to a copy.
    EXPECT_EQ(planets - windowInfos().data(), 3);
    EXPECT_TRUE(planets->openable);
    WindowInfo const* tactical = findWindow("tactical-combat");
    ASSERT_NE(tactical, nullptr);
    EXPECT_EQ(tactical - windowInfos().data(), 43);
    EXPECT_FALSE(tactical->openable);
    // No folding of case, no trimming and no match on a part of an id; a miss is a null pointer.
    for (std::string_view const text : {"Planets", " planets", "planets ", "", "planet"}) {
        EXPECT_EQ(findWindow(text), nullptr) << '"' << text << '"';
    }
}

TEST(WindowVocabulary, ClosedRowsAreTheWindowsThatNeedAContext) {
    std::set<std::size_t> closed;
    for (std::size_t i = 0; i < windowInfos().size(); ++i) {
        if (!windowInfos()[i].openable) closed.insert(i);
    }
    // These are row numbers, not ids. A row inserted near the top of the table shifts all that
    // follow, so this set must be moved along with it. Row 43 is tactical-combat, which
    // FindWindowIsExact also finds closed.
    std::set<std::size_t> const expected{29, 30, 31, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 57, 58};
    EXPECT_EQ(closed, expected);
}

TEST(WindowVocabulary, NameListsCompareExactly) {
    EXPECT_TRUE(isHelpTab("hotkeys"));
    EXPECT_FALSE(isHelpTab("Hotkeys"));
    EXPECT_FALSE(isHelpTab("planet"));
    EXPECT_TRUE(isSelectionKind("warp-point"));
    EXPECT_FALSE(isSelectionKind("warp point"));
    // A tab is known by its whole text: neither the window's name alone nor the name with a bare
    // colon will do.
    EXPECT_TRUE(isWindowTab("log:all"));
    EXPECT_FALSE(isWindowTab("log"));
    EXPECT_FALSE(isWindowTab("log:"));
}

TEST(Slug, WordsJoinedByOneHyphen) {
    struct Case {
        std::string_view text;
        std::string_view slug;
    };
    // A run of characters other than letters and digits becomes one hyphen, and none is left at
    // either end: " - Gift -- " gives "gift", and marks alone give an empty slug. Bytes above 127
    // count as such characters, so the two bytes of the accented letter and the space after it
    // make the single hyphen of "caf-noir".
    Case const cases[] = {
        {"Propose Treaty", "propose-treaty"},
        {"Colony (Rock)", "colony-rock"},
        {"Declare War", "declare-war"},
        {" - Gift -- ", "gift"},
        {"Ships\\Units", "ships-units"},
        {"", ""},
        {"(), .;-!", ""},
        {"Trade & Research Alliance", "trade-research-alliance"},
        {"F12 key", "f12-key"},
        {"caf\xc3\xa9 noir", "caf-noir"},
        {"na\xc3\xafve", "na-ve"},
    };
    for (Case const& c : cases) EXPECT_EQ(slug(c.text), c.slug) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vastrel::learn
