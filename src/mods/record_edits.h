#pragma once
// Applying the edits of data patches to parsed data-set files: one add,
// change or remove entry to one file (the records it means found, changed,
// removed, or a new record built and placed), the set fields and list
// entries inside one record, the numbered lists of a record read and
// written back, and the edits of plain name lists. Every problem is one
// message; the loading goes on.

#include "datafile/data_file.h"
#include "mods/patch_edits.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vastrel::mods {

// A record an edit removed, or whose name an edit changed, for the check of
// what still refers to it.
struct RemovedRecord {
    PatchTable const* table = nullptr;
    std::string name;  // before the edit
    std::string where;
    bool cascade = false;  // false for a change of name

    friend bool operator==(RemovedRecord const&, RemovedRecord const&) = default;
};

// What applying one edit to one data file reports into.
struct ApplyContext {
    std::vector<std::string>& errors;
    std::vector<RemovedRecord>* removedRecords = nullptr;   // nothing is registered without
    std::set<std::string> const* usedFieldNames = nullptr;  // datafile::numberedNameKey forms
    std::string fileName;
};

// One entry of a numbered list: copies of its fields in record order, and
// for each the list pattern its name matched.
struct ListEntry {
    std::vector<datafile::Field> fields;
    std::vector<std::size_t> patterns;
};

// The record's entries of the list, entry 1 first: as many as the count
// field says (0 to 10000), or without one the unbroken run of numbers from 1.
[[nodiscard]] std::vector<ListEntry> readListEntries(datafile::Record const& record, PatchList const& list);

// Replaces the list's fields (and count field) with the entries numbered
// from 1, where the first of them stood; `where` marks the count field.
void writeListEntries(datafile::Record& record, PatchList const& list, std::vector<ListEntry> entries,
                      std::string const& where);

// Applies the entry to the file; the number of records added, changed or
// removed. Without `reportMissing` a change or removal that finds nothing
// says nothing (one entry going to several computer-player files).
std::size_t applyRecordEdit(datafile::DataFile& file, PatchEntry const& entry, ApplyContext& context,
                            bool reportMissing);

// The positions (ascending) of the records the selector means.
[[nodiscard]] std::vector<std::size_t> findRecords(datafile::DataFile const& file, PatchTable const& table,
                                                   RecordSelector const& selector);

// The value of the record's first field ("" for none).
[[nodiscard]] std::string recordName(datafile::Record const& record);

// "file [name] (source)", "file:line [name] (origin)" or "file:line [name]".
[[nodiscard]] std::string describeRecord(datafile::DataFile const& file, datafile::Record const& record);
[[nodiscard]] std::string describeField(datafile::DataFile const& file, datafile::Record const& record,
                                        datafile::Field const& field);

// The entry's set fields, then its list removes, then its list adds, in one
// record of the file.
void applyFieldEdits(datafile::DataFile const& file, datafile::Record& record, PatchEntry const& entry,
                     ApplyContext& context);

// The edit's removals, then its additions, in a plain list or a file of
// records.
void applyNameListEdit(datafile::DataFile& file, NameListEdit const& edit, ApplyContext& context);

}  // namespace vastrel::mods
