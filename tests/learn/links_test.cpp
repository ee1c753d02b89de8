// Links: the grammar of a target, and the links and anchors of a page in
// reading order.
#include "learn/links.h"

#include "learn/document.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

TEST(Links, ParseLink) {
    struct Case {
        std::string_view text;
        LinkKind kind;
        std::string_view target;
        std::string_view anchor;
    };
    Case const cases[] = {
        {"settings#controls", LinkKind::Page, "settings", "controls"},
        {"  units  ", LinkKind::Page, "units", ""},
        {"#mines", LinkKind::Page, "", "mines"},
        {"a#b#c", LinkKind::Page, "a", "b#c"},
        {"a#", LinkKind::Page, "a", ""},
        {"#", LinkKind::Invalid, "", ""},
        {"", LinkKind::Invalid, "", ""},
        {" \t\r", LinkKind::Invalid, "", ""},
        {"window:empires", LinkKind::Window, "empires", ""},
        {"window:   empires  ", LinkKind::Window, "empires", ""},
        {"window:", LinkKind::Invalid, "", ""},
        {"help:hotkeys", LinkKind::Help, "hotkeys", ""},
        {"help:", LinkKind::Invalid, "", ""},
        {"Window:empires", LinkKind::Invalid, "", ""},
        {"page:x", LinkKind::Invalid, "", ""},
        {"two words", LinkKind::Invalid, "", ""},
        {"tab\tin", LinkKind::Invalid, "", ""},
        {"https://example.org/a b", LinkKind::Web, "https://example.org/a b", ""},
        {" http://x ", LinkKind::Web, "http://x", ""},
        {"http:/x", LinkKind::Invalid, "", ""},
        {"javascript:x", LinkKind::Invalid, "", ""},
        {"file:///etc", LinkKind::Invalid, "", ""},
        {"HTTPS://x", LinkKind::Invalid, "", ""},
    };
    for (Case const& c : cases) {
        Link const link = parseLink(c.text);
        EXPECT_EQ(link.kind, c.kind) << c.text;
        EXPECT_EQ(link.target, c.target) << c.text;
        EXPECT_EQ(link.anchor, c.anchor) << c.text;
    }
}

// What a click may act on: only windows that open by themselves and the
// Help window's own tabs, whatever the page says.
TEST(Links, MayFollow) {
    struct Case {
        std::string_view text;
        bool follow;
    };
    // "help:no-such-tab" has the form of a help link, so it is refused for its target, whereas
    // "javascript:x" and "" already come out of parseLink as Invalid.
    Case const cases[] = {
        {"window:empires", true},         {"window:tactical-combat", false}, {"window:finale", false},
        {"window:no-such-window", false}, {"help:hotkeys", true},            {"help:no-such-tab", false},
        {"settings#controls", true},      {"https://example.org", true},     {"javascript:x", false},
        {"", false},
    };
    for (Case const& c : cases) EXPECT_EQ(mayFollow(parseLink(c.text)), c.follow) << c.text;
}

TEST(Links, LinksInReadingOrder) {
    Document const page = parseDocument(
        "[**A** b](x) and [c](x)\n\n- [i](item)\n  - [n](nested)\n- [j](item2)\n\n| [h](head) |\n|---|\n| [r](row) |\n\n"
        "> [t](tip)\n\n# [H](heading)",
        "p.md", true);
    std::vector<LinkRef> const expected{
        {"x", 1},    {"x", 1},    {"item", 3},  {"nested", 3}, {"item2", 3},
        {"head", 7}, {"row", 7},  {"tip", 11},  {"heading", 13},
    };
    EXPECT_EQ(linksOf(page.blocks), expected);
    EXPECT_TRUE(linksOf({}).empty());
}

TEST(Links, AnchorsInBlockOrder) {
    Document const page = parseDocument("# Top\n> ## In tip\n## Top\ntext", "p.md", true);
    // The heading inside the tip box takes its place between the outer two. A repeated heading
    // gets a numbered suffix, so the second "Top" becomes "top-1" and both stay reachable.
    EXPECT_EQ(anchorsOf(page.blocks), (std::vector<std::string>{"top", "in-tip", "top-1"}));
}

}  // namespace
}  // namespace vastrel::learn
