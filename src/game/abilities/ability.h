#pragma once
// Abilities carry almost every rule of the game: hulls, components,
// facilities, racial traits, planets, systems and stellar abilities list
// them as texts, and the rules work on their parsed form. The kinds are a
// fixed list; their numbers are stored in saved games and seen by scripts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

enum class AbilityType : std::uint16_t {
    WarpPointTurbulence = 0,
    StarUnstable = 1,
    SectorSightObscuration = 2,
    SectorSensorInterference = 3,
    SectorShieldDisruption = 4,
    SectorDamage = 5,
    SystemSensorInterference = 6,
    SystemDamage = 7,
    SystemAbilityRequired = 8,
    SystemMovementTowardsCenter = 9,
    SystemMovementRandom = 10,
    SystemDestructiveCenter = 11,
    AncientRuins = 12,
    AncientRuinsUnique = 13,
    ResourceGenerationMinerals = 14,
    ResourceGenerationOrganics = 15,
    ResourceGenerationRadioactives = 16,
    PointGenerationResearch = 17,
    PointGenerationIntelligence = 18,
    Spaceport = 19,
    Palace = 20,
    SupplyGeneration = 21,
    PlanetChangeMineralsValue = 22,
    PlanetChangeOrganicsValue = 23,
    PlanetChangeRadioactivesValue = 24,
    PlanetChangeConditions = 25,
    PlanetChangePopulationHappiness = 26,
    PlanetChangeGroundDefense = 27,
    PlanetShieldGeneration = 28,
    PlanetChangeAtmosphere = 29,
    ShieldGeneration = 30,
    PhasedShieldGeneration = 31,
    ComponentRepair = 32,
    CargoStorage = 33,
    DropTroops = 34,
    LaunchRecoverFighters = 35,
    LaunchRecoverSatellites = 36,
    LayMines = 37,
    LaunchDrones = 38,
    MultiplexTracking = 39,
    CombatToHitOffensePlus = 40,
    CombatToHitDefensePlus = 41,
    CombatToHitOffenseMinus = 42,
    CombatToHitDefenseMinus = 43,
    MineSweeping = 44,
    MedicalBay = 45,
    MovementBonus = 46,
    EmissiveArmor = 47,
    ShieldRegeneration = 48,
    MasterComputer = 49,
    CloakLevel = 50,
    SensorLevel = 51,
    EmergencyResupply = 52,
    EmergencyEnergy = 53,
    LongRangeScanner = 54,
    LongRangeScannerSystem = 55,
    OpenWarpPointDistance = 56,
    CloseWarpPoint = 57,
    CreatePlanetSize = 58,
    DestroyPlanetSize = 59,
    CreateStar = 60,
    DestroyStar = 61,
    CreateStorm = 62,
    DestroyStorm = 63,
    CreateNebulae = 64,
    DestroyNebulae = 65,
    CreateBlackHole = 66,
    DestroyBlackHole = 67,
    CreateConstructedPlanet = 68,
    ConstructedPlanetRequirements = 69,
    StopPlanetDestroyer = 70,
    StopStarDestroyer = 71,
    StopNebulaeCreator = 72,
    StopBlackHoleCreator = 73,
    StopOpenWarpPoint = 74,
    StopCloseWarpPoint = 75,
    BoardingAttack = 76,
    BoardingDefense = 77,
    StandardShipMovement = 78,
    ShipBridge = 79,
    ShipAuxiliaryControl = 80,
    ShipLifeSupport = 81,
    ShipCrewQuarters = 82,
    ScannerJammer = 83,
    QuantumReactor = 84,
    SupplyStorage = 85,
    SpaceYard = 86,
    ResourceStorageMineral = 87,
    ResourceStorageOrganics = 88,
    ResourceStorageRadioactives = 89,
    ResourceGenModifierPlanetMinerals = 90,
    ResourceGenModifierPlanetOrganics = 91,
    ResourceGenModifierPlanetRadioactives = 92,
    ResourceGenModifierSystemMinerals = 93,
    ResourceGenModifierSystemOrganics = 94,
    ResourceGenModifierSystemRadioactives = 95,
    PlanetPointGenerationModifierResearch = 96,
    PlanetPointGenerationModifierIntelligence = 97,
    SystemPointGenerationModifierResearch = 98,
    SystemPointGenerationModifierIntelligence = 99,
    CombatModifierSystem = 100,
    DamageModifierSystem = 101,
    PlanetValueChangeSystem = 102,
    PlanetConditionsChangeSystem = 103,
    ChangeBadEventChanceSystem = 104,
    ChangeBadIntelligenceChanceSystem = 105,
    ChangePopulationHappinessSystem = 106,
    ShipTraining = 107,
    FleetTraining = 108,
    ShipTrainingSystem = 109,
    FleetTrainingSystem = 110,
    ModifyReproductionSystem = 111,
    ChangePopulationSystem = 112,
    PlaguePreventionSystem = 113,
    ResourceConversion = 114,
    ResourceReclamation = 115,
    SelfDestruct = 116,
    ColonizePlanetRock = 117,
    ColonizePlanetIce = 118,
    ColonizePlanetGas = 119,
    PointDefense = 120,
    Armor = 121,
    RemoteResourceGenerationMinerals = 122,
    RemoteResourceGenerationOrganics = 123,
    RemoteResourceGenerationRadioactives = 124,
    ArmorRegeneration = 125,
    ShieldGenerationFromDamage = 126,
    ComponentDestroyedOnUse = 127,
    CombatBestExperience = 128,
    CombatMovement = 129,
    SolarSupplyGeneration = 130,
    ExtraMovementGeneration = 131,
    WeaponsAlwaysHit = 132,
    ModifiedMaintenanceCost = 133,
    SolarResourceGenerationMinerals = 134,
    SolarResourceGenerationOrganics = 135,
    SolarResourceGenerationRadioactives = 136,
    ReducedMaintenanceCostSystem = 137,
    ShieldModifierSystem = 138,
    GeneratePointsMinerals = 139,
    GeneratePointsOrganics = 140,
    GeneratePointsRadioactives = 141,
    GeneratePointsResearch = 142,
    GeneratePointsIntelligence = 143,
    Random = 144,
    WarpPointUnstable = 145,
    WarpPointPeriodic = 146,
    WarpPointAbilityRequired = 147,
    SectorAbilityRequired = 148,
    ResupplyPod = 149,
    MaximumPopulation = 150,
    AiTag = 151,
    Unknown = 152,
};
inline constexpr int kAbilityTypeCount = 153;

// How the values of one kind combine into a total.
enum class AbilityCombine : std::uint8_t {
    Sum = 0,          // value 1 added, at most 2,000,000,000
    Largest = 1,      // largest value 1, never below 0
    Smallest = 2,     // smallest value 1 below 99,999, else 0
    Count = 3,        // number of entries
    Present = 4,      // 1 when there is an entry
    PerSightType = 5, // largest value 2 of entries naming a sensor type
    FirstPerId = 6,   // value 1 of the first entry of each value-2 id, added
    PerFamily = 7,    // largest value 1 per component family, added
    Unspecified = 8,  // as Sum
};

// The name under which scripts see the rule ("sum", "per_sight_type", ...).
[[nodiscard]] std::string_view abilityCombineName(AbilityCombine combine) noexcept;

// One ability as the data files write it.
struct Ability {
    std::string name; // the kind name, as written
    std::string description;
    std::string value1;
    std::string value2;

    // The value texts as whole numbers; 0 when a text is not one.
    [[nodiscard]] std::int64_t value1Number() const noexcept;
    [[nodiscard]] std::int64_t value2Number() const noexcept;
};

// One ability resolved for the rules.
struct ParsedAbility {
    AbilityType type = AbilityType::Unknown;
    std::int64_t value1 = 0;
    std::int64_t value2 = 0;
    std::string value1Text; // the sensor type of Cloak Level and Sensor Level lives here
    std::string name;       // tells AI Tag entries and mod-declared (Unknown) abilities apart
    bool hasFamily = false; // appended for a design entry: PerFamily totals group it
    std::int32_t family = 0;
};

// How a mod-declared ability's values combine.
inline constexpr std::uint8_t kModCombineSum = 0;
inline constexpr std::uint8_t kModCombineMax = 1;
inline constexpr std::uint8_t kModCombineMin = 2;

// An ability that an enabled mod declares by name. In parsed lists it is an
// entry of kind Unknown whose name is the declared name.
struct ModAbility {
    std::string name;
    std::uint8_t combine = kModCombineSum;
    std::string mod; // the mod that declared it
};

// "sum", "max", "min", or "?" for any other rule.
[[nodiscard]] std::string_view modCombineName(std::uint8_t rule) noexcept;

// The kind's name as the data set writes it; "?" outside the enumeration.
[[nodiscard]] std::string_view abilityTypeName(AbilityType type) noexcept;

// Nothing for an empty or "none" name; AI Tag for every name that begins
// with it; the kind of a known name; Unknown for any other name (the kind of
// mod-declared abilities).
[[nodiscard]] std::optional<AbilityType> abilityTypeFromName(std::string_view name);

[[nodiscard]] AbilityCombine combineRule(AbilityType type) noexcept;

// A name that gives no kind becomes Unknown here.
[[nodiscard]] ParsedAbility parseAbility(Ability const& ability);
// Abilities whose name gives no kind (empty, "none") are dropped.
[[nodiscard]] std::vector<ParsedAbility> parseAbilities(std::vector<Ability> const& abilities);

}  // namespace vastrel::game

namespace vastrel::ruleset {

inline constexpr std::uint8_t kAbilityInEffect = 0;
inline constexpr std::uint8_t kAbilityNoEffect = 1; // known, but no rule acts on it
inline constexpr std::uint8_t kAbilityUnknown = 2;

// What the data-set checks make of an ability type name.
[[nodiscard]] std::uint8_t abilityTypeStatus(std::string_view name);

}  // namespace vastrel::ruleset
