// The UI item registry on a Dear ImGui context without a window: Dear
// ImGui's labelled items come in through its item hook with their
// rectangles clipped to the window, the classic widgets' own records and
// tags join them, a frame's lists appear once the frame is complete, scopes
// nest, and with recording off nothing is kept.
#include "client/script/ui_items.h"

#include "headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vastrel::client::script {
namespace {

std::vector<std::string> texts(std::vector<UiItem> const& items) {
    std::vector<std::string> out;
    for (UiItem const& item : items) out.push_back(item.text);
    return out;
}

Rect lastItemRect() {
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    return Rect{min.x, min.y, max.x, max.y};
}

class UiItems : public ::testing::Test {
protected:
    UiItems() { setItemRecording(true); }
    ~UiItems() override { setItemRecording(false); }

    // One frame with `build` inside a window, then the frame's lists made
    // the recorded ones, as the frame loop does before rendering.
    void frame(std::function<void()> const& build) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoSavedSettings);
        build();
        ImGui::End();
        beginItemFrame();
        ImGui::Render();
    }

private:
    test::HeadlessImGui imgui_;
};

TEST_F(UiItems, DearImGuisItemsAreRecordedByTheirLabels) {
    std::vector<Rect> rects;
    frame([&] {
        ImGui::Button("Load Game");
        rects.push_back(lastItemRect());
        ImGui::Button("Save##slot3");
        rects.push_back(lastItemRect());
        ImGui::BeginDisabled();
        ImGui::Button("Off");
        rects.push_back(lastItemRect());
        ImGui::EndDisabled();
        ImGui::InvisibleButton("##row", ImVec2(50, 10));
        rects.push_back(lastItemRect());
    });
    std::vector<UiItem> const& items = recordedItems();
    ASSERT_EQ(texts(items), (std::vector<std::string>{"Load Game", "Save##slot3", "Off", "##row"}))
        << "the window itself is no item";
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].rect, rects[i]) << items[i].text;
        EXPECT_EQ(items[i].scope, "");
        EXPECT_EQ(items[i].flags, i == 2 ? kUiItemDisabled : 0u) << items[i].text;
    }
    EXPECT_TRUE(itemCalled(items[1], "Save"));
    EXPECT_TRUE(itemCalled(items[1], "Save##slot3"));
    EXPECT_FALSE(itemCalled(items[1], "Sav"));
    EXPECT_FALSE(itemCalled(items[1], ""));
    EXPECT_TRUE(itemCalled(items[3], "##row"));
}

TEST_F(UiItems, ItemsAreClippedToTheirWindow) {
    Rect list;
    std::vector<Rect> rects;
    frame([&] {
        ImGui::BeginChild("list", ImVec2(200, 50));
        ImVec2 const min = ImGui::GetWindowPos();
        list = Rect{min.x, min.y, min.x + 200, min.y + 50};
        for (int i = 0; i < 6; ++i) {
            ImGui::Button(("Row " + std::to_string(i)).c_str(), ImVec2(100, 20));
            rects.push_back(lastItemRect());
            recordLastItem("row");
        }
        ImGui::EndChild();
    });
    // Rows of 20 with 4 between them: two whole, the third cut at the edge.
    std::vector<UiItem> const& items = recordedItems();
    ASSERT_EQ(texts(items), (std::vector<std::string>{"Row 0", "row", "Row 1", "row", "Row 2", "row"}));
    EXPECT_EQ(items[0].rect, rects[0]);
    EXPECT_EQ(items[1].rect, rects[0]);
    EXPECT_EQ(items[4].rect.top, rects[2].top);
    EXPECT_EQ(items[4].rect.bottom, list.bottom);
    EXPECT_EQ(items[5].rect, items[4].rect);
}

// A click reaches the window in front under the point, as the windows
// stack once the frame is rendered: the Combat Simulator over Designs hides
// the rows it lies on, a popup hides only what it lies on, a list region of
// a window made after the window in front is still behind it, a window that
// takes no mouse hides nothing, and an item drawn outside every window is
// never hidden.
TEST_F(UiItems, ItemsAWindowInFrontLiesOverAreMarkedCovered) {
    auto button = [](char const* label, ImVec2 at) {
        ImGui::SetCursorScreenPos(at);
        ImGui::Button(label, ImVec2(80, 20));
    };
    auto window = [](char const* name, ImVec2 at, ImVec2 size, ImGuiWindowFlags flags = 0) {
        ImGui::SetNextWindowPos(at);
        ImGui::SetNextWindowSize(size);
        return ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoSavedSettings | flags);
    };
    for (int frame = 0; frame < 4; ++frame) {
        ImGui::NewFrame();
        window("Designs", ImVec2(0, 0), ImVec2(500, 400));
        button("Remove##designs", ImVec2(20, 40));
        recordLastItem("Designs row");
        button("Open row", ImVec2(300, 40));
        // A list region made only from the second frame on, so that Dear
        // ImGui first puts it after the simulator in its window list.
        if (frame > 0) {
            ImGui::SetCursorScreenPos(ImVec2(20, 200));
            ImGui::BeginChild("list", ImVec2(460, 100));
            button("Hidden list row", ImVec2(30, 210));
            button("Open list row", ImVec2(380, 210));
            ImGui::EndChild();
        }
        if (frame == 1) ImGui::OpenPopup("choose");
        ImGui::SetNextWindowPos(ImVec2(300, 300));
        if (ImGui::BeginPopup("choose")) {
            ImGui::Button("Popup choice");
            ImGui::EndPopup();
        }
        button("Under popup", ImVec2(310, 310));
        ImGui::End();
        window("Combat Simulator", ImVec2(10, 30), ImVec2(200, 300));
        button("Remove##simulator", ImVec2(20, 100));
        ImGui::End();
        window("Overlay", ImVec2(0, 0), ImVec2(800, 600), ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground);
        ImGui::End();
        recordItem("Drawn outside", ImVec2(20, 60), ImVec2(60, 80));
        beginItemFrame();
        ImGui::Render();
        markCoveredItems();
    }
    std::map<std::string, bool> covered;
    for (UiItem const& item : recordedItems()) covered[item.text] = (item.flags & kUiItemCovered) != 0;
    std::map<std::string, bool> const expected = {
        {"Remove##designs", true}, {"Designs row", true},       {"Open row", false},
        {"Hidden list row", true}, {"Open list row", false},    {"Popup choice", false},
        {"Under popup", true},     {"Remove##simulator", false}, {"Drawn outside", false}};
    EXPECT_EQ(covered, expected);
}

TEST_F(UiItems, TheClassicWidgetsRecordsJoinAndAFrameAppearsWhenComplete) {
    frame([] {
        ImGui::Button("First");
        recordItem("report:flag", ImVec2(1, 2), ImVec2(30, 40), kUiItemDisabled);
        recordTag("System Type", ImVec2(5, 6), ImVec2(50, 60));
        recordTag("A long name", ImVec2(5, 6), ImVec2(50, 60), false, true);
        recordTag("Wide", ImVec2(5, 6), ImVec2(50, 60), true, false);
    });
    EXPECT_EQ(texts(recordedItems()), (std::vector<std::string>{"First", "report:flag"}));
    EXPECT_EQ(recordedItems()[1], (UiItem{"report:flag", "", Rect{1, 2, 30, 40}, kUiItemDisabled}));
    ASSERT_EQ(recordedTags().size(), 3u);
    EXPECT_EQ(recordedTags()[0], (UiItem{"System Type", "", Rect{5, 6, 50, 60}, 0}));
    EXPECT_EQ(recordedTags()[1].flags, kTagCut);
    EXPECT_EQ(recordedTags()[2].flags, kTagDoesNotFit);

    std::vector<std::string> seenDuringTheFrame;
    frame([&] {
        ImGui::Button("Second");
        seenDuringTheFrame = texts(recordedItems());
    });
    EXPECT_EQ(seenDuringTheFrame, (std::vector<std::string>{"First", "report:flag"}));
    EXPECT_EQ(texts(recordedItems()), std::vector<std::string>{"Second"});
    EXPECT_TRUE(recordedTags().empty());
}

TEST_F(UiItems, ScopesNestAndEndWithTheirBlocks) {
    frame([] {
        UiScope const designs("designs");
        ImGui::Button("Create");
        {
            UiScope const popup("ship-popup");
            recordItem("b", ImVec2(0, 0), ImVec2(1, 1));
        }
        recordItem("c", ImVec2(0, 0), ImVec2(1, 1));
    });
    std::vector<std::string> scopes;
    for (UiItem const& item : recordedItems()) scopes.push_back(item.scope);
    EXPECT_EQ(scopes, (std::vector<std::string>{"designs", "ship-popup", "designs"}));
    frame([] { recordItem("d", ImVec2(0, 0), ImVec2(1, 1)); });
    ASSERT_EQ(recordedItems().size(), 1u);
    EXPECT_EQ(recordedItems()[0].scope, "");
}

TEST_F(UiItems, WithRecordingOffNothingIsKept) {
    frame([] { ImGui::Button("Kept"); });
    ASSERT_EQ(recordedItems().size(), 1u);
    setItemRecording(false);
    EXPECT_FALSE(itemRecordingOn());
    EXPECT_TRUE(recordedItems().empty()) << "switching off empties the lists";
    frame([] {
        UiScope const scope("designs");
        ImGui::Button("Dropped");
        recordLastItem("dropped");
        recordItem("dropped", ImVec2(0, 0), ImVec2(1, 1));
        recordTag("dropped", ImVec2(0, 0), ImVec2(1, 1));
    });
    EXPECT_TRUE(recordedItems().empty());
    EXPECT_TRUE(recordedTags().empty());
    EXPECT_FALSE(ImGui::GetCurrentContext()->TestEngineHookItems) << "Dear ImGui calls no hook";

    setItemRecording(true);
    frame([] { recordItem("back", ImVec2(0, 0), ImVec2(1, 1)); });
    ASSERT_EQ(recordedItems().size(), 1u);
    EXPECT_EQ(recordedItems()[0].scope, "") << "the scope opened while off left nothing behind";
}

}  // namespace
}  // namespace vastrel::client::script
