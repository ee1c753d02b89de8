#pragma once
// The orders of vehicles, fleets and colonies as script values: the order
// map of ten keys, the order list, the script names of order kinds,
// resources and cargo kinds, and the set_orders command's keys.

#include "game/commands/records/orders_commands.h"
#include "game/model/orders.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>

namespace vastrel::sdk {

// "move_to" ... "abandon_planet" by game::OrderKind (30).
[[nodiscard]] NameTable const& orderKindNames() noexcept;
// "minerals", "organics", "radioactives" by game::Resource.
[[nodiscard]] NameTable const& resourceNames() noexcept;
// "none", then "population" ... "weapon_platforms" by the cargo kind numbers
// of game/model/cargo_kinds.h.
[[nodiscard]] NameTable const& cargoKindNames() noexcept;

bool decodeOrderKind(Value const& value, DecodeContext& context, std::uint8_t& kind);
// A resource's name, or any whole number 0 to 255 (kept as given).
bool decodeResourceKind(Value const& value, DecodeContext& context, std::uint8_t& resource);
bool decodeCargoKind(Value const& value, DecodeContext& context, std::uint8_t& cargo);

// Every one of the ten keys, whatever the kind uses.
[[nodiscard]] Value encodeOrder(game::Order const& order);
[[nodiscard]] Value encodeOrderList(game::OrderList const& orders);
// Absent keys keep the order's values (a new order for list elements).
bool decodeOrder(Value const& value, DecodeContext& context, game::Order& order);
// At most game::kMaxOrderListLength orders, refused before any element is
// decoded with the order checks' text.
bool decodeOrderList(Value const& value, DecodeContext& context, game::OrderList& orders);

// The seven keys of set_orders after "kind".
void encodeSetOrders(MapWriter& writer, game::cmd::SetOrders const& command);
void decodeSetOrders(MapReader& reader, game::cmd::SetOrders& command);

struct OrderForm {
    bool decode(Value const& value, DecodeContext& context, game::Order& order) const {
        return decodeOrder(value, context, order);
    }
    [[nodiscard]] Value encode(game::Order const& order) const { return encodeOrder(order); }
};

struct OrderListForm {
    bool decode(Value const& value, DecodeContext& context, game::OrderList& orders) const {
        return decodeOrderList(value, context, orders);
    }
    [[nodiscard]] Value encode(game::OrderList const& orders) const { return encodeOrderList(orders); }
};

// A resource read as a name or a byte, written as its name when it has one.
struct ResourceKindForm {
    bool decode(Value const& value, DecodeContext& context, std::uint8_t& resource) const {
        return decodeResourceKind(value, context, resource);
    }
    [[nodiscard]] Value encode(std::uint8_t resource) const;
};

template <>
struct FormFor<game::Order> {
    using type = OrderForm;
};

// Every order list of the codec is bounded like the engine's own.
template <>
struct FormFor<game::OrderList> {
    using type = OrderListForm;
};

}  // namespace vastrel::sdk
