#pragma once
// The external bots' line protocol: one compact JSON map per line, kinds
// named by their first key (the second when the first is "id"), protocol
// number 1 both ways.

#include "script/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::sdk {

inline constexpr std::int64_t kBotApi = 1;

// The value as one compact line with its line feed; a value that cannot be
// written (text that is not UTF-8) goes out as {}.
[[nodiscard]] std::string protocolLine(script::Value const& message);

// A one-entry map {key: value}, optionally followed by "id".
[[nodiscard]] script::Value message(std::string key, script::Value value);
[[nodiscard]] script::Value messageWithId(std::string key, script::Value value, std::uint64_t id);

// The kind of a message during a request; empty for a map without entries
// or anything that is not a map.
[[nodiscard]] std::string_view messageKind(script::Value const& message) noexcept;

// A service's error text as the bot sees it: "NAME: TEXT" with a Python-like
// exception name gives that name and the rest, anything else RuntimeError
// and the whole text.
struct ServiceError {
    std::string type;
    std::string text;
};
[[nodiscard]] ServiceError splitServiceError(std::string_view error);

// Drops one carriage return at the end of a line.
[[nodiscard]] std::string_view withoutCarriageReturn(std::string_view line) noexcept;
// A line of nothing but spaces and tabs.
[[nodiscard]] bool isBlankLine(std::string_view line) noexcept;

}  // namespace vastrel::sdk
