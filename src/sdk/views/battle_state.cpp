/*
 * Writes a tactical battle as one script Value for the side whose phase it is. encodeBattleState
 * walks the pieces once and asks hiddenFrom about each: a seen piece goes through
 * encodeBattlePiece, a hidden one through encodeHiddenBattlePiece, which feeds a blanked piece to
 * the same writer so that both forms have the same keys in the same order. Seen planets and
 * obstacles get a second, shorter entry in "objects". Nothing is kept between calls, and the view
 * is only read.
 */
#include "sdk/views/battle_state.h"

#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"
#include "sdk/views/view_writers.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::sdk {
namespace {

using game::combat::PieceView;
using game::combat::WeaponView;
using script::Value;

// Positions in the battlePieceKindNames table: 1 is "planet", 2 "unit_group", 4 "obstacle". A
// vehicle is 0 and is compared as a literal below.
constexpr std::uint8_t kPlanetPiece = 1;
constexpr std::uint8_t kUnitGroupPiece = 2;
constexpr std::uint8_t kObstaclePiece = 4;
// The square of a blanked piece: off the battle map.
constexpr std::int32_t kUnknownSquare = -1;

Value id(std::int32_t value) { return idValue(static_cast<std::uint32_t>(value)); }

// Instances that can fire now: the zeros among the first `instances`
// entries of the reload list.
std::int64_t readyInstances(WeaponView const& weapon) {
    // Clamped at both ends: a negative count would become a huge size_t in the cast, and one above
    // the list's length would run the iterator past its end. With instances 3 and reload {0, 2, 0,
    // 0} the first three entries are looked at and 2 are ready.
    std::size_t const counted =
        weapon.instances > 0 ? std::min(weapon.reload.size(), static_cast<std::size_t>(weapon.instances)) : 0;
    return std::count(weapon.reload.begin(), weapon.reload.begin() + static_cast<std::ptrdiff_t>(counted), 0);
}

Value weaponMap(std::size_t index, WeaponView const& weapon) {
    MapWriter map(10);
    map.addValue("index", Value(static_cast<std::int64_t>(index)));
    map.addValue("component", Value(weapon.component));
    map.addValue("kind", nameValue(weaponTypeNames(), weapon.kind));
    map.addValue("range", Value(weapon.range));
    map.addValue("reload", intList(weapon.reload));
    map.addValue("reload_rate", Value(weapon.reload_rate));
    map.addValue("ready", Value(readyInstances(weapon)));
    map.addValue("instances", Value(weapon.instances));
    map.addValue("together", Value(weapon.together));
    map.addValue("enabled", Value(weapon.enabled));
    return std::move(map).finish();
}

Value position(std::int32_t x, std::int32_t y) {
    return Value(Value::Map{script::Entry{"x", Value(x)}, script::Entry{"y", Value(y)}});
}

Value launchLeft(game::combat::LaunchLeft const& left) {
    return Value(Value::Map{
        script::Entry{"fighters", Value(left.fighters)},
        script::Entry{"satellites", Value(left.satellites)},
        script::Entry{"drones", Value(left.drones)},
        script::Entry{"mines", Value(left.mines)},
    });
}

// "piece" is the index in "pieces", where the remaining figures of the same planet or obstacle
// stand.
Value objectMap(std::size_t index, PieceView const& piece) {
    MapWriter map(6);
    map.addValue("piece", Value(static_cast<std::int64_t>(index)));
    map.addValue("planet", id(piece.planet));
    map.addValue("population", Value(piece.population));
    map.addValue("plague", Value(piece.plague));
    map.addValue("invader", id(piece.invader));
    map.addValue("landed", encodeUnitStacks(piece.landed));
    return std::move(map).finish();
}

// All three must hold: a cloaked piece stays visible to its owner, and to a side that sees
// everything.
bool hiddenFrom(PieceView const& piece, BattleStateFor asking) {
    return piece.cloaked && !asking.seesEverything && piece.owner != asking.side.value;
}

}  // namespace

Value encodeBattlePiece(std::size_t index, PieceView const& piece) {
    // For kinds other than vehicle (0) and unit group (2) the type is not looked up in the name
    // table, and "type" is null.
    bool const typed = piece.kind == 0 || piece.kind == kUnitGroupPiece;
    // Holds the 42 keys added below. Blanked pieces are written here too, so a new key also
    // appears in them, with its PieceView default unless the blank sets it.
    MapWriter map(42);
    map.addValue("id", Value(static_cast<std::int64_t>(index)));
    map.addValue("kind", nameValue(battlePieceKindNames(), piece.kind));
    map.addValue("owner", id(piece.owner));
    map.addValue("start_owner", id(piece.start_owner));
    map.addValue("vehicle", id(piece.vehicle));
    map.addValue("planet", id(piece.planet));
    map.addValue("design", id(piece.design));
    map.addValue("name", Value(piece.name));
    map.addValue("type", typed ? nameValue(vehicleTypeNames(), piece.type) : Value());
    map.addValue("position", position(piece.x, piece.y));
    map.addValue("size", Value(piece.size));
    map.addValue("facing", Value(piece.facing));
    map.addValue("alive", Value(piece.alive));
    map.addValue("mothballed", Value(piece.mothballed));
    map.addValue("cloaked", Value(piece.cloaked));
    map.addValue("captured", Value(piece.captured));
    map.addValue("damage", Value(piece.damage));
    map.addValue("hit_points", Value(piece.hit_points));
    map.addValue("full_hit_points", Value(piece.full_hit_points));
    map.addValue("shields", Value(piece.shields));
    map.addValue("shields_max", Value(piece.shields_max));
    map.addValue("movement", Value(piece.movement));
    map.addValue("speed", Value(piece.speed));
    map.addValue("supply", Value(piece.supply));
    map.addValue("has_supply", Value(piece.has_supply));
    map.addValue("count", Value(piece.count));
    map.addValue("acted", Value(piece.acted));
    map.addValue("leader", Value(piece.leader));
    map.addValue("is_leader", Value(piece.is_leader));
    map.addValue("group", Value(piece.group));
    map.addValue("formation", Value(piece.formation));
    map.addValue("budget", Value(piece.budget));
    map.addValue("engaged", Value(piece.engaged));
    map.addValue("launch_left", launchLeft(piece.launch_left));
    map.addValue("seek_target", Value(piece.seek_target));
    map.addValue("launcher", Value(piece.launcher));
    map.addValue("carrier", Value(piece.carrier));
    map.addValue("drone_target", Value(piece.drone_target));
    Value::List weapons;
    weapons.reserve(piece.weapons.size());
    for (std::size_t i = 0; i < piece.weapons.size(); ++i) weapons.push_back(weaponMap(i, piece.weapons[i]));
    map.addValue("weapons", Value(std::move(weapons)));
    map.addValue("cargo", encodeUnitStacks(piece.cargo));
    map.addValue("troops", Value(piece.troops));
    map.addValue("boarding_attack", Value(piece.boarding_attack));
    return std::move(map).finish();
}

Value encodeHiddenBattlePiece(std::size_t index, PieceView const& piece) {
    // Every key as for a seen piece, at its emptiest: null for what names a
    // record or a name table's entry, -1 for the links between pieces (a 0
    // would name piece 0 or group 0), zero, false, empty lists. "cloaked"
    // stays true: it is why the piece is blanked, and tells a script that
    // the piece is hidden rather than at an unknown place.
    PieceView blank;
    // Kind and alive are the two facts copied from the real piece. The ids and links are not set
    // here and come from PieceView's own defaults, so changing a default there changes what a
    // blanked piece shows.
    blank.kind = piece.kind;
    blank.alive = piece.alive;
    blank.cloaked = true;
    blank.x = kUnknownSquare;
    blank.y = kUnknownSquare;
    blank.size = 0;
    blank.has_supply = false;
    blank.count = 0;
    blank.budget = 0;
    Value written = encodeBattlePiece(index, blank);
    // The kind is kept, so a blanked vehicle or unit group would still have its default type
    // looked up by name. The value is overwritten in place, which leaves the key order alone.
    for (script::Entry& entry : written.mutableMap())
        if (entry.key == "type") entry.value = Value();
    return written;
}

Value encodeBattleState(game::combat::TacticalView const& view, BattleStateFor asking) {
    Value::List pieces;
    Value::List objects;
    pieces.reserve(view.pieces.size());
    for (std::size_t i = 0; i < view.pieces.size(); ++i) {
        PieceView const& piece = view.pieces[i];
        // Skipping the rest of the loop matters: a hidden planet's population and landed troops
        // would otherwise be told in "objects". The blank still takes slot i, so later pieces keep
        // their indexes.
        if (hiddenFrom(piece, asking)) {
            pieces.push_back(encodeHiddenBattlePiece(i, piece));
            continue;
        }
        pieces.push_back(encodeBattlePiece(i, piece));
        // With an own ship, a hidden planet and an obstacle, "pieces" has three entries and
        // "objects" one, whose "piece" is 2.
        if (piece.kind == kPlanetPiece || piece.kind == kObstaclePiece) objects.push_back(objectMap(i, piece));
    }
    MapWriter map(6);
    map.addValue("location", encodeLocation(view.location));
    map.addValue("round", Value(view.round));
    map.addValue("rounds_max", Value(view.rounds_max));
    map.addValue("phase_order", idList(view.phase_order));
    map.addValue("pieces", Value(std::move(pieces)));
    map.addValue("objects", Value(std::move(objects)));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
