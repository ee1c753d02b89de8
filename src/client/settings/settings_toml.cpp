#include "client/settings/settings_toml.h"

#include "core/control_characters.h"
#include "core/toml_text.h"

#include <limits>
#include <sstream>

namespace vastrel::client {
namespace {

constexpr std::int64_t kLargestWholeDouble = std::int64_t{1} << 53;

}  // namespace

std::optional<toml::table> parseSettingsToml(std::string_view text, std::string& error) {
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        error = std::string(problem->message);
        return std::nullopt;
    }
    try {
        return toml::parse(text);
    } catch (toml::parse_error const& failure) {
        error = core::escapeControlCharacters(failure.description());
        return std::nullopt;
    }
}

std::string settingsFileText(std::string_view header, toml::table const& root) {
    std::ostringstream text;
    text << header << '\n' << toml::toml_formatter(root) << '\n';
    return std::move(text).str();
}

std::optional<bool> switchValue(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get();
    if (toml::value<std::int64_t> const* integer = node->as_integer()) return integer->get() != 0;
    return std::nullopt;
}

std::optional<std::string> textValue(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    return node->value_exact<std::string>();
}

std::optional<std::int32_t> wholeNumber(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
    if (toml::value<std::int64_t> const* integer = node->as_integer()) {
        std::int64_t const value = integer->get();
        if (value < kLowest || value > kHighest) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (toml::value<double> const* real = node->as_floating_point()) {
        double const value = real->get();
        // The range test comes first: converting a double that does not fit
        // is undefined. NaN fails it too.
        if (!(value >= kLowest && value <= kHighest)) return std::nullopt;
        auto const whole = static_cast<std::int32_t>(value);
        if (static_cast<double>(whole) != value) return std::nullopt;
        return whole;
    }
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get() ? 1 : 0;
    return std::nullopt;
}

std::optional<double> realNumber(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<double> const* real = node->as_floating_point()) return real->get();
    if (toml::value<std::int64_t> const* integer = node->as_integer()) {
        std::int64_t const whole = integer->get();
        if (whole < -kLargestWholeDouble || whole > kLargestWholeDouble) return std::nullopt;
        return static_cast<double>(whole);
    }
    return std::nullopt;
}

}  // namespace vastrel::client
