// One firing of one weapon instance: the shots it makes, the supplies they
// use, the reload, the record of whom the piece fired at, the to-hit rolls
// and the hit; a seeking weapon launches seekers instead.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {

void Battle::fireMount(std::int32_t index, std::size_t weaponIndex, std::int32_t mount, std::int32_t target) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    WeaponMount& weapon = piece.weapons.at(weaponIndex);
    // Up to the first event nothing is changed: point defense takes a
    // firing that records none for one that left every piece as it was.
    if (mount < 0 || static_cast<std::size_t>(mount) >= weapon.reload.size()) return;

    std::int64_t shots = 1;
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Fighter) {
        shots = 0;
        for (auto const& [stack, perUnit] : weapon.stackCounts) {
            if (stack < 0 || static_cast<std::size_t>(stack) >= piece.stacks.size()) continue;
            shots = saturatingAdd(
                shots, saturatingMultiply(std::max(piece.stacks[static_cast<std::size_t>(stack)].count, 0), perUnit));
        }
        if (shots < 1) return;
    }
    bool const supplied = piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::UnitGroup;
    if (supplied && shotsUseSupply(index)) {
        if (piece.vehicle.supply <= 0) return;
        std::int64_t const used = saturatingMultiply(shots, rules->entrySupplyUse(weapon.entry));
        piece.vehicle.supply = std::max<std::int64_t>(saturatingAdd(piece.vehicle.supply, -used), 0);
    }
    weapon.reload[static_cast<std::size_t>(mount)] = weapon.reloadRate;
    piece.hasAttacked = 1;
    WeaponKind const kind = weapon.component != nullptr ? weapon.component->weapon.type : WeaponKind::None;
    if (kind != WeaponKind::PointDefense &&
        std::find(piece.engaged.begin(), piece.engaged.end(), target) == piece.engaged.end())
        piece.engaged.push_back(target);
    std::int32_t const component = weapon.entry.component;
    addEvent(BattleRecord::EventKind::Fire, index, target, static_cast<std::int32_t>(weapon.entryIndex), component);

    if (kind == WeaponKind::Seeking) {
        // The launch reads the mount only before it adds a piece (which may
        // move the list), so it is given in place.
        launchSeeker(index, pieces[static_cast<std::size_t>(index)].weapons[weaponIndex], target,
                     static_cast<std::int32_t>(std::min<std::int64_t>(shots, INT32_MAX)));
        return;
    }

    WeaponMount const& fired = pieces[static_cast<std::size_t>(index)].weapons[weaponIndex];
    std::int64_t const damage = mountDamageAt(mountDamages, *rules, fired, gapDistance(index, target));
    std::int64_t hits = shots;
    if (pieces[static_cast<std::size_t>(index)].alwaysHits == 0) {
        std::int32_t const chance = toHitChance(index, fired, target);
        hits = 0;
        for (std::int64_t shot = 0; shot < shots; ++shot)
            if (random->percentRoll() < chance) ++hits;
    }
    if (hits == 0) {
        addEvent(BattleRecord::EventKind::Miss, index, target, 0, component);
        return;
    }
    auto const modifier = damageModifiers.find(pieces[static_cast<std::size_t>(index)].owner);
    std::int64_t const percent = 100 + (modifier != damageModifiers.end() ? modifier->second : 0);
    std::int64_t const amount = percentOfRounded(saturatingMultiply(hits, damage), percent);
    applyHit(index, target, fired.damageType, amount, component);
}

bool Battle::shotsUseSupply(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    Vehicle const& vehicle = piece.vehicle;
    auto const slot = static_cast<std::size_t>(index);
    if (supplyUse.size() <= slot) supplyUse.resize(pieces.size());
    SupplyMemo& memo = supplyUse[slot];
    if (!memo.of.holdsStamped(*rules, *state, vehicle, piece.damageStamp, SupplyMemo::kReads)) {
        memo.of.takeStamped(vehicle, piece.damageStamp);
        memo.depends = rules->dependsOnSupply(*state, vehicle);
    }
    return memo.depends;
}

void Battle::launchSeeker(std::int32_t launcher, WeaponMount const& weapon, std::int32_t target, std::int32_t count) {
    Piece const& from = pieces.at(static_cast<std::size_t>(launcher));
    std::int32_t x = from.x;
    std::int32_t y = from.y;
    if (from.kind == PieceKind::Planet) {
        std::uint64_t const bx = random->next() & 1U;
        std::uint64_t const by = random->next() & 1U;
        x += 1 + static_cast<std::int32_t>(bx);
        y += 1 + static_cast<std::int32_t>(by);
    } else if (from.size >= 2) {
        x += 1;
        y += 1;
    }
    std::int32_t const component = weapon.entry.component;

    // The first salvo alive that matches takes the new seekers.
    if (std::int32_t const joined = joinableSalvo(from.owner, target, component, x, y); joined >= 0) {
        Piece& seeker = pieces[static_cast<std::size_t>(joined)];
        seeker.seekerCount = static_cast<std::int32_t>(saturatingAdd(seeker.seekerCount, count));
        addEvent(BattleRecord::EventKind::CloseOn, joined, target, count, component);
        return;
    }

    auto const stackDesign = [&](UnitStacks const& stacks, std::int32_t fallback) {
        if (weapon.stackIndex < 0 || static_cast<std::size_t>(weapon.stackIndex) >= stacks.size()) return fallback;
        return stacks[static_cast<std::size_t>(weapon.stackIndex)].design;
    };
    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.owner = from.owner;
    seeker.startOwner = from.owner;
    seeker.vehicle.owner = from.owner;
    switch (from.kind) {
    case PieceKind::UnitGroup: seeker.vehicle.design = stackDesign(from.stacks, from.vehicle.design); break;
    case PieceKind::Planet: seeker.vehicle.design = stackDesign(from.vehicle.cargo.units, -1); break;
    default: seeker.vehicle.design = from.vehicle.design; break;
    }
    Component const* const made = weapon.component;
    seeker.name = made != nullptr ? made->name : std::string{};
    seeker.x = x;
    seeker.y = y;
    seeker.size = 1;
    seeker.alive = 1;
    seeker.seekTarget = target;
    seeker.seekerLauncher = launcher;
    seeker.seekerLauncherSerial = from.serial;
    seeker.seekerSpeed = made != nullptr ? std::max(made->weapon.seekerSpeed, 0) : 0;
    seeker.combatSpeed = seeker.seekerSpeed;
    seeker.seekerCount = count;
    seeker.seekerLaunchRound = round;
    seeker.seekerHitPoints = made != nullptr ? std::max(made->weapon.seekerDamageResistance, 1) : 1;
    seeker.toHitDefense = settings.seekerDefenseModifier;
    seeker.targetsPerRound = 1;
    seeker.seekerMount = weapon;
    // From here on neither the launcher nor its mount is read: the new
    // piece may move the list they are in.
    std::int32_t const added = addPiece(std::move(seeker));
    addEvent(BattleRecord::EventKind::CloseOn, added, target, count, component);
}

namespace {

bool joins(Piece const& seeker, EmpireId owner, std::int32_t target, std::int32_t component, std::int32_t x,
           std::int32_t y) {
    return seeker.alive != 0 && seeker.kind == PieceKind::Seeker && seeker.owner == owner &&
           seeker.seekTarget == target && seeker.seekerMount.entry.component == component && seeker.x == x &&
           seeker.y == y;
}

}  // namespace

std::int32_t Battle::joinableSalvoByWalk(EmpireId owner, std::int32_t target, std::int32_t component, std::int32_t x,
                                         std::int32_t y) {
    // The live list of seekers and unit groups has every seeker alive in
    // list order.
    listLivePieces();
    for (std::int32_t const i : liveSmallPieces)
        if (joins(pieces[static_cast<std::size_t>(i)], owner, target, component, x, y)) return i;
    return -1;
}

void Battle::listSalvosAimedAt() {
    // Pieces are only ever added after setup, and a piece taken out never
    // comes back: every seeker alive aimed at the target is in its list, in
    // list order, unless the pieces were put in again from the start, which
    // a shorter list or another serial at a kept place shows.
    if (salvosAimedAtOf > pieces.size()) {
        salvosAimedAt.clear();
        salvosAimedAtOf = 0;
    }
    for (std::size_t i = salvosAimedAtOf; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (piece.alive == 0 || piece.kind != PieceKind::Seeker || piece.seekTarget < 0) continue;
        auto const aimedAt = static_cast<std::size_t>(piece.seekTarget);
        if (salvosAimedAt.size() <= aimedAt) salvosAimedAt.resize(aimedAt + 1);
        salvosAimedAt[aimedAt].push_back({static_cast<std::int32_t>(i), piece.serial});
    }
    salvosAimedAtOf = pieces.size();
}

std::int32_t Battle::joinableSalvo(EmpireId owner, std::int32_t target, std::int32_t component, std::int32_t x,
                                   std::int32_t y) {
    listSalvosAimedAt();
    if (target < 0) return joinableSalvoByWalk(owner, target, component, x, y);
    if (static_cast<std::size_t>(target) >= salvosAimedAt.size()) return -1;

    std::vector<AimedSeeker>& aimed = salvosAimedAt[static_cast<std::size_t>(target)];
    std::int32_t found = -1;
    std::size_t kept = 0;
    for (AimedSeeker const entry : aimed) {
        Piece const& seeker = pieces[static_cast<std::size_t>(entry.piece)];
        if (seeker.serial != entry.serial || seeker.kind != PieceKind::Seeker || seeker.seekTarget != target) {
            salvosAimedAt.clear();
            salvosAimedAtOf = 0;
            return joinableSalvoByWalk(owner, target, component, x, y);
        }
        if (seeker.alive == 0) continue;
        aimed[kept++] = entry;
        if (found < 0 && joins(seeker, owner, target, component, x, y)) found = entry.piece;
    }
    aimed.resize(kept);
    return found;
}

}  // namespace vastrel::game::combat
