#pragma once
// The classic window: a Dear ImGui window without decorations at its place
// on the classic screen, drawn as the classic frame, with a content area on
// the left and a column of classic buttons on the right whose last slot
// holds the bottom button ("Close"). One dialog per window and frame: the
// constructor begins the Dear ImGui window (even when it is not shown) and
// the destructor ends it.
//
// Use: construct; when visible, content() and its items, buttons(), the
// slot buttons, then bottomButton() or closeButton(); the window closes on
// the frame the bottom button returns true.

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/painter.h"
#include "client/textures/picture.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

enum class DialogSize : std::uint8_t {
    Standard = 0,      // 780 x 475
    Tall = 1,          // 780 x the tall dialog height of the layout
    TallScenario = 2,  // as Tall, with the scenario text button at any height
    Narrow = 3,        // 400 x 540
    Portrait = 4,      // 540 x 660
    Small = 5,         // 420 x 190
    Full = 6,          // the whole classic screen
};

// The rectangle of a size kind on the current classic layout, centred and
// in whole classic pixels; heights are capped 20 short of the layout's,
// but for Full. An unknown kind is an empty rectangle.
[[nodiscard]] ClassicRect dialogRect(DialogSize kind);

// The slots' distance and button height of a column `height` classic
// pixels high that held `slots` slots (the bottom one included) in the
// previous frame: 31 and 28 while they fit, squeezed otherwise.
struct SlotSpacing {
    float pitch = 31;
    float buttonHeight = 28;
};
[[nodiscard]] SlotSpacing slotSpacing(std::int32_t slots, float dialogHeight) noexcept;

// The span of the column (from its top, classic pixels) tiled with the
// filler below a bottom button at `buttonY` in a column whose room above
// the bottom slot is `room`; none when the column is narrower than 150 or
// the span is 40 or less.
struct FillerSpan {
    float top = 0;
    float bottom = 0;
};
[[nodiscard]] std::optional<FillerSpan> fillerSpan(float columnWidth, float buttonY, float room) noexcept;

class Dialog {
public:
    // An in-game dialog of a size kind.
    Dialog(UiContext& ui, char const* title, DialogSize kind, float columnWidth, bool contentBox = true);
    // An in-game dialog of an explicit classic size, centred on the layout,
    // with its content box.
    Dialog(UiContext& ui, char const* title, ImVec2 size, float columnWidth);
    // A front screen's dialog, with its content box and no UI context.
    Dialog(Painter const& painter, char const* title, DialogSize kind, float columnWidth);
    ~Dialog();

    Dialog(Dialog const&) = delete;
    Dialog& operator=(Dialog const&) = delete;

    // Begins the content child; `right` <= 0: up to the column (or the
    // frame's right when there is none).
    void content(float right = 0);
    // Begins the button column.
    void buttons();

    bool slotButton(std::string_view label, ButtonStyle style, bool checked, bool enabled);
    bool button(std::string_view label, bool enabled = true);
    bool toggleButton(std::string_view label, bool selected, bool enabled = true);
    bool checkButton(std::string_view label, bool checked, bool enabled = true);
    // The cargo windows' step toggles, "Move One" to "Move All" (without
    // "Move Hundred" unless asked), the current one pressed: true when a
    // press changed `step`. Defined with the ship windows' lists.
    bool stepButtons(int& step, bool withHundred);
    // Skips `count` slots; the screen position of the first.
    ImVec2 reserveSlots(std::int32_t count);
    void emptySlot();

    // The bottom slot's button; true on the frame it is pressed or its key
    // closes the dialog (Escape, and Enter for "Close").
    bool bottomButton(bool enabled, std::string_view label);
    bool closeButton() { return bottomButton(true, "Close"); }

    // A text in the current font at (x, 12) of the frame, and a 16-pixel
    // picture at (x, 9).
    void headerText(float x, ImU32 colour, std::string_view text);
    void headerIcon(float x, Picture const& picture);

    // Ends the content or button child when one is open.
    void endChild();

    Painter painter;
    UiContext* ui = nullptr;
    ClassicRect rect;
    bool visible = false;
    bool keepOpen = true;
    bool closedByKey = false;
    bool childOpen = false;
    bool columnOpen = false;
    float columnWidth = 0;
    std::int32_t slot = 0;
    float pitch = 31;
    float buttonHeight = 28;

private:
    void open(char const* title, bool contentBox);
    void inGame(bool anyHeightForScenario);
    void scenarioTextButton(bool anyHeight);
    void slotCursor();

    ImDrawList* frameList_ = nullptr;
};

}  // namespace vastrel::client::classic
