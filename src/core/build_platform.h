#pragma once
// Which system a build is for, and the rules about names that follow from it.
// The rules are plain functions of the platform, so that the Windows and
// macOS behaviour can be checked on any build.

#include <cstdint>
#include <string_view>

namespace vastrel::core {

// Linux stands for every Unix that is not macOS.
enum class Platform : std::uint8_t { Windows = 0, MacOS = 1, Linux = 2 };

#if defined(_WIN32)
inline constexpr Platform kBuildPlatform = Platform::Windows;
#elif defined(__APPLE__)
inline constexpr Platform kBuildPlatform = Platform::MacOS;
#else
inline constexpr Platform kBuildPlatform = Platform::Linux;
#endif

// How two names of the system (file names, environment variable names) are
// compared.
enum class LetterCase : std::uint8_t { Exact, Ignore };

// Names equal byte for byte, or with ASCII letters folded when case is
// ignored. Letters beyond ASCII are compared exactly either way.
[[nodiscard]] bool equalNames(std::string_view a, std::string_view b, LetterCase letterCase) noexcept;

// File names differ by case only on Linux and macOS. A macOS volume may be
// either; treating it as case-sensitive never mistakes two folders for one
// (the worst a case-insensitive volume then sees is a copy onto itself that
// keeps every file).
[[nodiscard]] constexpr LetterCase fileNameCase(Platform platform) noexcept {
    return platform == Platform::Windows ? LetterCase::Ignore : LetterCase::Exact;
}

// Environment variable names are case-insensitive on Windows only.
[[nodiscard]] constexpr LetterCase environmentNameCase(Platform platform) noexcept {
    return platform == Platform::Windows ? LetterCase::Ignore : LetterCase::Exact;
}

}  // namespace vastrel::core
