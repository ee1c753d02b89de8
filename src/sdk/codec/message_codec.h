#pragma once
// Diplomatic messages and the package items they offer and request, with
// the script names of message types, treaties and package item kinds. One
// message map serves the send_message command, the view's messages and the
// rules engine's events.

#include "game/model/message.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// "general" ... "refuse_demand", by MessageType value (35).
[[nodiscard]] NameTable const& messageTypeNames() noexcept;
// "war" ... "partnership", by Treaty value (10).
[[nodiscard]] NameTable const& treatyNames() noexcept;
// "resources" ... "system", by PackageItemKind value (8): the diplomacy
// code's own names.
[[nodiscard]] NameTable const& packageItemKindNames() noexcept;

[[nodiscard]] std::optional<std::uint8_t> treatyFromName(std::string_view text) noexcept;
[[nodiscard]] std::optional<std::uint8_t> packageItemKindFromName(std::string_view text) noexcept;

bool decodeMessageType(Value const& value, DecodeContext& context, std::uint8_t& type);
bool decodeTreaty(Value const& value, DecodeContext& context, std::uint8_t& treaty);
bool decodePackageItemKind(Value const& value, DecodeContext& context, std::uint8_t& kind);

// The 17-key message map; ids of none as null, enumerations past their
// tables as whole numbers (which do not decode back).
[[nodiscard]] Value encodeMessage(game::Message const& message);
// Absent keys keep the message's values (a new message for send_message).
bool decodeMessage(Value const& value, DecodeContext& context, game::Message& message);

// A list of 8-key package item maps.
[[nodiscard]] Value encodePackage(std::vector<game::PackageItem> const& items);
bool decodePackage(Value const& value, DecodeContext& context, std::vector<game::PackageItem>& items);

[[nodiscard]] Value encodePackageItem(game::PackageItem const& item);
bool decodePackageItem(Value const& value, DecodeContext& context, game::PackageItem& item);

struct MessageForm {
    bool decode(Value const& value, DecodeContext& context, game::Message& message) const {
        return decodeMessage(value, context, message);
    }
    [[nodiscard]] Value encode(game::Message const& message) const { return encodeMessage(message); }
};

struct PackageItemForm {
    bool decode(Value const& value, DecodeContext& context, game::PackageItem& item) const {
        return decodePackageItem(value, context, item);
    }
    [[nodiscard]] Value encode(game::PackageItem const& item) const { return encodePackageItem(item); }
};

template <>
struct FormFor<game::Message> {
    using type = MessageForm;
};

template <>
struct FormFor<game::PackageItem> {
    using type = PackageItemForm;
};

}  // namespace vastrel::sdk
