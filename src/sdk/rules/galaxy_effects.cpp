// The effects on the galaxy itself: a planet's resources and looks, and new
// warp links between systems. Unlike the other effects these two may have
// changed the game when they refuse: a planet keeps the fields set before the
// refused one, and the draws of a warp point's sector stay drawn.

#include "game/galaxy/galaxy_queries.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/object_effects.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

constexpr std::size_t kLooksBytes = 64;
constexpr std::int64_t kLargestResourceValue = 1'000'000'000;
constexpr std::int64_t kLargestConditions = 150;  // hundredths

// An empty sector on the system's edge: the only one without a draw, one of
// several drawn uniformly, none when the edge is full.
std::optional<game::Sector> pickEdgeSector(game::GameState& state, game::SystemId system) {
    std::vector<game::Sector> const edge = game::freeSectors(state.galaxy, system, true);
    if (edge.empty()) return std::nullopt;
    return edge[static_cast<std::size_t>(state.random_state.below(edge.size()))];
}

game::ObjectId addWarpPoint(game::TurnContext& turn, game::SystemId system, game::Sector sector,
                            std::vector<std::uint32_t> const& looks) {
    game::Object point;
    point.kind = game::kObjectWarpPoint;
    point.name = "Warp Point";
    point.sector = sector;
    if (!looks.empty()) turn.rules->applySectType(point, looks.front());
    return turn.state->addObject(std::move(point), system);
}

bool linkedAlready(game::Galaxy const& galaxy, game::SystemId a, game::SystemId b) {
    bool linked = false;
    galaxy.forEachLinkedSystem(a, [&](game::SystemId far) { linked = linked || far == b; });
    return linked;
}

}  // namespace

Value setPlanetEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 8> kNames{"planet",     "minerals", "organics", "radioactives",
                                                     "conditions", "size",     "surface",  "atmosphere"};
    args.allowOnly(kNames);
    game::Object& planet = args.object(*call.turn.state, "planet");
    if (planet.kind != game::kObjectPlanet && planet.kind != game::kObjectAsteroidField) {
        args.refuse("planet", "not a planet or an asteroid field");
    }
    // Field by field, so that a refusal keeps what came before it.
    constexpr std::array<std::pair<std::string_view, std::int32_t game::Object::*>, 3> kValues{{
        {"minerals", &game::Object::minerals},
        {"organics", &game::Object::organics},
        {"radioactives", &game::Object::radioactives},
    }};
    for (auto const& [name, field] : kValues) {
        if (args.has(name)) {
            planet.*field = static_cast<std::int32_t>(args.whole(name, std::nullopt, 0, kLargestResourceValue));
        }
    }
    if (args.has("conditions")) {
        planet.conditions = game::hundredthsToDouble(args.whole("conditions", std::nullopt, 0, kLargestConditions));
    }
    if (args.knownPlanetSize(*call.turn.rules, "size")) planet.size = args.get("size").asString();
    if (args.has("surface")) planet.surface = args.text("surface", std::nullopt, kLooksBytes);
    if (args.has("atmosphere")) planet.atmosphere = args.text("atmosphere", std::nullopt, kLooksBytes);
    return Value();
}

Value linkSystemsEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"a", "b"};
    args.allowOnly(kNames);
    game::GameState& state = *call.turn.state;
    game::SystemId const a = args.system(state, "a");
    game::SystemId const b = args.system(state, "b");
    if (a == b) args.refuse("b", "a system is not linked to itself");
    if (linkedAlready(state.galaxy, a, b)) args.refuseEffect("the two systems are linked already");
    std::vector<std::uint32_t> const looks = call.turn.rules->sectTypesFor(game::kObjectWarpPoint, 0, "", "");
    // Both are chosen before either is checked: a's draws stay made when b
    // has no room.
    std::optional<game::Sector> const inA = pickEdgeSector(state, a);
    std::optional<game::Sector> const inB = pickEdgeSector(state, b);
    if (!inA || !inB) args.refuseEffect("no empty sector on a system's edge for the warp point");
    game::ObjectId const pointA = addWarpPoint(call.turn, a, *inA, looks);
    game::ObjectId const pointB = addWarpPoint(call.turn, b, *inB, looks);
    state.galaxy.objects.edit()[static_cast<std::size_t>(pointA.value)].destination = pointB;
    state.galaxy.objects.edit()[static_cast<std::size_t>(pointB.value)].destination = pointA;
    return Value(Value::List{Value(pointA.value), Value(pointB.value)});
}

}  // namespace vastrel::sdk::detail
