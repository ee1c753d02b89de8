#include "client/classic/kit/fitted_text.h"

#include "client/classic/kit/painter.h"
#include "client/script/ui_items.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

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

// The text measured no further than `limit` points: names come from files
// and peers and may be megabytes long, and no room on a screen needs more
// than its own width measured.
struct Bounded {
    ImVec2 size;               // the whole text's when `whole`
    std::size_t consumed = 0;  // bytes measured before the limit was reached
    bool whole = false;        // the limit was never reached
};

Bounded measureWithin(ImFont* font, float size, std::string_view text, float limit) {
    char const* remaining = nullptr;
    Bounded bounded;
    bounded.size = font->CalcTextSizeA(size, limit, 0, text.data(), text.data() + text.size(), &remaining);
    bounded.consumed = static_cast<std::size_t>(remaining - text.data());
    bounded.whole = bounded.consumed == text.size();
    return bounded;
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

// The start of the code point holding byte `at`.
std::size_t codePointStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && isContinuationByte(text[at])) --at;
    return at;
}

// The last byte a beginning that can fit may end before: no further than
// what fits of the text, less its last code point when the whole text was
// measured.
std::size_t lastCut(std::string_view text, Bounded const& within) {
    std::size_t last = within.consumed;
    if (last >= text.size()) {
        last = text.size();
        while (last > 0 && isContinuationByte(text[last - 1])) --last;
        if (last > 0) --last;
        while (last > 0 && isContinuationByte(text[last])) --last;
    }
    return last;
}

// The longest code point start up to `last` whose cut `fits`, found by
// halving the bytes (a longer beginning is never narrower), so that no list
// of the starts is made; 0 when none fits.
template <typename Fits>
std::size_t longestFitting(std::string_view text, std::size_t last, Fits const& fits) {
    std::size_t low = 0;  // a byte whose code point start is the best known cut
    std::size_t high = std::min(last, text.size()) + 1;
    while (high - low > 1) {
        std::size_t const middle = low + (high - low) / 2;
        std::size_t const start = codePointStart(text, middle);
        // A byte of the best known cut's own code point fits as it does.
        if (start == codePointStart(text, low) || fits(start)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return codePointStart(text, low);
}

std::size_t withoutEndBlanks(std::string_view text, std::size_t n) {
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

}  // namespace

std::string ellipsize(float scale, ImFont* font, float size, std::string_view text, float width) {
    if (font == nullptr) font = ImGui::GetFont();
    float const divisor = scale > 0 ? scale : 1;
    auto fits = [&](std::string_view candidate) {
        return measure(font, size, candidate).x / divisor <= width + kFitSlack;
    };
    // Past this many points no beginning of the text fits.
    float const limit = std::max(width + kFitSlack, 0.0f) * divisor * 1.001f + 1;
    Bounded const within = measureWithin(font, size, text, limit);
    if (within.whole && within.size.x / divisor <= width + kFitSlack) return std::string(text);

    std::string result;
    std::size_t const n = longestFitting(text, lastCut(text, within), [&](std::size_t at) {
        result.assign(text.substr(0, at));
        result += kThreeStops;
        return fits(result);
    });
    result.assign(text.substr(0, n));
    result += kThreeStops;
    return result;
}

FitResult fitText(ImFont* font, float size, float minSize, float step, std::string_view text, float width,
                  float maxSize) {
    FitResult result;
    fitTextInto(result, font, size, minSize, step, text, width, maxSize);
    return result;
}

void fitTextInto(FitResult& result, ImFont* font, float size, float minSize, float step, std::string_view text,
                 float width, float maxSize) {
    if (font == nullptr) font = ImGui::GetFont();
    result.cut = false;
    result.fontSize = size;
    if (maxSize > 0 && maxSize < size) result.fontSize = std::max(maxSize, minSize);
    if (width <= 0) {
        result.text.assign(text);
        result.measured = measure(font, result.fontSize, text);
        return;
    }
    auto fits = [width](ImVec2 measured) { return measured.x <= width + kFitSlack; };

    // A text wider than this at the start size shrinks straight to the
    // minimum below, so no more of it needs measuring.
    float const wholeLimit =
        minSize > 0 ? std::max(width * result.fontSize / minSize, width + kFitSlack) * 1.001f + 1 : FLT_MAX;
    Bounded within = measureWithin(font, result.fontSize, text, wholeLimit);
    if (within.whole && fits(within.size)) {
        result.text.assign(text);
        result.measured = within.size;
        return;
    }

    float const proportional = within.whole ? width * result.fontSize / within.size.x : 0;
    result.fontSize = std::max(proportional, minSize);
    within = measureWithin(font, result.fontSize, text, wholeLimit);
    while (result.fontSize > minSize && !(within.whole && fits(within.size))) {
        // A step of nothing would never end: straight to the minimum.
        result.fontSize = step > 0 ? std::max(result.fontSize - step, minSize) : minSize;
        within = measureWithin(font, result.fontSize, text, wholeLimit);
    }
    if (within.whole && fits(within.size)) {
        result.text.assign(text);
        result.measured = within.size;
        return;
    }

    // Cut: the longest beginning, its end blanks dropped, that fits with the
    // ellipsis; the ellipsis alone when none does.
    std::string_view const ellipsis = font->IsGlyphInFont(0x2026) ? kEllipsis : kThreeStops;
    Bounded const room = measureWithin(font, result.fontSize, text, width + kFitSlack + 1);
    // Each beginning is tried in the result's own text, whose room is kept.
    std::size_t const n = longestFitting(text, lastCut(text, room), [&](std::size_t at) {
        std::size_t const kept = withoutEndBlanks(text, at);
        if (kept == 0) return true;  // as short as a cut gets
        result.text.assign(text.substr(0, kept));
        result.text += ellipsis;
        return fits(measure(font, result.fontSize, result.text));
    });
    result.text.assign(text.substr(0, withoutEndBlanks(text, n)));
    result.text += ellipsis;
    result.measured = measure(font, result.fontSize, result.text);
    result.cut = true;
}

FitResult fitTextForPainter(Painter const& painter, ImFont* font, float size, std::string_view text, float width,
                            float maxSize, bool useTextScale) {
    FitResult result;
    fitTextForPainterInto(result, painter, font, size, text, width, maxSize, useTextScale);
    return result;
}

void fitTextForPainterInto(FitResult& result, Painter const& painter, ImFont* font, float size, std::string_view text,
                           float width, float maxSize, bool useTextScale) {
    float const uiScale = painter.uiScale();
    float const base = size * uiScale;
    float const start = useTextScale ? base * painter.textScale : base;
    float const step = std::max(uiScale / 4, 0.25f);
    fitTextInto(result, font, start, std::min(base, start), step, text, width, maxSize);
}

FitResult drawFittedText(Painter const& painter, ImDrawList* drawList, ImFont* font, float size, ImVec2 position,
                         float width, ImU32 colour, std::string_view text, float align, float maxSize,
                         bool useTextScale) {
    FitResult result;
    drawFittedTextInto(result, painter, drawList, font, size, position, width, colour, text, align, maxSize,
                       useTextScale);
    return result;
}

void drawFittedTextInto(FitResult& result, Painter const& painter, ImDrawList* drawList, ImFont* font, float size,
                        ImVec2 position, float width, ImU32 colour, std::string_view text, float align,
                        float maxSize, bool useTextScale) {
    fitTextForPainterInto(result, painter, font, size, text, width, maxSize, useTextScale);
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
    FitResult result;
    fitStringInto(result, text, width);
    return {std::move(result.text), result.cut};
}

void fitStringInto(FitResult& result, std::string_view text, float width) {
    float const size = ImGui::GetFontSize();
    fitTextInto(result, nullptr, size, size, 1, text, std::max(width, 1.0f));
}

std::string drawEllipsized(ImDrawList* drawList, float scale, ImFont* font, float size, ImVec2 position, float width,
                           ImU32 colour, std::string_view text) {
    if (drawList == nullptr) drawList = ImGui::GetWindowDrawList();
    if (font == nullptr) font = ImGui::GetFont();
    std::string shown = ellipsize(scale, font, size, text, width);
    drawList->AddText(font, size, position, colour, shown.data(), shown.data() + shown.size());
    float const ratio = scale > 0 ? scale : 1;
    tooltipIfShortened(drawList, position, ImVec2(position.x + width * ratio, position.y + size), shown, text);
    return shown;
}

void tooltipIfShortened(ImDrawList const* drawList, ImVec2 min, ImVec2 max, std::string_view shown,
                        std::string_view whole) {
    if (shown == whole) return;
    if (drawList == nullptr) drawList = ImGui::GetWindowDrawList();
    if (ImGui::IsMouseHoveringRect(min, max, false) && drawListHovered(drawList)) showTooltip(whole);
}

void tooltipIf(bool condition, std::string_view text) {
    if (condition && ImGui::IsItemHovered()) showTooltip(text);
}

}  // namespace vastrel::client::classic
