// The known UI tags, the order buttons, the tag families with their strict
// and lenient lookups, the test of a tag and the test of a key chord.
#include "learn/ui_tags.h"

#include "learn/key_chord.h"
#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vastrel::learn {
namespace {

// The indexes mark the seams between the three parts: 0 to 122, then 123 to 174 (52 tags, as many
// as windowTabs() has), then 175 to 214 (40 tags, as many as orderButtons() has). A tag added to
// one part shifts the later seams, so the total and the indexes after it must be changed together.
TEST(UiTags, KnownListInItsThreeParts) {
    auto const tags = knownUiTags();
    // A fatal check, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(tags.size(), 215u);
    EXPECT_EQ(tags.front(), "command:game-menu");
    EXPECT_EQ(tags[122], "help:tabs");
    EXPECT_EQ(tags[123], "planets:all");
    EXPECT_EQ(tags[174], "combat-simulator:strategic");
    EXPECT_EQ(tags[175], "order:move-to");
    EXPECT_EQ(tags.back(), "order:mod-orders");
    // A set drops duplicates, so the two sizes agree just when no text is repeated.
    EXPECT_EQ(std::set<std::string_view>(tags.begin(), tags.end()).size(), tags.size()) << "no tag twice";
    // Ties the list to the lookup: a tag that is listed but not accepted by isKnownUiTag fails
    // here under its own name.
    for (std::string_view const tag : tags) EXPECT_TRUE(isKnownUiTag(tag)) << tag;
}

// Labels are matched whole and by case, and a label that is not found gives an empty slug, not an
// error. "Wpt" gives "move-to-waypoint", so the slug cannot be worked out from the label's
// letters; it has to come from the table.
TEST(UiTags, OrderButtons) {
    ASSERT_EQ(orderButtons().size(), 40u);
    EXPECT_EQ(orderButtonSlug("Wpt"), "move-to-waypoint");
    EXPECT_EQ(orderButtonSlug("Move"), "move-to");
    EXPECT_EQ(orderButtonSlug("Mods"), "mod-orders");
    EXPECT_EQ(orderButtonSlug("Move To"), "");
    EXPECT_EQ(orderButtonSlug("wpt"), "");
}

// Families are checked by position, so a family put in the middle of the table moves the indexes
// used here.
TEST(UiTags, FamiliesInTableOrder) {
    auto const families = uiTagFamilies();
    ASSERT_EQ(families.size(), 16u);
    EXPECT_EQ(families.front().prefix, "designs:create");
    EXPECT_EQ(families.front().names.size(), 8u);
    EXPECT_EQ(families[2].prefix, "create-design:type");
    ASSERT_EQ(families[2].names.size(), 39u);
    EXPECT_EQ(families[2].names.front(), "anti-planet-drone");
    // The name is a slug: the brackets and the space of "Colony (Rock)" shrink to one hyphen, as
    // the Slug test shows.
    EXPECT_EQ(families[2].names[11], "colony-rock");
    EXPECT_TRUE(families[2].open);
    EXPECT_EQ(families[6].names.front(), "race-1");
    EXPECT_EQ(families[6].names.back(), "race-10");
    EXPECT_EQ(families[7].prefix, "communicate:message-type");
    ASSERT_EQ(families[7].names.size(), 35u);
    EXPECT_EQ(families[7].names.front(), "general-message");
    EXPECT_EQ(families[7].names[1], "propose-treaty");
    EXPECT_EQ(families[8].names.size(), 10u);
    EXPECT_EQ(families[8].names.front(), "none");
    EXPECT_EQ(families[11].prefix, "intelligence:pick");
    // Because the list ends at "12", the next test finds "intelligence:pick:12" strictly, but
    // "intelligence:pick:13" by the lenient lookup alone.
    EXPECT_EQ(families[11].names.back(), "12");
    EXPECT_EQ(families.back().prefix, "colony-type");
    for (UiTagFamily const& family : families) {
        EXPECT_FALSE(family.description.empty()) << family.prefix;
        for (std::string_view const name : family.names) EXPECT_FALSE(name.empty()) << family.prefix;
    }
}

// A tag is a family prefix, a colon and one name. The strict lookup wants a listed name or "*";
// the lenient one also takes an unlisted name, though not in each family.
TEST(UiTags, FindUiTagStrictAndLenient) {
    struct Case {
        std::string_view text;
        std::string_view strict;   // the family's prefix, empty for none
        std::string_view lenient;
    };
    // "my-design" is unlisted, so it is found leniently only; "my:design" has a colon too many and
    // fails both ways, as does an empty name. "race-11" and "largest" fail even leniently, which
    // shows that lenience belongs to the family and not to the call alone.
    Case const cases[] = {
        {"create-design:type:attack-ship", "create-design:type", "create-design:type"},
        {"create-design:type:*", "create-design:type", "create-design:type"},
        {"create-design:type:my-design", "", "create-design:type"},
        {"create-design:type:my:design", "", ""},
        {"create-design:type:", "", ""},
        {"create-design:type", "", ""},
        {"create-design:hull:largest", "", ""},
        {"create-design:hull:smallest", "create-design:hull", "create-design:hull"},
        {"intelligence:pick:13", "", "intelligence:pick"},
        {"intelligence:pick:12", "intelligence:pick", "intelligence:pick"},
        {"combat-simulator:owners:race-10", "combat-simulator:owners", "combat-simulator:owners"},
        {"combat-simulator:owners:race-11", "", ""},
        {"designs:create:weapon-platform", "designs:create", "designs:create"},
        {"designs:create:Ship", "", ""},
        {"communicate:treaty:none", "communicate:treaty", "communicate:treaty"},
        {"colony-type:*", "colony-type", "colony-type"},
        {"colony-type-x:suggested", "", ""},
    };
    for (Case const& c : cases) {
        UiTagFamily const* strict = findUiTag(c.text, false);
        UiTagFamily const* lenient = findUiTag(c.text, true);
        // No match is a null pointer. It is turned into an empty view first, so that it can be
        // compared with the empty column and is never dereferenced.
        EXPECT_EQ(strict ? strict->prefix : std::string_view{}, c.strict) << c.text;
        EXPECT_EQ(lenient ? lenient->prefix : std::string_view{}, c.lenient) << c.text;
    }
}

TEST(UiTags, IsKnownUiTagRules) {
    struct Case {
        std::string_view text;
        bool known;
    };
    // Scroll endings are peeled off before the rest is judged: "lesson:panel:track:up" loses "up",
    // then "track". "planets:a:b:up" fails because two parts are left after the window, and
    // "planets::up" because the part between is empty. An unlisted design name is refused, as in
    // the strict lookup.
    Case const cases[] = {
        {"window:finale", true},
        {"window:planets", true},
        {"window:", false},
        {"window:Planets", false},
        {"window:planets:up", false},
        {"create-design:type:attack-ship", true},
        {"create-design:type:my-design", false},
        {"planets:close", true},
        {"nothing:close", false},
        {":close", false},
        {"planets:list:up", true},
        {"planets:anything:down", true},
        {"planets:a:b:up", false},
        {"lesson:panel:thumb", true},
        {"lesson:panel:track:up", true},
        {"nothing:list:up", false},
        {"planets::up", false},
        {":up", false},
        {"planets:close:up", true},
        {"order:mod-orders", true},
        {"log:misc", true},
        {"order:Move", false},
        {"order:move-to", true},
        {"panel:report", true},
        {"Panel:report", false},
        {"", false},
    };
    for (Case const& c : cases) EXPECT_EQ(isKnownUiTag(c.text), c.known) << c.text;
}

// With one nested call for each ending, these texts would need about 100000 stack frames. The bad
// text has to be peeled just as far before its base, "planets:a:b", can be refused.
TEST(UiTags, ManySuffixesAnswerWithoutDeepStack) {
    std::string text = "planets:list";
    std::string bad = "planets:a:b";
    for (int i = 0; i < 100000; ++i) {
        text += ":up";
        bad += ":up";
    }
    EXPECT_TRUE(isKnownUiTag(text));
    EXPECT_FALSE(isKnownUiTag(bad));
    std::string mixed = "lesson:panel";
    // Four endings a turn, 25000 turns: again 100000, now with all four words mixed.
    for (int i = 0; i < 25000; ++i) mixed += ":up:down:track:thumb";
    EXPECT_TRUE(isKnownUiTag(mixed));
}

TEST(KeyChords, ModifiersThenOneKey) {
    // Modifiers may come in any order and may repeat, as in "Ctrl+Ctrl+A", but one key must end
    // the chord. A key without modifiers is a chord too.
    for (std::string_view const text : {"F12", "F1", "Ctrl+L", "Alt+1", "Escape", "Shift+Ctrl+PageDown", "Ctrl+Ctrl+A",
                                        "Shift+Alt+Ctrl+DownArrow", "Z", "0"}) {
        EXPECT_TRUE(isKeyChord(text)) << text;
    }
    // Just outside the rule: a modifier with no key, small letters, F0 and F13 on either side of
    // F1 to F12, two letters as one key, a hyphen for the plus, and spaces, which are not trimmed.
    for (std::string_view const text : {"Ctrl+", "ctrl+L", "Ctrl+l", "F13", "Ctrl", "", "Ctrl+Shift+", "F0", "AB",
                                        "Ctrl-L", " Ctrl+L", "Ctrl+L "}) {
        EXPECT_FALSE(isKeyChord(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace vastrel::learn
