#pragma once
// One component ("Components.txt"): a part that a design puts on a hull,
// weapons among them.

#include "game/abilities/ability.h"
#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

enum class WeaponType : std::uint8_t {
    None = 0, // the component is no weapon
    DirectFire = 1,
    Seeking = 2,
    Warhead = 3,
    PointDefense = 4,
};

// The weapon kinds as the data set and the windows write them; "None" for
// any other value.
[[nodiscard]] constexpr std::string_view weaponTypeName(WeaponType type) noexcept {
    switch (type) {
    case WeaponType::DirectFire: return "Direct Fire";
    case WeaponType::Seeking: return "Seeking";
    case WeaponType::Warhead: return "Warhead";
    case WeaponType::PointDefense: return "Point-Defense";
    default: return "None";
    }
}

struct WeaponData {
    WeaponType type = WeaponType::None;
    std::vector<std::string> targets;        // target kinds as written
    std::vector<std::int32_t> damageAtRange; // entry i is the damage at range i+1
    std::string damageType;
    std::int32_t reloadRate = 0;
    std::string displayType;
    std::string display;
    std::int32_t modifier = 0;
    std::string sound;
    std::int32_t family = 0;
    std::int32_t seekerSpeed = 0;
    std::int32_t seekerDamageResistance = 0;
};

struct Component {
    std::string name;
    std::string description;
    std::int32_t picture = 0;   // 1-based icon in the components' picture sheet
    std::int32_t tonnage = 0;   // kT of the hull it takes
    std::int32_t structure = 0; // structure it adds to a design
    std::int64_t costMinerals = 0;
    std::int64_t costOrganics = 0;
    std::int64_t costRadioactives = 0;
    std::uint16_t vehicleTypes = 0; // bit n: vehicle type n may carry it
    std::string vehicleTypeText;    // "Vehicle Type" as written
    std::string vehicleListTypeDescription;
    std::int32_t supplyUsed = 0;
    std::int32_t perVehicleLimit = 0; // 1 to 10 of its family per vehicle; 0: no limit
    std::string generalGroup;
    std::int32_t family = 0; // components of one family are versions of one another
    std::int32_t romanNumeral = 0;
    std::int32_t customGroup = 0;
    std::vector<TechRequirement> requirements;
    std::vector<Ability> abilities;
    WeaponData weapon;
};

}  // namespace vastrel::game
