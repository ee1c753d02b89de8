/*
 * Paints a Help page's detail area at fixed places and turns key bindings into printable rows.
 * Positions stay in classic pixels until `at` scales them and adds the window's corner. The header
 * sets `detailY` from the height of its text, and the line and cost methods then carry it down the
 * page, so they must be called in page order. Names, labels and values go straight to the draw
 * list, while descriptions and abilities are ImGui text that wraps and moves the cursor.
 */
#include "client/classic/reports/help_detail.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/item_texts.h"
#include "client/input/key_chord.h"
#include "client/settings/settings.h"
#include "client/textures/texture_cache.h"
#include "game/abilities/ability.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vastrel::client::classic {
namespace {

// Compared with widths measured at the unscaled size 17, so the UI scale does not enter into where
// a name breaks.
constexpr float kNameWidth = 140;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kGrey = IM_COL32(160, 160, 160, 255);

// `textWidth` calls through the pointer, so a missing font is replaced by the current one before
// it gets there.
ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }
ImFont* titleFont(UiContext const& ui) { return fontOr(ui.fonts != nullptr ? ui.fonts->button : nullptr); }
ImFont* smallFont(UiContext const& ui) { return fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr); }

// The detail area's top left corner, where the Help window put it.
ImVec2 areaOrigin() { return ImGui::GetWindowPos(); }

// At scale 2 with the window at (100, 50), the point (134, 4) becomes (100 + 268, 50 + 8) = (368,
// 58).
ImVec2 at(UiContext const& ui, float x, float y) {
    ImVec2 const origin = areaOrigin();
    float const s = ui.uiScale();
    return ImVec2(origin.x + x * s, origin.y + y * s);
}

// Measures one unwrapped line: the huge maximum keeps the measuring from stopping early and the
// wrap width 0 turns wrapping off. An unscaled `size` gives a width in classic pixels.
float textWidth(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, 1e9F, 0, text.data(), text.data() + text.size()).x;
}

// `point` is already in screen points, from `at`, but `size` is still in classic pixels and is
// scaled here.
void textAt(UiContext const& ui, ImFont* font, float size, ImVec2 point, ImU32 colour, std::string_view text) {
    ImGui::GetWindowDrawList()->AddText(font, size * ui.uiScale(), point, colour, text.data(),
                                        text.data() + text.size());
}

}  // namespace

// Fills lines greedily: each word is tried on the current line and starts a new one when the
// joined text is too wide. The result has at least one line, so an empty name still takes up a row
// in the header.
std::vector<std::string> detailNameLines(UiContext const& ui, std::string_view name) {
    ImFont* const font = titleFont(ui);
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= name.size()) {
        // With no space left, `find` gives npos and the minimum turns that into the name's end,
        // which also ends the loop below.
        std::size_t const end = std::min(name.find(' ', at), name.size());
        std::string_view const word = name.substr(at, end - at);
        at = end + 1;
        std::string const longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is taken without measuring. Otherwise a word that is too wide
        // would push an empty line ahead of itself.
        if (line.empty() || textWidth(font, 17, longer) <= kNameWidth) {
            line = longer;
        } else {
            lines.push_back(line);
            line = std::string(word);
        }
        if (end == name.size()) break;
    }
    // An empty remainder, as a trailing space can leave after a full line, is dropped unless it
    // would be the only line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

void HelpDetail::detailHeader(UiContext& ui, Picture const& picture, std::string_view name,
                              std::string_view description, bool rightAlign) {
    float const s = ui.uiScale();
    if (!picture.empty()) drawPictureRect(picture, at(ui, 2, 2), at(ui, 130, 130));
    ImFont* const font = titleFont(ui);
    std::vector<std::string> const lines = detailNameLines(ui, name);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The clip starts a little left of the name: a glyph may reach left of
    // its pen ("A" in the built-in font), and the picture ends at 130.
    list->PushClipRect(at(ui, 131, 0), at(ui, 276, 128), true);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        float x = 134;
        if (rightAlign) x = std::max(134.0F, 273 - textWidth(font, 17, lines[k]));
        textAt(ui, font, 17, at(ui, x, 4 + 18 * static_cast<float>(k)), kWhite, lines[k]);
    }
    list->PopClipRect();
    // The description starts below the last name line: two lines give y = 8 + 36 = 44. Cursor and
    // wrap positions are relative to the window, so they are scaled but get no origin added.
    ImGui::SetCursorPos(ImVec2(134 * s, (8 + 18 * static_cast<float>(lines.size())) * s));
    ImGui::PushFont(smallFont(ui), 10 * s);
    ImGui::PushTextWrapPos(273 * s);
    ImGui::PushStyleColor(ImGuiCol_Text, kGrey);
    ImGui::TextUnformatted(description.data(), description.data() + description.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
    // The cursor's place after the wrapped text, taken back to classic pixels. At scale 2 a cursor
    // at 300 gives 154, while one at 200 gives 104 and is raised to 136, below the picture's end
    // at 130.
    detailY = std::max(ImGui::GetCursorPosY() / s + 4, 136.0F);
}

void HelpDetail::detailLine(UiContext& ui, std::string_view label, std::string_view value) {
    ImFont* const font = ImGui::GetFont();
    // ImGui's font size already includes the scale, and `textAt` multiplies by it again, so it is
    // divided out first.
    float const size = ImGui::GetFontSize() / ui.uiScale();
    textAt(ui, font, size, at(ui, 4, detailY), kLabelColor, label);
    if (!value.empty()) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The clip opens two pixels left of the value, leaving room for a glyph that reaches left
        // of its pen.
        list->PushClipRect(at(ui, 118, 0), at(ui, 276, 404), true);
        textAt(ui, font, size, at(ui, 120, detailY), kWhite, value);
        list->PopClipRect();
    }
    detailY += 16;
}

// Steps back over the 16 that `detailLine` just added, draws there and adds it again, so `detailY`
// ends where it began. Call it right after the label's `detailLine`, which should have no value,
// as both start at x 120.
float HelpDetail::costLine(UiContext& ui, game::Resources const& cost) {
    detailY -= 16;
    ImFont* const font = ImGui::GetFont();
    float const size = ImGui::GetFontSize() / ui.uiScale();
    struct Amount {
        std::int64_t value;
        ImU32 colour;
        std::int32_t icon;
    };
    std::array<Amount, 3> const amounts{{{cost.minerals, IM_COL32(70, 101, 204, 255), 2},
                                         {cost.organics, IM_COL32(0, 128, 0, 255), 3},
                                         {cost.radioactives, IM_COL32(255, 0, 0, 255), 4}}};
    float x = 120;
    for (Amount const& amount : amounts) {
        std::string const text = std::to_string(amount.value);
        textAt(ui, font, size, at(ui, x, detailY), amount.colour, text);
        // For an amount 12 wide at 120, the icon goes to 133 and ends at 147, and the next amount
        // starts at 151. The icon's room is kept even without textures.
        x += textWidth(font, size, text) + 1;
        if (ui.textures != nullptr) {
            drawPictureRect(ui.textures->generalIcon16(amount.icon), at(ui, x, detailY), at(ui, x + 14, detailY + 14));
        }
        x += 18;
    }
    detailY += 16;
    return detailY;
}

// Only the heading moves `detailY`. The bulleted texts move ImGui's cursor alone, so a
// `detailLine` called afterwards would land on the first of them.
void HelpDetail::abilitiesBlock(UiContext& ui, std::vector<game::Ability> const& abilities) {
    float const s = ui.uiScale();
    detailY += 4;
    detailLine(ui, "Abilities", {});
    // `detailLine` draws without moving the cursor, so the cursor is brought down to the running
    // line before the wrapped texts begin.
    ImGui::SetCursorPosY(detailY * s);
    ImGui::PushFont(smallFont(ui), 10 * s);
    std::vector<std::string> texts;
    for (game::Ability const& ability : abilities) texts.push_back(abilityText(ability, 100));
    if (texts.empty()) texts.emplace_back("None");
    for (std::string const& text : texts) {
        ImGui::SetCursorPosX(4 * s);
        // Taken before the cursor moves to the text, so the dot is placed from the left margin. It
        // is centred on the first line's height and stays beside that line when the text wraps.
        ImVec2 const top = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddCircleFilled(
            ImVec2(top.x + 5 * s, top.y + ImGui::GetTextLineHeight() / 2), 2.5F * s, kLabelColor);
        ImGui::SetCursorPosX(14 * s);
        ImGui::PushTextWrapPos(273 * s);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
    }
    ImGui::PopFont();
}

// Flows entirely by the cursor: the text starts wherever the name ended, and `detailY` is neither
// read nor set. Only the text wraps, not the name.
void UiContext::titleAndText(std::string_view name, std::string_view text) {
    float const s = uiScale();
    ImGui::SetCursorPos(ImVec2(4 * s, 4 * s));
    ImGui::PushFont(titleFont(*this), 17 * s);
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    ImGui::PopFont();
    ImGui::SetCursorPosX(4 * s);
    ImGui::PushFont(smallFont(*this), 10 * s);
    ImGui::PushTextWrapPos(271 * s);
    ImGui::PushStyleColor(ImGuiCol_Text, kGrey);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
}

void drawPictureRect(Picture const& picture, ImVec2 topLeft, ImVec2 bottomRight) {
    if (picture.empty()) return;
    // The picture's edges are passed as texture coordinates, so it may be just a part of its
    // texture.
    ImGui::GetWindowDrawList()->AddImage(textureRef(picture), topLeft, bottomRight, ImVec2(picture.left, picture.top),
                                         ImVec2(picture.right, picture.bottom));
}

bool toggleButtonAt(UiContext&, Dialog& dialog, std::string_view label, bool selected, bool enabled) {
    return dialog.toggleButton(label, selected, enabled);
}

std::vector<std::pair<std::string, std::string>> hotkeyRows(std::vector<std::string> const& groups) {
    return hotkeyRows(groups, settings().keys);
}

// Scans the whole action table once for each group, which gives the group order first. A group
// named twice yields its rows twice, and an unknown one yields none.
std::vector<std::pair<std::string, std::string>> hotkeyRows(std::vector<std::string> const& groups,
                                                            KeyBindings const& bindings) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string const& group : groups) {
        for (KeyActionInfo const& action : keyActions()) {
            if (action.group != group) continue;
            KeyBinding const& binding = bindings[action.id];
            std::string keys;
            for (KeyChord const& chord : {binding.primary, binding.alternative}) {
                if (chord.empty()) continue;
                // The comma depends on text already being there, so an action with only its
                // alternative chord set gets no leading comma.
                if (!keys.empty()) keys += ", ";
                keys += keyChordName(chord);
            }
            if (!keys.empty()) rows.emplace_back(std::move(keys), std::string(action.label));
        }
    }
    return rows;
}

}  // namespace vastrel::client::classic
