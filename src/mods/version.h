#pragma once
// Mod versions and the version ranges with which mods require one another:
// dotted whole numbers (1 to 4 of them), six comparison operators, the caret
// and tilde shorthands and a wildcard. There are no pre-release or build
// suffixes, so versions order by their numbers alone.

#include "core/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

struct Version {
    std::vector<std::uint32_t> parts;  // major first
    std::string text;                  // as written, shown wherever the version is

    friend bool operator==(Version const&, Version const&) = default;
};

enum class VersionOp : std::uint8_t {
    Equal = 0,           // "=" or "=="
    Greater = 1,         // ">"
    GreaterOrEqual = 2,  // ">="
    Less = 3,            // "<"
    LessOrEqual = 4,     // "<="
    Prefix = 5,          // no operator: the version must begin with these parts
};

struct VersionConstraint {
    VersionOp op = VersionOp::Equal;
    Version version;

    friend bool operator==(VersionConstraint const&, VersionConstraint const&) = default;
};

struct VersionRange {
    std::vector<VersionConstraint> constraints;  // all must hold; none accepts every version
    std::string text;                            // as written, for messages

    [[nodiscard]] bool matches(Version const& version) const;
};

// The version, or nothing when the text is not one (the caller words the
// message).
[[nodiscard]] std::optional<Version> parseVersion(std::string_view text);

// -1 when a is older than b, 0 when equal, 1 when newer; a missing part
// counts 0, so 1, 1.0 and 1.0.0.0 are equal.
[[nodiscard]] int compareVersions(Version const& a, Version const& b) noexcept;

// Reads a range such as ">=1.0, <2", "^1.2" or "*"; the error is a whole
// sentence naming the range.
[[nodiscard]] core::Result<VersionRange, std::string> parseVersionRange(std::string_view text);

}  // namespace vastrel::mods
