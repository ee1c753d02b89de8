/*
 * Does the work on Value's lists and maps: lookup and update by key, node counting and deep
 * comparison. A map is a vector of entries, so lookup and update both scan from the front and stop
 * at the first matching key. Reads use the storage as it is, shared or not, while set goes through
 * mutableMap and so changes this value alone. Comparison recurses through the elements unless both
 * sides hold the same storage.
 */
#include "script/value.h"

#include <array>

namespace vastrel::script {

Value const* Value::find(std::string_view key) const noexcept {
    if (!isMap()) return nullptr;
    for (Entry const& entry : map())
        if (entry.key == key) return &entry.value;
    return nullptr;
}

Value& Value::set(std::string_view key, Value value) {
    Map& entries = mutableMap();
    for (Entry& entry : entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return entry.value;
        }
    }
    entries.push_back(Entry{std::string(key), std::move(value)});
    // The reference points into the entry vector, so a later set that appends a key may leave it
    // dangling.
    return entries.back().value;
}

std::uint64_t Value::nodeCount() const noexcept {
    std::uint64_t count = 1;
    if (isList()) {
        for (Value const& element : list()) count += element.nodeCount();
    } else if (isMap()) {
        for (Entry const& entry : map()) count += entry.value.nodeCount();
    }
    return count;
}

bool Value::sharesStorageWith(Value const& other) const noexcept {
    // With equal indexes, the std::get calls below ask both sides for the alternative they hold
    // and cannot throw out of this noexcept function.
    if (content_.index() != other.content_.index()) return false;
    if (isList()) return std::get<4>(content_).sameStorage(std::get<4>(other.content_));
    if (isMap()) return std::get<5>(content_).sameStorage(std::get<5>(other.content_));
    return false;
}

bool operator==(Value const& a, Value const& b) noexcept {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case ValueKind::Null:
        return true;
    case ValueKind::Bool:
        return a.asBool() == b.asBool();
    case ValueKind::Int:
        return a.asInt() == b.asInt();
    case ValueKind::String:
        return a.asString() == b.asString();
    case ValueKind::List:
        // Copies share storage, so comparing a value with its copy is free.
        return a.sharesStorageWith(b) || a.list() == b.list();
    case ValueKind::Map:
        return a.sharesStorageWith(b) || a.map() == b.map();
    }
    return false;
}

bool operator==(Entry const& a, Entry const& b) noexcept { return a.key == b.key && a.value == b.value; }

std::string_view kindName(std::size_t kind) noexcept {
    static constexpr std::array<std::string_view, 6> names = {"null", "bool", "int", "string", "list", "map"};
    return kind < names.size() ? names[kind] : "?";
}

}  // namespace vastrel::script
