#pragma once
// The 59 command kind names ("set_orders" ... "set_queue_types"), the
// "kind" of every command map, by the command variant's alternative. The
// names are the command model's own (game::cmd::commandKindAt).

#include "game/commands/records/command.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vastrel::sdk {

[[nodiscard]] std::span<std::string_view const> commandNames() noexcept;
[[nodiscard]] std::string_view commandName(game::cmd::Command const& command) noexcept;
// The alternative whose name equals `text` byte for byte (no folding of
// case or blanks), or nothing.
[[nodiscard]] std::optional<std::size_t> commandKindFromName(std::string_view text) noexcept;

}  // namespace vastrel::sdk
