// The value steppers and text fields of a menu window. The text fields
// edit the caller's string itself, which grows as the user types.
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/list_widgets.h"
#include "client/script/ui_items.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vastrel::client::classic {
namespace {

// Lets the user edit numbers and strings inside boxes that the menu outlines itself. Each field
// first draws its outline, then puts an ImGui input one unit inside it, with ImGui's own frame
// made transparent by BareFrame. A stepper works on the caller's number through a left arrow, a
// typed entry and a right arrow, in that order, and reports whether the number ended up different.
// The text boxes write straight into the caller's string, which must stay alive during the call.
constexpr std::uint32_t kFrameRgb = 0x647EC7;     // (100, 126, 199)
constexpr std::uint32_t kDisabledRgb = 0x2D2D2D;  // (45, 45, 45)
constexpr ImVec4 kTransparent(0, 0, 0, 0);

float uiScaleOf(MenuContext const& context) { return context.scale / context.pixelsPerPoint; }

// A maximum below the minimum counts as the minimum: with a range from 5 to 3, every value becomes
// 5.
std::int64_t clampTo(std::int64_t value, NumberRange const& range) {
    return std::max(range.minimum, std::min(value, std::max(range.maximum, range.minimum)));
}

// Frame background and border transparent, for the fields drawn in a box
// of their own.
class BareFrame {
public:
    BareFrame() {
        ImGui::PushStyleColor(ImGuiCol_FrameBg, kTransparent);
        ImGui::PushStyleColor(ImGuiCol_Border, kTransparent);
    }
    // The 2 must match the pushes above. ImGui's colours form a stack, so a colour pushed while
    // this object lives has to be popped before it goes.
    ~BareFrame() { ImGui::PopStyleColor(2); }
    // A copy would pop the same two colours a second time.
    BareFrame(BareFrame const&) = delete;
    BareFrame& operator=(BareFrame const&) = delete;
};

}  // namespace

// ImGui's buffer size counts the closing zero, hence capacity + 1. The resize flag is added here
// because the callback is what lets the string outgrow that capacity. The width is in window
// points.
bool menuTextField(char const* id, std::string& text, float width, ImGuiInputTextFlags flags) {
    ImGui::SetNextItemWidth(width);
    return ImGui::InputText(id, text.data(), text.capacity() + 1, flags | ImGuiInputTextFlags_CallbackResize,
                            resizeStringCallback, &text);
}

bool menuMultiLineTextField(char const* id, std::string& text, ImVec2 size) { return inputMultiline(id, text, size); }

bool MenuWindow::valueStepper(char const* id, ImVec2 p, float width, std::int64_t& value, NumberRange const& range,
                              std::string_view shown, bool enabled, std::int32_t decimals) const {
    float const s = uiScaleOf(context);
    Painter const painter = context.painter();
    std::int64_t const before = value;
    // The inner ids are the same in every stepper; only this id keeps two steppers in one window
    // apart.
    ImGui::PushID(id);
    setCursor(p);
    if (flatButton(painter, "##less", Glyph::Left, ImVec2(20, 20), enabled)) {
        value = stepNumber(value, range, false);
    }
    // With a width of 60 the outline runs from p.x + 24 to p.x + 84 and the right arrow starts at
    // p.x + 89, leaving 4 units free on either side.
    outline(ImVec2(p.x + 24, p.y), ImVec2(p.x + 24 + width, p.y + 19), enabled ? kFrameRgb : kDisabledRgb);

    setCursor(ImVec2(p.x + 25, p.y + 1));
    {
        // The inner block ends BareFrame before the right arrow is drawn, so the arrow gets the
        // normal colours.
        BareFrame const bare;
        ImGui::PushStyleColor(ImGuiCol_Text, enabled ? ImVec4(1, 1, 1, 1) : ImVec4(96 / 255.0f, 96 / 255.0f,
                                                                                   96 / 255.0f, 1));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4 * s, 2.5f * s));
        ImGui::SetNextItemWidth((width - 1) * s);
        ImGui::BeginDisabled(!enabled);
        // Filled anew from shown in each frame, with at most 31 characters so that a zero remains
        // at the end. While the field is being edited ImGui keeps the typed text itself, so this
        // does not overwrite it.
        std::array<char, 32> buffer{};
        std::memcpy(buffer.data(), shown.data(), std::min<std::size_t>(shown.size(), buffer.size() - 1));
        bool const entered = ImGui::InputText("##value", buffer.data(), buffer.size(),
                                              ImGuiInputTextFlags_EnterReturnsTrue |
                                                  ImGuiInputTextFlags_AutoSelectAll);
        script::recordLastItem(id);
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor();
        // Only Enter takes the entry over. Text that does not parse leaves the value alone, and a
        // number outside the range is moved to its nearer end: 50 becomes 10 when the maximum is
        // 10.
        if (entered && enabled) {
            if (std::optional<std::int64_t> const typed = parseNumber(buffer.data(), decimals)) {
                value = clampTo(*typed, range);
            }
        }
    }

    setCursor(ImVec2(p.x + 29 + width, p.y));
    if (flatButton(painter, "##more", Glyph::Right, ImVec2(20, 20), enabled)) {
        value = stepNumber(value, range, true);
    }
    ImGui::PopID();
    return value != before;
}

// What true means depends on the flags: an edit by default, the Enter key with EnterReturnsTrue.
bool MenuWindow::textBox(char const* id, ImVec2 a, ImVec2 b, std::string& text, ImGuiInputTextFlags flags,
                         bool enabled) const {
    float const s = uiScaleOf(context);
    outline(a, b, enabled ? kFrameRgb : kDisabledRgb);
    setCursor(ImVec2(a.x + 1, a.y + 1));
    BareFrame const bare;
    // Centres a text line of 13 units: a box with b.y - a.y = 19 has 18 units inside, which gives
    // a padding of 2.5.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4 * s, (b.y - a.y - 1 - 13) / 2 * s));
    ImGui::BeginDisabled(!enabled);
    bool const result = menuTextField(id, text, (b.x - a.x - 1) * s, flags);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    return result;
}

bool MenuWindow::multiLineTextBox(char const* id, ImVec2 a, ImVec2 b, std::string& text) const {
    float const s = uiScaleOf(context);
    outline(a, b, kFrameRgb);
    setCursor(ImVec2(a.x + 1, a.y + 1));
    BareFrame const bare;
    // The input fills the inside of the outline: corners 200 units apart leave 199.
    return menuMultiLineTextField(id, text, ImVec2((b.x - a.x - 1) * s, (b.y - a.y - 1) * s));
}

}  // namespace vastrel::client::classic
