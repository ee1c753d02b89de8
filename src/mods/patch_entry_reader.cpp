/*
 * Turns one add, change or remove table of a patch into a PatchEntry. EntryReader looks each key
 * up in kKeys, refuses those that have no meaning for the operation, and lets readKey store the
 * others in the entry being built. Only when all keys are read does check judge them together, and
 * an entry that passes is moved into the context's edits. The free functions turn values into the
 * text a data file would hold and find the lists of a table, reporting what does not fit.
 */
#include "core/control_characters.h"
#include "core/format.h"
#include "datafile/names.h"
#include "mods/patch_reading.h"

#include <algorithm>
#include <array>

namespace vastrel::mods {

namespace {

using Kind = PatchValueKind;

// Both bounds fit std::int32_t, so the casts that follow the range checks keep the value.
constexpr std::int64_t kMaxRecordIndex = 999999;
constexpr std::int64_t kMaxListPosition = 99999;

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

enum class Key : std::uint8_t { Name, Match, Index, All, Set, Add, Remove, CopyFrom, After, Before, Cascade, Files };

// A key's word and the operations in which it has a meaning.
struct KeyRule {
    std::string_view word;
    Key key;
    bool add, change, remove;
};

// A new key needs a row here, the array's size, an enumerator of Key and a case in readKey. The
// flags stand for add, change and remove in that order: "copy_from" is for add alone, "cascade"
// for remove alone. That "files" also needs an AI table is not in these rows; run checks it.
constexpr std::array<KeyRule, 12> kKeys{{
    {"name", Key::Name, true, true, true},
    {"match", Key::Match, false, true, true},
    {"index", Key::Index, false, true, true},
    {"all", Key::All, false, true, true},
    {"set", Key::Set, true, true, false},
    {"add", Key::Add, true, true, false},
    {"remove", Key::Remove, true, true, false},
    {"copy_from", Key::CopyFrom, true, false, false},
    {"after", Key::After, true, false, false},
    {"before", Key::Before, true, false, false},
    {"cascade", Key::Cascade, false, false, true},
    {"files", Key::Files, true, true, true},
}};

bool allows(KeyRule const& rule, PatchOp op) {
    switch (op) {
        case PatchOp::Add: return rule.add;
        case PatchOp::Change: return rule.change;
        case PatchOp::Remove: return rule.remove;
    }
    return false;
}

// The pattern of a list entry's field whose label is the key.
std::string_view const* entryField(PatchContext const& context, PatchList const& list, std::string_view listName,
                                   std::string_view key, std::int32_t line) {
    // The pattern, not the key as written, is what the callers store. The pointer leads into
    // `list.fields`, so it is good only as long as the list is.
    for (std::string_view const& pattern : list.fields) {
        if (datafile::sameName(patternLabel(pattern), key)) return &pattern;
    }
    context.report(line, core::format("'{}' is not a field of an entry of {} ({})", shown(key), shown(listName),
                                      listFieldNames(list)));
    return nullptr;
}

// Lines count from 1, so 0 or less means unknown: lineOr(0, 12) is 12 and lineOr(15, 12) is 15.
std::int32_t lineOr(std::int32_t line, std::int32_t fallback) { return line > 0 ? line : fallback; }

// Reads a single entry and is then used up, as run moves the entry out. It holds references to the
// context, table and value, which must outlive it.
class EntryReader {
public:
    EntryReader(PatchContext const& context, PatchTable const& table, PatchOp op, PatchValue const& value)
        : context_(context), table_(table), op_(op), value_(value) {
        entry_.op = op;
        entry_.table = &table;
        entry_.source = context.source;
        // `where` keeps the line of the entry's table, even if run later lowers `line` to that of
        // one of its keys.
        entry_.where = sourceLabel(context.source, value.line);
        entry_.line = value.line;
        label_ = core::format("{}.{}", table.name, opWord(op));
    }

    // A reported key does not by itself drop the entry; only a problem found by check does.
    // Reading therefore goes on through the remaining keys, and their problems are reported in the
    // same pass.
    void run() {
        for (auto const& member : value_.entries) {
            std::string const& key = member.first;
            PatchValue const& v = member.second;
            if (entry_.line == 0 || (v.line > 0 && v.line < entry_.line)) entry_.line = v.line;
            auto const rule = std::find_if(kKeys.begin(), kKeys.end(), [&](KeyRule const& r) { return r.word == key; });
            if (rule == kKeys.end()) {
                context_.report(v.line, core::format("unknown key '{}' in {}", shown(key), label_));
                continue;
            }
            // The row of "files" allows all three operations, so a table that is not an AI table
            // has to be refused here.
            if (!allows(*rule, op_) || (rule->key == Key::Files && !table_.ai)) {
                context_.report(v.line, core::format("'{}' has no meaning in {}", key, label_));
                continue;
            }
            readKey(rule->key, v);
        }
        // Must follow the loop, since it judges which keys are present together. Its problem is
        // reported at the table's own line, as it belongs to no single key.
        if (std::optional<std::string> const problem = check()) {
            context_.report(value_.line, *problem);
            return;
        }
        // Alternative 0 of PatchEdit is PatchEntry. `entry_` is moved from after this, so run may
        // be called only once.
        context_.patches.edits.emplace_back(std::in_place_index<0>, std::move(entry_));
    }

private:
    // Whether records can be chosen by name: the table must hold several records and have a key
    // field. A table of one record counts as nameless.
    bool hasNames() const { return !table_.keyField.empty() && table_.kind == PatchTableKind::Records; }

    // A value of the wrong kind is reported and leaves its field at the default, which check then
    // sees as not given. So name = 5 in an add to a table with names brings a second report that
    // the name is missing.
    void readKey(Key key, PatchValue const& v) {
        switch (key) {
            case Key::Name:
                if (expectKind(context_, v, Kind::Text, "'name'")) {
                    // The same word names the new record in an add, but chooses an existing one in
                    // a change or remove.
                    if (op_ == PatchOp::Add) {
                        entry_.newName = v.text;
                    } else {
                        entry_.selector.name = v.text;
                    }
                }
                break;
            case Key::Match: entry_.selector.match = readFieldValues(context_, v, "'match'"); break;
            case Key::Index:
                // 0 is the selector's mark for no index, so positions start at 1. The upper bound
                // is tested before the cast narrows the 64-bit number.
                if (v.kind == Kind::Integer && v.integer >= 1 && v.integer <= kMaxRecordIndex) {
                    entry_.selector.index = static_cast<std::int32_t>(v.integer);
                } else {
                    context_.report(v.line, "'index' should be a record's position, a whole number from 1");
                }
                break;
            case Key::All:
                if (v.kind == Kind::Bool) {
                    entry_.selector.all = v.boolean;
                } else {
                    context_.report(v.line, "'all' should be true or false");
                }
                break;
            case Key::Set: entry_.set = readFieldValues(context_, v, "'set'"); break;
            case Key::Add: readListAdds(v); break;
            case Key::Remove: readListRemoves(v); break;
            case Key::CopyFrom:
                if (v.kind == Kind::Integer && v.integer >= 1 && v.integer <= kMaxRecordIndex) {
                    // A position leaves the name unset, and a name leaves the index at 0, so
                    // exactly one of them tells which record to copy.
                    entry_.copyFrom = RecordSelector{std::nullopt, {}, static_cast<std::int32_t>(v.integer), false};
                } else if (v.kind == Kind::Text) {
                    entry_.copyFrom = RecordSelector{v.text, {}, 0, false};
                } else {
                    context_.report(
                        v.line, "'copy_from' should be the name of a record (or its position, a whole number from 1)");
                }
                break;
            case Key::After:
                if (expectKind(context_, v, Kind::Text, "'after'")) entry_.after = v.text;
                break;
            case Key::Before:
                if (expectKind(context_, v, Kind::Text, "'before'")) entry_.before = v.text;
                break;
            case Key::Cascade:
                if (v.kind == Kind::Bool) {
                    entry_.cascade = v.boolean;
                } else {
                    context_.report(v.line, "'cascade' should be true or false");
                }
                break;
            case Key::Files: readFiles(v); break;
        }
    }

    // Reads a table of lists, each holding tables of fields. A bad list or entry is skipped by
    // itself and the others are still read.
    void readListAdds(PatchValue const& v) {
        if (!expectKind(context_, v, Kind::Table, "'add'")) return;
        for (auto const& [listName, listValue] : v.entries) {
            PatchList const* list = findPatchList(context_, table_, listName, listValue);
            if (list == nullptr) continue;
            if (!expectKind(context_, listValue, Kind::List, core::format("add.{}", listName))) continue;
            ListAdd adds{list, {}, listValue.line};
            // `keyField` is a position in the list's `fields`, and the pattern found there is the
            // field that identifies an entry.
            std::string_view const keyPattern = list->fields[list->keyField];
            for (PatchValue const& item : listValue.items) {
                if (!expectKind(context_, item, Kind::Table, core::format("an entry of {}", listName))) continue;
                std::vector<FieldValue> fields;
                bool namedKey = false;
                for (auto const& [fieldKey, fieldValue] : item.entries) {
                    std::int32_t const line = lineOr(fieldValue.line, item.line);
                    std::string_view const* pattern = entryField(context_, *list, listName, fieldKey, line);
                    if (pattern == nullptr) continue;
                    if (*pattern == keyPattern) namedKey = true;
                    if (std::optional<std::string> text = fieldValueText(context_, fieldValue, fieldKey)) {
                        fields.push_back(FieldValue{std::string(*pattern), std::move(*text), line});
                    }
                }
                // An entry that never mentions its key field is reported and dropped, while the
                // rest of the list is kept.
                if (namedKey) {
                    adds.entries.push_back(std::move(fields));
                } else {
                    context_.report(item.line, core::format("an entry of {} needs '{}'", shown(listName),
                                                            patternLabel(keyPattern)));
                }
            }
            // Keeps the rule that a ListAdd has at least one entry: when all were refused, the
            // list is left out.
            if (!adds.entries.empty()) entry_.listAdds.push_back(std::move(adds));
        }
    }

    // An item may be written in three ways: 3 is the third entry, a text is the value of the key
    // field, and a table gives the fields to look for.
    void readListRemoves(PatchValue const& v) {
        if (!expectKind(context_, v, Kind::Table, "'remove'")) return;
        for (auto const& [listName, listValue] : v.entries) {
            PatchList const* list = findPatchList(context_, table_, listName, listValue);
            if (list == nullptr) continue;
            if (!expectKind(context_, listValue, Kind::List, core::format("remove.{}", listName))) continue;
            ListRemove removes{list, {}};
            std::string_view const keyPattern = list->fields[list->keyField];
            for (PatchValue const& item : listValue.items) {
                ListEntryRef ref;
                ref.line = item.line;
                // A whole number out of range, such as 0, matches none of the branches and reaches
                // the last one, which reports it.
                if (item.kind == Kind::Integer && item.integer >= 1 && item.integer <= kMaxListPosition) {
                    ref.position = static_cast<std::int32_t>(item.integer);
                } else if (item.kind == Kind::Text) {
                    // Short for a table that holds just the key field, so both spellings give a
                    // reference of the same form.
                    ref.fields.push_back(FieldValue{std::string(keyPattern), item.text, item.line});
                } else if (item.kind == Kind::Table) {
                    for (auto const& [fieldKey, fieldValue] : item.entries) {
                        std::int32_t const line = lineOr(fieldValue.line, item.line);
                        std::string_view const* pattern = entryField(context_, *list, listName, fieldKey, line);
                        if (pattern == nullptr) continue;
                        if (std::optional<std::string> text = fieldValueText(context_, fieldValue, fieldKey)) {
                            ref.fields.push_back(FieldValue{std::string(*pattern), std::move(*text), fieldValue.line});
                        }
                    }
                    // Without a field or a position the reference would point at no entry.
                    if (ref.fields.empty()) continue;
                } else {
                    context_.report(item.line, core::format("an entry to remove from {} is its '{}' (text), its "
                                                            "position (a number from 1) or a table of its fields",
                                                            shown(listName), patternLabel(keyPattern)));
                    continue;
                }
                removes.items.push_back(std::move(ref));
            }
            // Added even when it has no items, unlike the lists of readListAdds. A change whose
            // one instruction is an empty remove list therefore passes the test in check for an
            // entry that changes nothing.
            entry_.listRemoves.push_back(std::move(removes));
        }
    }

    void readFiles(PatchValue const& v) {
        constexpr std::string_view kNotText =
            "'files' names files as \"default\", \"race:<folder>\" or \"style:<folder>\"";
        // A single text is handled as a list of one, so both forms pass the same tests below.
        std::vector<PatchValue const*> items;
        if (v.kind == Kind::Text) {
            items.push_back(&v);
        } else if (v.kind == Kind::List) {
            for (PatchValue const& item : v.items) items.push_back(&item);
        } else {
            // Silently this would widen the entry to every file of the table.
            context_.report(v.line, kNotText);
            return;
        }
        for (PatchValue const* item : items) {
            if (item->kind != Kind::Text) {
                context_.report(item->line, kNotText);
                continue;
            }
            std::string const& text = item->text;
            // Adds nothing, because an empty `files` already stands for every file of the table.
            if (text == "all") continue;
            // The lengths demand at least one character after the prefix: "race:" has 5, so 6 are
            // needed, and "style:" has 6, so 7 are needed. Whether the folder exists is not asked
            // here.
            bool const accepted = text == "default" || (text.size() >= 6 && text.starts_with("race:")) ||
                                  (text.size() >= 7 && text.starts_with("style:"));
            if (!accepted) {
                context_.report(
                    item->line,
                    core::format("files = '{}': write \"default\", \"race:<folder>\", \"style:<folder>\" or "
                                 "\"all\"",
                                 shown(text)));
                continue;
            }
            entry_.files.push_back(text);
        }
    }

    // Gives the first problem that makes the entry unusable, or nothing when it may be kept. What
    // the table can hold is tested before what the entry leaves out, so the message names the more
    // basic problem.
    std::optional<std::string> check() const {
        std::string_view const table = table_.name;
        if (op_ != PatchOp::Add) {
            if (op_ == PatchOp::Remove && table_.kind == PatchTableKind::SingleRecord) {
                return core::format("{} holds one record: it cannot be removed", table);
            }
            // Also refuses a name for a table of one record, as hasNames is false for it.
            if ((table_.kind != PatchTableKind::Records || entry_.selector.name) && entry_.selector.name &&
                !hasNames()) {
                return core::format("{}'s records have no name: choose with match = {{...}} or index = N", table);
            }
            // In a table of several records something must choose: a name, a position or at least
            // one field to match. An empty match table counts as none. A table of one record
            // passes without a selector, since there is nothing to choose between.
            if (table_.kind == PatchTableKind::Records && !entry_.selector.name && entry_.selector.match.empty() &&
                entry_.selector.index == 0) {
                // Suggests a name only where the table's records have one.
                if (hasNames())
                    return core::format("{} needs the record's name (or match = {{...}} or index = N)", label_);
                return core::format("{} needs match = {{...}} or index = N ({}'s records have no name)", label_, table);
            }
            // Asked of a change alone, as a remove needs no more than its selector.
            if (op_ == PatchOp::Change && entry_.set.empty() && entry_.listAdds.empty() && entry_.listRemoves.empty()) {
                return core::format("{} changes nothing (give set, add or remove)", label_);
            }
            return std::nullopt;
        }
        if (table_.kind == PatchTableKind::SingleRecord) {
            return core::format("{} holds one record: change it instead", table);
        }
        // From here on the entry is an add to a table of several records. Without a key field the
        // new record cannot take a name, and a record to copy can be given only by its position.
        if (!hasNames()) {
            if (!entry_.newName.empty()) {
                return core::format("{}'s records have no name: give the new one's fields with set", table);
            }
            if (entry_.copyFrom && entry_.copyFrom->name) {
                return core::format("{}'s records have no name: copy_from takes a position", table);
            }
        } else if (entry_.newName.empty()) {
            return core::format("{} needs a name (the new record's '{}')", label_, table_.keyField);
        }
        if (!entry_.after.empty() && !entry_.before.empty()) return std::string("give 'after' or 'before', not both");
        // Both places are given as the name of another record, which a table without names cannot
        // look up.
        if ((!entry_.after.empty() || !entry_.before.empty()) && !hasNames()) {
            return core::format("{}'s records have no name to place it after", table);
        }
        return std::nullopt;
    }

    PatchContext const& context_;
    PatchTable const& table_;
    PatchOp op_;
    PatchValue const& value_;
    PatchEntry entry_;
    std::string label_;
};

}  // namespace

// Fields keep the order of the table's entries and their keys as written. A value that has no text
// form is reported and left out, and a value that is not a table gives an empty result.
std::vector<FieldValue> readFieldValues(PatchContext const& context, PatchValue const& value, std::string_view what) {
    std::vector<FieldValue> fields;
    if (!expectKind(context, value, Kind::Table, what)) return fields;
    for (auto const& [key, v] : value.entries) {
        if (std::optional<std::string> text = fieldValueText(context, v, key)) {
            fields.push_back(FieldValue{key, std::move(*text), lineOr(v.line, value.line)});
        }
    }
    return fields;
}

// Gives the value as a data file writes it: 12 becomes "12" and true becomes "True". Lists and
// tables have no such form and fall to the default.
std::optional<std::string> fieldValueText(PatchContext const& context, PatchValue const& value, std::string_view key) {
    switch (value.kind) {
        case Kind::Text: return value.text;
        case Kind::Integer: return core::format("{}", value.integer);
        case Kind::Bool: return std::string(value.boolean ? "True" : "False");
        default:
            context.report(value.line, core::format("'{}' should be text, a whole number or true/false, not {}",
                                                    shown(key), kindName(value)));
            return std::nullopt;
    }
}

// The result points into `table`. A null result has already been reported, so the callers just
// skip the list.
PatchList const* findPatchList(PatchContext const& context, PatchTable const& table, std::string_view listName,
                               PatchValue const& value) {
    if (PatchList const* list = table.findList(listName)) return list;
    // A table without lists gets its own message, as there would be no names to offer in the other
    // one.
    if (table.lists.empty()) {
        context.report(value.line,
                       core::format("{} has no lists to add to or remove from (set its fields with set)", table.name));
    } else {
        std::string names;
        for (PatchList const& list : table.lists) {
            if (!names.empty()) names += ", ";
            names += list.name;
        }
        context.report(value.line,
                       core::format("{} has no list '{}' (its lists: {})", table.name, shown(listName), names));
    }
    return nullptr;
}

// Gives the labels rather than the patterns, each in quotes and parted by commas, as in 'A', 'B',
// for use in messages.
std::string listFieldNames(PatchList const& list) {
    std::string names;
    for (std::string_view const pattern : list.fields) {
        if (!names.empty()) names += ", ";
        names += "'" + patternLabel(pattern) + "'";
    }
    return names;
}

// A fresh reader for each entry, so nothing read for one carries over to the next.
void readPatchEntry(PatchContext const& context, PatchTable const& table, PatchOp op, PatchValue const& entry) {
    EntryReader(context, table, op, entry).run();
}

}  // namespace vastrel::mods
