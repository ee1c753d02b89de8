/*
 * Writes values with toJson, reads the text back with parseJson and requires the result to equal
 * the start. RandomValues supplies 2000 values from one seeded generator, each tried in compact
 * and indented form; a second test does the same for one value at the depth limit. An ASSERT stops
 * the test at the first failure, before a missing result is used.
 */
#include "core/utf8.h"
#include "script/json.h"
#include "script/preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vastrel::script {
namespace {

// Random values whose texts are valid UTF-8: every byte the writer escapes,
// characters of each encoded length, and the edges of the number range.
class RandomValues {
public:
    explicit RandomValues(std::uint64_t seed) : random_(seed) {}

    Value make(std::size_t depth) {
        // From depth 6 on, only the four scalar kinds are drawn, which ends the recursion.
        int const kind = depth >= 6 ? pick(0, 3) : pick(0, 5);
        switch (kind) {
        case 0:
            return Value();
        case 1:
            return Value(pick(0, 1) == 1);
        case 2:
            return Value(number());
        case 3:
            return Value(text());
        case 4: {
            Value::List items;
            for (int n = pick(0, 6); n > 0; --n) items.push_back(make(depth + 1));
            return Value(std::move(items));
        }
        default: {
            Value map(Value::Map{});
            // C++ leaves open which argument is evaluated first, so the same seed can give
            // different maps under another compiler.
            for (int n = pick(0, 6); n > 0; --n) map.set(text(), make(depth + 1));
            return map;
        }
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::int64_t number() {
        switch (pick(0, 3)) {
        case 0: return INT64_MIN + pick(0, 2);
        case 1: return INT64_MAX - pick(0, 2);
        case 2: return pick(-1000, 1000);
        default: return static_cast<std::int64_t>(random_());
        }
    }

    std::string text() {
        std::string out;
        for (int n = pick(0, 8); n > 0; --n) {
            switch (pick(0, 5)) {
            case 0: out += static_cast<char>(pick(0, 0x1F)); break;
            // The literal holds four characters to choose from: quote, backslash, slash and 7F.
            // Its closing zero is index 4 and out of reach.
            case 1: out += "\"\\/\x7F"[pick(0, 3)]; break;
            case 2: out += static_cast<char>(pick(0x20, 0x7E)); break;
            case 3: core::appendUtf8(out, static_cast<char32_t>(pick(0x80, 0x7FF))); break;
            case 4: {
                // The range is drawn 0x800 short and the upper part moved up: 0xD7FF stays, 0xD800
                // becomes 0xE000 and 0xF7FF becomes 0xFFFF.
                auto c = static_cast<char32_t>(pick(0x800, 0xFFFF - 0x800));
                if (c >= 0xD800) c += 0x800;  // skip the surrogates
                core::appendUtf8(out, c);
                break;
            }
            default: core::appendUtf8(out, static_cast<char32_t>(pick(0x10000, 0x10FFFF))); break;
            }
        }
        return out;
    }

    std::mt19937_64 random_;
};

TEST(JsonRoundTrip, RandomValuesReadBackEqual) {
    RandomValues values(20240611);
    for (int i = 0; i < 2000; ++i) {
        Value const value = values.make(0);
        for (bool indent : {false, true}) {
            auto text = toJson(value, indent);
            ASSERT_TRUE(text.ok()) << text.error();
            auto back = parseJson(text.value());
            ASSERT_TRUE(back.ok()) << back.error().text() << "\n" << text.value();
            ASSERT_EQ(back.value(), value) << preview(value, 200);
        }
    }
}

TEST(JsonRoundTrip, DeepestValueReadsBack) {
    Value value(Value::Map{});
    // Each round wraps the value in one more list, so after 100 rounds the empty map stands at
    // depth 100, the deepest place where a container may open.
    for (std::size_t depth = 0; depth < kMaxValueDepth; ++depth) value = Value(Value::List{value, Value(static_cast<std::int64_t>(depth))});
    auto text = toJson(value, true);
    ASSERT_TRUE(text.ok());
    auto back = parseJson(text.value());
    ASSERT_TRUE(back.ok()) << back.error().text();
    EXPECT_EQ(back.value(), value);
}

}  // namespace
}  // namespace vastrel::script
