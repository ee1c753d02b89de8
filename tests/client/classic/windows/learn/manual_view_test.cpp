// The manual reader in a classic dialog on a Dear ImGui context without a
// window, read back from the recorded UI items: its history, the links of
// a page by kind and by whether a game runs or a lesson step locks it, the
// keys for Back and Forward, and the contents with the search.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/windows/learn/learn_lists.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/classic/windows/learn/manual_view.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "learn/manual_page.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Tests the manual reader at two levels. Plain tests call a ManualView directly and read its
// history, index and pending scroll, while the fixture draws it in a dialog, clicks recorded items
// and reads back what the next frames record. Links leave the view by two ways, the host's
// openLink and the browser listener, and both are collected in lists, so a test can tell a
// followed link from a refused one. The host and the view's fields may be changed between frames;
// the next frame drawn shows the effect.
constexpr ImU32 kRefused = IM_COL32(96, 96, 96, 255);
constexpr ImU32 kLink = IM_COL32(143, 208, 255, 255);

// Puts links of every kind the fixture tests into the first paragraph and the Tips section far
// below it, so that the links' position tells whether the page has scrolled.
std::string longGuide() {
    std::string text =
        "# Guide\n\nSee [the other page](other), [tips](#tips), [planets](window:planets), "
        "[weapons](help:weapons), [nowhere](window:nowhere), [a file](file:///etc/passwd) and "
        "[the site](https://example.org/a?b=1).\n\n";
    // The filler makes the page taller than its region; without it there would be no room to
    // scroll and Tips could not reach the top.
    for (int at = 0; at < 40; ++at) text += "A paragraph of the guide that fills the page.\n\n";
    text += "## Tips\n\nThe tips.\n\n### Small print\n\nSmall.\n";
    return text;
}

class ManualFrames : public ::testing::Test {
protected:
    ManualFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
        // Takes the addresses meant for the browser, so that a test can read them from the list.
        setBrowserListener([this](std::string const& address) {
            browsed.push_back(address);
            return true;
        });
        auto& pages = content.library.manualPages;
        // The guide has to come first: an unknown target and the "Contents" button are both
        // expected to show the first page.
        pages.push_back(learn::buildManualPage("guide", "guide.md", "test", longGuide()));
        pages.push_back(learn::buildManualPage("other", "other.md", "test",
                                               "# Other\n\nBack to [the guide](guide).\n\n## Part one\n\nOne.\n\n"
                                               "### Detail\n\nDetail.\n\n## Part two\n\nTwo.\n"));
        // Goes from the first heading level straight to the third, for the test of contents that
        // have nothing to list.
        pages.push_back(learn::buildManualPage("deep", "deep.md", "test", "# Deep\n\n### Only\n\nDeep down.\n"));
        // The host keeps only a pointer, so pages changed later in the fixture's content are seen
        // by the next frame.
        host.content = &content;
        host.inGame = true;
        host.openLink = [this](learn::Link const& link) { linked.push_back(link); };
        host.openManual = [](std::string const&) {};
    }
    ~ManualFrames() override {
        setBrowserListener({});
        setKitSoundListener({});
        script::setItemRecording(false);
    }

    // One frame of the view in a full-screen dialog; its items are then
    // readable.
    bool frame() {
        ImGui::NewFrame();
        bool open = false;
        {
            // The inner block ends the dialog before Render, by which time ImGui expects every
            // window begun to be ended.
            Dialog dialog(painter, "Manual###manual", DialogSize::Full, 190);
            open = view.draw(painter, dialog, host);
        }
        ImGui::Render();
        script::beginItemFrame();
        closed = closed || !open;
        return open;
    }
    void frames(int count) {
        for (int at = 0; at < count; ++at) frame();
    }
    void click(std::string_view text) {
        frame();
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        // Read before the next frame is drawn, because the item points into the recorded list.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        // What the release did shows a frame later, a scroll asked for
        // while drawing another one after.
        frames(3);
    }
    // Alt goes down a frame ahead of the key, so that it is already held when the key's press is
    // seen. Everything is released before the last frame, which leaves no key down for the next
    // call.
    void altKey(ImGuiKey key) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(ImGuiMod_Alt, true);
        io.AddKeyEvent(ImGuiKey_LeftAlt, true);
        frame();
        io.AddKeyEvent(key, true);
        frame();
        io.AddKeyEvent(key, false);
        io.AddKeyEvent(ImGuiKey_LeftAlt, false);
        io.AddKeyEvent(ImGuiMod_Alt, false);
        frame();
    }
    // Compares the whole recorded text, including an id after "##", so "Tips##tips" must be given
    // in full.
    static script::UiItem const* item(std::string_view text) {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text == text) return &each;
        return nullptr;
    }
    // Messages such as "Nothing found." are recorded as tags and not as items, so item() would not
    // find them.
    static script::UiItem const* tag(std::string_view text) {
        for (script::UiItem const& each : script::recordedTags())
            if (each.text == text) return &each;
        return nullptr;
    }
    static bool itemStartingWith(std::string_view start) {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text.starts_with(start)) return true;
        return false;
    }
    // An item that is not there counts as not enabled, so a false result alone does not tell a
    // missing button from a disabled one.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }
    // The shown page by its recorded region.
    static std::string shownPage() {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text.starts_with("page:")) return each.text.substr(5);
        return {};
    }
    // How far below the page region's top a recorded link lies.
    static float linkDepth(std::string_view link) {
        // Works only while the guide is shown, as the region is looked up by that page's name.
        script::UiItem const* const region = item("page:guide");
        script::UiItem const* const found = item(link);
        EXPECT_NE(region, nullptr);
        EXPECT_NE(found, nullptr) << link;
        if (region == nullptr || found == nullptr) return 0;
        // With the region's top at 100, a link at 112 gives 12; scrolled up to -300 it gives -400.
        // Negative means that it lies above the visible part.
        return found->rect.top - region->rect.top;
    }
    // The colours of the glyphs drawn inside a recorded link.
    static std::set<ImU32> coloursOf(std::string_view link) {
        std::set<ImU32> colours;
        script::UiItem const* const found = item(link);
        EXPECT_NE(found, nullptr) << link;
        if (found == nullptr) return colours;
        // Goes through all vertices of the last rendered frame and keeps the colours of those
        // inside the link. A shape whose corners lie outside, such as a window's background, adds
        // nothing, so a link in one colour gives a set of one.
        for (ImDrawList const* list : ImGui::GetDrawData()->CmdLists)
            for (ImDrawVert const& vertex : list->VtxBuffer)
                if (found->rect.contains(vertex.pos.x, vertex.pos.y)) colours.insert(vertex.col);
        return colours;
    }

    // Declared first, so the ImGui context exists before the other members and outlives them.
    script::test::HeadlessImGui imgui;
    Painter painter;
    LearningContent content;
    LearnHost host;
    ManualView view;
    std::vector<learn::Link> linked;
    std::vector<std::string> sounds;
    std::vector<std::string> browsed;
    bool closed = false;  // a frame returned false
};

TEST(ManualHistory, GoingBackThenOpeningDropsWhatLayAhead) {
    ManualView view;
    view.open("a");
    view.open("b");
    // The index goes from 1 to 0 while "b" stays in the history ahead of it; opening "c" then cuts
    // "b" off and moves the index back to 1.
    view.back();
    EXPECT_TRUE(view.canGoForward());
    view.open("c");
    EXPECT_EQ(view.history, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(view.index, 1U);
    EXPECT_FALSE(view.canGoForward());
    EXPECT_TRUE(view.canGoBack());
}

TEST(ManualHistory, TheShownTargetAddsNothingAndGoesBackToItsTopOrSection) {
    ManualView view;
    view.open("guide");
    // Reset by hand, as no frame is drawn here that would use up the request; otherwise the check
    // below would pass on the first open alone.
    view.scrollToTop = false;
    view.open("guide");
    EXPECT_EQ(view.history, (std::vector<std::string>{"guide"}));
    EXPECT_TRUE(view.scrollToTop);
    view.open("guide#tips");
    view.links.scrollAnchor.clear();
    view.open("guide#tips");
    EXPECT_EQ(view.history, (std::vector<std::string>{"guide", "guide#tips"}));
    EXPECT_EQ(view.links.scrollAnchor, "tips");
    // A target with a section asks for the section only; the two scroll requests exclude each
    // other here.
    EXPECT_FALSE(view.scrollToTop);
    // Going from "guide#tips" back to "guide" must also drop the pending section, or the page
    // would scroll to Tips again.
    view.back();
    EXPECT_TRUE(view.links.scrollAnchor.empty());
    EXPECT_TRUE(view.scrollToTop);
}

TEST(ManualLinks, WhatMayBeFollowedInAndOutOfAGameAndUnderALock) {
    struct Case {
        char const* link;
        bool beforeGame;
        bool inGame;
        bool locked;
    };
    LearnHost before;
    LearnHost game;
    game.inGame = true;
    // A copy of the host in a game, so the last two columns differ by the lock alone.
    LearnHost locked = game;
    locked.lessonLocked = true;
    // Page and web links may be followed everywhere. A window needs a game without a lock, help
    // only needs a game, and unknown names or other schemes are refused in all three states.
    for (Case const& c : {Case{"other", true, true, true}, Case{"#tips", true, true, true},
                          Case{"https://example.org", true, true, true}, Case{"window:planets", false, true, false},
                          Case{"help:weapons", false, true, true}, Case{"window:nowhere", false, false, false},
                          Case{"help:nowhere", false, false, false}, Case{"file:///etc/passwd", false, false, false},
                          Case{"javascript:alert(1)", false, false, false}}) {
        learn::Link const link = learn::parseLink(c.link);
        EXPECT_EQ(manualLinkFollowable(link, before), c.beforeGame) << c.link;
        EXPECT_EQ(manualLinkFollowable(link, game), c.inGame) << c.link;
        EXPECT_EQ(manualLinkFollowable(link, locked), c.locked) << c.link;
    }
    // The reason depends on the host alone: no game comes first, then the lock, and the general
    // text is left for links that no state would allow.
    EXPECT_STREQ(manualLinkRefusal(before), "Only during a game");
    EXPECT_STREQ(manualLinkRefusal(game), "This window cannot be opened from here");
    EXPECT_STREQ(manualLinkRefusal(locked),
                 "Not while a lesson step locks the game (Free Play in the lesson panel unlocks it)");
}

TEST_F(ManualFrames, AnUnknownTargetShowsTheFirstPageAndStaysInTheHistory) {
    view.open("missing#tips");
    frames(2);
    EXPECT_EQ(shownPage(), "guide");
    EXPECT_EQ(view.currentPage, "guide");
    // The history keeps the target as it was asked for, while currentPage names the page shown in
    // its place.
    EXPECT_EQ(view.history, (std::vector<std::string>{"missing#tips"}));
    view.open("other");
    frames(2);
    EXPECT_EQ(shownPage(), "other");
    EXPECT_TRUE(enabled("Back"));
    EXPECT_FALSE(enabled("Forward"));
    EXPECT_EQ(item("Original Manual"), nullptr);
}

TEST_F(ManualFrames, WithoutPagesItSaysSoAndStillCloses) {
    content.library.manualPages.clear();
    // A path that is set is enough to enable the button; the test puts no file there.
    content.originalManual = "/nowhere/manual/index.htm";
    view.open("");
    frames(2);
    EXPECT_EQ(shownPage(), "");
    EXPECT_NE(tag("No manual pages are installed yet."), nullptr);
    EXPECT_FALSE(enabled("Contents"));
    EXPECT_TRUE(enabled("Original Manual"));
    click("Close");
    EXPECT_TRUE(closed);
}

TEST_F(ManualFrames, PageLinksAndSectionsScrollAndAddToTheHistory) {
    view.open("guide#tips");
    // Three frames, because a scroll asked for while drawing shows only in a later frame.
    frames(3);
    // The section asked for is at the top: the first paragraph's links lie
    // far above the region.
    EXPECT_LT(linkDepth("link:other"), 0);
    view.open("guide#nowhere");
    frames(3);
    // A section that the page lacks is dropped and not kept waiting, and the page shows its top.
    EXPECT_TRUE(view.links.scrollAnchor.empty());
    EXPECT_GT(linkDepth("link:other"), 0);
    // The bounds 0 and 40 place the first paragraph just below the heading, which rules out a page
    // left part way down.
    EXPECT_LT(linkDepth("link:other"), 40);

    // A link with only a section is joined to the current page, so it enters the history as
    // "guide#tips".
    click("link:#tips");
    EXPECT_EQ(view.history.back(), "guide#tips");
    EXPECT_LT(linkDepth("link:other"), 0);
    // Back to the top first, as the link clicked next lies in the first paragraph, which has been
    // scrolled out of view.
    view.open("guide");
    frames(2);
    click("link:other");
    EXPECT_EQ(shownPage(), "other");
    // "guide#tips" stands here twice: only opening the target already shown adds nothing, while an
    // earlier one is added again.
    EXPECT_EQ(view.history,
              (std::vector<std::string>{"guide#tips", "guide#nowhere", "guide#tips", "guide", "other"}));
    EXPECT_EQ(sounds.back(), "button");
}

TEST_F(ManualFrames, WindowAndHelpLinksReachTheHostOnlyWhenTheyMay) {
    view.open("guide");
    host.inGame = false;
    frames(2);
    EXPECT_EQ(coloursOf("link:window:planets"), (std::set<ImU32>{kRefused}));
    EXPECT_EQ(coloursOf("link:help:weapons"), (std::set<ImU32>{kRefused}));
    // A refused link is still recorded as an item, so it can be clicked; the host must hear
    // nothing of it.
    click("link:window:planets");
    EXPECT_TRUE(linked.empty());

    host.inGame = true;
    host.lessonLocked = true;
    frames(2);
    EXPECT_EQ(coloursOf("link:window:planets"), (std::set<ImU32>{kRefused}));
    EXPECT_EQ(coloursOf("link:help:weapons"), (std::set<ImU32>{kLink}));
    click("link:window:planets");
    click("link:help:weapons");
    // Two links were clicked under the lock and one arrived: help stays open to the player while
    // windows do not.
    ASSERT_EQ(linked.size(), 1U);
    EXPECT_EQ(linked[0], (learn::Link{learn::LinkKind::Help, "weapons", {}}));

    host.lessonLocked = false;
    click("link:window:planets");
    ASSERT_EQ(linked.size(), 2U);
    EXPECT_EQ(linked[1], (learn::Link{learn::LinkKind::Window, "planets", {}}));
    EXPECT_EQ(view.history, (std::vector<std::string>{"guide"}));
}

TEST_F(ManualFrames, OnlyHttpAddressesLeaveTheProgram) {
    view.open("guide");
    frames(2);
    EXPECT_EQ(coloursOf("link:file:///etc/passwd"), (std::set<ImU32>{kRefused}));
    click("link:file:///etc/passwd");
    // Called directly, past the drawing, to show that the refusal lies in followLink itself and
    // not only in how a link is drawn.
    view.followLink("file:///etc/passwd", host);
    view.followLink("javascript:alert(1)", host);
    view.followLink("mailto:someone@example.org", host);
    EXPECT_TRUE(browsed.empty());
    EXPECT_TRUE(linked.empty());
    EXPECT_EQ(view.history, (std::vector<std::string>{"guide"}));
    click("link:https://example.org/a?b=1");
    EXPECT_EQ(browsed, (std::vector<std::string>{"https://example.org/a?b=1"}));
    // An address that goes to the browser leaves the history alone, as the page shown does not
    // change.
    EXPECT_EQ(view.history, (std::vector<std::string>{"guide"}));
}

TEST_F(ManualFrames, AltArrowsGoBackAndForwardButNotWhileTyping) {
    view.open("guide");
    view.open("other");
    frames(2);
    // A click into the page makes sure that no text field has the keyboard when the keys are sent.
    click("page:other");
    altKey(ImGuiKey_LeftArrow);
    EXPECT_EQ(view.index, 0U);
    EXPECT_EQ(shownPage(), "guide");
    altKey(ImGuiKey_RightArrow);
    EXPECT_EQ(view.index, 1U);

    click("##search");
    // Without this the unchanged index below would prove nothing, since the keys might have been
    // ignored for another reason.
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    altKey(ImGuiKey_LeftArrow);
    // Going back would have made it 0.
    EXPECT_EQ(view.index, 1U);
}

TEST_F(ManualFrames, TheContentsOpenOnlyTheCurrentPageDownToItsSecondLevel) {
    view.open("other");
    frames(2);
    EXPECT_NE(item("Part one##part-one"), nullptr);
    EXPECT_NE(item("Part two##part-two"), nullptr);
    // "Detail" is a third-level heading of the open page and "Tips" a section of a closed one;
    // neither may be listed.
    EXPECT_FALSE(itemStartingWith("Detail##"));
    EXPECT_FALSE(itemStartingWith("Tips##"));
    click("Part two##part-two");
    EXPECT_EQ(view.history.back(), "other#part-two");

    // A page of only third-level headings lists nothing when open.
    click("Deep");
    EXPECT_EQ(shownPage(), "deep");
    EXPECT_FALSE(itemStartingWith("Only##"));
    // Shows the first page of the library, whose sections then open in the list.
    click("Contents");
    EXPECT_EQ(shownPage(), "guide");
    EXPECT_NE(item("Tips##tips"), nullptr);
}

TEST_F(ManualFrames, SearchHitsOpenTheirSectionAndAnEmptySearchBringsTheContentsBack) {
    view.open("other");
    frames(2);
    click("##search");
    ImGui::GetIO().AddInputCharactersUTF8("zebra");
    frames(2);
    EXPECT_EQ(view.search, "zebra");
    EXPECT_NE(tag("Nothing found."), nullptr);
    // While a search text is set, the results take the place of the contents, so the page titles
    // are gone too.
    EXPECT_EQ(item("Guide"), nullptr);

    // The field let go, its text can be set.
    click("page:other");
    // An active ImGui text field edits its own copy of the text and would write it over the value
    // assigned next.
    ASSERT_FALSE(ImGui::GetIO().WantTextInput);
    view.search = "tips";
    frames(2);
    EXPECT_NE(item("Guide: Tips##hit"), nullptr);
    click("Guide: Tips##hit");
    EXPECT_EQ(view.history.back(), "guide#tips");

    view.search.clear();
    frames(2);
    EXPECT_NE(item("Tips##tips"), nullptr);
    // The hit made the guide the current page, so the contents return with its sections open and
    // those of "other" closed.
    EXPECT_FALSE(itemStartingWith("Part one##"));
}

}  // namespace
}  // namespace vastrel::client::classic
