#pragma once
// The binary form of player commands: a list of commands, and one empire's
// orders for a turn (empire, turn, commands) as order lists, orders files,
// order drafts and network messages carry them. The layouts are in
// command_layouts.h; this file gives the entry points.

#include "game/commands/records/command.h"
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/commands/records/empire_orders.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

// The most commands one list may hold: more than any player gives in a
// turn, and few enough that a list of the smallest commands stays small.
// Every reader of command lists, binary or script values, keeps to it.
inline constexpr std::size_t kMaxCommandsPerList = 65536;
inline constexpr std::string_view kTooManyCommands = "more than 65,536 commands";

// Appends the count and every command at the writer's version. A command
// that holds no alternative cannot be written: std::visit throws
// std::bad_variant_access.
void encodeCommands(ByteWriter& out, std::vector<cmd::Command> const& commands);

// Replaces `commands` with the list read at the reader's version. Problems
// stay in the reader; after one, what was read so far is left in the vector
// and is not to be used.
void readCommands(ByteReader& in, std::vector<cmd::Command>& commands);

// Empire, turn, then the command list.
void writeEmpireOrders(ByteWriter& out, EmpireOrders const& orders);
void readEmpireOrders(ByteReader& in, EmpireOrders& orders);

// Reads one whole order-list payload of format `format` (7 to 12). On
// success `out` receives the orders and the result is true; otherwise `out`
// is untouched, `error` holds the reader's text followed by " (at byte N)"
// (N being where reading stopped) and the result is false. Bytes after the
// list fail with "unexpected data after the end".
//
// Only the form is checked. The empire and turn are what the sender wrote:
// every receiver binds the orders to the empire of its authenticated player
// or signed file, refuses them for any other empire or turn, and passes the
// commands through admitOrders (game/commands/dispatch/command_entry.h) before applying them.
[[nodiscard]] bool decodeOrderListPayload(std::span<std::uint8_t const> payload, std::uint32_t format,
                                          EmpireOrders& out, std::string& error);

}  // namespace vastrel::game
