#pragma once
// The tutorial input lock: what the current step lets the player touch,
// built each frame from the step and the tag areas the windows recorded,
// and the tests that judge every mouse, wheel, key and text event before
// Dear ImGui sees it. Off, it lets everything through. Pure functions of
// their arguments; the mode keeps the per-button memory between frames.

#include "client/input/key_actions.h"
#include "client/input/key_chord.h"
#include "client/script/probe.h"
#include "client/script/ui_items.h"
#include "learn/lesson.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// One tag area of the frame, in window coordinates.
struct TagArea {
    std::string tag;
    script::Rect rect;
    bool viaPager = false;  // the pager arrow standing for an order button on another page
    bool inPrompt = false;  // in an open popup or a window lying on a covered rectangle
};

struct WindowLock {
    std::string slug;
    script::Rect rect;  // the window's own area
    bool concerned = false;
    std::vector<script::Rect> usable;    // only for the window in front
    std::vector<script::Rect> toLookAt;  // shown areas, and allowed ones of a window behind
    std::vector<script::Rect> familyAllowed;
    std::vector<script::Rect> familyBlocked;

    friend bool operator==(WindowLock const&, WindowLock const&) = default;
};

enum class LockZone : std::uint8_t { Usable, LookAt, OtherMember, Outside };

// Pass: on to Dear ImGui; swallow: it never sees the event; hide: a motion
// swallowed with the pointer taken away, so that nothing lights up.
enum class LockVerdict : std::uint8_t { Pass, Swallow, HidePointer };

// What outlives the lock's rebuilds, so that a press and its release are
// always judged alike: per button (the windowing library's number, 7 and
// above as 7) whether its last press passed or was swallowed; and the last
// refused click, for the lesson panel.
struct LockMemory {
    std::array<bool, 8> passed{};
    std::array<bool, 8> swallowed{};
    bool refused = false;
    script::Point refusedAt;
};

struct InputLock {
    bool on = false;
    std::vector<script::Rect> freeAreas;
    std::vector<script::Rect> promptFamilyAllowed;
    std::vector<script::Rect> promptFamilyBlocked;
    std::vector<WindowLock> windows;  // the window in front first
    std::vector<script::Rect> usable;
    std::vector<script::Rect> toLookAt;
    std::vector<script::Rect> rightClickAreas;
    std::vector<script::Rect> familyAllowed;
    std::vector<script::Rect> familyBlocked;
    std::vector<KeyChord> keys;
    bool typing = false;
    bool prompt = false;
    bool strayWindowInFront = false;

    [[nodiscard]] LockZone zoneAt(script::Point at) const;
    // A copy whose usable, to-look-at and allowed family rectangles are each
    // larger by the margin on every side, so an outline belongs to its area.
    [[nodiscard]] InputLock grown(float margin) const;
    [[nodiscard]] std::vector<script::Rect> allRects() const;
    [[nodiscard]] std::size_t areaCount() const;

    [[nodiscard]] LockVerdict mouseMoved(LockMemory const& memory, script::Point at) const;
    // Records in the memory what became of a press and forgets it at the release.
    [[nodiscard]] LockVerdict mouseButton(LockMemory& memory, script::Point at, std::int32_t button,
                                          bool pressed) const;
    [[nodiscard]] LockVerdict wheel(script::Point at) const;
    [[nodiscard]] LockVerdict key(KeyChord const& chord, bool pressed) const;
    [[nodiscard]] LockVerdict textInput() const;

    friend bool operator==(InputLock const&, InputLock const&) = default;
};

// The lock in words, as a script's failure report shows it: "lock off", or
// "lock on: {} areas, {} to look at; keys: {}" with the key names joined by
// blanks ("none" for no key) and what else it lets through.
[[nodiscard]] std::string lockText(InputLock const& lock);

// "window:<id>" or a tag whose prefix is a window id: that id.
[[nodiscard]] std::optional<std::string_view> windowOfTag(std::string_view tag);
// One of the tags is "window:<id>", belongs to the window or is "command:<id>".
[[nodiscard]] bool concerns(std::vector<std::string> const& tags, std::string_view window);
// The open window (ids back to front) that stands in front of the tag's
// area: strictly, the window in front whenever the tag's own window is not;
// else the first window above it, from the front, whose area holds the
// centre of the target.
[[nodiscard]] std::optional<std::string> coveringWindow(std::string_view tag, std::vector<TagArea> const& areas,
                                                        std::vector<std::string> const& openWindows, bool strict);
// The key actions that do what the target does.
[[nodiscard]] std::vector<KeyAction> keyActionsFor(std::string_view tag);

// The lock of a step: `areas` in recording order, the open windows back to
// front, those open when the step began, the covered rectangles then the
// open popups', whether a text field has the keyboard.
[[nodiscard]] InputLock buildInputLock(learn::Step const& step, std::vector<TagArea> const& areas,
                                       std::vector<std::string> const& openWindows,
                                       std::vector<std::string> const& stepStartWindows,
                                       std::vector<script::Rect> const& coveredRects, bool typing,
                                       KeyBindings const& keyBindings);

}  // namespace vastrel::client::classic
