/*
 * Serves the command kind names from one table built on first use, and finds a name's variant
 * index by a linear search of it. A name's position is its index, so the table must keep the order
 * of game::cmd::commandKindAt.
 */
#include "sdk/codec/command_names.h"

#include <array>

namespace vastrel::sdk {
namespace {

std::array<std::string_view, game::cmd::kCommandCount> makeNames() noexcept {
    std::array<std::string_view, game::cmd::kCommandCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = game::cmd::commandKindAt(i);
    return names;
}

}  // namespace

std::span<std::string_view const> commandNames() noexcept {
    // Static, because the returned span points into it.
    static std::array<std::string_view, game::cmd::kCommandCount> const names = makeNames();
    return names;
}

std::string_view commandName(game::cmd::Command const& command) noexcept { return game::commandKind(command); }

std::optional<std::size_t> commandKindFromName(std::string_view text) noexcept {
    std::span<std::string_view const> const names = commandNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}

}  // namespace vastrel::sdk
