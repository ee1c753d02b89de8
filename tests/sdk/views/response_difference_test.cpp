// Script responses checked before use, and the differences of two views.
#include "game/numbers/random.h"
#include "sdk/runtime/script_response.h"
#include "sdk/views/view_difference.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// Runs JSON literals through validateResponse and diffViews and compares the results with tables
// of expected messages and differences. recordIdentity, the rule for matching records, is checked
// separately on single records. The last test draws random lists from a fixed seed and holds
// diffViews to plainDifference, a slow scan written here as the reference. Each test builds its
// own values, so they share no state and can run in any order.
TEST(ScriptResponses, EveryRuleAndItsMessage) {
    struct Case {
        char const* response;
        // Passed as the second argument of validateResponse. The same command list is accepted
        // with true and refused with false, while an empty or null one passes even with false.
        bool planning;
        char const* problem;  // "" when well formed
    };
    // Null counts as absent for the fields tried with it, and the entries of commands are not
    // looked at: [5, "x"] passes when planning. Two rows hold the same two faults in opposite
    // order, foo then log and log then foo. Each expects the message of the fault written first,
    // so fields must be checked in the order of the response and checking must stop at the first
    // problem.
    Case const cases[] = {
        {R"({})", false, ""},
        {R"({"commands": [], "answer": null, "memory": null, "notes": [], "log": []})", false, ""},
        {R"({"commands": null, "notes": null, "log": null, "error": null})", false, ""},
        {R"({"commands": [{"kind": "rename"}]})", true, ""},
        {R"({"commands": [{"kind": "rename"}]})", false,
         "commands: only the planning calls (politics, orders, economy) give commands"},
        {R"({"commands": {"kind": "rename"}})", true, "commands: expected a list of commands"},
        {R"({"commands": [5, "x"]})", true, ""},
        {R"({"log": "hello"})", false, "log: expected a list of lines"},
        {R"({"log": ["a", 2]})", false, "log[1]: expected a text"},
        {R"({"notes": {}})", false, "notes: expected a list of {object, text}"},
        {R"({"notes": [{}]})", false, "notes[0]: expected {object, text} with a text"},
        {R"({"notes": [{"text": "x"}, 3]})", false, "notes[1]: expected {object, text} with a text"},
        {R"({"notes": [{"text": 5}]})", false, "notes[0]: expected {object, text} with a text"},
        {R"({"notes": [{"text": "x", "object": "7"}]})", false, "notes[0].object: expected an id or null"},
        {R"({"notes": [{"text": "x", "object": null, "kind": 3}]})", false, "notes[0].kind: expected a text"},
        {R"({"notes": [{"text": "x", "colour": 1}]})", false, "notes[0].colour: unknown field"},
        {R"({"notes": [{"text": "x", "object": 7, "kind": "anything"}]})", false, ""},
        {R"({"error": "boom"})", false, "error: expected {type, message, traceback}"},
        {R"({"error": {"type": "ValueError"}})", false, ""},
        {R"({"answer": [1, {"a": 2}], "memory": {"deep": [[]]}})", false, ""},
        {R"({"foo": 1, "log": 5})", false,
         "foo: unknown field (a response has commands, answer, memory, notes, log and error)"},
        {R"({"log": 5, "foo": 1})", false, "log: expected a list of lines"},
        {R"([])", false, "the response is a list, not a map"},
        {R"(null)", true, "the response is a null, not a map"},
        {R"(7)", true, "the response is a int, not a map"},
    };
    // EXPECT lets the loop go on after a failing row, and the streamed response tells which row it
    // was.
    for (Case const& c : cases) EXPECT_EQ(validateResponse(json(c.response), c.planning), c.problem) << c.response;
}

TEST(ViewDifferences, TheCasesOfTheFrame) {
    struct Case {
        char const* oldView;
        char const* newView;
        char const* difference;
    };
    // "changed" and "removed" are both present even when empty. In the vehicles row, id 1 is equal
    // and left out, id 2 is gone and gives only its id, and id 3 went from x 0 to x 9 and is given
    // as a whole record. When either view is not a map, as in the last two rows, the whole new
    // view stands under "changed".
    Case const cases[] = {
        {R"({"a": 1, "v": [{"id": 1}]})", R"({"a": 1, "v": [{"id": 1}]})", R"({"changed": {}, "removed": {}})"},
        // A lost and a changed vehicle.
        {R"({"vehicles": [{"id": 1, "x": 0}, {"id": 2, "x": 0}, {"id": 3, "x": 0}]})",
         R"({"vehicles": [{"id": 1, "x": 0}, {"id": 3, "x": 9}]})",
         R"({"changed": {"vehicles": [{"id": 3, "x": 9}]}, "removed": {"vehicles": [2]}})"},
        // Colonies are matched by their planet.
        {R"({"colonies": [{"planet": 4, "people": 1}, {"planet": 5, "people": 1}]})",
         R"({"colonies": [{"planet": 5, "people": 1}, {"planet": 4, "people": 2}, {"planet": 6}]})",
         R"({"changed": {"colonies": [{"planet": 4, "people": 2}, {"planet": 6}]}, "removed": {}})"},
        // Reordered records record nothing.
        {R"({"v": [{"id": 1}, {"id": 2}]})", R"({"v": [{"id": 2}, {"id": 1}]})", R"({"changed": {}, "removed": {}})"},
        // A record with a null id makes the list a plain value.
        {R"({"v": [{"id": 1}, {"id": null}]})", R"({"v": [{"id": 1}, {"id": null, "x": 1}]})",
         R"({"changed": {"v": [{"id": 1}, {"id": null, "x": 1}]}, "removed": {}})"},
        {R"({"v": [1, 2]})", R"({"v": [1, 3]})", R"({"changed": {"v": [1, 3]}, "removed": {}})"},
        // A changed map is given whole; a new key too; a key only the old view has is not reported.
        {R"({"game": {"turn": 1, "date": "2400.1"}, "gone": 1})", R"({"game": {"turn": 2, "date": "2400.1"}, "new": []})",
         R"({"changed": {"game": {"turn": 2, "date": "2400.1"}, "new": []}, "removed": {}})"},
        // A repeated identity matches its first occurrence.
        {R"({"v": [{"id": 1, "x": 1}, {"id": 1, "x": 2}]})", R"({"v": [{"id": 1, "x": 2}]})",
         R"({"changed": {"v": [{"id": 1, "x": 2}]}, "removed": {}})"},
        {R"({"v": [{"id": 1}]})", R"(5)", R"({"changed": 5, "removed": {}})"},
        {R"([1])", R"({"v": 1})", R"({"changed": {"v": 1}, "removed": {}})"},
    };
    // The expected literal is parsed and written again by jsonText, so its spacing need not match,
    // and a failure prints two readable texts.
    for (Case const& c : cases)
        EXPECT_EQ(jsonText(diffViews(json(c.oldView), json(c.newView))), jsonText(json(c.difference)))
            << c.oldView << " -> " << c.newView;
}

TEST(ViewDifferences, RecordIdentity) {
    // With both keys present, "id" wins over "planet".
    EXPECT_EQ(recordIdentity(json(R"({"id": 3, "planet": 4})")), Value(3));
    EXPECT_EQ(recordIdentity(json(R"({"planet": 4})")), Value(4));
    // A null id is still an identity, one that holds null. That differs from having none, as in
    // the two checks below, and lets a caller tell a null id from a missing one.
    EXPECT_EQ(recordIdentity(json(R"({"id": null})")), Value());
    EXPECT_FALSE(recordIdentity(json(R"({"name": 4})")).has_value());
    EXPECT_FALSE(recordIdentity(json(R"([4])")).has_value());
}

// The plain reading of the rule: for each new record, the first old record
// of its identity, found by a scan.
Value plainDifference(Value::List const& oldList, Value::List const& newList) {
    // Changed records keep the order of the new list and removed ids that of the old one. The
    // comparison with diffViews depends on both orders.
    Value::List changed;
    Value::List removed;
    for (Value const& record : newList) {
        Value const* match = nullptr;
        // The result of find is dereferenced unchecked, so every record of both lists must have an
        // "id".
        for (Value const& old : oldList)
            if (*old.find("id") == *record.find("id")) {
                // Stopping here makes the first of several equal ids count. With old records {id
                // 1, x 1} and {id 1, x 2}, a new {id 1, x 2} is compared with x 1 and so is
                // reported as changed.
                match = &old;
                break;
            }
        if (match == nullptr || !(*match == record)) changed.push_back(record);
    }
    // An id that occurs twice in the old list and not at all in the new one is pushed twice.
    for (Value const& old : oldList) {
        bool kept = false;
        for (Value const& record : newList) kept = kept || *record.find("id") == *old.find("id");
        if (!kept) removed.push_back(*old.find("id"));
    }
    Value::Map changes;
    Value::Map removals;
    // An empty list adds no "v" entry, while the outer map gets both of its keys in any case.
    if (!changed.empty()) changes.push_back(script::Entry{"v", Value(changed)});
    if (!removed.empty()) removals.push_back(script::Entry{"v", Value(removed)});
    return Value(Value::Map{script::Entry{"changed", Value(changes)}, script::Entry{"removed", Value(removals)}});
}

TEST(ViewDifferences, TheIndexedComparisonIsThePlainScan) {
    // The fixed seed gives the same 300 pairs of lists on each run, so a failing round can be
    // repeated.
    game::RandomState random = game::RandomState::fromSeed(99);
    auto below = [&](std::uint64_t n) { return static_cast<std::int64_t>(random.below(n)); };
    for (int round = 0; round < 300; ++round) {
        auto makeList = [&] {
            Value::List list;
            // Lengths run from 0 to 11 and ids from 0 to 7, so empty lists and repeated ids both
            // turn up. With x only 0 to 2, many records of the same id are also equal.
            std::int64_t const count = below(12);
            for (std::int64_t i = 0; i < count; ++i)
                list.push_back(Value(Value::Map{script::Entry{"id", Value(below(8))}, script::Entry{"x", Value(below(3))}}));
            return list;
        };
        // The lists are drawn in two separate statements, which fixes the order in which they use
        // the random numbers.
        Value::List const oldList = makeList();
        Value::List const newList = makeList();
        Value const oldView(Value::Map{script::Entry{"v", Value(oldList)}});
        Value const newView(Value::Map{script::Entry{"v", Value(newList)}});
        // Equal lists need their own answer, because the scan can report changes between them when
        // an id repeats. If both are {id 1, x 0}, {id 1, x 2}, the second new record matches the
        // first old one and differs from it, yet diffViews must report nothing.
        Value const expected =
            oldList == newList ? json(R"({"changed": {}, "removed": {}})") : plainDifference(oldList, newList);
        EXPECT_EQ(diffViews(oldView, newView), expected) << round;
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
