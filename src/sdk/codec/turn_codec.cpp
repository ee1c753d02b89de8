/*
 * Turns turn submissions and tactical orders into script values and back. Each record has one
 * `describe` template that lists its keys with their forms, and the encode and decode functions go
 * through it by way of `encodeRecord` and `decodeRecord`. The `...FromValue` functions hand
 * `decodeEntry` a starting record and the matching decode function. Kind names come from one
 * table, built on first use, which serves the "kind" key and the name lookups alike.
 */
#include "sdk/codec/turn_codec.h"

#include "core/format.h"
#include "game/battle/battle.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/record_codec.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vastrel::sdk {

template <typename Io>
void describe(Io& io, game::combat::PathSquare& square) {
    io.field("x", square.x);
    io.field("y", square.y);
}

namespace {

using game::combat::PathSquare;
using game::combat::TacticalOrder;

// The position in the array is the kind's number, which is what lets a position found by
// `findName` be used as a kind. Only views are kept, so the text behind `scriptName` must outlive
// the table.
std::array<std::string_view, TacticalOrder::kKindCount> makeKindNames() noexcept {
    std::array<std::string_view, TacticalOrder::kKindCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = TacticalOrder::scriptName(static_cast<std::uint8_t>(i));
    return names;
}

struct SquareForm {
    bool decode(Value const& value, DecodeContext& context, PathSquare& square) const {
        return decodeRecord(value, context, square);
    }
    [[nodiscard]] Value encode(PathSquare const& square) const { return encodeRecord(square, 2); }
};

std::string tooManySquares(std::size_t count) {
    return core::format("a path holds at most {} squares, not {}", game::combat::kMapCells, count);
}

// The limit is inclusive: a list of exactly `kMapCells` squares passes, one more is refused with
// the message above. An empty list gives an empty path.
constexpr ListForm<SquareForm> kSquares{SquareForm{}, static_cast<std::size_t>(game::combat::kMapCells),
                                        &tooManySquares};

// Forwards to `kSquares` so that the "path" key and `decodeSquares` share one limit and one
// message.
struct SquaresForm {
    bool decode(Value const& value, DecodeContext& context, std::vector<PathSquare>& path) const {
        return kSquares.decode(value, context, path);
    }
    [[nodiscard]] Value encode(std::vector<PathSquare> const& path) const { return kSquares.encode(path); }
};

}  // namespace

template <typename Io>
void describe(Io& io, game::EmpireOrders& orders) {
    io.field("empire", orders.empire);
    io.field("turn", orders.turn);
    io.field("commands", orders.commands, CommandListForm{});
}

template <typename Io>
void describe(Io& io, TacticalOrder& order) {
    // The field is a plain byte, so without this form the kind would travel as a number instead of
    // a name.
    io.field("kind", order.kind, NameForm{&tacticalOrderKindNames()});
    io.field("empire", order.empire);
    io.field("piece", order.piece);
    io.field("target", order.target);
    io.field("weapon", order.weapon);
    io.field("instance", order.instance);
    io.field("x", order.x);
    io.field("y", order.y);
    io.field("path", order.path, SquaresForm{});
    // The id form makes null mean no design; a plain whole number form would refuse null.
    io.field("design", order.design, kDesignId);
    io.field("count", order.count);
    io.field("group", order.group);
    io.field("formation", order.formation);
    io.field("on", order.on);
    io.field("alone", order.alone);
}

// `table` holds a span into `names`, so `names` must be declared first and both must be static:
// forms keep a pointer to the returned table.
NameTable const& tacticalOrderKindNames() noexcept {
    static std::array<std::string_view, TacticalOrder::kKindCount> const names = makeKindNames();
    static NameTable const table{names, "a", "tactical order kind"};
    return table;
}

std::optional<std::uint8_t> tacticalOrderKindFromName(std::string_view text) noexcept {
    std::size_t const found = findName(tacticalOrderKindNames(), text);
    // `findName` reports a miss as the table's size, which here is `kKindCount`.
    if (found == TacticalOrder::kKindCount) return std::nullopt;
    return static_cast<std::uint8_t>(found);
}

bool decodeTacticalOrderKind(Value const& value, DecodeContext& context, std::uint8_t& kind) {
    return decodeName(value, context, tacticalOrderKindNames(), kind);
}

Value encodeEmpireOrders(game::EmpireOrders const& orders) { return encodeRecord(orders, 3); }
bool decodeEmpireOrders(Value const& value, DecodeContext& context, game::EmpireOrders& orders) {
    return decodeRecord(value, context, orders);
}

TacticalOrder newTacticalOrder() noexcept {
    TacticalOrder order;
    order.kind = TacticalOrder::EndPhase;
    return order;
}

// The count matches the keys listed in `describe`; a key added there changes it too.
Value encodeTacticalOrder(TacticalOrder const& order) { return encodeRecord(order, 15); }
bool decodeTacticalOrder(Value const& value, DecodeContext& context, TacticalOrder& order) {
    // Decoding works on a separate record so that a key that fails late cannot leave `order` half
    // changed.
    TacticalOrder decoded = newTacticalOrder();
    if (!decodeRecord(value, context, decoded)) return false;
    order = std::move(decoded);
    return true;
}

Value encodeSquares(std::vector<PathSquare> const& path) { return kSquares.encode(path); }
bool decodeSquares(Value const& value, DecodeContext& context, std::vector<PathSquare>& path) {
    return kSquares.decode(value, context, path);
}

Value empireOrdersToValue(game::EmpireOrders const& orders) { return encodeEmpireOrders(orders); }
Decoded<game::EmpireOrders> empireOrdersFromValue(Value const& value) {
    return decodeEntry(value, game::EmpireOrders{}, decodeEmpireOrders);
}

Value tacticalOrderToValue(TacticalOrder const& order) { return encodeTacticalOrder(order); }
Decoded<TacticalOrder> tacticalOrderFromValue(Value const& value) {
    // The starting order passed here is replaced on success, because `decodeTacticalOrder` builds
    // its own.
    return decodeEntry(value, newTacticalOrder(), decodeTacticalOrder);
}

}  // namespace vastrel::sdk
