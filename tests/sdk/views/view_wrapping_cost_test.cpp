// Wrapping a view costs the same whatever its size: View(data) and reading
// `me` convert and copy nothing, so the embedded interpreter's count of what
// the call paid is equal for a view of 10 systems and one of 255. The maps
// are made by the script itself, outside the counted call, so that no value
// conversion enters the count.
#include "script/interpreter.h"
#include "script/package.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vastrel::sdk::test {
namespace {

constexpr char const* kScript = R"(from vastrel.view import View

DATA = None


def keep(count):
    global DATA
    empires = [{"id": i, "name": "E" + str(i), "relation": None} for i in range(20)]
    systems = [{"id": i, "name": "S" + str(i), "objects": None, "explored": False} for i in range(count)]
    vehicles = [{"id": i, "owner": i % 20, "location": {"system": i % count, "x": 6, "y": 6}} for i in range(4 * count)]
    DATA = {"api": 1, "empire": 3, "whole": False, "game": None, "my": None, "empires": empires,
            "systems": systems, "objects": [], "colonies": [], "vehicles": vehicles, "fleets": [],
            "designs": [], "messages": [], "log": [], "battles": []}
    return len(systems)


def wrap():
    return View(DATA, rules={}).me.id


def wrap_all():
    return len(View(DATA, rules={}).systems)
)";

class ViewWrapping : public ::testing::Test {
protected:
    void SetUp() override {
        script::Interpreter::Options options;
        options.heapBytes = std::size_t{32} << 20;
        auto created = script::Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
        ASSERT_TRUE(script::addPackage(*interpreter_).ok());
        auto added = interpreter_->addModule("wrapping_cost.py", kScript);
        ASSERT_TRUE(added.ok()) << added.error().text();
    }

    // What wrapping a view of `systems` systems and reading `me` paid.
    std::int64_t wrapCost(std::int64_t systems, char const* function = "wrap") {
        script::Value const count(systems);
        auto kept = interpreter_->call("wrapping_cost", "keep", {&count, 1}, -1);
        EXPECT_TRUE(kept.ok()) << kept.error().text();
        auto wrapped = interpreter_->call("wrapping_cost", function, {}, -1);
        EXPECT_TRUE(wrapped.ok()) << wrapped.error().text();
        return interpreter_->lastCallCost();
    }

    std::optional<script::Interpreter> interpreter_;
};

TEST_F(ViewWrapping, CostsTheSameWhateverTheViewsSize) {
    (void)wrapCost(10);  // the first call meets every name for the first time
    std::int64_t const small = wrapCost(10);
    std::int64_t const large = wrapCost(255);
    EXPECT_GT(small, 0);
    EXPECT_EQ(small, large);
    // The count does see the size once a list is wrapped.
    EXPECT_LT(wrapCost(10, "wrap_all"), wrapCost(255, "wrap_all"));
}

}  // namespace
}  // namespace vastrel::sdk::test
