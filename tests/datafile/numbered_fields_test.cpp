/*
 * Checks how numbered field names such as "Entry 3 Type" are matched against patterns whose {}
 * stands for the number. Each test builds a Record from bare names through recordOf, since the
 * functions under test look at names and not at values. The tables pin the cap on a declared entry
 * count, so that a huge count in a file cannot drive a loop far past what the record holds.
 */
#include "datafile/numbered_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::datafile {
namespace {

Record recordOf(std::vector<std::string> const& names) {
    Record record;
    for (auto const& name : names) record.fields.emplace_back(name, "x");
    return record;
}

// The result is the count, raised to 0 if negative and cut to one past the smaller of the highest
// number present and the number of fields. With entries up to 5 among five fields, 2147483647
// becomes 6.
TEST(NumberedFields, BoundedEntryCount) {
    struct Case {
        char const* name;
        std::vector<std::string> fields;
        std::int64_t count;
        std::int64_t expected;
    };
    for (auto const& c : {
             Case{"count within the entries", {"Count", "Entry 1 Type", "Entry 2 Type", "Entry 3 Type"}, 3, 3},
             Case{"zero and below", {"Entry 1 Type"}, 0, 0},
             Case{"negative", {"Entry 1 Type"}, -5, 0},
             Case{"one needs no entry", {}, 1, 1},
             Case{"one past the highest",
                  {"Count", "Entry 1 Type", "Entry 5 Type", "Entry 5 Size", "x"},
                  2147483647,
                  6},
             Case{"names as sameName", {"Count", "ENTRY  2  type", "b", "c"}, 1000, 3},
             Case{"both patterns", {"Count", "Entry 1 Type", "Entry 4 Size", "d", "e"}, 1000, 5},
             Case{"no more than one past the fields", {"Count", "Entry 1000000 Type"}, 9223372036854775807, 3},
             Case{"a number at the limit", {"Entry 9223372036854775807 Type"}, 9223372036854775807, 2},
             Case{"leading zeros name nothing", {"Entry 07 Type", "b", "c", "d", "e", "f", "g", "h"}, 100, 1},
         }) {
        EXPECT_EQ(boundedEntryCount(recordOf(c.fields), c.count, {"Entry {} Type", "Entry {} Size"}), c.expected)
            << c.name;
    }
}

TEST(NumberedFields, PresentAndHighest) {
    // Number 3 matches both patterns yet is listed once, and 12 lies above the limit of 10.
    auto const record = recordOf({"Entry 3 Type", "Entry 1 Size", "Entry 3 Size", "Other 9 Type", "Entry 12 Type"});
    EXPECT_EQ(numberedFieldsPresent(record, {"Entry {} Type", "Entry {} Size"}, 10), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(highestNumberedField(record, {"Entry {} Type"}), 12);
    // No match gives 0.
    EXPECT_EQ(highestNumberedField(record, {"Missing {}"}), 0);
}

}  // namespace
}  // namespace vastrel::datafile
