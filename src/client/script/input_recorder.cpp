/*
 * Turns a player's input into the lines of an input script. recordEvent takes the SDL events: a
 * button press waits in press_ until its release decides between click, double click and drag,
 * while typed text and wheel turns gather in text_ and wheel_ until other input ends the run.
 * targetAt names what lies under the pointer, and recordFrame adds waits when the lesson's step or
 * the turn changes. Finished steps go through add, which first writes out what is pending, so that
 * lines_ keeps the order of the input; text and save read the result without changing it.
 */
#include "client/script/input_recorder.h"

#include "client/script/input_script.h"
#include "client/script/script_options.h"
#include "client/script/script_words.h"
#include "client/script/sdl_events.h"

#include "core/files.h"
#include "core/format.h"
#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "core/utf8.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <span>
#include <system_error>
#include <utility>

namespace vastrel::client::script {
namespace {

constexpr std::string_view kFirstLine =
    "# Recorded with vastrel --record-input: check the targets and add waits and checks.";
constexpr std::string_view kPasswordComment = "# typed into a password field: not recorded";
// Dear ImGui's own distance between a click and a drag, in window units.
constexpr float kDragDistance = 6;
// Wheel turns closer together than this are one step.
constexpr double kWheelGesture = 1.0;

// The text field that has the keyboard hides what is typed into it.
bool passwordFieldActive() {
    // Dear ImGui keeps the state of the last edited field after it is left, so the password flag
    // counts only while that state's ID is the active one.
    ImGuiContext const* context = ImGui::GetCurrentContext();
    if (context == nullptr || context->ActiveId == 0) return false;
    ImGuiInputTextState const& state = context->InputTextState;
    return state.ID == context->ActiveId && (state.Flags & ImGuiInputTextFlags_Password) != 0;
}

bool isModifierKey(ImGuiKey key) noexcept {
    return (key >= ImGuiKey_LeftCtrl && key <= ImGuiKey_RightSuper) || key >= ImGuiKey_ReservedForModCtrl;
}

// A key that, without Ctrl or Alt, types into a text field; its text
// event carries what it typed.
bool typesCharacter(ImGuiKey key) noexcept {
    // The ranges rely on the order of ImGuiKey. KeypadEnter lies between KeypadAdd and KeypadEqual
    // and types no character, hence KeypadEqual on its own.
    return key == ImGuiKey_Space || (key >= ImGuiKey_0 && key <= ImGuiKey_Z) ||
           (key >= ImGuiKey_Apostrophe && key <= ImGuiKey_GraveAccent) ||
           (key >= ImGuiKey_Keypad0 && key <= ImGuiKey_KeypadAdd) || key == ImGuiKey_KeypadEqual ||
           key == ImGuiKey_Oem102;
}

// A label or tag a script line can carry: a line break in it would end the
// line.
bool writable(std::string_view text) { return core::isValidUtf8(text) && core::isFreeOfControlCharacters(text); }

// The typed text without what no script line may hold: control characters
// and bytes that are not UTF-8.
std::string typedText(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        core::DecodedCodePoint const decoded = core::decodeUtf8(text, at);
        char32_t const c = decoded.value;
        // Leaves out both control ranges and DEL: "a", a tab and "b" become "ab". The position
        // moves on by decoded.length either way, so an invalid byte is passed over and the rest
        // kept.
        if (decoded.valid && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F)) core::appendUtf8(kept, c);
        at += decoded.length;
    }
    return kept;
}

float roundedLayout(float value) { return std::round(value); }

Point centreOf(Rect const& rect) { return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// A drag's end: the target with the point's offset from its centre.
Target targetWithOffset(Probe const& probe, Point point) {
    Target target = targetAt(probe, point);
    // Only an item or a tag has an area to measure from; a sector, a system or a point stays as
    // targetAt gave it.
    if (target.kind != TargetKind::Item && target.kind != TargetKind::Tag) return target;
    Rect area;
    if (target.kind == TargetKind::Item) {
        std::uint32_t seen = 0;
        for (UiItem const& item : probe.items()) {
            if ((item.flags & kUiItemCovered) != 0) continue;
            // Has to count as targetAt does, in list order and without covered items, or the
            // centre would come from another item of the same name.
            if (itemCalled(item, target.text) && ++seen == target.occurrence) area = item.rect;
        }
    } else {
        std::vector<Rect> const areas = probe.tagAreas(target.text);
        if (target.occurrence <= areas.size()) area = areas[target.occurrence - 1];
    }
    // Guards the divisions below against a scale of zero. At scale 2, a point 30 to the right of
    // the centre gives an offsetX of 15.
    float const scale = probe.windowScale() > 0 ? probe.windowScale() : 1;
    Point const centre = centreOf(area);
    target.offsetX = roundedLayout((point.x - centre.x) / scale);
    target.offsetY = roundedLayout((point.y - centre.y) / scale);
    return target;
}

}  // namespace

// Tries in turn the topmost uncovered item with a writable label, a sector or system of the main
// view, and a named tag's area. The bare position comes last, so a point that hits nothing still
// gets a target.
Target targetAt(Probe const& probe, Point point) {
    Target target;
    std::vector<UiItem> const& items = probe.items();
    // Items drawn later lie over earlier ones.
    for (std::size_t i = items.size(); i-- > 0;) {
        UiItem const& item = items[i];
        if (item.text.empty() || !item.rect.contains(point.x, point.y) || !writable(item.text)) continue;
        // A script's click never reaches an item another window lies over.
        if ((item.flags & kUiItemCovered) != 0) continue;
        target.kind = TargetKind::Item;
        target.text = item.text;
        // Tells items of the same name apart: each earlier uncovered one that answers to this text
        // raises the occurrence by one.
        for (std::size_t j = 0; j < i; ++j) {
            if ((items[j].flags & kUiItemCovered) == 0 && itemCalled(items[j], item.text)) ++target.occurrence;
        }
        return target;
    }
    // The main view's sectors and systems lie inside tags that cover whole
    // panels: they name the place, the panel's tag does not.
    std::string const place = probe.placeAt(point);
    if (place.starts_with("sector:") || place.starts_with("system:")) {
        target.kind = place.starts_with("sector:") ? TargetKind::Sector : TargetKind::System;
        target.text = place.substr(place.find(':') + 1);
        return target;
    }
    for (std::string const& name : probe.tagNames()) {
        if (name.empty() || !writable(name)) continue;
        std::vector<Rect> const areas = probe.tagAreas(name);
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (!areas[i].contains(point.x, point.y)) continue;
            target.kind = TargetKind::Tag;
            target.text = name;
            // Occurrences count from 1, so the first area is 1; targetWithOffset takes the 1 off
            // again.
            target.occurrence = static_cast<std::uint32_t>(i + 1);
            return target;
        }
    }
    // The origin is taken off before scaling: with the origin at x 10 and a scale of 2, a click at
    // 110 becomes 50.
    Point const origin = probe.toWindow(0, 0);
    float const scale = probe.windowScale() > 0 ? probe.windowScale() : 1;
    target.kind = TargetKind::Point;
    target.x = roundedLayout((point.x - origin.x) / scale);
    target.y = roundedLayout((point.y - origin.y) / scale);
    target.text = core::format("{},{}", target.x, target.y);
    return target;
}

InputRecorder::InputRecorder(std::filesystem::path file, std::vector<std::string> options)
    : file_(std::move(file)), options_(std::move(options)) {}

void InputRecorder::add(std::string line) {
    flushPending();
    lines_.push_back(std::move(line));
}

// Renders the unfinished run but leaves it open, so text can show a recording that is still going
// on. typed and wheel flush before they begin a run, so text_ and wheel_ are not set together.
std::vector<std::string> InputRecorder::pendingLines() const {
    std::vector<std::string> lines;
    if (text_) {
        if (text_->password) lines.emplace_back(kPasswordComment);
        Step step;
        step.kind = StepKind::Text;
        // The step is written even though it is empty, to mark where in the script the password
        // was typed.
        step.text = text_->password ? std::string() : text_->text;
        lines.push_back(stepText(step));
    }
    if (wheel_) {
        Step step;
        step.kind = StepKind::Wheel;
        step.target = wheel_->target;
        // Fractions are summed first and rounded once: 0.3 + 0.3 + 0.5 = 1.1 gives 1, while a
        // total of 0.4 rounds to 0 and leaves no line.
        step.amount = static_cast<std::int32_t>(std::lround(wheel_->notches));
        if (step.amount != 0) lines.push_back(stepText(step));
    }
    return lines;
}

void InputRecorder::flushPending() {
    // Taken before the resets, after which there would be nothing to render.
    std::vector<std::string> lines = pendingLines();
    text_.reset();
    wheel_.reset();
    for (std::string& line : lines) lines_.push_back(std::move(line));
}

// Compares the lesson's step and the turn with those of the previous call, so that a replay waits
// where the game moved on: turn 4 becoming 5 gives "wait-turn 5".
void InputRecorder::recordFrame(Probe const& probe, double time) {
    if (wheel_ && time - wheel_->time > kWheelGesture) flushPending();
    std::optional<LessonState> const lesson = probe.lesson();
    std::optional<std::uint64_t> const step = lesson ? std::optional<std::uint64_t>(lesson->step) : std::nullopt;
    std::optional<std::int32_t> const turn = probe.turn();
    // The first call only sets the starting values; otherwise a recording begun in turn 5 would
    // open with a wait for it. A step or turn that is absent or below 1 is remembered but gives no
    // line.
    if (observed_) {
        if (step && *step >= 1 && step != lastStep_) add(core::format("wait-step {}", *step));
        if (turn && *turn >= 1 && turn != lastTurn_) add(core::format("wait-turn {}", *turn));
    }
    observed_ = true;
    lastStep_ = step;
    lastTurn_ = turn;
}

void InputRecorder::recordEvent(SDL_Event const& event, Probe const& probe, double time) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN: {
        // Has to come before the test for a second click, which looks at lines_.size(): text typed
        // or wheel turned between two clicks must already be in lines_ to keep them apart.
        flushPending();
        std::uint8_t const button = event.button.button;
        if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_MIDDLE && button != SDL_BUTTON_RIGHT) return;
        Press press;
        press.button = button;
        press.at = Point{event.button.x, event.button.y};
        press.target = targetAt(probe, press.at);
        // A tag may cover a whole panel: the click replays where it was made.
        if (press.target.kind == TargetKind::Tag) press.target = targetWithOffset(probe, press.at);
        // SDL's click count is not enough: the first click must also be the last line and have the
        // same target. At index 5 of 6 lines, 5 + 1 == 6 holds; a key recorded in between makes 7
        // lines, and the press counts as a new click.
        press.second = event.button.clicks >= 2 && button == SDL_BUTTON_LEFT && lastClick_ &&
                       *lastClick_ + 1 == lines_.size() && lastClickTarget_ == press.target;
        press_ = std::move(press);
        return;
    }
    case SDL_EVENT_MOUSE_BUTTON_UP: buttonUp(event.button, probe); return;
    case SDL_EVENT_MOUSE_WHEEL: wheel(event.wheel, probe, time); return;
    case SDL_EVENT_KEY_DOWN: keyDown(event.key, probe); return;
    case SDL_EVENT_TEXT_INPUT: typed(event.text.text); return;
    default: return;
    }
}

void InputRecorder::buttonUp(SDL_MouseButtonEvent const& event, Probe const& probe) {
    // A later press replaces press_, so with two buttons held the release of the first one is
    // ignored.
    if (!press_ || press_->button != event.button) return;
    Press const press = std::move(*press_);
    press_.reset();
    Point const at{event.x, event.y};
    // Distance in a straight line: 3 across and 4 down is 5, still a click, while 6 is a drag. The
    // other buttons record a click on the pressed target however far they moved.
    if (press.button == SDL_BUTTON_LEFT && std::hypot(at.x - press.at.x, at.y - press.at.y) >= kDragDistance) {
        Step step;
        step.kind = StepKind::Drag;
        step.target = targetWithOffset(probe, press.at);
        step.to = targetWithOffset(probe, at);
        add(stepText(step));
        lastClick_.reset();
        return;
    }
    Step step;
    step.target = press.target;
    if (press.second) {
        step.kind = StepKind::DoubleClick;
        // The first click is already a line and becomes the double click; a line added after it
        // would replay three clicks. The reset below lets a third quick press start over as a
        // click.
        lines_[*lastClick_] = stepText(step);
        lastClick_.reset();
        return;
    }
    step.kind = press.button == SDL_BUTTON_RIGHT    ? StepKind::RightClick
                : press.button == SDL_BUTTON_MIDDLE ? StepKind::MiddleClick
                                                    : StepKind::Click;
    add(stepText(step));
    // Taken after add, which may have written a pending line before this one.
    lastClick_ = lines_.size() - 1;
    lastClickTarget_ = press.target;
}

void InputRecorder::wheel(SDL_MouseWheelEvent const& event, Probe const& probe, double time) {
    // SDL reports flipped scrolling with the sign reversed. A purely horizontal turn has a y of 0
    // and is not recorded.
    float const notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches == 0) return;
    Target const target = targetAt(probe, Point{event.mouse_x, event.mouse_y});
    if (wheel_ && wheel_->target == target && time - wheel_->time <= kWheelGesture) {
        wheel_->notches += notches;
        // Moving the time along applies the limit to the gap between turns, not to the whole
        // gesture.
        wheel_->time = time;
        return;
    }
    flushPending();
    wheel_ = PendingWheel{target, notches, time};
}

void InputRecorder::keyDown(SDL_KeyboardEvent const& event, Probe const& probe) {
    if (event.repeat) return;
    ImGuiKey const key = imguiKeyOf(event);
    // A modifier gives no line of its own; it is recorded in the chord of the key pressed with it.
    // So Ctrl+A in a text field is a key step, while A alone arrives as text.
    if (key == ImGuiKey_None || isModifierKey(key)) return;
    KeyChord const chord{key, (event.mod & SDL_KMOD_CTRL) != 0, (event.mod & SDL_KMOD_SHIFT) != 0,
                         (event.mod & SDL_KMOD_ALT) != 0};
    // What a key types reaches the recording as text (or, in a password
    // field, as nothing).
    if (!chord.ctrl && !chord.alt && typesCharacter(key) && (probe.typing() || passwordFieldActive())) return;
    Step step;
    step.kind = StepKind::Key;
    step.chord = chord;
    add(stepText(step));
}

void InputRecorder::typed(char const* text) {
    if (text == nullptr) return;
    bool const password = passwordFieldActive();
    std::string const kept = typedText(text);
    if (kept.empty()) return;
    // A run is either all plain or all password text, so moving between two such fields ends it.
    if (!text_ || text_->password != password) {
        flushPending();
        text_ = PendingText{};
        text_->password = password;
    }
    // Of a password only the fact that something was typed is kept, not the characters or their
    // number.
    if (!password) text_->text += kept;
}

std::string InputRecorder::text() const {
    std::string out(kFirstLine);
    out += '\n';
    std::vector<std::string> const kept = scriptOptions(options_);
    if (!kept.empty()) {
        out += "options";
        for (std::string const& option : kept) {
            out += ' ';
            out += quoteWord(option);
        }
        out += '\n';
    }
    std::string leftOut;
    for (std::string const& option : options_) {
        std::string const refused = refusedScriptOption(option);
        if (!refused.empty()) leftOut += (leftOut.empty() ? "" : ", ") + refused;
    }
    if (!leftOut.empty()) out += "# not in the options line, since an input script cannot set them: " + leftOut + "\n";
    for (std::string const& line : lines_) out += line + "\n";
    for (std::string const& line : pendingLines()) out += line + "\n";
    return out;
}

bool InputRecorder::save(std::string& error) const {
    std::filesystem::path const folder = file_.parent_path();
    // With an error code is_directory returns false instead of throwing, so a folder that cannot
    // be examined is refused like a missing one. A bare file name has no parent path and passes.
    std::error_code ignored;
    // Writing makes missing folders; a recording goes only where asked.
    if (file_.empty() || (!folder.empty() && !std::filesystem::is_directory(folder, ignored))) {
        error = core::format("cannot write {}", core::pathToUtf8(file_));
        return false;
    }
    std::string const content = text();
    auto const written = core::writeFileAtomically(
        file_, std::span(reinterpret_cast<std::uint8_t const*>(content.data()), content.size()));
    if (!written) {
        error = core::format("cannot write {}", core::pathToUtf8(file_));
        return false;
    }
    return true;
}

}  // namespace vastrel::client::script
