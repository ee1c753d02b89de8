/*
 * Translates diplomatic messages and the items of their packages to and from script maps. Numbers
 * that the model keeps for message types, treaties and item kinds appear to scripts as names,
 * through three tables in which a name's position is its number. The describe templates hand these
 * tables to NameForm, while the decode and FromName functions offer the same tables for single
 * names.
 */
#include "sdk/codec/message_codec.h"

#include "game/diplomacy/package_items.h"
#include "game/names/model_names.h"
#include "sdk/codec/record_codec.h"
#include "sdk/codec/shared_records.h"

#include <array>
#include <cstddef>

namespace vastrel::sdk {
namespace {

// By the model's message type numbers, whose display names are
// game::messageTypeName's.
constexpr std::array<std::string_view, game::kMessageTypeCount> kMessageTypes{
    "general",
    "propose_treaty",
    "accept_treaty",
    "refuse_treaty",
    "counter_treaty",
    "break_treaty",
    "declare_war",
    "propose_trade",
    "accept_trade",
    "refuse_trade",
    "counter_trade",
    "gift",
    "tribute",
    "accept_gift",
    "refuse_gift",
    "surrender",
    "grant_independence",
    "demand_gift",
    "demand_tribute",
    "demand_surrender",
    "demand_remove_ships",
    "demand_remove_colonies",
    "demand_leave_planet",
    "request_stop_hostilities",
    "request_break_treaty",
    "request_declare_war",
    "request_make_peace",
    "request_support",
    "request_attack_empire",
    "request_attack_planet",
    "demand_stop_espionage",
    "demand_stop_sabotage",
    "demand_stop_attacks",
    "accept_demand",
    "refuse_demand",
};

// By game::Treaty.
constexpr std::array<std::string_view, game::kTreatyCount> kTreaties{
    "war",          "non_intercourse", "none",
    "non_aggression", "subjugation",   "protectorate",
    "trade_alliance", "trade_research_alliance", "military_alliance",
    "partnership",
};

// Filled at run time because these names come from the game's own function, unlike the two literal
// tables above. The loop stays below the kind count, so each number passed on is a valid kind.
std::array<std::string_view, game::kPackageItemKindCount> makePackageItemKinds() {
    std::array<std::string_view, game::kPackageItemKindCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = game::packageItemKindName(static_cast<std::uint8_t>(i));
    return names;
}

// findName reports a missing name by returning the table's size, which becomes nullopt here. For
// treaties, "none" gives 2, while a name not in the table yields no number. The cast to a byte
// relies on the tables holding no more than 256 names.
std::optional<std::uint8_t> lookUp(NameTable const& table, std::string_view text) noexcept {
    std::size_t const found = findName(table, text);
    if (found == table.names.size()) return std::nullopt;
    return static_cast<std::uint8_t>(found);
}

}  // namespace

// The position in kMessageTypes is the number stored in a message: "general" is 0 and "gift" is
// 11. A name inserted in the middle would shift the ones after it and change the meaning of
// existing numbers.
NameTable const& messageTypeNames() noexcept {
    static NameTable const table{kMessageTypes, "a", "message type"};
    return table;
}

NameTable const& treatyNames() noexcept {
    static NameTable const table{kTreaties, "a", "treaty"};
    return table;
}

NameTable const& packageItemKindNames() noexcept {
    // Declared before the table, which is built from it. Both are static, so the returned
    // reference and the names behind it remain usable after the call.
    static std::array<std::string_view, game::kPackageItemKindCount> const names = makePackageItemKinds();
    static NameTable const table{names, "a", "package item kind"};
    return table;
}

// For callers without a DecodeContext: an unknown name is an empty result here, whereas
// decodeTreaty returns false and reports through the context.
std::optional<std::uint8_t> treatyFromName(std::string_view text) noexcept { return lookUp(treatyNames(), text); }

std::optional<std::uint8_t> packageItemKindFromName(std::string_view text) noexcept {
    return lookUp(packageItemKindNames(), text);
}

bool decodeMessageType(Value const& value, DecodeContext& context, std::uint8_t& type) {
    return decodeName(value, context, messageTypeNames(), type);
}
bool decodeTreaty(Value const& value, DecodeContext& context, std::uint8_t& treaty) {
    return decodeName(value, context, treatyNames(), treaty);
}
bool decodePackageItemKind(Value const& value, DecodeContext& context, std::uint8_t& kind) {
    return decodeName(value, context, packageItemKindNames(), kind);
}

// The writer puts out all eight keys whatever the kind, so an item that offers a planet also
// carries a tech and a treaty entry. Reading does not check that the filled keys suit the kind.
template <typename Io>
void describe(Io& io, game::PackageItem& item) {
    io.field("kind", item.kind, NameForm{&packageItemKindNames()});
    // The script key is "resources", but the member behind it is amount.
    io.field("resources", item.amount);
    io.field("tech", item.tech, kTechAreaId);
    io.field("planet", item.planet, kObjectId);
    io.field("vehicle", item.vehicle, kVehicleId);
    io.field("system", item.system, kSystemId);
    io.field("treaty", item.treaty, NameForm{&treatyNames()});
    io.field("empire", item.empire, kEmpireId);
}

// The model keeps the two turns signed and the two flags as bytes; scripts
// see unsigned turns and true or false.
template <typename Io>
void describe(Io& io, game::Message& message) {
    io.field("id", message.id, kMessageId);
    // Sender, receiver and third_empire use the default form of their member types, while the
    // empire of a package item names kEmpireId. Changing a member's type can thus change how it is
    // written.
    io.field("from_empire", message.from_empire);
    io.field("to_empire", message.to_empire);
    io.field("sent_turn", message.sent_turn, BitsAsForm<std::uint32_t>{});
    io.field("type", message.type, NameForm{&messageTypeNames()});
    io.field("tone", message.tone);
    io.field("text", message.text);
    io.field("treaty", message.treaty, NameForm{&treatyNames()});
    // Offer and request name no form and so follow their member types.
    io.field("offer", message.offer);
    io.field("request", message.request);
    io.field("third_empire", message.third_empire);
    io.field("system", message.system, kSystemId);
    io.field("planet", message.planet, kObjectId);
    io.field("in_reply_to", message.in_reply_to, kMessageId);
    // The form is needed because the member is a byte: the default would follow that type and show
    // a number instead of true or false.
    io.field("delivered", message.delivered, kFlag);
    io.field("answered", message.answered, kFlag);
    io.field("dated", message.dated, BitsAsForm<std::uint32_t>{});
}

// 17 matches the fields named in the message's description, as 8 does for a package item below;
// keep them in step.
Value encodeMessage(game::Message const& message) { return encodeRecord(message, 17); }
bool decodeMessage(Value const& value, DecodeContext& context, game::Message& message) {
    return decodeRecord(value, context, message);
}

Value encodePackageItem(game::PackageItem const& item) { return encodeRecord(item, 8); }
bool decodePackageItem(Value const& value, DecodeContext& context, game::PackageItem& item) {
    return decodeRecord(value, context, item);
}

// Uses the vector's default form, so a package encoded here has the shape it has as a field that
// names no form.
Value encodePackage(std::vector<game::PackageItem> const& items) { return DefaultForm<std::vector<game::PackageItem>>{}.encode(items); }
bool decodePackage(Value const& value, DecodeContext& context, std::vector<game::PackageItem>& items) {
    return DefaultForm<std::vector<game::PackageItem>>{}.decode(value, context, items);
}

}  // namespace vastrel::sdk
