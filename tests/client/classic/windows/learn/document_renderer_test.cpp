// Whole documents drawn on a Dear ImGui context without a window, in its
// default font at scale 1 (text size 13, block gap 15): where the blocks
// land, which links are recorded and what a click on one returns.
#include "client/classic/windows/learn/document_renderer.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "learn/document.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

class DocumentFrames : public ::testing::Test {
protected:
    DocumentFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(800, 600);
        script::setItemRecording(true);
    }
    ~DocumentFrames() override { script::setItemRecording(false); }

    void read(std::string_view text) { blocks = learn::parseDocument(text, "test.md", false).blocks; }

    // One frame; its recorded items are then readable.
    std::optional<std::string> frame() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(500, 600));
        ImGui::Begin("Page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        std::optional<std::string> clicked = drawDocument(painter, blocks, links);
        bottom = ImGui::GetCursorScreenPos().y;
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
        return clicked;
    }
    // The pointer on the item, then the button down: what that frame returned.
    std::optional<std::string> click(std::string_view item) {
        frame();
        script::UiItem const* const found = find(item);
        EXPECT_NE(found, nullptr) << item;
        if (!found) return std::nullopt;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        std::optional<std::string> clicked = frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frame();
        return clicked;
    }
    static script::UiItem const* find(std::string_view text) {
        for (script::UiItem const& item : script::recordedItems())
            if (item.text == text) return &item;
        return nullptr;
    }
    // Whether the last frame drew anything in the colour.
    static bool drew(ImU32 colour) {
        ImDrawData const* const data = ImGui::GetDrawData();
        for (ImDrawList const* list : data->CmdLists)
            for (ImDrawVert const& vertex : list->VtxBuffer)
                if (vertex.col == colour) return true;
        return false;
    }
    static std::size_t count(std::string_view text) {
        std::size_t found = 0;
        for (script::UiItem const& item : script::recordedItems()) found += item.text == text ? 1 : 0;
        return found;
    }

    script::test::HeadlessImGui imgui;
    Painter painter;
    DocumentLinks links;
    std::vector<learn::MarkdownBlock> blocks;
    float bottom = 0;  // where the last frame's document ended
};

TEST_F(DocumentFrames, ClickedLinkIsReturnedAsWritten) {
    read("# Fleets\n\nSee [the fleet window](window:fleets) or [moving](#moving).\n\n## Moving\n\nText.\n");
    EXPECT_EQ(click("link:#moving"), std::optional<std::string>("#moving"));
    // "the fleet window" is three pieces of one link.
    EXPECT_EQ(count("link:window:fleets"), 3U);
    EXPECT_NE(find("anchor:moving"), nullptr);
}

TEST_F(DocumentFrames, RefusedLinkReturnsNothing) {
    read("Go [there](#moving).\n");
    links.canFollow = [](learn::Link const&) { return false; };
    links.refusal = "Not during this step";
    EXPECT_EQ(click("link:#moving"), std::nullopt);
    EXPECT_TRUE(drew(IM_COL32(96, 96, 96, 255)));
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Arrow);
    ImGuiWindow const* const tooltip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Active);
    EXPECT_FALSE(drew(IM_COL32(143, 208, 255, 255)));
}

TEST_F(DocumentFrames, LinksToOneTargetHighlightTogether) {
    read("[first](#same) and [second](#same), not [other](#other).\n");
    frame();
    std::vector<script::UiItem> const pieces(script::recordedItems());
    ASSERT_EQ(count("link:#same"), 2U);
    script::UiItem const* const second = [&] {
        script::UiItem const* last = nullptr;
        for (script::UiItem const& item : pieces)
            if (item.text == "link:#same") last = &item;
        return last;
    }();
    ImGui::GetIO().AddMousePosEvent(second->rect.left + 2, (second->rect.top + second->rect.bottom) / 2);
    frame();
    frame();
    EXPECT_TRUE(drew(IM_COL32(216, 240, 255, 255)));
    // The other link stays in the plain link colour.
    EXPECT_TRUE(drew(IM_COL32(143, 208, 255, 255)));
    // Both pieces and their underlines in the hover colour: count the text
    // quads of "first" too by hovering nothing and comparing.
    std::size_t hoveredVertices = 0;
    for (ImDrawList const* list : ImGui::GetDrawData()->CmdLists)
        for (ImDrawVert const& vertex : list->VtxBuffer) hoveredVertices += vertex.col == IM_COL32(216, 240, 255, 255);
    // "first" + "second" is 11 glyphs of 4 vertices, with two underlines.
    EXPECT_GE(hoveredVertices, 11U * 4U);
}

TEST_F(DocumentFrames, ScrollAnchorIsConsumedOnlyByItsHeading) {
    read("# One\n\n## Two\n\nText.\n");
    links.scrollAnchor = "nowhere";
    frame();
    EXPECT_EQ(links.scrollAnchor, "nowhere");
    links.scrollAnchor = "two";
    frame();
    EXPECT_TRUE(links.scrollAnchor.empty());
}

TEST_F(DocumentFrames, GapsFollowTheBlockKinds) {
    read("# Top\n\n### Small\n\n[para](#a)\n\n[after](#b)\n");
    frame();
    script::UiItem const* const top = find("anchor:top");
    script::UiItem const* const small = find("anchor:small");
    script::UiItem const* const para = find("link:#a");
    ASSERT_TRUE(top && small && para);
    // The title line (17 + 2), the rule's 3, then 0.6 of the gap.
    EXPECT_NEAR(small->rect.top - top->rect.top, 19 + 3 + 9, 1);
    // A level-3 line of 15, then 0.45 of the gap.
    EXPECT_NEAR(para->rect.top - small->rect.top, 15 + 6.75, 1);
}

TEST_F(DocumentFrames, EmptyParagraphTakesOneLine) {
    learn::MarkdownBlock first;
    first.spans = {{"x", false, false, false, "#a"}};
    learn::MarkdownBlock empty;
    learn::MarkdownBlock last;
    last.spans = {{"y", false, false, false, "#b"}};
    blocks = {first, empty, last};
    frame();
    script::UiItem const* const a = find("link:#a");
    script::UiItem const* const b = find("link:#b");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->rect.top - a->rect.top, 2 * (15 + 6.75), 1.5);
}

TEST_F(DocumentFrames, TablesAndTipsInsideTipsAreNotDrawn) {
    learn::MarkdownBlock table;
    table.kind = learn::BlockKind::Table;
    table.header = {{{"head", false, false, false, "#table"}}};
    table.aligns = {learn::TableAlign::Left};
    learn::MarkdownBlock inner;
    inner.kind = learn::BlockKind::TipBox;
    learn::MarkdownBlock deepest;
    deepest.spans = {{"deep", false, false, false, "#deep"}};
    inner.children = {deepest};
    learn::MarkdownBlock said;
    said.spans = {{"said", false, false, false, "#said"}};
    learn::MarkdownBlock tip;
    tip.kind = learn::BlockKind::TipBox;
    tip.children = {said, table, inner};
    blocks = {tip, table};
    frame();
    EXPECT_NE(find("link:#said"), nullptr);
    EXPECT_EQ(find("link:#deep"), nullptr);
    // Only the table outside the tip.
    EXPECT_EQ(count("link:#table"), 1U);
    // Inside the tip the text is indented by 12.
    EXPECT_NEAR(find("link:#said")->rect.left - find("link:#table")->rect.left, 12, 6);
}

TEST_F(DocumentFrames, HeaderlessTableIsNotDrawnAndRowsAreCutOrPadded) {
    learn::MarkdownBlock bare;
    bare.kind = learn::BlockKind::Table;
    bare.rows = {{{{"cell", false, false, false, "#bare"}}}};
    learn::MarkdownBlock table;
    table.kind = learn::BlockKind::Table;
    table.header = {{{"a", false, false, false, {}}}, {{"b", false, false, false, {}}}};
    table.aligns = {learn::TableAlign::Left, learn::TableAlign::Right};
    table.rows = {{{{"one", false, false, false, "#one"}},
                   {{"two", false, false, false, "#two"}},
                   {{"three", false, false, false, "#three"}}},
                  {{{"short", false, false, false, "#short"}}}};
    blocks = {bare, table};
    frame();
    EXPECT_EQ(find("link:#bare"), nullptr);
    EXPECT_NE(find("link:#two"), nullptr);
    EXPECT_EQ(find("link:#three"), nullptr);
    EXPECT_NE(find("link:#short"), nullptr);
}

// The page of the document frames (500 by 600): what it draws stays
// inside it.
ImDrawList const& pageList() { return *ImGui::FindWindowByName("Page")->DrawList; }

// Every vertex the page drew lies inside it (its background's one-pixel
// soft edge aside), but for the last letter cut at its right edge: glyphs
// past the edge are not drawn at all.
void expectInsidePage() {
    ImDrawList const& list = pageList();
    ASSERT_FALSE(list.VtxBuffer.empty());
    for (ImDrawVert const& vertex : list.VtxBuffer) {
        EXPECT_GE(vertex.pos.x, -1.5f);
        EXPECT_LE(vertex.pos.x, 500 + 13);
        EXPECT_GE(vertex.pos.y, -1.5f);
        EXPECT_LE(vertex.pos.y, 601.5f);
    }
    // Far fewer than the 100000 letters' four corners each.
    EXPECT_LT(list.VtxBuffer.Size, 4000);
}

TEST_F(DocumentFrames, ALongWordTakesOneLineAndIsCutAtThePageEdge) {
    read("w\n");
    frame();
    float const oneLine = bottom;
    read(std::string(100000, 'w') + "\n");
    frame();
    // Never broken: one line as high as a one-letter word's.
    EXPECT_EQ(bottom, oneLine);
    expectInsidePage();
}

TEST_F(DocumentFrames, DeepTipsDrawOneBoxInsideThePageAndTheListFollows) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "> ";
    text += std::string(100000, 'w') + "\n\n- a\n  - b\n";
    read(text);
    frame();
    // A tip inside a tip is not drawn: the outer box alone, 4 corners.
    ImU32 const tipBox = IM_COL32(10, 20, 48, 255);
    std::vector<ImDrawVert> box;
    for (ImDrawVert const& vertex : pageList().VtxBuffer)
        if (vertex.col == tipBox) box.push_back(vertex);
    ASSERT_EQ(box.size(), 4U);
    float boxBottom = 0;
    for (ImDrawVert const& corner : box) {
        EXPECT_GE(corner.pos.x, 0);
        EXPECT_LE(corner.pos.x, 500);
        boxBottom = std::max(boxBottom, corner.pos.y);
    }
    // The two list lines come below it, inside the page.
    EXPECT_GT(bottom, boxBottom + 2 * 13);
    EXPECT_LT(bottom, 600);
    expectInsidePage();
}

}  // namespace
}  // namespace vastrel::client::classic
