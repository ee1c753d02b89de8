/*
 * Checks script values against the form a field expects and writes fields back as values. A decode
 * function sets its target only once the value has passed; otherwise it records a message through
 * the context and returns false. The functions for single id kinds and number widths forward to
 * the shared forms and templates of the header, which end in `decodeId` and `decodeWholeIn`, so
 * limits and messages are kept in one place.
 */
#include "sdk/codec/value_forms.h"

#include "core/format.h"

namespace vastrel::sdk {
std::string_view idWords(IdKind kind) noexcept {
    switch (kind) {
        case IdKind::Vehicle: return "a vehicle id";
        case IdKind::Fleet: return "a fleet id";
        case IdKind::Object: return "an object id";
        case IdKind::System: return "a system id";
        case IdKind::Design: return "a design id";
        case IdKind::Empire: return "an empire id";
        case IdKind::TechArea: return "a tech area id";
        case IdKind::Message: return "a message id";
    }
    // Reached only by a number that matches no enumerator.
    return "an id";
}

bool decodeId(Value const& value, DecodeContext& context, IdKind kind, std::uint32_t& id) {
    if (value.isNull()) {
        id = kNoId;
        return true;
    }
    // Taken as an unsigned 64-bit number, every negative number is too large.
    if (value.isInt() && static_cast<std::uint64_t>(value.asInt()) < kNoId) {
        // The check above leaves 0 to 4294967294, so the narrowing loses nothing.
        id = static_cast<std::uint32_t>(value.asInt());
        return true;
    }
    return context.fail(core::format("expected {} (or null)", idWords(kind)));
}

// A signed field holding -1 arrives here from `IdForm` as 4294967295, which is `kNoId`, and so
// becomes null.
Value idValue(std::uint32_t id) {
    if (id == kNoId) return Value();
    return Value(id);
}

bool decodeVehicleId(Value const& value, DecodeContext& context, game::VehicleId& id) {
    return kVehicleId.decode(value, context, id);
}
bool decodeFleetId(Value const& value, DecodeContext& context, game::FleetId& id) {
    return kFleetId.decode(value, context, id);
}
bool decodeObjectId(Value const& value, DecodeContext& context, game::ObjectId& id) {
    return kObjectId.decode(value, context, id);
}
bool decodeSystemId(Value const& value, DecodeContext& context, game::SystemId& id) {
    return kSystemId.decode(value, context, id);
}
bool decodeEmpireId(Value const& value, DecodeContext& context, game::EmpireId& id) {
    return kEmpireId.decode(value, context, id);
}
// A design id is a bare 32-bit number here, without a tagged id type of its own, so the compiler
// cannot tell it from other numbers.
bool decodeDesignId(Value const& value, DecodeContext& context, std::uint32_t& id) {
    return kDesignId.decode(value, context, id);
}

// Both ends are allowed. For an unsigned byte 0 and 255 pass, while 256 gives "256 is out of range
// (0 to 255)".
bool decodeWholeIn(Value const& value, DecodeContext& context, std::int64_t lowest, std::int64_t highest,
                   std::int64_t& number) {
    if (!value.isInt()) return context.fail("expected a whole number");
    std::int64_t const given = value.asInt();
    if (given < lowest || given > highest)
        return context.fail(core::format("{} is out of range ({} to {})", given, lowest, highest));
    number = given;
    return true;
}

// `decodeWhole` takes the limits from the target's type, here -128 to 127, so changing a
// parameter's type changes what is accepted.
bool decodeInt8(Value const& value, DecodeContext& context, std::int8_t& number) {
    return decodeWhole(value, context, number);
}
bool decodeInt16(Value const& value, DecodeContext& context, std::int16_t& number) {
    return decodeWhole(value, context, number);
}
bool decodeInt32(Value const& value, DecodeContext& context, std::int32_t& number) {
    return decodeWhole(value, context, number);
}
// The limits span the whole 64-bit range, so only a value that is not a whole number can fail.
bool decodeInt64(Value const& value, DecodeContext& context, std::int64_t& number) {
    return decodeWhole(value, context, number);
}
bool decodeUint8(Value const& value, DecodeContext& context, std::uint8_t& number) {
    return decodeWhole(value, context, number);
}
bool decodeUint16(Value const& value, DecodeContext& context, std::uint16_t& number) {
    return decodeWhole(value, context, number);
}
// Unlike `decodeId`, this accepts 4294967295 as an ordinary number and refuses null.
bool decodeUint32(Value const& value, DecodeContext& context, std::uint32_t& number) {
    return decodeWhole(value, context, number);
}

bool decodeBool(Value const& value, DecodeContext& context, bool& flag) {
    if (!value.isBool()) return context.fail("expected true or false");
    flag = value.asBool();
    return true;
}

// Null clears the flag to "not given", which differs from a given false: a command can then leave
// the setting alone or switch it off.
bool decodeOptionalFlag(Value const& value, DecodeContext& context, std::optional<bool>& flag) {
    return OptionalForm<BoolForm>{}.decode(value, context, flag);
}

Value encodeOptionalFlag(std::optional<bool> flag) { return OptionalForm<BoolForm>{}.encode(flag); }

bool decodeText(Value const& value, DecodeContext& context, std::string& text) {
    if (!value.isString()) return context.fail("expected text");
    text = value.asString();
    return true;
}

// Scans from the front, so the first of two equal names would win. The comparison is
// case-sensitive, and an empty table returns 0, which is also its size.
std::size_t findName(NameTable const& table, std::string_view text) noexcept {
    for (std::size_t i = 0; i < table.names.size(); ++i)
        if (table.names[i] == text) return i;
    return table.names.size();
}

// With three names, 2 gives the third name and 3 gives the number 3, so encoding has a result even
// for an unknown value. `decodeName` takes only text and refuses such a number.
Value nameValue(NameTable const& table, std::size_t value) {
    if (value < table.names.size()) return Value(table.names[value]);
    return Value(static_cast<std::int64_t>(value));
}

bool decodeName(Value const& value, DecodeContext& context, NameTable const& table, std::uint8_t& target) {
    if (!value.isString()) return context.fail(core::format("expected {} {} name", table.article, table.words));
    std::size_t const found = findName(table, value.asString());
    if (found == table.names.size())
        return context.fail(core::format("'{}' is not {} {}", value.asString(), table.article, table.words));
    // The position becomes the stored byte, so a table may hold at most 256 names, in the order of
    // the enumeration's values.
    target = static_cast<std::uint8_t>(found);
    return true;
}

}  // namespace vastrel::sdk
