/*
 * Converts single orders, order lists and the set_orders keys to script values and back. One
 * describe template per record names its keys, fields and forms; given a MapWriter it writes them,
 * given a MapReader it reads them, so the two directions share spelling and order. Enumerated
 * fields go through name tables in which a name's position is the stored number. A whole order
 * gets a map of its own through encodeRecord and decodeRecord, while set_orders adds its keys to a
 * map the caller has open.
 */
#include "sdk/codec/order_codec.h"

#include "sdk/codec/command_codec.h"

#include "game/actions/order_kind.h"
#include "game/commands/checks/order_checks.h"
#include "game/model/cargo_kinds.h"
#include "game/names/model_names.h"
#include "sdk/codec/record_codec.h"
#include "sdk/codec/shared_records.h"

#include <array>
#include <string_view>

namespace vastrel::sdk {
namespace {

// By game::OrderKind; the model's orderKindName gives the display names.
constexpr std::array<std::string_view, game::kOrderKindCount> kOrderKinds{
    "move_to",
    "warp",
    "attack",
    "resupply",
    "repair",
    "explore",
    "colonize",
    "sentry",
    "load_cargo",
    "drop_cargo",
    "launch_units",
    "recover_units",
    "cloak",
    "decloak",
    "sweep_mines",
    "use_component",
    "stellar_manipulation",
    "move_to_waypoint",
    "self_destruct",
    "use_facility",
    "convert_resources",
    "scrap",
    "analyze",
    "mothball",
    "unmothball",
    "retrofit",
    "fire_on",
    "seek",
    "join_fleet",
    "abandon_planet",
};
// The array takes its size from kOrderKindCount, so this ties the last kind, number 29, to the
// count of 30. It does not compare names with kinds: a new kind needs its name at the position of
// its number.
static_assert(game::orderKindValue(game::OrderKind::AbandonPlanet) + 1 == kOrderKinds.size());

// The position is the stored byte: 0 is "minerals", 2 is "radioactives".
constexpr std::array<std::string_view, game::kResourceCount> kResources{"minerals", "organics", "radioactives"};

// 0 is the order's "none": it names a design instead.
constexpr std::array<std::string_view, game::kCargoWeaponPlatforms + 1> kCargoKinds{
    "none", "population", "troops", "fighters", "mines", "satellites", "drones", "weapon_platforms",
};
// Fixes population at position 1 and drones at 6, so renumbering either stops the build instead of
// giving stored cargo another name.
static_assert(game::kCargoPopulation == 1 && game::kCargoDrones == 6);

// Dereferences the check's result without testing it, so it may run only for a count that
// checkOrderListLength refuses. The limit given to kOrderList below must therefore agree with that
// check.
std::string tooManyOrders(std::size_t count) { return *game::checkOrderListLength(count); }

constexpr ListForm<OrderForm> kOrderList{OrderForm{}, game::kMaxOrderListLength, &tooManyOrders};

}  // namespace

// The table is built on the first call and lives until the program ends. NameForm keeps a pointer
// to it, so it must not become a temporary.
NameTable const& orderKindNames() noexcept {
    static NameTable const table{kOrderKinds, "an", "order kind"};
    return table;
}

NameTable const& resourceNames() noexcept {
    static NameTable const table{kResources, "a", "resource"};
    return table;
}

NameTable const& cargoKindNames() noexcept {
    static NameTable const table{kCargoKinds, "a", "cargo kind"};
    return table;
}

bool decodeOrderKind(Value const& value, DecodeContext& context, std::uint8_t& kind) {
    return decodeName(value, context, orderKindNames(), kind);
}

bool decodeResourceKind(Value const& value, DecodeContext& context, std::uint8_t& resource) {
    // Whole numbers must be taken before the name lookup. A resource without a name, such as 7, is
    // written as the number 7, and this branch reads it back.
    if (value.isInt()) return decodeUint8(value, context, resource);
    return decodeName(value, context, resourceNames(), resource);
}

bool decodeCargoKind(Value const& value, DecodeContext& context, std::uint8_t& cargo) {
    return decodeName(value, context, cargoKindNames(), cargo);
}

Value ResourceKindForm::encode(std::uint8_t resource) const { return nameValue(resourceNames(), resource); }

template <typename Io>
void describe(Io& io, game::Order& order) {
    // The order of these calls is the order of the keys. A key added here takes effect in both
    // directions, and the 10 in encodeOrder counts these calls.
    io.field("kind", order.kind, NameForm{&orderKindNames()});
    io.field("location", order.location);
    io.field("object", order.object, kObjectId);
    io.field("vehicle", order.vehicle, kVehicleId);
    io.field("design", order.design, kDesignId);
    io.field("amount", order.amount);
    io.field("from_resource", order.from_resource, ResourceKindForm{});
    io.field("to_resource", order.to_resource, ResourceKindForm{});
    io.field("planet_size", order.planet_size);
    io.field("cargo", order.cargo, NameForm{&cargoKindNames()});
}

// The struct's order is vehicle, fleet, orders, ..., planet; the map names
// the three holders first.
template <typename Io>
void describe(Io& io, game::cmd::SetOrders& command) {
    io.field("vehicle", command.vehicle);
    io.field("fleet", command.fleet);
    io.field("planet", command.planet);
    // No form is named, so the field's type chooses one; an OrderList gets OrderListForm and with
    // it the length limit.
    io.field("orders", command.orders);
    io.field("repeat", command.repeat);
    io.field("own_list", command.own_list);
    io.field("hold", command.hold);
}

Value encodeOrder(game::Order const& order) { return encodeRecord(order, 10); }

Value encodeOrderList(game::OrderList const& orders) { return kOrderList.encode(orders); }

bool decodeOrder(Value const& value, DecodeContext& context, game::Order& order) {
    return decodeRecord(value, context, order);
}

bool decodeOrderList(Value const& value, DecodeContext& context, game::OrderList& orders) {
    return kOrderList.decode(value, context, orders);
}

// Writes into the caller's map, which also holds "kind", instead of starting one with
// encodeRecord. The const_cast holds only while the writing pass leaves the record unchanged.
void encodeSetOrders(MapWriter& writer, game::cmd::SetOrders const& command) {
    describe(writer, const_cast<game::cmd::SetOrders&>(command));
}

// Unlike decodeRecord, this does not call finish() and returns nothing; finishing the reader and
// noticing a failure belong to the caller.
void decodeSetOrders(MapReader& reader, game::cmd::SetOrders& command) { describe(reader, command); }

Value orderToValue(game::Order const& order) { return encodeOrder(order); }

// Starts from a new order, so absent keys take its default values.
Decoded<game::Order> orderFromValue(Value const& value) { return decodeEntry(value, game::Order{}, decodeOrder); }

}  // namespace vastrel::sdk
