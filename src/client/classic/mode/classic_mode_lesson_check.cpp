// The lesson check and audit of a tutorial step: once the step's windows
// have had a few frames to settle, whether every tag the step names is on
// screen, and what the audit makes of the frame. The lines go to standard
// output alone, each flushed at once, for the tool that runs one client per
// step and reads them; nothing goes to the log.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/mode/lesson_check.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "learn/text_tokens.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client {
namespace {

// The frame in which the check runs, counted from the step's windows opening.
constexpr std::int32_t kCheckFrame = 5;

ImVec2 displaySize() {
    return ImGui::GetCurrentContext() != nullptr ? ImGui::GetIO().DisplaySize : ImVec2(0, 0);
}

std::optional<script::Rect> lessonPanel(classic::UiContext const& ui) {
    for (classic::TagRecord const& area : ui.tags) {
        if (area.text == "lesson:panel") return script::Rect{area.min.x, area.min.y, area.max.x, area.max.y};
    }
    return std::nullopt;
}

void printLine(std::string const& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void ClassicMode::lessonCheckFrame(classic::UiContext& ui) {
    if (checkFrames_ < 0) return;
    std::int32_t const counted = checkFrames_;
    if (checkFrames_ < std::numeric_limits<std::int32_t>::max()) ++checkFrames_;
    if (counted != kCheckFrame || !lessonRunner_ || lessonRunner_->reachedStep() >= lessonRunner_->steps()) return;
    std::size_t const index = lessonRunner_->reachedStep();
    ImVec2 const display = displaySize();
    classic::StepTagCheck const check = classic::checkStepTags(
        lessonRunner_->lesson().steps[index], lessonGateInput(ui).areas, lessonPanel(ui), display.x, display.y);
    printLine(classic::lessonCheckLine(lessonRunner_->id(), index, lessonGate_.areaCount(), check));
    if (!check.missing.empty() || !lessonGate_.on) checkFailed_ = 1;
    if (options.lessonAuditLines) printLessonAudit(ui, index);
    if (options.quitAfterCheck) ui.quitProgram = true;
}

classic::LessonAudit ClassicMode::buildLessonAudit(classic::UiContext const& ui, std::size_t step) const {
    classic::LessonAuditInput input;
    input.step = lessonRunner_->lesson().steps[step];
    input.text = session_ ? learn::expandTokens(input.step.text, session_->state, session_->empire) : input.step.text;
    classic::LessonGateInput gate = lessonGateInput(ui);
    input.areas = std::move(gate.areas);
    input.openWindows = std::move(gate.openWindows);
    input.lock = lessonGate_;
    float const s = ui.uiScale();
    input.outline = lessonGate_.grown(std::max(s, 1.0f) + std::max(4 * s, 2.0f) + 3 * s);
    input.items = script::recordedItems();
    for (script::UiItem const& text : script::recordedTags()) {
        input.items.push_back(script::UiItem{"text:" + text.text, text.scope, text.rect, 0});
    }
    input.panel = lessonPanel(ui);
    ImVec2 const display = displaySize();
    input.displayWidth = display.x;
    input.displayHeight = display.y;
    return classic::auditLessonStep(input);
}

std::vector<std::string> ClassicMode::lessonAuditTexts(classic::UiContext const& ui, std::size_t step) const {
    classic::LessonAudit const audit = buildLessonAudit(ui, step);
    std::string const key = core::format("{}:{}", lessonRunner_->id(), step + 1);
    std::vector<std::string> lines;
    for (std::string const& line : audit.lines) lines.push_back(core::format("lesson-audit {} {}", key, line));
    bool const small = classic::smallScreenLayout();
    lines.push_back(core::format("lesson-audit {} end flags={} unmatched={} layout={}x{}", key, audit.flags,
                                 audit.unmatched, small ? 800 : 1024, small ? 600 : 768));
    return lines;
}

void ClassicMode::printLessonAudit(classic::UiContext const& ui, std::size_t step) const {
    for (std::string const& line : lessonAuditTexts(ui, step)) printLine(line);
}

}  // namespace vastrel::client
