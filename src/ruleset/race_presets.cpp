/*
 * Turns the race folders of an installation into preset records. Loading finds the pictures
 * folder, then the ordinary and the neutral race folder in it, and hands each to the folder
 * reader, which makes at most one preset of each subfolder. A race's two files are picked by the
 * endings of their names: the general file is required, while the settings file only adds the
 * personality group. Of each file only the first record is read. What cannot be read is skipped or
 * left at its default, and callers get no word of it.
 */
#include "ruleset/race_presets.h"

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "datafile/record_reader.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace vastrel::game {
namespace {

using datafile::numberedFieldName;

constexpr int kRaceOptions = 3;

// The size test has to come first: for a text shorter than the ending the subtraction would wrap
// round and substr would throw.
bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Sorting by name makes the result independent of the order the listing comes in. Names compare
// byte by byte, so "Zeta" comes before "alpha".
std::vector<ruleset::GameFileEntry> sortedListing(ruleset::GameFiles const& files, std::string_view folder) {
    std::vector<ruleset::GameFileEntry> entries = files.listGameFiles(folder);
    std::sort(entries.begin(), entries.end(),
              [](ruleset::GameFileEntry const& a, ruleset::GameFileEntry const& b) { return a.name < b.name; });
    return entries;
}

// The last folder entry whose lower-case name is `lowerName`, as a path
// under `parent`.
std::optional<std::string> subfolder(std::vector<ruleset::GameFileEntry> const& entries, std::string_view parent,
                                     std::string_view lowerName) {
    std::optional<std::string> found;
    for (ruleset::GameFileEntry const& entry : entries) {
        if (!entry.isFolder || ruleset::asciiLower(entry.name) != lowerName) continue;
        // The name goes into the path as listed, not in lower case, because a file system may tell
        // letter cases apart. An empty parent adds no slash: "Pictures" at the root, then
        // "Pictures/Races" below it.
        found = parent.empty() ? entry.name : std::string(parent) + "/" + entry.name;
    }
    return found;
}

// Race files report nothing: the reader only finds fields, through the
// hashes that keep a large record's numbered items linear to read.
std::string textOf(datafile::RecordReader& reader, std::string_view name) {
    datafile::Field const* field = reader.field(name, true);
    return field != nullptr ? std::string(field->value()) : std::string();
}

// Race files keep their numbers in 32 bits: a larger number keeps its low
// bits, anything that is no whole number gives 0.
std::int32_t numberOf(datafile::RecordReader& reader, std::string_view name) {
    datafile::Field const* field = reader.field(name, true);
    if (field == nullptr) return 0;
    // The step through the unsigned type keeps the value modulo 2^32: 4294967301 gives 5, and
    // 2147483648 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(datafile::parseInteger(field->value()).value_or(0)));
}

// How many numbered items to read for a count from a race file. A count far
// beyond the fields present (a damaged file, or one in the millions) would
// only add empty items at great cost: read up to one past the highest
// number the record uses, and never more than one past its number of fields.
std::int64_t itemsToRead(datafile::RecordReader& reader, std::int32_t count,
                         std::initializer_list<std::string_view> patterns) {
    if (count <= 0) return 0;
    std::int64_t const highest = reader.highestNumber(patterns);
    auto const fields = static_cast<std::int64_t>(reader.record().fields.size());
    // With a count of 1000000, a highest number of 4 and 20 fields this is the least of 1000000, 5
    // and 21, so 5 items are read; a count of 3 would stay 3.
    return std::min({static_cast<std::int64_t>(count), highest + 1, fields + 1});
}

std::optional<RacePresetTier> readOption(datafile::RecordReader& reader, int option) {
    auto const field = [option](std::string_view pattern) { return numberedFieldName(pattern, option); };
    std::int32_t const characteristicCount = numberOf(reader, field("Race Opt {} Num Characteristics"));
    std::int32_t const traitCount = numberOf(reader, field("Race Opt {} Num Advanced Traits"));
    // The counts decide, not the items: an option that claims one trait but has no trait field
    // still gives a tier, with empty lists.
    if (characteristicCount < 1 && traitCount < 1) return std::nullopt;

    RacePresetTier tier;
    // Names are filled in two steps. For option 2 this gives "Race Opt 2 Characteristic {} Type",
    // and the loop puts the item number into the remaining braces.
    std::string const typePattern = field("Race Opt {} Characteristic {} Type");
    std::string const amountPattern = field("Race Opt {} Characteristic {} Amount");
    std::int64_t const characteristics = itemsToRead(reader, characteristicCount, {typePattern, amountPattern});
    // Items with a missing type or amount are kept, so a characteristic's position follows from
    // its number: number 3 is at index 2.
    for (std::int64_t k = 1; k <= characteristics; ++k)
        tier.characteristics.push_back(
            {textOf(reader, numberedFieldName(typePattern, k)), numberOf(reader, numberedFieldName(amountPattern, k))});

    std::string const traitPattern = field("Race Opt {} Adv Trait {}");
    std::int64_t const traits = itemsToRead(reader, traitCount, {traitPattern});
    for (std::int64_t k = 1; k <= traits; ++k) {
        std::string trait = textOf(reader, numberedFieldName(traitPattern, k));
        // Blank traits are dropped and the later ones move up: with number 2 blank, numbers 1 and
        // 3 end at indexes 0 and 1.
        if (!trait.empty()) tier.traits.push_back(std::move(trait));
    }
    return tier;
}

// Paths of a race's two files, each empty when no file in the folder has the ending looked for.
struct RaceFiles {
    std::optional<std::string> general;
    std::optional<std::string> settings;
};

RaceFiles findRaceFiles(ruleset::GameFiles const& files, std::string const& raceFolder) {
    RaceFiles found;
    for (ruleset::GameFileEntry const& entry : sortedListing(files, raceFolder)) {
        if (entry.isFolder) continue;
        std::string const lower = ruleset::asciiLower(entry.name);
        // The first match in sorted order is kept, so a folder with two general files gives the
        // same one however it is listed.
        if (!found.general && endsWith(lower, "_ai_general.txt")) found.general = raceFolder + "/" + entry.name;
        if (!found.settings && endsWith(lower, "_ai_settings.txt")) found.settings = raceFolder + "/" + entry.name;
    }
    return found;
}

std::optional<RacePreset> readPreset(ruleset::GameFiles const& files, std::string const& raceFolder,
                                     std::string const& folderName, bool neutral) {
    RaceFiles const raceFiles = findRaceFiles(files, raceFolder);
    if (!raceFiles.general) return std::nullopt;
    datafile::ReadResult const general = files.readGameFile(*raceFiles.general);
    if (!general.ok() || general.file->records.empty()) return std::nullopt;
    datafile::Problems ignored;
    datafile::RecordReader reader(*general.file, general.file->records.front(), ignored);

    RacePreset preset;
    preset.folder = folderName;
    preset.neutral = neutral;
    // Pairs each text member with its field. The array's size must equal the number of rows: a
    // larger one would leave null pointers for the loop below to write through. The pointers aim
    // into the local preset, so they must be used before it is returned.
    std::array<std::pair<std::string*, std::string_view>, 15> const texts = {{
        {&preset.name, "Name"},
        {&preset.description, "Description"},
        {&preset.empireName, "Empire Name"},
        {&preset.empireType, "Empire Type"},
        {&preset.emperorName, "Emperor Name"},
        {&preset.emperorTitle, "Emperor Title"},
        {&preset.biologicalDescription, "Biological Description"},
        {&preset.societyDescription, "Society Description"},
        {&preset.historyDescription, "General History Description"},
        {&preset.demeanor, "Demeanor"},
        {&preset.culture, "Culture"},
        {&preset.happinessType, "Happiness Type"},
        {&preset.planetType, "Planet Type"},
        {&preset.atmosphere, "Atmosphere"},
        {&preset.designNameFile, "Design Name File"},
    }};
    for (auto const& [member, field] : texts) *member = textOf(reader, field);
    for (int option = 1; option <= kRaceOptions; ++option)
        if (std::optional<RacePresetTier> tier = readOption(reader, option))
            preset.tiers.push_back(std::move(*tier));

    // Without a readable settings file the group stays 0, the same value that a missing or
    // non-numeric field gives.
    if (raceFiles.settings) {
        datafile::ReadResult const settings = files.readGameFile(*raceFiles.settings);
        if (settings.ok() && !settings.file->records.empty()) {
            datafile::RecordReader settingsReader(*settings.file, settings.file->records.front(), ignored);
            preset.personalityGroup = numberOf(settingsReader, "Personality Group");
        }
    }
    // This has to follow the reading of the texts, which overwrites the name, with an empty text
    // when the field is absent.
    if (preset.name.empty()) preset.name = preset.folder;
    return preset;
}

}  // namespace

void readRacePresetFolder(ruleset::GameFiles const& files, std::string_view folder, bool neutral,
                          std::vector<RacePreset>& out) {
    for (ruleset::GameFileEntry const& entry : sortedListing(files, folder)) {
        if (!entry.isFolder) continue;
        std::string const raceFolder = std::string(folder) + "/" + entry.name;
        // A subfolder without a readable general file adds nothing, and the walk goes on with the
        // next one.
        if (std::optional<RacePreset> preset = readPreset(files, raceFolder, entry.name, neutral))
            out.push_back(std::move(*preset));
    }
}

std::vector<RacePreset> loadRacePresets(ruleset::GameFiles const& files) {
    std::vector<RacePreset> presets;
    // These listings are not sorted, so of two folders whose names differ only in letter case the
    // later in listing order is taken.
    std::optional<std::string> const pictures = subfolder(files.listGameFiles(""), "", "pictures");
    if (!pictures) return presets;
    std::vector<ruleset::GameFileEntry> const entries = files.listGameFiles(*pictures);
    std::optional<std::string> const races = subfolder(entries, *pictures, "races");
    std::optional<std::string> const neutralRaces = subfolder(entries, *pictures, "raceneutral");
    if (races) readRacePresetFolder(files, *races, false, presets);
    if (neutralRaces) readRacePresetFolder(files, *neutralRaces, true, presets);
    return presets;
}

std::vector<RacePreset> loadRacePresets(std::filesystem::path const& installFolder) {
    // The object behind the game files lives until the end of this statement, so through the whole
    // load; the presets own their strings and do not need it afterwards.
    return loadRacePresets(*ruleset::makeInstallGameFiles(installFolder, std::filesystem::path()));
}

}  // namespace vastrel::game
