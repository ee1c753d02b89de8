/*
 * Runs a load in a fixed sequence around two shared objects, the GameData overlay and one Problems
 * value that each step adds to. loadDataSet makes the overlay, hands it to the ruleset loader,
 * merges the loader's problems and then calls checkModFields. That check needs the merged list of
 * unread mod fields, so it cannot run earlier. Computer-player files take a path of their own: a
 * reader passed in by the caller says which of their fields went unused. A ruleset that could not
 * be built still leaves the problems and the overlay in the result.
 */
#include "mods/load_data_set.h"

#include "datafile/names.h"
#include "mods/mod_identity.h"
#include "mods/patch_schema.h"
#include "mods/table_patches.h"
#include "ruleset/load.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vastrel::mods {

namespace {

// Whether a field nothing reads deserves a report: a numbered field past
// the end of its list always does; otherwise only a name that no file of
// the table uses (a misspelling, most likely), since a name the classic
// files carry too is merely one the engine ignores.
bool needsReport(PatchTable const& table, KnownFields const* known, std::string_view field) {
    for (PatchList const& list : table.lists) {
        for (std::string_view const pattern : list.fields) {
            if (matchFieldPattern(field, pattern).matched) return true;
        }
    }
    // With no known names for the table there is nothing to excuse the field, so it is reported.
    return known == nullptr || !known->names.contains(datafile::nameKey(field));
}

// One field with a changed-by text anywhere in the file is enough.
bool patched(datafile::DataFile const& file) {
    return std::any_of(file.records.begin(), file.records.end(), [](datafile::Record const& record) {
        return std::any_of(record.fields.begin(), record.fields.end(),
                           [](datafile::Field const& field) { return !field.changedBy().empty(); });
    });
}

// The record of `file` that holds `field`, by address.
datafile::Record const* recordHolding(datafile::DataFile const& file, datafile::Field const* field) {
    for (datafile::Record const& record : file.records) {
        // An empty record has no storage that could hold the field, so it is passed over.
        if (record.fields.empty()) continue;
        if (field >= record.fields.data() && field < record.fields.data() + record.fields.size()) return &record;
    }
    return nullptr;
}

// Walks unreadModFields while appending to errors. The two are separate vectors, so the loop stays
// valid.
void checkDataSetFields(GameData const& data, datafile::Problems& problems) {
    for (datafile::UnreadModField const& unread : problems.unreadModFields) {
        PatchTable const* table = findTableForFile(unread.file);
        if (table == nullptr || table->freeFields) continue;
        if (!needsReport(*table, data.knownFields(table->name), unread.field)) continue;
        reportUnreadField(problems.errors, *table, unread.mod, unread.file, unread.record, unread.field);
    }
}

void checkAiFields(GameData const& data, datafile::Problems& problems, AiFieldReader const& aiFieldsNotRead) {
    if (!aiFieldsNotRead) return;
    std::vector<datafile::UnreadModField> found;
    for (auto const& [gamePath, file] : data.aiFiles()) {
        std::optional<std::string_view> const section = aiFileKind(gamePath);
        if (!section) continue;
        PatchTable const* table = findAiTableForSection(*section);
        // A file replaced whole but not patched carries no changed-by text
        // and is the mod author's own, read as the game's files are.
        if (table == nullptr || table->freeFields || !patched(*file)) continue;
        KnownFields const* known = data.knownFields(table->name);
        // The reader has to return pointers into this very file, not into a copy, because
        // recordHolding finds the record by address.
        for (datafile::Field const* field : aiFieldsNotRead(*section, *file)) {
            if (field == nullptr) continue;
            datafile::Record const* record = recordHolding(*file, field);
            datafile::Field const* name =
                record == nullptr || table->keyField.empty() ? nullptr : record->find(table->keyField);
            // The record is named by the value of the table's key field. Without a record, a key
            // field or a value for it, the text stays empty and the field is still noted.
            std::string const recordText = name == nullptr ? std::string() : std::string(name->value());
            // Noted before needsReport decides, so a name the engine merely ignores lands in
            // unreadModFields without an error text.
            found.push_back(datafile::UnreadModField{gamePath, recordText, std::string(field->name()),
                                                     std::string(field->changedBy())});
            if (!needsReport(*table, known, field->name())) continue;
            reportUnreadField(problems.errors, *table, field->changedBy(), gamePath, recordText, field->name());
        }
    }
    problems.unreadModFields.insert(problems.unreadModFields.end(), std::make_move_iterator(found.begin()),
                                    std::make_move_iterator(found.end()));
}

}  // namespace

void checkModFields(GameData const& data, datafile::Problems& problems, AiFieldReader const& aiFieldsNotRead) {
    // The data-set check goes first because checkAiFields appends to unreadModFields. In the other
    // order this check would walk the computer-player fields as well.
    checkDataSetFields(data, problems);
    checkAiFields(data, problems, aiFieldsNotRead);
}

LoadedDataSet loadDataSet(std::filesystem::path const& root, std::filesystem::path const& dataFolder,
                          std::span<Package const> packages, std::shared_ptr<GeneratorRunner> runner,
                          AiFieldReader const& aiFieldsNotRead) {
    LoadedDataSet result;
    std::shared_ptr<GameData> const data =
        GameData::make(root, dataFolder, std::vector<Package>(packages.begin(), packages.end()), std::move(runner),
                       result.problems.errors);

    ruleset::LoadOptions options;
    options.modAbilities.assign(data->declaredAbilities().begin(), data->declaredAbilities().end());
    ruleset::LoadResult loaded = ruleset::loadRuleset(data, options);

    datafile::Problems& problems = result.problems;
    // Appended, not assigned: GameData::make has already written the overlay's errors into this
    // vector, and assigning would lose them.
    problems.errors.insert(problems.errors.end(), std::make_move_iterator(loaded.problems.errors.begin()),
                           std::make_move_iterator(loaded.problems.errors.end()));
    problems.warnings = std::move(loaded.problems.warnings);
    // Counts are added per text, so a text that is already present keeps one entry with the sum.
    for (auto const& [text, count] : loaded.problems.unreadFields) problems.unreadFields[text] += count;
    problems.unreadModFields = std::move(loaded.problems.unreadModFields);
    checkModFields(*data, problems, aiFieldsNotRead);

    if (loaded.ruleset) {
        ruleset::Ruleset& ruleset = *loaded.ruleset;
        ruleset.mods = modRefs(data->packages());
        for (Package const& package : data->packages()) {
            for (IntelProjectDecl const& project : package.manifest.rules.intelProjects) {
                // Two packages may declare the same project. The first spelling met in package
                // order is kept, and later ones that sameName finds equal are skipped.
                bool const listed = std::any_of(
                    ruleset.modIntelProjects.begin(), ruleset.modIntelProjects.end(),
                    [&](std::string const& type) { return datafile::sameName(type, project.type); });
                if (!listed) ruleset.modIntelProjects.push_back(project.type);
            }
        }
        // Moved last, since the reference `ruleset` above points into loaded.ruleset and must be
        // finished with by then.
        result.ruleset = std::move(loaded.ruleset);
    }
    result.gameData = data;
    return result;
}

}  // namespace vastrel::mods
