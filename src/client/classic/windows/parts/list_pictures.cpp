/*
 * Finds list pictures by looking up the game record in the session's state and asking the texture
 * cache for the matching picture in the right empire's ship set. Each lookup that fails ends in an
 * empty picture, so callers can pass stale indexes or ids. Designs and vehicles use their owner's
 * set, the fleet picture that of the session's empire. Nothing is stored here.
 */
#include "client/classic/windows/parts/list_pictures.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <string_view>

namespace vastrel::client::classic {
namespace {

// The view points into the empire's record in the state; an unknown empire gives an empty style.
[[nodiscard]] std::string_view styleOf(game::GameState const& state, game::EmpireId empire) noexcept {
    game::Empire const* const found = state.findEmpire(empire);
    return found == nullptr ? std::string_view() : std::string_view(found->race.style);
}

// The group pictures of the unit kinds that have one.
[[nodiscard]] std::string_view groupPictureName(game::VehicleType type) noexcept {
    switch (type) {
    case game::VehicleType::Fighter: return "FighterGroup";
    case game::VehicleType::Satellite: return "SatelliteGroup";
    case game::VehicleType::Mine: return "MineGroup";
    // The empty name tells vehicleListPicture to go straight to the vehicle's own picture.
    default: return {};
    }
}

[[nodiscard]] bool drawable(UiContext const& ui) noexcept { return ui.session != nullptr && ui.textures != nullptr; }

}  // namespace

Picture designListPicture(UiContext const& ui, std::int32_t designIndex) {
    if (!drawable(ui)) return {};
    game::GameState const& state = ui.session->state;
    game::Design const* const found = designAt(state, designIndex);
    if (found == nullptr) return {};
    game::Design const& design = *found;
    auto const& hulls = ui.session->rules->vehicleSizes;
    // A design may name a hull the rules don't have. The sign is tested first, since a negative
    // number cast to an unsigned type would become a huge index.
    if (design.hull < 0 || static_cast<std::size_t>(design.hull) >= hulls.size()) return {};
    return ui.textures->vehicleMini(styleOf(state, design.owner), hulls[static_cast<std::size_t>(design.hull)],
                                    design.picture, true, 0);
}

Picture vehicleListPicture(UiContext const& ui, game::Vehicle const& vehicle) {
    if (!drawable(ui)) return {};
    game::GameState const& state = ui.session->state;
    std::string_view const group =
        vehicle.count > 1 ? groupPictureName(ui.session->rules->vehicleType(state, vehicle)) : std::string_view();
    if (!group.empty()) {
        Picture picture = ui.textures->namedMini(styleOf(state, vehicle.owner), group, true, 0);
        // A set without this group picture falls through to the vehicle's picture.
        if (!picture.empty()) return picture;
    }
    return vehiclePicture(ui, vehicle);
}

Picture fleetListPicture(UiContext const& ui) {
    if (!drawable(ui)) return {};
    return ui.textures->namedMini(styleOf(ui.session->state, ui.session->empire), "Fleet", true, 0);
}

Picture objectListPicture(UiContext const& ui, game::ObjectId object) {
    // Only the session is needed here, as this function doesn't use the texture cache itself.
    if (ui.session == nullptr) return {};
    game::Object const* const found = ui.session->state.findObject(object);
    return found == nullptr ? Picture{} : objectPicture(ui, *found);
}

}  // namespace vastrel::client::classic
