#pragma once
// The read-only view of the running client through which input scripts,
// recordings, lesson checks and audits find things on screen and ask about
// the game. A mode implements it; nothing here changes the game or the
// interface, and only the main thread asks, between frames.

#include "client/script/target.h"
#include "client/script/ui_items.h"

#include "learn/action_log.h"
#include "learn/condition.h"
#include "learn/condition_keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::script {

struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(Point const&, Point const&) = default;
};

// The running lesson.
struct LessonState {
    std::string id;
    bool tutorial = false;        // else a training game
    std::uint64_t shownStep = 0;  // from 1; below `step` while the player reads back
    std::uint64_t step = 0;       // reached, from 1
    std::uint64_t steps = 0;
    std::string result;  // "none", "done", "won" or "lost"
    bool inputLocked = false;
    // What the lock let through while the lesson ran.
    std::uint64_t clicksLetThrough = 0;
    std::uint64_t chordsLetThrough = 0;

    friend bool operator==(LessonState const&, LessonState const&) = default;
};

// Window coordinates are Dear ImGui's display coordinates; layout
// coordinates those the classic screens are laid out in.
class Probe {
public:
    virtual ~Probe() = default;

    // Every area tagged exactly so this frame, in recording order.
    [[nodiscard]] virtual std::vector<Rect> tagAreas(std::string_view tag) const = 0;
    // The distinct tags of this frame, in order of first use.
    [[nodiscard]] virtual std::vector<std::string> tagNames() const = 0;
    // The items and tag texts recorded during the last complete frame.
    [[nodiscard]] virtual std::vector<UiItem> const& items() const;
    [[nodiscard]] virtual std::vector<UiItem> const& tags() const;
    [[nodiscard]] virtual Point toWindow(float x, float y) const = 0;
    // Window units per layout unit.
    [[nodiscard]] virtual float windowScale() const = 0;
    // The sectors of the system view, or the systems of the galaxy panel,
    // that the target's text names; `error` says why there are none.
    [[nodiscard]] virtual std::vector<Rect> sectorAreas(Target const& target, std::string& error) const = 0;
    [[nodiscard]] virtual std::vector<Rect> systemAreas(Target const& target, std::string& error) const = 0;
    // "sector:X,Y", "system:ID" or empty: what of the main view lies there.
    [[nodiscard]] virtual std::string placeAt(Point point) const = 0;
    // "front" or "game".
    [[nodiscard]] virtual std::string screen() const = 0;
    // The slugs of the open windows, the first opened first.
    [[nodiscard]] virtual std::vector<std::string> openWindows() const = 0;
    [[nodiscard]] virtual std::optional<LessonState> lesson() const = 0;
    [[nodiscard]] virtual std::optional<std::int32_t> turn() const = 0;
    // The current empire's turn log, "title: body" or the title alone.
    [[nodiscard]] virtual std::vector<std::string> logEntries() const = 0;
    // A text field has the keyboard.
    [[nodiscard]] virtual bool typing() const = 0;
    // The game waits on the player: no turn is in play, no moves are
    // replayed, and the start of the turn has opened every window and
    // question it opens, those still open waiting for the player. Always
    // so without a game.
    [[nodiscard]] virtual bool idle() const { return true; }
    [[nodiscard]] virtual std::string pointerText() const = 0;
    [[nodiscard]] virtual std::vector<std::string> lessonAudit() const = 0;
    // Nothing, with `error` set, when no game runs. The baseline is where
    // the condition's counting keys count from.
    [[nodiscard]] virtual std::optional<bool> holds(learn::Condition const& condition, learn::Mark const& baseline,
                                                    std::string& error) const = 0;
    // The values the counting keys count from: as the game started, or now.
    // All zero without a game.
    [[nodiscard]] virtual learn::Mark snapshot(bool atStart) const = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> quantity(learn::ConditionKey key,
                                                               learn::Mark const& baseline) const = 0;

protected:
    Probe() = default;
    Probe(Probe const&) = default;
    Probe& operator=(Probe const&) = default;
};

}  // namespace vastrel::client::script
