// The pictures of the pieces and of the race sets' effect sheets.

#include "client/classic/windows/combat/combat_scene.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {
namespace {

using PieceKind = game::BattleRecord::PieceKind;
using game::VehicleType;

game::BattleRecord::Piece const* combatantOf(CombatScene const& scene, int combatant) {
    if (combatant < 0 || static_cast<std::size_t>(combatant) >= scene.record.pieces.size()) return nullptr;
    return &scene.record.pieces[static_cast<std::size_t>(combatant)];
}

// Returns null for an index outside the table, which hullOf below accepts, so the two can be
// chained without a check between them.
game::Design const* designOf(CombatScene const& scene, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= scene.state.designs.size()) return nullptr;
    return &scene.state.designs[static_cast<std::size_t>(design)];
}

game::Hull const* hullOf(CombatScene const& scene, game::Design const* design) {
    if (design == nullptr || scene.rules == nullptr || design->hull < 0 ||
        static_cast<std::size_t>(design->hull) >= scene.rules->vehicleSizes.size()) {
        return nullptr;
    }
    return &scene.rules->vehicleSizes[static_cast<std::size_t>(design->hull)];
}

// The answer becomes the second field of CombatantPicture for a single vehicle. Other types give
// false.
bool turnsWithFacing(VehicleType type) {
    return type == VehicleType::Ship || type == VehicleType::Fighter || type == VehicleType::Drone;
}

// Drones and any other type without a group picture of their own share the fighters' name.
std::string_view groupPictureName(VehicleType type) {
    if (type == VehicleType::Satellite) return "SatelliteGroup";
    if (type == VehicleType::Mine) return "MineGroup";
    return "FighterGroup";
}

}  // namespace

// An empty name passes. Two dots are refused wherever they stand, so "a..b" fails as well.
bool plainRaceSet(std::string_view raceSet) noexcept {
    // Any separator, a parent folder or a drive ("C:") could lead a name
    // formed from the set out of the race folders.
    return raceSet.find_first_of("/\\:") == std::string_view::npos && raceSet.find("..") == std::string_view::npos;
}

// Cuts a region from the top edge of a sheet in the race set's folder. A set name that is not
// plain gives an empty picture before any path is formed.
Picture racePictureRegion(TextureCache& textures, std::string_view raceSet, std::string_view file, std::int32_t x,
                          std::int32_t width, std::int32_t height) {
    if (!plainRaceSet(raceSet)) return {};
    return textures.region(textures.shipSetPath(raceSet, file), x, 0, width, height, true);
}

game::Hull const* combatantHull(CombatScene const& scene, int combatant) {
    game::BattleRecord::Piece const* const piece = combatantOf(scene, combatant);
    return piece == nullptr ? nullptr : hullOf(scene, designOf(scene, piece->design));
}

// The owner is passed in apart from the record, and the race set follows that owner rather than
// the one recorded for the piece.
CombatantPicture combatantPicture(CombatScene const& scene, int combatant, std::int32_t owner) {
    game::BattleRecord::Piece const* const piece = combatantOf(scene, combatant);
    TextureCache* const textures = scene.ui.textures;
    if (piece == nullptr || textures == nullptr) return {};
    // Planets and obstacles are drawn from their space object and return before the race set is
    // looked up, so they need no owner.
    if (piece->kind == PieceKind::Planet || piece->kind == PieceKind::Obstacle) {
        game::Object const* const object =
            piece->planet.value < 0 ? nullptr : scene.state.findObject(piece->planet);
        return {object == nullptr ? Picture{} : objectPicture(scene.ui, *object), false};
    }
    std::string const set = combatRaceSet(scene, owner);
    if (!plainRaceSet(set)) return {};
    game::Design const* const design = designOf(scene, piece->design);
    game::Hull const* const hull = hullOf(scene, design);
    switch (piece->kind) {
    case PieceKind::Vehicle:
        // A hull is found only through a design, so this check also covers the use of
        // design->picture below.
        if (hull == nullptr) return {};
        return {textures->vehicleMini(set, *hull, design->picture, true, 0), turnsWithFacing(hull->vehicleType)};
    case PieceKind::UnitGroup: {
        if (design == nullptr) return {textures->namedMini(set, "FighterGroup", true, 0), false};
        // A design whose hull is not in the tables is treated as a fighter, which picks the
        // fighters' group picture.
        VehicleType const type = hull != nullptr ? hull->vehicleType : VehicleType::Fighter;
        Picture const group = textures->namedMini(set, groupPictureName(type), true, 0);
        // Without a hull there is nothing to fall back on, so the group picture is returned even
        // when empty. With one, a missing group picture is replaced by the small picture of a
        // single unit, and then only fighters turn.
        if (!group.empty() || hull == nullptr) return {group, false};
        return {textures->vehicleMini(set, *hull, design->picture, true, 0), type == VehicleType::Fighter};
    }
    case PieceKind::Seeker:
        // The seeker is the 20 by 20 square from x 40 to 59 at the top of the set's main sheet,
        // and it turns.
        return {racePictureRegion(*textures, set, "Main.bmp", 40, 20, 20), true};
    default:
        return {};
    }
}

}  // namespace vastrel::client::classic
