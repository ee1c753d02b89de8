/*
 * Compares two views key by key and reports only what differs. Lists whose records all carry
 * whole-number identities are matched record by record; any other changed value is reported whole.
 * The identities are read first, and only when both lists yield them does the record comparison
 * run, which relies on each identity standing at the same index as its record.
 */
#include "sdk/views/view_difference.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Entry;
using script::Value;

// The pointer leads into the record and lasts no longer than it. An "id" that is present but null
// still counts as found, so "planet" is not tried.
Value const* identityOf(Value const& record) {
    if (!record.isMap()) return nullptr;
    if (Value const* id = record.find("id")) return id;
    return record.find("planet");
}

// The whole-number identities of every element, or nothing when one
// element is not an identified record.
std::optional<std::vector<std::int64_t>> identities(Value::List const& records) {
    std::vector<std::int64_t> ids;
    ids.reserve(records.size());
    for (Value const& record : records) {
        Value const* id = identityOf(record);
        // One unfit element gives up the whole list, because a partial set of identities would no
        // longer line up with the records. An empty list gives an empty set, not nothing.
        if (id == nullptr || !id->isInt()) return std::nullopt;
        ids.push_back(id->asInt());
    }
    return ids;
}

struct RecordChanges {
    Value::List changed;
    Value::List removed;
};

// Old records are found by identity through one index (the first of a
// repeated identity wins), so a list of n records costs n lookups.
RecordChanges compareRecords(Value::List const& oldList, std::vector<std::int64_t> const& oldIds,
                             Value::List const& newList, std::vector<std::int64_t> const& newIds) {
    // With old records 1 and 2 and new records 2 (altered) and 3, `changed` receives 2 and 3 and
    // `removed` receives the identity 1.
    std::unordered_map<std::int64_t, std::size_t> oldIndex;
    oldIndex.reserve(oldIds.size());
    for (std::size_t i = 0; i < oldIds.size(); ++i) oldIndex.emplace(oldIds[i], i);
    std::unordered_set<std::int64_t> const present(newIds.begin(), newIds.end());
    RecordChanges changes;
    for (std::size_t i = 0; i < newList.size(); ++i) {
        auto const found = oldIndex.find(newIds[i]);
        // The end test must come first, as `found` may be read only when the identity exists in
        // the old list.
        if (found == oldIndex.end() || !(oldList[found->second] == newList[i])) changes.changed.push_back(newList[i]);
    }
    for (std::size_t i = 0; i < oldList.size(); ++i)
        if (present.find(oldIds[i]) == present.end()) changes.removed.emplace_back(oldIds[i]);
    return changes;
}

}  // namespace

// Returns a copy of the identity whatever its type; only the list comparison insists on whole
// numbers.
std::optional<Value> recordIdentity(Value const& record) {
    Value const* id = identityOf(record);
    if (id == nullptr) return std::nullopt;
    return *id;
}

Value diffViews(Value const& oldView, Value const& newView) {
    if (!oldView.isMap() || !newView.isMap())
        return Value(Value::Map{Entry{"changed", newView}, Entry{"removed", Value(Value::Map{})}});
    Value::Map changed;
    Value::Map removed;
    for (Entry const& entry : newView.map()) {
        Value const* old = oldView.find(entry.key);
        if (old != nullptr && *old == entry.value) continue;
        if (old != nullptr && old->isList() && entry.value.isList()) {
            auto const oldIds = identities(old->list());
            // The new list is examined only when the old one qualified.
            auto const newIds = oldIds ? identities(entry.value.list()) : std::nullopt;
            if (oldIds && newIds) {
                RecordChanges changes = compareRecords(old->list(), *oldIds, entry.value.list(), *newIds);
                if (!changes.changed.empty()) changed.push_back(Entry{entry.key, Value(std::move(changes.changed))});
                if (!changes.removed.empty()) removed.push_back(Entry{entry.key, Value(std::move(changes.removed))});
                // Skips the whole-value fallback even when both lists came out empty. Records that
                // merely changed places make the lists unequal but leave no entry under either
                // key.
                continue;
            }
        }
        // Reached by keys new to the view, changed plain values and lists without usable
        // identities.
        changed.push_back(Entry{entry.key, entry.value});
    }
    return Value(Value::Map{Entry{"changed", Value(std::move(changed))}, Entry{"removed", Value(std::move(removed))}});
}

}  // namespace vastrel::sdk
