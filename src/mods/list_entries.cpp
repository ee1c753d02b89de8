/*
 * Turns a record's numbered fields into a list of entries and back, so that a list can be edited
 * by whole entries. Reading groups copies of the fields by number and notes which pattern each one
 * matched. Writing drops the old list fields, numbers the entries anew from 1 and uses the noted
 * patterns to rebuild the names.
 */
#include "core/format.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "mods/record_edits.h"

#include <algorithm>
#include <set>

namespace vastrel::mods {

namespace {

// More entries than this no list of the data set holds; a count from a
// file is held to it.
constexpr std::int64_t kMaxEntries = 10000;

// The first pattern the field's name matches, with its number.
std::optional<std::pair<std::size_t, std::int32_t>> patternOf(PatchList const& list, std::string_view name) {
    for (std::size_t i = 0; i < list.fields.size(); ++i) {
        FieldMatch const match = matchFieldPattern(name, list.fields[i]);
        if (match.matched) return std::pair{i, match.number};
    }
    return std::nullopt;
}

// The number is not looked at, so fields beyond the count belong to the list too and go when it is
// written back.
bool belongsToList(PatchList const& list, std::string_view name) {
    if (!list.countField.empty() && datafile::sameName(name, list.countField)) return true;
    return std::any_of(list.fields.begin(), list.fields.end(),
                       [&](std::string_view pattern) { return matchFieldPattern(name, pattern).matched; });
}

}  // namespace

std::vector<ListEntry> readListEntries(datafile::Record const& record, PatchList const& list) {
    std::int64_t count = 0;
    if (!list.countField.empty()) {
        if (datafile::Field const* field = record.find(list.countField)) {
            // A count that is missing, unreadable or negative gives no entries, and 20000 is cut
            // to 10000, which bounds the allocation below.
            count = std::clamp<std::int64_t>(datafile::parseInteger(field->value()).value_or(0), 0, kMaxEntries);
        }
    } else {
        // One pass for the numbers present, then the unbroken run from 1.
        std::set<std::int32_t> present;
        // With the numbers 1, 2 and 4 present the count ends at 2, and the fields of 4 join no
        // entry.
        for (datafile::Field const& field : record.fields) {
            for (std::string_view const pattern : list.fields) {
                FieldMatch const match = matchFieldPattern(field.name(), pattern);
                if (match.matched) present.insert(match.number);
            }
        }
        while (count < kMaxEntries && present.contains(static_cast<std::int32_t>(count + 1))) ++count;
    }
    // Sized by the count: 3 with fields only for 1 and 3 leaves an empty second entry, so
    // positions still match numbers.
    std::vector<ListEntry> entries(static_cast<std::size_t>(count));
    for (datafile::Field const& field : record.fields) {
        std::optional<std::pair<std::size_t, std::int32_t>> const found = patternOf(list, field.name());
        if (!found || found->second < 1 || found->second > count) continue;
        ListEntry& entry = entries[static_cast<std::size_t>(found->second - 1)];
        entry.fields.push_back(field);
        entry.patterns.push_back(found->first);
    }
    return entries;
}

void writeListEntries(datafile::Record& record, PatchList const& list, std::vector<ListEntry> entries,
                      std::string const& where) {
    std::vector<datafile::Field> kept;
    std::optional<std::size_t> insertAt;
    kept.reserve(record.fields.size());
    for (datafile::Field& field : record.fields) {
        if (belongsToList(list, field.name())) {
            // A position among the kept fields: for A, X1, X2, B it is 1, and the new block goes
            // between A and B.
            if (!insertAt) insertAt = kept.size();
            continue;
        }
        kept.push_back(std::move(field));
    }
    std::vector<datafile::Field> made;
    if (!list.countField.empty()) {
        datafile::Field count(list.countField, core::format("{}", entries.size()), 0);
        count.setChangedBy(where);
        made.push_back(std::move(count));
    }
    for (std::size_t number = 1; number <= entries.size(); ++number) {
        ListEntry& entry = entries[number - 1];
        for (std::size_t i = 0; i < entry.fields.size(); ++i) {
            datafile::Field field = std::move(entry.fields[i]);
            // A field without a noted pattern takes the list's first one.
            std::size_t const pattern = i < entry.patterns.size() ? entry.patterns[i] : 0;
            // If the second of three entries was removed, the fields of the old third are renamed
            // to number 2 here.
            field.rename(fieldNameAt(list.fields[pattern], static_cast<std::int64_t>(number)));
            made.push_back(std::move(field));
        }
    }
    // A record that had no field of the list gets the block at its end.
    std::size_t const at = insertAt.value_or(kept.size());
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(made.begin()),
                std::make_move_iterator(made.end()));
    record.fields = std::move(kept);
}

}  // namespace vastrel::mods
