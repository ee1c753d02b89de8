/*
 * Draws the text lines, list rows and badges that the Learn pages are built from, and works out
 * whether a tutorial can resume. Texts and rows are submitted to ImGui first and then recorded for
 * scripts from the last item's rectangle, so nothing may be submitted between the two. A row is
 * one selectable item with its texts painted over it through the draw list; the rectangle it
 * returns is what a badge is later placed by.
 */
#include "client/classic/windows/learn/learn_list_parts.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/script/ui_items.h"

#include <algorithm>
#include <cfloat>
#include <string>

namespace vastrel::client::classic::learn_lists {
namespace {

// The second line of a row: below the first, at least 18 classic pixels
// down.
float secondLineY(Painter const& painter) {
    float const s = painter.uiScale();
    // At scale 1 a 13 pixel font gives max(16, 18) = 18, and a 20 pixel font gives 23, so a larger
    // font pushes the second line down instead of overlapping the first.
    return std::max(ImGui::GetTextLineHeight() + 3 * s, 18 * s);
}

// Paints without submitting an item, so the row stays ImGui's last item. The end pointer is passed
// because a string_view need not end in a null.
void drawPlain(ImDrawList* list, ImVec2 at, ImU32 colour, std::string_view text) {
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at, colour, text.data(), text.data() + text.size());
}

}  // namespace

KeptPlace keptPlaceOf(learn::Lesson const& lesson) {
    KeptPlace place;
    if (lesson.kind != learn::LessonKind::Tutorial) return place;
    place.kept = lessonProgress(lesson.kind, lesson.id);
    // The resume check runs only on a place that exists, so a reason never appears without a kept
    // place.
    if (place.kept) place.reason = checkLessonResume(lesson, *place.kept);
    return place;
}

void plainText(std::string_view text, ImU32 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void wrappedText(std::string_view text, ImU32 colour) {
    // A wrap position of 0 wraps at the right edge of the content region; the push must be matched
    // by the pop.
    ImGui::PushTextWrapPos(0);
    plainText(text, colour);
    ImGui::PopTextWrapPos();
}

void bulletLine(std::string_view text) {
    bulletText(text);
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

ListRow listRow(Painter const& painter, bool selected, std::string_view item, std::string_view first,
                std::string_view second, std::string_view firstBadge) {
    float const s = painter.uiScale();
    // At scale 1 a 13 pixel font gives max(28, 34) = 34 pixels.
    float const height = std::max(2 * s + 2 * ImGui::GetTextLineHeight(), 34 * s);
    ListRow row;
    // Without AllowDoubleClick the Selectable would not report the second press, and
    // doubleClicked, which depends on clicked, could miss it.
    row.clicked = ImGui::Selectable("##row", selected, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, height));
    row.doubleClicked = row.clicked && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    script::recordLastItem(item);
    row.min = ImGui::GetItemRectMin();
    row.max = ImGui::GetItemRectMax();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The badge stands 6 classic pixels inside the row's right edge; the
    // title keeps as many again clear of it.
    float room = row.max.x - row.min.x - 4 * s - 6 * s;
    if (!firstBadge.empty()) room -= ImGui::CalcTextSize(firstBadge.data(), firstBadge.data() + firstBadge.size()).x + 6 * s;
    std::string const fitted = fitString(first, std::max(room, 1.0F)).first;
    drawPlain(list, ImVec2(row.min.x + 4 * s, row.min.y + 2 * s), kWhite, fitted);
    if (!second.empty()) {
        drawPlain(list, ImVec2(row.min.x + 4 * s, row.min.y + secondLineY(painter)), kGreyTextColor, second);
    }
    return row;
}

// Takes its position from the row's stored rectangle, so it can be called after other drawing, and
// twice for one row. The id in the recorded label tells apart equal badges, as in "Done:" followed
// by the lesson's id.
void rowBadge(Painter const& painter, ListRow const& row, bool secondLine, std::string_view text, ImU32 colour,
              std::string_view id) {
    float const s = painter.uiScale();
    float const width = ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
    ImVec2 const at(row.max.x - 6 * s - width, row.min.y + (secondLine ? secondLineY(painter) : 2 * s));
    drawPlain(ImGui::GetWindowDrawList(), at, colour, text);
    std::string label(text);
    label += ':';
    label += id;
    script::recordItem(label, at, ImVec2(at.x + width, at.y + ImGui::GetTextLineHeight()));
}

}  // namespace vastrel::client::classic::learn_lists
