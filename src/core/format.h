#pragma once
// The one way the system builds its texts: '{}' format strings checked at
// compile time, with the standard specs ({:8.3f}, {:016x}, {:04x}, ...).
// Every message, log line and report goes through here, so a change of
// formatting library touches this file only.

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vastrel::core {

// A format string checked at compile time against its arguments. It wraps
// the library's own type so that argument-dependent lookup of an unqualified
// format(...) call finds only ours.
template <typename... Args>
struct BasicFormatString {
    template <typename Text>
        requires std::convertible_to<Text const&, std::string_view>
    consteval BasicFormatString(Text const& text) : checked(text) {}

    fmt::format_string<Args...> checked;
};

template <typename... Args>
using FormatString = BasicFormatString<std::type_identity_t<Args>...>;

template <typename... Args>
[[nodiscard]] std::string format(FormatString<Args...> pattern, Args&&... args) {
    return fmt::format(pattern.checked, std::forward<Args>(args)...);
}

// Appends to an existing text, for builders that emit many pieces.
template <typename... Args>
void formatTo(std::string& out, FormatString<Args...> pattern, Args&&... args) {
    fmt::format_to(std::back_inserter(out), pattern.checked, std::forward<Args>(args)...);
}

// A count with its noun, singular for one: "1 byte", "0 bytes", "2 bytes".
[[nodiscard]] inline std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

// For patterns that are data rather than code (texts read from files that the
// engine fills in); throws fmt::format_error on a malformed pattern.
template <typename... Args>
[[nodiscard]] std::string formatRuntime(std::string_view pattern, Args&&... args) {
    return fmt::vformat(pattern, fmt::make_format_args(args...));
}

}  // namespace vastrel::core
