// The value forms: ranges by width, ids, flags, texts, names, lists, and the
// location and resources records.
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// Decodes `input` with `decode` in a fresh context: "ok" and the value's
// text, or the refusal.
template <typename T, typename Decode>
std::string decoded(char const* input, Decode decode, T start = T{}) {
    // The context is made anew for each call, so an error from one table row cannot reach the
    // next.
    DecodeContext context;
    T target = start;
    if (!decode(json(input), context, target)) return context.takeError().text();
    // The branch must be chosen at compile time, because std::to_string does not accept the id and
    // text types that also pass through here. A bool counts as integral and therefore prints as
    // "ok 1" or "ok 0".
    if constexpr (std::is_integral_v<T>)
        return "ok " + std::to_string(target);
    else
        return "ok";
}

TEST(ValueForms, WholeNumbersAreCheckedAgainstTheirWidth) {
    struct Case {
        char const* input;
        // Each lambda has a type of its own, so std::function is what lets them share one column
        // of the table.
        std::function<std::string(char const*)> decode;
        char const* expected;
    };
    // These wrappers fix the target type along with the decoder, so a row names its width simply
    // by naming the wrapper.
    auto int8 = [](char const* in) { return decoded<std::int8_t>(in, decodeInt8); };
    auto uint8 = [](char const* in) { return decoded<std::uint8_t>(in, decodeUint8); };
    auto int16 = [](char const* in) { return decoded<std::int16_t>(in, decodeInt16); };
    auto uint16 = [](char const* in) { return decoded<std::uint16_t>(in, decodeUint16); };
    auto int32 = [](char const* in) { return decoded<std::int32_t>(in, decodeInt32); };
    auto uint32 = [](char const* in) { return decoded<std::uint32_t>(in, decodeUint32); };
    auto int64 = [](char const* in) { return decoded<std::int64_t>(in, decodeInt64); };
    // The rows sit on the ends of a range and one step past them. For unsigned types -1 must be
    // refused and not wrapped, since as an 8-bit value it would turn into 255. The int64 rows stop
    // at the ends, which are also the limits of the whole numbers these tests use.
    Case const cases[] = {
        {"-128", int8, "ok -128"},
        {"127", int8, "ok 127"},
        {"128", int8, "128 is out of range (-128 to 127)"},
        {"-129", int8, "-129 is out of range (-128 to 127)"},
        {"0", uint8, "ok 0"},
        {"255", uint8, "ok 255"},
        {"-1", uint8, "-1 is out of range (0 to 255)"},
        {"256", uint8, "256 is out of range (0 to 255)"},
        {"-32768", int16, "ok -32768"},
        {"32768", int16, "32768 is out of range (-32768 to 32767)"},
        {"65535", uint16, "ok 65535"},
        {"65536", uint16, "65536 is out of range (0 to 65535)"},
        {"-2147483648", int32, "ok -2147483648"},
        {"2147483648", int32, "2147483648 is out of range (-2147483648 to 2147483647)"},
        {"4294967295", uint32, "ok 4294967295"},
        {"4294967296", uint32, "4294967296 is out of range (0 to 4294967295)"},
        {"-1", uint32, "-1 is out of range (0 to 4294967295)"},
        {"-9223372036854775808", int64, "ok -9223372036854775808"},
        {"9223372036854775807", int64, "ok 9223372036854775807"},
        // Nothing is coerced into a whole number.
        {"true", int32, "expected a whole number"},
        {"false", int64, "expected a whole number"},
        {"null", int32, "expected a whole number"},
        {"\"5\"", uint8, "expected a whole number"},
        {"[5]", int16, "expected a whole number"},
    };
    for (Case const& c : cases) EXPECT_EQ(c.decode(c.input), c.expected) << c.input;
}

TEST(ValueForms, IdsRefuseMinusOneAndAllBitsSet) {
    // The largest id is 4294967294. The next number has all 32 bits set, and -1 would become that
    // same pattern if it were cut to 32 bits. The smallest 64-bit number would be cut to 0, a
    // valid id, so the range must be checked before narrowing.
    auto object = [](char const* in) {
        return decoded<game::ObjectId>(in, decodeObjectId);
    };
    EXPECT_EQ(object("null"), "ok");
    EXPECT_EQ(object("0"), "ok");
    EXPECT_EQ(object("4294967294"), "ok");
    EXPECT_EQ(object("4294967295"), "expected an object id (or null)");
    EXPECT_EQ(object("-1"), "expected an object id (or null)");
    EXPECT_EQ(object("-9223372036854775808"), "expected an object id (or null)");
    EXPECT_EQ(object("false"), "expected an object id (or null)");
    EXPECT_EQ(object("\"3\""), "expected an object id (or null)");
    DecodeContext context;
    // A design id is a plain 32-bit number here, not a type of its own like SystemId. Starting
    // from 0 proves that null really writes kNoId into the target, because 0 is itself a valid id.
    std::uint32_t design = 0;
    ASSERT_TRUE(decodeDesignId(json("null"), context, design));
    EXPECT_EQ(design, kNoId);
    ASSERT_TRUE(decodeDesignId(json("4294967294"), context, design));
    EXPECT_EQ(design, 4294967294u);
    game::SystemId system;
    ASSERT_TRUE(decodeSystemId(json("12"), context, system));
    EXPECT_EQ(system, game::SystemId{12});
    // Writing mirrors reading: kNoId becomes null, and the largest id stays a positive number
    // because it is widened to 64 bits.
    EXPECT_EQ(idValue(kNoId), Value());
    EXPECT_EQ(idValue(4294967294u), Value(std::int64_t{4294967294}));
    // These phrases include their article because they are placed straight into messages such as
    // "expected an object id (or null)".
    std::array<std::pair<IdKind, char const*>, 8> const words{{
        {IdKind::Vehicle, "a vehicle id"},
        {IdKind::Fleet, "a fleet id"},
        {IdKind::Object, "an object id"},
        {IdKind::System, "a system id"},
        {IdKind::Design, "a design id"},
        {IdKind::Empire, "an empire id"},
        {IdKind::TechArea, "a tech area id"},
        {IdKind::Message, "a message id"},
    }};
    for (auto const& [kind, text] : words) EXPECT_EQ(idWords(kind), text);
}

TEST(ValueForms, FlagsTextsAndNames) {
    // Flags are as strict as numbers: neither 1 nor null stands for a flag.
    EXPECT_EQ(decoded<bool>("true", decodeBool), "ok 1");
    EXPECT_EQ(decoded<bool>("1", decodeBool), "expected true or false");
    EXPECT_EQ(decoded<bool>("null", decodeBool), "expected true or false");
    EXPECT_EQ(decoded<std::string>("\"\"", decodeText), "ok");
    EXPECT_EQ(decoded<std::string>("5", decodeText), "expected text");
    EXPECT_EQ(decoded<std::string>("null", decodeText), "expected text");

    static constexpr std::array<std::string_view, 3> names{"minerals", "organics", "radioactives"};
    // The last two texts are the article and noun for the messages: "is not a resource" uses both,
    // and "expected a resource name" does too.
    NameTable const table{names, "a", "resource"};
    // decodeName needs the table as an extra argument, so an inner lambda brings it down to the
    // three arguments that decoded passes. The decoded result is the position in the table, which
    // makes "organics" 1.
    auto name = [&](char const* in) {
        return decoded<std::uint8_t>(in, [&](Value const& v, DecodeContext& c, std::uint8_t& t) {
            return decodeName(v, c, table, t);
        });
    };
    EXPECT_EQ(name("\"organics\""), "ok 1");
    // Names must match exactly. A different case or a leading space is refused, and the message
    // quotes the text as it was given.
    EXPECT_EQ(name("\"Organics\""), "'Organics' is not a resource");
    EXPECT_EQ(name("\" organics\""), "' organics' is not a resource");
    EXPECT_EQ(name("\"\""), "'' is not a resource");
    EXPECT_EQ(name("1"), "expected a resource name");
    EXPECT_EQ(nameValue(table, 2), Value("radioactives"));
    // Position 3 lies past the three names, so it is written as a number. Reading would refuse
    // that number, as the case with 1 above shows.
    EXPECT_EQ(nameValue(table, 3), Value(3));
}

TEST(ValueForms, ListsAndFixedLists) {
    // The form does not fix a width itself: the element type of the target does. The same
    // WholeForm checks 0 to 255 for this vector and accepts -2 for the 32-bit array further down.
    ListForm<WholeForm> const bytes{};
    DecodeContext context;
    // The old contents must be gone after an empty list is decoded, so the target starts with
    // something in it.
    std::vector<std::uint8_t> list{9, 9};
    ASSERT_TRUE(bytes.decode(json("[]"), context, list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(bytes.decode(json("[1, 2, 300, 4]"), context, list));
    EXPECT_EQ(context.takeError().text(), "[2]: 300 is out of range (0 to 255)");
    // Unlike a refused tactical order, a refused list keeps what was read before the failure: 1
    // and 2 are stored, 300 fails at index 2, and 4 is not reached. Callers must not use the
    // target after a refusal as if it were unchanged.
    EXPECT_EQ(list, (std::vector<std::uint8_t>{1, 2}));
    DecodeContext again;
    EXPECT_FALSE(bytes.decode(json("{}"), again, list));
    EXPECT_EQ(again.takeError().text(), "expected a list");

    // The expected length is the size of the array passed in. A shorter list and a value that is
    // no list at all get the same message, which names that length.
    FixedListForm<WholeForm> const five{};
    std::array<std::int32_t, 5> levels{};
    DecodeContext fixed;
    EXPECT_FALSE(five.decode(json("[1, 2, 3, 4]"), fixed, levels));
    EXPECT_EQ(fixed.takeError().text(), "expected a list of 5");
    DecodeContext notList;
    EXPECT_FALSE(five.decode(json("7"), notList, levels));
    EXPECT_EQ(notList.takeError().text(), "expected a list of 5");
    DecodeContext good;
    ASSERT_TRUE(five.decode(json("[1, -2, 3, 4, 5]"), good, levels));
    EXPECT_EQ(levels, (std::array<std::int32_t, 5>{1, -2, 3, 4, 5}));
    EXPECT_EQ(five.encode(levels), json("[1, -2, 3, 4, 5]"));
}

TEST(SharedRecords, Location) {
    // A default location has no system and lies at sector (6, 6), so a reader cannot take 0 as the
    // default coordinate.
    game::Location const nowhere;
    EXPECT_EQ(jsonText(encodeLocation(nowhere)), R"({"system":null,"x":6,"y":6})");
    auto decode = [](char const* in, game::Location& out) {
        DecodeContext context;
        if (!decodeLocation(json(in), context, out)) return context.takeError().text();
        return std::string("ok");
    };
    // The target starts elsewhere, so the test fails if null is treated as "leave the system
    // alone" instead of clearing it.
    game::Location read{game::SystemId{3}, {1, 2}};
    EXPECT_EQ(decode(R"({"system": null, "x": 6, "y": 6})", read), "ok");
    EXPECT_EQ(read, nowhere);
    // Coordinates left out of the map come out as the default 6, not 0.
    game::Location partial;
    EXPECT_EQ(decode(R"({"system": 2})", partial), "ok");
    EXPECT_EQ(partial, (game::Location{game::SystemId{2}, {6, 6}}));
    game::Location scratch;
    EXPECT_EQ(decode(R"({"system": 1, "x": 128})", scratch), "x: 128 is out of range (-128 to 127)");
    EXPECT_EQ(decode(R"({"system": 1, "x": true})", scratch), "x: expected a whole number");
    EXPECT_EQ(decode(R"({"system": -1})", scratch), "system: expected a system id (or null)");
    EXPECT_EQ(decode(R"({"system": 1, "z": 0})", scratch), "z: unknown field");
    EXPECT_EQ(decode(R"([1, 2, 3])", scratch), "expected a map");
    // A sector byte the model may hold beyond 127 travels as its signed
    // number and comes back as the same byte.
    game::Location const far{game::SystemId{0}, {200, 255}};
    // The sector bytes are written as signed 8-bit numbers: 200 becomes 200 - 256 = -56 and 255
    // becomes -1. This fits the range of -128 to 127 that the decoder enforces, so 200 itself
    // would be refused as input.
    Value const written = encodeLocation(far);
    EXPECT_EQ(jsonText(written), R"({"system":0,"x":-56,"y":-1})");
    game::Location back;
    DecodeContext context;
    ASSERT_TRUE(decodeLocation(written, context, back));
    EXPECT_EQ(back, far);
}

TEST(SharedRecords, Resources) {
    // Both ends of the 64-bit range are used because a detour through a floating-point number
    // would lose their last digits.
    game::Resources const extremes{std::numeric_limits<std::int64_t>::min(), 0,
                                   std::numeric_limits<std::int64_t>::max()};
    Value const written = encodeResources(extremes);
    EXPECT_EQ(jsonText(written), R"({"minerals":-9223372036854775808,"organics":0,"radioactives":9223372036854775807})");
    game::Resources back;
    DecodeContext context;
    ASSERT_TRUE(decodeResources(written, context, back));
    EXPECT_EQ(back, extremes);
    game::Resources some;
    // Resources not named in the map come out as 0.
    ASSERT_TRUE(decodeResources(json(R"({"organics": 5})"), context, some));
    EXPECT_EQ(some, (game::Resources{0, 5, 0}));
    EXPECT_FALSE(decodeResources(json(R"({"organics": "5"})"), context, some));
    EXPECT_EQ(context.takeError().text(), "organics: expected a whole number");
}

TEST(MapReader, OnlyTheFirstFailureIsReportedAndUnknownKeysOnlyAfterSuccess) {
    struct Pair {
        std::int32_t a = 0;
        std::int32_t b = 0;
    };
    // The results of the field calls are not looked at one by one. A failure is remembered, and
    // finish() gives the verdict after both fields have been asked for, so it must be called
    // before the pair is used.
    auto read = [](char const* in) {
        Value const value = json(in);
        DecodeContext context;
        Pair pair;
        MapReader reader(value.map(), context);
        reader.field("a", pair.a);
        reader.field("b", pair.b);
        if (!reader.finish()) return context.takeError().text();
        return "ok " + std::to_string(pair.a) + " " + std::to_string(pair.b);
    };
    EXPECT_EQ(read(R"({"b": 2, "a": 1})"), "ok 1 2");
    EXPECT_EQ(read(R"({})"), "ok 0 0");
    // The reported failure is the first in the order of the field calls, not of the input: "a"
    // comes last in the text but is read first. The unknown "c" goes unmentioned because a field
    // had already failed.
    EXPECT_EQ(read(R"({"c": 1, "b": "x", "a": "y"})"), "a: expected a whole number");
    // With the known fields in order, the first unknown key is named and the second is left out of
    // the message.
    EXPECT_EQ(read(R"({"a": 1, "c": 1, "d": 2})"), "c: unknown field");
    // A null is not the same as a missing key: a missing one keeps the field's start value, a null
    // is refused as the wrong type.
    EXPECT_EQ(read(R"({"a": null})"), "a: expected a whole number");
}

}  // namespace
}  // namespace vastrel::sdk::test
