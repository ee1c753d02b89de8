/*
 * Turns plain game figures into script Values for the record writers: lists of ids and numbers,
 * sectors and locations, plus the tables that give numbered kinds their names. Each list writer
 * reserves its length, keeps the input's order and duplicates, and gives an empty list for empty
 * input. The name tables sit over constant arrays whose order is the numbering itself, so an
 * entry's position is the number it names.
 */
#include "sdk/view_writers.h"

#include "game/names/model_names.h"
#include "sdk/shared_records.h"

#include <array>
#include <string_view>

namespace vastrel::sdk {
namespace {

// Indexed by game::VehicleType, so 7 reads as "weapon_platform". The assert below catches a
// renumbered last type, but not two swapped in the middle.
constexpr std::array<std::string_view, game::kVehicleTypeCount> kVehicleTypes{
    "ship", "base", "fighter", "satellite", "mine", "troop", "drone", "weapon_platform",
};
static_assert(static_cast<int>(game::VehicleType::WeaponPlatform) == 7);

constexpr std::array<std::string_view, 5> kWeaponTypes{"none", "direct_fire", "seeking", "warhead", "point_defense"};
// The battle state writer compares piece kinds with positions in this array (1, 2 and 4), so
// reordering it means changing those constants too.
constexpr std::array<std::string_view, 5> kBattlePieceKinds{"vehicle", "planet", "unit_group", "seeker", "obstacle"};

}  // namespace

Value idList(std::span<std::int32_t const> ids) {
    Value::List list;
    list.reserve(ids.size());
    for (std::int32_t const id : ids) list.push_back(idValue(static_cast<std::uint32_t>(id)));
    return Value(std::move(list));
}

Value idList(std::span<std::uint32_t const> ids) {
    Value::List list;
    list.reserve(ids.size());
    for (std::uint32_t const id : ids) list.push_back(idValue(id));
    return Value(std::move(list));
}

Value intList(std::span<std::int32_t const> numbers) {
    Value::List list;
    list.reserve(numbers.size());
    for (std::int32_t const number : numbers) list.emplace_back(number);
    return Value(std::move(list));
}

Value unsignedList(std::span<std::uint32_t const> numbers) {
    Value::List list;
    list.reserve(numbers.size());
    for (std::uint32_t const number : numbers) list.emplace_back(number);
    return Value(std::move(list));
}

// The cast wraps a negative entry: -1 comes out as 4294967295.
Value unsignedList(std::span<std::int32_t const> numbers) {
    Value::List list;
    list.reserve(numbers.size());
    for (std::int32_t const number : numbers) list.emplace_back(static_cast<std::uint32_t>(number));
    return Value(std::move(list));
}

Value sectorValue(game::Sector sector) {
    return Value(Value::Map{
        script::Entry{"x", Value(static_cast<std::int8_t>(sector.x))},
        script::Entry{"y", Value(static_cast<std::int8_t>(sector.y))},
    });
}

Value locationList(std::span<game::Location const> locations) {
    Value::List list;
    list.reserve(locations.size());
    for (game::Location const& location : locations) list.push_back(encodeLocation(location));
    return Value(std::move(list));
}

NameTable const& vehicleTypeNames() noexcept {
    static NameTable const table{kVehicleTypes, "a", "vehicle type"};
    return table;
}

NameTable const& weaponTypeNames() noexcept {
    static NameTable const table{kWeaponTypes, "a", "weapon type"};
    return table;
}

NameTable const& battlePieceKindNames() noexcept {
    static NameTable const table{kBattlePieceKinds, "a", "battle piece kind"};
    return table;
}

}  // namespace vastrel::sdk
