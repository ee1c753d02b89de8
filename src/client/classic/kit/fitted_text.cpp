#include "client/classic/kit/fitted_text.h"

#include "client/classic/kit/painter.h"
#include "client/script/ui_items.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {
namespace {

// Within a hundredth of a point counts as fitting: sizes scaled back and
// forth rarely land exactly.
constexpr float kFitSlack = 0.01f;
// A drawn text overflows its room by more than half a point.
constexpr float kOverflowSlack = 0.5f;

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
constexpr std::string_view kThreeStops = "...";

ImVec2 measure(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void showTooltip(std::string_view text) {
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::EndTooltip();
}

// The draw list belongs to the window tree under the mouse: the
// background's while no window is hovered, a window's while the hovered
// window and the one being drawn share their root.
bool drawListHovered(ImDrawList const* drawList) {
    ImGuiContext const& g = *ImGui::GetCurrentContext();
    if (drawList == ImGui::GetBackgroundDrawList()) return g.HoveredWindow == nullptr;
    return g.HoveredWindow != nullptr && g.CurrentWindow != nullptr &&
           g.HoveredWindow->RootWindow == g.CurrentWindow->RootWindow;
}

}  // namespace

std::string ellipsize(float scale, ImFont* font, float size, std::string_view text, float width) {
    if (font == nullptr) font = ImGui::GetFont();
    float const divisor = scale > 0 ? scale : 1;
    auto fits = [&](std::string_view candidate) {
        return measure(font, size, candidate).x / divisor <= width + kFitSlack;
    };
    if (fits(text)) return std::string(text);
    std::string result;
    std::size_t n = text.size();
    while (n > 0) {
        while (n > 0 && isContinuationByte(text[n - 1])) --n;
        if (n > 0) --n;
        result.assign(text.substr(0, n));
        result += kThreeStops;
        if (fits(result)) return result;
    }
    return std::string(kThreeStops);
}

FitResult fitText(ImFont* font, float size, float minSize, float step, std::string_view text, float width,
                  float maxSize) {
    if (font == nullptr) font = ImGui::GetFont();
    FitResult result;
    result.fontSize = size;
    if (maxSize > 0 && maxSize < size) result.fontSize = std::max(maxSize, minSize);
    result.text = std::string(text);
    result.measured = measure(font, result.fontSize, text);
    auto fits = [width](ImVec2 measured) { return measured.x <= width + kFitSlack; };
    if (width <= 0 || fits(result.measured)) return result;

    result.fontSize = std::max(width * result.fontSize / result.measured.x, minSize);
    result.measured = measure(font, result.fontSize, text);
    while (result.fontSize > minSize && !fits(result.measured)) {
        // A step of nothing would never end: straight to the minimum.
        result.fontSize = step > 0 ? std::max(result.fontSize - step, minSize) : minSize;
        result.measured = measure(font, result.fontSize, text);
    }
    if (fits(result.measured)) return result;

    std::string_view const ellipsis = font->IsGlyphInFont(0x2026) ? kEllipsis : kThreeStops;
    std::size_t n = text.size();
    for (;;) {
        // One whole code point off the end, then the blanks before it.
        while (n > 0 && isContinuationByte(text[n - 1])) --n;
        if (n > 0) --n;
        while (n > 0 && text[n - 1] == ' ') --n;
        result.text.assign(text.substr(0, n));
        result.text += ellipsis;
        result.measured = measure(font, result.fontSize, result.text);
        if (fits(result.measured) || n == 0) break;
    }
    result.cut = true;
    return result;
}

FitResult fitTextForPainter(Painter const& painter, ImFont* font, float size, std::string_view text, float width,
                            float maxSize, bool useTextScale) {
    float const uiScale = painter.uiScale();
    float const base = size * uiScale;
    float const start = useTextScale ? base * painter.textScale : base;
    float const step = std::max(uiScale / 4, 0.25f);
    return fitText(font, start, std::min(base, start), step, text, width, maxSize);
}

FitResult drawFittedText(Painter const& painter, ImDrawList* drawList, ImFont* font, float size, ImVec2 position,
                         float width, ImU32 colour, std::string_view text, float align, float maxSize,
                         bool useTextScale) {
    FitResult result = fitTextForPainter(painter, font, size, text, width, maxSize, useTextScale);
    if (drawList == nullptr) drawList = ImGui::GetWindowDrawList();
    ImFont* const drawn = font != nullptr ? font : ImGui::GetFont();
    float const x = align * std::max(0.0f, width - result.measured.x) + position.x;
    drawList->AddText(drawn, result.fontSize, ImVec2(std::floor(x + 0.5f), std::floor(position.y + 0.5f)), colour,
                      result.text.data(), result.text.data() + result.text.size());

    bool const doesNotFit = result.measured.x > width + kOverflowSlack ||
                            (maxSize > 0 && maxSize + kOverflowSlack < result.measured.y);
    script::recordTag(text, ImVec2(x, position.y), ImVec2(x + result.measured.x, position.y + result.measured.y),
                      doesNotFit, result.cut);

    if (result.cut) {
        ImVec2 const max(position.x + width, position.y + result.measured.y);
        if (ImGui::IsMouseHoveringRect(position, max, false) && drawListHovered(drawList)) showTooltip(text);
    }
    return result;
}

void fittedText(std::string_view text, float width, ImU32 colour) {
    if (width <= 0) width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    if (colour == 0) colour = ImGui::GetColorU32(ImGuiCol_Text);
    float const size = ImGui::GetFontSize();
    FitResult const result = fitText(nullptr, size, size, 1, text, width);
    ImVec2 const position = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), size, position, colour, result.text.data(),
                                        result.text.data() + result.text.size());
    script::recordTag(text, position, ImVec2(position.x + result.measured.x, position.y + result.measured.y),
                      result.measured.x > width + kOverflowSlack, result.cut);
    ImGui::Dummy(ImVec2(result.measured.x, ImGui::GetTextLineHeight()));
    tooltipIf(result.cut, text);
}

std::pair<std::string, bool> fitString(std::string_view text, float width) {
    float const size = ImGui::GetFontSize();
    FitResult result = fitText(nullptr, size, size, 1, text, std::max(width, 1.0f));
    return {std::move(result.text), result.cut};
}

void tooltipIf(bool condition, std::string_view text) {
    if (condition && ImGui::IsItemHovered()) showTooltip(text);
}

}  // namespace vastrel::client::classic
