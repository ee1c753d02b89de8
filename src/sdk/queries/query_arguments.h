#pragma once
// How every query reads its argument and finds what it names: null is an
// empty map, anything else but a map is "expected a map", keys are read in
// the query's order with the codec's map reader, and a key no reader asked
// for is an "unknown field" once all the known ones read well. Vehicles,
// fleets and queue holders are looked up in the perspective's state and
// must be its own unless it sees the whole game.

#include "game/model/construction_queue.h"
#include "game/model/fleet.h"
#include "game/model/ids.h"
#include "game/model/queue_target.h"
#include "game/model/vehicle.h"
#include "script/value.h"
#include "sdk/codec/codec_error.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/map_reader.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"

#include <optional>
#include <string_view>

namespace vastrel::sdk {

// "'{name}' is not a query" with an empty path: the answer of an unknown
// name.
[[nodiscard]] CodecError notAQuery(std::string_view name);

// Reads the argument with `read(MapReader&)`, which asks for the query's
// keys in order and returns false when a field failed; then refuses the
// first unasked key. Nothing when every key read well, else the first error.
template <typename Read>
[[nodiscard]] std::optional<CodecError> readQueryArgument(script::Value const& argument, Read&& read) {
    static script::Value::Map const kEmpty;
    if (!argument.isNull() && !argument.isMap()) return CodecError{"", "expected a map"};
    DecodeContext context;
    MapReader reader(argument.isNull() ? kEmpty : argument.map(), context);
    read(reader);
    if (!reader.finish()) return context.takeError();
    return std::nullopt;
}

// A named vehicle (the fleet then unset), or a fleet with its leader
// standing for it; both null when nothing was named and none was required.
// Both point into the perspective's state.
struct ResolvedVehicle {
    game::Vehicle const* vehicle = nullptr;
    game::Fleet const* fleet = nullptr;
};

// The vehicle wins when both ids are given; the fleet id is then not looked at.
// What it finds lives in the perspective's view, so a temporary one is refused.
[[nodiscard]] Decoded<ResolvedVehicle> resolveVehicleOrFleet(Perspective const& perspective, game::VehicleId vehicle,
                                                             game::FleetId fleet, bool required);
Decoded<ResolvedVehicle> resolveVehicleOrFleet(Perspective&&, game::VehicleId, game::FleetId, bool) = delete;

// Exactly one of a colony's planet or a vehicle; its queue points into the
// perspective's state.
struct ResolvedQueueHolder {
    game::QueueTarget holder;
    game::ConstructionQueue const* queue = nullptr;
};

[[nodiscard]] Decoded<ResolvedQueueHolder> resolveQueueHolder(Perspective const& perspective, game::ObjectId planet,
                                                              game::VehicleId vehicle);
Decoded<ResolvedQueueHolder> resolveQueueHolder(Perspective&&, game::ObjectId, game::VehicleId) = delete;

// Whether the perspective acts for the owner: it sees the whole game, or
// the owner is its empire.
[[nodiscard]] bool actsFor(Perspective const& perspective, game::EmpireId owner) noexcept;

}  // namespace vastrel::sdk
