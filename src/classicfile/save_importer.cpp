/*
 * Converts a classic save that has been read into an engine game state. importClassicSavedGame
 * reads the file and passes the record to convertSavedGame, which makes a SaveImporter and calls
 * run(). The import steps fill state_ one after the other and report trouble through setFirstError
 * instead of stopping, so run() looks at firstError_ after them. The finished state must also pass
 * the engine's own validation before it is handed out.
 */
#include "classicfile/save_importer.h"

#include "classicfile/classic_version.h"
#include "classicfile/file_readers.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::classicfile {

namespace {

// A counted note whose text begins with the key calls for the explanation.
struct Explanation {
    // Compared as a prefix, so the texts given to countNote must keep these beginnings; a reworded
    // text still gets its count but loses its explanation without any error.
    std::string_view beginning;
    std::string_view note;
};

constexpr std::array<Explanation, 5> kExplanations{{
    {"one-way warp points", "One-way warp points of the original lead nowhere in Vastrel."},
    {"passwords", "Empire passwords carry over; type them in lower case."},
    {"combat log entries", "Combat log entries show their text; their battle details are kept for an export to the original."},
    {"ships under construction", "Ships the original had under construction are finished."},
    {"fleets without a member", "Fleets with no ship in their own sector were disbanded, as the original does on loading."},
}};

}  // namespace

SaveImporter::SaveImporter(game::Rules const& rules, ClassicSave const& save, std::uint64_t gameId, ConversionNotes& notes)
    : rules_(rules), save_(save), gameId_(gameId), notes_(notes) {}

void SaveImporter::countNote(std::string const& text) { ++countedNotes_[text]; }

// Emptiness stands for "no error", so an empty text would go unnoticed. Later errors are dropped
// and the caller sees the earliest one.
void SaveImporter::setFirstError(std::string text) {
    if (firstError_.empty()) firstError_ = std::move(text);
}

// Turns a record number counted from 1 into an index: with 5 records, 5 gives 4, while 0 and 6 are
// errors. Unlike the system and design checks below, 0 does not mean "none" here.
std::optional<std::size_t> SaveImporter::checkRecordReference(std::uint32_t number, std::size_t tableSize, std::string_view fileName,
                                                              std::string_view subject) {
    if (number >= 1 && number <= tableSize) return number - 1;
    setFirstError(core::format("{} refers to record {} of {}, which has {} records: the save was made with another data set", subject,
                               number, fileName, tableSize));
    return std::nullopt;
}

// 0 means no system and gives -1 quietly; a number that is too high also gives -1 but sets the
// error. The limit is the systems already in state_, so these must be filled in before any
// reference is checked.
std::int32_t SaveImporter::checkSystemReference(std::uint32_t number, std::string_view subject) {
    if (number == 0) return -1;
    std::size_t const systems = state_.galaxy.systems.size();
    if (number <= systems) return static_cast<std::int32_t>(number - 1);
    setFirstError(core::format("{} refers to system {}; the save has {}", subject, number, systems));
    return -1;
}

// Works like checkSystemReference, against the designs in state_: while that list is empty, every
// number but 0 is an error.
std::int32_t SaveImporter::checkDesignReference(std::uint32_t number, std::string_view subject) {
    if (number == 0) return -1;
    std::size_t const designs = state_.designs.size();
    if (number <= designs) return static_cast<std::int32_t>(number - 1);
    setFirstError(core::format("{} refers to design {}; the save has {}", subject, number, designs));
    return -1;
}

void SaveImporter::addClosingNotes() {
    for (auto const& [text, count] : countedNotes_) {
        if (count > 0) addDetail(notes_, core::format("{}: {}", text, count));
    }
    // Explanations follow the order of the table, not of the counts. The break gives each one at
    // most once, even when several counted texts share its beginning.
    for (Explanation const& explanation : kExplanations) {
        for (auto const& [text, count] : countedNotes_) {
            if (count > 0 && std::string_view(text).starts_with(explanation.beginning)) {
                addNote(notes_, std::string(explanation.note));
                break;
            }
        }
    }
    addNote(notes_, std::string("The computer players start with partly empty memories, and the random sequence starts again from the "
                                "game's seed."));
    addNote(notes_, std::string("History graphs start at the import date."));
}

void SaveImporter::importScenario() {
    state_.classic_scenario = save_.globals.scenario ? 1 : 0;
    state_.tutorial = save_.globals.tutorial ? 1 : 0;
    state_.classic_scenario_name = save_.globals.scenario_name;
}

ImportedGame SaveImporter::run() {
    if (auto problem = checkClassicVersion(save_.version, "game")) return ImportedGame::failure(*problem);
    std::size_t const traits = rules_.racialTraits.size();
    // The save carries the trait count it was read with. Another count than the data set's means
    // its records do not fit these rules, so this is settled before any step runs.
    if (save_.racial_trait_count != traits) {
        return ImportedGame::failure(
            core::format("the save was read for {} racial traits; the data set has {}", save_.racial_trait_count, traits));
    }
    if (save_.empires.empty()) return ImportedGame::failure("the save holds no empire");
    if (save_.prologue.date < kClassicStartDate) {
        return ImportedGame::failure(core::format("the game date {} is before 2400.0", save_.prologue.date));
    }
    // One entry per object of the save, in the same order, with both ids at -1 until a step fills
    // them in.
    objectIds_.assign(save_.objects.size(), {-1, -1});

    // Later steps build on what earlier ones put into state_, so the order matters. None is
    // skipped after an error, which means each must cope with the -1 or empty result of a failed
    // reference check.
    importDateAndChecks();
    importOptions();
    importSystems();
    importObjects();
    importEmpires();
    importDesigns();
    importQueueTypes();
    importVehicles();
    importColonies();
    importFleets();
    importOrders();
    importLogs();
    importTimedEvents();
    importStartingPoints();
    importScenario();
    importKnowledge();
    if (!firstError_.empty()) return ImportedGame::failure(firstError_);
    // Runs only on an import without errors, but can set one itself, hence the second check. The
    // closing notes wait until both have passed.
    finishState();
    if (!firstError_.empty()) return ImportedGame::failure(firstError_);
    addClosingNotes();
    game::DataSetSizes const sizes = rules_.dataSetSizes();
    std::string const problem = game::validateGameState(state_, &sizes);
    if (!problem.empty()) return ImportedGame::failure(core::format("the imported game is inconsistent: {}", problem));
    // The state is moved out, so an importer can be run only once.
    return ImportedGame::success(std::move(state_));
}

ImportedGame convertSavedGame(game::Rules const& rules, ClassicSave const& save, std::uint64_t gameId, ConversionNotes* notes) {
    // The importer keeps a reference to its notes, so a caller who passes none gets this local
    // list. It is declared before the importer and therefore outlives it.
    ConversionNotes ignored;
    SaveImporter importer(rules, save, gameId, notes != nullptr ? *notes : ignored);
    return importer.run();
}

ImportedGame importClassicSavedGame(game::Rules const& rules, std::filesystem::path const& path, std::uint64_t gameId,
                                    ConversionNotes* notes) {
    std::string const shown = core::pathToUtf8(path);
    auto bytes = core::readFileBytes(path, core::kLargeFileLimit);
    if (!bytes.ok()) return ImportedGame::failure(bytes.error());
    auto save = readSaveOfDataSet(bytes.value(), rules.racialTraits.size(), shown);
    if (!save.ok()) return ImportedGame::failure(save.error());
    auto converted = convertSavedGame(rules, save.value(), gameId, notes);
    // Conversion errors do not know the file, so its path is put in front here; errors from
    // reading are passed on as they come.
    if (!converted.ok()) return ImportedGame::failure(core::format("{}: {}", shown, converted.error()));
    return converted;
}

}  // namespace vastrel::classicfile
