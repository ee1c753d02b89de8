/*
 * Turns the game model's small enumerations into text, reads two of them back from text, and sorts
 * raw numbers into named bands. Fixed tables hold the names, each at the position equal to its
 * enumerator's number; one private template reads them by index, another compares a text with each
 * entry in turn. The band functions test their limits in a set order and take the first that fits.
 * No state changes here, and the returned views point at string literals, so callers may keep them
 * for the whole run.
 */
#include "game/names/model_names.h"

#include "datafile/names.h"

#include <cmath>
#include <cstddef>

namespace vastrel::game {
namespace {

// Position is the only link between a name and its enumerator, here and in the tables below, so a
// new enumerator needs its name at the matching place. Too many names fail to compile, but too few
// leave empty views at the end, which nameOf would return instead of "?".
constexpr std::array<std::string_view, kVehicleTypeCount> kVehicleTypeNames = {
    "Ship", "Base", "Fighter", "Satellite", "Mine", "Troop", "Drone", "Weapon Platform",
};

constexpr std::array<std::string_view, kTreatyCount> kTreatyNames = {
    "War",          "Non-Intercourse",
    "None",         "Non-Aggression",
    "Subjugation",  "Protectorate",
    "Trade Alliance", "Trade & Research Alliance",
    "Military Alliance", "Partnership",
};

// Five names to a row, so the rows open with ministers 0, 5, 10, 15 and 20: Retrofit, first in the
// third row, is 10.
constexpr std::array<std::string_view, kMinisterCount> kMinisterNames = {
    "Design",        "Ship Construction",       "Expenses",       "Production Output", "Research",
    "Intelligence",  "Politics",                "Repair",         "Resupply",          "Scrap",
    "Retrofit",      "Facility Construction",   "Transports",     "Carriers",          "Colonization",
    "Attack",        "Defense",                 "Exploration",    "Patrol",            "Mines/Satellites/Drones",
    "Fleets",        "Stellar Manipulation",    "Ship Cloaking",  "Space Yard Ships",  "Troops",
};

constexpr std::array<std::string_view, kResourceCount> kResourceNames = {"Minerals", "Organics", "Radioactives"};

constexpr std::array<std::string_view, kMoodCount> kMoodNames = {
    "Jubilant", "Happy", "Indifferent", "Unhappy", "Angry", "Rioting",
};

constexpr std::array<std::string_view, kSensorTypeCount> kSensorTypeNames = {
    "EM Active", "EM Passive", "Psychic", "Gravitic", "Temporal",
};

constexpr std::array<std::string_view, kCharacteristicCount> kCharacteristicNames = {
    "Physical Strength",     "Intelligence",     "Cunning",           "Environmental Resistance",
    "Reproduction",          "Happiness",        "Aggressiveness",    "Defensiveness",
    "Political Savvy",       "Mining Aptitude",  "Farming Aptitude",  "Refining Aptitude",
    "Construction Aptitude", "Repair Aptitude",  "Maintenance Aptitude",
};

constexpr std::array<std::string_view, kLogCategoryCount> kLogCategoryNames = {
    "Construction", "Research", "Intelligence", "Events", "Politics", "Combat", "Miscellaneous",
};

constexpr std::array<std::string_view, kConditionsLevelCount> kConditionsNames = {
    "Optimal", "Good", "Mild", "Unpleasant", "Harsh", "Deadly",
};

template <typename Enum, std::size_t N>
std::string_view nameOf(std::array<std::string_view, N> const& names, Enum value) noexcept {
    // An enumeration with a fixed underlying type can hold any value of that type, so a byte of 9
    // cast to VehicleType arrives here intact; the bound check turns it into "?" where a plain
    // index would read past the eight names.
    auto const index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

// The inverse of nameOf: the index of the first match is cast back to the enumerator, so
// "Psychic", found at index 2, becomes SensorType::Psychic. No parameter mentions Enum, so callers
// must spell it out, while N follows from the table.
template <typename Enum, std::size_t N>
std::optional<Enum> parseName(std::array<std::string_view, N> const& names, std::string_view text) noexcept {
    for (std::size_t i = 0; i < N; ++i)
        if (datafile::sameName(text, names[i])) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view vehicleTypeName(VehicleType type) noexcept { return nameOf(kVehicleTypeNames, type); }
std::string_view treatyName(Treaty treaty) noexcept { return nameOf(kTreatyNames, treaty); }
std::string_view ministerName(Minister minister) noexcept { return nameOf(kMinisterNames, minister); }
std::string_view resourceName(Resource resource) noexcept { return nameOf(kResourceNames, resource); }
std::string_view moodName(Mood mood) noexcept { return nameOf(kMoodNames, mood); }
std::string_view sensorTypeName(SensorType type) noexcept { return nameOf(kSensorTypeNames, type); }
std::string_view characteristicName(Characteristic characteristic) noexcept {
    return nameOf(kCharacteristicNames, characteristic);
}
std::string_view logCategoryName(LogCategory category) noexcept { return nameOf(kLogCategoryNames, category); }
std::string_view conditionsName(ConditionsLevel level) noexcept { return nameOf(kConditionsNames, level); }

std::optional<SensorType> parseSensorType(std::string_view text) noexcept {
    return parseName<SensorType>(kSensorTypeNames, text);
}

std::optional<Characteristic> parseCharacteristic(std::string_view text) noexcept {
    return parseName<Characteristic>(kCharacteristicNames, text);
}

std::string_view raceAgeName(std::int64_t experience) noexcept {
    struct Age {
        std::int64_t upTo;
        std::string_view name;
    };
    static constexpr Age kAges[] = {
        {5'000, "Newborn"},       {10'000, "Infantile"},      {50'000, "Young"},
        {200'000, "Moderate"},    {1'000'000, "Old"},         {10'000'000, "Ancient"},
        {100'000'000, "God-like"}, {400'000'000, "Stellar Ancients"},
    };
    // Bounds are inclusive and must stay ascending, since the first one not below the experience
    // decides: 5,000 is still Newborn, 5,001 is Infantile. Negative experience lands in the first
    // band too.
    for (Age const& age : kAges)
        if (experience <= age.upTo) return age.name;
    return "First Ones";
}

std::string_view characteristicLevelName(std::int32_t value) noexcept {
    struct Level {
        std::int32_t from;
        std::string_view name;
    };
    static constexpr Level kLevels[] = {
        {130, "God-like"}, {120, "Superior"}, {110, "Impressive"}, {105, "Enhanced"},
        {100, "Average"},  {95, "Reduced"},   {90, "Weak"},        {80, "Pathetic"},
    };
    // These are lower limits and must stay descending, the reverse of the ages above: 104 fails
    // 130 down to 105, then meets 100 and is Average.
    for (Level const& level : kLevels)
        if (value >= level.from) return level.name;
    return "Non-Existant";
}

ConditionsLevel conditionsLevel(double factor) noexcept {
    // Without the finite check, positive infinity would pass the first comparison below and count
    // as Optimal.
    if (!std::isfinite(factor) || factor <= 0.0) return ConditionsLevel::Deadly;
    if (factor >= 1.5) return ConditionsLevel::Optimal;
    if (factor >= 1.3) return ConditionsLevel::Good;
    if (factor >= 1.0) return ConditionsLevel::Mild;
    if (factor >= 0.5) return ConditionsLevel::Unpleasant;
    if (factor >= 0.3) return ConditionsLevel::Harsh;
    return ConditionsLevel::Deadly;
}

Mood moodLevelOf(std::int64_t anger) noexcept {
    // The highest limit has to come first, because an anger of 95 also meets every lower one.
    // Negative anger meets none and ends as Jubilant.
    if (anger >= 90) return Mood::Rioting;
    if (anger >= 60) return Mood::Angry;
    if (anger >= 45) return Mood::Unhappy;
    if (anger >= 30) return Mood::Indifferent;
    if (anger >= 15) return Mood::Happy;
    return Mood::Jubilant;
}

}  // namespace vastrel::game
