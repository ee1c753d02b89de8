#pragma once
// The small fixed vocabularies of the game model. The numbers are those the
// game-state records store and the rules use; the names are shown to the
// player, written into files and accepted from the data set, so neither may
// change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

enum class VehicleType : std::uint8_t {
    Ship = 0,
    Base = 1,
    Fighter = 2,
    Satellite = 3,
    Mine = 4,
    Troop = 5,
    Drone = 6,
    WeaponPlatform = 7,
};
inline constexpr int kVehicleTypeCount = 8;

enum class Treaty : std::uint8_t {
    War = 0,
    NonIntercourse = 1,
    None = 2,
    NonAggression = 3,
    Subjugation = 4,
    Protectorate = 5,
    TradeAlliance = 6,
    TradeAndResearchAlliance = 7,
    MilitaryAlliance = 8,
    Partnership = 9,
};
inline constexpr int kTreatyCount = 10;
// A treaty one empire may offer another: Non-Intercourse and Non-Aggression
// to Partnership (never War, None or a value beyond the treaties).
[[nodiscard]] constexpr bool isProposableTreaty(std::uint8_t treaty) noexcept {
    return treaty < kTreatyCount && treaty != static_cast<std::uint8_t>(Treaty::War) &&
           treaty != static_cast<std::uint8_t>(Treaty::None);
}

enum class Minister : std::uint8_t {
    Design = 0,
    ShipConstruction = 1,
    Expenses = 2,
    ProductionOutput = 3,
    Research = 4,
    Intelligence = 5,
    Politics = 6,
    Repair = 7,
    Resupply = 8,
    Scrap = 9,
    Retrofit = 10,
    FacilityConstruction = 11,
    Transports = 12,
    Carriers = 13,
    Colonization = 14,
    Attack = 15,
    Defense = 16,
    Exploration = 17,
    Patrol = 18,
    MinesSatellitesDrones = 19,
    Fleets = 20,
    StellarManipulation = 21,
    ShipCloaking = 22,
    SpaceYardShips = 23,
    Troops = 24,
};
inline constexpr int kMinisterCount = 25;

// Also the order of the three amounts of Resources.
enum class Resource : std::uint8_t { Minerals = 0, Organics = 1, Radioactives = 2 };
inline constexpr int kResourceCount = 3;

enum class Mood : std::uint8_t { Jubilant = 0, Happy = 1, Indifferent = 2, Unhappy = 3, Angry = 4, Rioting = 5 };
inline constexpr int kMoodCount = 6;

// The sight types of sensors and cloaks.
enum class SensorType : std::uint8_t { EmActive = 0, EmPassive = 1, Psychic = 2, Gravitic = 3, Temporal = 4 };
inline constexpr int kSensorTypeCount = 5;

// The order of a race's 15 characteristic values.
enum class Characteristic : std::uint8_t {
    PhysicalStrength = 0,
    Intelligence = 1,
    Cunning = 2,
    EnvironmentalResistance = 3,
    Reproduction = 4,
    Happiness = 5,
    Aggressiveness = 6,
    Defensiveness = 7,
    PoliticalSavvy = 8,
    MiningAptitude = 9,
    FarmingAptitude = 10,
    RefiningAptitude = 11,
    ConstructionAptitude = 12,
    RepairAptitude = 13,
    MaintenanceAptitude = 14,
};
inline constexpr int kCharacteristicCount = 15;

enum class LogCategory : std::uint8_t {
    Construction = 0,
    Research = 1,
    Intelligence = 2,
    Events = 3,
    Politics = 4,
    Combat = 5,
    Miscellaneous = 6,
};
inline constexpr int kLogCategoryCount = 7;

enum class ConditionsLevel : std::uint8_t { Optimal = 0, Good = 1, Mild = 2, Unpleasant = 3, Harsh = 4, Deadly = 5 };
inline constexpr int kConditionsLevelCount = 6;

// Each name function answers "?" for a value outside its enumeration (a
// value read from a damaged saved game, say).
[[nodiscard]] std::string_view vehicleTypeName(VehicleType type) noexcept;
[[nodiscard]] std::string_view treatyName(Treaty treaty) noexcept;
[[nodiscard]] std::string_view ministerName(Minister minister) noexcept;
[[nodiscard]] std::string_view resourceName(Resource resource) noexcept;
[[nodiscard]] std::string_view moodName(Mood mood) noexcept;
[[nodiscard]] std::string_view sensorTypeName(SensorType type) noexcept;
[[nodiscard]] std::string_view characteristicName(Characteristic characteristic) noexcept;
[[nodiscard]] std::string_view logCategoryName(LogCategory category) noexcept;
[[nodiscard]] std::string_view conditionsName(ConditionsLevel level) noexcept;

// Names as the data set writes them, compared with datafile::sameName.
[[nodiscard]] std::optional<SensorType> parseSensorType(std::string_view text) noexcept;
[[nodiscard]] std::optional<Characteristic> parseCharacteristic(std::string_view text) noexcept;

// "Newborn" up to 5,000 experience ... "First Ones" above 400,000,000.
[[nodiscard]] std::string_view raceAgeName(std::int64_t experience) noexcept;
// "God-like" from 130 ... "Non-Existant" below 80.
[[nodiscard]] std::string_view characteristicLevelName(std::int32_t value) noexcept;
// The class of a planet's conditions factor; anything not positive and
// finite is Deadly.
[[nodiscard]] ConditionsLevel conditionsLevel(double factor) noexcept;
// A colony's mood by its anger: below 15 Jubilant, from 15 Happy, from 30
// Indifferent, from 45 Unhappy, from 60 Angry, from 90 Rioting.
[[nodiscard]] Mood moodLevelOf(std::int64_t anger) noexcept;

// The physical types a star system's type text may be, which the classic
// files keep as a byte: 1 "Normal", 2 "Nebulae", 3 "Black Hole".
inline constexpr std::array<std::string_view, 3> kSystemPhysicalTypes = {"Normal", "Nebulae", "Black Hole"};

// The empire colours as 0xRRGGBB; empires beyond the palette reuse it.
inline constexpr std::array<std::uint32_t, 20> kEmpirePalette = {
    0x3A7BD5, 0xD53A3A, 0x3AD56B, 0xD5C83A, 0xA03AD5, 0x3AD5CF, 0xD5823A, 0xD53AA6, 0x8FD53A, 0x6B6BD5,
    0x9A6B3A, 0xB0B0B0, 0x1F5F8F, 0x8F1F1F, 0x1F8F3F, 0x8F7F1F, 0x5F1F8F, 0x1F8F8A, 0x8F4F1F, 0x8F1F6A,
};
[[nodiscard]] constexpr std::uint32_t empireColor(std::uint64_t empireIndex) noexcept {
    return kEmpirePalette[empireIndex % kEmpirePalette.size()];
}

}  // namespace vastrel::game
