// The flat views of a battle's pieces that windows draw and script players
// read, rebuilt from the pieces in piece order. A group member's formation
// is not a fact of the piece, only of its leader, so a rebuild keeps what
// the view at the same place showed before.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Flattens each piece into a PieceView by layers: commonView fills what any kind shows, then
// addSeekerFields or addCombatantFields adds the rest, while an obstacle keeps the common fields
// alone. buildViews runs this for the pieces in order, so the view at a place describes the piece
// with the same index. Fields that do not apply keep the view's own defaults. Stacks shown in a
// view pass through stacksWithUnits, which drops those with no units left.
UnitStacks stacksWithUnits(UnitStacks const& stacks) {
    UnitStacks kept;
    for (UnitStack const& stack : stacks)
        if (stack.count > 0) kept.push_back(stack);
    return kept;
}

WeaponView weaponView(Battle const& battle, std::int32_t index, WeaponMount const& mount, bool inPlay) {
    WeaponView view;
    view.component = mount.entry.component;
    view.slot = {static_cast<std::int32_t>(mount.entryIndex), mount.stackIndex};
    view.kind = mount.component != nullptr ? static_cast<std::uint8_t>(mount.component->weapon.type) : 0;
    view.reload = mount.reload;
    view.reload_rate = mount.reloadRate;
    view.instances = inPlay ? battle.usableMounts(index, mount) : 0;
    view.together = battle.fighterShots(index, mount);
    view.range = mount.maxRange;
    view.targets = mount.targetMask;
    view.enabled = mount.enabled != 0;
    return view;
}

// The fields every kind of piece shows.
PieceView commonView(Battle const& battle, std::int32_t index) {
    Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
    PieceView view;
    view.kind = static_cast<std::uint8_t>(piece.kind);
    view.owner = piece.owner.value;
    view.start_owner = piece.startOwner.value;
    view.vehicle = piece.vehicleId.value;
    view.planet = piece.objectId.value;
    bool const designless = piece.kind == PieceKind::Planet || piece.kind == PieceKind::Obstacle;
    view.design = designless ? -1 : piece.vehicle.design;
    view.name = piece.name;
    view.type = static_cast<std::uint8_t>(piece.vehicleType);
    view.x = piece.x;
    view.y = piece.y;
    view.size = piece.size;
    view.facing = piece.facing;
    view.alive = piece.alive != 0;
    view.mothballed = piece.mothballed != 0;
    view.captured = piece.changedHands != 0;
    view.cloaked = piece.cloaked != 0;
    view.shields = piece.shields;
    view.shields_max = piece.shieldsMax;
    auto const at = static_cast<std::size_t>(index);
    // acted may be shorter than pieces; a piece beyond its end counts as not having acted.
    view.acted = at < battle.acted.size() && battle.acted[at] != 0;
    // leaderOf does not look at whether the asking piece is alive, so dead pieces are held back
    // here and show leader -1.
    bool const grouped = piece.alive != 0 && piece.kind != PieceKind::Seeker && piece.kind != PieceKind::Obstacle;
    view.leader = grouped ? battle.leaderOf(index) : -1;
    view.is_leader = piece.isLeader != 0;
    view.group = piece.group;
    view.seek_target = piece.seekTarget;
    view.launcher = piece.seekerLauncher;
    view.carrier = piece.carrier;
    return view;
}

void addSeekerFields(Piece const& piece, std::int64_t hitPoints, PieceView& view) {
    view.count = piece.seekerCount;
    view.hit_points = hitPoints;
    view.full_hit_points = piece.seekerHitPoints;
    view.movement = piece.seekerSpeed;
    view.speed = piece.seekerSpeed;
    // A negative serial means there is none to show, and the field then keeps its default.
    if (piece.seekerLauncherSerial >= 0) view.seeker_value = piece.seekerLauncherSerial;
}

// Serves vehicles, unit groups and planets. inPlay gates speed, weapon instances and launch
// capacity, so a piece off the map shows none of them, while its hit points, supply, cargo and
// weapon list are filled in all the same.
void addCombatantFields(Battle const& battle, std::int32_t index, PieceView& view) {
    Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
    Rules const& rules = *battle.rules;
    GameState const& state = *battle.state;
    bool const inPlay = battle.isOnMap(index);
    view.hit_points = battle.hitPointsNow(index);
    view.damage = battle.damagePercent(index);
    view.movement = piece.movementLeft;
    view.speed = inPlay ? piece.combatSpeed : 0;
    view.supply = piece.vehicle.supply;
    view.has_supply = battle.hasSupplyToFight(index);
    if (piece.kind == PieceKind::UnitGroup) {
        view.count = piece.count;
        view.stacks = stacksWithUnits(piece.stacks);
    }
    view.budget = piece.targetsPerRound;
    view.engaged = static_cast<std::int32_t>(piece.engaged.size());
    view.weapons.reserve(piece.weapons.size());
    for (WeaponMount const& mount : piece.weapons) view.weapons.push_back(weaponView(battle, index, mount, inPlay));
    view.cargo = stacksWithUnits(piece.vehicle.cargo.units);
    view.landed = stacksWithUnits(piece.landedTroops);
    // The invader is shown only while some landed stack still has units; the filtered list
    // decides, so stacks of 0 do not count.
    if (!view.landed.empty()) view.invader = piece.invader.value;
    if (inPlay) {
        std::array<std::int32_t, 4> const left = launchCapacity(battle, index);
        // launch_left has a fixed order of fighters, satellites, drones, mines. Each is picked by
        // its named index, so the order does not depend on that of the array.
        view.launch_left = {left[kLaunchedFighters], left[kLaunchedSatellites], left[kLaunchedDrones],
                            left[kLaunchedMines]};
    }
    view.launch_window = piece.launchWindow;

    switch (piece.kind) {
    case PieceKind::Vehicle: {
        view.boarding_attack = rules.vehicleAbilitySum(state, piece.vehicle, AbilityType::BoardingAttack);
        view.troops = battle.carriesTroops(index);
        Design const* const design = detail::designAt(state, piece.vehicle.design);
        if (design != nullptr) {
            view.full_hit_points = rules.designStructure(*design);
            view.components.reserve(design->entries.size());
            // One flag per design entry in the design's order, so a flag's place identifies the
            // entry.
            for (std::size_t entry = 0; entry < design->entries.size(); ++entry)
                view.components.push_back(rules.componentWorks(state, piece.vehicle, entry));
        }
        break;
    }
    case PieceKind::UnitGroup: view.full_hit_points = battle.groupHitPoints(piece); break;
    case PieceKind::Planet: {
        view.full_hit_points = piece.hitPoints;
        // Negative amounts count as 0: groups of 30 and -5 show 30, not 25.
        for (PopulationGroup const& group : piece.population)
            view.population = saturatingAdd(view.population, std::max<std::int64_t>(group.amount, 0));
        view.plague = piece.plague;
        break;
    }
    default: break;
    }

    // Planets and satellite groups are left out and keep the defaults for supply storage and own
    // power.
    bool const stored = piece.kind == PieceKind::Vehicle ||
                        (piece.kind == PieceKind::UnitGroup && piece.vehicleType != VehicleType::Satellite);
    if (stored) {
        view.supply_storage = rules.supplyStorage(state, piece.vehicle);
        view.own_power = rules.hasOwnPower(state, piece.vehicle);
    }
    // The target is an index into pieces, shown only for a drone group and only when it lies in
    // range.
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone && piece.droneTarget >= 0 &&
        static_cast<std::size_t>(piece.droneTarget) < battle.pieces.size())
        view.drone_target = piece.droneTarget;
}

}  // namespace

// The old formations are saved before views is cleared, because afterwards a group member's would
// be lost. They are matched by place, so they fit only while pieces keep their order between
// rebuilds.
void Battle::buildViews(std::vector<PieceView>& views) const {
    std::vector<std::int32_t> formations;
    formations.reserve(views.size());
    for (PieceView const& view : views) formations.push_back(view.formation);
    views.clear();
    views.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece const& piece = pieces[i];
        PieceView view = commonView(*this, index);
        // A leader with a set formation shows its own. Another piece takes the saved one: with 3
        // old views and 5 pieces, places 0 to 2 can be carried over, while 3 and 4 keep the
        // default.
        if (piece.isLeader != 0 && piece.formation >= 0)
            view.formation = piece.formation;
        else if (i < formations.size())
            view.formation = formations[i];
        switch (piece.kind) {
        case PieceKind::Obstacle: break;
        case PieceKind::Seeker: addSeekerFields(piece, hitPointsNow(index), view); break;
        default: addCombatantFields(*this, index, view); break;
        }
        views.push_back(std::move(view));
    }
}

}  // namespace vastrel::game::combat
