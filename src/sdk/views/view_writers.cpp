/*
 * Turns model values into script values and numbers into names for the view's sections. The list
 * writers keep the order and length of their input, and differ in how they treat a number's sign
 * bit. Each name table wraps a constant array in which a name's position is its number, so the
 * order of the arrays is part of the view's interface. Assertions next to several of them stop the
 * build when the model's numbering moves away from the names.
 */
#include "sdk/views/view_writers.h"

#include "game/names/model_names.h"
#include "game/model/empire.h"
#include "game/model/empire_log.h"
#include "game/model/galaxy.h"
#include "game/model/vehicle.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/shared_records.h"

#include <array>
#include <string_view>

namespace vastrel::sdk {
namespace {

// Position is the enum value: 0 gives "ship" and 7 "weapon_platform". More names than
// kVehicleTypeCount would not compile, but fewer would leave empty names at the end.
constexpr std::array<std::string_view, game::kVehicleTypeCount> kVehicleTypes{
    "ship", "base", "fighter", "satellite", "mine", "troop", "drone", "weapon_platform",
};
// Pins the last name to its enumerator, so a type inserted before it stops the build until the
// names are brought into line.
static_assert(static_cast<int>(game::VehicleType::WeaponPlatform) == 7);

// Runs from best to worst, with "jubilant" at 0 and "rioting" at 5.
constexpr std::array<std::string_view, game::kMoodCount> kMoods{"jubilant", "happy",  "indifferent",
                                                              "unhappy",  "angry", "rioting"};
static_assert(static_cast<int>(game::Mood::Rioting) == 5);
constexpr std::array<std::string_view, 3> kVehicleStatuses{"normal", "mothballed", "cloaked"};
// These statuses are plain constants, so each one is pinned by itself.
static_assert(game::kVehicleNormal == 0 && game::kVehicleMothballed == 1 && game::kVehicleCloaked == 2);

constexpr std::array<std::string_view, 3> kEmpireKinds{"human", "computer", "neutral"};
static_assert(game::kEmpireHuman == 0 && game::kEmpireComputer == 1 && game::kEmpireNeutral == 2);
constexpr std::array<std::string_view, 7> kObjectKinds{"star",       "planet",         "asteroids", "storm",
                                                       "warp_point", "destroyed_star", "comet"};
// Pins the first, fifth and last names; kinds between them have to be kept in step by hand.
static_assert(game::kObjectStar == 0 && game::kObjectWarpPoint == 4 && game::kObjectComet == 6);
constexpr std::array<std::string_view, game::kConditionsLevelCount> kConditionsBands{
    "optimal", "good", "mild", "unpleasant", "harsh", "deadly"};
static_assert(static_cast<int>(game::ConditionsLevel::Deadly) == 5);
constexpr std::array<std::string_view, game::kLogCategoryCount> kLogCategories{
    "construction", "research", "intelligence", "events", "politics", "combat", "misc"};
// Eight names for the go-to numbers 0 to 7, so 2 gives "research" and 7 "designs".
constexpr std::array<std::string_view, 8> kLogGotos{"none",    "location",            "research",
                                                    "intelligence", "empires", "construction_queues",
                                                    "empire_options", "designs"};
static_assert(game::kGoToNone == 0 && game::kGoToResearch == 2 && game::kGoToDesigns == 7);

// The position is the number here too: 0 gives "none" and 2 "seeking".
constexpr std::array<std::string_view, 5> kWeaponTypes{"none", "direct_fire", "seeking", "warhead", "point_defense"};
constexpr std::array<std::string_view, 5> kBattlePieceKinds{"vehicle", "planet", "unit_group", "seeker", "obstacle"};

}  // namespace

// The cast keeps the bits, so -1 becomes 4294967295, the id that stands for none, and yields a
// null that still holds its place in the list.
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

// For quantities and not ids: -1 stays the number -1 here, where idList would give null.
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

// Reads the stored bits as unsigned, so a field holding -1 is written as 4294967295. Use intList
// where a negative number is meant.
Value unsignedList(std::span<std::int32_t const> numbers) {
    Value::List list;
    list.reserve(numbers.size());
    for (std::int32_t const number : numbers) list.emplace_back(static_cast<std::uint32_t>(number));
    return Value(std::move(list));
}

// The narrowing to eight signed bits gives coordinates from -128 to 127: a stored 255 is written
// as -1.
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

// Both keys are written even when the cargo is empty, so a reader need not test for them.
Value cargoValue(game::Cargo const& cargo) {
    return Value(Value::Map{
        script::Entry{"population", encodePopulation(cargo.population)},
        script::Entry{"units", encodeUnitStacks(cargo.units)},
    });
}

// Views the levels in place as a span; the list's length follows the size of the levels.
Value sightLevelList(game::SensorLevels const& levels) {
    return intList(std::span<std::int32_t const>(levels.data(), levels.size()));
}

// Built at the first call and shared from then on, so callers may keep the reference. The array it
// is made from has static storage as well. The two strings are the article and noun for one entry,
// which is why some tables below pass "an". The other table functions work the same way.
NameTable const& moodNames() noexcept {
    static NameTable const table{kMoods, "a", "mood"};
    return table;
}

NameTable const& vehicleStatusNames() noexcept {
    static NameTable const table{kVehicleStatuses, "a", "vehicle status"};
    return table;
}

NameTable const& empireKindNames() noexcept {
    static NameTable const table{kEmpireKinds, "an", "empire kind"};
    return table;
}

NameTable const& objectKindNames() noexcept {
    static NameTable const table{kObjectKinds, "an", "object kind"};
    return table;
}

NameTable const& conditionsBandNames() noexcept {
    static NameTable const table{kConditionsBands, "a", "conditions band"};
    return table;
}

NameTable const& logCategoryNames() noexcept {
    static NameTable const table{kLogCategories, "a", "log category"};
    return table;
}

NameTable const& logGotoNames() noexcept {
    static NameTable const table{kLogGotos, "a", "log goto"};
    return table;
}

// vehicleRecord looks the type up here by the number the rules give, and only for a vehicle whose
// design the state has.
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
