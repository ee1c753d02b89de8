/*
 * Answers the Probe interface from public fields that a test sets before or between script steps,
 * so no real interface or game session is needed. The gameRunning flag decides most game answers:
 * while it is false there is no turn, no sector or system can be found, and conditions and
 * quantities have no value. While it is true, conditions, marks and quantities are worked out by
 * the real learn code over the sample rules and the state, facts and log held here.
 */
#pragma once
// A probe the tests set by hand: the screen, windows, lesson and turn as
// fields, tagged areas and the main view's places by rectangle, and a
// small game over the sample data set for conditions, as the classic mode
// hands them to condition evaluation.

#include "client/script/probe.h"

#include "game/support/sample_states.h"
#include "learn/action_log.h"
#include "learn/condition_eval.h"
#include "learn/ui_facts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::script::test {

class TestProbe : public Probe {
public:
    // The turn starts at 1, so a test that ends one turn expects to see 2.
    TestProbe() : rules_(game::testing::sampleStateRules()) { state.turn = 1; }

    // One tag may be listed several times, and each of its rectangles is returned in the order
    // added. An unknown tag gives an empty list, not an error.
    std::vector<Rect> tagAreas(std::string_view tag) const override {
        std::vector<Rect> found;
        for (auto const& [name, area] : tagged) {
            if (name == tag) found.push_back(area);
        }
        return found;
    }
    // Gives each tag once, in order of first appearance, however many areas share it.
    std::vector<std::string> tagNames() const override {
        std::vector<std::string> names;
        for (auto const& entry : tagged) {
            if (std::find(names.begin(), names.end(), entry.first) == names.end()) names.push_back(entry.first);
        }
        return names;
    }
    // Scales first, then shifts: with origin (10, 20) and scale 2, the point (3, 4) lands on (16,
    // 28). The rectangles in tagged and placed do not pass through here and are returned as
    // stored.
    Point toWindow(float x, float y) const override { return Point{origin.x + x * scale, origin.y + y * scale}; }
    float windowScale() const override { return scale; }
    std::vector<Rect> sectorAreas(Target const& target, std::string& error) const override {
        return places(target, "sector", error);
    }
    std::vector<Rect> systemAreas(Target const& target, std::string& error) const override {
        return places(target, "system", error);
    }
    // Where rectangles overlap, the one added first wins. A point outside them all gives an empty
    // name.
    std::string placeAt(Point point) const override {
        for (auto const& [name, area] : placed) {
            if (area.contains(point.x, point.y)) return name;
        }
        return {};
    }
    std::string screen() const override { return gameRunning ? "game" : "front"; }
    std::vector<std::string> openWindows() const override { return windows; }
    std::optional<LessonState> lesson() const override { return lessonState; }
    std::optional<std::int32_t> turn() const override {
        return gameRunning ? std::optional<std::int32_t>(state.turn) : std::nullopt;
    }
    std::vector<std::string> logEntries() const override { return {}; }
    bool typing() const override { return textField; }
    bool idle() const override { return !busy; }
    std::string pointerText() const override { return "pointer away; lock off"; }
    std::vector<std::string> lessonAudit() const override { return auditLines; }
    // An empty result means the condition could not be evaluated, which is different from false.
    // Here that comes with an error text when no game is running.
    std::optional<bool> holds(learn::Condition const& condition, learn::Mark const& baseline,
                              std::string& error) const override {
        if (!gameRunning) {
            error = "no game is running";
            return std::nullopt;
        }
        return condition.holds(learn::ConditionContext{*rules_, state, game::EmpireId::none(), facts, log, baseline});
    }
    // The start mark is whatever the test stored in startMark and is not derived from the state.
    // Any other mark is taken afresh from the current fields, so changes made to them between two
    // calls can show up as a difference.
    learn::Mark snapshot(bool atStart) const override {
        if (!gameRunning) return {};
        if (atStart) return startMark;
        return learn::takeMark(*rules_, state, game::EmpireId::none(), log, facts.selectionSerial,
                               facts.battleOrders.size());
    }
    // Unlike the condition check, this has no error text to fill, so a missing game shows only as
    // an empty result.
    std::optional<std::int64_t> quantity(learn::ConditionKey key, learn::Mark const& baseline) const override {
        if (!gameRunning) return std::nullopt;
        return learn::measureValue(
            key, learn::ConditionContext{*rules_, state, game::EmpireId::none(), facts, log, baseline});
    }

    bool gameRunning = false;
    game::GameState state;
    learn::UiFacts facts;
    learn::ActionLog log;
    learn::Mark startMark;  // as the game started
    std::vector<std::string> windows;
    std::optional<LessonState> lessonState;
    std::vector<std::string> auditLines;  // of the tutorial step on screen
    bool textField = false;
    bool busy = false;  // a turn in play, or its start still opening windows
    std::vector<std::pair<std::string, Rect>> tagged;
    // "sector:3,4" or "system:7" with its rectangle; a sector or system
    // target finds those whose text follows the colon.
    std::vector<std::pair<std::string, Rect>> placed;
    Point origin;
    float scale = 1;

private:
    // Builds the full name and compares it whole: kind "sector" with target text "3,4" matches
    // only "sector:3,4", so "3, 4" with a space finds nothing. No match returns an empty list and
    // leaves the error untouched; the error is set only when no game is running.
    std::vector<Rect> places(Target const& target, std::string_view kind, std::string& error) const {
        if (!gameRunning) {
            error = "no game is running";
            return {};
        }
        std::vector<Rect> found;
        for (auto const& [name, area] : placed) {
            if (name == std::string(kind) + ":" + target.text) found.push_back(area);
        }
        return found;
    }

    // Holds the sample rules for the probe's lifetime, since each evaluation dereferences them.
    std::shared_ptr<game::Rules const> rules_;
};

}  // namespace vastrel::client::script::test
