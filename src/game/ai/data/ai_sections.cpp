/*
 * Connects a section's name to the code that reads it into a race's record. Two tables share one
 * index: findAiSection turns a name into that index, and applyAiSection uses it to pick a reader
 * and run it over the file. The lambdas capture nothing and give readers of different shapes one
 * signature, so they can sit in a constant table and be called alike.
 */
#include "game/ai/data/ai_sections.h"

#include "datafile/names.h"
#include "game/ai/data/section_readers.h"

namespace vastrel::game::ai {
namespace {

// The order here is the numbering: entry i must name the section that kReaders[i] reads, and
// "Construction_Units" must stay at kUnitsSection (12).
constexpr std::array<std::string_view, kAiSectionCount> kSectionNames{
    "Anger",    "Politics",       "Settings",           "General",
    "Fleets",   "Research",       "DesignCreation",     "Construction_Facilities",
    "Construction_Vehicles",      "Planet_Types",       "Speech",
    "Strategies", "Construction_Units",
};

using Reader = void (*)(datafile::DataFile const&, RaceAiData&, bool* researchInvalid, bool* unitsInvalid);

// The first five entries call front(), which needs at least one record; applyAiSection checks that
// beforehand. The list sections replace the old list with whatever their reader returns, except
// Speech.
constexpr std::array<Reader, kAiSectionCount> kReaders{
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { readRaceAnger(f.records.front(), d.anger); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { readPolitics(f.records.front(), d.politics); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { readSettings(f.records.front(), d.settings); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { readGeneral(f.records.front(), d.general); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { readFleets(f.records.front(), d.fleets); },
    [](datafile::DataFile const& f, RaceAiData& d, bool* invalid, bool*) {
        d.research = readResearch(f.records, invalid);
    },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { d.designTemplates = readDesignCreation(f.records); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) {
        d.facilityPlans = readConstructionFacilities(f.records);
    },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) {
        d.vehiclePlans = readConstructionVehicles(f.records);
    },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { d.planetTypes = readPlanetTypes(f.records); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) {
        // A file that names no speech key keeps the texts already there.
        auto texts = readSpeech(f.records);
        if (!texts.empty()) d.speechTexts = std::move(texts);
    },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool*) { d.strategies = readStrategies(f.records); },
    [](datafile::DataFile const& f, RaceAiData& d, bool*, bool* invalid) {
        // The units flag is the fourth parameter and the research flag the third. Both are bool*,
        // so a swap would still compile.
        d.unitPlans = readConstructionUnits(f, invalid);
    },
};

}  // namespace

std::array<std::string_view, kAiSectionCount> const& aiSectionNames() noexcept { return kSectionNames; }

std::optional<std::size_t> findAiSection(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
        if (datafile::sameName(kSectionNames[i], name)) return i;
    }
    return std::nullopt;
}

void applyAiSection(std::size_t index, datafile::DataFile const& file, RaceAiData& data, bool keepFlags) {
    // Returning here leaves the record untouched, so a file without records does not clear a list
    // section either.
    if (index >= kAiSectionCount || file.records.empty()) return;
    kReaders[index](file, data, keepFlags ? &data.researchInvalid : nullptr,
                    keepFlags ? &data.unitsInvalid : nullptr);
}

}  // namespace vastrel::game::ai
