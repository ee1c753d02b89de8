/*
 * Parses versions and version ranges and tests one against the other. parseVersionRange splits a
 * range at spaces, tabs and commas, reads an operator and a version from each piece, and reduces
 * all forms to a flat list of constraints. matches then asks holds about each of them, and holds
 * compares through compareVersions except for bare versions, which are compared as prefixes.
 * Missing parts count as 0 throughout, by way of partAt.
 */
#include "mods/version.h"

#include "core/format.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::mods {

namespace {

constexpr std::size_t kMaxParts = 4;
// Nine digits always fit in 32 bits, so no part can overflow.
constexpr std::size_t kMaxPartDigits = 9;

bool isSeparator(char c) noexcept { return c == ' ' || c == '\t' || c == ','; }

std::uint32_t partAt(Version const& version, std::size_t index) noexcept {
    return index < version.parts.size() ? version.parts[index] : 0;
}

// The text stays empty because nobody wrote this version. The defaulted == also compares text, so
// equality of numbers has to be asked of compareVersions.
Version madeVersion(std::vector<std::uint32_t> parts) { return Version{std::move(parts), {}}; }

bool holds(VersionConstraint const& constraint, Version const& version) {
    // "1.2" accepts 1.2 and 1.2.9 but not 1.3 or 1.20, whereas "=1.2" accepts 1.2.0 and refuses
    // 1.2.9. Version 1 also meets "1.0", its missing part being 0.
    if (constraint.op == VersionOp::Prefix) {
        for (std::size_t i = 0; i < constraint.version.parts.size(); ++i) {
            if (partAt(version, i) != constraint.version.parts[i]) return false;
        }
        return true;
    }
    int const order = compareVersions(version, constraint.version);
    switch (constraint.op) {
        case VersionOp::Equal: return order == 0;
        case VersionOp::Greater: return order > 0;
        case VersionOp::GreaterOrEqual: return order >= 0;
        case VersionOp::Less: return order < 0;
        case VersionOp::LessOrEqual: return order <= 0;
        case VersionOp::Prefix: break;
    }
    return false;
}

// Kept apart from VersionOp because a caret or tilde becomes two constraints, so holds need not
// know of them.
enum class Shorthand { None, Caret, Tilde };

struct Operator {
    VersionOp op = VersionOp::Prefix;
    Shorthand shorthand = Shorthand::None;
    std::size_t length = 0;  // characters consumed; 0 for a bare version
};

// The rest must not be empty, since front() is read; parseVersionRange stops at the end of the
// text before calling. Two-character operators come first, or ">=1" would be read as ">" followed
// by "=1", which is no version.
Operator readOperator(std::string_view rest) noexcept {
    if (rest.size() >= 2) {
        std::string_view const two = rest.substr(0, 2);
        if (two == ">=") return {VersionOp::GreaterOrEqual, Shorthand::None, 2};
        if (two == "<=") return {VersionOp::LessOrEqual, Shorthand::None, 2};
        if (two == "==") return {VersionOp::Equal, Shorthand::None, 2};
    }
    switch (rest.front()) {
        case '<': return {VersionOp::Less, Shorthand::None, 1};
        case '=': return {VersionOp::Equal, Shorthand::None, 1};
        case '>': return {VersionOp::Greater, Shorthand::None, 1};
        case '^': return {VersionOp::GreaterOrEqual, Shorthand::Caret, 1};
        case '~': return {VersionOp::GreaterOrEqual, Shorthand::Tilde, 1};
        default: return {};
    }
}

// The exclusive upper bound of a caret or tilde range. No part can be above
// 999999999, so adding one never overflows.
Version upperBound(Version const& written, Shorthand shorthand) {
    // ~1.2.3 ends below 1.3, while ~1 has no second part to raise and ends below 2. A caret raises
    // the first part whatever it is: ^1.2 ends below 2 and ^0.3 below 1. The version needs at
    // least one part, which parseVersion ensures.
    if (shorthand == Shorthand::Tilde && written.parts.size() >= 2) {
        return madeVersion({written.parts[0], written.parts[1] + 1});
    }
    return madeVersion({written.parts[0] + 1});
}

}  // namespace

std::optional<Version> parseVersion(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Version version;
    std::size_t start = 0;
    while (true) {
        std::size_t const dot = text.find('.', start);
        std::string_view const part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // An empty part is how ".1", "1..2" and "1." are refused. The length limit also counts
        // leading zeros.
        if (part.empty() || part.size() > kMaxPartDigits) return std::nullopt;
        // Tested before the part is added, so four parts pass and a fifth refuses the text.
        if (version.parts.size() == kMaxParts) return std::nullopt;
        std::uint32_t number = 0;
        for (char const c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + static_cast<std::uint32_t>(c - '0');
        }
        version.parts.push_back(number);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    version.text = std::string(text);
    return version;
}

int compareVersions(Version const& a, Version const& b) noexcept {
    std::size_t const places = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < places; ++i) {
        // Parts compare as numbers and the first difference decides, so 1.10 is newer than 1.9.
        std::uint32_t const x = partAt(a, i);
        std::uint32_t const y = partAt(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool VersionRange::matches(Version const& version) const {
    // all_of is true for no constraints, which is how "*" accepts all versions.
    return std::all_of(constraints.begin(), constraints.end(),
                       [&](VersionConstraint const& constraint) { return holds(constraint, version); });
}

core::Result<VersionRange, std::string> parseVersionRange(std::string_view text) {
    using Outcome = core::Result<VersionRange, std::string>;
    auto const failure = [&](std::string_view reason) {
        return Outcome::failure(core::format(
            "version range '{}': {} (write for example \">=1.0\", \">=1.0, <2\" or \"1.2\")", text, reason));
    };

    VersionRange range;
    bool sawWildcard = false;
    std::size_t at = 0;
    // Each round reads one piece. Commas and blanks separate alike, so ">=1.0 <2" and ">=1.0, <2"
    // give the same constraints.
    while (true) {
        while (at < text.size() && isSeparator(text[at])) ++at;
        if (at == text.size()) break;

        Operator const op = readOperator(text.substr(at));
        at += op.length;
        if (op.length != 0) {
            while (at < text.size() && text[at] == ' ') ++at;
        }
        // A piece ends just at a separator, so ">=1<2" is an operator followed by "1<2" and is
        // refused.
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        std::string_view const written = text.substr(at, end - at);
        at = end;

        // The wildcard adds no constraint, so "*, <2" means "<2". After an operator it is taken
        // for a version and refused.
        if (op.length == 0 && written == "*") {
            sawWildcard = true;
            continue;
        }
        std::optional<Version> version = parseVersion(written);
        if (!version) return failure(written.empty() ? "an operator without a version" : "not a version");

        if (op.shorthand == Shorthand::None) {
            range.constraints.push_back({op.op, std::move(*version)});
        } else {
            // The bound is worked out before the version is moved from. "^1.2" becomes ">=1.2" and
            // "<2".
            Version bound = upperBound(*version, op.shorthand);
            range.constraints.push_back({VersionOp::GreaterOrEqual, std::move(*version)});
            range.constraints.push_back({VersionOp::Less, std::move(bound)});
        }
    }
    // An empty list would accept everything, so a text that is blank or holds just separators is
    // refused unless a wildcard asked for that.
    if (range.constraints.empty() && !sawWildcard) return failure("it is empty");
    range.text = std::string(text);
    return Outcome::success(std::move(range));
}

}  // namespace vastrel::mods
