/*
 * Boils the rules in use down to a short text that tells whether two sides hold the same data.
 * Names of the main tables' records and the folder's text files run through one 64-bit hash, fed
 * by small helpers that put a length or count before what follows. hashDataSet does the shared
 * part; the two identity functions finish the hash and print it after the folder's name.
 * SavedGameHeader::matchesDataSet builds such a text anew and compares only the hash parts.
 */
#include "game/codec/data_set_identity.h"

#include "core/format.h"
#include "core/text_encoding.h"
#include "mods/mod_comparison.h"
#include "game/codec/saved_game_header.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::game {

namespace {

namespace fs = std::filesystem;

// Takes the value apart by shifts, lowest byte first, so the hash does not depend on the machine's
// byte order: 258 is fed as 2, 1 and six zeros.
void feedNumber(Fnv1a64& hash, std::uint64_t value) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash.update(bytes, sizeof bytes);
}

void feedText(Fnv1a64& hash, std::string_view text) {
    // The length goes first to keep neighbouring texts apart; without it "ab" then "c" would feed
    // the same bytes as "a" then "bc".
    feedNumber(hash, text.size());
    hash.update(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
}

template <class Records, class Name>
void feedNames(Fnv1a64& hash, Records const& records, Name&& nameOf) {
    // The count marks where a table ends, so moving the last name of one table to the front of the
    // next changes the hash.
    feedNumber(hash, records.size());
    for (auto const& record : records) feedText(hash, nameOf(record));
}

template <class Records>
void feedNames(Fnv1a64& hash, Records const& records) {
    feedNames(hash, records, [](auto const& record) -> std::string const& { return record.name; });
}

// Changes only the bytes A to Z, whatever the locale; the bytes of other UTF-8 characters pass
// through as they are.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

struct DataFile {
    std::string name;  // in small letters
    fs::path path;
};

// Every ".txt" file directly in the folder, by small-letter name and then
// by path, so that the order is the same on every computer.
std::vector<DataFile> dataFiles(fs::path const& folder) {
    std::vector<DataFile> files;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return files;
    for (fs::directory_iterator const end; entries != end; entries.increment(error)) {
        if (error) break;
        std::error_code typeError;
        if (!entries->is_regular_file(typeError)) continue;
        std::string name = asciiLower(core::pathToUtf8(entries->path().filename()));
        // A file called just ".txt" has four bytes and is left out.
        if (name.size() > 4 && name.ends_with(".txt")) files.push_back({std::move(name), entries->path()});
    }
    std::sort(files.begin(), files.end(), [](DataFile const& a, DataFile const& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.path.native() < b.path.native();
    });
    return files;
}

// The content with every carriage return left out, so that line ends of
// either kind give the same hash; empty when the file cannot be read.
std::string contentWithoutReturns(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    std::erase(content, '\r');
    return content;
}

// Keeps at most the last two parts of the path: "games/vastrel/data" gives "vastrel/data", and a
// lone "data" stays "data".
std::string dataSetName(fs::path const& path) {
    if (path.empty()) return "data";
    // A path ending in a separator has no file name; parent_path drops the separator, so
    // "games/data/" is named like "games/data".
    fs::path const folder = path.has_filename() ? path : path.parent_path();
    std::string const own = core::pathToUtf8(folder.filename());
    fs::path const parent = folder.parent_path().filename();
    if (!parent.empty()) return core::format("{}/{}", core::pathToUtf8(parent), own);
    return own;
}

std::string_view hashPart(std::string_view identity) noexcept {
    // Searches from the end because a folder's name may hold a '#' itself: "my#data#00ff" gives
    // "00ff".
    std::size_t const mark = identity.rfind('#');
    return mark == std::string_view::npos ? identity : identity.substr(mark + 1);
}

}  // namespace

void hashDataSet(Rules const& rules, Fnv1a64& hash, std::string& name) {
    // The order of these calls is part of the result: swapping, adding or dropping one changes the
    // hash, and identities already stored in saved games no longer match.
    feedNames(hash, rules.techAreas);
    feedNames(hash, rules.vehicleSizes);
    feedNames(hash, rules.components);
    feedNames(hash, rules.facilities);
    feedNames(hash, rules.planetSizes);
    feedNames(hash, rules.racialTraits);
    feedNames(hash, rules.systemTypes);
    feedNames(hash, rules.quadrantTypes);
    feedNames(hash, rules.intelProjects);
    feedNames(hash, rules.eventTypes, [](EventType const& event) -> std::string const& { return event.type; });
    feedNames(hash, rules.strategies);
    feedNames(hash, rules.racePresets);
    feedNumber(hash, rules.settings.size());

    fs::path const folder = core::pathFromUtf8(rules.dataFolder);
    std::error_code error;
    // Without a usable folder the hash rests on the table names and the settings count alone.
    if (!folder.empty() && fs::is_directory(folder, error)) {
        for (DataFile const& file : dataFiles(folder)) {
            feedText(hash, file.name);
            feedText(hash, contentWithoutReturns(file.path));
        }
    }
    name = dataSetName(folder);
}

std::string baseDataSetIdentity(Rules const& rules) {
    Fnv1a64 hash;
    std::string name;
    hashDataSet(rules, hash, name);
    return core::format("{}#{:016x}", name, hash.value());
}

std::string dataSetIdentity(Rules const& rules) {
    Fnv1a64 hash;
    std::string name;
    hashDataSet(rules, hash, name);
    // Both values are fed even when there are no game files or mods, so a full identity is not
    // interchangeable with a base one for the same rules.
    feedNumber(hash, rules.gameFiles ? rules.gameFiles->digest() : 0);
    feedText(hash, mods::changingModsHash(rules.mods));
    auto const changing = static_cast<std::size_t>(
        std::count_if(rules.mods.begin(), rules.mods.end(), [](mods::ModRef const& mod) { return mod.changesGame; }));
    // Lands before the '#', so it is for display and is not compared: one mod gives "+1 mod",
    // three give "+3 mods".
    if (changing > 0) name += core::format("+{} mod{}", changing, changing == 1 ? "" : "s");
    return core::format("{}#{:016x}", name, hash.value());
}

bool sameDataSet(std::string_view a, std::string_view b) noexcept { return hashPart(a) == hashPart(b); }

bool SavedGameHeader::matchesDataSet(Rules const& rules) const {
    // A header that carries no identity is accepted with whatever rules are in use.
    if (dataSet.empty()) return true;
    // Must build the same kind of identity as the header's format holds, or equal data would look
    // different.
    std::string const current = format > 8 ? dataSetIdentity(rules) : baseDataSetIdentity(rules);
    return sameDataSet(dataSet, current);
}

std::vector<std::string> Rules::modDifferences(std::span<mods::ModRef const> gameMods, std::string_view thing) const {
    return mods::compareGameMods(gameMods, mods, thing);
}

}  // namespace vastrel::game
