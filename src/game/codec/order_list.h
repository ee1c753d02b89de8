#pragma once
// Order lists: one empire's orders for one turn in a "VSTLORDR" container,
// as a network client sends them to its host. Play-by-e-mail orders files
// carry the same block inside their own container.

#include "core/result.h"
#include "game/commands/records/empire_orders.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {

// The container of format 11. Fails, rather than give bytes that no reader
// would take back, when a command holds a text above 16 MiB or a list of
// more than 2^32 - 1 entries.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeOrders(EmpireOrders const& orders);

// The orders in a "VSTLORDR" container of format 7 to 12; else the
// container's message or "the order list is corrupt: {}" with the reader's
// text and the byte where it stopped. No partial orders are returned.
//
// Only the form is checked: the empire and the turn are whatever the sender
// wrote, and the commands have not been admitted. Every receiver (network
// host, play-by-e-mail processing) binds the orders to the empire of the
// authenticated player or signed file and refuses orders for any other
// empire or turn, then passes them through admitOrders (game/commands/dispatch/command_entry.h)
// before it applies, stores or forwards them.
[[nodiscard]] core::Result<EmpireOrders, std::string> decodeOrders(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::game
