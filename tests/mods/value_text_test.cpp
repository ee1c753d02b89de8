// Script values as the mods' panels, columns and order choices show them,
// and the parts of a value a dotted path picks.
#include "mods/value_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using script::Value;

// Takes a list of entries so that a case fixes their order: "b" before "a" is also how the text of
// the map comes out.
Value map(std::vector<script::Entry> entries) { return Value(Value::Map(std::move(entries))); }

struct TextCase {
    char const* name;
    Value value;
    std::string format;
    std::string text;
};

TEST(ValueText, TheTextOfEachKindAndItsFormat) {
    // Only the first "{}" is filled, and "{ }" is no slot. Null gives "-" whatever the format,
    // while an empty list fills the slot with nothing and leaves " kT". In a list the separator
    // waits until there is text before it: "" and 2 give "2", but 1, "" and 2 give "1, , 2".
    std::vector<TextCase> const cases{
        {"null", Value(), "", "-"},
        {"yes", Value(true), "", "Yes"},
        {"no", Value(false), "", "No"},
        {"negative", Value(-7), "", "-7"},
        {"text", Value("Ion drive"), "", "Ion drive"},
        {"list", Value(Value::List{1, Value(), "a"}), "", "1, -, a"},
        {"empty text first", Value(Value::List{"", 2}), "", "2"},
        {"empty text later", Value(Value::List{1, "", 2}), "", "1, , 2"},
        {"list in a list", Value(Value::List{"a", Value(Value::List{"b", "c"})}), "", "a, b, c"},
        {"empty list", Value(Value::List{}), "{} kT", " kT"},
        {"format", Value(5), "{} kT", "5 kT"},
        {"two slots", Value(5), "{} of {}", "5 of {}"},
        {"no slot", Value(5), "kT", "kT"},
        {"broken slot", Value(5), "{ } {}", "{ } 5"},
        {"null with a format", Value(), "{} kT", "-"},
        {"map", map({{"b", 1}, {"a", Value(Value::List{true, Value()})}}), "", R"({"b":1,"a":[true,null]})"},
        {"map in a list", Value(Value::List{1, map({{"k", "v"}})}), "", R"(1, {"k":"v"})"},
        {"map of broken text", map({{"k", "\xff"}}), "({})", "({...})"},
    };
    for (TextCase const& c : cases) EXPECT_EQ(valueText(c.value, c.format), c.text) << c.name;
}

struct PathCase {
    char const* path;
    Value found;
};

TEST(ValueText, PathsThroughMapsAndLists) {
    Value const list(Value::List{10, 20});
    // The empty keys tell apart the paths made of dots. A path ends once nothing is left after a
    // dot, so "a." stops at the list, "." takes one empty key and ".." takes two, reaching 5. List
    // positions count from 0 and are digits alone: a sign, or a number too large to hold, finds
    // null.
    Value const value = map({{"a", list}, {"t", "text"}, {"", map({{"", 5}})}});
    std::vector<PathCase> const cases{
        {"", value},
        {"a", list},
        {"a.1", 20},
        {"a.01", 20},
        {"a.2", Value()},
        {"a.x", Value()},
        {"a.-1", Value()},
        {"a.+1", Value()},
        {"a.99999999999999999999", Value()},
        {"b", Value()},
        {"a.", list},
        {"a..", Value()},  // an empty part inside names no position
        {".", map({{"", 5}})},
        {"..", 5},
        {"t", "text"},
        {"t.b", Value()},
        {"a.1.x", Value()},
    };
    for (PathCase const& c : cases) EXPECT_EQ(valueAtPath(value, c.path), c.found) << c.path;
    // Equality would also hold for a copy; this checks that the part found shares the list's
    // storage.
    EXPECT_TRUE(valueAtPath(value, "a").sharesStorageWith(list));
}

}  // namespace
}  // namespace vastrel::mods
