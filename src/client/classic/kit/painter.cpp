#include "client/classic/kit/painter.h"

#include "client/classic/kit/classic_palette.h"
#include "client/script/ui_items.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {

float Painter::lineThickness() const noexcept { return std::max(std::floor(scale), 1.0f) / pixelsPerPoint; }

void Painter::heading(std::string_view text) const {
    ImGui::PushFont(fonts != nullptr ? fonts->button : nullptr, 17 * uiScale());
    ImGui::PushStyleColor(ImGuiCol_Text, kHeadingColor);
    // A heading wider than its column goes on over two lines rather than
    // losing its end to the column's edge.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

}  // namespace vastrel::client::classic
