/*
 * Applies one patch entry to a data file held in memory. applyRecordEdit sends it to applyAdd or
 * to applyChangeOrRemove; both pick existing records through findRecords and leave field changes
 * to applyFieldEdits. A refused entry puts a message in context.errors and gives 0 without
 * inserting or erasing a record; otherwise the result counts the records added, matched for a
 * change, or removed. New records carry the entry's origin, which describeRecord prefers to a line
 * of the data file.
 */
#include "mods/record_edits.h"

#include "core/format.h"
#include "datafile/names.h"
#include "mods/patch_reading.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

// Both tests are needed: a SingleRecord table does not count as named even if it has a key field.
bool hasNames(PatchTable const& table) { return !table.keyField.empty() && table.kind == PatchTableKind::Records; }

// An index of 0 or less means none was given. `all` is not looked at, because it picks no record
// by itself.
bool selectorIsEmpty(RecordSelector const& selector) {
    return !selector.name && selector.match.empty() && selector.index <= 0;
}

// The line given here is the patch's, not the data file's. Setting changedBy lets describeField
// name the patch instead of printing that line beside the wrong file.
datafile::Field madeField(std::string_view name, std::string_view value, std::int32_t line, std::string_view source) {
    datafile::Field field(name, value, line);
    field.setChangedBy(source);
    return field;
}

std::size_t applyChangeOrRemove(datafile::DataFile& file, PatchEntry const& entry, ApplyContext& context,
                                bool reportMissing) {
    PatchTable const& table = *entry.table;
    std::vector<std::size_t> const positions = findRecords(file, table, entry.selector);
    // With reportMissing off, a missing record leaves no message and only the 0 tells the caller.
    if (positions.empty()) {
        if (reportMissing) {
            context.errors.push_back(core::format("{}: {} has no record {} to {}", entry.where, context.fileName,
                                                  selectorText(entry.selector), opWord(entry.op)));
        }
        return 0;
    }
    // Several matches without `all` are refused as a whole; not even the first one is touched.
    if (positions.size() > 1 && !entry.selector.all) {
        context.errors.push_back(core::format("{}: {} records of {} match {}: add fields to match, or all = true",
                                              entry.where, positions.size(), context.fileName,
                                              selectorText(entry.selector)));
        return 0;
    }
    if (entry.op == PatchOp::Change) {
        for (std::size_t const position : positions) applyFieldEdits(file, file.records[position], entry, context);
        return positions.size();
    }
    // Positions are ascending, so erasing from the back keeps the remaining ones right. With 2 and
    // 5, erasing 2 first would move record 5 to 4 and the second erase would hit its neighbour.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        datafile::Record const& record = file.records[*it];
        // The name has to be copied before erase destroys the record. A record without its key
        // field is still erased but leaves no RemovedRecord, and a null list means that none are
        // collected.
        if (hasNames(table) && context.removedRecords != nullptr) {
            if (datafile::Field const* key = record.find(table.keyField)) {
                context.removedRecords->push_back(
                    RemovedRecord{&table, std::string(key->value()), entry.where, entry.cascade});
            }
        }
        file.records.erase(file.records.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    return positions.size();
}

std::size_t applyAdd(datafile::DataFile& file, PatchEntry const& entry, ApplyContext& context) {
    PatchTable const& table = *entry.table;
    bool const named = hasNames(table);
    // Checked before anything is built, so a name stays unique among added records. Tables without
    // names have nothing to compare and skip this.
    if (named) {
        for (datafile::Record const& record : file.records) {
            datafile::Field const* key = record.find(table.keyField);
            if (key != nullptr && datafile::sameName(key->value(), entry.newName)) {
                context.errors.push_back(core::format("{}: {} already has '{}' ({}): change it instead of adding it",
                                                      entry.where, context.fileName, entry.newName,
                                                      describeRecord(file, record)));
                return 0;
            }
        }
    }
    datafile::Record added;
    if (entry.copyFrom) {
        std::vector<std::size_t> const positions = findRecords(file, table, *entry.copyFrom);
        // Exactly one source is required, even if the selector says `all`.
        if (positions.size() != 1) {
            context.errors.push_back(core::format("{}: copy_from {}: {} has {}", entry.where,
                                                  selectorText(*entry.copyFrom), context.fileName,
                                                  positions.empty() ? "no such record" : "several such records"));
            return 0;
        }
        // A copy shares the file's text with the record it copies.
        added = file.records[positions.front()];
    }
    // These must follow the copy, which would otherwise bring along the line and origin of the
    // record it came from.
    added.line = entry.line;
    added.addedBy = entry.where;
    if (named) {
        // A copied key field is replaced where it stands and keeps its spelling; a record without
        // one gets the key as its first field.
        if (datafile::Field* key = added.find(table.keyField)) {
            *key = madeField(key->name(), entry.newName, entry.line, entry.where);
        } else {
            added.fields.insert(added.fields.begin(),
                                madeField(table.keyField, entry.newName, entry.line, entry.where));
        }
    }
    applyFieldEdits(file, added, entry, context);
    // A record written from scratch takes the field order of the file's first record, while a copy
    // keeps its own. If the first record has Name, Size, Cost and the new one Name, Extra, Cost,
    // the ranks are 0, 3, 2 and the result is Name, Cost, Extra. Unknown fields share the last
    // rank and keep their order because the sort is stable.
    if (!entry.copyFrom && !file.records.empty()) {
        datafile::Record const& first = file.records.front();
        auto const rank = [&](datafile::Field const& field) {
            for (std::size_t i = 0; i < first.fields.size(); ++i) {
                if (datafile::sameName(first.fields[i].name(), field.name())) return i;
            }
            return first.fields.size();
        };
        std::stable_sort(added.fields.begin(), added.fields.end(),
                         [&](datafile::Field const& a, datafile::Field const& b) { return rank(a) < rank(b); });
    }
    // Can happen in a table without names, where no key field was put in above.
    if (added.fields.empty()) {
        context.errors.push_back(
            core::format("{}: the new record has no fields (give them with set, or copy_from)", entry.where));
        return 0;
    }
    // `after` wins when both are given; with neither, the record goes to the end.
    std::string const& anchor = entry.after.empty() ? entry.before : entry.after;
    std::size_t position = file.records.size();
    // A table without a key field cannot resolve an anchor, so naming one there ends in the error
    // below.
    if (!anchor.empty()) {
        auto const found =
            table.keyField.empty()
                ? file.records.end()
                : std::find_if(file.records.begin(), file.records.end(), [&](datafile::Record const& record) {
                      datafile::Field const* key = record.find(table.keyField);
                      return key != nullptr && datafile::sameName(key->value(), anchor);
                  });
        if (found == file.records.end()) {
            context.errors.push_back(core::format("{}: {} has no '{}' to place the new record {}", entry.where,
                                                  context.fileName, anchor, entry.after.empty() ? "before" : "after"));
            return 0;
        }
        // With the anchor at index 3, "before" inserts at 3 and pushes the anchor back, and
        // "after" inserts at 4.
        position = static_cast<std::size_t>(found - file.records.begin()) + (entry.after.empty() ? 0 : 1);
    }
    file.records.insert(file.records.begin() + static_cast<std::ptrdiff_t>(position), std::move(added));
    file.sectioned = true;
    return 1;
}

}  // namespace

// The criteria given must all hold. An empty selector on a Records table picks every record, which
// the callers then treat as several matches. Positions come out ascending, and the removal above
// relies on that.
std::vector<std::size_t> findRecords(datafile::DataFile const& file, PatchTable const& table,
                                     RecordSelector const& selector) {
    std::vector<std::size_t> positions;
    // A SingleRecord table needs no selector: its first record is meant, and an empty file gives
    // no position.
    if (table.kind == PatchTableKind::SingleRecord && selectorIsEmpty(selector)) {
        if (!file.records.empty()) positions.push_back(0);
        return positions;
    }
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        datafile::Record const& record = file.records[i];
        // The index counts from 1, so 3 picks the record at position 2. It refers to the file as
        // it stands now, after any earlier edits that added or removed records.
        if (selector.index > 0 && static_cast<std::size_t>(selector.index) != i + 1) continue;
        if (selector.name) {
            // A name cannot match where records have none, so such a selector finds nothing
            // instead of being ignored.
            if (table.keyField.empty()) continue;
            datafile::Field const* key = record.find(table.keyField);
            if (key == nullptr || !datafile::sameName(key->value(), *selector.name)) continue;
        }
        // A record that lacks a wanted field does not match. With no wanted fields the test is
        // true.
        bool const matches = std::all_of(selector.match.begin(), selector.match.end(), [&](FieldValue const& wanted) {
            datafile::Field const* field = record.find(wanted.name);
            return field != nullptr && datafile::sameName(field->value(), wanted.value);
        });
        if (matches) positions.push_back(i);
    }
    return positions;
}

std::string recordName(datafile::Record const& record) { return std::string(record.recordName()); }

// The origin is tested first because an added record's line belongs to the patch and would mislead
// beside the data file's name.
std::string describeRecord(datafile::DataFile const& file, datafile::Record const& record) {
    if (!record.addedBy.empty()) return core::format("{} [{}] ({})", file.name, recordName(record), record.addedBy);
    if (!file.source.empty())
        return core::format("{}:{} [{}] ({})", file.name, record.line, recordName(record), file.source);
    return core::format("{}:{} [{}]", file.name, record.line, recordName(record));
}

// Decided by the field, not by the record: an untouched field in a copied record still shows the
// line it was read from, under the new record's name.
std::string describeField(datafile::DataFile const& file, datafile::Record const& record,
                          datafile::Field const& field) {
    if (!field.changedBy().empty()) {
        return core::format("{} [{}] ({})", file.name, recordName(record), field.changedBy());
    }
    if (!file.source.empty())
        return core::format("{}:{} [{}] ({})", file.name, field.line(), recordName(record), file.source);
    return core::format("{}:{} [{}]", file.name, field.line(), recordName(record));
}

// reportMissing has no effect on Add, whose problems are reported in either case.
std::size_t applyRecordEdit(datafile::DataFile& file, PatchEntry const& entry, ApplyContext& context,
                            bool reportMissing) {
    if (entry.op == PatchOp::Add) return applyAdd(file, entry, context);
    return applyChangeOrRemove(file, entry, context, reportMissing);
}

}  // namespace vastrel::mods
