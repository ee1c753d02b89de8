// Loaded code may hand a keyword call names of another kind than the
// compiler ever makes: the call raises, as any wrong operand does, rather
// than the callee reading them as strings.
#include "script/py/compiler/code.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/heap.h"
#include "script/py/compiler/module_code.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py::test {
namespace {

constexpr std::size_t kHeapBytes = std::size_t{1} << 20;

// Each test gets its own heap and runtime, but the runs within one test share them, and printed_
// keeps growing from run to run.
class KeywordCallTest : public ::testing::Test {
protected:
    KeywordCallTest() {
        // The options have to be filled in before the next line, which hands them to the runtime's
        // constructor.
        options_.stackWords = std::size_t{1} << 16;
        runtime_ = std::make_unique<Runtime>(heap_, options_);
        EXPECT_TRUE(runtime_->startUp());
        runtime_->setStack(VASTREL_PY_STACK_HERE(), 256 * 1024);
        runtime_->setOutput([this](std::string_view bytes) { printed_.append(bytes); });
    }

    // Runs the source compiled, with its keyword-names constant (the tuple
    // holding "sep") changed by `change` first; the error's last line, or
    // "ok".
    std::string runWithNames(std::string_view source, std::function<void(Tuple*&)> const& change) {
        // The source goes through the compiler to bytes and through the loader to a Code object.
        // Only then is a constant changed, so the loader sees well-formed input and the machine
        // meets the altered names at the call. A failure to compile or load returns its own
        // message, which then shows up in the caller's comparison.
        Runtime& rt = *runtime_;
        std::vector<std::uint8_t> bytes;
        SyntaxIssue issue;
        Budget budget;
        if (!compileModuleBytes(heap_, rt.interns(), budget, source, "t.py", bytes, issue)) return issue.message;
        Rooted<Code> code(heap_);
        std::string message;
        if (loadModuleCode(heap_, rt.interns(), budget, bytes, code, message) != CodeFormatOutcome::Ok) return message;
        Tuple* constants = asTuple(code->constants);
        for (std::uint64_t i = 0; i < constants->length; ++i) {
            Word const item = constants->items()[i];
            // The order of the checks matters: an item may be read as a tuple only once isTuple
            // holds, and its first element only once the length is known not to be zero.
            if (!isTuple(item) || asTuple(item)->length == 0 || !isStr(asTuple(item)->items()[0])) continue;
            if (asStr(asTuple(item)->items()[0])->text() != "sep") continue;
            Tuple* names = asTuple(item);
            change(names);
            // The change may edit the tuple in place or point names at another one, and storing it
            // back covers both.
            constants->items()[i] = Word::object(&names->header);
        }
        rt.resetForCall();
        Word const module = rt.runModule(code.get(), "__main__", "t.py");
        // An empty word means the module raised, and the exception is then pending in the runtime.
        if (!module.isEmpty()) return "ok";
        RootedWord exception(heap_, rt.takePending());
        std::string last;
        EXPECT_TRUE(exceptionLastLine(rt, exception.get(), last));
        return last;
    }

    // Members are destroyed in reverse order, so the runtime goes before the heap, and the heap
    // before the block it lies in.
    std::unique_ptr<std::byte[]> block_ = std::make_unique<std::byte[]>(kHeapBytes);
    Heap heap_{block_.get(), kHeapBytes};
    RuntimeOptions options_;
    std::unique_ptr<Runtime> runtime_;
    std::string printed_;
};

constexpr std::string_view kWrong = "TypeError: bad compiled code: {} got an operand of the wrong kind";

// For example, wrong("CallKw") gives "TypeError: bad compiled code: CallKw got an operand of the
// wrong kind".
std::string wrong(std::string_view instruction) {
    std::string line(kWrong);
    line.replace(line.find("{}"), 2, instruction);
    return line;
}

// The change does nothing here, which shows that untouched names run normally. The failures in the
// other tests therefore come from their edits.
TEST_F(KeywordCallTest, NamesAsCompiledCall) {
    EXPECT_EQ(runWithNames("print(1, 2, sep='-')\n", [](Tuple*&) {}), "ok");
    EXPECT_EQ(printed_, "1-2\n");
    EXPECT_EQ(runWithNames("'{}'.format(1, sep='-')\n", [](Tuple*&) {}), "ok");
}

TEST_F(KeywordCallTest, NamesThatAreNotStringsRaise) {
    auto const notAString = [](Tuple*& names) { names->items()[0] = Word::smallInt(7); };
    EXPECT_EQ(runWithNames("print(1, 2, sep='-')\n", notAString), wrong("CallKw"));
    EXPECT_EQ(runWithNames("'{}'.format(1, sep='-')\n", notAString), wrong("CallMethodKw"));
    // The call raised before print wrote even its first argument.
    EXPECT_EQ(printed_, "");
}

TEST_F(KeywordCallTest, MoreNamesThanValuesRaise) {
    Heap& heap = heap_;
    auto const tooMany = [&heap](Tuple*& names) {
        Tuple* longer = newTuple(heap, 3);
        // A failed assertion leaves only this lambda, and the run would go on with the names
        // unchanged.
        ASSERT_NE(longer, nullptr);
        // All three entries are the original "sep", so the kind of each name is right and only
        // their number is wrong.
        for (std::uint64_t i = 0; i < 3; ++i) longer->items()[i] = names->items()[0];
        names = longer;
    };
    // One value after the callee: the call's count is 1, the names 3.
    EXPECT_EQ(runWithNames("print(sep='-')\n", tooMany), wrong("CallKw"));
    EXPECT_EQ(runWithNames("'{}'.format(sep='-')\n", tooMany), wrong("CallMethodKw"));
}

}  // namespace
}  // namespace vastrel::script::py::test
