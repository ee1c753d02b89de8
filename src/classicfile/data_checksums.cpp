/*
 * Works out one 32-bit sum for each of seven data files. dataChecksums reads the files from the
 * rules' folder and passes them to checksumsOfDataFiles, which picks a record function by the
 * file's index and adds up what it gives for each record. The record functions draw on numbers,
 * text lengths and the places of words in the fixed lists below, so the order of those lists is
 * part of the result. The tech area and trait files are handed along because records refer to
 * their entries by name.
 */
#include "classicfile/data_checksums.h"

#include "classicfile/classic_tables.h"

#include "core/format.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/rules/rules.h"
#include "ruleset/file_no_case.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vastrel::classicfile {

namespace {

// Sums wrap modulo 2^32, as the classic game's 32-bit arithmetic does.
using Sum = std::uint32_t;

// Abilities past this number add nothing: a record that declares 25 is summed over its first 20.
constexpr std::size_t kMostAbilities = 20;
constexpr std::size_t kMostDamagePieces = 20;

// The index of a name here is the file's index everywhere: the switch in checksumsOfDataFiles and
// its fixed places 4 and 6 depend on this order.
constexpr std::array<std::string_view, kChecksumFiles> kFileNames{
    "Components.txt", "Facility.txt", "VehicleSize.txt", "PlanetSize.txt", "TechArea.txt", "CompEnhancement.txt", "RacialTraits.txt",
};

// A word adds its place counted from 1, so "Ship" adds 1 and "All" adds 15. Inserting or moving a
// word changes the sums of the records that use the words after it.
constexpr std::string_view kComponentVehicleTypes[] = {
    "Ship", "Base", "Fighter", "Satellite", "Mine", "Troop", "Drone", "WeapPlatform", "Ship\\Base", "Ftr\\Trp",
    "Ship\\Base\\Sat\\WeapPlat\\Drone", "Ship\\Base\\Sat\\Drone", "Ship\\Base\\Sat", "Ship\\Base\\Drone", "All",
};
// "None" is a word like the others and adds 1, while a text that matches no entry adds 0.
constexpr std::string_view kComponentRestrictions[] = {
    "None", "One Per Vehicle", "Two Per Vehicle", "Three Per Vehicle", "Four Per Vehicle", "Five Per Vehicle",
    "Six Per Vehicle", "Seven Per Vehicle", "Eight Per Vehicle", "Nine Per Vehicle", "Ten Per Vehicle",
};
constexpr std::string_view kDamageTypes[] = {
    "Normal", "Shields Only", "Skips Normal Shields", "Only Engines", "Only Weapons", "Plague Level 1", "Plague Level 2",
    "Plague Level 3", "Plague Level 4", "Plague Level 5", "Only Planet Population", "Only Planet Conditions",
    "Only Resupply Depots", "Only Spaceports", "Pushes Target", "Pulls Target", "Random Target Movement",
    "Only Shield Generators", "Only Boarding Parties", "Only Security Stations", "Only Planet Destroyers", "Skips Armor",
    "Skips Shields And Armor", "Quad Damage To Shields", "Increase Reload Time", "Disrupt Reload Time", "Crew Conversion",
    "Skips All Shields", "Only Master Computers", "Double Damage To Shields", "Half Damage To Shields",
    "Quarter Damage To Shields",
};
constexpr std::string_view kDisplayTypes[] = {"None", "Beam", "Torp", "Seeker"};
constexpr std::string_view kFacilityRestrictions[] = {"None", "One Per Planet"};
// Kept apart from the component list, which has "WeapPlatform" where this one has "Weapon
// Platform" and goes on with combined types.
constexpr std::string_view kVehicleSizeTypes[] = {"Ship", "Base", "Fighter", "Satellite", "Mine", "Troop", "Drone", "Weapon Platform"};
constexpr std::string_view kPhysicalTypes[] = {"Planet", "Asteroids", "Storm", "Star", "Warp Point", "Destroyed Star", "Comet"};
constexpr std::string_view kStellarSizes[] = {"Tiny", "Small", "Medium", "Large", "Huge"};
constexpr std::string_view kTraitGeneralTypes[] = {"Advantage", "Disadvantage", "Neither"};
// The spellings are what values are matched against. "Tollerance", if respelled, would no longer
// find values written that way, and they would add 0.
constexpr std::string_view kTraitTypes[] = {
    "Reproduction", "Mineral Production", "Organics Production", "Radioactives Production", "Research Production",
    "Intelligence Production", "SY Rate", "Maintenance Cost", "Supply Cost", "No Plagues", "Luck", "No Spaceports",
    "Population Happiness", "Vehicle Speed", "Galaxy Seen", "Planet Storage Space", "Planetary SY Rate", "Troops Bonus",
    "Fighter Bonus", "Ship Bonus", "Mineral Storage", "Organics Storage", "Radioactives Storage", "Production", "Trade",
    "Space Combat", "Ground Combat", "Repair", "Tech Area", "Tollerance", "Ship Attack", "Ship Defense",
    "Population Emotionless",
};
// Used for the first value of the two ability types that name a sensor kind there instead of a
// number.
constexpr std::string_view kSensorKinds[] = {"EM Active", "EM Passive", "Psychic", "Gravitic", "Temporal"};

// An absent field reads as empty text, so the helpers built on this treat absent and empty fields
// alike.
std::string_view text(datafile::Record const& record, std::string_view name) {
    datafile::Field const* field = record.find(name);
    return field == nullptr ? std::string_view{} : field->value();
}

// Text that does not parse adds 0. The casts keep the low 32 bits: a parsed -1 becomes 4294967295,
// which takes one off the wrapped sum, and 4294967301 counts as 5.
Sum wholeNumber(std::string_view value) {
    std::optional<std::int64_t> const parsed = datafile::parseInteger(value);
    return parsed ? static_cast<Sum>(static_cast<std::uint64_t>(*parsed)) : 0U;
}

Sum num(datafile::Record const& record, std::string_view name) { return wholeNumber(text(record, name)); }

Sum len(datafile::Record const& record, std::string_view name) {
    return static_cast<Sum>(characterCount(text(record, name)));
}

// Only a text that parses as true adds 1; false, absent and unreadable texts add 0 alike.
Sum flag(datafile::Record const& record, std::string_view name) {
    std::optional<bool> const parsed = datafile::parseBool(text(record, name));
    return parsed && *parsed ? 1U : 0U;
}

// Counts from 1 so that 0 is free to mean no match; when several entries match, the first one
// wins.
template <std::size_t N>
Sum position(std::string_view value, std::string_view const (&list)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (datafile::sameName(list[i], value)) return static_cast<Sum>(i + 1);
    }
    return 0;
}

template <std::size_t N>
Sum pos(datafile::Record const& record, std::string_view name, std::string_view const (&list)[N]) {
    return position(text(record, name), list);
}

// The position of the first record whose "Name" is the text, from 1; 0 for
// none. An absent name is the empty text.
Sum recordPosition(datafile::DataFile const& file, std::string_view name) {
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        if (datafile::sameName(text(file.records[i], "Name"), name)) return static_cast<Sum>(i + 1);
    }
    return 0;
}

// The weights make the sum depend on which resource a cost belongs to: 10, 20 and 30 give 20 + 80
// + 180 = 280.
Sum cost(datafile::Record const& record) {
    return 2U * num(record, "Cost Minerals") + 4U * num(record, "Cost Organics") + 6U * num(record, "Cost Radioactives");
}

// The requirement part: for k = 1 to the declared count, 4 times the
// position of the TechArea record named by "Tech Area Req {k}" plus 7 times
// "Tech Level Req {k}". A declared count may be far larger than the fields
// a record holds (two thousand million, say). Only the numbers k whose
// fields the record holds are worked out one by one; every other k adds 4
// times the position of a nameless TechArea record (an absent name equals
// the absent requirement text; 0 when there is none), added in one product.
Sum techRequirements(datafile::Record const& record, datafile::DataFile const& techAreas) {
    // Read as signed, so a declared count whose low 32 bits have the top bit set is negative and
    // adds nothing.
    auto const n = static_cast<std::int32_t>(num(record, "Number of Tech Req"));
    if (n <= 0) return 0;
    std::vector<std::int64_t> held;
    for (datafile::Field const& field : record.fields) {
        std::string const key = datafile::nameKey(field.name());
        for (std::string_view prefix : {std::string_view("tech area req "), std::string_view("tech level req ")}) {
            // The key must be longer than the prefix, so that some text is left to parse as the
            // number. The prefixes have to be spelled in the form nameKey gives.
            if (key.size() <= prefix.size() || std::string_view(key).substr(0, prefix.size()) != prefix) continue;
            std::optional<std::int64_t> const k = datafile::parseInteger(std::string_view(key).substr(prefix.size()));
            if (k && *k >= 1 && *k <= n) held.push_back(*k);
        }
    }
    std::sort(held.begin(), held.end());
    // The area field and the level field of one requirement both put its number in the list.
    // Without this step that number would be summed twice, and the count of absent ones below
    // would come out too small.
    held.erase(std::unique(held.begin(), held.end()), held.end());
    Sum sum = 0;
    for (std::int64_t const k : held) {
        sum += 4U * recordPosition(techAreas, text(record, core::format("Tech Area Req {}", k)));
        sum += 7U * num(record, core::format("Tech Level Req {}", k));
    }
    // The held numbers are distinct and lie from 1 to n, so this cannot go below zero. With n = 5
    // and fields held for 1 and 2, three numbers are absent, and each adds 4 times the position of
    // a nameless tech area.
    Sum const absent = static_cast<Sum>(static_cast<std::int64_t>(n) - static_cast<std::int64_t>(held.size()));
    sum += absent * (4U * recordPosition(techAreas, std::string_view{}));
    return sum;
}

// For each ability up to the limit, adds its classic number, the length of its description and its
// two values. A type without a classic number adds 0 for the number, but its other parts still
// count.
Sum abilities(datafile::Record const& record) {
    auto const n = static_cast<std::int32_t>(num(record, "Number of Abilities"));
    if (n <= 0) return 0;
    Sum sum = 0;
    std::size_t const count = std::min<std::size_t>(static_cast<std::size_t>(n), kMostAbilities);
    for (std::size_t k = 1; k <= count; ++k) {
        std::string_view const type = text(record, core::format("Ability {} Type", k));
        std::string_view const value1 = text(record, core::format("Ability {} Val 1", k));
        sum += classicAbilityNumber(type).value_or(0);
        sum += len(record, core::format("Ability {} Descr", k));
        // These two types name a sensor kind in their first value, so its place in the list is
        // added: "EM Passive" gives 2. Parsed as a number, such a word would not tell the kinds
        // apart.
        bool const sensorLike = datafile::sameName(type, "Cloak Level") || datafile::sameName(type, "Sensor Level");
        sum += sensorLike ? position(value1, kSensorKinds) : wholeNumber(value1);
        sum += num(record, core::format("Ability {} Val 2", k));
    }
    return sum;
}

// The same 32 bits read as signed: a sum of 4294967295 is returned as -1.
std::int32_t signedSum(Sum sum) { return static_cast<std::int32_t>(sum); }

}  // namespace

std::array<std::string_view, kChecksumFiles> const& checksumFileNames() noexcept { return kFileNames; }

// Counts from 0, unlike the other lists, so "None" and an unknown text both give 0.
// componentChecksum relies on this to tell records without a weapon, and on "Seeking" being 2.
std::int32_t weaponTypeNumber(std::string_view value) noexcept {
    constexpr std::string_view kTypes[] = {"None", "Direct Fire", "Seeking", "Point-Defense", "Warhead", "Any"};
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        if (datafile::sameName(kTypes[i], value)) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// Counts from 1: "Normal" is 1, and 0 means the text is not in the list.
std::int32_t damageTypeNumber(std::string_view value) noexcept { return static_cast<std::int32_t>(position(value, kDamageTypes)); }

std::int32_t traitTypeNumber(std::string_view value) noexcept { return static_cast<std::int32_t>(position(value, kTraitTypes)); }

std::int32_t characterCount(std::string_view value) noexcept {
    std::int32_t count = 0;
    for (char const c : value) {
        auto const byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 to 0xBF continue a UTF-8 character and are skipped, so a letter stored
        // as 0xC3 0xA9 counts once.
        if (byte < 0x80 || byte > 0xBF) ++count;
    }
    return count;
}

// Adds the whole numbers of a text split at spaces and tabs: "30 20 10" gives 60. A piece that
// does not parse adds 0 but still uses up one of the twenty places.
std::int32_t damageAtRangeSum(std::string_view value) noexcept {
    Sum sum = 0;
    std::size_t pieces = 0;
    std::size_t i = 0;
    while (i < value.size() && pieces < kMostDamagePieces) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
        if (i >= value.size()) break;
        std::size_t const start = i;
        while (i < value.size() && value[i] != ' ' && value[i] != '\t') ++i;
        sum += wholeNumber(value.substr(start, i - start));
        ++pieces;
    }
    return signedSum(sum);
}

// Sums the part common to all components first and the weapon part only where there is a weapon.
// The unequal weights of tonnage space and structure keep the two from being exchanged without a
// change in the sum, unless they are equal or the wrap hides it.
std::int32_t componentChecksum(datafile::Record const& rec, std::int32_t r, datafile::DataFile const& techAreas) {
    Sum sum = static_cast<Sum>(r) + num(rec, "Pic Num") + 3U * num(rec, "Tonnage Space Taken") + 5U * num(rec, "Tonnage Structure") + cost(rec);
    sum += pos(rec, "Vehicle Type", kComponentVehicleTypes) + num(rec, "Supply Amount Used") + pos(rec, "Restrictions", kComponentRestrictions);
    sum += num(rec, "Family") + num(rec, "Roman Numeral") + num(rec, "Custom Group");
    sum += techRequirements(rec, techAreas) + abilities(rec);
    sum += len(rec, "Name") + len(rec, "Description") + len(rec, "General Group");
    auto const weaponType = static_cast<Sum>(weaponTypeNumber(text(rec, "Weapon Type")));
    sum += weaponType;
    // Weapon fields in a record whose weapon type is "None" or unknown have no effect on the sum.
    if (weaponType == 0) return signedSum(sum);
    sum += static_cast<Sum>(damageAtRangeSum(text(rec, "Weapon Damage At Rng")));
    sum += pos(rec, "Weapon Damage Type", kDamageTypes) + num(rec, "Weapon Reload Rate") + pos(rec, "Weapon Display Type", kDisplayTypes);
    sum += num(rec, "Weapon Display") + num(rec, "Weapon Modifier") + len(rec, "Weapon Sound") + num(rec, "Weapon Family");
    // 2 is "Seeking" in weaponTypeNumber; the seeker fields of other weapons are left out.
    if (weaponType == 2) sum += num(rec, "Weapon Seeker Speed") + num(rec, "Weapon Seeker Dmg Res");
    return signedSum(sum);
}

std::int32_t facilityChecksum(datafile::Record const& rec, std::int32_t r, datafile::DataFile const& techAreas) {
    Sum sum = static_cast<Sum>(r) + len(rec, "Name") + len(rec, "Description") + len(rec, "Facility Group") + num(rec, "Facility Family");
    sum += num(rec, "Roman Numeral") + pos(rec, "Restrictions", kFacilityRestrictions) + num(rec, "Pic Num") + cost(rec);
    sum += techRequirements(rec, techAreas) + abilities(rec);
    return signedSum(sum);
}

// Texts count by length alone here, so renaming a size to another name of equal length keeps this
// record's sum, while the three yes-or-no requirements add at most 1 each.
std::int32_t vehicleSizeChecksum(datafile::Record const& rec, std::int32_t r, datafile::DataFile const& techAreas) {
    Sum sum = static_cast<Sum>(r) + len(rec, "Name") + len(rec, "Short Name") + len(rec, "Description") + len(rec, "Code");
    sum += len(rec, "Primary Bitmap Name") + len(rec, "Alternate Bitmap Name");
    sum += pos(rec, "Vehicle Type", kVehicleSizeTypes) + cost(rec) + num(rec, "Tonnage") + num(rec, "Engines Per Move");
    sum += techRequirements(rec, techAreas) + abilities(rec);
    sum += flag(rec, "Requirement Must Have Bridge") + flag(rec, "Requirement Can Have Aux Con") + flag(rec, "Requirement Uses Engines");
    sum += num(rec, "Requirement Min Life Support") + num(rec, "Requirement Min Crew Quarters") + num(rec, "Requirement Max Engines");
    sum += num(rec, "Requirement Pct Fighter Bays") + num(rec, "Requirement Pct Colony Mods") + num(rec, "Requirement Pct Cargo");
    return signedSum(sum);
}

std::int32_t planetSizeChecksum(datafile::Record const& rec, std::int32_t r) {
    Sum sum = static_cast<Sum>(r) + pos(rec, "Physical Type", kPhysicalTypes) + pos(rec, "Stellar Size", kStellarSizes);
    sum += num(rec, "Max Facilities") + num(rec, "Max Population") + num(rec, "Max Cargo Spaces") + num(rec, "Max Facilities Domed");
    sum += num(rec, "Max Cargo Spaces Domed") + num(rec, "Special Ability ID");
    return signedSum(sum);
}

// The record belongs to the same file that its requirements are looked up in. Moving a tech area
// therefore changes the sums of the records that require it.
std::int32_t techAreaChecksum(datafile::Record const& rec, std::int32_t r, datafile::DataFile const& techAreas) {
    Sum sum = static_cast<Sum>(r) + len(rec, "Name") + len(rec, "Group") + len(rec, "Description") + num(rec, "Maximum Level");
    sum += num(rec, "Level Cost") + num(rec, "Start Level") + num(rec, "Raise Level") + num(rec, "Racial Area") + num(rec, "Unique Area");
    sum += techRequirements(rec, techAreas);
    return signedSum(sum);
}

std::int32_t compEnhancementChecksum(datafile::Record const& rec, std::int32_t r) {
    Sum sum = static_cast<Sum>(r) + num(rec, "Cost Percent") + num(rec, "Tonnage Percent") + num(rec, "Tonnage Structure Percent");
    sum += num(rec, "Damage Percent") + num(rec, "Supply Percent") + num(rec, "Range Modifier") + num(rec, "Weapon To Hit Modifier");
    // Goes through weaponTypeNumber and so counts from 0: "Any" adds 5 and "None" adds nothing.
    sum += num(rec, "Vehicle Size Minimum") + static_cast<Sum>(weaponTypeNumber(text(rec, "Weapon Type Requirement")));
    return signedSum(sum);
}

std::int32_t racialTraitChecksum(datafile::Record const& rec, std::int32_t r, datafile::DataFile const& traits) {
    Sum sum = static_cast<Sum>(r) + num(rec, "Pic Num") + pos(rec, "General Type", kTraitGeneralTypes) + num(rec, "Cost");
    sum += pos(rec, "Trait Type", kTraitTypes) + num(rec, "Value 1") + num(rec, "Value 2");
    // Required and restricted traits weigh the same, so swapping one for the other leaves the sum
    // as it was. An absent field looks up the empty name and adds 0 unless the file has a record
    // that matches it.
    for (int k = 1; k <= 3; ++k) {
        sum += recordPosition(traits, text(rec, core::format("Required Trait {}", k)));
        sum += recordPosition(traits, text(rec, core::format("Restricted Trait {}", k)));
    }
    return signedSum(sum);
}

// The pointers must not be null and must stand in the order of checksumFileNames, since the index
// alone decides how a file is summed.
DataChecksums checksumsOfDataFiles(std::array<datafile::DataFile const*, kChecksumFiles> const& files) {
    datafile::DataFile const& techAreas = *files[4];
    datafile::DataFile const& traits = *files[6];
    DataChecksums result;
    for (std::size_t f = 0; f < kChecksumFiles; ++f) {
        Sum sum = 0;
        // Positions start again at 1 for each file. Over a whole file they add the same total in
        // whatever order the records stand, 1 + 2 + 3 = 6 for three; order matters only where
        // records are looked up by name.
        std::int32_t r = 0;
        for (datafile::Record const& record : files[f]->records) {
            ++r;
            std::int32_t part = 0;
            switch (f) {
            case 0: part = componentChecksum(record, r, techAreas); break;
            case 1: part = facilityChecksum(record, r, techAreas); break;
            case 2: part = vehicleSizeChecksum(record, r, techAreas); break;
            case 3: part = planetSizeChecksum(record, r); break;
            case 4: part = techAreaChecksum(record, r, techAreas); break;
            case 5: part = compEnhancementChecksum(record, r); break;
            default: part = racialTraitChecksum(record, r, traits); break;
            }
            sum += static_cast<Sum>(part);
        }
        result.sums[f] = signedSum(sum);
    }
    return result;
}

core::Result<DataChecksums, std::string> dataChecksums(game::Rules const& rules) {
    using Outcome = core::Result<DataChecksums, std::string>;
    // Without a folder there is nothing to read the files from, so this fails before the first
    // lookup.
    if (rules.dataFolder.empty()) return Outcome::failure("the data set was not read from a folder");
    std::array<datafile::DataFile, kChecksumFiles> files;
    for (std::size_t f = 0; f < kChecksumFiles; ++f) {
        std::filesystem::path const path = ruleset::findFileNoCase(std::filesystem::path(rules.dataFolder), kFileNames[f]);
        datafile::ReadResult read = datafile::readDataFile(path);
        // The first file that cannot be read ends the work, and its name leads the message; no
        // partial sums are returned.
        if (!read.ok()) return Outcome::failure(core::format("{}: {}", kFileNames[f], read.error));
        files[f] = std::move(*read.file);
    }
    std::array<datafile::DataFile const*, kChecksumFiles> pointers{};
    // The pointers refer to the local array, which outlives the call below; the sums come back by
    // value.
    for (std::size_t f = 0; f < kChecksumFiles; ++f) pointers[f] = &files[f];
    return Outcome::success(checksumsOfDataFiles(pointers));
}

}  // namespace vastrel::classicfile
