/*
 * Resolves a race or style name to folders, and a section name to a parsed data file, by searching
 * folder listings one level at a time. An empty path means "not found" and is passed on from
 * lookup to lookup, so a missing folder high up makes the whole chain come out empty. A caller
 * picks the folders once with chooseAiFolders and hands both to readSectionFile for each section.
 * Nothing is cached: each search lists its folder again.
 */
#include "game/ai/data/ai_files.h"

#include "datafile/names.h"
#include "ruleset/ascii.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace vastrel::game::ai {
namespace {

// Byte order, so that the choice never depends on the listing's order.
std::vector<ruleset::GameFileEntry> sortedListing(ruleset::GameFiles const& files, std::string_view folder) {
    auto entries = files.listGameFiles(folder);
    std::sort(entries.begin(), entries.end(),
              [](ruleset::GameFileEntry const& a, ruleset::GameFileEntry const& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

std::string joinGamePath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return fmt::format("{}/{}", folder, name);
}

std::string findGameEntry(ruleset::GameFiles const& files, std::string_view parent, std::string_view name,
                          bool wantFolder, bool allowEmptyParent) {
    // Nested lookups pass on a result that may be empty. Without this test a missing Ai folder
    // would turn the search for a style into a search of the root.
    if (parent.empty() && !allowEmptyParent) return {};
    for (auto const& entry : sortedListing(files, parent)) {
        if (entry.isFolder == wantFolder && datafile::sameName(entry.name, name)) {
            return joinGamePath(parent, entry.name);
        }
    }
    return {};
}

std::string findAiSectionFile(ruleset::GameFiles const& files, std::string_view folder, std::string_view section,
                              std::string_view prefix) {
    if (folder.empty()) return {};
    // Lower-casing both sides makes the match ignore ASCII case: section "Fleets" gives
    // "_ai_fleets.txt", which also finds "X_AI_Fleets.txt".
    auto const ending = ruleset::asciiLower(fmt::format("_ai_{}.txt", section));
    auto const start = ruleset::asciiLower(prefix);
    for (auto const& entry : sortedListing(files, folder)) {
        if (entry.isFolder) continue;
        auto const name = ruleset::asciiLower(entry.name);
        // The two tests may overlap: "default_ai_fleets.txt" passes with prefix "default_", the
        // underscore serving both.
        if (name.ends_with(ending) && name.starts_with(start)) return joinGamePath(folder, entry.name);
    }
    return {};
}

AiFolders chooseAiFolders(ruleset::GameFiles const& files, std::string_view race, std::string_view style) {
    AiFolders folders;
    folders.ai = findGameEntry(files, "", "Ai", true, true);
    // A style rules out the race: if its folder is missing, own stays empty and the race's
    // pictures are not tried.
    if (!style.empty()) {
        folders.own = findGameEntry(files, folders.ai, style, true, false);
    } else if (!race.empty()) {
        auto const pictures = findGameEntry(files, "", "Pictures", true, true);
        folders.own = findGameEntry(files, findGameEntry(files, pictures, "Races", true, false), race, true, false);
        if (folders.own.empty()) {
            folders.own =
                findGameEntry(files, findGameEntry(files, pictures, "RaceNeutral", true, false), race, true, false);
        }
    }
    return folders;
}

std::optional<datafile::DataFile> readSectionFile(ruleset::GameFiles const& files, std::string_view aiFolder,
                                                  std::string_view ownFolder, std::string_view section) {
    // The empty prefix accepts any file with the right ending.
    auto path = findAiSectionFile(files, ownFolder, section, "");
    // The default is tried only when no own file is found. An own file that cannot be read or has
    // no records yields nothing, without falling back.
    if (path.empty()) path = findAiSectionFile(files, aiFolder, section, "default_");
    if (path.empty()) return std::nullopt;
    auto read = files.readGameFile(path);
    if (!read.ok() || read.file->records.empty()) return std::nullopt;
    return std::move(*read.file);
}

}  // namespace vastrel::game::ai
