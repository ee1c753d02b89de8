// Replays random dict operations recorded from the reference interpreter and
// compares the item order after each one.
#include "../table_fixture.h"

#include "script/py/objects/dict.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vastrel::script::py::test {
namespace {

// One table replays the recording: a "sequence" line starts a fresh dict, an operation line
// changes it and checks the outcome, and a "=" line compares the whole item order.
class DictOpsTest : public TableTest {
protected:
    // "i:12" becomes the small integer 12; any other token loses its two-character prefix and
    // becomes a str, so "s:ab" gives "ab".
    Word key(std::string const& token) {
        if (token.rfind("i:", 0) == 0) return Word::smallInt(std::stoll(token.substr(2)));
        return text(token.substr(2));  // a fresh str each time: equal by bytes
    }
    static std::string keyText(Word word) {
        if (word.isSmallInt()) return "i:" + std::to_string(word.smallIntValue());
        return "s:" + std::string(asStr(word)->text());
    }
    // Writes the table the way the recording does, such as "= i:1=10 s:a=20". An empty table gives
    // just "=", and the values must be small integers.
    std::string items(Table const* d) {
        std::string out = "=";
        std::uint64_t position = 0;
        Word k, v;
        while (tableNext(d, position, k, v)) out += " " + keyText(k) + "=" + std::to_string(v.smallIntValue());
        return out;
    }
};

TEST_F(DictOpsTest, ItemOrderMatchesTheReference) {
    std::ifstream file(VASTREL_TEST_DATA "/script/dict_ops/sequences.txt");
    ASSERT_TRUE(file) << "missing tests/data/script/dict_ops/sequences.txt";
    // Null until the first "sequence" line, which must therefore come before any operation.
    Rooted<Table> d(heap(), nullptr);
    std::string line;
    int lineNumber = 0;
    int operations = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(testing::Message() << "line " << lineNumber << ": " << line);
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "sequence") {
            d.set(newTable(heap(), &dictType));
            continue;
        }
        if (op == "=") {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            ASSERT_EQ(items(d.get()), line);
            continue;
        }
        ++operations;
        // Fields the line lacks stay empty: "popitem missing" puts the marker in k and leaves
        // result empty.
        std::string k, result;
        in >> k >> result;
        Word value;
        if (op == "set") {
            ASSERT_EQ(tableSet(heap(), budget_, d.word(), key(k), Word::smallInt(std::stoll(result))),
                      TableOutcome::Ok);
        } else if (op == "del" || op == "pop") {
            TableOutcome const outcome = tableRemove(heap(), budget_, d.word(), key(k), value);
            // An empty result counts as a miss too. For a del that succeeds any other word will
            // do, since only pop compares the value.
            if (result == "missing" || result == "") {
                ASSERT_EQ(outcome, TableOutcome::Missing);
            } else {
                ASSERT_EQ(outcome, TableOutcome::Ok);
                if (op == "pop") {
                    ASSERT_EQ(value, Word::smallInt(std::stoll(result)));
                }
            }
        } else if (op == "popitem") {
            // popitem takes no key, so here k is the expected popped key and result its value.
            Word popped;
            TableOutcome const outcome = tablePopEnd(budget_, d.get(), false, popped, value);
            if (k == "missing") {
                ASSERT_EQ(outcome, TableOutcome::Missing);
            } else {
                ASSERT_EQ(outcome, TableOutcome::Ok);
                ASSERT_EQ(keyText(popped), k);
                ASSERT_EQ(value, Word::smallInt(std::stoll(result)));
            }
        } else if (op == "clear") {
            tableClear(d.get());
        } else {
            FAIL() << "unknown operation";
        }
    }
    // A truncated recording would otherwise pass. "sequence" and "=" lines are not counted.
    EXPECT_GT(operations, 5000);
}

}  // namespace
}  // namespace vastrel::script::py::test
