/*
 * Builds the fixed list of default design templates. The list function describes each design in
 * one line through a local helper, which names a single ability both as the must-have and as the
 * majority component, and makeDesignTemplate turns those values into a full record. Nothing is
 * shared or cached, so each call returns a fresh list that the caller owns.
 */
#include "game/ai/data/builtin_templates.h"

#include <fmt/format.h>

#include <utility>

namespace vastrel::game::ai {
namespace {

using Families = std::array<std::int32_t, 5>;
// Unused slots are 0 and stand at the end. Designs whose majority component is no weapon, such as
// the transports, carry this list too.
constexpr Families kShipWeapons{200, 201, 202, 0, 0};

}  // namespace

// The strings and lists come in by value and are moved into the template, so a caller can hand
// over temporaries without another copy.
DesignTemplate makeDesignTemplate(std::string_view name, VehicleType vehicleType,
                                  std::vector<std::string> mustHaveAbilities, std::int32_t minimumSpeed,
                                  std::int32_t desiredSpeed, MiscAbility majorityComponent,
                                  std::int32_t shieldsSpacesPerOne, std::int32_t armorSpacesPerOne,
                                  std::vector<MiscAbility> miscAbilities,
                                  std::array<std::int32_t, 5> majorityWeaponFamilies) {
    DesignTemplate t;
    t.name = std::string(name);
    // Copied from t.name, not from the parameter, so both members start out equal but can be
    // changed separately.
    t.designType = t.name;
    t.vehicleType = vehicleType;
    t.sizeMinimumKt = 1;
    t.sizeMaximumKt = 5000;
    t.mustHaveAbilities = std::move(mustHaveAbilities);
    t.minimumSpeed = minimumSpeed;
    t.desiredSpeed = desiredSpeed;
    t.majorityWeaponFamilies = majorityWeaponFamilies;
    t.shieldsSpacesPerOne = shieldsSpacesPerOne;
    t.armorSpacesPerOne = armorSpacesPerOne;
    // Only the name is moved out; spacesPerOne is read on the next line and is still intact.
    t.majorityCompAbility = std::move(majorityComponent.name);
    t.majorityCompSpacesPerOne = majorityComponent.spacesPerOne;
    t.miscAbilities = std::move(miscAbilities);
    return t;
}

std::vector<DesignTemplate> builtInDesignTemplates() {
    // One must-have ability that is also the majority component.
    auto const make = [](std::string_view name, VehicleType type, std::string const& ability,
                         std::int32_t abilitySpaces, std::int32_t minimumSpeed, std::int32_t desiredSpeed,
                         std::int32_t shields, std::int32_t armor, std::vector<MiscAbility> misc,
                         Families families) {
        // The ability is used twice and therefore copied: "Weapon" with 100 gives
        // mustHaveAbilities {"Weapon"}, majorityCompAbility "Weapon" and majorityCompSpacesPerOne
        // 100.
        return makeDesignTemplate(name, type, {ability}, minimumSpeed, desiredSpeed, {ability, abilitySpaces},
                                  shields, armor, std::move(misc), families);
    };
    auto const supply = [](std::int32_t spaces) { return std::vector<MiscAbility>{{"Supply Storage", spaces}}; };
    using enum VehicleType;

    std::vector<DesignTemplate> list;
    list.reserve(19);
    // The five numbers are, in order, ability spaces 100, minimum speed 2, desired speed 4,
    // shields 300 and armor 400. All share one type, so a swapped pair would still compile.
    list.push_back(make("Attack Ship", Ship, "Weapon", 100, 2, 4, 300, 400,
                        {{"Supply Storage", 500}, {"Point-Defense", 900}}, kShipWeapons));
    list.push_back(make("Defense Ship", Ship, "Weapon", 100, 2, 3, 250, 300, supply(700), kShipWeapons));
    list.push_back(make("Defense Base", Base, "Weapon", 100, 0, 0, 250, 300, {{"Point-Defense", 700}}, kShipWeapons));
    for (std::string_view const surface : {"Rock", "Ice", "Gas"}) {
        // "Rock" gives the design "Colony (Rock)" with the ability "Colonize Planet - Rock". The
        // formatted name is a temporary seen through a string_view; it lasts until the call ends,
        // and by then the template holds its own copy.
        list.push_back(make(fmt::format("Colony ({})", surface), Ship, fmt::format("Colonize Planet - {}", surface),
                            0, 2, 3, 0, 0, supply(10000), kShipWeapons));
    }
    list.push_back(make("Population Transport", Ship, "Cargo Storage", 100, 2, 3, 0, 0, supply(10000), kShipWeapons));
    list.push_back(make("Troop Transport", Ship, "Cargo Storage", 100, 2, 3, 0, 400, supply(10000), kShipWeapons));
    list.push_back(
        make("Carrier", Ship, "Launch/Recover Fighters", 100, 2, 3, 300, 600, supply(10000), kShipWeapons));
    list.push_back(make("Mine Layer", Ship, "Lay Mines", 100, 2, 3, 0, 500, supply(10000), kShipWeapons));
    list.push_back(
        make("Satellite Layer", Ship, "Launch/Recover Satellites", 100, 2, 3, 0, 500, supply(10000), kShipWeapons));
    list.push_back(make("Mine Sweeper", Ship, "Mine Sweeping", 300, 2, 4, 0, 400, supply(10000), kShipWeapons));
    list.push_back(make("Base Space Yard", Base, "Space Yard", 10000, 0, 0, 0, 300, {}, kShipWeapons));
    list.push_back(make("Space Yard Ship", Ship, "Space Yard", 10000, 2, 3, 0, 400, supply(10000), kShipWeapons));
    list.push_back(make("Weapon Platform", WeaponPlatform, "Weapon", 100, 0, 0, 0, 200, {}, kShipWeapons));
    // From here on the templates bring their own families instead of kShipWeapons: two for the
    // satellite, with 207 ahead of 200, and one each for the fighter, mine and troop.
    list.push_back(make("Satellite", Satellite, "Weapon", 100, 0, 0, 0, 200, {}, {207, 200, 0, 0, 0}));
    list.push_back(make("Fighter", Fighter, "Weapon", 100, 1, 4, 0, 0, {}, {204, 0, 0, 0, 0}));
    list.push_back(make("Mine", Mine, "Weapon", 100, 0, 0, 0, 0, {}, {205, 0, 0, 0, 0}));
    list.push_back(make("Troop", Troop, "Weapon", 100, 0, 0, 0, 200, {}, {206, 0, 0, 0, 0}));
    return list;
}

}  // namespace vastrel::game::ai
