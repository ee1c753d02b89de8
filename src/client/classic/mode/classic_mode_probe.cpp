// The classic mode as the probe of input scripts and recordings: every
// answer worked out at the call from what the mode holds, window
// coordinates through the classic screen's placement (kept in window
// points), and the player's progress followed from the session's change
// counter while a script plays or is recorded.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/kit/screen_id.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "learn/condition_eval.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace vastrel::client {
namespace {

// The error text of sectorAreas, systemAreas and holds. The queries without an error parameter,
// such as turn and quantity, answer with an empty value instead.
constexpr char const* kNoGame = "no game is running";

// A code outside 0 to 3 gives empty text, so a caller can tell it from 0, which is "none". The
// views point at string literals and stay valid after the return.
std::string_view outcomeText(std::uint8_t outcome) noexcept {
    switch (outcome) {
    case 0: return "none";
    case 1: return "done";
    case 2: return "won";
    case 3: return "lost";
    default: return "";
    }
}

}  // namespace

script::Probe const* ClassicMode::probe() const {
    // The same option gates refreshProgress, so with the probe off no progress is followed there
    // either.
    if (!options.probeOn) return nullptr;
    return this;
}

// Built from viewport_ at each call, so a changed scale or origin takes effect in the next answer
// with nothing to refresh.
classic::LayoutInWindow ClassicMode::placed() const noexcept {
    return classic::LayoutInWindow{viewport_.scale, viewport_.originX, viewport_.originY};
}

// A tag drawn several times gives one rectangle for each record, in recorded order, and an unknown
// tag gives an empty list. The rectangles are passed on as recorded, without going through
// placed().
std::vector<script::Rect> ClassicMode::tagAreas(std::string_view tag) const {
    std::vector<script::Rect> found;
    // Once a context exists it is the sole source: a tag missing from it is not looked up among
    // the front screens' items.
    if (ui_) {
        for (classic::TagRecord const& area : ui_->tags) {
            if (area.text == tag) found.push_back(script::Rect{area.min.x, area.min.y, area.max.x, area.max.y});
        }
        return found;
    }
    // The front screens tag their texts without a context.
    for (script::UiItem const& item : tags()) {
        if (item.text == tag) found.push_back(item.rect);
    }
    return found;
}

std::vector<std::string> ClassicMode::tagNames() const {
    std::vector<std::string> names;
    // The linear search keeps the names in the order first seen: tags a, b, a give a, b.
    auto const add = [&](std::string const& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    if (ui_) {
        for (classic::TagRecord const& area : ui_->tags) add(area.text);
    } else {
        for (script::UiItem const& item : tags()) add(item.text);
    }
    return names;
}

script::Point ClassicMode::toWindow(float x, float y) const { return placed().toWindow(x, y); }

float ClassicMode::windowScale() const { return viewport_.scale; }

std::vector<script::Rect> ClassicMode::sectorAreas(script::Target const& target, std::string& error) const {
    // Both are tested because ui_ is dereferenced below; a session alone is not enough to answer.
    if (!session_ || !ui_) {
        error = kNoGame;
        return {};
    }
    return classic::sectorAreasIn(mainWindow_, *ui_, placed(), target.text, error);
}

std::vector<script::Rect> ClassicMode::systemAreas(script::Target const& target, std::string& error) const {
    if (!session_ || !ui_) {
        error = kNoGame;
        return {};
    }
    return classic::systemAreasIn(mainWindow_, *ui_, placed(), target.text, error);
}

std::string ClassicMode::placeAt(script::Point point) const {
    // While any classic window is open no place is named, not even for a point beside that window.
    if (!session_ || !ui_ || !windows_.empty()) return {};
    return classic::mainPlaceAt(mainWindow_, *ui_, placed(), point);
}

std::string ClassicMode::screen() const { return session_ ? "game" : "front"; }

std::vector<std::string> ClassicMode::openWindows() const {
    std::vector<std::string> slugs;
    for (classic::ScreenId const id : windows_.ids()) slugs.emplace_back(classic::screenSlug(id));
    return slugs;
}

std::optional<script::LessonState> ClassicMode::lesson() const {
    if (!lessonRunner_) return std::nullopt;
    script::LessonState state;
    state.id = lessonRunner_->id();
    state.tutorial = lessonRunner_->kind() == learn::LessonKind::Tutorial;
    // The runner counts steps from zero and the report from one: in a lesson of 5 steps, reached
    // step 0 is reported as 1. A reached step of 5, which lessonAudit treats as past the last one,
    // is reported as 6.
    state.shownStep = lessonRunner_->shownStep() + 1;
    state.step = lessonRunner_->reachedStep() + 1;
    state.steps = lessonRunner_->steps();
    state.result = outcomeText(lessonRunner_->outcome());
    state.inputLocked = lessonGate_.on;
    for (classic::LessonInput const& input : lessonRunner_->inputs()) {
        // The conditional yields the counter itself, not a copy, so the increment lands in exactly
        // one of the two fields.
        ++(input.click() ? state.clicksLetThrough : state.chordsLetThrough);
    }
    return state;
}

std::optional<std::int32_t> ClassicMode::turn() const {
    if (!session_) return std::nullopt;
    return session_->state.turn;
}

std::vector<std::string> ClassicMode::logEntries() const {
    std::vector<std::string> entries;
    if (!session_) return entries;
    game::Empire const* const empire = session_->state.findEmpire(session_->empire);
    if (empire == nullptr) return entries;
    for (game::LogEntry const& entry : empire->turn_log) {
        // An entry without text is given as its bare title, so no dangling ": " follows it.
        entries.push_back(entry.text.empty() ? entry.title : core::format("{}: {}", entry.title, entry.text));
    }
    return entries;
}

// GetIO needs a current ImGui context, so the null test has to stay in front of it.
bool ClassicMode::typing() const { return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput; }

// Without a session the answer is true at once; with one, the frame counter must have reached 3.
bool ClassicMode::idle() const { return !session_ || idleFrames_ >= 3; }

std::string ClassicMode::pointerText() const {
    std::string text = "pointer away; ";
    // The "pointer away" text stands when there is no context or ImGui holds no valid mouse
    // position. Reading the context's own fields is what needs imgui_internal.h.
    if (ImGuiContext const* const context = ImGui::GetCurrentContext();
        context != nullptr && ImGui::IsMousePosValid(&context->IO.MousePos)) {
        // Reported in layout coordinates, rounded to whole numbers, the reverse of what toWindow
        // gives to scripts.
        classic::ClassicPoint const at = placed().toLayout(script::Point{context->IO.MousePos.x, context->IO.MousePos.y});
        text = core::format("pointer at {:.0f},{:.0f}", at.x, at.y);
        if (context->HoveredWindow != nullptr) text += core::format(" over {}", context->HoveredWindow->Name);
        text += "; ";
    }
    return text + classic::lockText(lessonGate_);
}

std::vector<std::string> ClassicMode::lessonAudit() const {
    // The reached step is a zero-based index, so one equal to the step count has no step left to
    // audit.
    if (!lessonRunner_ || !session_ || !ui_ || lessonRunner_->reachedStep() >= lessonRunner_->steps()) return {};
    return lessonAuditTexts(*ui_, lessonRunner_->reachedStep());
}

std::optional<bool> ClassicMode::holds(learn::Condition const& condition, learn::Mark const& baseline,
                                       std::string& error) const {
    // An empty optional with an error means the condition could not be judged, which is different
    // from a condition that is false.
    if (!session_) {
        error = kNoGame;
        return std::nullopt;
    }
    // Progress is judged as of the last refreshProgress, since this const query does not bring the
    // tracker up to date itself.
    return condition.holds(learn::ConditionContext{*session_->rules, session_->state, session_->empire,
                                                   interfaceFacts_, progressTracker_, baseline});
}

learn::Mark ClassicMode::snapshot(bool atStart) const {
    if (!session_) return {};
    // The start mark is kept rather than worked out, because the state it describes has since
    // moved on.
    if (atStart) return startSnapshot_;
    return learn::takeMark(*session_->rules, session_->state, session_->empire, progressTracker_,
                           interfaceFacts_.selectionSerial, interfaceFacts_.battleOrders.size());
}

std::optional<std::int64_t> ClassicMode::quantity(learn::ConditionKey key, learn::Mark const& baseline) const {
    if (!session_) return std::nullopt;
    return learn::measureValue(key, learn::ConditionContext{*session_->rules, session_->state, session_->empire,
                                                            interfaceFacts_, progressTracker_, baseline});
}

void ClassicMode::refreshProgress() {
    // The counter is tested for being different, not larger, so a session whose counter is lower
    // than the last one seen is still picked up. An unchanged counter skips the update.
    if (!options.probeOn || !session_ || session_->changeCounter == trackedChangeCount_) return;
    trackedChangeCount_ = session_->changeCounter;
    progressTracker_.update(session_->state, session_->empire);
}

}  // namespace vastrel::client
