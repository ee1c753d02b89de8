// The classic dialog and button on a Dear ImGui context without a window:
// where the button column puts its slots and its bottom button, how it
// squeezes from the next frame, which keys close it, which sounds its
// buttons ask for, and the sizes of the dialog kinds on both layouts.
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// A column as a frame drew it: its spacing and where its bottom button's
// top lay, in classic pixels from the column's top.
struct ColumnSeen {
    // The distance from the top of one slot to the top of the next, so it includes the gap below
    // the button.
    float pitch = 0;
    float buttonHeight = 0;
    // Stays at -1 if the dialog was not visible and the column was not drawn.
    float bottomY = -1;
    float width = 0;
    bool closed = false;
    bool closedByKey = false;
};

// Draws dialogs frame by frame on a headless context and collects what they report. Much of a
// dialog's behaviour spans frames, the squeeze and a click among it, so the tests draw a column
// once or more before the frame they check.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
    }
    ~DialogTest() override {
        // The listener is global and holds this fixture's address, so it must be taken out before
        // sounds is destroyed.
        setKitSoundListener({});
        // The layout is global too; the test of the size kinds ends on the small one, which would
        // otherwise carry over into the next test.
        setSmallScreenLayout(false);
    }

    // Input queued before this call takes effect at NewFrame, so an event belongs to the frame
    // drawn after it.
    void frame(std::function<void()> const& body) {
        ImGui::NewFrame();
        body();
        ImGui::Render();
    }

    // The tests name just the fields they change; designated initialisers must keep the order of
    // declaration here.
    struct ColumnOf {
        DialogSize kind = DialogSize::Standard;
        int slots = 0;
        float width = 190;
        std::string bottomLabel = "Close";
        bool bottomEnabled = true;
        bool popup = false;  // a popup of the dialog's content open
    };

    // Draws one frame and copies out what the dialog says of it, since the dialog itself ends with
    // the frame's body. A reported close is not acted on: the same column can be drawn again in
    // the next frame.
    ColumnSeen column(ColumnOf const& of) {
        ColumnSeen seen;
        frame([&] {
            Dialog dialog(ui, "Column###column", of.kind, of.width);
            // Returns from the lambda only, so on failure column still returns, with the defaults
            // of ColumnSeen.
            ASSERT_TRUE(dialog.visible);
            dialog.content();
            if (of.popup) {
                if (!ImGui::IsPopupOpen("menu")) ImGui::OpenPopup("menu");
                if (ImGui::BeginPopup("menu")) {
                    ImGui::TextUnformatted("an open menu");
                    ImGui::EndPopup();
                }
            }
            dialog.buttons();
            for (int i = 0; i < of.slots; ++i) {
                // Gathers over frames, so a press reported twice would show up as two entries.
                if (dialog.button("Slot " + std::to_string(i))) pressedSlots.push_back(i);
            }
            seen.closed = dialog.bottomButton(of.bottomEnabled, of.bottomLabel);
            float const u = ui.uiScale();
            // Reads the last item drawn, which has to be the bottom button, so nothing may be
            // drawn between the two. Dividing by the scale turns screen pixels into classic ones.
            seen.bottomY = (ImGui::GetItemRectMin().y - ImGui::GetWindowPos().y) / u;
            seen.pitch = dialog.pitch;
            seen.buttonHeight = dialog.buttonHeight;
            seen.width = dialog.columnWidth;
            seen.closedByKey = dialog.closedByKey;
        });
        return seen;
    }

    // A key held for one frame of the column and let go in the next.
    ColumnSeen columnWithKey(ColumnOf const& of, ImGuiKey key) {
        ImGui::GetIO().AddKeyEvent(key, true);
        ColumnSeen const seen = column(of);
        // The release needs a frame of its own; without it the key would still be down for the
        // next case and would not count as a new press. The result is that of the frame with the
        // key down.
        ImGui::GetIO().AddKeyEvent(key, false);
        column(of);
        return seen;
    }

    // A click at a point over three frames of the column: the pointer
    // moves there, the button goes down, then up.
    std::vector<ColumnSeen> columnWithClick(ColumnOf const& of, ImVec2 at) {
        // The steps are spread over frames because the pointer must be over the button before it
        // is pressed, and the press counts on release. The outcome of a click is therefore in the
        // last of the three results.
        ImGuiIO& io = ImGui::GetIO();
        std::vector<ColumnSeen> seen;
        io.AddMousePosEvent(at.x, at.y);
        seen.push_back(column(of));
        io.AddMouseButtonEvent(0, true);
        seen.push_back(column(of));
        io.AddMouseButtonEvent(0, false);
        seen.push_back(column(of));
        return seen;
    }

    // The screen point at the middle of slot `slot` of a Standard dialog's
    // 180-wide column at pitch 31 on the 1024x768 layout.
    ImVec2 slotCentre(int slot) const {
        ClassicRect const rect = dialogRect(DialogSize::Standard);
        // For slot 1 on the 1024x768 layout: x is 902 - 15 - 180 + 90 = 797 and y is 146 + 35 + 31
        // + 14 = 226. The 14 is half the button's height of 28.
        return ui.painter().toScreen(rect.right - 15 - 180 + 90, rect.top + 35 + 31.0f * slot + 14);
    }

    // Declared first, so the context exists before the other members and the constructor's body
    // use it, and goes last.
    script::test::HeadlessImGui imgui;
    UiContext ui;
    std::vector<std::string> sounds;
    std::vector<int> pressedSlots;
};

TEST_F(DialogTest, AStandardColumnFitsThirteenSlotsAndItsBottomButtonAt403) {
    // The column takes its slot count from the frame before, so this frame supplies the count for
    // the one measured.
    column({.slots = 13});
    ColumnSeen const seen = column({.slots = 13});
    EXPECT_EQ(seen.pitch, 31);
    EXPECT_EQ(seen.buttonHeight, 28);
    // 13 slots at pitch 31 take 13 * 31 = 403, so the bottom button follows them directly.
    EXPECT_EQ(seen.bottomY, 403);
    EXPECT_FALSE(fillerSpan(seen.width, seen.bottomY, 403)) << "no filler below it";
}

TEST_F(DialogTest, ATallColumnKeepsItsBottomButtonAfterThirteenSlotsWithTheFillerBelow) {
    ClassicRect const rect = dialogRect(DialogSize::Tall);
    ASSERT_EQ(rect.bottom - rect.top, 668);
    // The bottom button stays at 13 * 31 = 403 even with no slots at all, so it does not move as
    // slots come and go.
    for (int slots : {0, 5, 13}) {
        column({.kind = DialogSize::Tall, .slots = slots});
        ColumnSeen const seen = column({.kind = DialogSize::Tall, .slots = slots});
        EXPECT_EQ(seen.pitch, 31) << slots;
        EXPECT_EQ(seen.bottomY, 403) << slots << " slots, the rest empty";
    }
    // The room above the bottom slot: the column's 626 less 30.
    std::optional<FillerSpan> const filler = fillerSpan(180, 403, 596);
    ASSERT_TRUE(filler);
    // 434 is the bottom button's top plus one pitch, 403 + 31; 624 is 596 plus a button's height
    // of 28.
    EXPECT_EQ(filler->top, 434);
    EXPECT_EQ(filler->bottom, 624);
    EXPECT_TRUE(fillerSpan(150, 403, 596)) << "150 is wide enough";
    EXPECT_FALSE(fillerSpan(149, 403, 596)) << "a narrower column has none";
    EXPECT_FALSE(fillerSpan(180, 403, 423)) << "40 pixels are no room for it";
}

TEST_F(DialogTest, FifteenSlotsSqueezeTheColumnFromTheNextFrame) {
    // The dialog cannot know how many slots will follow, so the first frame uses the full pitch
    // and the count serves the next.
    ColumnSeen const first = column({.slots = 15});
    EXPECT_EQ(first.pitch, 31) << "nothing seen yet";
    ColumnSeen const next = column({.slots = 15});
    // 403 / 15 is 26.87, cut to whole pixels. The bottom button then lies at 15 * 26 = 390, a
    // little above its usual 403.
    EXPECT_EQ(next.pitch, 26) << "floor(403 / 15)";
    EXPECT_EQ(next.buttonHeight, 24);
    EXPECT_EQ(next.bottomY, 390);
    // Going back lags by a frame in the same way: this one is still spaced for 15 slots, and the
    // next returns to 31.
    ColumnSeen const fewer = column({.slots = 2});
    EXPECT_EQ(fewer.pitch, 26) << "still the count of the frame before";
    EXPECT_EQ(column({.slots = 2}).pitch, 31);
}

TEST_F(DialogTest, ColumnWidthsAsAskedBut190) {
    // 190 is the one width here that is changed, to 180. It is also the default of ColumnOf, which
    // is why slotCentre reckons with 180.
    EXPECT_EQ(column({.width = 190}).width, 180);
    EXPECT_EQ(column({.width = 170}).width, 170);
    EXPECT_EQ(column({.width = 150}).width, 150);
    EXPECT_EQ(column({.width = 120}).width, 120);
}

TEST_F(DialogTest, EscapeClosesWhateverTheBottomLabelEnterOnlyClose) {
    struct Case {
        char const* label;
        ImGuiKey key;
        bool closes;
    };
    Case const cases[] = {
        {"Done", ImGuiKey_Escape, true},     {"Done", ImGuiKey_Enter, false},
        {"Done", ImGuiKey_KeypadEnter, false}, {"Close", ImGuiKey_Escape, true},
        {"Close", ImGuiKey_Enter, true},     {"Close", ImGuiKey_KeypadEnter, true},
    };
    for (Case const& c : cases) {
        column({.bottomLabel = c.label});  // shown and focused
        // The sounds gather over the whole test, so each case starts from an empty list.
        sounds.clear();
        ColumnSeen const seen = columnWithKey({.bottomLabel = c.label}, c.key);
        EXPECT_EQ(seen.closed, c.closes) << c.label << " " << ImGui::GetKeyName(c.key);
        EXPECT_EQ(seen.closedByKey, c.closes) << c.label;
        // Covers the frame of the release as well, so a second close sound there would fail.
        EXPECT_EQ(sounds, c.closes ? std::vector<std::string>{"close"} : std::vector<std::string>{}) << c.label;
    }
}

TEST_F(DialogTest, EscapeWithAPopupOfTheDialogOpenLeavesTheDialogOpen) {
    column({});
    // The popup has to be open before the key arrives; then Escape is for the popup and not for
    // the dialog behind it.
    column({.popup = true});
    EXPECT_FALSE(columnWithKey({.popup = true}, ImGuiKey_Escape).closed);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(DialogTest, ADisabledBottomButtonIgnoresItsKeysAndClicks) {
    column({.bottomEnabled = false});
    EXPECT_FALSE(columnWithKey({.bottomEnabled = false}, ImGuiKey_Escape).closed);
    // The middle of the bottom button: 90 is half of the 180-wide column and 403 is its place with
    // no slots, which gives 797, 598 on the screen.
    ImVec2 const bottom = ui.painter().toScreen(dialogRect(DialogSize::Standard).right - 15 - 90,
                                                dialogRect(DialogSize::Standard).top + 35 + 403 + 14);
    for (ColumnSeen const& seen : columnWithClick({.bottomEnabled = false}, bottom)) EXPECT_FALSE(seen.closed);
    EXPECT_TRUE(sounds.empty());
    // The same click on an enabled button closes the dialog. This shows that the point does lie on
    // the button, without which the checks above would pass for a click that missed.
    std::vector<ColumnSeen> const enabled = columnWithClick({}, bottom);
    EXPECT_TRUE(enabled.back().closed);
    EXPECT_FALSE(enabled.back().closedByKey);
    EXPECT_EQ(sounds, std::vector<std::string>{"close"});
}

TEST_F(DialogTest, ASlotPressPlaysButtonAndTheBottomClosePlaysClose) {
    column({.slots = 3});
    columnWithClick({.slots = 3}, slotCentre(1));
    EXPECT_EQ(pressedSlots, std::vector<int>{1});
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    sounds.clear();
    columnWithKey({.slots = 3}, ImGuiKey_Escape);
    EXPECT_EQ(sounds, std::vector<std::string>{"close"});
}

// A disabled button: drawn in the disabled grey while the pointer is over
// it, never shaded, never pressed, silent.
TEST_F(DialogTest, ADisabledButtonNeverShadesNeverPressesAndPlaysNothing) {
    ImVec2 const at(120, 120);
    // Draws one frame of the button and returns whether it was pressed, whether the disabled grey
    // was used and whether a hovered or pressed shade was.
    auto draw = [&](bool enabled) {
        bool pressed = false;
        std::vector<ImU32> colours;
        frame([&] {
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            ImGui::SetNextWindowSize(ImVec2(300, 100));
            ImGui::Begin("buttons", nullptr, ImGuiWindowFlags_NoDecoration);
            ImDrawList* const list = ImGui::GetWindowDrawList();
            // The window has put its own vertices in the list by now; counting from here keeps
            // their colours out of the check.
            int const first = list->VtxBuffer.Size;
            ImGui::SetCursorScreenPos(ImVec2(100, 100));
            pressed = classicButton(ui.painter(), "Build##slot", ImVec2(180, 28), ButtonStyle::Plain, false, enabled);
            for (int i = first; i < list->VtxBuffer.Size; ++i) colours.push_back(list->VtxBuffer[i].col);
            ImGui::End();
        });
        auto has = [&](ImU32 colour) { return std::find(colours.begin(), colours.end(), colour) != colours.end(); };
        return std::tuple(pressed, has(kDisabledColor), has(kButtonHoveredColor) || has(kButtonPressedColor));
    };
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(at.x, at.y);
    // The window is new in this frame, so the pointer is not yet known to be over it. The result
    // is dropped and the next frame is the one checked.
    draw(false);
    auto const [hoverPressed, hoverGrey, hoverShaded] = draw(false);
    EXPECT_FALSE(hoverPressed);
    EXPECT_TRUE(hoverGrey);
    EXPECT_FALSE(hoverShaded);
    // Press and release go through separate frames, so both the held state and the moment a press
    // would count are looked at.
    io.AddMouseButtonEvent(0, true);
    auto const [downPressed, downGrey, downShaded] = draw(false);
    io.AddMouseButtonEvent(0, false);
    auto const [upPressed, upGrey, upShaded] = draw(false);
    EXPECT_FALSE(downPressed || upPressed);
    EXPECT_FALSE(downShaded || upShaded);
    EXPECT_TRUE(sounds.empty());

    // The same pointer over an enabled one shades and presses it.
    auto const [enabledHover, enabledGrey, enabledShaded] = draw(true);
    EXPECT_FALSE(enabledGrey);
    EXPECT_TRUE(enabledShaded);
    io.AddMouseButtonEvent(0, true);
    draw(true);
    io.AddMouseButtonEvent(0, false);
    // The press is reported in the frame of the release, so the result of the frame with the
    // button down is not used.
    EXPECT_TRUE(std::get<0>(draw(true)));
    EXPECT_TRUE(sounds.empty()) << "a button alone plays nothing; its dialog does";
}

TEST_F(DialogTest, ALabelTooLongIsCutAndTheButtonKeepsItsSize) {
    script::setItemRecording(true);
    for (int shown = 0; shown < 2; ++shown) {
        frame([&] {
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            ImGui::SetNextWindowSize(ImVec2(300, 100));
            ImGui::Begin("buttons", nullptr, ImGuiWindowFlags_NoDecoration);
            classicButton(ui.painter(), "Decommission the whole fleet##long", ImVec2(60, 28));
            classicButton(ui.painter(), "Go", ImVec2(60, 28));
            ImGui::End();
            // Comes after the drawing, so the frame's records are complete when it is called. The
            // lists read below hold one frame: two tags, though two frames drew two buttons each.
            script::beginItemFrame();
        });
    }
    std::vector<script::UiItem> const items = script::recordedItems();
    std::vector<script::UiItem> const tags = script::recordedTags();
    script::setItemRecording(false);
    // The item keeps the whole label, including the id after ##, while the tag below has just the
    // part that is shown.
    auto const button = std::find_if(items.begin(), items.end(), [](script::UiItem const& item) {
        return item.text == "Decommission the whole fleet##long";
    });
    ASSERT_NE(button, items.end());
    EXPECT_EQ(button->rect.right - button->rect.left, 60);
    EXPECT_EQ(button->rect.bottom - button->rect.top, 28);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].text, "Decommission the whole fleet") << "the shown part, whole";
    // The flags are compared as a whole, so another flag beside the cut one would fail too. The
    // short label on a button of the same size has none.
    EXPECT_EQ(tags[0].flags, script::kTagCut) << "cut to fit, and fitting";
    EXPECT_EQ(tags[1].text, "Go");
    EXPECT_EQ(tags[1].flags, 0u);
}

TEST_F(DialogTest, TheScenarioTextButtonOfTheLargeDialogs) {
    struct Case {
        DialogSize kind;
        bool available;
        bool shown;
    };
    // Both conditions must hold: the context has a scenario text, and the kind is one that carries
    // the button. Tall and TallScenario share a size but differ in this.
    Case const cases[] = {
        {DialogSize::Standard, true, true},      {DialogSize::Standard, false, false},
        {DialogSize::Tall, true, false},         {DialogSize::TallScenario, true, true},
        {DialogSize::Narrow, true, false},
    };
    for (Case const& c : cases) {
        ui.scenarioTextAvailable = c.available;
        script::setItemRecording(true);
        for (int shown = 0; shown < 2; ++shown) {
            frame([&] {
                { Dialog const dialog(ui, "Scenario###scenario", c.kind, 190); }
                // The inner braces end the dialog first, so its items are recorded before the
                // frame's records are closed.
                script::beginItemFrame();
            });
        }
        std::vector<script::UiItem> const items = script::recordedItems();
        script::setItemRecording(false);
        bool const shown = std::any_of(items.begin(), items.end(),
                                       [](script::UiItem const& item) { return item.text == "scenario-t"; });
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.kind) << " " << c.available;
    }

    // Pressed: its sound and the context's request.
    ui.scenarioTextAvailable = true;
    ClassicRect const rect = dialogRect(DialogSize::Standard);
    // On this layout the point is 122 + 756 = 878 and 146 + 18 = 164.
    ImVec2 const at = ui.painter().toScreen(rect.left + 756, rect.top + 18);
    ImGuiIO& io = ImGui::GetIO();
    auto draw = [&] { frame([&] { Dialog dialog(ui, "Scenario###scenario", DialogSize::Standard, 190); }); };
    io.AddMousePosEvent(at.x, at.y);
    draw();
    io.AddMouseButtonEvent(0, true);
    draw();
    // Holding the button down is not yet a request; it is made when the button is let go over it.
    EXPECT_FALSE(ui.openScenarioText);
    io.AddMouseButtonEvent(0, false);
    draw();
    EXPECT_TRUE(ui.openScenarioText);
    // The table above presses nothing, so this one sound comes from the click.
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
}

TEST_F(DialogTest, TheSizeKindsOnBothLayouts) {
    struct Case {
        bool small;
        DialogSize kind;
        ClassicRect rect;
    };
    // The rectangles are left, top, right, bottom, centred on the screen with halves cut: Standard
    // is 780 x 475, so its top is (768 - 475) / 2 = 146.5, taken as 146. On the small layout Tall
    // gets the size of Standard, since 668 would not fit a height of 600. A kind outside the enum,
    // 7 here, gives an empty rectangle in the middle.
    Case const cases[] = {
        {false, DialogSize::Standard, {122, 146, 902, 621}},
        {false, DialogSize::Tall, {122, 50, 902, 718}},
        {false, DialogSize::TallScenario, {122, 50, 902, 718}},
        {false, DialogSize::Narrow, {312, 114, 712, 654}},
        {false, DialogSize::Portrait, {242, 54, 782, 714}},
        {false, DialogSize::Small, {302, 289, 722, 479}},
        {false, DialogSize::Full, {0, 0, 1024, 768}},
        {false, static_cast<DialogSize>(7), {512, 384, 512, 384}},
        {true, DialogSize::Standard, {10, 62, 790, 537}},
        {true, DialogSize::Tall, {10, 62, 790, 537}},
        {true, DialogSize::Narrow, {200, 30, 600, 570}},
        {true, DialogSize::Portrait, {130, 10, 670, 590}},
        {true, DialogSize::Small, {190, 205, 610, 395}},
        {true, DialogSize::Full, {0, 0, 800, 600}},
    };
    for (Case const& c : cases) {
        // Must come before dialogRect, which takes the layout from this global setting and not
        // from an argument.
        setSmallScreenLayout(c.small);
        ClassicRect const rect = dialogRect(c.kind);
        EXPECT_EQ(rect, c.rect) << c.small << " " << static_cast<int>(c.kind) << ": " << rect.left << ", " << rect.top
                                << ", " << rect.right << ", " << rect.bottom;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
