#pragma once
// How the section readers look a key up and read its value. Every lookup is
// reported to markFieldRead, so the mod check sees what the readers use;
// nothing here reports a bad value: the caller decides what it gives.

#include "datafile/data_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game::ai {

// The first field of that name (sameName), marked read; null when absent.
datafile::Field const* lookUpKey(datafile::Record const& record, std::string_view key);
// The same for a numbered key: `pattern` with `number` in place of "{}".
datafile::Field const* lookUpNumbered(datafile::Record const& record, std::string_view pattern, std::int64_t number);

// The whole number of a field, clamped to 32 bits; none when absent or not
// a whole number.
[[nodiscard]] std::optional<std::int32_t> int32Of(datafile::Field const* field) noexcept;
// The same, 0 when none.
[[nodiscard]] std::int32_t int32Or0(datafile::Field const* field) noexcept;
// The field's value; empty when absent.
[[nodiscard]] std::string textOf(datafile::Field const* field);
// "true"/"false" or "1"/"0"; none when absent or anything else.
[[nodiscard]] std::optional<bool> boolOf(datafile::Field const* field) noexcept;

// Stores the key's 32-bit value in `target` when present and valid.
void readKeptInt(datafile::Record const& record, std::string_view key, std::int32_t& target);

}  // namespace vastrel::game::ai
