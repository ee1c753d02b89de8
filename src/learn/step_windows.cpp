/*
 * Reads the windows out of a step's tags and uses them to move a step index back to where the work
 * in those windows began. The tag parsing at the top serves both the questions about a single step
 * and the backward searches: windowWorkStart judges earlier steps by their done conditions, and
 * resumeStep repeats it, together with the search for preparing steps, until neither moves the
 * index. The fingerprint stands apart and hashes the tags as plain text. Nothing is kept between
 * calls.
 */
#include "learn/step_windows.h"

#include "game/codec/fnv1a.h"
#include "learn/condition_eval.h"
#include "learn/lesson_audit.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace vastrel::learn {
namespace {

constexpr std::string_view kClose = ":close";

constexpr std::array<ConditionKey, 5> kDesignKeys{ConditionKey::DesignComponents, ConditionKey::DesignHullChosen,
                                                  ConditionKey::DesignTypeChosen, ConditionKey::DesignNamed,
                                                  ConditionKey::DesignVehicle};
constexpr std::array<ConditionKey, 3> kSimulatorKeys{ConditionKey::SimulatorOwners, ConditionKey::SimulatorItems,
                                                     ConditionKey::SimulatorOwner};
constexpr std::array<ConditionKey, 2> kCommunicateKeys{ConditionKey::DraftMessageType, ConditionKey::DraftTreaty};

// The window a tag names, if any.
std::optional<std::string_view> namedWindow(std::string_view tag) {
    // What follows this prefix is returned without a table lookup, so "window:abc" names "abc"
    // even if no such window is known. The view then points into the tag, which has to outlive it.
    constexpr std::string_view kWindow = "window:";
    if (tag.starts_with(kWindow)) return tag.substr(kWindow.size());
    std::size_t const colon = tag.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    if (WindowInfo const* window = findWindow(tag.substr(0, colon))) return window->id;
    return std::nullopt;
}

// A tag that names no window gives an empty optional, which compares unequal to any id, even an
// empty one.
bool namesWindow(std::string_view tag, std::string_view window) { return namedWindow(tag) == window; }

template <typename Test>
bool anyTagOf(std::initializer_list<std::vector<std::string> const*> lists, Test&& test) {
    for (auto const* list : lists) {
        if (std::any_of(list->begin(), list->end(), [&](std::string const& tag) { return test(tag); })) return true;
    }
    return false;
}

// Depends on the declaration order of ConditionKey: everything up to BattleTurn counts as window
// state except the three keys named here. A key inserted before BattleTurn is therefore counted
// too unless it is excluded as well.
bool isWindowStateKey(ConditionKey key) {
    auto const code = static_cast<std::uint8_t>(key);
    return code <= static_cast<std::uint8_t>(ConditionKey::BattleTurn) && key != ConditionKey::Command &&
           key != ConditionKey::Order && key != ConditionKey::Route;
}

// A tag of the step before names or opens one of the step's windows: that
// step prepares them, so a resume begins there.
bool preparesWindows(Step const& before, std::vector<std::string_view> const& windows) {
    return anyTagOf({&before.highlight, &before.allow, &before.show}, [&](std::string const& tag) {
        std::optional<std::string_view> const named = namedWindow(tag);
        if (named && std::find(windows.begin(), windows.end(), *named) != windows.end()) return true;
        // A tag can open a window without naming it, so the windows it opens are compared as well.
        std::vector<std::string_view> const opened = windowsOpenedBy(tag);
        return std::any_of(opened.begin(), opened.end(), [&](std::string_view id) {
            return std::find(windows.begin(), windows.end(), id) != windows.end();
        });
    });
}

// Numbers as 8 bytes little-endian, texts as their length and bytes, lists
// as their count and texts.
class FingerprintStream {
public:
    void number(std::uint64_t value) {
        std::array<std::uint8_t, 8> bytes{};
        // Shifting fixes the byte order whatever the machine: 0x0102 is hashed as 02, 01 and six
        // zero bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        hash_.update(bytes.data(), bytes.size());
    }
    void text(std::string_view value) {
        // The length goes first so that "ab", "c" and "a", "bc" feed different bytes.
        number(value.size());
        hash_.update(reinterpret_cast<std::uint8_t const*>(value.data()), value.size());
    }
    void list(std::vector<std::string> const& values) {
        number(values.size());
        for (std::string const& value : values) text(value);
    }
    [[nodiscard]] std::uint64_t value() const noexcept { return hash_.value(); }

private:
    game::Fnv1a64 hash_;
};

}  // namespace

std::vector<std::string_view> windowsNamedByStep(Step const& step) {
    std::vector<std::string_view> windows;
    for (auto const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            std::optional<std::string_view> const named = namedWindow(tag);
            if (named && std::find(windows.begin(), windows.end(), *named) == windows.end()) windows.push_back(*named);
        }
    }
    return windows;
}

bool stepNamesWindow(Step const& step, std::string_view window) {
    return anyTagOf({&step.highlight, &step.allow, &step.show}, [&](std::string const& tag) {
        return !std::string_view(tag).ends_with(kClose) && namesWindow(tag, window);
    });
}

bool stepOpensWindow(Step const& step, std::string_view window) {
    // The show tags are left out here, unlike in stepNamesWindow: a tag that is merely shown does
    // not count as opening.
    return anyTagOf({&step.highlight, &step.allow}, [&](std::string const& tag) {
        std::vector<std::string_view> const opened = windowsOpenedBy(tag);
        return std::find(opened.begin(), opened.end(), window) != opened.end();
    });
}

// The spans point at constants of static storage, so they stay valid after the call.
std::span<ConditionKey const> windowStateKeys(std::string_view window) noexcept {
    if (window == "create-design") return kDesignKeys;
    if (window == "combat-simulator") return kSimulatorKeys;
    if (window == "communicate") return kCommunicateKeys;
    return {};
}

bool stepWorksInWindow(Step const& step, std::string_view window) {
    if (windowStateKeys(window).empty()) return false;
    return anyTagOf({&step.highlight, &step.allow}, [&](std::string const& tag) {
        if (std::string_view(tag).ends_with(kClose)) return false;
        if (window == "combat-simulator" && tag == "combat-simulator:strategies") return false;
        return namesWindow(tag, window);
    });
}

bool usesOnlyWindowStateKeys(Condition const& condition) {
    // An explicit stack replaces recursion; the visiting order does not matter, as one failing key
    // decides the answer. A node that is no key and has no children passes.
    std::vector<Condition const*> pending{&condition};
    while (!pending.empty()) {
        Condition const* node = pending.back();
        pending.pop_back();
        if (node->kind == ConditionKind::Key) {
            if (!isWindowStateKey(node->key)) return false;
            continue;
        }
        for (Condition const& child : node->children) pending.push_back(&child);
    }
    return true;
}

bool mentionsKeys(Condition const& condition, std::span<ConditionKey const> keys) {
    std::vector<Condition const*> pending{&condition};
    while (!pending.empty()) {
        Condition const* node = pending.back();
        pending.pop_back();
        if (node->kind == ConditionKind::Key) {
            if (std::find(keys.begin(), keys.end(), node->key) != keys.end()) return true;
            continue;
        }
        for (Condition const& child : node->children) pending.push_back(&child);
    }
    return false;
}

std::size_t windowWorkStart(Lesson const& lesson, std::size_t index, std::string_view window) {
    std::span<ConditionKey const> const keys = windowStateKeys(window);
    // An index past the end comes back unchanged, as does one whose step does not work in the
    // window.
    if (keys.empty() || index >= lesson.steps.size() || !stepWorksInWindow(lesson.steps[index], window)) return index;
    std::size_t result = index;
    // Counts down from index - 1 to 0 without the unsigned index wrapping. Steps without a
    // condition are passed over, and a condition on the game ends the run. With index 5, matches
    // at 4 and 2, no condition at 3 and a game condition at 1, the result goes to 4, then 2, and
    // the loop stops at 1.
    for (std::size_t step = index; step-- > 0;) {
        std::optional<Condition> const& done = lesson.steps[step].done;
        if (!done) continue;
        if (!usesOnlyWindowStateKeys(*done)) break;
        if (mentionsKeys(*done, keys)) result = step;
    }
    return result;
}

std::size_t resumeStep(Lesson const& lesson, std::size_t index) {
    if (lesson.steps.empty()) return 0;
    // A kept index beyond the lesson is pulled in to its last step: 9 in a lesson of four steps
    // becomes 3.
    std::size_t c = std::min(index, lesson.steps.size() - 1);
    // Moving back can reach a step with other windows, which may have preparing steps of their
    // own, so both searches repeat until a pass changes nothing. The index only falls, so the loop
    // ends.
    while (true) {
        while (c > 0 && preparesWindows(lesson.steps[c - 1], windowsNamedByStep(lesson.steps[c]))) --c;
        std::size_t const r = c;
        for (std::string_view const window : windowsNamedByStep(lesson.steps[r])) {
            // Each search starts from r and not from the lowered c, so the order of the windows
            // does not affect the result.
            c = std::min(c, windowWorkStart(lesson, r, window));
        }
        if (c == r) return c;
    }
}

// The order of these calls, the two labels and the "-" for a missing condition are all part of the
// hashed bytes. Changing any of them changes the fingerprint of unchanged lessons, and places kept
// with the old value no longer match.
std::uint64_t lessonFingerprint(Lesson const& lesson) {
    FingerprintStream stream;
    stream.text(lessonKindName(lesson.kind));
    stream.number(lesson.steps.size());
    for (Step const& step : lesson.steps) {
        stream.list(step.highlight);
        stream.list(step.allow);
        stream.list(step.keys);
        stream.text("show");
        stream.list(step.show);
        stream.text("right_click");
        stream.list(step.rightClick);
        stream.text(step.done ? conditionText(*step.done) : std::string("-"));
    }
    return stream.value();
}

}  // namespace vastrel::learn
