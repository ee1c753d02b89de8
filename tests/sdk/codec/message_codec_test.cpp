// Diplomatic messages and package items: their maps, names, defaults,
// strictness and round trips.
#include "game/diplomacy/package_items.h"
#include "sdk/codec/message_codec.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::sdk::test {
namespace {

// Tests the message codec in both directions: defaults, key order, refusal texts, and values that
// can be written but not read. decodeInto turns a decode into one string, "ok" or the error text,
// so that tables of cases can compare it directly. roundTrip encodes a message and decodes it into
// another one. The error is taken from the DecodeContext after a decode has returned false, and
// separate decodes use separate contexts.
std::string decodeInto(char const* input, game::Message& message) {
    DecodeContext context;
    if (!decodeMessage(json(input), context, message)) return context.takeError().text();
    return "ok";
}

game::Message roundTrip(game::Message const& message) {
    game::Message back;
    // Any text but the real one: a decoder that skipped the field would leave this behind and fail
    // the comparison.
    back.text = "not this";
    DecodeContext context;
    EXPECT_TRUE(decodeMessage(encodeMessage(message), context, back)) << context.takeError().text();
    return back;
}

TEST(MessageCodec, AnEmptyMapIsANewMessage) {
    game::Message message;
    ASSERT_EQ(decodeInto("{}", message), "ok");
    EXPECT_EQ(message, game::Message{});
    // The tone and treaty are checked by value as well, because the equality above would still
    // hold if the model's own defaults changed.
    EXPECT_EQ(message.tone, 1);
    EXPECT_EQ(message.treaty, static_cast<std::uint8_t>(game::Treaty::None));
}

TEST(MessageCodec, EncodingWritesAllSeventeenKeysInOrder) {
    EXPECT_EQ(jsonText(encodeMessage(game::Message{})),
              R"({"id":null,"from_empire":null,"to_empire":null,"sent_turn":0,"type":"general","tone":1,)"
              R"("text":"","treaty":"none","offer":[],"request":[],"third_empire":null,"system":null,)"
              R"("planet":null,"in_reply_to":null,"delivered":false,"answered":false,"dated":0})");
    // An item is written with its full set of keys whatever its kind; here a technology item still
    // carries resources, planet and treaty.
    game::PackageItem item;
    item.kind = game::kItemTechnology;
    item.tech = 4;
    EXPECT_EQ(jsonText(encodePackageItem(item)),
              R"({"kind":"technology","resources":{"minerals":0,"organics":0,"radioactives":0},"tech":4,)"
              R"("planet":null,"vehicle":null,"system":null,"treaty":"none","empire":null})");
}

TEST(MessageCodec, EdgeCases) {
    struct Case {
        char const* input;
        char const* refusal;
    };
    // Names must match exactly, so "General" is refused where "general" is a type. The path in the
    // text leads to the faulty element: in the case with two offers the empty map at offer[0] is
    // accepted and the error lies in offer[1]. An error in the outermost map has no path. The tone
    // is signed, so 2147483648 is one above its largest value.
    Case const cases[] = {
        {R"({"type": "General"})", "type: 'General' is not a message type"},
        {R"({"type": 0})", "type: expected a message type name"},
        {R"({"treaty": "Trade Alliance"})", "treaty: 'Trade Alliance' is not a treaty"},
        {R"({"treaty": 6})", "treaty: expected a treaty name"},
        {R"({"request": [{"kind": "vehicle", "count": 2}]})", "request[0].count: unknown field"},
        {R"({"offer": [{}, {"resources": {"minerals": "5"}}]})", "offer[1].resources.minerals: expected a whole number"},
        {R"({"offer": [{"kind": "ships"}]})", "offer[0].kind: 'ships' is not a package item kind"},
        {R"({"offer": [{"kind": 3}]})", "offer[0].kind: expected a package item kind name"},
        {R"({"offer": {}})", "offer: expected a list"},
        {R"({"offer": [7]})", "offer[0]: expected a map"},
        {R"({"offer": [{"tech": -1}]})", "offer[0].tech: expected a tech area id (or null)"},
        {R"({"id": -1})", "id: expected a message id (or null)"},
        {R"({"to_empire": 4294967295})", "to_empire: expected an empire id (or null)"},
        {R"({"sent_turn": -1})", "sent_turn: -1 is out of range (0 to 4294967295)"},
        {R"({"tone": 2147483648})", "tone: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"delivered": 1})", "delivered: expected true or false"},
        {R"({"text": null})", "text: expected text"},
        {R"({"colour": 1})", "colour: unknown field"},
        {R"([])", "expected a map"},
    };
    for (Case const& c : cases) {
        // A new message for each case, so that fields set before a refusal do not carry over.
        game::Message message;
        EXPECT_EQ(decodeInto(c.input, message), c.refusal) << c.input;
    }
    game::Message message;
    // A technology item without a tech is accepted and keeps -1: the decoder does not check that
    // an item has the fields its kind would use.
    ASSERT_EQ(decodeInto(R"({"offer": [{"kind": "technology"}], "type": "propose_trade", "tone": 0})", message), "ok");
    ASSERT_EQ(message.offer.size(), 1u);
    EXPECT_EQ(message.offer[0].kind, game::kItemTechnology);
    EXPECT_EQ(message.offer[0].tech, -1);
    EXPECT_EQ(message.offer[0].amount, game::Resources{});
    EXPECT_EQ(message.offer[0].treaty, static_cast<std::uint8_t>(game::Treaty::None));
    // The name is stored as its position in the type table, and propose_trade is at 7.
    EXPECT_EQ(message.type, 7);
    // The explicit 0 must be kept and not be taken for a missing tone, which would give 1.
    EXPECT_EQ(message.tone, 0);
}

TEST(MessageCodec, NamesPastTheirTablesEncodeAsNumbersAndDoNotDecode) {
    game::Message message;
    // The counts are one past the last named value, the smallest numbers without a name: 35 for
    // types, 10 for treaties and 8 for item kinds.
    message.type = game::kMessageTypeCount;
    message.treaty = game::kTreatyCount;
    game::PackageItem item;
    item.kind = game::kPackageItemKindCount;
    message.request.push_back(item);
    Value const written = encodeMessage(message);
    EXPECT_EQ(*written.find("type"), Value(35));
    EXPECT_EQ(*written.find("treaty"), Value(10));
    EXPECT_EQ(*written.find("request")->list()[0].find("kind"), Value(8));
    game::Message back;
    DecodeContext context;
    EXPECT_FALSE(decodeMessage(written, context, back));
    // The treaty and the item kind are bad as well, but the type is the one reported.
    EXPECT_EQ(context.takeError().text(), "type: expected a message type name");
    // Shows that the number itself is written and not cut down to the table's size.
    message.type = 40;
    EXPECT_EQ(*encodeMessage(message).find("type"), Value(40));
    // With the type and treaty valid again, decoding gets as far as the bad item in the request
    // list.
    message.type = 0;
    message.treaty = 0;
    DecodeContext itemContext;
    EXPECT_FALSE(decodeMessage(encodeMessage(message), itemContext, back));
    EXPECT_EQ(itemContext.takeError().text(), "request[0].kind: expected a package item kind name");
}

TEST(MessageCodec, EveryTypeTreatyAndItemKindRoundTrips) {
    for (int type = 0; type < game::kMessageTypeCount; ++type) {
        game::Message message;
        message.id = 12;
        message.from_empire = game::EmpireId{1};
        message.to_empire = game::EmpireId{0};
        message.sent_turn = 31;
        message.type = static_cast<std::uint8_t>(type);
        message.tone = 2;
        message.text = "Words of type " + std::to_string(type);
        // The remainder keeps the treaty in range while the types run on: type 12 gives 12 % 10 =
        // 2.
        message.treaty = static_cast<std::uint8_t>(type % game::kTreatyCount);
        // Even kinds go into the offer and odd ones into the request, so both lists are filled and
        // their order is tested.
        for (int kind = 0; kind < game::kPackageItemKindCount; ++kind) {
            game::PackageItem item;
            item.kind = static_cast<std::uint8_t>(kind);
            // Covers a negative amount and one too large for 32 bits; kind 3 gives 3, -3 and
            // 1000000000000.
            item.amount = {kind, -kind, 1'000'000'000'000LL};
            // One kind takes -1 so that the null form is tested beside real ids; system and empire
            // below do the reverse, with a real id for one kind.
            item.tech = kind == 1 ? -1 : kind;
            item.planet = kind + 10;
            item.vehicle = kind + 20;
            item.system = kind == 7 ? 4 : -1;
            item.treaty = static_cast<std::uint8_t>((kind + type) % game::kTreatyCount);
            item.empire = kind == 6 ? 3 : -1;
            (kind % 2 == 0 ? message.offer : message.request).push_back(item);
        }
        message.third_empire = game::EmpireId{2};
        message.system = 5;
        message.planet = 6;
        message.in_reply_to = 11;
        message.delivered = 1;
        message.answered = static_cast<std::uint8_t>(type % 2);
        message.dated = 32;
        EXPECT_EQ(roundTrip(message), message) << type;
    }
    // Turns are unsigned to scripts: the model's bits come back.
    game::Message late;
    // -2 is written as 4294967294 and -1 as 4294967295; a decoder limited to the signed range
    // would refuse both.
    late.sent_turn = -2;
    late.dated = -1;
    EXPECT_EQ(*encodeMessage(late).find("dated"), Value(std::int64_t{4294967295}));
    EXPECT_EQ(roundTrip(late), late);
}

TEST(MessageCodec, NameLookups) {
    // The lookup gives the position in the treaty table, or nothing for an unknown name. Capitals,
    // a trailing space and an empty name are not forgiven.
    EXPECT_EQ(treatyFromName("trade_research_alliance"), std::uint8_t{7});
    EXPECT_FALSE(treatyFromName("Trade Alliance"));
    EXPECT_FALSE(treatyFromName("trade_alliance "));
    EXPECT_FALSE(treatyFromName(""));
    for (int kind = 0; kind < game::kPackageItemKindCount; ++kind) {
        auto const k = static_cast<std::uint8_t>(kind);
        // The name comes from the engine and the lookup from the codec, so this fails if the two
        // spell a kind differently or order them differently.
        EXPECT_EQ(packageItemKindFromName(game::packageItemKindName(k)), k);
    }
    EXPECT_FALSE(packageItemKindFromName("?"));
    // Table sizes must equal the engine's counts; a type added to the engine without a name would
    // otherwise be written as a number.
    EXPECT_EQ(messageTypeNames().names.size(), static_cast<std::size_t>(game::kMessageTypeCount));
    EXPECT_EQ(treatyNames().names.size(), static_cast<std::size_t>(game::kTreatyCount));
    EXPECT_EQ(packageItemKindNames().names.size(), static_cast<std::size_t>(game::kPackageItemKindCount));
}

}  // namespace
}  // namespace vastrel::sdk::test
