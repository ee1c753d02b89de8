/*
 * Bridges settings text and toml++: parses with a position in the error, prints a table back as a
 * file, and converts nodes to the types the settings use. Failures come back as an empty optional,
 * so a reader can keep its default and quote the refused value through shownValue. Floats need
 * care on the way out, because the library holds doubles and would print the extra digits of a
 * widened float.
 */
#include "client/settings/settings_toml.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/toml_text.h"

#include <array>
#include <cmath>
#include <charconv>
#include <limits>
#include <system_error>
#include <sstream>

namespace vastrel::client {
namespace {

// Up to this size every whole number has an exact double; 2^53 + 1 would already round to its
// neighbour.
constexpr std::int64_t kLargestWholeDouble = std::int64_t{1} << 53;
// Longer values are cut in the notes: a file may hold anything.
constexpr std::size_t kShownValueBytes = 80;

// The shortest text that reads back as the value, as TOML writes a float
// (with a point or an exponent); nothing for infinities and NaN, which the
// library's own words serve.
std::optional<std::string> shortestFloatText(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    std::array<char, 64> digits{};
    // Formatting as a float gives 1.1 for 1.1f, where its value widened to double needs many more
    // digits.
    auto const [end, failed] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (failed != std::errc{}) return std::nullopt;
    std::string text(digits.data(), end);
    // Read back the way the readers do: as a double, then narrowed.
    double read = 0.0;
    auto const [stop, unread] = std::from_chars(text.data(), text.data() + text.size(), read);
    // Rounding to double and then to float can differ from rounding once, so a text that does not
    // return the same float is dropped and the library's longer one stays.
    if (unread != std::errc{} || stop != text.data() + text.size() || static_cast<float>(read) != value) {
        return std::nullopt;
    }
    // Without a point or exponent TOML would read the value as an integer: 2 becomes 2.0, while
    // 1e+20 stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::optional<toml::table> parseSettingsToml(std::string_view text, std::string& error) {
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        error = core::format("line {}, column {}: {}", problem->line, problem->column, problem->message);
        return std::nullopt;
    }
    try {
        return toml::parse(text);
    } catch (toml::parse_error const& failure) {
        toml::source_position const at = failure.source().begin;
        error = core::format("line {}, column {}: {}", at.line, at.column,
                             core::escapeControlCharacters(failure.description()));
        return std::nullopt;
    }
}

// Prints the table first and then patches the text of the listed floats, since the formatter
// offers only its own form of a double.
std::string settingsFileText(std::string_view header, toml::table const& root, std::span<FloatKey const> floats) {
    std::ostringstream printed;
    printed << header << '\n' << toml::toml_formatter(root) << '\n';
    std::string text = std::move(printed).str();
    for (FloatKey const& field : floats) {
        std::optional<std::string> const shortest = shortestFloatText(field.value);
        if (!shortest) continue;
        std::string const assignment = std::string(field.key) + " = ";
        for (std::size_t at = text.find(assignment); at != std::string::npos; at = text.find(assignment, at + 1)) {
            std::size_t lineStart = at;
            while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t')) --lineStart;
            // The key must begin its line, apart from indentation. Searching for \"scale = \" also
            // hits the end of \"text_scale = \", and that match is skipped.
            if (lineStart > 0 && text[lineStart - 1] != '\n') continue;
            std::size_t const value = at + assignment.size();
            std::size_t const lineEnd = text.find('\n', value);
            text.replace(value, (lineEnd == std::string::npos ? text.size() : lineEnd) - value, *shortest);
            // Only the first matching line is patched, so a key of the same name in a later table
            // keeps its printed value.
            break;
        }
    }
    return text;
}

std::string shownValue(toml::node const& node) {
    std::ostringstream text;
    node.visit([&text](auto const& value) { text << value; });
    std::string shown = core::escapeControlCharacters(text.str());
    if (shown.size() > kShownValueBytes) {
        // Steps back over UTF-8 continuation bytes so that no character is split. If a two-byte
        // character fills bytes 79 and 80, the cut moves from 80 to 79 and the character is
        // dropped whole.
        std::size_t cut = kShownValueBytes;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown.resize(cut);
        shown += "...";
    }
    return shown;
}

std::optional<bool> switchValue(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get();
    // Any integer but 0 switches on, so 2 counts as true; a float such as 1.0 is not taken.
    if (toml::value<std::int64_t> const* integer = node->as_integer()) return integer->get() != 0;
    return std::nullopt;
}

std::optional<std::string> textValue(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    // Exact means no conversion: a number or a switch in the file is not turned into text.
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
        // The cast drops the fraction, so comparing back tells whole values apart: 1280.0 gives
        // 1280, while 1280.5 becomes 1280 and is refused.
        if (static_cast<double>(whole) != value) return std::nullopt;
        return whole;
    }
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get() ? 1 : 0;
    return std::nullopt;
}

// Infinities and NaN pass through here, so a caller that cannot use them must test for them. A
// switch is not taken as a number, unlike in wholeNumber.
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
