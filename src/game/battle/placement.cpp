// Where every piece starts and which way it faces: planets and obstacles
// near the centre, fleets as combat groups behind their leaders, pieces
// that came from a neighbouring sector at the matching edge, pieces that
// came through a warp point in the centre, each defender in its own area.
// Every draw comes from the battle's generator in a fixed order, so a
// battle fought again from the same state starts the same way.

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vastrel::game::combat {
namespace {

// Placement runs in three passes over one piece list, and a byte per piece records which already
// stand, so that later passes leave them alone. The plan is made first because each zone lookup
// reads it. Planets and obstacles go down before the rest, then fleet leaders with the followers
// their formation has room for, then whatever is left, one by one. Each pass only picks a
// wished-for square; a shared step turns it into a free spot and marks the grid. Reordering the
// passes, or the draws within them, shifts the random numbers that later pieces get.
inline constexpr PlacementZone kWarpArea{34, 29, 4, 4, 0, -1, -1};

// A square of side d around (36, 31): d = 10 gives the corner (31, 26). The warp area above is the
// same square for d = 4, at (34, 29). Edge 0 with both fixed lines at -1 marks a zone inside the
// map.
PlacementZone centreArea(std::int32_t d) noexcept { return PlacementZone{36 - d / 2, 31 - d / 2, d, d, 0, -1, -1}; }

// The eight areas around the centre, in the order defenders take them.
PlacementZone defenderArea(std::size_t k, std::int32_t d) noexcept {
    std::int32_t const near = 36 - 2 * d;
    std::int32_t const far = 36 + 2 * d;
    std::int32_t const top = 31 - 2 * d;
    std::int32_t const bottom = 31 + 2 * d;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The first two defenders get opposite corners, the next two the other corners, and only then
    // are the sides used. With d = 8, defender 0 starts from (20, 15) and defender 1 from (52,
    // 47). The default is place 7, since zoneOf sends places from 8 on to the centre.
    switch (k) {
    case 0: x = near, y = top; break;
    case 1: x = far, y = bottom; break;
    case 2: x = far, y = top; break;
    case 3: x = near, y = bottom; break;
    case 4: x = 36 - d / 2, y = top; break;
    case 5: x = 36 - d / 2, y = bottom; break;
    case 6: x = far, y = 31 - d / 2; break;
    default: x = near, y = 31 - d / 2; break;
    }
    return PlacementZone{x, y, d, d, 0, -1, -1};
}

}  // namespace

Battle::PlacementPlan Battle::makePlacementPlan() const {
    PlacementPlan plan;
    plan.areaSize = placementAreaSize(pieces.size());
    plan.edgeDepth = placementEdgeDepth(pieces.size());

    // Who was here first: planets and the pieces of vehicles that did not
    // arrive this turn, by their lowest (slot, piece index).
    std::vector<std::tuple<std::int32_t, std::size_t, EmpireId, bool>> present;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (piece.kind == PieceKind::Planet) {
            present.emplace_back(state->objectSlot(piece.objectId), i, piece.owner, true);
        } else if (piece.arrived == 0 && piece.vehicleId.isSome()) {
            // A piece whose vehicle is no longer in the state has no slot to sort by, so it does
            // not make its owner a defender.
            if (Vehicle const* const vehicle = state->findVehicle(piece.vehicleId))
                present.emplace_back(vehicle->slot, i, piece.owner, false);
        }
    }
    // The piece index breaks ties between pieces of one slot. Without it their order would be left
    // to std::sort, and owners could swap areas between two runs.
    std::sort(present.begin(), present.end(), [](auto const& a, auto const& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    // An owner counts once, at its first piece in this order, and its place in the list is the k
    // that defenderArea takes. With several planets, the last one in the order sets planetOwner.
    for (auto const& [slot, index, owner, planet] : present) {
        if (std::find(plan.defenders.begin(), plan.defenders.end(), owner) == plan.defenders.end())
            plan.defenders.push_back(owner);
        if (planet) plan.planetOwner = owner;
    }
    return plan;
}

// Tests the ways of arriving in a fixed order: warp point, then top or bottom edge, then left or
// right edge, then the defenders' areas. It reads plan_, so placePieces must have made the plan
// before.
PlacementZone Battle::zoneOf(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    std::int32_t const d = plan_.areaSize;
    std::int32_t const deep = plan_.edgeDepth * d;
    if (piece.viaWarp != 0) return kWarpArea;
    // The vertical direction wins for a piece that came from a corner sector: it gets the top or
    // bottom strip, and cameFromX only picks the left end, the right end or the middle of it.
    if (piece.cameFromY != 0) {
        PlacementZone zone{0, 0, deep, d, 1, -1, -1};
        zone.x = piece.cameFromX < 0 ? 0 : piece.cameFromX > 0 ? kLastColumn - deep : 36 - deep / 2;
        zone.y = piece.cameFromY < 0 ? 0 : kLastRow - d;
        // The fixed line is the side of the strip nearest the centre. Only fleet leaders are put
        // on it; single pieces use the whole strip.
        zone.fixedY = piece.cameFromY < 0 ? d : kLastRow - d;
        return zone;
    }
    if (piece.cameFromX != 0) {
        PlacementZone zone{0, 31 - deep / 2, d, deep, 1, -1, -1};
        zone.x = piece.cameFromX < 0 ? 0 : kLastColumn - d;
        zone.fixedX = piece.cameFromX < 0 ? d : kLastColumn - d;
        return zone;
    }
    // A lone defender needs no area of its own, and the planet's owner stays around the planet.
    // The isSome test keeps pieces without an owner from matching a planet that has none.
    if (plan_.defenders.size() < 2 || (plan_.planetOwner.isSome() && piece.owner == plan_.planetOwner))
        return centreArea(d);
    auto const found = std::find(plan_.defenders.begin(), plan_.defenders.end(), piece.owner);
    auto const k = static_cast<std::size_t>(found - plan_.defenders.begin());
    // An owner who is not among the defenders, or is ninth or later, shares the centre, because
    // defenderArea knows only eight places.
    if (found == plan_.defenders.end() || k >= 8) return centreArea(d);
    return defenderArea(k, d);
}

std::int32_t Battle::facingOnArrival(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.viaWarp != 0) return kFacingSouth;
    if (piece.cameFromY != 0) return piece.cameFromY < 0 ? kFacingSouth : kFacingNorth;
    if (piece.cameFromX != 0) return piece.cameFromX < 0 ? kFacingEast : kFacingWest;
    // Only a piece that came neither by warp nor over an edge uses up a draw here, so how a piece
    // arrived also decides which random numbers the pieces after it see.
    return 1 + static_cast<std::int32_t>(random->next() % 4);
}

void Battle::placeAt(std::int32_t index, std::int32_t x, std::int32_t y) {
    FreeSpot const spot = findFreeSpot(x, y, pieces[static_cast<std::size_t>(index)].size, index);
    Piece& piece = pieces[static_cast<std::size_t>(index)];
    // The position has to be written before the cells are marked, as markFreeCellsOnGrid is told
    // only the index.
    piece.x = spot.x;
    piece.y = spot.y;
    // On an overfull map the piece stands on the last square of its walk,
    // over pieces already there. Writing its index over their cells would
    // take them off the map, and clearing the newcomer later would free
    // cells they still stand on; so it takes only the cells left free.
    markFreeCellsOnGrid(index);
}

void Battle::placePieces() {
    plan_ = makePlacementPlan();
    std::vector<std::uint8_t> placed(pieces.size(), 0);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (piece.kind != PieceKind::Planet && piece.kind != PieceKind::Obstacle) continue;
        piece.facing = 1 + static_cast<std::int32_t>(random->next() % 4);
        // Both draws give 0 to 6, so x falls in 33 to 39 and y in 28 to 34, three squares either
        // way of (36, 31). The order facing, y, x is part of what makes a battle repeatable.
        std::int32_t const y = 28 + static_cast<std::int32_t>(random->below(7));
        std::int32_t const x = 33 + static_cast<std::int32_t>(random->below(7));
        placeAt(static_cast<std::int32_t>(i), x, y);
        placed[i] = 1;
    }

    placeFleets(placed);

    // Takes what the fleet pass left: pieces without a fleet, unarmed members, fleets with nobody
    // to lead them, and followers beyond the last place of their formation.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (placed[i] != 0) continue;
        auto const index = static_cast<std::int32_t>(i);
        PlacementZone const zone = zoneOf(index);
        pieces[i].facing = facingOnArrival(index);
        std::int32_t const y = zone.y + random->uniform(0, zone.height);
        std::int32_t const x = zone.x + random->uniform(0, zone.width);
        placeAt(index, x, y);
        placed[i] = 1;
    }
}

void Battle::placeFleets(std::vector<std::uint8_t>& placed) {
    std::vector<FleetId> fleets;
    // Fleets are handled in the order their first piece appears in the list, which fixes both the
    // draws and the group numbers.
    for (Piece const& piece : pieces) {
        if (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::UnitGroup) continue;
        FleetId const fleet = piece.vehicle.fleet;
        if (fleet.isSome() && std::find(fleets.begin(), fleets.end(), fleet) == fleets.end()) fleets.push_back(fleet);
    }

    std::map<EmpireId, std::int32_t> lastGroup;
    for (FleetId const id : fleets) {
        Fleet const* const fleet = state->fleet(id);
        if (fleet == nullptr) continue;

        std::vector<std::int32_t> members;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Piece const& piece = pieces[i];
            // The piece and the fleet must agree: same fleet id, same owner, and the vehicle on
            // the fleet's own member list. A piece that fails one of these is placed alone later.
            if (placed[i] != 0 || piece.vehicle.fleet != id || piece.owner != fleet->owner) continue;
            if (std::find(fleet->members.begin(), fleet->members.end(), piece.vehicleId) == fleet->members.end())
                continue;
            members.push_back(static_cast<std::int32_t>(i));
        }
        if (members.empty()) continue;

        auto armed = [&](std::int32_t member) {
            Piece const& piece = pieces[static_cast<std::size_t>(member)];
            return piece.mothballed == 0 && piece.hasUsableWeapon != 0;
        };
        std::int32_t leader = -1;
        for (std::int32_t const member : members) {
            // The chosen leader leads even when mothballed or without a usable weapon; being armed
            // matters only when a substitute has to be found.
            if (pieces[static_cast<std::size_t>(member)].vehicleId == fleet->chosen_leader) leader = member;
        }
        if (leader < 0) {
            auto const first = std::find_if(members.begin(), members.end(), armed);
            if (first == members.end()) continue;
            leader = *first;
        }

        Piece& head = pieces[static_cast<std::size_t>(leader)];
        head.isLeader = 1;
        // Groups are numbered from 1 for each owner, as a new map entry starts at 0. Two owners
        // can both have a group 1.
        head.group = ++lastGroup[head.owner];
        bool const known = fleet->formation >= 0 && static_cast<std::size_t>(fleet->formation) < rules->formations.size();
        head.formation = known ? fleet->formation : -1;

        PlacementZone const zone = zoneOf(leader);
        head.facing = facingOnArrival(leader);
        std::int32_t x = 0;
        std::int32_t y = 0;
        // On an edge the leader stands on the fixed line and only the other coordinate is drawn,
        // so it takes one position draw where a leader inside the map takes two.
        if (zone.edge != 0 && zone.fixedY >= 0) {
            x = zone.x + random->uniform(0, zone.width);
            y = zone.fixedY;
        } else if (zone.edge != 0) {
            x = zone.fixedX;
            y = zone.y + random->uniform(0, zone.height);
        } else {
            y = zone.y + random->uniform(0, zone.height);
            x = zone.x + random->uniform(0, zone.width);
        }
        placeAt(leader, x, y);
        placed[static_cast<std::size_t>(leader)] = 1;

        std::int32_t slot = 0;
        for (std::int32_t const member : members) {
            if (member == leader || !armed(member)) continue;
            Piece& piece = pieces[static_cast<std::size_t>(member)];
            piece.group = pieces[static_cast<std::size_t>(leader)].group;
            // Only armed followers take a number, so an unarmed one leaves no hole in the
            // formation. Group and slot must be set before hasFormationPlace, which reads both.
            piece.formationSlot = ++slot;
            // With three positions and five armed followers, slots 4 and 5 fail here. They keep
            // their group and slot but are placed by the last loop of placePieces.
            if (!hasFormationPlace(member)) continue;
            piece.facing = facingOnArrival(member);
            // Needs the leader already placed and turned, since the position is counted from the
            // leader's square and facing, not from the follower's own facing.
            MapPoint const position = formationPosition(member);
            placeAt(member, position.x, position.y);
            placed[static_cast<std::size_t>(member)] = 1;
        }
    }
}

bool Battle::hasFormationPlace(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.isLeader != 0 || piece.group < 0) return false;
    std::int32_t const leader = leaderOf(index);
    if (leader < 0) return false;
    Formation const* const formation = formationOf(leader);
    // Slots count from 1 and positions from 0, so the last valid slot equals the number of
    // positions.
    return formation != nullptr && piece.formationSlot >= 1 &&
           static_cast<std::size_t>(piece.formationSlot) <= formation->positions.size();
}

MapPoint Battle::formationPosition(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    std::int32_t const leaderIndex = leaderOf(index);
    Formation const* const formation = formationOf(leaderIndex);
    if (formation == nullptr || piece.formationSlot < 1 ||
        static_cast<std::size_t>(piece.formationSlot) > formation->positions.size())
        return MapPoint{piece.x, piece.y};
    Piece const& leader = pieces[static_cast<std::size_t>(leaderIndex)];
    FormationPosition const& place = formation->positions[static_cast<std::size_t>(piece.formationSlot - 1)];
    std::int64_t const dx = std::int64_t{place.x} - formation->leaderX;
    std::int64_t const dy = std::int64_t{place.y} - formation->leaderY;
    std::int64_t ox = dx;
    std::int64_t oy = dy;
    // Formations are laid out for a leader facing north, with y growing southwards. A place one
    // square behind, (0, 1), becomes (-1, 0) for east, (0, -1) for south and (-1, 1) for
    // north-east. Diagonal turns stretch the formation: (0, 2) becomes (-2, 2).
    switch (leader.facing) {
    case kFacingEast: ox = -dy, oy = dx; break;
    case kFacingSouth: ox = -dx, oy = -dy; break;
    case kFacingWest: ox = dy, oy = -dx; break;
    case kFacingNorthEast: ox = dx - dy, oy = dx + dy; break;
    case kFacingNorthWest: ox = dx + dy, oy = dy - dx; break;
    case kFacingSouthEast: ox = -(dx + dy), oy = dx - dy; break;
    case kFacingSouthWest: ox = dy - dx, oy = -(dx + dy); break;
    default: break;
    }
    // Near an edge several followers can be clamped onto the same square; placeAt then looks for a
    // free spot for each.
    std::int64_t const x = std::clamp<std::int64_t>(leader.x + ox, 0, kLastColumn);
    std::int64_t const y = std::clamp<std::int64_t>(leader.y + oy, 0, kLastRow);
    return MapPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

}  // namespace vastrel::game::combat
