/*
 * Splits reading a key into two steps: a lookup that finds the field and marks it read, and
 * converters that turn the field pointer into a value. The converters accept null, so a reader can
 * nest the two calls without a check between them. For numbers and flags, absent and unreadable
 * then look the same; a caller that must tell them apart has to test the pointer itself.
 */
#include "game/ai/data/section_keys.h"

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/ai/data/field_reads.h"

#include <algorithm>
#include <limits>

namespace vastrel::game::ai {

datafile::Field const* lookUpKey(datafile::Record const& record, std::string_view key) {
    auto const* field = record.find(key);
    // Runs before any null check, so markFieldRead has to accept null for an absent key.
    markFieldRead(field);
    return field;
}

datafile::Field const* lookUpNumbered(datafile::Record const& record, std::string_view pattern, std::int64_t number) {
    return lookUpKey(record, datafile::numberedFieldName(pattern, number));
}

std::optional<std::int32_t> int32Of(datafile::Field const* field) noexcept {
    if (field == nullptr) return std::nullopt;
    auto const value = datafile::parseInteger(field->value());
    if (!value) return std::nullopt;
    // The text is parsed as 64 bits and then limited, so 5000000000 gives 2147483647 and still
    // counts as a valid number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t int32Or0(datafile::Field const* field) noexcept { return int32Of(field).value_or(0); }

std::string textOf(datafile::Field const* field) {
    return field == nullptr ? std::string() : std::string(field->value());
}

std::optional<bool> boolOf(datafile::Field const* field) noexcept {
    if (field == nullptr) return std::nullopt;
    return datafile::parseBool(field->value());
}

void readKeptInt(datafile::Record const& record, std::string_view key, std::int32_t& target) {
    if (auto const value = int32Of(lookUpKey(record, key))) target = *value;
}

}  // namespace vastrel::game::ai
