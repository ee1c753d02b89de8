/*
 * Runs a script as a state machine stepped once a frame: step() hands the current step to
 * advance(), which fills the frame with events, pictures and log lines and says whether to stay,
 * go on or stop. Checks and log lines can run several to a frame, while input is spread over
 * frames. A step index, a phase and a wait count carry the work from one frame to the next.
 * Outcomes reported to afterEvents() are credited to the latest input step, so they must arrive
 * before another begins. Failures all end in failWith(), after which step() gives empty frames.
 */
#include "client/script/script_runner.h"

#include "client/input/hit_test.h"

#include "core/format.h"
#include "mods/names.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client::script {
namespace {

constexpr std::size_t kMostAlike = 5;
// How long close-window waits for the window to close before it presses
// Escape again.
constexpr std::int32_t kCloseAgainFrames = 30;

// "; items like it: ..." of the names that hold the text, case aside.
std::string alikeNote(std::string_view what, std::string_view text, std::vector<std::string> const& names) {
    std::string const wanted = mods::asciiLowered(text);
    std::vector<std::string> alike;
    for (std::string const& name : names) {
        // The cap is tested before a name is added, so the note holds the first five different
        // matches in the order given. A label that is on screen twice is named once.
        if (alike.size() == kMostAlike) break;
        if (mods::asciiLowered(name).find(wanted) == std::string::npos) continue;
        if (std::find(alike.begin(), alike.end(), name) == alike.end()) alike.push_back(name);
    }
    if (alike.empty()) return {};
    std::string note = core::format("; {} like it:", what);
    for (std::size_t i = 0; i < alike.size(); ++i) note += (i == 0 ? " '" : ", '") + alike[i] + "'";
    return note;
}

// Builds the second line of a failure report, in the form "screen X; no lesson; turn 12; open
// windows: A, B". A missing lesson, turn or window is spelled out, so its absence reads as a fact
// about the game.
std::string stateText(Probe const& probe) {
    std::string text = "screen " + probe.screen();
    if (std::optional<LessonState> const lesson = probe.lesson()) {
        text += core::format("; {} {} at step {} of {}", lesson->tutorial ? "tutorial" : "training", lesson->id,
                             lesson->step, lesson->steps);
        if (lesson->shownStep != lesson->step) text += core::format(", showing step {}", lesson->shownStep);
    } else {
        text += "; no lesson";
    }
    std::optional<std::int32_t> const turn = probe.turn();
    text += turn ? core::format("; turn {}", *turn) : std::string("; no turn");
    std::vector<std::string> const windows = probe.openWindows();
    if (windows.empty()) text += "; no window open";
    else text += "; open windows:";
    for (std::size_t i = 0; i < windows.size(); ++i) text += (i == 0 ? " " : ", ") + windows[i];
    // In a lesson, where the pointer is and what the lesson's lock lets
    // through tell why a click did nothing.
    if (probe.lesson()) {
        if (std::string const pointer = probe.pointerText(); !pointer.empty()) text += "; " + pointer;
    }
    return text;
}

ScriptEvent pointerEvent(EventKind kind, Point at) {
    ScriptEvent event;
    event.kind = kind;
    event.x = at.x;
    event.y = at.y;
    return event;
}

ScriptEvent keyEvent(EventKind kind, std::int32_t key, bool ctrl, bool shift, bool alt) {
    ScriptEvent event;
    event.kind = kind;
    event.key = KeyChord{key, ctrl, shift, alt};
    return event;
}

// Double clicks and drags use the left button as plain clicks do. A new kind of click gets it too
// unless it is listed here.
MouseButton buttonOf(StepKind kind) noexcept {
    if (kind == StepKind::RightClick) return MouseButton::Right;
    if (kind == StepKind::MiddleClick) return MouseButton::Middle;
    return MouseButton::Left;
}

}  // namespace

ScriptRunner::ScriptRunner(InputScript script, std::filesystem::path outputFolder)
    : script_(std::move(script)), outputFolder_(std::move(outputFolder)) {}

// The path depends only on the folder and the script's name, so a second failing run into the same
// folder asks for the same file.
std::filesystem::path ScriptRunner::failurePicture() const { return outputFolder_ / (script_.name + "-failure.png"); }

ScriptFrame ScriptRunner::step(Probe const& probe) {
    ScriptFrame frame;
    if (finished_ || failed_) return frame;
    ++frames_;
    // The baseline is taken on the first frame played, not at construction, so whatever happens
    // between the two is not counted by the script's conditions.
    if (!started_) {
        baseline_ = probe.snapshot(false);
        started_ = true;
    }
    while (next_ < script_.steps.size()) {
        Progress const progress = advance(script_.steps[next_], probe, frame);
        // Returning before the index moves keeps phase_ and waited_ for the same step in the next
        // frame. After a failure the index stays on the step that failed.
        if (progress == Progress::Busy || progress == Progress::Failed) return frame;
        ++next_;
        // Both counters belong to one step. Left over, they would start the next step in the
        // middle of its events or with part of its wait already spent.
        phase_ = 0;
        waited_ = 0;
        if (progress == Progress::EndFrame) break;
    }
    // Tested after the loop, so a last step that ends its frame finishes the script in that same
    // frame. A script with no steps finishes on its first frame.
    if (next_ == script_.steps.size()) finished_ = true;
    return frame;
}

void ScriptRunner::afterEvents(std::span<std::uint8_t const> outcomes) {
    for (std::uint8_t const outcome : outcomes) {
        // Values beyond the last known outcome are ignored. The highest of the rest is kept, so a
        // click whose press went to the game and whose release did not still counts as taken by
        // the game.
        if (outcome <= static_cast<std::uint8_t>(EventOutcome::GameWithPointer)) {
            inputOutcome_ = std::max(inputOutcome_, outcome);
        }
    }
}

ScriptFrame ScriptRunner::fail(std::string_view text, Probe const& probe) {
    ScriptFrame frame;
    if (finished_ || failed_) return frame;
    failWith(core::format("{}: {}", whereText(), text), probe, frame);
    return frame;
}

ScriptFrame ScriptRunner::failPicture(std::filesystem::path const& picture, std::string_view text,
                                      Probe const& probe) {
    ScriptFrame frame;
    // Only failed_ stops this, because a picture asked for by the last step is reported after
    // finished_ is set. Such a script ends both finished and failed, so callers must look at
    // failed() too. The failure picture itself cannot lead back here, as failed_ is set before it
    // is asked for.
    if (failed_) return frame;
    std::string where = finished_ ? std::string("after the last step") : whereText();
    for (Step const& step : script_.steps) {
        // The path is built just as advance() builds it for the frame; the two must stay alike or
        // the step is not found. If two steps use one file name, the first is named.
        if (step.kind == StepKind::Screenshot && outputFolder_ / step.text == picture) {
            where = core::format("line {}: {}", step.line, step.source);
            break;
        }
    }
    failWith(core::format("{}: {}", where, text), probe, frame);
    return frame;
}

std::string ScriptRunner::whereText() const {
    // step() sets finished_ as soon as the index reaches the end, and fail() then does nothing, so
    // this text is for a script without steps that fails before its first frame.
    if (next_ >= script_.steps.size()) return "before the first step";
    Step const& step = script_.steps[next_];
    return core::format("line {}: {}", step.line, step.source);
}

ScriptRunner::Progress ScriptRunner::advance(Step const& step, Probe const& probe, ScriptFrame& frame) {
    switch (step.kind) {
    case StepKind::Click:
    case StepKind::DoubleClick:
    case StepKind::RightClick:
    case StepKind::MiddleClick:
    case StepKind::Drag:
    case StepKind::Wheel: return pointerStep(step, probe, frame);
    case StepKind::Key: return keyStep(step, frame);
    case StepKind::Text: {
        // Empty text injects nothing, so it costs no frame and leaves the record of the last input
        // step alone.
        if (step.text.empty()) return Progress::Next;
        inputLine_ = step.line;
        inputOutcome_ = 0;
        ScriptEvent event;
        event.kind = EventKind::Text;
        event.text = step.text;
        frame.events.push_back(std::move(event));
        return Progress::EndFrame;
    }
    case StepKind::Wait:
        // A wait of 3 is busy for three frames; on the fourth it is done, and the next step starts
        // in that same frame. A wait of 0 passes at once.
        if (waited_ >= step.amount) return Progress::Next;
        ++waited_;
        return Progress::Busy;
    case StepKind::WaitStep: {
        std::optional<LessonState> const lesson = probe.lesson();
        // Reaching a later step also counts, so a lesson that moves on by two steps between frames
        // does not leave the script waiting. The turn wait below works alike.
        bool const done = lesson && lesson->step >= static_cast<std::uint64_t>(step.amount);
        std::string const why = lesson ? core::format("the lesson is at step {}", lesson->step) : "no lesson runs";
        return waitFor(step, probe, frame, done, core::format("the lesson's step {}", step.amount), why);
    }
    case StepKind::WaitTurn: {
        std::optional<std::int32_t> const turn = probe.turn();
        bool const done = turn && *turn >= step.amount;
        std::string const why = turn ? core::format("the game is at turn {}", *turn) : "no game runs";
        return waitFor(step, probe, frame, done, core::format("turn {}", step.amount), why);
    }
    case StepKind::WaitUntil: {
        std::string error;
        std::optional<bool> const holds = probe.holds(step.condition, baseline(probe), error);
        // A condition that cannot be evaluated counts as not yet true here, and its error is shown
        // only if the wait runs out. Expect, which looks once, fails on it straight away.
        return waitFor(step, probe, frame, holds.value_or(false), "the condition", error);
    }
    case StepKind::Expect: {
        std::string error;
        std::optional<bool> const holds = probe.holds(step.condition, baseline(probe), error);
        if (!holds) return failStep(step, error, probe, frame);
        if (!*holds) return failStep(step, "the condition does not hold", probe, frame);
        return Progress::Next;
    }
    case StepKind::ExpectScreen: {
        std::string const screen = probe.screen();
        if (screen == step.text) return Progress::Next;
        return failStep(step, core::format("the screen is {}", screen), probe, frame);
    }
    case StepKind::ExpectWindow: {
        std::vector<std::string> const windows = probe.openWindows();
        // The window may lie anywhere in the list, unlike in closeStep(), which needs it in front.
        if (std::find(windows.begin(), windows.end(), step.text) != windows.end()) return Progress::Next;
        return failStep(step, core::format("the window {} is not open", step.text), probe, frame);
    }
    case StepKind::ExpectHit: {
        HitTestResult const found = hitTest(step.target.x, step.target.y);
        if (hitTestName(found) == step.text) return Progress::Next;
        return failStep(step, core::format("a press there is {}", hitTestName(found)), probe, frame);
    }
    case StepKind::Screenshot:
        // The picture is of this frame, before any later step's input.
        frame.screenshots.push_back(outputFolder_ / step.text);
        return Progress::EndFrame;
    case StepKind::Log: frame.lines.push_back(step.text); return Progress::Next;
    case StepKind::WaitIdle:
        return waitFor(step, probe, frame, probe.idle(), "the game waiting on the player");
    case StepKind::CloseWindow: return closeStep(step, probe, frame);
    case StepKind::Audit: {
        std::vector<std::string> lines = probe.lessonAudit();
        if (lines.empty()) lines.push_back("audit: no tutorial step is active");
        frame.lines.insert(frame.lines.end(), lines.begin(), lines.end());
        return Progress::Next;
    }
    }
    return Progress::Next;
}

ScriptRunner::Progress ScriptRunner::pointerStep(Step const& step, Probe const& probe, ScriptFrame& frame) {
    // Phase 0 looks for the target and moves the pointer there. The points found are kept for the
    // later phases, so a target that moves after this is not followed.
    if (phase_ == 0) {
        std::string why;
        bool found = locate(step.target, probe, from_, why);
        // Both ends of a drag must be on screen before anything is pressed, so a missing end never
        // leaves the button held down.
        if (found && step.kind == StepKind::Drag) found = locate(step.to, probe, to_, why);
        if (!found) {
            // An optional step is given up on the first frame its target is missing, without
            // waiting for it.
            if (step.ifShown) return Progress::Next;
            // The target is looked for on 120 busy frames and once more on the next, where a miss
            // fails the step. The reason given is the one from that last look.
            if (waited_ >= kTargetFrames) {
                return failStep(step, core::format("{} (waited {} frames)", why, kTargetFrames), probe, frame);
            }
            ++waited_;
            return Progress::Busy;
        }
        inputLine_ = step.line;
        inputOutcome_ = 0;
        // The pointer arrives a frame before it acts, as a hand's does.
        frame.events.push_back(pointerEvent(EventKind::PointerMove, from_));
        phase_ = 1;
        return Progress::Busy;
    }
    MouseButton const button = buttonOf(step.kind);
    auto const press = [&](EventKind kind, std::uint8_t clicks) {
        ScriptEvent event = pointerEvent(kind, from_);
        event.button = button;
        event.clicks = clicks;
        frame.events.push_back(event);
    };
    // The local copy holds the phase to play now, while the member already points at the next. The
    // first frame after the move is phase 1, so a plain click takes three frames: move, press,
    // release.
    std::int32_t const phase = phase_++;
    switch (step.kind) {
    case StepKind::Wheel: {
        ScriptEvent event = pointerEvent(EventKind::Wheel, from_);
        event.wheel = static_cast<float>(step.amount);
        frame.events.push_back(event);
        return Progress::EndFrame;
    }
    case StepKind::Drag:
        if (phase == 1) {
            press(EventKind::ButtonDown, 1);
        } else if (phase == 2) {
            // The stop halfway gives the interface a movement with the button held before the
            // pointer arrives. A drag from (100, 100) to (300, 200) passes through (200, 150).
            frame.events.push_back(
                pointerEvent(EventKind::PointerMove, Point{(from_.x + to_.x) / 2, (from_.y + to_.y) / 2}));
        } else if (phase == 3) {
            frame.events.push_back(pointerEvent(EventKind::PointerMove, to_));
        } else {
            ScriptEvent event = pointerEvent(EventKind::ButtonUp, to_);
            frame.events.push_back(event);
            return Progress::EndFrame;
        }
        return Progress::Busy;
    case StepKind::DoubleClick:
        // Phases 1 and 2 are the first press and release, with a click count of 1; phases 3 and 4
        // are the second pair, with a count of 2.
        press(phase % 2 == 1 ? EventKind::ButtonDown : EventKind::ButtonUp, phase <= 2 ? 1 : 2);
        return phase == 4 ? Progress::EndFrame : Progress::Busy;
    default:
        press(phase == 1 ? EventKind::ButtonDown : EventKind::ButtonUp, 1);
        return phase == 2 ? Progress::EndFrame : Progress::Busy;
    }
}

ScriptRunner::Progress ScriptRunner::keyStep(Step const& step, ScriptFrame& frame) {
    KeyChord const& chord = step.chord;
    struct Modifier {
        bool held;
        ImGuiKey key;
    };
    std::array<Modifier, 3> const modifiers{{
        {chord.ctrl, ImGuiKey_LeftCtrl},
        {chord.shift, ImGuiKey_LeftShift},
        {chord.alt, ImGuiKey_LeftAlt},
    }};
    if (phase_ == 0) {
        inputLine_ = step.line;
        inputOutcome_ = 0;
        phase_ = 1;
        // The modifiers go down a frame before the key, as a player's do.
        bool ctrl = false;
        bool shift = false;
        bool alt = false;
        bool any = false;
        // Each event carries the modifiers held once it has happened. For Ctrl+Shift+S the first
        // event says Ctrl alone and the second Ctrl and Shift.
        for (Modifier const& modifier : modifiers) {
            if (!modifier.held) continue;
            ctrl = ctrl || modifier.key == ImGuiKey_LeftCtrl;
            shift = shift || modifier.key == ImGuiKey_LeftShift;
            alt = alt || modifier.key == ImGuiKey_LeftAlt;
            frame.events.push_back(keyEvent(EventKind::KeyDown, modifier.key, ctrl, shift, alt));
            any = true;
        }
        // Without modifiers the code falls through and presses the key in this same frame, so a
        // plain key takes two frames and a chord three.
        if (any) return Progress::Busy;
    }
    if (phase_ == 1) {
        frame.events.push_back(keyEvent(EventKind::KeyDown, chord.key, chord.ctrl, chord.shift, chord.alt));
        phase_ = 2;
        return Progress::Busy;
    }
    frame.events.push_back(keyEvent(EventKind::KeyUp, chord.key, chord.ctrl, chord.shift, chord.alt));
    bool ctrl = chord.ctrl;
    bool shift = chord.shift;
    bool alt = chord.alt;
    // The key goes up first, then the modifiers in reverse order, each cleared from the flags
    // before its own event. For Ctrl+Shift+S the flags read Ctrl and Shift, then Ctrl, then none.
    // A modifier left out here would stay down for the steps that follow.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        if (!it->held) continue;
        ctrl = ctrl && it->key != ImGuiKey_LeftCtrl;
        shift = shift && it->key != ImGuiKey_LeftShift;
        alt = alt && it->key != ImGuiKey_LeftAlt;
        frame.events.push_back(keyEvent(EventKind::KeyUp, it->key, ctrl, shift, alt));
    }
    return Progress::EndFrame;
}

ScriptRunner::Progress ScriptRunner::closeStep(Step const& step, Probe const& probe, ScriptFrame& frame) {
    std::vector<std::string> const windows = probe.openWindows();
    bool const open = std::find(windows.begin(), windows.end(), step.text) != windows.end();
    if (phase_ == 0) {
        // A window that is not open counts as closed, so the step can stand in a script whether or
        // not the window came up. The test also guards the back() below, which needs a list that
        // is not empty.
        if (!open) return Progress::Next;
        // Escape reaches the window in front only.
        if (windows.back() != step.text) {
            return failStep(step, core::format("the window {} is behind {}", step.text, windows.back()), probe, frame);
        }
        inputLine_ = step.line;
        inputOutcome_ = 0;
        frame.events.push_back(keyEvent(EventKind::KeyDown, ImGuiKey_Escape, false, false, false));
        phase_ = 1;
        return Progress::Busy;
    }
    if (phase_ == 1) {
        frame.events.push_back(keyEvent(EventKind::KeyUp, ImGuiKey_Escape, false, false, false));
        phase_ = 2;
        return Progress::Busy;
    }
    if (!open) return Progress::Next;
    // A window whose Close waits (a battle played back) is asked again, as
    // a player presses Escape once more.
    if (waited_ > 0 && waited_ % kCloseAgainFrames == 0 && windows.back() == step.text) phase_ = 0;
    // The count runs on through a repeated Escape, so repeats do not extend the limit. With a
    // limit of 100, Escape is asked for again at 30, 60 and 90 and the step fails at 100.
    if (waited_ >= step.frameLimit) {
        return failStep(step,
                        core::format("the window {} did not close within {} frames{}", step.text, step.frameLimit,
                                     inputNote()),
                        probe, frame);
    }
    ++waited_;
    return Progress::Busy;
}

ScriptRunner::Progress ScriptRunner::waitFor(Step const& step, Probe const& probe, ScriptFrame& frame, bool done,
                                             std::string_view what, std::string_view why) {
    // Success is tested before the limit, so a condition that comes true on the very last frame
    // still passes, and a limit of 0 allows one look.
    if (done) return Progress::Next;
    if (waited_ >= step.frameLimit) {
        std::string reason = core::format("{} did not come within {} frames", what, step.frameLimit);
        if (!why.empty()) reason += core::format(" ({})", why);
        return failStep(step, reason + inputNote(), probe, frame);
    }
    ++waited_;
    return Progress::Busy;
}

ScriptRunner::Progress ScriptRunner::failStep(Step const& step, std::string_view reason, Probe const& probe,
                                              ScriptFrame& frame) {
    failWith(core::format("line {}: {}: {}", step.line, step.source, reason), probe, frame);
    return Progress::Failed;
}

// Adds to the frame rather than replacing it, so lines logged by earlier steps of the same frame
// stay ahead of the failure. The text is moved from only at the end, after the log line has used
// it.
void ScriptRunner::failWith(std::string text, Probe const& probe, ScriptFrame& frame) {
    failed_ = true;
    std::string const state = "  " + stateText(probe);
    frame.lines.push_back("FAILED " + text);
    frame.lines.push_back(state);
    frame.screenshots.push_back(failurePicture());
    failure_ = std::move(text) + "\n" + state;
}

learn::Mark const& ScriptRunner::baseline(Probe const& probe) {
    // A script that began before any game counts from the game's start.
    if (baseline_ == learn::Mark{}) baseline_ = probe.snapshot(true);
    return baseline_;
}

std::string ScriptRunner::inputNote() const {
    // Zero means that no step has injected anything yet, so there is no input to explain the
    // failure with.
    if (inputLine_ == 0) return {};
    switch (static_cast<EventOutcome>(inputOutcome_)) {
    case EventOutcome::Interface: return {};
    case EventOutcome::Game:
        return core::format("; the game took the input of line {} before the interface saw it", inputLine_);
    case EventOutcome::GameWithPointer:
        return core::format("; the game took the input of line {} and the pointer with it", inputLine_);
    }
    return {};
}

bool ScriptRunner::locate(Target const& target, Probe const& probe, Point& point, std::string& why) const {
    std::vector<Rect> areas;
    std::string const quoted = quoteWord(target.text);
    switch (target.kind) {
    case TargetKind::Point: {
        Point const at = probe.toWindow(target.x, target.y);
        float const scale = probe.windowScale();
        // A fixed point is always found, so such a step never waits. Offsets are multiplied by the
        // window scale: an offset of 10 at scale 2 moves the point by 20.
        point = Point{at.x + target.offsetX * scale, at.y + target.offsetY * scale};
        return true;
    }
    case TargetKind::Tag:
        areas = probe.tagAreas(target.text);
        if (areas.empty())
            why = "no area tagged " + quoted + " is on screen" + alikeNote("tags", target.text, probe.tagNames());
        break;
    case TargetKind::Item: {
        // A click reaches only the window in front: an item another window
        // lies over is not there to click.
        std::vector<std::string> labels;
        bool covered = false;
        for (UiItem const& item : probe.items()) {
            if (itemCalled(item, target.text)) {
                // Covered items are left out of the areas, so they do not count towards the
                // occurrence asked for. Their labels are still gathered for the note of similar
                // names.
                if ((item.flags & kUiItemCovered) != 0) {
                    covered = true;
                } else {
                    areas.push_back(item.rect);
                }
            }
            labels.push_back(item.text);
        }
        if (areas.empty()) {
            why = covered ? "item " + quoted + " is on screen only under another window"
                          : "no item " + quoted + " is on screen" + alikeNote("items", target.text, labels);
        }
        break;
    }
    case TargetKind::Sector:
    case TargetKind::System: {
        std::string error;
        areas = target.kind == TargetKind::Sector ? probe.sectorAreas(target, error) : probe.systemAreas(target, error);
        if (areas.empty()) {
            // An error from the probe is more exact than the general text, so it wins when there
            // is one.
            why = error.empty() ? core::format("no {} {} is on screen", targetKindWord(target.kind), quoted) : error;
        }
        break;
    }
    }
    if (areas.empty()) return false;
    // Too few matches is a miss like any other, so pointerStep() keeps looking until enough of
    // them appear or its wait runs out.
    if (areas.size() < target.occurrence) {
        why = core::format("{} {} is on screen {} times, not {}", targetKindWord(target.kind), quoted, areas.size(),
                           target.occurrence);
        return false;
    }
    // Occurrences count from 1. An area from 100 to 180 with an offset of 5 at scale 2 gives 140 +
    // 10 = 150.
    Rect const& area = areas[target.occurrence - 1];
    float const scale = probe.windowScale();
    point = Point{(area.left + area.right) / 2 + target.offsetX * scale,
                  (area.top + area.bottom) / 2 + target.offsetY * scale};
    return true;
}

}  // namespace vastrel::client::script
