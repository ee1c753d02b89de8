/*
 * Decides which mouse, wheel, key and text input gets through while a lesson step is on.
 * buildInputLock turns the step's tags, the tagged areas on screen and the open windows, listed
 * back to front, into an InputLock of rectangles and key chords. zoneAt sorts a point into a zone,
 * and the mouse and wheel methods turn that zone into a verdict. The rectangles are copies, so a
 * lock fits only the areas it was built from. The caller keeps a LockMemory between calls, which
 * ties a button's release to its press.
 */
#include "client/classic/mode/input_lock.h"

#include "core/format.h"
#include "learn/lesson_audit.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <imgui.h>

#include <algorithm>
#include <map>
#include <utility>

namespace vastrel::client::classic {
namespace {

using Rects = std::vector<script::Rect>;
using Tags = std::vector<std::string>;

bool has(Tags const& tags, std::string_view tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// Keeps a tag list free of duplicates and in the order of adding, so a tag reached in several ways
// is handled once.
void add(Tags& tags, std::string_view tag) {
    if (!has(tags, tag)) tags.emplace_back(tag);
}

bool inAny(Rects const& rects, script::Point at) {
    return std::any_of(rects.begin(), rects.end(), [&](script::Rect const& r) { return r.contains(at.x, at.y); });
}

// Edges that meet or cross do not count: an area from left 10 to right 10 has no size and is
// treated as not on screen.
bool sized(script::Rect const& r) noexcept { return r.right > r.left && r.bottom > r.top; }

// The lesson's own tags are treated apart: no window counts as covering them, and their areas stay
// free whatever windows are open.
bool isLessonPanelTag(std::string_view tag) noexcept { return tag.starts_with("lesson:") || tag == "status:lesson"; }

// "planets" gives "planets:close", which windowOfTag leads back to the window.
std::string closeTag(std::string_view window) { return std::string(window) + ":close"; }

std::string ownTag(std::string_view window) { return "window:" + std::string(window); }

// The first area of the tag with a size.
TagArea const* firstArea(std::vector<TagArea> const& areas, std::string_view tag) {
    // The pointer looks into the given list and holds only while that list is unchanged. Null
    // means the tag has no visible area.
    auto const it = std::find_if(areas.begin(), areas.end(),
                                 [&](TagArea const& area) { return area.tag == tag && sized(area.rect); });
    return it != areas.end() ? &*it : nullptr;
}

// Moves all four edges outwards: {10, 10, 20, 20} with a margin of 2 becomes {8, 8, 22, 22}.
void growAll(Rects& rects, float margin) {
    for (script::Rect& r : rects) r = script::Rect{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// Dear ImGui's key codes the lock names.
constexpr std::int32_t kTab = ImGuiKey_Tab;
constexpr std::int32_t kEnter = ImGuiKey_Enter;
constexpr std::int32_t kEscape = ImGuiKey_Escape;
constexpr std::int32_t kKeypadEnter = ImGuiKey_KeypadEnter;

// Relies on Dear ImGui listing the left and right Ctrl, Shift, Alt and Super keys in one unbroken
// run.
bool isModifierKey(std::int32_t key) noexcept { return key >= ImGuiKey_LeftCtrl && key <= ImGuiKey_RightSuper; }
bool isEnterOrEscape(std::int32_t key) noexcept { return key == kEnter || key == kEscape || key == kKeypadEnter; }

bool isPromptKey(std::int32_t key) noexcept {
    return isEnterOrEscape(key) || key == ImGuiKey_N || key == ImGuiKey_S || key == ImGuiKey_T || key == ImGuiKey_Y;
}

// An unknown settings key gives nothing, and actionsOfRow skips it: a misspelt word in the tables
// below opens no key and raises no error.
std::optional<KeyAction> actionOfKey(std::string_view settingsKey) {
    for (KeyActionInfo const& info : keyActions()) {
        if (info.settingsKey == settingsKey) return info.id;
    }
    return std::nullopt;
}

// Both views point at string literals, so the rows can be compile-time constants.
struct KeyRow {
    std::string_view tag;
    std::string_view actions;  // settings keys, blank-separated
};

// "order:" is followed by an order's tag name; the other rows are whole tags.
constexpr KeyRow kTargetKeys[] = {
    {"cycle:ship", "next_idle_ship next_ship previous_ship"},
    {"cycle:fleet", "next_fleet previous_fleet"},
    {"cycle:colony", "next_colony previous_colony"},
    {"status:lesson", "lesson_text"},
    {"button:end-turn", "end_turn"},
    {"command:help", "help"},
    {"command:game-menu", "game_menu"},
    {"command:designs", "designs"},
    {"command:planets", "planets"},
    {"command:colonies", "colonies"},
    {"command:ships", "ships"},
    {"command:queues", "queues"},
    {"command:research", "research"},
    {"command:empires", "empires"},
    {"command:log", "log"},
    {"command:empire-status", "empire_status"},
};

// The two names of a row cannot be worked out from each other: most differ in hyphens and
// underscores, but "stellar-manipulation" goes with "stellar".
constexpr KeyRow kOrderKeys[] = {
    {"move-to", "move_to"}, {"warp", "warp"}, {"move-to-waypoint", "move_to_waypoint"},
    {"colonize", "colonize"}, {"attack", "attack"}, {"fleet-transfer", "fleet_transfer"},
    {"resupply", "resupply"}, {"repair", "repair"}, {"clear-orders", "clear_orders"},
    {"build-queue", "build_queue"}, {"cargo-transfer", "cargo_transfer"}, {"launch-recover", "launch_recover"},
    {"load-cargo", "load_cargo"}, {"drop-cargo", "drop_cargo"}, {"launch-remote", "launch_remote"},
    {"recover-remote", "recover_remote"}, {"sentry", "sentry"}, {"explore", "explore"},
    {"patrol", "patrol"}, {"repeat-orders", "repeat_orders"}, {"stellar-manipulation", "stellar"},
    {"rename", "rename"}, {"scrap", "scrap"}, {"strategy", "strategy"},
    {"view-orders", "view_orders"}, {"sweep-mines", "sweep_mines"}, {"scrap-facilities", "scrap_facilities"},
    {"jettison", "jettison"}, {"cloak", "cloak"}, {"decloak", "decloak"},
    {"use-component", "use_component"}, {"use-facility", "use_facility"}, {"abandon-planet", "abandon_planet"},
    {"convert-resources", "convert_resources"}, {"minister", "minister"}, {"replay-play", "replay_play"},
    {"replay-ship", "replay_ship"}, {"replay-step", "replay_step"}, {"replay-rewind", "replay_rewind"},
};

// Cuts the row at its blanks: "next_fleet previous_fleet" gives two actions in that order.
std::vector<KeyAction> actionsOfRow(std::string_view keys) {
    std::vector<KeyAction> actions;
    while (!keys.empty()) {
        std::size_t const blank = keys.find(' ');
        if (std::optional<KeyAction> const action = actionOfKey(keys.substr(0, blank))) actions.push_back(*action);
        // After the last word there is no blank; the empty view ends the loop, where npos + 1
        // would wrap to 0 and start again.
        keys = blank == std::string_view::npos ? std::string_view{} : keys.substr(blank + 1);
    }
    return actions;
}

// An action may have two chords, one or none; an empty chord stands for no key and must not get
// into the list.
void addChords(std::vector<KeyChord>& keys, KeyBindings const& bindings, KeyAction action) {
    KeyBinding const& binding = bindings[action];
    if (!binding.primary.empty()) keys.push_back(binding.primary);
    if (!binding.alternative.empty()) keys.push_back(binding.alternative);
}

// Keeps the index within the button slots of LockMemory: button 9 shares slot 7, and a negative
// one shares slot 0.
std::size_t buttonIndex(std::int32_t button) noexcept {
    return static_cast<std::size_t>(std::clamp(button, 0, 7));
}

// Buttons are numbered as SDL does it, from 1, not as Dear ImGui does, where the left one is 0.
constexpr std::int32_t kLeftButton = 1;

}  // namespace

// With a window "planets", both "window:planets" and "planets:close" give "planets". A prefix that
// is no known window gives nothing. The result is a view into the tag's text, so it must not
// outlive that text.
std::optional<std::string_view> windowOfTag(std::string_view tag) {
    if (tag.starts_with("window:")) {
        std::string_view const id = tag.substr(7);
        if (learn::findWindow(id) != nullptr) return id;
        return std::nullopt;
    }
    std::size_t const colon = tag.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view const prefix = tag.substr(0, colon);
    if (learn::findWindow(prefix) != nullptr) return prefix;
    return std::nullopt;
}

// A window is concerned when a tag names it, names the command of the same name, or lies in it:
// "window:planets", "command:planets" and "planets:close" all concern "planets".
bool concerns(Tags const& tags, std::string_view window) {
    return std::any_of(tags.begin(), tags.end(), [&](std::string const& tag) {
        std::string_view const text = tag;
        if (text.starts_with("window:") && text.substr(7) == window) return true;
        if (text.starts_with("command:") && text.substr(8) == window) return true;
        std::optional<std::string_view> const own = windowOfTag(text);
        return own && *own == window;
    });
}

// Finds the window in front of a target. Targets without a visible area, in a prompt or on the
// lesson's panel give nothing.
std::optional<std::string> coveringWindow(std::string_view tag, std::vector<TagArea> const& areas,
                                          Tags const& openWindows, bool strict) {
    TagArea const* const target = firstArea(areas, tag);
    if (target == nullptr || target->inPrompt || isLessonPanelTag(tag)) return std::nullopt;
    // The place is 0 for a target in no open window and otherwise the window's position counted
    // from 1. With {a, b, c} open, a target in b has place 2, so only c lies in front of it.
    std::size_t place = 0;
    if (std::optional<std::string_view> const window = windowOfTag(tag)) {
        auto const it = std::find(openWindows.begin(), openWindows.end(), *window);
        if (it != openWindows.end()) place = static_cast<std::size_t>(it - openWindows.begin()) + 1;
    }
    // The strict test does not look at rectangles: a target outside the front window counts as
    // covered by the front window.
    if (strict) {
        if (place < openWindows.size()) return openWindows.back();
        return std::nullopt;
    }
    // Otherwise the target's centre decides: a window that hides only its edge does not cover it.
    float const x = (target->rect.left + target->rect.right) / 2;
    float const y = (target->rect.top + target->rect.bottom) / 2;
    // Goes from the front window back and stops at the target's own, so the topmost covering
    // window is the one returned.
    for (std::size_t at = openWindows.size(); at > place; --at) {
        std::string const& window = openWindows[at - 1];
        TagArea const* const own = firstArea(areas, ownTag(window));
        if (own != nullptr && own->rect.contains(x, y)) return window;
    }
    return std::nullopt;
}

// "order:warp" is looked up as "warp" among the orders, other tags as they stand. A tag without a
// row gives an empty list, so allowing it opens no key.
std::vector<KeyAction> keyActionsFor(std::string_view tag) {
    if (tag.starts_with("order:")) {
        std::string_view const order = tag.substr(6);
        for (KeyRow const& row : kOrderKeys) {
            if (row.tag == order) return actionsOfRow(row.actions);
        }
        return {};
    }
    for (KeyRow const& row : kTargetKeys) {
        if (row.tag == tag) return actionsOfRow(row.actions);
    }
    return {};
}

// Works in a fixed order: the tag lists first, then openers and close buttons added to them, then
// the window entries, and last the areas and keys sorted by those lists. The later parts rely on
// the lists being complete.
InputLock buildInputLock(learn::Step const& step, std::vector<TagArea> const& areas, Tags const& openWindows,
                         Tags const& stepStartWindows, Rects const& coveredRects, bool typing,
                         KeyBindings const& keyBindings) {
    // A step with a done condition lets the player use what it outlines; without one the outlined
    // tags are only looked at.
    bool const done = step.done.has_value();
    auto const isOpen = [&](std::string_view window) { return has(openWindows, window); };

    // The tags that may be used (allowed) and those only on view (shown).
    Tags allowed;
    if (done) {
        for (std::string const& tag : step.highlight) {
            // An outlined tag that is meant for a right click alone must not become usable with
            // the left button. It goes to the shown tags below.
            if (!(has(step.rightClick, tag) && !has(step.allow, tag))) add(allowed, tag);
        }
    }
    for (std::string const& tag : step.allow) add(allowed, tag);
    add(allowed, "lesson:panel");
    add(allowed, "status:lesson");
    Tags shown;
    if (!done) {
        for (std::string const& tag : step.highlight) add(shown, tag);
    }
    for (std::string const& tag : step.show) add(shown, tag);
    for (std::string const& tag : step.rightClick) {
        if (!has(step.allow, tag)) add(shown, tag);
    }
    // Reads both lists by reference, so its answer can change as tags are added further down.
    auto const concerned = [&](std::string_view window) { return concerns(allowed, window) || concerns(shown, window); };

    // A window the player had open already, which the step never names,
    // can always be closed.
    for (std::string const& window : openWindows) {
        // The added close tag itself makes a known window concerned from here on. Its close button
        // is then usable but the rest of it is locked, unlike a window that came up during the
        // step.
        if (has(stepStartWindows, window) && !concerned(window)) add(allowed, closeTag(window));
    }

    // A target in a closed window makes its opener usable, and in the
    // second pass the opener's own opener.
    auto const addOpeners = [&](Tags const& tags) {
        for (std::string const& tag : tags) {
            // A closed window needs no opening just to be closed.
            if (std::string_view(tag).ends_with(":close")) continue;
            std::optional<std::string_view> const window = windowOfTag(tag);
            if (!window || isOpen(*window)) continue;
            for (std::string const& opener : learn::tagsOpening(*window)) add(allowed, opener);
        }
    };
    // The lists are copied because addOpeners adds to allowed while it walks its argument; walking
    // allowed itself would break the loop when the vector grows.
    Tags firstPass = allowed;
    firstPass.insert(firstPass.end(), shown.begin(), shown.end());
    addOpeners(firstPass);
    Tags const secondPass = allowed;
    // If a target lies in closed window a, and a's opener in closed window b, the first pass
    // allows the opener of a and this one the opener of b. A longer chain is not followed.
    addOpeners(secondPass);

    // A named window standing over an outlined target can be closed.
    for (std::string const& tag : step.highlight) {
        std::optional<std::string> const cover = coveringWindow(tag, areas, openWindows, done);
        // A covering window the step does not concern gets no close tag here, because as the front
        // window it is open to all clicks anyway.
        if (cover && concerned(*cover)) add(allowed, closeTag(*cover));
    }

    InputLock lock;
    // The entries run from front to back, the reverse of openWindows, so that the first entry
    // holding a point is the window seen there.
    for (std::size_t at = openWindows.size(); at > 0; --at) {
        std::string const& window = openWindows[at - 1];
        TagArea const* const own = firstArea(areas, ownTag(window));
        if (own == nullptr) continue;
        bool const front = at == openWindows.size();
        // Only the front window can be left unconcerned. Those behind are marked concerned
        // whatever the step names, so a click on one passes only where an area allows it.
        lock.windows.push_back(WindowLock{window, own->rect, concerned(window) || !front, {}, {}, {}, {}});
    }
    std::string const frontWindow = openWindows.empty() ? std::string() : openWindows.back();
    // Gives null for a tag of no window and for a window without a visible area; the callers then
    // use the lists outside the windows. The pointers hold because no entry is added after this.
    auto const entryOf = [&](std::string_view tag) -> WindowLock* {
        std::optional<std::string_view> const window = windowOfTag(tag);
        if (!window) return nullptr;
        auto const it = std::find_if(lock.windows.begin(), lock.windows.end(),
                                     [&](WindowLock const& entry) { return entry.slug == *window; });
        return it != lock.windows.end() ? &*it : nullptr;
    };

    // The members of a family the step names, allowed or not.
    std::map<learn::UiTagFamily const*, std::vector<std::string_view>> members;
    // Collects the members named for each family, cutting off the prefix and its colon: with
    // prefix "order", "order:warp" leaves "warp". The views look into the step's own strings.
    for (Tags const* list : {&step.highlight, &step.allow}) {
        for (std::string const& tag : *list) {
            if (learn::UiTagFamily const* const family = learn::findUiTag(tag, false)) {
                members[family].push_back(std::string_view(tag).substr(family->prefix.size() + 1));
            }
        }
    }
    for (TagArea const& area : areas) {
        learn::UiTagFamily const* const family = learn::findUiTag(area.tag, true);
        if (family == nullptr) continue;
        auto const named = members.find(family);
        // Families the step does not name are left out, so their areas are never reported as
        // another member.
        if (named == members.end()) continue;
        std::string_view const member = std::string_view(area.tag).substr(family->prefix.size() + 1);
        std::vector<std::string_view> const& names = named->second;
        // A "*" stands for the whole family. If the step names only member a, the area of a goes
        // to the allowed list and the area of b to the blocked one.
        bool const ok = std::find(names.begin(), names.end(), "*") != names.end() ||
                        std::find(names.begin(), names.end(), member) != names.end();
        Rects* allowedList = &lock.familyAllowed;
        Rects* blockedList = &lock.familyBlocked;
        if (area.inPrompt) {
            allowedList = &lock.promptFamilyAllowed;
            blockedList = &lock.promptFamilyBlocked;
        } else if (WindowLock* const entry = entryOf(area.tag)) {
            allowedList = &entry->familyAllowed;
            blockedList = &entry->familyBlocked;
        }
        (ok ? allowedList : blockedList)->push_back(area.rect);
    }

    for (TagArea const& area : areas) {
        // An area flagged viaPager is usable when outlined, even in a step that otherwise only
        // shows its outlined tags.
        bool const usable =
            has(allowed, area.tag) || (area.viaPager && !done && has(step.highlight, area.tag));
        if (!usable && !has(shown, area.tag)) continue;
        if (isLessonPanelTag(area.tag)) {
            // Free areas are tested before any window, so the lesson's panel stays usable with
            // windows over it. An allowed area elsewhere is usable only in the front window, or
            // outside the windows while none is open; otherwise it is only looked at.
            if (usable) lock.freeAreas.push_back(area.rect);
        } else if (WindowLock* const entry = entryOf(area.tag)) {
            (usable && entry->slug == frontWindow ? entry->usable : entry->toLookAt).push_back(area.rect);
        } else if (area.inPrompt) {
            if (usable) lock.freeAreas.push_back(area.rect);
        } else {
            (usable && openWindows.empty() ? lock.usable : lock.toLookAt).push_back(area.rect);
        }
    }

    // The front window is foreign to the step. The key method then lets plain Enter and Escape
    // through, so that it can be closed.
    lock.strayWindowInFront = !openWindows.empty() && !concerned(frontWindow);
    // The covered rectangles become free as a whole, and having at least one of them is what marks
    // a prompt as open.
    lock.freeAreas.insert(lock.freeAreas.end(), coveredRects.begin(), coveredRects.end());
    lock.prompt = !coveredRects.empty();

    for (std::string const& text : step.keys) {
        // A text that gives no chord is skipped, and the step's other keys still work.
        std::optional<KeyChord> const chord = parseKeyChord(text);
        if (chord && !chord->empty()) lock.keys.push_back(*chord);
    }
    for (std::string const& tag : allowed) {
        // What the mouse may use, the keyboard may too, through the player's own bindings rather
        // than fixed keys.
        for (KeyAction const action : keyActionsFor(tag)) addChords(lock.keys, keyBindings, action);
        // Enter and Escape act on the front window, so the close tag of one further back does not
        // open them.
        if (!frontWindow.empty() && tag == closeTag(frontWindow)) {
            lock.keys.push_back(KeyChord{kEnter});
            lock.keys.push_back(KeyChord{kEscape});
        }
    }
    // The lesson's own keys work in every step, whatever it allows.
    for (KeyAction const action : {KeyAction::LessonText, KeyAction::LessonNext, KeyAction::LessonBack,
                                   KeyAction::LessonSkip, KeyAction::LessonReadMore, KeyAction::ContextHelp}) {
        addChords(lock.keys, keyBindings, action);
    }

    // Right-click targets outside the windows count only while no window is open. Right clicks
    // inside a window are judged in mouseButton by the window's entry.
    if (openWindows.empty()) {
        for (TagArea const& area : areas) {
            if (has(step.rightClick, area.tag) && !windowOfTag(area.tag)) lock.rightClickAreas.push_back(area.rect);
        }
    }
    lock.typing = typing;
    lock.on = true;
    return lock;
}

// The order of the tests is the stacking on screen: free areas, then the windows from the front,
// then what lies behind them.
LockZone InputLock::zoneAt(script::Point at) const {
    if (inAny(freeAreas, at)) {
        // A free area can still hold a family member the step did not name. Where allowed and
        // blocked rectangles overlap, the allowed one wins.
        return inAny(promptFamilyBlocked, at) && !inAny(promptFamilyAllowed, at) ? LockZone::OtherMember
                                                                                  : LockZone::Usable;
    }
    // The first window that holds the point gives the answer, so a usable area hidden behind it is
    // never reached.
    for (WindowLock const& window : windows) {
        if (!window.rect.contains(at.x, at.y)) continue;
        // Tested before the concerned flag, so the wrong member of a family is refused even in a
        // window that is otherwise open.
        if (inAny(window.familyBlocked, at) && !inAny(window.familyAllowed, at)) return LockZone::OtherMember;
        if (!window.concerned || inAny(window.usable, at)) return LockZone::Usable;
        if (inAny(window.toLookAt, at)) return LockZone::LookAt;
        return LockZone::Outside;
    }
    if (inAny(familyBlocked, at) && !inAny(familyAllowed, at)) return LockZone::OtherMember;
    if (inAny(usable, at)) return LockZone::Usable;
    if (inAny(toLookAt, at)) return LockZone::LookAt;
    return LockZone::Outside;
}

// Works on a copy. Blocked members, free areas, right-click areas and the windows' own rectangles
// keep their size; since allowed beats blocked, a grown member wins the strip it shares with a
// neighbour.
InputLock InputLock::grown(float margin) const {
    InputLock copy = *this;
    growAll(copy.usable, margin);
    growAll(copy.toLookAt, margin);
    growAll(copy.familyAllowed, margin);
    growAll(copy.promptFamilyAllowed, margin);
    for (WindowLock& window : copy.windows) {
        growAll(window.usable, margin);
        growAll(window.toLookAt, margin);
        growAll(window.familyAllowed, margin);
    }
    return copy;
}

// A plain collection from all lists: an area in two lists appears twice, and overlapping ones are
// not merged.
std::vector<script::Rect> InputLock::allRects() const {
    Rects all;
    for (Rects const* list : {&freeAreas, &usable, &toLookAt, &rightClickAreas, &familyAllowed, &familyBlocked,
                              &promptFamilyAllowed, &promptFamilyBlocked}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    for (WindowLock const& window : windows) {
        all.push_back(window.rect);
        for (Rects const* list : {&window.usable, &window.toLookAt, &window.familyAllowed, &window.familyBlocked}) {
            all.insert(all.end(), list->begin(), list->end());
        }
    }
    return all;
}

// An unconcerned window counts as one area, being usable as a whole. With 2 free areas, 1 usable
// one, a concerned window of 3 usable and 1 to look at, and an unconcerned window, the count is 8.
// Family and right-click areas are left out.
std::size_t InputLock::areaCount() const {
    std::size_t count = freeAreas.size() + usable.size() + toLookAt.size();
    for (WindowLock const& window : windows) {
        count += window.concerned ? window.usable.size() + window.toLookAt.size() : 1;
    }
    return count;
}

LockVerdict InputLock::mouseMoved(LockMemory const& memory, script::Point at) const {
    if (!on) return LockVerdict::Pass;
    // While a button is held whose press went through, the pointer stays, so a drag may cross
    // locked ground.
    if (std::any_of(memory.passed.begin(), memory.passed.end(), [](bool held) { return held; })) {
        return LockVerdict::Pass;
    }
    return zoneAt(at) == LockZone::Outside ? LockVerdict::HidePointer : LockVerdict::Pass;
}

LockVerdict InputLock::mouseButton(LockMemory& memory, script::Point at, std::int32_t button, bool pressed) const {
    std::size_t const index = buttonIndex(button);
    if (!pressed) {
        // The release goes where its press went, whatever the lock is now.
        bool const swallowed = std::exchange(memory.swallowed[index], false);
        memory.passed[index] = false;
        return swallowed ? LockVerdict::Swallow : LockVerdict::Pass;
    }
    // With the lock off a press passes and is still noted below, so its release passes even if the
    // lock comes on in between.
    bool passes = !on;
    if (on) {
        LockZone const zone = zoneAt(at);
        if (button == kLeftButton) {
            passes = zone == LockZone::Usable;
        } else {
            // Other buttons get more than the left one: in a concerned window they also pass on
            // areas to look at and on other family members. Outside the windows they need a
            // right-click area.
            auto const window = std::find_if(windows.begin(), windows.end(),
                                             [&](WindowLock const& w) { return w.rect.contains(at.x, at.y); });
            passes = inAny(freeAreas, at) ||
                     (window != windows.end() && (!window->concerned || zone != LockZone::Outside)) ||
                     (inAny(rightClickAreas, at) && zone != LockZone::OtherMember);
        }
    }
    memory.passed[index] = passes;
    memory.swallowed[index] = !passes;
    if (!passes) {
        // Set at a refused press and not cleared in this method, so a later press that passes
        // leaves it standing.
        memory.refused = true;
        memory.refusedAt = at;
    }
    return passes ? LockVerdict::Pass : LockVerdict::Swallow;
}

LockVerdict InputLock::wheel(script::Point at) const {
    if (!on) return LockVerdict::Pass;
    // Scrolling is also let through over areas to look at and other members; only ground the step
    // does not name refuses it.
    return zoneAt(at) == LockZone::Outside ? LockVerdict::Swallow : LockVerdict::Pass;
}

LockVerdict InputLock::key(KeyChord const& chord, bool pressed) const {
    // Releases and modifier keys pass, so no key is left hanging as held down when the lock
    // changes between press and release.
    if (!on || !pressed || isModifierKey(chord.key)) return LockVerdict::Pass;
    // Ctrl+Tab switches windows in Dear ImGui, which would change the order the lock was built on.
    // The test stands before the typing one so that a text field does not open it.
    if (chord.key == kTab && chord.ctrl) return LockVerdict::Swallow;
    if (typing) return LockVerdict::Pass;
    // Shift does not matter for a prompt's keys, while Ctrl or Alt sends the chord on to the list
    // below.
    if (prompt && !chord.ctrl && !chord.alt && isPromptKey(chord.key)) return LockVerdict::Pass;
    if (strayWindowInFront && !chord.ctrl && !chord.alt && !chord.shift && isEnterOrEscape(chord.key)) {
        return LockVerdict::Pass;
    }
    // The modifiers must match exactly: a listed Ctrl+S does not let S or Ctrl+Shift+S through. A
    // listed Enter also admits the keypad's Enter, but a listed keypad Enter does not admit the
    // main one.
    bool const listed = std::any_of(keys.begin(), keys.end(), [&](KeyChord const& k) {
        bool const sameKey =
            k.key == chord.key || (chord.key == kKeypadEnter && (k.key == kEnter || k.key == kKeypadEnter));
        return sameKey && k.ctrl == chord.ctrl && k.shift == chord.shift && k.alt == chord.alt;
    });
    return listed ? LockVerdict::Pass : LockVerdict::Swallow;
}

// Characters arrive apart from key presses, so a key that passes above does not bring its letter
// into a field unless the player is typing.
LockVerdict InputLock::textInput() const { return !on || typing ? LockVerdict::Pass : LockVerdict::Swallow; }

// Puts the lock into one line, such as "lock on: 3 areas, 1 to look at; keys: none; typing".
// Unlike areaCount, it keeps the areas to look at in a number of their own.
std::string lockText(InputLock const& lock) {
    if (!lock.on) return "lock off";
    std::size_t areas = lock.freeAreas.size() + lock.usable.size();
    std::size_t lookAt = lock.toLookAt.size();
    for (WindowLock const& window : lock.windows) {
        // An unconcerned window counts as one usable area, as in areaCount.
        areas += window.concerned ? window.usable.size() : 1;
        lookAt += window.toLookAt.size();
    }
    // Two actions bound to one chord let it through once, and it is named once.
    std::vector<std::string> names;
    for (KeyChord const& chord : lock.keys) {
        std::string name = keyChordName(chord);
        // Duplicates are found by name, and the first place of a name in the list is kept.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    std::string keys;
    for (std::string const& name : names) {
        if (!keys.empty()) keys += ' ';
        keys += name;
    }
    std::string text = core::format("lock on: {} areas, {} to look at; keys: {}", areas, lookAt,
                                    keys.empty() ? std::string("none") : keys);
    if (lock.strayWindowInFront) text += "; Esc and Enter for the window in front";
    if (lock.prompt) text += "; a prompt's keys";
    if (lock.typing) text += "; typing";
    return text;
}

}  // namespace vastrel::client::classic
