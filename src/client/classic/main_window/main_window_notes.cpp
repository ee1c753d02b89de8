// The computer players' notes on the main window, a debug view for people
// who write computer players: outlines over the sectors of the shown system
// that notes are about, the notes box at the top right of the system map,
// and the notes about the reported thing at the foot of the report area.
// The notes are the scripts' own texts: drawn as text, never as a format.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/main_window_notes.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/ai_notes.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/input/key_actions.h"
#include "client/input/key_chord.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <map>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kMapBoxFill = IM_COL32(0, 0, 0, 200);
constexpr ImU32 kReportPanelFill = IM_COL32(0, 0, 0, 225);
constexpr ImU32 kBoxFrame = IM_COL32(255, 220, 90, 153);
constexpr float kLabelSize = 10;
constexpr float kLabelHeight = 12;  // 10 x 1.2
constexpr float kBoxSize = 13;
constexpr float kBoxLine = 15.6f;  // 13 x 1.2
constexpr std::size_t kBoxEntries = 10;

ImFont* notesFont(UiContext const& ui) {
    return ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
}

void drawText(ImDrawList* list, ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view text,
              float wrap = 0) {
    list->AddText(font, size, at, colour, text.data(), text.data() + text.size(), wrap);
}

// The name of the first chord bound to the notes' toggle.
std::string toggleKeyName() {
    KeyBinding const& binding = settings().keys[KeyAction::AiNotes];
    std::string name = keyChordName(binding.primary);
    return name.empty() ? keyChordName(binding.alternative) : name;
}

}  // namespace

std::vector<NoteMark> noteMarks(std::vector<AiNoteEntry> const& notes, std::int32_t shownSystem) {
    std::map<std::pair<std::int8_t, std::int8_t>, std::vector<AiNoteEntry const*>> sectors;
    for (AiNoteEntry const& entry : notes) {
        if (entry.system == shownSystem && entry.hasSector) sectors[{entry.sectorX, entry.sectorY}].push_back(&entry);
    }
    std::vector<NoteMark> marks;
    marks.reserve(sectors.size());
    for (auto& [at, entries] : sectors) {
        NoteMark& mark = marks.emplace_back();
        mark.x = at.first;
        mark.y = at.second;
        mark.label = entries.back()->text;
        if (entries.size() > 1) mark.label = core::format("{} (+{})", mark.label, entries.size() - 1);
        mark.entries = std::move(entries);
    }
    return marks;
}

std::vector<NotesLine> notesBoxLines(std::vector<AiNoteEntry> const& notes, game::GameState const* state,
                                     std::int32_t shownSystem, bool sourceHeld, std::string_view toggleKey) {
    std::vector<NotesLine> lines;
    lines.push_back({core::format("Computer players' notes ({}; {} hides them)", notes.size(), toggleKey),
                     kNoteColour, true, {}, core::format("Notes ({}; {} hides them)", notes.size(), toggleKey)});
    if (notes.empty()) {
        lines.push_back({sourceHeld ? "None yet." : "The host's computer holds them, not this one.", kNoteGrey,
                         true, {}, {}});
    }
    std::vector<AiNoteEntry const*> ordered;
    ordered.reserve(notes.size());
    for (AiNoteEntry const& entry : notes) {
        if (entry.system == shownSystem) ordered.push_back(&entry);
    }
    for (AiNoteEntry const& entry : notes) {
        if (entry.system != shownSystem) ordered.push_back(&entry);
    }
    for (std::size_t n = 0; n < ordered.size() && n < kBoxEntries; ++n) {
        AiNoteEntry const& entry = *ordered[n];
        std::string place;
        if (entry.system != -1 && entry.system != shownSystem && state != nullptr) {
            if (game::System const* const system = state->findSystem(game::SystemId{entry.system})) {
                place = " [" + system->name + "]";
            }
        }
        std::string const noted = noteLine(entry);
        lines.push_back(
            {core::format("{}{}: {}", noted, place, entry.author), kNoteWhite, true, "ai-note:" + noted, {}});
    }
    if (ordered.size() > kBoxEntries) {
        lines.push_back({core::format("and {} more", ordered.size() - kBoxEntries), kNoteGrey, false, {}, {}});
    }
    return lines;
}

void MainWindow::refreshAiNotes(UiContext const& ui) {
    aiNotes.clear();
    if (!classicSettings().show_ai_notes || ui.session == nullptr) return;
    if (game::GameState const* const source = ui.session->notesSource()) aiNotes = collectAiNotes(*source);
}

void MainWindow::drawAiNotes(UiContext& ui) {
    if (!classicSettings().show_ai_notes || shownSystem.isNone()) return;
    PanelGeometry const& geometry = panelGeometry();
    Painter const painter = ui.painter();
    float const ratio = painter.uiScale();
    ImFont* const font = notesFont(ui);
    ImDrawList* const list = ImGui::GetBackgroundDrawList();
    std::int32_t const shown = shownSystem.value;

    float const cell = geometry.sectorSize;
    for (NoteMark const& mark : noteMarks(aiNotes, shown)) {
        float const left = geometry.gridOrigin.x + cell * static_cast<float>(mark.x);
        float const top = geometry.gridOrigin.y + cell * static_cast<float>(mark.y);
        ImVec2 const min = painter.toScreen(left, top);
        ImVec2 const max = painter.toScreen(left + cell, top + cell);
        list->AddRect(min, max, kNoteColour, 0, 0, std::max(ratio, 1.0f));
        float const size = kLabelSize * ratio;
        std::string const label = ellipsize(ratio, font, size, mark.label, 2.5f * cell);
        float const labelWidth = font->CalcTextSizeA(size, FLT_MAX, 0, label.c_str()).x / (ratio > 0 ? ratio : 1);
        list->AddRectFilled(painter.toScreen(left + 1, top + 1),
                            painter.toScreen(left + 1 + labelWidth + 2, top + 1 + kLabelHeight), kMapBoxFill);
        drawText(list, font, size, painter.toScreen(left + 2, top + 1), kNoteColour, label);
        tooltipIfShortened(list, painter.toScreen(left + 1, top + 1),
                           painter.toScreen(left + 1 + labelWidth + 2, top + 1 + kLabelHeight), label, mark.label);
        for (AiNoteEntry const* entry : mark.entries) script::recordItem("ai-note:" + noteLine(*entry), min, max);
    }

    ClassicRect const& map = geometry.systemRect;
    float const width = std::min(0.55f * (map.right - map.left), 330.0f);
    float const x = map.right - 8 - width;
    float const y = map.top + 8;
    float const size = kBoxSize * ratio;
    bool const held = ui.session != nullptr && ui.session->notesSource() != nullptr;
    game::GameState const* const state = ui.session != nullptr ? &ui.session->state : nullptr;
    std::vector<NotesLine> const lines = notesBoxLines(aiNotes, state, shown, held, toggleKeyName());

    float const bottom = y + static_cast<float>(lines.size()) * kBoxLine + 3;
    list->AddRectFilled(painter.toScreen(x - 4, y - 3), painter.toScreen(x + width, bottom), kMapBoxFill);
    list->AddRect(painter.toScreen(x - 4, y - 3), painter.toScreen(x + width, bottom), kBoxFrame, 0, 0, 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        NotesLine const& line = lines[i];
        float const lineTop = y + static_cast<float>(i) * kBoxLine;
        std::string text = line.fitted ? ellipsize(ratio, font, size, line.text, width - 8) : line.text;
        if (text != line.text && !line.shorter.empty()) text = ellipsize(ratio, font, size, line.shorter, width - 8);
        drawText(list, font, size, painter.toScreen(x, lineTop), line.colour, text);
        tooltipIfShortened(list, painter.toScreen(x, lineTop), painter.toScreen(x + width - 8, lineTop + kBoxLine), text,
                           line.text);
        if (!line.item.empty()) {
            script::recordItem(line.item, painter.toScreen(x - 4, lineTop),
                               painter.toScreen(x + width, lineTop + kBoxLine));
        }
    }
}

void MainWindow::drawReportNotes(UiContext& ui, std::string_view kind, std::uint64_t object,
                                 std::vector<game::VehicleId> const& members) {
    std::vector<AiNoteEntry> entries = notesAbout(aiNotes, kind, object);
    for (game::VehicleId const member : members) {
        std::vector<AiNoteEntry> const own = notesAbout(aiNotes, "vehicle", static_cast<std::uint64_t>(member.value));
        entries.insert(entries.end(), own.begin(), own.end());
    }
    if (entries.empty()) return;

    Painter const painter = ui.painter();
    float const ratio = painter.uiScale();
    float const perPoint = ratio > 0 ? ratio : 1;
    ImFont* const font = notesFont(ui);
    float const size = kBoxSize * ratio;
    ClassicRect const& report = panelGeometry().reportRect;
    float const panelWidth = report.right - report.left - 12;
    float const left = report.left + 4;
    float const wrap = (panelWidth - 8) * ratio;

    // Wrapped, never cut.
    std::vector<NotesLine> lines;
    lines.push_back({"Computer players' notes", kNoteColour, false, {}, {}});
    for (AiNoteEntry const& entry : entries) {
        lines.push_back({core::format("{} ({}): {}", entry.author, gameDate(entry.turn), entry.text), kNoteWhite,
                         false, "report-note:" + entry.text, {}});
    }
    std::vector<float> heights;
    float total = 0;
    for (NotesLine const& line : lines) {
        std::string_view const text = line.text;
        float const height = font->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size()).y;
        heights.push_back(height / perPoint);
        total += heights.back();
    }
    float const bottom = report.bottom - (kind == "fleet" ? 3 : 34);
    float const top = bottom - total - 6;

    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(painter.toScreen(left, top), painter.toScreen(left + panelWidth, bottom), kReportPanelFill);
    list->AddRect(painter.toScreen(left, top), painter.toScreen(left + panelWidth, bottom), kBoxFrame, 0, 0, 1);
    float lineTop = top + 3;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        drawText(list, font, size, painter.toScreen(left + 4, lineTop), lines[i].colour, lines[i].text, wrap);
        if (!lines[i].item.empty()) {
            script::recordItem(lines[i].item, painter.toScreen(left, lineTop),
                               painter.toScreen(left + panelWidth, lineTop + heights[i]));
        }
        lineTop += heights[i];
    }
}

}  // namespace vastrel::client::classic
