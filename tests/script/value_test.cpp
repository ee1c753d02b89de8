/*
 * Checks the Value type on its own, without an interpreter: which C++ types it accepts and as what
 * kind, how its maps are searched and changed, when copies share storage, and what counts as
 * equal. Copies share one storage until one of them is written to, and the writer then gets its
 * own; the sharing tests observe this through sharesStorageWith() and the address of the stored
 * map. The tests are independent, and two small helpers build their lists and maps.
 */
#include "script/value.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

namespace vastrel::script {
namespace {

Value intList(std::vector<std::int64_t> const& numbers) {
    Value::List items;
    for (std::int64_t n : numbers) items.emplace_back(n);
    return Value(std::move(items));
}

// The map has to be named as such, since a default Value is null.
Value emptyMap() { return Value(Value::Map{}); }

TEST(Value, KindsFollowTheFixedOrder) {
    struct Case {
        Value value;
        ValueKind kind;
        std::string_view name;
    };
    // The plain literal must become a string: a character pointer converts to bool by itself in
    // C++, so a careless set of constructors would choose that.
    std::vector<Case> const cases = {
        {Value(), ValueKind::Null, "null"},
        {Value(true), ValueKind::Bool, "bool"},
        {Value(-7), ValueKind::Int, "int"},
        {Value(std::uint32_t{4000000000u}), ValueKind::Int, "int"},
        {Value("text"), ValueKind::String, "string"},
        {Value(std::string("text")), ValueKind::String, "string"},
        {Value(std::string_view("text")), ValueKind::String, "string"},
        {Value(Value::List{}), ValueKind::List, "list"},
        {emptyMap(), ValueKind::Map, "map"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(kindName(c.value.kind()), c.name);
    }
    // The number is above the signed 32-bit range; cut to 32 bits it would come out as -294967296.
    EXPECT_EQ(Value(std::uint32_t{4000000000u}).asInt(), 4000000000);
    EXPECT_EQ(Value("text").asString(), "text");
}

// A value that cannot hold a number exactly, or that is no number, must not
// quietly turn into a bool.
static_assert(std::is_constructible_v<Value, std::uint32_t>);
static_assert(std::is_constructible_v<Value, std::int64_t>);
// The upper half of the unsigned 64-bit range does not fit the signed integer stored, so the type
// is refused at compile time whatever the number.
static_assert(!std::is_constructible_v<Value, std::uint64_t>);
static_assert(!std::is_constructible_v<Value, std::size_t>);
static_assert(!std::is_constructible_v<Value, double>);
static_assert(!std::is_constructible_v<Value, char>);

TEST(Value, KindNames) {
    std::vector<std::string_view> const names = {"null", "bool", "int", "string", "list", "map"};
    // The position in this list is the kind's number, so reordering the kinds breaks the test.
    for (std::size_t kind = 0; kind < names.size(); ++kind) EXPECT_EQ(kindName(kind), names[kind]);
    // Numbers past the last kind, 5, give a question mark instead of reading outside the names.
    EXPECT_EQ(kindName(6), "?");
    EXPECT_EQ(kindName(1000), "?");
}

TEST(Value, WrongKindAccessIsAProgrammingError) {
    Value text("x");
    EXPECT_THROW((void)text.list(), std::bad_variant_access);
    EXPECT_THROW((void)text.mutableMap(), std::bad_variant_access);
    // Setting a key does not turn another kind into a map; the string is refused like any other
    // wrong access.
    EXPECT_THROW(text.set("a", 1), std::bad_variant_access);
    EXPECT_THROW((void)Value().asInt(), std::bad_variant_access);
    EXPECT_THROW((void)Value(1).asBool(), std::bad_variant_access);
}

TEST(ValueMap, FindLooksUpKeysByteForByte) {
    Value map = emptyMap();
    map.set("kind", "move");
    // The explicit length keeps the NUL inside the key. Looking up "a" below must not find it, as
    // a comparison stopping at the NUL would.
    map.set(std::string_view("a\0b", 3), 1);
    ASSERT_NE(map.find("kind"), nullptr);
    EXPECT_EQ(*map.find("kind"), Value("move"));
    ASSERT_NE(map.find(std::string_view("a\0b", 3)), nullptr);
    EXPECT_EQ(map.find("a"), nullptr);
    EXPECT_EQ(map.find("Kind"), nullptr);
    EXPECT_EQ(map.find("kin"), nullptr);
}

TEST(ValueMap, FindOnOtherKindsGivesNothing) {
    for (Value const& v : {Value(), Value(true), Value(3), Value("kind"), intList({1, 2})}) {
        SCOPED_TRACE(kindName(v.kind()));
        // Searching is the lenient access: on anything but a map it gives null, where list() or
        // set() would throw. Even a string equal to the key does not match.
        EXPECT_EQ(v.find("kind"), nullptr);
    }
}

TEST(ValueMap, SetKeepsPlaceOfExistingKeyAndAppendsNewOnes) {
    Value map = emptyMap();
    map.set("b", 1);
    map.set("a", 2);
    // The existing entry is overwritten where it stands, so b stays ahead of a. The returned
    // reference is to the stored value itself, which the next lines prove by writing through it.
    Value& stored = map.set("b", 3);
    EXPECT_EQ(stored, Value(3));
    stored = Value("changed through the reference");
    map.set("c", 4);
    ASSERT_EQ(map.map().size(), 3u);
    EXPECT_EQ(map.map()[0].key, "b");
    EXPECT_EQ(map.map()[0].value, Value("changed through the reference"));
    EXPECT_EQ(map.map()[1].key, "a");
    EXPECT_EQ(map.map()[2].key, "c");
}

TEST(ValueSharing, CopiesShareStorageUntilOneChanges) {
    Value original = emptyMap();
    original.set("ids", intList({3, 4}));
    original.set("kind", "move");

    Value copy = original;
    EXPECT_TRUE(copy.sharesStorageWith(original));

    // The first write separates the copy from the original; the second finds it already on its
    // own.
    copy.set("kind", "stop");
    copy.set("extra", true);
    EXPECT_FALSE(copy.sharesStorageWith(original));
    EXPECT_EQ(*original.find("kind"), Value("move"));
    EXPECT_EQ(original.find("extra"), nullptr);
    EXPECT_EQ(original.map().size(), 2u);
    EXPECT_EQ(*copy.find("kind"), Value("stop"));
    // The copy of the map copied its entries, but nested lists stay shared.
    EXPECT_TRUE(copy.find("ids")->sharesStorageWith(*original.find("ids")));
}

TEST(ValueSharing, ChangingAnUnsharedMapDoesNotCopyIt) {
    Value map = emptyMap();
    map.set("a", 1);
    // The address of the stored map serves as its identity: it stays the same as long as no write
    // had to copy.
    Value::Map const* storage = &map.map();
    map.set("b", 2);
    map.set("a", 3);
    EXPECT_EQ(&map.map(), storage);

    // Once the other holder is gone, the storage is unshared again.
    {
        Value copy = map;
        // While the copy lives, this write moves the map to new storage. The copy keeps the old
        // one with its two entries, a and b.
        map.set("c", 4);
        EXPECT_NE(&map.map(), storage);
        EXPECT_EQ(copy.map().size(), 2u);
    }
    // The address is taken again because the map now has other storage. With the copy gone, the
    // next write must stay in place.
    storage = &map.map();
    map.set("d", 5);
    EXPECT_EQ(&map.map(), storage);
}

TEST(ValueSharing, ListsCopyOnWriteToo) {
    Value original = intList({1, 2});
    Value copy = original;
    // Asking for the changeable list is what separates the storage, before the new item is added.
    copy.mutableList().push_back(Value(3));
    EXPECT_EQ(original, intList({1, 2}));
    EXPECT_EQ(copy, intList({1, 2, 3}));
}

TEST(ValueSharing, CopiesMayBeMadeAndDroppedOnOtherThreads) {
    Value snapshot = emptyMap();
    snapshot.set("numbers", intList({1, 2, 3}));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Capturing by value gives each thread its own Value over the same storage, so the four of
        // them copy and drop shared holders at the same time. Each write goes to a private copy,
        // and the snapshot stays unchanged.
        threads.emplace_back([snapshot, t] {
            for (int i = 0; i < 1000; ++i) {
                Value mine = snapshot;
                mine.set("thread", t);
                Value again = mine;
                (void)again.nodeCount();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(snapshot.map().size(), 1u);
    EXPECT_EQ(snapshot.find("thread"), nullptr);
}

TEST(Value, NodeCount) {
    Value twoInts = emptyMap();
    twoInts.set("a", 1);
    twoInts.set("b", 2);
    Value nested(Value::List{intList({1, 2}), Value(3)});
    EXPECT_EQ(Value().nodeCount(), 1u);
    EXPECT_EQ(Value("text").nodeCount(), 1u);
    EXPECT_EQ(Value(Value::List{}).nodeCount(), 1u);
    EXPECT_EQ(emptyMap().nodeCount(), 1u);
    // The map counts as one and each of its values as one, which gives 3; keys are not counted.
    EXPECT_EQ(twoInts.nodeCount(), 3u);
    // The outer list, the inner list, its two numbers and the 3 make five.
    EXPECT_EQ(nested.nodeCount(), 5u);
}

TEST(Value, Equality) {
    Value ab = emptyMap();
    ab.set("a", 1);
    ab.set("b", 2);
    Value ba = emptyMap();
    ba.set("b", 2);
    ba.set("a", 1);
    Value abAgain = emptyMap();
    abAgain.set("a", 1);
    abAgain.set("b", 2);

    EXPECT_EQ(ab, abAgain);
    // The order of a map's entries is part of its value.
    EXPECT_NE(ab, ba);
    EXPECT_EQ(Value(), Value());
    // Values of different kinds are never equal here, even where C++ itself would call 1 and true
    // the same.
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(0), Value());
    EXPECT_NE(Value(Value::List{}), emptyMap());
    EXPECT_EQ(intList({1, 2}), intList({1, 2}));
    EXPECT_NE(intList({1, 2}), intList({1, 2, 3}));
    EXPECT_NE(intList({1, 2}), intList({2, 1}));
    // Texts are compared over their full length, so a trailing NUL makes a difference.
    EXPECT_NE(Value(std::string_view("a\0", 2)), Value("a"));
}

}  // namespace
}  // namespace vastrel::script
