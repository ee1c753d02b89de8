// The weapon mounts of a piece: one per weapon entry of a ship or base,
// one per entry and stack of a unit group (fighters of every stack share a
// mount per weapon, so a group fires as one), one per entry of each weapon
// platform a planet holds in its cargo.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Null stands for an entry that mounts nothing: a negative component index, an index the rules
// don't know, or a component with no weapon. The negative case is caught before the cast, which
// would turn -1 into 4294967295. Both builders skip such entries, so they get no mount.
Component const* weaponComponent(Rules const& rules, DesignEntry const& entry) noexcept {
    if (entry.component < 0) return nullptr;
    Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
    return component != nullptr && component->weapon.type != WeaponType::None ? component : nullptr;
}

// The component's damage type and target kinds, read from its texts once
// per battle.
Battle::ComponentFigures const& figuresOf(Battle const& battle, std::int32_t index, Component const& component) {
    // The index must not be negative: cast to an unsigned size, -1 would ask for an enormous list.
    // Callers get here after finding the component by that same index.
    auto const slot = static_cast<std::size_t>(index);
    std::vector<Battle::ComponentFigures>& kept = battle.componentFigures;
    // Growing the list may move it, so a reference returned earlier holds only until a call with a
    // higher index.
    if (kept.size() <= slot) kept.resize(slot + 1);
    Battle::ComponentFigures& figures = kept[slot];
    // A slot is read again when it was last filled from a component at another address, so figures
    // of a different data set aren't taken for this one's.
    if (figures.of != &component) {
        figures.of = &component;
        figures.damageType = damageTypeFromName(component.weapon.damageType);
        figures.targets = parseTargetKinds(component.weapon.targets);
    }
    return figures;
}

// Every mount a builder makes goes into the list this names.
std::vector<WeaponMount>& listFor(Battle const& battle, Piece& piece, std::int32_t index, Component const& component) {
    // Besides choosing the list, this adds the weapon's target kinds to the piece's mask. The mask
    // only gains bits here, so a builder must zero it before its first call. Repeated calls for
    // one weapon change nothing further.
    if (component.weapon.type == WeaponType::PointDefense)
        piece.pointDefenseTargets |= figuresOf(battle, index, component).targets;
    return component.weapon.type == WeaponType::Warhead ? piece.warheads : piece.weapons;
}

VehicleType hullTypeOf(Rules const& rules, Design const& design) noexcept {
    // A hull the rules don't know counts as a ship, so a planet's cargo with such a hull is passed
    // over rather than armed.
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    return hull != nullptr ? hull->vehicleType : VehicleType::Ship;
}

// One reload counter per unit, at least one.
std::vector<std::int32_t> countersFor(std::int32_t units) {
    // A stack of 5 gets five counters at 0, ready to fire; a count of 0 or less still gets one.
    return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(units, 1)), 0);
}

// Sets the piece's point-defense reach from the mounts built, on every way
// out of a builder.
struct ReachOnceBuilt {
    Piece& piece;
    explicit ReachOnceBuilt(Piece& built) noexcept : piece(built) {}
    ReachOnceBuilt(ReachOnceBuilt const&) = delete;
    ReachOnceBuilt& operator=(ReachOnceBuilt const&) = delete;
    // Runs after the last mount is in its list, and also on an early return, where the cleared
    // lists give a reach of 0. The piece is held by reference, so the battle's pieces must not be
    // moved while a builder runs.
    ~ReachOnceBuilt() { piece.pointDefenseReach = pointDefenseReachOf(piece); }
};

// The place of the battle's table of the entry's damage by range, made on
// first use.
std::int32_t keptDamageOf(Battle const& battle, DesignEntry const& entry) {
    // Tables are named by place, not by pointer, since adding one may move the rest. Places stay
    // good as long as tables are only appended.
    std::vector<MountDamage>& tables = battle.mountDamages;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].entry == entry) return static_cast<std::int32_t>(i);
    MountDamage& made = tables.emplace_back();
    made.entry = entry;
    // Both ends are included, so the table holds kWeaponMountRange + 1 figures, range 0 among
    // them.
    for (std::int32_t range = 0; range <= kWeaponMountRange; ++range)
        made.byRange[static_cast<std::size_t>(range)] = battle.rules->weaponDamageAtRange(entry, range);
    return static_cast<std::int32_t>(tables.size() - 1);
}

}  // namespace

std::int32_t pointDefenseReachOf(Piece const& piece) noexcept {
    std::int32_t reach = 0;
    for (WeaponMount const& weapon : piece.weapons)
        if (weapon.component != nullptr && weapon.component->weapon.type == WeaponKind::PointDefense)
            reach = std::max(reach, weapon.maxRange);
    return reach;
}

WeaponMount makeWeaponMount(Battle const& battle, DesignEntry const& entry, std::int64_t position) {
    Rules const& rules = *battle.rules;
    WeaponMount mount;
    mount.entryIndex = position;
    mount.entry = entry;
    // With no component the mount keeps its default damage type, target mask and reload rate; the
    // ranges and the damage table are still asked of the rules.
    mount.component = entry.component >= 0 ? rules.component(static_cast<std::uint32_t>(entry.component)) : nullptr;
    if (mount.component != nullptr) {
        Battle::ComponentFigures const& figures = figuresOf(battle, entry.component, *mount.component);
        mount.damageType = figures.damageType;
        mount.targetMask = figures.targets;
        // Rates below 2 become 1, so 0 or a negative rate reloads as 1 does, while 3 stays 3.
        mount.reloadRate = mount.component->weapon.reloadRate < 2 ? 1 : mount.component->weapon.reloadRate;
    }
    mount.maxRange = rules.weaponMaxRange(entry);
    mount.range = rules.weaponRange(entry);
    mount.keptDamage = keptDamageOf(battle, entry);
    return mount;
}

void Battle::buildWeaponMounts(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    // Declared before the first return, so each way out sets the reach.
    ReachOnceBuilt const reach{piece};
    pointDefendersStale = true;
    // Mounts are appended and the target mask is only added to, so building a piece twice without
    // clearing would double its weapons. It also drops the reload counters of the old mounts.
    piece.weapons.clear();
    piece.warheads.clear();
    piece.pointDefenseTargets = 0;

    if (piece.kind == PieceKind::Vehicle) {
        Design const* const design = detail::designAt(*state, piece.vehicle.design);
        if (design == nullptr) return;
        for (std::size_t j = 0; j < design->entries.size(); ++j) {
            Component const* const component = weaponComponent(*rules, design->entries[j]);
            if (component == nullptr) continue;
            // The position counts all entries, skipped ones too: a weapon behind one unarmed entry
            // has position 1, not 0.
            WeaponMount mount = makeWeaponMount(*this, design->entries[j], static_cast<std::int64_t>(j));
            mount.reload = {0};
            mount.structure = rules->entryStructure(design->entries[j]);
            listFor(*this, piece, design->entries[j].component, *component).push_back(std::move(mount));
        }
        return;
    }
    // Any other kind leaves with empty lists; a planet's weapons come from buildPlanetWeapons.
    if (piece.kind != PieceKind::UnitGroup) return;

    bool const fighters = piece.vehicleType == VehicleType::Fighter;
    for (std::size_t s = 0; s < piece.stacks.size(); ++s) {
        auto const stack = static_cast<std::int32_t>(s);
        Design const* const design = detail::designAt(*state, piece.stacks[s].design);
        if (design == nullptr) continue;
        for (std::size_t j = 0; j < design->entries.size(); ++j) {
            DesignEntry const& entry = design->entries[j];
            Component const* const component = weaponComponent(*rules, entry);
            if (component == nullptr) continue;
            std::vector<WeaponMount>& list = listFor(*this, piece, entry.component, *component);
            if (!fighters) {
                WeaponMount mount = makeWeaponMount(*this, entry, static_cast<std::int64_t>(j));
                mount.stackIndex = stack;
                mount.reload = countersFor(piece.stacks[s].count);
                list.push_back(std::move(mount));
                continue;
            }
            // A fighter group fires each kind of weapon as one mount, however
            // many designs carry it.
            auto shared = std::find_if(list.begin(), list.end(), [&](WeaponMount const& mount) {
                // The rest of the entry is not compared: a shared mount keeps the entry, ranges
                // and damage table of the first one found.
                return mount.entry.component == entry.component && mount.entry.mount == entry.mount;
            });
            if (shared == list.end()) {
                WeaponMount mount = makeWeaponMount(*this, entry, static_cast<std::int64_t>(j));
                mount.stackIndex = stack;
                mount.stackCounts = {{stack, 1}};
                // One counter serves the whole group, however many stacks and fighters share the
                // mount.
                mount.reload = {0};
                list.push_back(std::move(mount));
                continue;
            }
            // Counts are of entries per stack, not of fighters. If stack 0 carries the weapon
            // twice and stack 1 once, the pairs end as {0, 2} and {1, 1}, and firstStackInstances
            // goes up once, for stack 0's second entry.
            auto counted = std::find_if(shared->stackCounts.begin(), shared->stackCounts.end(),
                                        [&](auto const& pair) { return pair.first == stack; });
            if (counted != shared->stackCounts.end()) {
                ++counted->second;
            } else {
                shared->stackCounts.emplace_back(stack, 1);
            }
            if (stack == shared->stackIndex) ++shared->firstStackInstances;
        }
    }
}

void Battle::buildPlanetWeapons(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    ReachOnceBuilt const reach{piece};
    pointDefendersStale = true;
    piece.weapons.clear();
    piece.warheads.clear();
    piece.pointDefenseTargets = 0;
    UnitStacks const& units = piece.vehicle.cargo.units;
    for (std::size_t s = 0; s < units.size(); ++s) {
        // An emptied stack must be skipped here, as countersFor would give it one working counter.
        if (units[s].count <= 0) continue;
        Design const* const design = detail::designAt(*state, units[s].design);
        if (design == nullptr || hullTypeOf(*rules, *design) != VehicleType::WeaponPlatform) continue;
        for (std::size_t j = 0; j < design->entries.size(); ++j) {
            Component const* const component = weaponComponent(*rules, design->entries[j]);
            if (component == nullptr) continue;
            WeaponMount mount = makeWeaponMount(*this, design->entries[j], static_cast<std::int64_t>(j));
            // This index points into the planet's cargo units, not into piece.stacks as for a unit
            // group.
            mount.stackIndex = static_cast<std::int32_t>(s);
            mount.reload = countersFor(units[s].count);
            listFor(*this, piece, design->entries[j].component, *component).push_back(std::move(mount));
        }
    }
}

}  // namespace vastrel::game::combat
