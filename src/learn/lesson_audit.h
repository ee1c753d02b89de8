#pragma once
// Whether a tutorial step's `done` condition can be reached with what the
// step lets the player use (its tags and keys), in words for the lesson's
// author; and the fixed table of tags that open windows, looked up both
// ways. Pure functions over their arguments and constant tables; every text
// is compared byte for byte.

#include "learn/condition.h"
#include "learn/lesson.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct AuditRow {
    std::string_view first;
    std::string_view second;
};

// The 22 (tag, window id) rows of the tags that open windows; a tag may open
// several windows and a window be opened by several tags.
[[nodiscard]] std::span<AuditRow const> windowOpeners() noexcept;
// (command name, tag): the widgets that give a player command, by the
// engine's own command names.
[[nodiscard]] std::span<AuditRow const> commandWidgets() noexcept;
// (order kind, tag): the buttons that give an order kind.
[[nodiscard]] std::span<AuditRow const> orderKindButtons() noexcept;

// The window ids a tag opens: "command:<window id>" opens that window, then
// the rows of the table in their order.
[[nodiscard]] std::vector<std::string_view> windowsOpenedBy(std::string_view tag);
// The tags that open a window: "command:<id>" when it is a known tag, then
// the rows of the table in their order.
[[nodiscard]] std::vector<std::string> tagsOpening(std::string_view windowId);

// What one step lets the player use. Its show list is for reading only and
// is no part of it.
struct StepAccess {
    std::vector<std::string> tags;  // highlight, then allow, then right_click
    std::vector<std::string> keys;

    [[nodiscard]] bool hasTag(std::string_view text) const;
    [[nodiscard]] bool hasKey(std::string_view text) const;
    [[nodiscard]] bool hasAnyTag(std::initializer_list<std::string_view> texts) const;
    // The prefix followed by some digit 0 to 9 is a key ("Alt+" finds "Alt+3").
    [[nodiscard]] bool hasDigitKey(std::string_view prefix) const;
    // The End Turn button or F12.
    [[nodiscard]] bool canEndTurn() const;
};

[[nodiscard]] StepAccess stepAccess(Step const& step);

// Every part of the condition the access cannot reach, in the order found;
// empty when all can be reached. Never fails: unknown values are judged by
// the rule that fits them.
[[nodiscard]] std::vector<std::string> auditCondition(Condition const& condition, StepAccess const& access);
// The problem of one key = value condition; nothing for a reachable key or a
// condition that is no key.
[[nodiscard]] std::optional<std::string> leafProblem(Condition const& condition, StepAccess const& access);

}  // namespace vastrel::learn
