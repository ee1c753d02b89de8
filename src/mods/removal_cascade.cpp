// What still names a record that a patch removed (or renamed), once every
// mod has been laid over: with cascade the referring records are removed,
// their list entries dropped or their choice set to none; without, each is
// reported so that the modder can decide.

#include "core/control_characters.h"
#include "core/format.h"
#include "datafile/names.h"
#include "mods/game_data.h"
#include "mods/record_edits.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

// Both halves must hold: a field whose name fits the pattern but names another record is no
// reference, and neither is a field with the same text under an unrelated name.
bool refersTo(datafile::Field const& field, TableReference const& reference, std::string_view name) {
    return matchFieldPattern(field.name(), reference.field).matched && datafile::sameName(field.value(), name);
}

// Looks for the name in the table's key field; a record lacking that field counts as no match.
bool holdsRecord(datafile::DataFile const& file, PatchTable const& table, std::string_view name) {
    return std::any_of(file.records.begin(), file.records.end(), [&](datafile::Record const& record) {
        datafile::Field const* key = record.find(table.keyField);
        return key != nullptr && datafile::sameName(key->value(), name);
    });
}

// Drops the record's entries of the reference's list that name the removed
// record; the rest are numbered from 1 again.
void dropListEntries(datafile::Record& record, PatchTable const& referring, TableReference const& reference,
                     RemovedRecord const& removal) {
    PatchList const* list = referring.findList(reference.list);
    if (list == nullptr) return;
    std::vector<ListEntry> entries = readListEntries(record, *list);
    // One matching field is enough to drop the whole entry. With entries 1 A, 2 B, 3 C and B
    // removed, A stays 1 and C becomes 2.
    std::erase_if(entries, [&](ListEntry const& entry) {
        return std::any_of(entry.fields.begin(), entry.fields.end(),
                           [&](datafile::Field const& field) { return refersTo(field, reference, removal.name); });
    });
    writeListEntries(record, *list, std::move(entries), removal.where);
}

// Changes every matching field, not just the first one found by the caller, and marks each with
// the edit that caused it. The record itself and its other fields stay.
void setToNone(datafile::Record& record, TableReference const& reference, RemovedRecord const& removal) {
    for (datafile::Field& field : record.fields) {
        if (!refersTo(field, reference, removal.name)) continue;
        field.setValue(reference.noneValue);
        field.setChangedBy(removal.where);
    }
}

}  // namespace

void GameData::cascadeRemovals(std::vector<std::string>& problems) {
    // The list grows while it is walked: a record the cascade removes is
    // checked in its turn.
    for (std::size_t i = 0; i < removedRecords_.size(); ++i) {
        // A copy, because the push_back further down may reallocate removedRecords_ and would
        // leave a reference into it dangling while the loops still read the name and where.
        RemovedRecord const removal = removedRecords_[i];
        PatchTable const& table = *removal.table;
        // Without a key field there is no name that another table could refer to.
        if (table.keyField.empty()) continue;
        if (!table.ai) {
            // Added back (by a later mod, say): nothing names a missing record.
            datafile::DataFile const* own = dataFileForPatch(table.file, false);
            // A renamed record is listed under its old name, so this also passes over a rename
            // when some other record now bears that name. If the file is not found, the references
            // are still checked.
            if (own != nullptr && holdsRecord(*own, table, removal.name)) continue;
        }
        for (TableReference const& reference : tableReferences()) {
            if (reference.target != table.name) continue;
            PatchTable const* referring = findPatchTable(reference.table);
            if (referring == nullptr) continue;
            std::vector<datafile::DataFile*> files;
            // An ai table can stand for several loaded files, and each one of the matching kind is
            // searched; any other table has at most one file.
            if (referring->ai) {
                for (auto& [key, aiFile] : aiFiles_) {
                    if (datafile::sameName(aiFile.kind, referring->file)) files.push_back(&aiFile.file);
                }
            } else if (datafile::DataFile* file = dataFileForPatch(referring->file, false)) {
                files.push_back(file);
            }
            for (datafile::DataFile* file : files) {
                std::vector<datafile::Record>& records = file->records;
                // The index moves on in every branch except the erasing one, where the following
                // record slides into the same position.
                for (std::size_t at = 0; at < records.size();) {
                    datafile::Record& record = records[at];
                    // Stops at the first matching field, so a record naming the removed one in two
                    // fields still gives one message for this reference.
                    auto const hit = std::find_if(record.fields.begin(), record.fields.end(),
                                                  [&](datafile::Field const& f) { return refersTo(f, reference, removal.name); });
                    if (hit == record.fields.end()) {
                        ++at;
                        continue;
                    }
                    std::string const place = describeField(*file, record, *hit);
                    if (!removal.cascade) {
                        problems.push_back(core::format(
                            "{}: removing {} '{}' leaves a reference to it in {} ('{}'): remove or change that too, "
                            "or remove with cascade = true",
                            removal.where, table.name, shown(removal.name), shown(place), shown(hit->name())));
                        ++at;
                        continue;
                    }
                    switch (reference.kind) {
                    case ReferenceKind::RemoveRecord: {
                        if (!referring->keyField.empty() && referring->kind == PatchTableKind::Records &&
                            !referring->freeFields) {
                            if (datafile::Field const* key = record.find(referring->keyField)) {
                                // Queued before the erase below, while key still points into the
                                // record. The outer loop reaches it later and treats its own
                                // referrers with cascade too: removing A erases B, which names A,
                                // and then C, which names B. Each queued name goes with one erased
                                // record, so the walk ends. It keeps the first edit's where, so
                                // later messages point at the patch entry that began the chain.
                                removedRecords_.push_back(
                                    RemovedRecord{referring, std::string(key->value()), removal.where, true});
                            }
                        }
                        records.erase(records.begin() + static_cast<std::ptrdiff_t>(at));
                        continue;  // the next record now stands at `at`
                    }
                    case ReferenceKind::RemoveListEntry: dropListEntries(record, *referring, reference, removal); break;
                    case ReferenceKind::SetToNone: setToNone(record, reference, removal); break;
                    // Reported even with cascade, and the record is left as it stands.
                    case ReferenceKind::Required:
                        problems.push_back(core::format(
                            "{}: removing {} '{}': {} ('{}') needs it, and cascade cannot change that: change that "
                            "record first",
                            removal.where, table.name, shown(removal.name), shown(place), shown(hit->name())));
                        break;
                    }
                    ++at;
                }
            }
        }
    }
}

}  // namespace vastrel::mods
