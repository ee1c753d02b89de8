// The package's command, order and tactical order constructors make maps the
// engine's codec reads: every constructor, called with no arguments and with
// sample arguments (records standing for ids) on the embedded interpreter,
// gives a map that decodes and encodes back to an equal map, key by key.
#include "game/commands/records/command.h"
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/codec/command_codec.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// Builds a table of maps in the embedded interpreter once per suite, then walks it in C++, sending
// a map by its group to the command, order or tactical decoder and comparing the re-encoded map
// with the original. The interpreter and the table are static and shared by both tests: the first
// walks the table, the second evaluates expressions in the same interpreter. sameByKey compares
// content without regard to key order, and keysOf adds the order check where it matters. The
// table's source comes from disk through fileText, which gives empty text when the file cannot be
// opened.
std::string fileText(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Equal maps by key (the codec writes its own key order), lists by element.
bool sameByKey(Value const& a, Value const& b) {
    // With equal sizes, finding each key of a in b is enough; without the size check, extra keys
    // in b would go unnoticed.
    if (a.isMap() && b.isMap()) {
        if (a.map().size() != b.map().size()) return false;
        for (auto const& entry : a.map()) {
            Value const* other = b.find(entry.key);
            if (other == nullptr || !sameByKey(entry.value, *other)) return false;
        }
        return true;
    }
    if (a.isList() && b.isList()) {
        if (a.list().size() != b.list().size()) return false;
        for (std::size_t i = 0; i < a.list().size(); ++i)
            if (!sameByKey(a.list()[i], b.list()[i])) return false;
        return true;
    }
    // Scalars end here, and so do mixed pairs such as a map against a list.
    return a == b;
}

// Keeps the entries' own order, so comparing two results also compares the order of the keys.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (auto const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

class Constructors : public ::testing::Test {
protected:
    // Runs once before the suite's first test. A fatal assertion returns from this function, so
    // the steps after a failed one, which depend on it, do not run.
    static void SetUpTestSuite() {
        script::Interpreter::Options options;
        options.heapBytes = std::size_t{32} << 20;
        auto created = script::Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
        auto added = script::addPackage(*interpreter_);
        ASSERT_TRUE(added.ok()) << added.error().text();
        auto const table = std::filesystem::path(VASTREL_TEST_DATA) / "script" / "corpus" / "package" / "_constructor_table.py";
        auto module = interpreter_->addModule("_constructor_table.py", fileText(table));
        ASSERT_TRUE(module.ok()) << module.error().text();
        // The module is added under its file name but called without the .py ending.
        auto made = interpreter_->call("_constructor_table", "table", {}, -1);
        ASSERT_TRUE(made.ok()) << made.error().text();
        table_ = std::move(made).value();
    }
    static void TearDownTestSuite() { interpreter_.reset(); }

    // Optional because an interpreter comes from create, which can fail, and because the teardown
    // can then destroy it before static destruction.
    static std::optional<script::Interpreter> interpreter_;
    static Value table_;
};

std::optional<script::Interpreter> Constructors::interpreter_;
Value Constructors::table_;

TEST_F(Constructors, EveryMapDecodesAndEncodesBackToItself) {
    ASSERT_TRUE(table_.isList());
    std::set<std::string> commands;
    std::size_t orders = 0;
    std::size_t tacticals = 0;
    std::size_t types = 0;
    for (Value const& entry : table_.list()) {
        // An entry is a list of four: group, name, the map made without arguments, and the map
        // made with sample arguments.
        std::string const& group = entry.list()[0].asString();
        std::string const& name = entry.list()[1].asString();
        for (std::size_t i = 2; i < 4; ++i) {
            Value const& map = entry.list()[i];
            SCOPED_TRACE(group + " " + name + (i == 2 ? " (no arguments)" : " (sample arguments)") + ": " +
                         jsonText(map));
            ASSERT_TRUE(map.isMap());
            if (group == "command") {
                auto decoded = commandFromValue(map);
                ASSERT_TRUE(decoded.ok()) << decoded.error().text();
                EXPECT_TRUE(sameByKey(commandToValue(decoded.value()), map)) << jsonText(commandToValue(decoded.value()));
                // A set, because a name comes by twice, once per map; the other groups count maps
                // instead.
                commands.insert(name);
            } else if (group == "order") {
                auto decoded = orderFromValue(map);
                ASSERT_TRUE(decoded.ok()) << decoded.error().text();
                Value const back = orderToValue(decoded.value());
                EXPECT_TRUE(sameByKey(back, map)) << jsonText(back);
                // sameByKey would accept any order, so the order is checked separately.
                EXPECT_EQ(keysOf(back), keysOf(map));  // the ten fields, in the codec's order
                ++orders;
            } else if (group == "tactical") {
                auto decoded = tacticalOrderFromValue(map);
                ASSERT_TRUE(decoded.ok()) << decoded.error().text();
                Value const back = tacticalOrderToValue(decoded.value());
                EXPECT_TRUE(sameByKey(back, map)) << jsonText(back);
                EXPECT_EQ(keysOf(back), keysOf(map));
                ++tacticals;
            } else {
                // A type's map travels inside commands, which decode it above;
                // alone it has the same keys with or without arguments.
                EXPECT_EQ(group, "type");
                // For i == 2 this compares the map with itself; the real check is at i == 3.
                EXPECT_EQ(keysOf(map), keysOf(entry.list()[2]));
                ++types;
            }
        }
    }
    EXPECT_EQ(commands.size(), game::cmd::kCommandCount);
    // These totals count two maps per constructor: 60 is 30 orders, 34 is 17 tactical orders and
    // 38 is 19 types. They also catch a table that lost entries, which the loop alone would pass.
    EXPECT_EQ(orders, 60u);
    EXPECT_EQ(tacticals, 34u);
    EXPECT_EQ(types, 38u);
}

TEST_F(Constructors, CommandKindsAreTheEnginesOrder) {
    // Importing a dotted name this way returns the top package, hence the second .cmd to reach the
    // module.
    auto kinds = interpreter_->eval("__import__('vastrel.cmd').cmd.COMMAND_KINDS", -1);
    ASSERT_TRUE(kinds.ok()) << kinds.error().text();
    // Fatal, since the loop below indexes the list up to this count.
    ASSERT_EQ(kinds.value().list().size(), game::cmd::kCommandCount);
    for (std::size_t i = 0; i < game::cmd::kCommandCount; ++i)
        EXPECT_EQ(kinds.value().list()[i].asString(), game::cmd::commandKindAt(i)) << i;
    // The test is identity, not equality: an equal copy of the tuple would fail it.
    auto same = interpreter_->eval(
        "__import__('vastrel.order').order.KINDS is __import__('vastrel.enums').enums.ORDER_KIND and "
        "__import__('vastrel.tactical').tactical.KINDS is __import__('vastrel.enums').enums.TACTICAL_ORDER_KIND",
        -1);
    ASSERT_TRUE(same.ok()) << same.error().text();
    EXPECT_EQ(same.value(), Value(true));
}

}  // namespace
}  // namespace vastrel::sdk::test
