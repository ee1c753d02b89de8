/*
 * Orders classic version texts by their bytes and words the message for those outside the readable
 * range.
 */
#include "classicfile/classic_version.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

constexpr std::size_t kComparedCharacters = 4;

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

bool versionAtLeast(std::string_view version, std::string_view gate) noexcept {
    // The cut to four characters makes a longer text such as "1.951" count as equal to "1.95".
    return version.substr(0, std::min(version.size(), kComparedCharacters)) >=
           gate.substr(0, std::min(gate.size(), kComparedCharacters));
}

bool isClassicVersion(std::string_view version) noexcept {
    // The fixed shape must be checked first: with the point in place, the order of the bytes is
    // the order of the numbers.
    if (version.size() != 4 || !isDigit(version[0]) || version[1] != '.' || !isDigit(version[2]) || !isDigit(version[3])) {
        return false;
    }
    return version >= kFirstReadableVersion && version <= kLastReadableVersion;
}

std::optional<std::string> checkClassicVersion(std::string_view version, std::string_view fileWord) {
    if (isClassicVersion(version)) return std::nullopt;
    return core::format("the {} was saved by version {} of Farcourt Saga; only files of versions {} to {} can be read", fileWord,
                        version, kFirstReadableVersion, kLastReadableVersion);
}

}  // namespace vastrel::classicfile
