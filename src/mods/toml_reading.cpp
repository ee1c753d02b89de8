/*
 * Parses mod files with toml++ and words each problem as one text that begins with the file and,
 * where known, the line. parseToml comes first and answers with a table or a single problem; the
 * other helpers then work on nodes of such a table, with lineOf, locationOf and addError building
 * the prefix between them.
 */
#include "mods/toml_reading.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/toml_text.h"

namespace vastrel::mods {

std::uint32_t lineOf(toml::node const& node) noexcept { return node.source().begin.line; }

std::uint32_t lineOf(toml::table const& table, std::string_view key) noexcept {
    toml::node const* value = table.get(key);
    return value == nullptr ? 0 : lineOf(*value);
}

namespace {

// toml++ counts lines from 1, so 0 is free to mean no line: ui/a.toml with 7 gives "ui/a.toml:7",
// with 0 just "ui/a.toml".
std::string locationOf(std::string_view path, std::uint32_t line) {
    return line == 0 ? std::string(path) : core::format("{}:{}", path, line);
}

}  // namespace

core::Result<toml::table, std::string> parseToml(std::string_view text, std::string_view path) {
    using Parsed = core::Result<toml::table, std::string>;
    // The library goes wrong on some texts it should refuse; those are
    // refused here first.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        return Parsed::failure(core::format("{}:{}: {}", shownText(path), problem->line, problem->message));
    }
    // Only parse errors are turned into a text; another exception, such as failed memory, leaves
    // the function.
    try {
        return Parsed::success(toml::parse(text, path));
    } catch (toml::parse_error const& error) {
        return Parsed::failure(core::format("{}:{}: {}", shownText(path), error.source().begin.line,
                                            shownText(error.description())));
    }
}

std::string sourceLocation(std::string_view path, toml::node const& node) { return locationOf(path, lineOf(node)); }

void addError(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
              std::string_view message) {
    addError(problems, path, lineOf(node), message);
}

void addError(std::vector<std::string>& problems, std::string_view path, std::uint32_t line,
              std::string_view message) {
    problems.push_back(core::format("{}: {}", locationOf(path, line), message));
}

std::string readText(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
                     std::string_view key) {
    // value_exact converts nothing, so 5 or true adds a problem too. The empty result alone
    // doesn't tell a failure from a written ""; only the added problem does.
    if (std::optional<std::string> const text = node.value_exact<std::string>()) return *text;
    addError(problems, path, node, core::format("'{}' should be text in quotes", key));
    return {};
}

std::string shownText(std::string_view text) { return core::escapeControlCharacters(text); }

}  // namespace vastrel::mods
