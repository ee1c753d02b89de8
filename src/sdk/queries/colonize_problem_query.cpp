// "colonize_problem": {"vehicle", "planet"} to {"problem"}: the engine's
// own refusal of one of the perspective's vehicles colonizing a planet it
// may name, or "" when nothing stands in the way.
#include "game/rules/rules.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/object_in_view.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

QueryResult colonizeProblemQuery(Perspective const& perspective, script::Value const& argument) {
    game::VehicleId vehicle = game::VehicleId::none();
    std::uint32_t planet = kNoId;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("vehicle", vehicle, kVehicleId) && reader.field("planet", planet, kObjectId);
        }))
        return QueryResult::failure(*refused);

    auto resolved = resolveVehicleOrFleet(perspective, vehicle, game::FleetId::none(), true);
    if (!resolved) return QueryResult::failure(resolved.error());
    if (objectInView(perspective, planet) == nullptr)
        return QueryResult::failure(CodecError{"planet", "no such object in view"});

    MapWriter result(1);
    result.add("problem", perspective.rules().checkColonize(perspective.state(), *resolved.value().vehicle,
                                                            game::ObjectId{static_cast<std::int32_t>(planet)}));
    return QueryResult::success(std::move(result).finish());
}

}  // namespace vastrel::sdk
