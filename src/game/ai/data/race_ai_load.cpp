/*
 * Builds a record by copying the built-in one and applying each section file found on top of it,
 * and lists the folders that can serve as minister styles. The folders to read from are chosen
 * once, before the loop, so all sections of a record come from the same choice. The unit reserve
 * takes its own path, because it is a single value beside the list of unit plans.
 */
#include "game/ai/data/race_ai_load.h"

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/ai/data/ai_files.h"
#include "game/ai/data/ai_sections.h"
#include "game/ai/data/field_reads.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::game::ai {
namespace {

// Searches only the first record for the reserve key, so the file must hold at least one record.
void readUnitReserve(datafile::DataFile const& file, RaceAiData& data) {
    data.unitsFileFound = true;
    // Drops the built-in percentage as soon as a units file exists: a file without the key gives
    // 0, not the built-in value.
    data.unitReservePercent = 0;
    auto const* field = file.records.front().find(kUnitReserveKey);
    markFieldRead(field);
    if (field == nullptr) return;
    auto const value = datafile::parseInteger(field->value());
    if (!value) {
        // A value that does not parse leaves the reserve at 0 and raises the flag, whereas an
        // absent key is no error.
        data.unitsInvalid = true;
        return;
    }
    // Clamping must come before the narrowing cast: 3000000000 is stored as 2147483647 instead of
    // wrapping to a negative number.
    data.unitReservePercent = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(*value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

RaceAiData loadRaceAiData(ruleset::GameFiles const& files, std::string_view race, std::string_view style) {
    RaceAiData data = builtInRaceAiData();
    auto const folders = chooseAiFolders(files, race, style);
    auto const& names = aiSectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto const file = readSectionFile(files, folders.ai, folders.own, names[i]);
        if (!file) continue;
        // The position in the name table doubles as the section number, so the table's order must
        // agree with kUnitsSection and with what applyAiSection expects.
        if (i == kUnitsSection) readUnitReserve(*file, data);
        applyAiSection(i, *file, data, true);
    }
    return data;
}

RaceAiData loadRaceAiDataFromFolder(std::filesystem::path const& folder, std::string_view race,
                                    std::string_view style) {
    auto const files = ruleset::makeInstallGameFiles(folder, {});
    return loadRaceAiData(*files, race, style);
}

std::vector<std::string> installedMinisterStyles(ruleset::GameFiles const* files) {
    std::vector<std::string> styles;
    if (files == nullptr) return styles;
    auto const ai = findGameEntry(*files, "", "Ai", true, true);
    if (ai.empty()) return styles;
    for (auto const& entry : files->listGameFiles(ai)) {
        if (!entry.isFolder) continue;
        auto const inner = files->listGameFiles(joinGamePath(ai, entry.name));
        // Looks one level deep and ignores folders; the name is lowered first, so "X_AI_Anger.txt"
        // counts too.
        bool const holdsAiFile = std::any_of(inner.begin(), inner.end(), [](ruleset::GameFileEntry const& e) {
            return !e.isFolder && ruleset::asciiLower(e.name).find("_ai_") != std::string::npos;
        });
        if (holdsAiFile) styles.push_back(entry.name);
    }
    std::sort(styles.begin(), styles.end(), [](std::string const& a, std::string const& b) {
        auto const la = ruleset::asciiLower(a);
        auto const lb = ruleset::asciiLower(b);
        // std::sort does not keep equal elements in order, so names differing only in case need
        // this second comparison for a fixed result: "Bold" comes before "bold".
        return la != lb ? la < lb : a < b;
    });
    return styles;
}

std::vector<std::string> installedMinisterStyles(ruleset::Ruleset const& rules) {
    return installedMinisterStyles(rules.gameFiles.get());
}

}  // namespace vastrel::game::ai
