#pragma once
// The value writers and name tables the view's sections share.

#include "game/model/cargo.h"
#include "game/model/location.h"
#include "game/model/sensor_levels.h"
#include "script/value.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::sdk {

// Ids as whole numbers, none (all bits set) as null in place. Takes any
// 32-bit id: the model's signed and unsigned ids and typed ids alike.
[[nodiscard]] Value idList(std::span<std::int32_t const> ids);
[[nodiscard]] Value idList(std::span<std::uint32_t const> ids);
template <typename Tag>
[[nodiscard]] Value idList(std::span<Id<Tag> const> ids) {
    Value::List list;
    list.reserve(ids.size());
    for (Id<Tag> const id : ids) list.push_back(idValue(static_cast<std::uint32_t>(id.value)));
    return Value(std::move(list));
}
template <typename Tag>
[[nodiscard]] Value idList(std::vector<Id<Tag>> const& ids) {
    return idList(std::span<Id<Tag> const>(ids));
}

[[nodiscard]] Value intList(std::span<std::int32_t const> numbers);
// The model keeps some unsigned lists in signed fields: the same bits.
[[nodiscard]] Value unsignedList(std::span<std::uint32_t const> numbers);
[[nodiscard]] Value unsignedList(std::span<std::int32_t const> numbers);

// {"x", "y"} as signed numbers.
[[nodiscard]] Value sectorValue(game::Sector sector);
[[nodiscard]] Value locationList(std::span<game::Location const> locations);

// {"population", "units"} in stored order.
[[nodiscard]] Value cargoValue(game::Cargo const& cargo);
// Five levels in the sight kinds' order (sightKindNames, query_records.h).
[[nodiscard]] Value sightLevelList(game::SensorLevels const& levels);

// "jubilant" ... "rioting" by game::Mood.
[[nodiscard]] NameTable const& moodNames() noexcept;
// "normal", "mothballed", "cloaked" by the vehicle status numbers.
[[nodiscard]] NameTable const& vehicleStatusNames() noexcept;
// "human", "computer", "neutral" by the empire kind numbers.
[[nodiscard]] NameTable const& empireKindNames() noexcept;
// "star" ... "comet" by the object kind numbers.
[[nodiscard]] NameTable const& objectKindNames() noexcept;
// "optimal" ... "deadly" by game::ConditionsLevel.
[[nodiscard]] NameTable const& conditionsBandNames() noexcept;
// "construction" ... "misc" by game::LogCategory.
[[nodiscard]] NameTable const& logCategoryNames() noexcept;
// "none" ... "designs" by the log entry's go-to numbers.
[[nodiscard]] NameTable const& logGotoNames() noexcept;
// "ship" ... "weapon_platform" by game::VehicleType.
[[nodiscard]] NameTable const& vehicleTypeNames() noexcept;
// "none", "direct_fire", "seeking", "warhead", "point_defense".
[[nodiscard]] NameTable const& weaponTypeNames() noexcept;
// "vehicle", "planet", "unit_group", "seeker", "obstacle".
[[nodiscard]] NameTable const& battlePieceKindNames() noexcept;

}  // namespace vastrel::sdk
