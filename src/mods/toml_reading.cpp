#include "mods/toml_reading.h"

#include "core/control_characters.h"
#include "core/format.h"

namespace vastrel::mods {

std::uint32_t lineOf(toml::node const& node) noexcept { return node.source().begin.line; }

std::string sourceLocation(std::string_view path, toml::node const& node) {
    std::uint32_t const line = lineOf(node);
    return line == 0 ? std::string(path) : core::format("{}:{}", path, line);
}

void addError(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
              std::string_view message) {
    problems.push_back(core::format("{}: {}", sourceLocation(path, node), message));
}

std::string readText(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
                     std::string_view key) {
    if (std::optional<std::string> const text = node.value_exact<std::string>()) return *text;
    addError(problems, path, node, core::format("'{}' should be text in quotes", key));
    return {};
}

std::string shownText(std::string_view text) { return core::escapeControlCharacters(text); }

}  // namespace vastrel::mods
