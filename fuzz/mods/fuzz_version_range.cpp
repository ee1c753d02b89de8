// Any text reads as a version range or fails with a message naming it; a
// range keeps its text, and testing versions against it never crashes.
#include "mods/version.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::mods;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const range = parseVersionRange(text);
    if (!range) {
        if (range.error().rfind("version range '", 0) != 0) std::abort();
        return 0;
    }
    if (range.value().text != text) std::abort();
    for (char const* probe : {"0", "1", "1.2.3", "999999999.999999999.999999999.999999999"}) {
        (void)range.value().matches(*parseVersion(probe));
    }
    for (VersionConstraint const& constraint : range.value().constraints) {
        if (constraint.version.parts.empty() || constraint.version.parts.size() > 4) std::abort();
        // Each constraint holds for its own version but for Greater and Less.
        bool const own = VersionRange{{constraint}, {}}.matches(constraint.version);
        bool const strict = constraint.op == VersionOp::Greater || constraint.op == VersionOp::Less;
        if (own == strict) std::abort();
    }
    if (auto const version = parseVersion(text)) {
        if (compareVersions(*version, *version) != 0) std::abort();
    }
    return 0;
}
