#pragma once
// Classic version texts ("1.95"). Later classic versions added fields, and
// whether a file carries one is decided by comparing version texts as
// texts, the same way wherever a file is written, read or listed.

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::classicfile {

inline constexpr std::string_view kFirstReadableVersion = "1.40";
inline constexpr std::string_view kLastReadableVersion = "1.95";

// Whether `version` is equal to `gate` or later: the two texts compared byte
// by byte over at most four characters, a shorter text with an equal
// beginning counting as earlier.
[[nodiscard]] bool versionAtLeast(std::string_view version, std::string_view gate) noexcept;

// A digit, a point and two digits from "1.40" to "1.95".
[[nodiscard]] bool isClassicVersion(std::string_view version) noexcept;

// Nothing for a version the readers and writers know; otherwise the message
// naming the file by `fileWord` ("game", "empire file", "map file").
[[nodiscard]] std::optional<std::string> checkClassicVersion(std::string_view version, std::string_view fileWord);

}  // namespace vastrel::classicfile
