/*
 * Lays out a dialog's button column inside one Dear ImGui child window. buttons() opens the child
 * and resets the slot counter, each slot call places itself at slot times pitch and advances the
 * counter, and bottomButton() finishes the column. The pitch has to be known before the first
 * button is drawn, so it comes from the slot count that bottomButton() stored under the child's id
 * in the previous frame. A column that gains or loses slots is therefore respaced one frame late.
 */
#include "client/classic/kit/dialog.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace vastrel::client::classic {
namespace {

constexpr float kPitch = 31;
constexpr float kButtonHeight = 28;
// Slots drawn above the bottom button at most, empty ones filling the gap.
constexpr std::int32_t kMostFilledSlots = 13;
constexpr float kFillerColumn = 150;
constexpr float kLeastFiller = 40;
constexpr char const* kFiller = "Pictures/Game/Screens/1024X768/RightFiller.bmp";

// Per button column (the id of "##slots" inside it): the slots it used in
// the previous frame, bottom slot included.
std::unordered_map<ImGuiID, std::int32_t>& slotCounts() {
    static std::unordered_map<ImGuiID, std::int32_t> counts;
    return counts;
}

// Tiles the picture at its own size over the rectangle from its top-left
// corner, the last row and column cut with their texture coordinates.
void tile(ImDrawList* list, Picture const& picture, ImVec2 min, ImVec2 max, float u) {
    float const tileW = picture.width * u;
    float const tileH = picture.height * u;
    // A zero step would keep the loops below from ever ending.
    if (tileW <= 0 || tileH <= 0) return;
    for (float y = min.y; y < max.y; y += tileH) {
        float const h = std::min(tileH, max.y - y);
        for (float x = min.x; x < max.x; x += tileW) {
            float const w = std::min(tileW, max.x - x);
            // A cut tile shows a cut part of the texture instead of a squeezed whole: 100 points
            // of picture over 150 points of width give one full tile, then one 50 wide with half
            // the texture's span.
            ImVec2 const uv1(picture.left + (picture.right - picture.left) * (w / tileW),
                             picture.top + (picture.bottom - picture.top) * (h / tileH));
            list->AddImage(textureRef(picture), ImVec2(x, y), ImVec2(x + w, y + h), ImVec2(picture.left, picture.top),
                           uv1);
        }
    }
}

}  // namespace

SlotSpacing slotSpacing(std::int32_t slots, float dialogHeight) noexcept {
    SlotSpacing spacing;
    // One slot has no gap to shrink.
    if (slots > 1 && kPitch * static_cast<float>(slots - 1) + kButtonHeight > dialogHeight - 44) {
        // The 72 is the 44 of the test plus one full button. At height 475, 14 slots need 31 * 13
        // + 28 = 431 and just fit; 15 need 462, so the pitch becomes floor(403 / 14) = 28 and the
        // buttons 26 high.
        spacing.pitch = std::floor((dialogHeight - 72) / static_cast<float>(slots - 1));
        spacing.buttonHeight = std::min(spacing.pitch - 2, kButtonHeight);
    }
    return spacing;
}

std::optional<FillerSpan> fillerSpan(float columnWidth, float buttonY, float room) noexcept {
    // Starts one unsqueezed pitch below the button's top and ends where a button in the bottom
    // slot would end. With the button at 403 and a room of 628 the span is 434 to 656; with a room
    // of 403 it is negative and nothing is tiled.
    FillerSpan const span{buttonY + kPitch, room + kButtonHeight};
    if (columnWidth < kFillerColumn || span.bottom - span.top <= kLeastFiller) return std::nullopt;
    return span;
}

void Dialog::buttons() {
    // An open content child must end first, or the cursor position and the new child would belong
    // to it instead of the dialog's window.
    endChild();
    float const u = painter.uiScale();
    float const width = rect.right - rect.left;
    float const height = rect.bottom - rect.top;
    ImGui::SetCursorPos(ImVec2((width - 15 - columnWidth) * u, 35 * u));
    ImGui::BeginChild("##buttons", ImVec2(columnWidth * u, (height - 42) * u), ImGuiChildFlags_None,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoBackground);
    childOpen = true;
    columnOpen = true;
    slot = 0;
    // Looked up after BeginChild, because the id is seeded by the current window; bottomButton()
    // computes the same id inside the same child. A column not seen before counts as 0 slots and
    // gets the full spacing.
    auto const found = slotCounts().find(ImGui::GetID("##slots"));
    SlotSpacing const spacing = slotSpacing(found != slotCounts().end() ? found->second : 0, height);
    pitch = spacing.pitch;
    buttonHeight = spacing.buttonHeight;
}

void Dialog::slotCursor() { ImGui::SetCursorPos(ImVec2(0, static_cast<float>(slot) * pitch * painter.uiScale())); }

bool Dialog::slotButton(std::string_view label, ButtonStyle style, bool checked, bool enabled) {
    slotCursor();
    ++slot;
    bool const pressed = classicButton(painter, label, ImVec2(columnWidth, buttonHeight), style, checked, enabled);
    if (pressed) playKitSound("button");
    return pressed;
}

bool Dialog::button(std::string_view label, bool enabled) {
    return slotButton(label, ButtonStyle::Plain, false, enabled);
}

bool Dialog::toggleButton(std::string_view label, bool selected, bool enabled) {
    return slotButton(label, ButtonStyle::Toggle, selected, enabled);
}

bool Dialog::checkButton(std::string_view label, bool checked, bool enabled) {
    return slotButton(label, ButtonStyle::Check, checked, enabled);
}

ImVec2 Dialog::reserveSlots(std::int32_t count) {
    slotCursor();
    ImVec2 const at = ImGui::GetCursorScreenPos();
    // A negative count reserves nothing, so the counter can't move back over slots already used.
    slot += std::max(count, 0);
    return at;
}

void Dialog::emptySlot() {
    slotCursor();
    ++slot;
    painter.emptyBox(ImVec2(columnWidth, buttonHeight));
}

bool Dialog::bottomButton(bool enabled, std::string_view label) {
    // Callers without slot buttons may come straight here; the column is then opened and filled
    // with empty boxes.
    if (!columnOpen || !childOpen) buttons();
    float const u = painter.uiScale();
    float const room = ImGui::GetWindowHeight() / u - kButtonHeight - 2;
    std::int32_t const filled = std::min(static_cast<std::int32_t>(std::floor(room / pitch)), kMostFilledSlots);
    while (slot < filled) emptySlot();
    // Stored after the filling, so empty boxes count as slots too; the 1 is the bottom button,
    // which is not yet counted.
    slotCounts()[ImGui::GetID("##slots")] = slot + 1;

    // The button follows the last slot but never leaves the child. When this frame has more slots
    // than the spacing allowed for, it stays at the room's end and may cover some of them.
    float const y = std::min(room, static_cast<float>(slot) * pitch);
    ImGui::SetCursorPos(ImVec2(0, y * u));
    bool const clicked = classicButton(painter, label, ImVec2(columnWidth, buttonHeight), ButtonStyle::Plain, false,
                                       enabled);
    ImVec2 const buttonMin = ImGui::GetItemRectMin();
    ImVec2 const buttonMax = ImGui::GetItemRectMax();
    if (ui != nullptr && ui->tagging) {
        ui->tagArea(std::string(screenSlug(ui->currentScreen)) + ":close", buttonMin, buttonMax);
    }
    if (std::optional<FillerSpan> const span = fillerSpan(columnWidth, y, room);
        span && painter.textures != nullptr) {
        Picture const filler = painter.textures->picture(kFiller, false);
        if (!filler.empty()) {
            ImVec2 const column = ImGui::GetWindowPos();
            tile(ImGui::GetWindowDrawList(), filler, ImVec2(column.x, column.y + span->top * u),
                 ImVec2(column.x + columnWidth * u, column.y + span->bottom * u), u);
        }
    }
    ++slot;

    bool byKey = false;
    // A disabled button blocks the keys too, and a click wins over a key pressed in the same
    // frame.
    if (enabled && !clicked) {
        bool const enter = label == "Close" && (ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                                                ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false));
        // The key counts only when this window or a child of it has the focus and no text field,
        // active item or popup could be using it.
        byKey = (ImGui::IsKeyPressed(ImGuiKey_Escape, false) || enter) &&
                ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && !ImGui::GetIO().WantTextInput &&
                !ImGui::IsAnyItemActive() && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    }
    if (!clicked && !byKey) return false;
    keepOpen = false;
    // Only a click or a key gets this far, so no click means the key.
    closedByKey = !clicked;
    playKitSound("close");
    return true;
}

}  // namespace vastrel::client::classic
