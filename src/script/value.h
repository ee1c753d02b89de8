#pragma once
// The one value type that crosses every boundary of the script runtime:
// engine to Python and back, engine functions, external bots (as JSON text),
// and the SDK's commands, snapshots and requests. Lists and maps live in
// shared storage, so copying even a whole state snapshot is one count
// increment; a holder that changes a list or map gets its own copy first.

#include "script/shared_storage.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vastrel::script {

// The deepest a list or map may stand below the value handed over (which is
// at depth 0), so at most 101 levels. The conversion into Python and the JSON
// reader share it: anything a script may return can also cross as JSON.
inline constexpr std::size_t kMaxValueDepth = 100;

// The kind number is the index of the alternative in Value's variant; the
// order is fixed because kind names and every switch over kinds rely on it.
// Not vastrel::script::port::ValueKind (script/port/bridge.h), which names
// the kinds of Python objects as the port reads them.
enum class ValueKind : std::size_t { Null = 0, Bool = 1, Int = 2, String = 3, List = 4, Map = 5 };

struct Entry;

// Integer types that fit a signed 64-bit number without a change of value;
// bool and the character types are not numbers here.
template <typename T>
concept ValueInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                       !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> &&
                       (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));

class Value {
public:
    using List = std::vector<Value>;
    using Map = std::vector<Entry>;

    Value() noexcept = default;
    Value(bool b) noexcept : content_(b) {}
    template <ValueInteger T>
    Value(T number) noexcept : content_(static_cast<std::int64_t>(number)) {}
    // Without these an unsigned 64-bit count, a character or a double would
    // quietly become a bool.
    template <typename T>
        requires((std::integral<T> || std::floating_point<T>) && !ValueInteger<T> && !std::same_as<T, bool>)
    Value(T) = delete;
    Value(std::string text) noexcept : content_(std::move(text)) {}
    Value(std::string_view text) : content_(std::string(text)) {}
    Value(char const* text) : content_(std::string(text)) {}
    Value(List items) : content_(std::in_place_index<4>, std::move(items)) {}
    Value(Map entries);

    [[nodiscard]] ValueKind kind() const noexcept { return static_cast<ValueKind>(content_.index()); }
    [[nodiscard]] bool isNull() const noexcept { return kind() == ValueKind::Null; }
    [[nodiscard]] bool isBool() const noexcept { return kind() == ValueKind::Bool; }
    [[nodiscard]] bool isInt() const noexcept { return kind() == ValueKind::Int; }
    [[nodiscard]] bool isString() const noexcept { return kind() == ValueKind::String; }
    [[nodiscard]] bool isList() const noexcept { return kind() == ValueKind::List; }
    [[nodiscard]] bool isMap() const noexcept { return kind() == ValueKind::Map; }

    // Read access to the content. Asking a value for a kind it is not is a
    // programming error and throws std::bad_variant_access.
    [[nodiscard]] bool asBool() const { return std::get<1>(content_); }
    [[nodiscard]] std::int64_t asInt() const { return std::get<2>(content_); }
    [[nodiscard]] std::string const& asString() const { return std::get<3>(content_); }
    [[nodiscard]] List const& list() const { return std::get<4>(content_).items(); }
    [[nodiscard]] Map const& map() const;

    // Write access; the storage is copied first when another value shares it.
    [[nodiscard]] List& mutableList() { return std::get<4>(content_).unsharedItems(); }
    [[nodiscard]] Map& mutableMap();

    // The value stored under `key` (compared byte for byte), or null when the
    // key is absent or this is not a map. The pointer stays valid until the
    // map storage is changed or freed.
    [[nodiscard]] Value const* find(std::string_view key) const noexcept;

    // Sets key = value in a map, keeping an existing key's place in the order
    // and appending a new key last. Throws std::bad_variant_access when this
    // is not a map.
    Value& set(std::string_view key, Value value);

    // 1 for this value plus the node count of every list element and map
    // entry's value (keys are not counted).
    [[nodiscard]] std::uint64_t nodeCount() const noexcept;

    // True when both are lists (or both maps) holding the very same storage.
    [[nodiscard]] bool sharesStorageWith(Value const& other) const noexcept;

private:
    std::variant<std::monostate, bool, std::int64_t, std::string, detail::SharedStorage<List>,
                 detail::SharedStorage<Map>>
        content_;
};

struct Entry {
    std::string key;
    Value value;
};

// Defined once Entry is complete: they make and copy vectors of entries.
inline Value::Value(Map entries) : content_(std::in_place_index<5>, std::move(entries)) {}
inline Value::Map const& Value::map() const { return std::get<5>(content_).items(); }
inline Value::Map& Value::mutableMap() { return std::get<5>(content_).unsharedItems(); }

// Deep equality: same kind and content; map entries must also be in the same
// order. An integer never equals a bool or a text.
[[nodiscard]] bool operator==(Value const& a, Value const& b) noexcept;
[[nodiscard]] bool operator==(Entry const& a, Entry const& b) noexcept;

// "null", "bool", "int", "string", "list", "map"; "?" for any other number.
[[nodiscard]] std::string_view kindName(std::size_t kind) noexcept;
[[nodiscard]] inline std::string_view kindName(ValueKind kind) noexcept {
    return kindName(static_cast<std::size_t>(kind));
}

}  // namespace vastrel::script
