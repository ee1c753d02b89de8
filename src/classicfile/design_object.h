#pragma once
// The classic design, space-object and colony records with the classic
// game's defaults. One object record serves every object class; the class
// decides which of its fields a file carries.

#include "classicfile/classic_real.h"
#include "classicfile/member_set.h"
#include "classicfile/optional_record.h"
#include "classicfile/shared_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

inline constexpr std::size_t kClassicLastSeenSlots = 20;

struct ClassicDesign {
    std::uint16_t id = 0;
    std::uint8_t owner = 0;  // 0 for a free slot
    std::uint16_t hull = 0;
    std::string design_type;
    std::string template_name;  // in files from "1.62"
    std::string name;
    std::int32_t date_created = 0;
    bool obsolete = false;
    bool built = false;
    std::uint8_t speed = 0;
    std::array<std::int32_t, 3> cost{};
    std::vector<ClassicDesignPart> parts;
    std::uint16_t strategy = 1;
    std::uint16_t type_code = 1;
    std::array<std::int32_t, kClassicLastSeenSlots> last_seen{};
    std::vector<ClassicAbility> abilities;
    std::int32_t built_count = 0;
    std::int32_t lost = 0;
    std::int32_t scrapped = 0;
    std::int32_t tonnage_destroyed = 0;
    bool changed = false;

    friend bool operator==(ClassicDesign const&, ClassicDesign const&) = default;
};

struct ClassicColony {
    std::uint8_t owner = 0;
    std::string colony_type;
    std::vector<ClassicPopulationGroup> population;
    std::uint8_t anger = 25;
    std::uint8_t plague = 0;
    bool cloaked = false;
    std::uint8_t atmosphere_counter = 0;
    ClassicCargo cargo;
    std::vector<ClassicFacility> facilities;
    ClassicQueue queue;
    std::vector<ClassicUnitStack> landed_troops;
    std::uint8_t invader = 0;
    std::uint16_t militia = 0;
    ClassicOrderList orders;
    bool capital = false;
    bool minister = false;

    friend bool operator==(ClassicColony const&, ClassicColony const&) = default;
};

// The object classes the files know.
inline constexpr std::uint8_t kClassStar = 1;
inline constexpr std::uint8_t kClassWarpPoint = 2;
inline constexpr std::uint8_t kClassStorm = 3;
inline constexpr std::uint8_t kClassPlanet = 4;
inline constexpr std::uint8_t kClassShip = 5;
inline constexpr std::uint8_t kClassComet = 6;
inline constexpr std::uint8_t kClassMineField = 7;
inline constexpr std::uint8_t kClassSatelliteGroup = 8;
inline constexpr std::uint8_t kClassFighterGroup = 9;
inline constexpr std::uint8_t kClassDroneGroup = 10;

struct ClassicObject {
    std::uint8_t object_class = 0;
    std::uint8_t record_class = 0;
    std::uint16_t id = 0;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;
    std::vector<ClassicAbility> abilities;
    std::uint16_t sector_type = 0;
    std::string name;
    std::uint8_t destination_system = 0;
    std::uint8_t destination_sector = 0;
    bool changed = false;
    ClassicReal conditions;
    std::array<std::int32_t, 3> values{};
    bool colony_follows = false;
    OptionalRecord<ClassicColony> colony;
    ClassicReal day_accumulator;
    std::uint16_t design = 0;
    std::uint8_t owner = 0;
    std::uint8_t heading = 0;
    std::uint8_t movement = 0;
    std::uint8_t maximum_movement = 0;
    std::int32_t supply = 0;
    std::uint8_t status = 0;
    ClassicReal experience;
    bool cloaked = false;
    std::uint16_t fleet = 0;
    bool minister = false;
    ClassicOrderList orders;
    ClassicCargo cargo;
    ClassicMemberSet destroyed_parts;
    bool queue_follows = false;
    OptionalRecord<ClassicQueue> queue;
    std::vector<ClassicUnitStack> units;

    // True when the record holds nothing but its class, record class and id
    // (an empty slot of the object table).
    [[nodiscard]] bool isBlank() const;

    friend bool operator==(ClassicObject const&, ClassicObject const&) = default;
};

// "star" to "drone group" for the classes 1 to 10, "object" for any other.
[[nodiscard]] std::string_view objectClassName(std::uint8_t objectClass) noexcept;

}  // namespace vastrel::classicfile
