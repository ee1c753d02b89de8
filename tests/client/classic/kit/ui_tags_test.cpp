// The frame's UI tags on a Dear ImGui context without a window: what each
// way of tagging records, the scroll-bar parts a list's tag brings along,
// what tagging off leaves out, the covered areas, and that the tags reach
// the input scripts' recording and are the tags lessons may name.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"

#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// A test double of a window of any kind: only the frame every window has,
// the kit's dialog with its close button, so that the tags the kit gives a
// window are seen apart from what the window itself draws.
class TestDoubleWindow final : public Screen {
public:
    // ImGui makes a window's ID from the part starting at "###" alone, so the ID hangs on the
    // slug, and two windows whose display names were alike would still be separate.
    explicit TestDoubleWindow(ScreenId id)
        : title_(std::string(screenDisplayName(id)) + "###" + std::string(screenSlug(id))) {}

    // Returns whether the window stays open, which is true until its close button is pressed. The
    // close button comes after buttons(), since it belongs in the button column.
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, title_.c_str(), DialogSize::Standard, 190);
        // A dialog that is not visible covers nothing and draws no button, but it stays open.
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content();
        dialog.buttons();
        return !dialog.closeButton();
    }

private:
    std::string title_;
};

// The order of recording is kept, so the comparisons below check the order of the tags as well as
// their texts.
std::vector<std::string> texts(std::vector<TagRecord> const& tags) {
    std::vector<std::string> made;
    for (TagRecord const& tag : tags) made.push_back(tag.text);
    return made;
}

// Compared exactly, without a tolerance: the tests expect the coordinates to be recorded as they
// were given.
bool sameRect(TagRecord const& tag, ImVec2 min, ImVec2 max) {
    return tag.min.x == min.x && tag.min.y == min.y && tag.max.x == max.x && tag.max.y == max.y;
}

// A list at (100, 50)-(300, 250) with its scroll bar down its right edge.
ScrollbarRequest listScrollbar() {
    ScrollbarRequest request;
    request.pending = true;
    request.listMin = ImVec2(100, 50);
    request.listMax = ImVec2(300, 250);
    // The parts stand in the order up, down, track, thumb, the order in which their tags are
    // recorded. The arrows take 14 at either end, 50 to 64 and 236 to 250, the track fills 64 to
    // 236 between them, and the thumb lies on it from 80 to 120.
    request.partMin = {ImVec2(286, 50), ImVec2(286, 236), ImVec2(286, 64), ImVec2(286, 80)};
    request.partMax = {ImVec2(300, 64), ImVec2(300, 250), ImVec2(300, 236), ImVec2(300, 120)};
    return request;
}

class UiTags : public ::testing::Test {
protected:
    // Recording is a switch outside the fixture and is turned off again in the destructor.
    UiTags() { script::setItemRecording(true); }
    ~UiTags() override { script::setItemRecording(false); }

    // One frame: the context refreshed, `build` run inside the window
    // "Panel" at (20, 30) drawn as the Designs window, then the frame's
    // recording made the recorded one.
    void frame(std::function<void()> const& build, bool tagging = true) {
        // This empties the context's lists, so after frame() they hold the tags of that one frame
        // and can be read until the next call.
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(20, 30));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoSavedSettings);
        // From here on the state belongs to a single window. The current screen gives its items'
        // tags their first part, "designs", and windowTagged has to start false or tagWindow would
        // record nothing.
        ui.currentScreen = ScreenId::Designs;
        ui.tagging = tagging;
        ui.windowTagged = false;
        ui.windowId = 0;
        build();
        ui.tagging = false;
        ImGui::End();
        script::beginItemFrame();
        ImGui::Render();
    }

    UiContext ui;

private:
    script::test::HeadlessImGui imgui_;
};

TEST_F(UiTags, EveryTagIsRecordedEvenTwiceAndReachesTheScriptsRecording) {
    ImGuiWindow* panel = nullptr;
    frame([&] {
        // Taken inside `build`, because "Panel" is the current window only between its Begin and
        // End.
        panel = ImGui::GetCurrentWindow();
        ui.tagArea("designs:list", ImVec2(30, 40), ImVec2(200, 120));
        ui.tagArea("designs:list", ImVec2(30, 40), ImVec2(200, 120));
    });
    ASSERT_EQ(ui.tags.size(), 2u) << "tags are not merged";
    for (TagRecord const& tag : ui.tags) {
        EXPECT_EQ(tag.text, "designs:list");
        EXPECT_TRUE(sameRect(tag, ImVec2(30, 40), ImVec2(200, 120)));
        EXPECT_EQ(tag.window, panel);
        EXPECT_FALSE(tag.mark);
    }
    std::vector<script::UiItem> const& recorded = script::recordedTags();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].text, "designs:list");
    EXPECT_EQ(recorded[1].rect, (script::Rect{30, 40, 200, 120}));

    // Outside any window of its own a tag names no window.
    ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
    ImGui::NewFrame();
    // Between NewFrame and the first Begin ImGui has a fallback window of its own as the current
    // one, and the tag must not name that.
    ui.tagArea("panel:report", ImVec2(0, 0), ImVec2(10, 10));
    ImGui::Render();
    ASSERT_EQ(ui.tags.size(), 1u);
    EXPECT_EQ(ui.tags[0].window, nullptr);
}

// The texts of a frame's tags keep their room for the next frame's, which
// never shows what they held; the two-part form joins its parts with ":".
TEST_F(UiTags, ALaterFramesTagsAreTheirOwnInTheRoomTheLastOnesLeft) {
    // The first text is too long for a string's inline storage, and in the second frame the short
    // "x" comes in its place, so any rest of the old text would show in the comparison.
    frame([&] {
        ui.tagArea("a-tag-long-enough-to-need-the-heap:first", ImVec2(0, 0), ImVec2(1, 1));
        ui.tagArea("designs:list", ImVec2(0, 0), ImVec2(1, 1));
        ui.tagArea("order", "move-to", ImVec2(0, 0), ImVec2(1, 1));
    });
    EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"a-tag-long-enough-to-need-the-heap:first",
                                                         "designs:list", "order:move-to"}));
    frame([&] {
        ui.tagArea("x", ImVec2(0, 0), ImVec2(1, 1));
        ui.tagArea("command", "designs", ImVec2(0, 0), ImVec2(1, 1));
        ui.tagArea("kind", "", ImVec2(0, 0), ImVec2(1, 1));
        // The request is for the rectangle tagged on the next line, so the two-part form brings
        // the parts along too: four tags made here and four parts are the eight recorded.
        ui.pendingScrollbar = listScrollbar();
        ui.tagArea("planets", "list", ImVec2(100, 50), ImVec2(300, 250));
    });
    EXPECT_EQ(texts(ui.tags),
              (std::vector<std::string>{"x", "command:designs", "kind:", "planets:list", "planets:list:up",
                                        "planets:list:down", "planets:list:track", "planets:list:thumb"}));
    std::vector<script::UiItem> const& recorded = script::recordedTags();
    ASSERT_EQ(recorded.size(), 8u);
    EXPECT_EQ(recorded[1].text, "command:designs");
}

TEST_F(UiTags, AListTakesTheScrollbarRequestOfExactlyItsRectangle) {
    frame([&] {
        ui.pendingScrollbar = listScrollbar();
        ui.tagArea("planets:list", ImVec2(100, 50), ImVec2(300, 250));
    });
    // A request that was taken is cleared, so no later tag of the frame can take it again.
    EXPECT_FALSE(ui.pendingScrollbar.pending);
    ASSERT_EQ(texts(ui.tags), (std::vector<std::string>{"planets:list", "planets:list:up", "planets:list:down",
                                                         "planets:list:track", "planets:list:thumb"}));
    ScrollbarRequest const parts = listScrollbar();
    // The list's own tag comes first, so a part stands one place further on in the tags than in
    // the request.
    for (std::size_t part = 0; part < 4; ++part) {
        EXPECT_TRUE(sameRect(ui.tags[part + 1], parts.partMin[part], parts.partMax[part])) << ui.tags[part + 1].text;
    }
    // The part tags are the ones lessons may point at.
    for (TagRecord const& tag : ui.tags) EXPECT_TRUE(learn::isKnownUiTag(tag.text)) << tag.text;
    EXPECT_EQ(script::recordedTags().size(), 5u);
}

TEST_F(UiTags, ARectangleOffByAnyAmountLeavesTheRequestPending) {
    struct Case {
        char const* moved;
        ImVec2 min;
        ImVec2 max;
    };
    // Each case moves one edge and leaves the other three exact, so all four edges have to take
    // part in the comparison. The differences go down to 0.001, which a comparison with a
    // tolerance might let through.
    Case const cases[] = {
        {"left", ImVec2(100.001f, 50), ImVec2(300, 250)},
        {"top", ImVec2(100, 49.5f), ImVec2(300, 250)},
        {"right", ImVec2(100, 50), ImVec2(301, 250)},
        {"bottom", ImVec2(100, 50), ImVec2(300, 249.999f)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.moved);
        frame([&] {
            // Set anew for each case, as beginFrame has dropped the one that the case before left
            // pending.
            ui.pendingScrollbar = listScrollbar();
            ui.tagArea("planets:list", c.min, c.max);
        });
        EXPECT_TRUE(ui.pendingScrollbar.pending);
        EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"planets:list"}));
    }
}

TEST_F(UiTags, ASecondListOfTheSameTagAddsNoSecondSetOfParts) {
    frame([&] {
        ui.pendingScrollbar = listScrollbar();
        ui.tagArea("planets:list", ImVec2(100, 50), ImVec2(300, 250));
        // The second request fits the second list's rectangle, so only the repeated tag text can
        // keep its parts out. Its part rectangles are still the first list's, which doesn't matter
        // because none of them is recorded.
        ScrollbarRequest second = listScrollbar();
        second.listMin = ImVec2(100, 300);
        second.listMax = ImVec2(300, 400);
        ui.pendingScrollbar = second;
        ui.tagArea("planets:list", ImVec2(100, 300), ImVec2(300, 400));
    });
    EXPECT_FALSE(ui.pendingScrollbar.pending) << "taken, though it tagged nothing";
    EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"planets:list", "planets:list:up", "planets:list:down",
                                                         "planets:list:track", "planets:list:thumb",
                                                         "planets:list"}));
}

TEST_F(UiTags, ListRowsAreTaggedByTheListsTagAndTheirKind) {
    frame([&] {
        ImGui::Button("Colony Ship", ImVec2(120, 20));
        // This works on the item drawn last, so it has to follow its button directly. The list's
        // tag and the kind are joined with ":".
        ui.tagLastItem("set-queue:available", "named");
        ImGui::Button("Mine Layer", ImVec2(120, 20));
        ui.tagLastItem("set-queue:available", "other");
    });
    ASSERT_EQ(texts(ui.tags), (std::vector<std::string>{"set-queue:available:named", "set-queue:available:other"}));
    for (TagRecord const& tag : ui.tags) EXPECT_TRUE(learn::isKnownUiTag(tag.text)) << tag.text;
}

TEST_F(UiTags, TheLastItemIsClippedToItsWindowAndNotTaggedOnceOutOfSight) {
    ImRect inner;
    ImRect clip;
    frame([&] {
        ImGuiWindow const* window = ImGui::GetCurrentWindow();
        // Copied inside the frame, where the window is the current one, for the checks that follow
        // it.
        inner = window->InnerClipRect;
        clip = window->ClipRect;
        // The window's right edge is at 20 + 400 = 420, so a button 1000 wide runs far past it and
        // its tag is cut off at the inner clip rectangle.
        ImGui::Button("Wide", ImVec2(1000, 20));
        ui.tagLastItem("designs", "wide");
        // The window is only 200 high, so an item at 1000 lies wholly below it. Clipping leaves
        // nothing of it, and no tag is recorded.
        ImGui::SetCursorPosY(1000);
        ImGui::Button("Below", ImVec2(100, 20));
        ui.tagLastItem("designs", "below");
    });
    ASSERT_EQ(texts(ui.tags), (std::vector<std::string>{"designs:wide"})) << "the item below is out of sight";
    EXPECT_EQ(ui.tags[0].max.x, inner.Max.x);
    EXPECT_LE(ui.tags[0].max.y, clip.Max.y);
    EXPECT_GT(ui.tags[0].max.x, ui.tags[0].min.x);
}

TEST_F(UiTags, TaggingAsKeepsTheWholeRectangleAndMarksOnlyItsOwnRecord) {
    ImVec2 min;
    ImVec2 max;
    frame([&] {
        // The button starts at 20 + 300 = 320 on the screen and ends at 720, well past the
        // window's edge at 420, where tagLastItem would have cut it.
        ImGui::SetCursorPosX(300);
        ImGui::Button("Far", ImVec2(400, 20));
        min = ImGui::GetItemRectMin();
        max = ImGui::GetItemRectMax();
        ui.pendingScrollbar = listScrollbar();
        // The request is moved onto the button's rectangle so that it is taken and the four parts
        // are recorded. They show that the mark stays with the list's own record.
        ui.pendingScrollbar.listMin = min;
        ui.pendingScrollbar.listMax = max;
        ui.tagLastItemAs("planets:list");
    });
    ASSERT_EQ(ui.tags.size(), 5u);
    EXPECT_TRUE(sameRect(ui.tags[0], min, max)) << "not clipped to the window";
    EXPECT_GT(ui.tags[0].max.x, 20 + 400) << "beyond the window's right edge";
    EXPECT_TRUE(ui.tags[0].mark);
    for (std::size_t part = 1; part < 5; ++part) EXPECT_FALSE(ui.tags[part].mark) << ui.tags[part].text;
}

TEST_F(UiTags, WindowItemsAndTheWindowAreTaggedOnlyWhileTagging) {
    ImGuiID panel = 0;
    // With tagging off, tagWindowItem and tagWindow leave no trace, neither in the tags nor in
    // windowTagged or the selected tags. tagArea doesn't depend on the switch and still records.
    frame(
        [&] {
            ImGui::Button("Create");
            ui.tagWindowItem("create");
            ui.tagWindow(ImVec2(20, 30), ImVec2(420, 230));
            ui.tagArea("designs:list", ImVec2(30, 40), ImVec2(200, 120));
        },
        false);
    EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"designs:list"}));
    EXPECT_FALSE(ui.windowTagged);
    EXPECT_TRUE(ui.selectedTags.empty());

    frame([&] {
        panel = ImGui::GetCurrentWindow()->ID;
        ImGui::Button("Create");
        // The second argument says that the item is selected, which adds its full tag to
        // selectedTags as well as to the tags.
        ui.tagWindowItem("create", true);
        ImGui::Button("Copy");
        ui.tagWindowItem("copy");
        ui.tagWindow(ImVec2(20, 30), ImVec2(420, 230));
        // The window is already tagged by now, so this call changes nothing and the first
        // rectangle stays, as the check on the third tag shows.
        ui.tagWindow(ImVec2(0, 0), ImVec2(800, 600));
    });
    EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"designs:create", "designs:copy", "window:designs"}))
        << "the window once a frame";
    EXPECT_TRUE(sameRect(ui.tags[2], ImVec2(20, 30), ImVec2(420, 230)));
    EXPECT_EQ(ui.selectedTags, (std::vector<std::string>{"designs:create"}));
    EXPECT_TRUE(ui.windowTagged);
    EXPECT_EQ(ui.windowId, panel);
    for (TagRecord const& tag : ui.tags) EXPECT_TRUE(learn::isKnownUiTag(tag.text)) << tag.text;
}

TEST_F(UiTags, AWindowCoversItsRectangle) {
    // No rectangle is passed: it comes from the current ImGui window, from (20, 30) to 20 + 400
    // and 30 + 200.
    frame([&] { ui.coverWindow(); });
    ASSERT_EQ(ui.coveredRects.size(), 1u);
    EXPECT_EQ(ui.coveredRects[0].min.x, 20);
    EXPECT_EQ(ui.coveredRects[0].min.y, 30);
    EXPECT_EQ(ui.coveredRects[0].max.x, 420);
    EXPECT_EQ(ui.coveredRects[0].max.y, 230);
}

// Two windows drawn as the classic mode draws its stack, bottom one first.
TEST_F(UiTags, TwoWindowsTagThemselvesAndTheirCloseButtons) {
    auto designs = std::make_unique<TestDoubleWindow>(ScreenId::Designs);
    auto report = std::make_unique<TestDoubleWindow>(ScreenId::RaceReport);
    // One beginFrame serves both windows, so their tags add up in drawing order. Called inside the
    // loop it would throw away the first window's.
    ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
    ImGui::NewFrame();
    std::vector<ImGuiID> drawn;
    for (auto* window : {designs.get(), report.get()}) {
        ui.currentScreen = window == designs.get() ? ScreenId::Designs : ScreenId::RaceReport;
        ui.tagging = true;
        // Reset for each window: left true by the first one, it would keep the second from tagging
        // itself.
        ui.windowTagged = false;
        ui.windowId = 0;
        // Only the last window drawn is on top. The one below gets the painter flags that shut out
        // the mouse and navigation.
        ui.behindTopWindow = window != report.get();
        EXPECT_TRUE(window->draw(ui));
        // Read directly after drawing, because the next turn of the loop sets it back to 0.
        drawn.push_back(ui.windowId);
        ui.tagging = false;
        ui.behindTopWindow = false;
    }
    script::beginItemFrame();
    ImGui::Render();
    EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"window:designs", "designs:close", "window:race-report",
                                                         "race-report:close"}));
    EXPECT_NE(drawn[0], 0u);
    EXPECT_NE(drawn[1], 0u);
    EXPECT_NE(drawn[0], drawn[1]);
    // The window's own tag names the dialog's window itself, so its ID can be compared without
    // going through the root.
    EXPECT_EQ(ui.tags[0].window->ID, drawn[0]);
    // The close button lies in the window's button column.
    EXPECT_EQ(ui.tags[3].window->RootWindow->ID, drawn[1]);
    EXPECT_EQ(ui.coveredRects.size(), 2u);
    // Each tag, and each close button's label as a text area.
    EXPECT_EQ(texts(ui.tags).size() + 2, script::recordedTags().size());
}

// The frame of every window kind records its own tags, all of them ones the
// learning content knows: the lessons' words and the client's stay one.
TEST_F(UiTags, EveryWindowKindsFrameTagsAreKnownToLessons) {
    // Kinds are counted by number, so one added below kScreenCount is tested without a change
    // here, and it fails until isKnownUiTag accepts both its window tag and its close tag.
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
        auto const id = static_cast<ScreenId>(kind);
        std::unique_ptr<Screen> const window = std::make_unique<TestDoubleWindow>(id);
        // Called for each kind, so that the tags compared below are that kind's two and no others.
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = id;
        ui.tagging = true;
        ui.windowTagged = false;
        EXPECT_TRUE(window->draw(ui));
        ui.tagging = false;
        ImGui::Render();
        std::string const slug(screenSlug(id));
        EXPECT_EQ(texts(ui.tags), (std::vector<std::string>{"window:" + slug, slug + ":close"}));
        for (TagRecord const& tag : ui.tags) EXPECT_TRUE(learn::isKnownUiTag(tag.text)) << tag.text;
    }
    // The race windows close with the window that opened them; the others
    // stay.
    for (ScreenId const id : {ScreenId::RaceReport, ScreenId::RacesOnPlanet}) {
        // These are the real screens from makeScreen, since the test double above says nothing
        // about closing with a parent.
        EXPECT_TRUE(makeScreen(id, ScreenArgs{})->closesWithParent()) << screenSlug(id);
    }
    EXPECT_FALSE(makeScreen(ScreenId::Designs, ScreenArgs{})->closesWithParent());
    // kScreenCount is the first number past the last kind. For it makeScreen returns null, so a
    // caller with an unchecked number has to test the result before using it.
    EXPECT_EQ(makeScreen(static_cast<ScreenId>(kScreenCount), ScreenArgs{}), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
