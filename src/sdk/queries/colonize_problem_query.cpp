// "colonize_problem": {"vehicle", "planet"} to {"problem"}: the engine's
// own refusal of one of the perspective's vehicles colonizing a planet it
// may name, or "" when nothing stands in the way.
#include "game/rules/rules.h"
#include "sdk/map_reader.h"
#include "sdk/map_writer.h"
#include "sdk/perspective.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/value_forms.h"

#include <algorithm>

namespace vastrel::sdk {
namespace {

// Whether the perspective may name the object: in a system of its state that
// it has explored (or it sees the whole game), and listed there.
bool objectInView(Perspective const& perspective, std::uint32_t planet) {
    game::Galaxy const& galaxy = perspective.state().galaxy;
    if (planet == kNoId || planet >= galaxy.objects.size()) return false;
    game::Object const& object = galaxy.objects[planet];
    game::SystemId const system = object.system;
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= galaxy.systems.size()) return false;
    if (!perspective.options().whole && !perspective.hasExplored(system)) return false;
    auto const& listed = galaxy.systems[static_cast<std::size_t>(system.value)].objects;
    game::ObjectId const id{static_cast<std::int32_t>(planet)};
    if (std::find(listed.begin(), listed.end(), id) == listed.end()) return false;
    return true;
}

}  // namespace

QueryResult colonizeProblemQuery(Perspective const& perspective, script::Value const& argument) {
    game::VehicleId vehicle = game::VehicleId::none();
    std::uint32_t planet = kNoId;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("vehicle", vehicle, kVehicleId) && reader.field("planet", planet, kObjectId);
        }))
        return QueryResult::failure(*refused);

    auto resolved = resolveVehicleOrFleet(perspective, vehicle, game::FleetId::none(), true);
    if (!resolved) return QueryResult::failure(resolved.error());
    if (!objectInView(perspective, planet)) return QueryResult::failure(CodecError{"planet", "no such object in view"});

    MapWriter result(1);
    result.add("problem",
               perspective.rules().checkColonize(perspective.state(), *resolved.value().vehicle,
                                                        game::ObjectId{static_cast<std::int32_t>(planet)}));
    return QueryResult::success(std::move(result).finish());
}

}  // namespace vastrel::sdk
