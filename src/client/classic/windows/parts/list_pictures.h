#pragma once
// The pictures the ship windows' lists show for a design, a vehicle, a
// fleet and a space object, through the texture cache; the empty picture
// while no game runs or when the installation lacks the picture.

#include "client/textures/picture.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstdint>

namespace vastrel::client::classic {

class UiContext;

// The design's map picture (its own, else its hull's) in its owner's ship
// set, unturned, keyed; empty for an index the state lacks.
[[nodiscard]] Picture designListPicture(UiContext const& ui, std::int32_t designIndex);
// A group of more than one fighter, satellite or mine: the owner's group
// picture; else, and when the set has none, the vehicle's map picture.
[[nodiscard]] Picture vehicleListPicture(UiContext const& ui, game::Vehicle const& vehicle);
// The current empire's fleet picture.
[[nodiscard]] Picture fleetListPicture(UiContext const& ui);
// The object's tile; empty for an id the state lacks.
[[nodiscard]] Picture objectListPicture(UiContext const& ui, game::ObjectId object);

// The same pictures under the names the colony and vehicle windows use.
[[nodiscard]] inline Picture designHullPicture(UiContext const& ui, std::int32_t design) {
    return designListPicture(ui, design);
}
[[nodiscard]] inline Picture unitGroupPicture(UiContext const& ui, game::Vehicle const& vehicle) {
    return vehicleListPicture(ui, vehicle);
}
[[nodiscard]] inline Picture fleetPicture(UiContext const& ui) { return fleetListPicture(ui); }
[[nodiscard]] inline Picture objectPictureOf(UiContext const& ui, game::ObjectId object) {
    return objectListPicture(ui, object);
}

}  // namespace vastrel::client::classic
