/*
 * Builds the labelled text lines that describe one piece of a battle, changing nothing in the
 * views, state or rules it reads. The piece's kind decides the wording: a planet shows its
 * population where others show movement, and a drone group shows its target where the rest show a
 * combat group and formation. Lines appear in the order they are pushed.
 */
#include "client/classic/windows/combat/piece_facts.h"

#include "core/format.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;

// The kinds a piece view names by number.
constexpr std::uint8_t kPlanet = 1;
constexpr std::uint8_t kUnitGroup = 2;
constexpr std::uint8_t kSeeker = 3;

// The type number is compared with VehicleType only for unit groups; other kinds fail on the first
// test.
bool isDroneGroup(PieceView const& piece) {
    return piece.kind == kUnitGroup && piece.type == static_cast<std::uint8_t>(game::VehicleType::Drone);
}

// The order of the tests matters: a satellite group with own_power reads "Never", not "Endless",
// and a seeker reads "None" whatever its supply.
std::string supplyValue(PieceView const& piece) {
    if (piece.kind == kSeeker) return "None";
    bool const satellites =
        piece.kind == kUnitGroup && piece.type == static_cast<std::uint8_t>(game::VehicleType::Satellite);
    if (piece.kind == kPlanet || satellites) return "Never";
    if (piece.own_power) return "Endless";
    return core::format("{}/{}", supplyText(piece.supply), supplyText(piece.supply_storage));
}

// The higher of the view's level and the colony's: 1 in the view and 3 on the colony give 3.
// Without a colony the view's level stands.
std::int32_t plagueLevel(PieceView const& piece, game::GameState const& state) {
    std::int32_t level = piece.plague;
    if (piece.planet >= 0) {
        if (game::Colony const* const colony = state.findColony(game::ObjectId{piece.planet})) {
            level = std::max(level, colony->plague_level);
        }
    }
    return level;
}

}  // namespace

std::string supplyText(std::int64_t amount) {
    if (amount <= 100000) return core::format("{}", amount);
    // Division drops the remainder: 100001 becomes 100K and 123999 becomes 123K.
    return core::format("{}K", amount / 1000);
}

std::vector<PieceFact> pieceDetailLines(std::vector<PieceView> const& pieces, std::size_t index,
                                        game::GameState const& state, game::Rules const& rules) {
    std::vector<PieceFact> lines;
    if (index >= pieces.size()) return lines;
    PieceView const& piece = pieces[index];
    if (piece.kind == kPlanet) {
        lines.push_back({"Population", core::format("{}M", piece.population)});
    } else {
        lines.push_back({"Movement", core::format("{}/{}", piece.movement, piece.speed)});
    }
    lines.push_back({"Shields", core::format("{}/{}", piece.shields, piece.shields_max)});
    // Hit points above the full number count as no damage rather than a negative one.
    std::int64_t const lost = std::max<std::int64_t>(piece.full_hit_points - piece.hit_points, 0);
    lines.push_back({"Damage", core::format("{}/{}", lost, piece.full_hit_points)});
    lines.push_back({"Supply", supplyValue(piece)});
    lines.push_back({"Max Targets", core::format("{}", piece.budget)});
    if (isDroneGroup(piece)) {
        std::string target = "None";
        if (piece.drone_target >= 0 && static_cast<std::size_t>(piece.drone_target) < pieces.size()) {
            PieceView const& aimed = pieces[static_cast<std::size_t>(piece.drone_target)];
            // A target that is no longer alive also reads "None", though its index is still valid.
            if (aimed.alive) target = aimed.name;
        }
        lines.push_back({"Target", target});
    } else {
        std::string group = "None";
        // Group 0 is a real group; only negative numbers mean none.
        if (piece.group >= 0) group = core::format("Group {} - {}", piece.group, piece.is_leader ? "Leader" : "Wingman");
        lines.push_back({"Combat Group", group});
        std::string formation = "None";
        if (piece.formation >= 0 && static_cast<std::size_t>(piece.formation) < rules.formations.size()) {
            formation = rules.formations[static_cast<std::size_t>(piece.formation)].name;
        }
        lines.push_back({"Formation", formation});
    }
    // Pushed last and only when there is plague, so a reader looking for kConditionsFact must
    // expect it to be absent.
    if (piece.kind == kPlanet) {
        std::int32_t const plague = plagueLevel(piece, state);
        if (plague > 0) lines.push_back({std::string(kConditionsFact), core::format("Plague {}", plague)});
    }
    return lines;
}

}  // namespace vastrel::client::classic
