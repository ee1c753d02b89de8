#pragma once
// The value forms every record of the codec is made of: ids, whole numbers
// checked against their field's width, true or false, text, names of
// enumerations and lists. Nothing is coerced from one form to another: a
// whole number is never a text, a flag or a name, and null is only an id's
// "none".
//
// Each form is a small object with `decode(value, context, target)` (true,
// or false with the first error recorded in the context) and
// `encode(target)` (never fails); the map reader and writer take a form per
// key, and `DefaultForm<T>` gives the one a field's type implies.

#include "game/model/ids.h"
#include "game/model/inline_list.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vastrel::sdk {

using script::Value;

// --- Ids: unsigned 32-bit, all bits set for none, null in a value. ---

enum class IdKind : std::uint8_t { Vehicle, Fleet, Object, System, Design, Empire, TechArea, Message };

// The words of "expected {} (or null)": "a vehicle id" ... "a message id".
[[nodiscard]] std::string_view idWords(IdKind kind) noexcept;

inline constexpr std::uint32_t kNoId = 0xFFFFFFFFU;

// Null gives none; a whole number 0 to 4294967294 the id; anything else,
// -1 and 4294967295 included, "expected {} (or null)".
bool decodeId(Value const& value, DecodeContext& context, IdKind kind, std::uint32_t& id);
// Null for none, else the unsigned number.
[[nodiscard]] Value idValue(std::uint32_t id);

bool decodeVehicleId(Value const& value, DecodeContext& context, game::VehicleId& id);
bool decodeFleetId(Value const& value, DecodeContext& context, game::FleetId& id);
bool decodeObjectId(Value const& value, DecodeContext& context, game::ObjectId& id);
bool decodeSystemId(Value const& value, DecodeContext& context, game::SystemId& id);
bool decodeEmpireId(Value const& value, DecodeContext& context, game::EmpireId& id);
bool decodeDesignId(Value const& value, DecodeContext& context, std::uint32_t& id);

// --- Whole numbers, by width. ---

// The number when `value` is a whole number from lowest to highest; else
// the range or kind message and false.
bool decodeWholeIn(Value const& value, DecodeContext& context, std::int64_t lowest, std::int64_t highest,
                   std::int64_t& number);

template <std::integral T>
    requires(!std::same_as<T, bool>)
bool decodeWhole(Value const& value, DecodeContext& context, T& target) {
    static_assert(sizeof(T) <= 4 || std::is_signed_v<T>, "64-bit fields are signed");
    std::int64_t number = 0;
    if (!decodeWholeIn(value, context, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), number))
        return false;
    target = static_cast<T>(number);
    return true;
}

bool decodeInt8(Value const& value, DecodeContext& context, std::int8_t& number);
bool decodeInt16(Value const& value, DecodeContext& context, std::int16_t& number);
bool decodeInt32(Value const& value, DecodeContext& context, std::int32_t& number);
bool decodeInt64(Value const& value, DecodeContext& context, std::int64_t& number);
bool decodeUint8(Value const& value, DecodeContext& context, std::uint8_t& number);
bool decodeUint16(Value const& value, DecodeContext& context, std::uint16_t& number);
bool decodeUint32(Value const& value, DecodeContext& context, std::uint32_t& number);

bool decodeBool(Value const& value, DecodeContext& context, bool& flag);
bool decodeText(Value const& value, DecodeContext& context, std::string& text);

// --- Names of enumerations. ---

// The snake_case names by value and the words of the messages: "expected
// {article} {words} name" and "'{text}' is not {article} {words}".
struct NameTable {
    std::span<std::string_view const> names;
    std::string_view article;
    std::string_view words;
};

// The value whose name equals `text` byte for byte, or the table's size.
[[nodiscard]] std::size_t findName(NameTable const& table, std::string_view text) noexcept;
// The name, or the whole number for a value past the table's end.
[[nodiscard]] Value nameValue(NameTable const& table, std::size_t value);
bool decodeName(Value const& value, DecodeContext& context, NameTable const& table, std::uint8_t& target);

// --- Forms. ---

template <IdKind Kind>
struct IdForm {
    bool decode(Value const& value, DecodeContext& context, std::uint32_t& id) const {
        return decodeId(value, context, Kind, id);
    }
    // Signed fields of the model hold the same 32 bits.
    bool decode(Value const& value, DecodeContext& context, std::int32_t& id) const {
        std::uint32_t read = 0;
        if (!decodeId(value, context, Kind, read)) return false;
        id = static_cast<std::int32_t>(read);
        return true;
    }
    template <typename Tag>
    bool decode(Value const& value, DecodeContext& context, Id<Tag>& id) const {
        return decode(value, context, id.value);
    }
    [[nodiscard]] Value encode(std::uint32_t id) const { return idValue(id); }
    [[nodiscard]] Value encode(std::int32_t id) const { return idValue(static_cast<std::uint32_t>(id)); }
    template <typename Tag>
    [[nodiscard]] Value encode(Id<Tag> id) const {
        return encode(id.value);
    }
};

inline constexpr IdForm<IdKind::Vehicle> kVehicleId{};
inline constexpr IdForm<IdKind::Fleet> kFleetId{};
inline constexpr IdForm<IdKind::Object> kObjectId{};
inline constexpr IdForm<IdKind::System> kSystemId{};
inline constexpr IdForm<IdKind::Design> kDesignId{};
inline constexpr IdForm<IdKind::Empire> kEmpireId{};
inline constexpr IdForm<IdKind::TechArea> kTechAreaId{};
inline constexpr IdForm<IdKind::Message> kMessageId{};

// A whole number of the target's width, written sign- or zero-extended.
struct WholeForm {
    template <typename T>
    bool decode(Value const& value, DecodeContext& context, T& number) const {
        return decodeWhole(value, context, number);
    }
    template <typename T>
    [[nodiscard]] Value encode(T number) const {
        return Value(number);
    }
};

// A whole number of the width of U held in a field of another type with the
// same bits (the model's signed fields that the interface gives unsigned).
template <std::integral U>
struct BitsAsForm {
    template <std::integral T>
    bool decode(Value const& value, DecodeContext& context, T& field) const {
        static_assert(sizeof(T) == sizeof(U));
        U read{};
        if (!decodeWhole(value, context, read)) return false;
        field = static_cast<T>(read);
        return true;
    }
    template <std::integral T>
    [[nodiscard]] Value encode(T field) const {
        return Value(static_cast<U>(field));
    }
};

struct BoolForm {
    bool decode(Value const& value, DecodeContext& context, bool& flag) const { return decodeBool(value, context, flag); }
    // The model keeps some flags as bytes (0 or 1).
    bool decode(Value const& value, DecodeContext& context, std::uint8_t& flag) const {
        bool read = false;
        if (!decodeBool(value, context, read)) return false;
        flag = read ? 1 : 0;
        return true;
    }
    [[nodiscard]] Value encode(bool flag) const { return Value(flag); }
    [[nodiscard]] Value encode(std::uint8_t flag) const { return Value(flag != 0); }
};
inline constexpr BoolForm kFlag{};

struct TextForm {
    bool decode(Value const& value, DecodeContext& context, std::string& text) const {
        return decodeText(value, context, text);
    }
    [[nodiscard]] Value encode(std::string const& text) const { return Value(text); }
};

struct NameForm {
    NameTable const* table;

    bool decode(Value const& value, DecodeContext& context, std::uint8_t& target) const {
        return decodeName(value, context, *table, target);
    }
    [[nodiscard]] Value encode(std::uint8_t target) const { return nameValue(*table, target); }
};

// The form a field's type implies; records specialise it beside their codec.
template <typename T>
struct FormFor;

template <typename T>
using DefaultForm = typename FormFor<T>::type;

template <typename Tag>
struct FormFor<Id<Tag>> {
    using type = IdForm<std::is_same_v<Tag, game::VehicleTag>  ? IdKind::Vehicle
                        : std::is_same_v<Tag, game::FleetTag>  ? IdKind::Fleet
                        : std::is_same_v<Tag, game::ObjectTag> ? IdKind::Object
                        : std::is_same_v<Tag, game::SystemTag> ? IdKind::System
                                                               : IdKind::Empire>;
    static_assert(std::is_same_v<Tag, game::VehicleTag> || std::is_same_v<Tag, game::FleetTag> ||
                  std::is_same_v<Tag, game::ObjectTag> || std::is_same_v<Tag, game::SystemTag> ||
                  std::is_same_v<Tag, game::EmpireTag>);
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct FormFor<T> {
    using type = WholeForm;
};

template <>
struct FormFor<bool> {
    using type = BoolForm;
};

template <>
struct FormFor<std::string> {
    using type = TextForm;
};

// A list of elements of one form, each decoded from a fresh default element
// under "[i]"; at most `maxCount` elements, refused before any is decoded
// with `tooMany(count)` when given.
template <typename ElementForm>
struct ListForm {
    ElementForm element{};
    std::size_t maxCount = std::numeric_limits<std::size_t>::max();
    std::string (*tooMany)(std::size_t count) = nullptr;

    template <typename T>
    bool decode(Value const& value, DecodeContext& context, std::vector<T>& out) const {
        return decodeList(value, context, out);
    }
    template <typename T, std::size_t N>
    bool decode(Value const& value, DecodeContext& context, game::InlineList<T, N>& out) const {
        return decodeList(value, context, out);
    }

    template <typename T>
    [[nodiscard]] Value encode(std::vector<T> const& items) const {
        return encodeList(items);
    }
    template <typename T, std::size_t N>
    [[nodiscard]] Value encode(game::InlineList<T, N> const& items) const {
        return encodeList(items);
    }

private:
    template <typename List, typename T = typename List::value_type>
    bool decodeList(Value const& value, DecodeContext& context, List& out) const {
        if (!value.isList()) return context.fail("expected a list");
        Value::List const& items = value.list();
        if (items.size() > maxCount) return context.fail(tooMany(items.size()));
        out.clear();
        out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto guard = context.enterIndex(i);
            T item{};
            if (!element.decode(items[i], context, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    template <typename List>
    [[nodiscard]] Value encodeList(List const& items) const {
        Value::List list;
        list.reserve(items.size());
        for (auto const& item : items) list.push_back(element.encode(item));
        return Value(std::move(list));
    }
};

template <typename ElementForm>
[[nodiscard]] constexpr ListForm<ElementForm> listOf(ElementForm element) {
    return ListForm<ElementForm>{element};
}

template <typename T>
struct FormFor<std::vector<T>> {
    using type = ListForm<DefaultForm<T>>;
};
template <typename T, std::size_t N>
struct FormFor<game::InlineList<T, N>> {
    using type = ListForm<DefaultForm<T>>;
};

// Exactly N elements.
template <typename ElementForm>
struct FixedListForm {
    ElementForm element{};

    template <typename T, std::size_t N>
    bool decode(Value const& value, DecodeContext& context, std::array<T, N>& out) const {
        if (!value.isList() || value.list().size() != N) return context.fail(expectedListOf(N));
        std::array<T, N> read = out;
        for (std::size_t i = 0; i < N; ++i) {
            auto guard = context.enterIndex(i);
            if (!element.decode(value.list()[i], context, read[i])) return false;
        }
        out = read;
        return true;
    }

    template <typename T, std::size_t N>
    [[nodiscard]] Value encode(std::array<T, N> const& items) const {
        Value::List list;
        list.reserve(N);
        for (T const& item : items) list.push_back(element.encode(item));
        return Value(std::move(list));
    }

    static std::string expectedListOf(std::size_t count);
};

template <typename ElementForm>
std::string FixedListForm<ElementForm>::expectedListOf(std::size_t count) {
    return "expected a list of " + std::to_string(count);
}

template <typename T, std::size_t N>
struct FormFor<std::array<T, N>> {
    using type = FixedListForm<DefaultForm<T>>;
};

// Given or not given: null (or an absent key) is "not given", any other
// value is decoded by the inner form from a fresh default.
template <typename InnerForm>
struct OptionalForm {
    InnerForm inner{};

    template <typename T>
    bool decode(Value const& value, DecodeContext& context, std::optional<T>& target) const {
        if (value.isNull()) {
            target.reset();
            return true;
        }
        T read{};
        if (!inner.decode(value, context, read)) return false;
        target = std::move(read);
        return true;
    }

    template <typename T>
    [[nodiscard]] Value encode(std::optional<T> const& target) const {
        if (!target) return Value();
        return inner.encode(*target);
    }
};

template <typename InnerForm>
[[nodiscard]] constexpr OptionalForm<InnerForm> optionalOf(InnerForm inner) {
    return OptionalForm<InnerForm>{inner};
}

template <typename T>
struct FormFor<std::optional<T>> {
    using type = OptionalForm<DefaultForm<T>>;
};

// Flags that a command changes only when given.
bool decodeOptionalFlag(Value const& value, DecodeContext& context, std::optional<bool>& flag);
[[nodiscard]] Value encodeOptionalFlag(std::optional<bool> flag);

}  // namespace vastrel::sdk
