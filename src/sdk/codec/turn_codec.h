#pragma once
// Whole turn submissions {"empire", "turn", "commands"} and the orders of a
// tactical battle side, with the squares of a movement path.

#include "game/commands/records/empire_orders.h"
#include "game/turn/tactical_order.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// The "empire" of a submission or of a tactical order is what the sender
// wrote: receivers bind it to the player that sent it (the battle sets each
// answered order's empire to the side playing; submissions go through
// admitOrders with the script or bot source and the sender's empire).

// At most game::kMaxCommandsPerList commands, refused before any is decoded.
[[nodiscard]] Value encodeEmpireOrders(game::EmpireOrders const& orders);
bool decodeEmpireOrders(Value const& value, DecodeContext& context, game::EmpireOrders& orders);

// "move" ... "recover": the order record's own script names.
[[nodiscard]] NameTable const& tacticalOrderKindNames() noexcept;
[[nodiscard]] std::optional<std::uint8_t> tacticalOrderKindFromName(std::string_view text) noexcept;
bool decodeTacticalOrderKind(Value const& value, DecodeContext& context, std::uint8_t& kind);

// What a tactical order a script sends starts from: end_phase, and the
// record's defaults for the rest. A key left out keeps that value, so an
// empty map ends the side's phase and never moves a piece.
[[nodiscard]] game::combat::TacticalOrder newTacticalOrder() noexcept;

// All 15 keys; piece, target and the other battle numbers are plain whole
// numbers (-1 for none), only "empire" and "design" are ids. Decoding starts
// from newTacticalOrder(), whatever `order` held; `order` is replaced only
// on success.
[[nodiscard]] Value encodeTacticalOrder(game::combat::TacticalOrder const& order);
bool decodeTacticalOrder(Value const& value, DecodeContext& context, game::combat::TacticalOrder& order);

// A path of at most game::combat::kMapCells squares (the whole battle map),
// refused before any element is decoded.
[[nodiscard]] Value encodeSquares(std::vector<game::combat::PathSquare> const& path);
bool decodeSquares(Value const& value, DecodeContext& context, std::vector<game::combat::PathSquare>& path);

}  // namespace vastrel::sdk
