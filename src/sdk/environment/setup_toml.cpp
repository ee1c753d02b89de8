/*
 * Turns the text of a setup file into a TOML table or a one-line error that callers can pass on as
 * it stands. Bytes come in whole, pass a text check of the program's own and only then reach
 * toml++, while the other helpers give callers the line of a value and a fixed order of keys.
 * Nothing is kept between calls.
 */
#include "sdk/environment/setup_toml.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/toml_text.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace vastrel::sdk::setup_toml {

Parsed parse(std::string_view text, std::string_view path) {
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        return Parsed::failure(core::format("{}:{}: {}", path, problem->line, problem->message));
    }
    try {
        return Parsed::success(toml::parse(text, path));
    } catch (toml::parse_error const& error) {
        // The parser's description may quote characters of the file, so control characters are
        // escaped before they reach the message.
        return Parsed::failure(core::format("{}:{}:{}: {}", path, error.source().begin.line,
                                            error.source().begin.column,
                                            core::escapeControlCharacters(error.description())));
    }
}

core::Result<std::string, std::string> readText(std::filesystem::path const& path) {
    // A folder, a FIFO or a missing file is refused with why.
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) return core::Result<std::string, std::string>::failure(bytes.error());
    std::vector<std::uint8_t> const& content = bytes.value();
    return core::Result<std::string, std::string>::success(std::string(content.begin(), content.end()));
}

std::int64_t lineOf(toml::node const& node) noexcept { return static_cast<std::int64_t>(node.source().begin.line); }

std::vector<std::pair<std::string_view, toml::node const*>> sortedKeys(toml::table const& table) {
    std::vector<std::pair<std::string_view, toml::node const*>> keys;
    keys.reserve(table.size());
    // The views and pointers refer into the table itself, so the result is good only while the
    // table lives and is not changed.
    for (auto const& [key, node] : table) keys.emplace_back(key.str(), &node);
    // std::string_view compares through char_traits<char>, which orders
    // bytes as unsigned values, so non-ASCII keys sort after ASCII ones.
    std::sort(keys.begin(), keys.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    return keys;
}

}  // namespace vastrel::sdk::setup_toml
