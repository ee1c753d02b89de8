/*
 * Draws a row of project cells inside a dialog, reports which one the mouse presses, hovers or
 * right-clicks, and offers toggle buttons for the page of projects. For each cell the grid first
 * places an ImGui item to learn the hover state, then has the cell painted over it on the window's
 * draw list. Positions are unscaled dialog units that the painter turns into screen points, while
 * text is measured in pixels and divided by the scale to match. Completion text, bar segments and
 * name lines are worked out from their arguments alone. Nothing is kept between frames; the page
 * number belongs to the caller.
 */
#include "client/classic/windows/empire/project_grid.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr float kCellWidth = 140;
constexpr float kCellHeight = 130;
// Names start 3 units in, so their room runs from 3 to 138 of the cell's 140.
constexpr float kNameRoom = 135;
constexpr ImU32 kEdgeColour = IM_COL32(97, 123, 194, 255);
constexpr ImU32 kLabelColour = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBarColour = IM_COL32(0, 255, 0, 255);

// The result is in pixels for a font size given in pixels; callers divide by the scale before
// using it as a dialog position.
float measure(ImFont* font, float points, std::string_view text) {
    return font->CalcTextSizeA(points, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// A filled strip between two classic points of the dialog.
void strip(Dialog const& dialog, ImDrawList* list, float x0, float y0, float x1, float y1, ImU32 colour) {
    // The coordinates count from the dialog's top left corner, not from the cell or the screen.
    Painter const& p = dialog.painter;
    list->AddRectFilled(p.toScreen(dialog.rect.left + x0, dialog.rect.top + y0),
                        p.toScreen(dialog.rect.left + x1, dialog.rect.top + y1), colour);
}

// The top, right and bottom edges, or all four, one scaled pixel thick.
void edges(Dialog const& dialog, ImDrawList* list, float x0, float y0, float x1, float y1, bool left) {
    constexpr float t = 1;
    strip(dialog, list, x0, y0, x1, y0 + t, kEdgeColour);
    strip(dialog, list, x1 - t, y0, x1, y1, kEdgeColour);
    strip(dialog, list, x0, y1 - t, x1, y1, kEdgeColour);
    // Cells touch each other, so the right edge of one already divides it from the next; the
    // progress bar's frame stands alone and asks for all four.
    if (left) strip(dialog, list, x0, y0, x0 + t, y1, kEdgeColour);
}

void drawCell(UiContext& ui, Dialog const& dialog, ProjectCell const& cell, float left, float top, bool lit) {
    float const u = ui.uiScale();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The draw list paints in call order: black ground, hover picture, edges, then texts. Moving
    // this strip down would cover the others.
    strip(dialog, list, left, top, left + kCellWidth, top + kCellHeight, IM_COL32(0, 0, 0, 255));
    if (lit && ui.textures != nullptr) {
        Picture const grid = ui.textures->region("Pictures/Game/Dialogs/RowGrid.bmp", 0, 0, 140, 130, false);
        // Without the picture a hovered cell just stays black.
        if (!grid.empty()) {
            Painter const& p = dialog.painter;
            list->AddImage(textureRef(grid), p.toScreen(dialog.rect.left + left, dialog.rect.top + top),
                           p.toScreen(dialog.rect.left + left + kCellWidth, dialog.rect.top + top + kCellHeight),
                           ImVec2(grid.left, grid.top), ImVec2(grid.right, grid.bottom));
        }
    }
    edges(dialog, list, left, top, left + kCellWidth, top + kCellHeight, false);

    // A font set or font that is not there falls back to ImGui's current font, so text can be
    // measured and drawn either way.
    ImFont* const medium = ui.fonts != nullptr && ui.fonts->medium != nullptr ? ui.fonts->medium : ImGui::GetFont();
    ImFont* const small = ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
    float const namePoints = 13 * u;
    // Width and room are both in pixels here, hence the scaled room. An empty title is shown as
    // "None".
    std::vector<std::string> const lines =
        projectNameLines(cell.title.empty() ? std::string_view("None") : std::string_view(cell.title), kNameRoom * u,
                         [&](std::string_view text) { return measure(medium, namePoints, text); });
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float const width = measure(medium, namePoints, lines[n]) / u;
        // Centres the line in the name room: a width of 100 gives floor(35 / 2) = 17, so the text
        // starts 20 units into the cell. Lines follow each other every 16 units.
        ImVec2 const at(left + 3 + std::floor((kNameRoom - width) / 2), top + 3 + 16 * static_cast<float>(n));
        if (width <= kNameRoom) {
            ui.textAt(dialog, medium, 13, 3, at, kWhite, lines[n]);
        } else {
            // A word wider than the cell would be cut at both edges: it is
            // fitted to the cell from its left instead.
            ui.textAt(dialog, medium, 13, 3, ImVec2(left + 3, at.y), kWhite, lines[n], kNameRoom);
        }
    }
    // An empty cell ends with its "None"; the figures and the bar belong to a project.
    if (cell.title.empty()) return;

    float const smallPoints = 10 * u;
    if (!cell.detail.empty()) ui.textAt(dialog, small, 10, 2, ImVec2(left + 3, top + 54), kWhite, cell.detail);
    if (!cell.target.empty()) {
        float const width = measure(small, smallPoints, cell.target) / u;
        // The lower bound of 0 keeps a target wider than the room from starting left of the cell's
        // margin.
        float const x = left + 3 + std::max(std::floor((kNameRoom - width) / 2), 0.0F);
        ui.textAt(dialog, small, 10, 2, ImVec2(x, top + 40), kWhite, cell.target);
    }
    if (!cell.againstRace.empty()) {
        constexpr std::string_view kAgainst = "Against ";
        float const w = measure(small, smallPoints, kAgainst) / u;
        // Centres the words and the 18 unit emblem together around 65. With words 50 wide they
        // start at 65 - 34 = 31 and the emblem spans 81 to 99.
        float const x = left + std::floor(65 - (w + 18) / 2);
        ui.textAt(dialog, small, 10, 2, ImVec2(x, top + 54), kLabelColour, kAgainst);
        if (ui.textures != nullptr) {
            Picture const emblem = ui.textures->raceEmblem(cell.againstRace, false);
            if (!emblem.empty()) {
                Painter const& p = dialog.painter;
                list->AddImage(textureRef(emblem),
                               p.toScreen(dialog.rect.left + x + w, dialog.rect.top + top + 54),
                               p.toScreen(dialog.rect.left + x + w + 18, dialog.rect.top + top + 67),
                               ImVec2(emblem.left, emblem.top), ImVec2(emblem.right, emblem.bottom));
            }
        }
    }
    ui.textAt(dialog, small, 10, 2, ImVec2(left + 3, top + 75), kLabelColour, "Completion:");
    ui.textAt(dialog, small, 10, 2, ImVec2(left + 82, top + 75), kWhite, completionText(cell.remaining, cell.perTurn));
    ui.textAt(dialog, small, 10, 2, ImVec2(left + 3, top + 87), kLabelColour, "Cost Per Turn:");
    ui.textAt(dialog, small, 10, 2, ImVec2(left + 82, top + 87), kWhite, core::format("{}", cell.perTurn));
    edges(dialog, list, left + 1, top + 102, left + 139, top + 129, true);
    std::int32_t const segments = progressSegments(cell.percent);
    for (std::int32_t j = 0; j < segments; ++j) {
        // Segments are 5 wide with gaps of 2. The nineteenth starts at 3 + 126 = 129 and ends at
        // 134, still inside the frame that closes at 139.
        float const x = left + 3 + 7 * static_cast<float>(j);
        strip(dialog, list, x, top + 104, x + 5, top + 126, kBarColour);
    }
}

}  // namespace

// A turn counts as a tenth of a year and a part turn as a whole one: 1,150 left at 100 per turn is
// 12 turns, "1.2 years". The rate is tested first, so there is no division by zero. Nothing left
// still reads as one turn, "0.1 years".
std::string completionText(std::int64_t remaining, std::int64_t perTurn) {
    if (perTurn <= 0) return "Never";
    std::int64_t const left = std::max<std::int64_t>(remaining, 0);
    // Rounding up by the remainder avoids adding to `left`, which could overflow for very large
    // amounts.
    std::int64_t turns = left / perTurn + (left % perTurn != 0 ? 1 : 0);
    turns = std::max<std::int64_t>(turns, 1);
    return core::format("{}.{} years", turns / 10, turns % 10);
}

// Up to 5 percent shows no segment and 100 or more shows all 19; between them the division rounds
// down, so 6 gives 1 and 50 gives 9. The upper test comes before the multiplication, which
// therefore cannot overflow.
std::int32_t progressSegments(std::int32_t percent) noexcept {
    if (percent <= 5) return 0;
    if (percent > 100) return 19;
    return percent * 19 / 100;
}

// Fills each line with as many words as fit before starting the next. `width` and `room` must use
// the same unit. A name that is empty or only spaces gives no lines.
std::vector<std::string> projectNameLines(std::string_view name, float room,
                                          std::function<float(std::string_view)> const& width,
                                          std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < name.size()) {
        while (at < name.size() && name[at] == ' ') ++at;
        if (at >= name.size()) break;
        // Without a further space find returns npos, and the minimum turns that into the end of
        // the name.
        std::size_t const end = std::min(name.find(' ', at), name.size());
        std::string_view word = name.substr(at, end - at);
        at = end;
        // A word too wide for a line breaks after its hyphens rather than
        // run past the cell's edges.
        bool const breaks = width(word) > room;
        std::string_view separator = " ";
        while (!word.empty()) {
            std::size_t const hyphen = breaks ? word.find('-') : std::string_view::npos;
            // The hyphen stays with the piece before it, so a "long-range" too wide for the line
            // becomes "long-" and "range".
            std::size_t const length = hyphen == std::string_view::npos ? word.size() : hyphen + 1;
            std::string_view const piece = word.substr(0, length);
            word.remove_prefix(length);
            if (line.empty()) {
                // The first piece of a line is taken unmeasured, so the loop always moves on. A
                // piece wider than the room therefore stands alone on its line, and drawCell fits
                // it to the cell.
                line = piece;
            } else {
                std::string joined = line;
                joined += separator;
                joined += piece;
                if (width(joined) <= room) {
                    line = std::move(joined);
                } else {
                    lines.push_back(std::move(line));
                    line = piece;
                }
            }
            // Later pieces of the same word join without a space, so a broken word that fits again
            // reads unchanged. The next word starts with a space once more.
            separator = "";
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // Lines past the limit are dropped without any mark of the cut.
    if (lines.size() > maxLines) lines.resize(maxLines);
    return lines;
}

int drawProjectGrid(UiContext& ui, Dialog const& dialog, ImVec2 origin, std::span<ProjectCell const> cells,
                    int* hovered, int* rightClicked) {
    // Both outputs are optional and reset on each call, so -1 means no cell this frame, even when
    // there are no cells at all.
    if (hovered != nullptr) *hovered = -1;
    if (rightClicked != nullptr) *rightClicked = -1;
    if (cells.empty()) return -1;
    float const u = ui.uiScale();
    int pressed = -1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int const index = static_cast<int>(i);
        float const left = origin.x + kCellWidth * static_cast<float>(i);
        ProjectCell const& cell = cells[i];
        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + left, dialog.rect.top + origin.y));
        ImGui::PushID(index);
        bool lit = false;
        ImVec2 const size(kCellWidth * u, kCellHeight * u);
        // Only titled cells react to the mouse; an empty one takes the same space but cannot be
        // hovered or pressed.
        if (!cell.title.empty()) {
            if (ImGui::InvisibleButton("##box", size)) pressed = index;
            // Asks about the button just placed, so no other item may come between them.
            if (ImGui::IsItemHovered()) {
                lit = true;
                if (hovered != nullptr) *hovered = index;
                // A right click counts when the button goes down, without repeats, while the
                // invisible button reports a left click on release.
                if (rightClicked != nullptr && ImGui::IsMouseClicked(ImGuiMouseButton_Right, false)) {
                    *rightClicked = index;
                }
            }
            script::recordLastItem(cell.title);
        } else {
            ImGui::Dummy(size);
        }
        ImGui::PopID();
        drawCell(ui, dialog, cell, left, origin.y, lit);
    }
    return pressed;
}

void drawProjectPages(Dialog& dialog, std::int32_t& page) {
    for (std::int32_t k = 0; k < kProjectPages; ++k) {
        // Page 0 gives "Projects 1-4". The start follows kProjectsPerPage but the span of four is
        // written into the label, so the two must change together.
        std::int32_t const first = k * static_cast<std::int32_t>(kProjectsPerPage) + 1;
        std::string const label = core::format("Projects {}-{}", first, first + 3);
        if (dialog.toggleButton(label, page == k)) page = k;
    }
}

}  // namespace vastrel::client::classic
