/*
 * Applies one patch entry to a record's fields and lists, or one edit to a file that is a list of
 * names, marking the fields it writes with the place in the mod they came from. Within
 * applyFieldEdits plain fields are set first, then list entries removed, then added, and each list
 * step reads the record afresh, so it sees what the steps before it wrote. Mistakes go to
 * context.errors and the work continues, so a caller may get errors and a partly changed record
 * together.
 */
#include "core/format.h"
#include "datafile/names.h"
#include "mods/record_edits.h"
#include "ruleset/settings_names.h"

#include <algorithm>
#include <span>

namespace vastrel::mods {

namespace {

std::string fieldSource(PatchEntry const& entry, std::int32_t line) {
    return sourceLabel(entry.source, line > 0 ? line : entry.line);
}

datafile::Field written(std::string_view name, FieldValue const& value, PatchEntry const& entry) {
    datafile::Field field(name, value.value, value.line);
    field.setChangedBy(fieldSource(entry, value.line));
    return field;
}

// A setting the engine reads with a fallback may be set although this data
// set's Settings.txt leaves it out.
bool isSettingTheRulesRead(PatchTable const& table, std::string_view name) {
    // The settings table is the only one with this exception; a table marked `ai` is refused even
    // under that name.
    if (table.ai || table.name != "settings") return false;
    std::span<std::string_view const> const names = ruleset::settingsNamesRead();
    return std::any_of(names.begin(), names.end(), [&](std::string_view known) { return datafile::sameName(known, name); });
}

void setFields(datafile::Record& record, PatchEntry const& entry, ApplyContext& context) {
    PatchTable const& table = *entry.table;
    for (FieldValue const& value : entry.set) {
        // The check needs a table with free fields and a set of used names; a null set turns it
        // off. The set is asked by numberedNameKey, so its members must be in that form too. A
        // field that fails is skipped, and the entry's other fields are still set.
        if (table.freeFields && context.usedFieldNames != nullptr &&
            !context.usedFieldNames->contains(datafile::numberedNameKey(value.name)) &&
            !isSettingTheRulesRead(table, value.name)) {
            context.errors.push_back(
                core::format("{}: {} has no field '{}' (no file of the table uses it; check the "
                             "spelling)",
                             fieldSource(entry, value.line), context.fileName, value.name));
            continue;
        }
        // Changing the key field renames the record, so its old key is noted as removed. This must
        // come before the write below, which overwrites the old key, and the key is copied into a
        // string for the same reason. A new key that sameName treats as equal is no rename.
        if (entry.op == PatchOp::Change && !table.keyField.empty() && datafile::sameName(value.name, table.keyField) &&
            context.removedRecords != nullptr && table.kind == PatchTableKind::Records) {
            datafile::Field const* key = record.find(table.keyField);
            if (key != nullptr && !datafile::sameName(key->value(), value.value)) {
                context.removedRecords->push_back(RemovedRecord{&table, std::string(key->value()), entry.where, false});
            }
        }
        // A field already present keeps its place and the spelling of its name and takes the new
        // value, line and label; a new one goes to the end of the record.
        if (datafile::Field* existing = record.find(value.name)) {
            *existing = written(existing->name(), value, entry);
        } else {
            record.fields.push_back(written(value.name, value, entry));
        }
    }
}

std::string entryDescription(ListEntryRef const& ref) {
    std::string text;
    if (ref.position >= 1) text = core::format("entry {}", ref.position);
    for (FieldValue const& field : ref.fields) {
        // The separator depends on whether anything has been written yet: position 2 with one
        // field starts "entry 2, ", while a reference by field alone starts with the field.
        core::formatTo(text, "{}{} = '{}'", text.empty() ? "" : ", ", patternLabel(field.name), field.value);
    }
    return text;
}

bool refersTo(ListEntryRef const& ref, PatchList const& list, ListEntry const& entry, std::size_t position) {
    // Positions count from 1, and 0 means none was given. Position and fields must both fit when
    // both are there; with a position alone, all_of over no fields is true and the position
    // decides.
    if (ref.position > 0 && static_cast<std::size_t>(ref.position) != position) return false;
    return std::all_of(ref.fields.begin(), ref.fields.end(), [&](FieldValue const& wanted) {
        for (std::size_t i = 0; i < entry.fields.size(); ++i) {
            // entry.patterns[i] is the place in list.fields of the pattern that entry.fields[i]
            // belongs to, so the two vectors must stay the same length. Pattern names must match
            // exactly, values by sameName.
            if (list.fields[entry.patterns[i]] == wanted.name &&
                datafile::sameName(entry.fields[i].value(), wanted.value)) {
                return true;
            }
        }
        return false;
    });
}

}  // namespace

void applyFieldEdits(datafile::DataFile const& file, datafile::Record& record, PatchEntry const& entry,
                     ApplyContext& context) {
    setFields(record, entry, context);
    for (ListRemove const& remove : entry.listRemoves) {
        PatchList const& list = *remove.list;
        std::vector<ListEntry> entries = readListEntries(record, list);
        // Entries are marked first and dropped together afterwards, so positions refer to the list
        // as it was read. Removing entries 1 and 2 of A, B, C leaves C; erasing at once would take
        // A and then C. Two references to one entry also do no harm.
        std::vector<bool> marked(entries.size(), false);
        for (ListEntryRef const& ref : remove.items) {
            bool any = false;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (refersTo(ref, list, entries[i], i + 1)) {
                    marked[i] = true;
                    any = true;
                }
            }
            if (!any) {
                context.errors.push_back(core::format("{}: {} has no {} entry {} to remove ({} entries)", entry.where,
                                                      describeRecord(file, record), list.name, entryDescription(ref),
                                                      entries.size()));
            }
        }
        std::vector<ListEntry> keptEntries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!marked[i]) keptEntries.push_back(std::move(entries[i]));
        }
        writeListEntries(record, list, std::move(keptEntries), entry.where);
    }
    for (ListAdd const& add : entry.listAdds) {
        PatchList const& list = *add.list;
        // The existing entries are read and written back with the new ones behind them, so
        // additions come last, in the order given.
        std::vector<ListEntry> entries = readListEntries(record, list);
        for (std::vector<FieldValue> const& values : add.entries) {
            ListEntry made;
            for (FieldValue const& value : values) {
                auto const pattern = std::find(list.fields.begin(), list.fields.end(), value.name);
                made.fields.push_back(written(value.name, value, entry));
                // Pushed together with the field, so that both vectors keep one element per field.
                made.patterns.push_back(
                    pattern == list.fields.end() ? 0 : static_cast<std::size_t>(pattern - list.fields.begin()));
            }
            entries.push_back(std::move(made));
        }
        writeListEntries(record, list, std::move(entries), entry.where);
    }
}

void applyNameListEdit(datafile::DataFile& file, NameListEdit const& edit, ApplyContext& context) {
    // All removals come before the additions, so a name that is both removed and added ends up at
    // the end of the list.
    for (ListedName const& name : edit.remove) {
        std::size_t removed = 0;
        if (file.sectioned) {
            for (datafile::Record& record : file.records) {
                auto const end =
                    std::remove_if(record.fields.begin(), record.fields.end(),
                                   [&](datafile::Field const& f) { return datafile::sameName(f.value(), name.name); });
                // Counted before the erase, which makes `end` invalid. All fields whose value
                // matches are removed, so a name that stands in the file twice goes at once.
                removed += static_cast<std::size_t>(record.fields.end() - end);
                record.fields.erase(end, record.fields.end());
            }
            // A section left without fields names nothing any more and is dropped.
            std::erase_if(file.records, [](datafile::Record const& record) { return record.fields.empty(); });
        } else {
            removed =
                std::erase_if(file.lines, [&](std::string const& line) { return datafile::sameName(line, name.name); });
        }
        if (removed == 0) {
            context.errors.push_back(core::format("{}: {} has no '{}' to remove", sourceLabel(edit.source, name.line),
                                                  context.fileName, name.name));
        }
    }
    for (ListedName const& name : edit.add) {
        if (!file.sectioned) {
            // A plain line is only a string, so the source label is not kept for it.
            file.lines.push_back(name.name);
            continue;
        }
        // The new section follows the file's own field name, taken from its first field. If the
        // removals emptied the file, "Name" is used, and later additions pick that up from the
        // first one.
        std::string const fieldName = !file.records.empty() && !file.records.front().fields.empty()
                                          ? std::string(file.records.front().fields.front().name())
                                          : std::string("Name");
        std::string const label = sourceLabel(edit.source, name.line);
        datafile::Record record;
        datafile::Field field(fieldName, name.name, name.line);
        field.setChangedBy(label);
        record.fields.push_back(std::move(field));
        // The record has no line in the data file, so it gets 0, and addedBy tells where it came
        // from.
        record.line = 0;
        record.addedBy = label;
        file.records.push_back(std::move(record));
    }
}

}  // namespace vastrel::mods
