#pragma once
// Reading conditions: from the TOML values of lesson and scenario files, and
// from the short texts of input scripts and scenario objectives. A reader
// never stops at the first mistake: every mistake is one problem at the line
// of its value, and a condition with any problem is refused whole.

#include "learn/condition.h"
#include "learn/file_problems.h"
#include "learn/problem.h"

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// "turn = 5", "{ turn = 5 }" or a table body of several lines. Every problem
// of the text, a TOML syntax error included, is appended with `file` and
// `line`; the condition read, and every node of it, carries `line` too, since
// the lines inside the short text mean nothing to its caller.
[[nodiscard]] std::optional<Condition> parseConditionText(std::string_view text, std::string_view file,
                                                          std::int32_t line, std::vector<Problem>& problems);

// Any TOML value; normally an inline table such as { colonies = 5 }.
[[nodiscard]] std::optional<Condition> readCondition(FileProblems& problems, toml::node const& node);

// The condition under a key; a missing required key is "{where} needs '{key}'"
// at the table.
[[nodiscard]] std::optional<Condition> readConditionValue(FileProblems& problems, toml::table const& table,
                                                          std::string_view key, std::string_view where, bool required);

// One key of a condition table with its value.
[[nodiscard]] std::optional<Condition> readConditionKey(FileProblems& problems, std::string_view name,
                                                        toml::node const& value);

// The commands that a design_type can qualify: "SetOrders", "OrderTagged",
// "QueueAdd", "CreateDesign", "JoinFleet" and "CreateFleet".
[[nodiscard]] bool designTypeQualifiesCommand(std::string_view command) noexcept;

}  // namespace vastrel::learn
