/*
 * Reads single TOML nodes leniently, returning nothing where a node is absent or of an unsuitable
 * type. fileWholeNumberIn and fileTextOrEmpty wrap the optional readers and put a fallback in
 * place of nothing.
 */
#include "client/classic/new_game/empire_file_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vastrel::client::classic {

std::optional<std::int64_t> fileWholeNumber(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<std::int64_t> const* integer = node->as_integer()) return integer->get();
    if (toml::value<double> const* real = node->as_floating_point()) {
        double const value = real->get();
        // Finiteness is tested first because an infinity equals its own truncation and would pass
        // as whole.
        if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
        // 2^63 is the first double past the range; converting one that does
        // not fit would be undefined.
        constexpr double kPastHighest = 9223372036854775808.0;
        if (value >= kPastHighest) return std::numeric_limits<std::int64_t>::max();
        // Strictly less, since -2^63 itself fits the integer type.
        if (value < -kPastHighest) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(value);
    }
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get() ? 1 : 0;
    return std::nullopt;
}

std::int64_t fileWholeNumberIn(toml::node const* node, std::int64_t lowest, std::int64_t highest, std::int64_t fallback) {
    std::optional<std::int64_t> const read = fileWholeNumber(node);
    // std::clamp needs lowest <= highest. The fallback is returned as given, not clamped.
    return read ? std::clamp(*read, lowest, highest) : fallback;
}

std::optional<bool> fileSwitch(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get();
    // Floats are not taken here, so 1.0 is a whole number but not a switch.
    if (toml::value<std::int64_t> const* integer = node->as_integer()) return integer->get() != 0;
    return std::nullopt;
}

std::optional<std::string> fileText(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    // value_exact does no conversion, so an integer 12 gives nothing, not "12".
    return node->value_exact<std::string>();
}

std::string fileTextOrEmpty(toml::node const* node) { return fileText(node).value_or(std::string()); }

}  // namespace vastrel::client::classic
