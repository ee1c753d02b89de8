// Source to compiled bytes and back to a module's code, as the compiled-
// module cache uses them.
#include "../table_fixture.h"

#include "script/py/compiler/module_code.h"
#include "script/py/objects/tuple.h"

#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

// Compiles short sources to bytes, loads those bytes into a rooted Code and checks outcomes,
// messages and output buffers. The tests share the fixture's intern table, a SyntaxIssue that
// compiling fills and a message that loading and writing fill. The order is compile, then load,
// then read or rewrite the loaded code.
class ModuleCodeTest : public TableTest {
protected:
    InternTable interns_{heap()};
    SyntaxIssue issue_;
    std::string message_;
};

TEST_F(ModuleCodeTest, CompiledBytesLoadAsTheModulesCode) {
    heap().setStress(true);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(compileModuleBytes(heap(), interns_, budget_, "def f(*a):\n    return [*a]\nx = f(1.5)\n",
                                   "pkg/mod.py", bytes, issue_))
        << issue_.message;
    // This checks capacity, not size: the vector starts empty, so room for at least 1024 bytes
    // must have been made during the compile.
    ASSERT_GE(bytes.capacity(), 1024u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VPYC");
    Rooted<Code> code(heap());
    ASSERT_EQ(loadModuleCode(heap(), interns_, budget_, bytes, code, message_), CodeFormatOutcome::Ok) << message_;
    EXPECT_EQ(asStr(code->filename)->text(), "pkg/mod.py");
    EXPECT_EQ(asStr(code->name)->text(), "<module>");
    std::vector<std::uint8_t> again;
    ASSERT_EQ(writeCode(code.get(), again, message_), CodeFormatOutcome::Ok);
    // Equal bytes after a second write show that loading lost or reordered nothing that the format
    // records.
    EXPECT_EQ(again, bytes);
}

TEST_F(ModuleCodeTest, RefusalsLeaveNothingBehind) {
    // The buffer starts non-empty so that a failed compile which cleared it or appended to it
    // would show.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(compileModuleBytes(heap(), interns_, budget_, "x = (\n", "bad.py", bytes, issue_));
    EXPECT_EQ(issue_.kindName(), "SyntaxError");
    EXPECT_EQ(issue_.fileName, "bad.py");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // Unlike the unclosed bracket above, this source is grammatical; it fails because f has no
    // enclosing function that binds q. The buffer must survive this later failure too.
    EXPECT_FALSE(compileModuleBytes(heap(), interns_, budget_, "def f():\n    nonlocal q\n", "bad.py", bytes, issue_));
    EXPECT_EQ(issue_.message, "no binding for nonlocal 'q' found");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));

    // A function's code is sound code, but not a module's.
    bytes.clear();
    ASSERT_TRUE(compileModuleBytes(heap(), interns_, budget_, "def f(a):\n    return a\n", "m.py", bytes, issue_));
    Rooted<Code> code(heap());
    ASSERT_EQ(loadModuleCode(heap(), interns_, budget_, bytes, code, message_), CodeFormatOutcome::Ok) << message_;
    // Relies on the code of f being the module's first constant.
    Rooted<Code> function(heap(), asCode(asTuple(code->constants)->items()[0]));
    std::vector<std::uint8_t> functionBytes;
    ASSERT_EQ(writeCode(function.get(), functionBytes, message_), CodeFormatOutcome::Ok);
    EXPECT_EQ(loadModuleCode(heap(), interns_, budget_, functionBytes, code, message_), CodeFormatOutcome::Malformed);
    EXPECT_EQ(message_, "bad compiled code: the code is not a module's");
    // The handle held the module from the successful load above, so null here proves that a
    // refused load resets it.
    EXPECT_EQ(code.get(), nullptr);
    // These are still the good module's bytes, so the missing last byte is their only damage.
    bytes.resize(bytes.size() - 1);
    EXPECT_EQ(loadModuleCode(heap(), interns_, budget_, bytes, code, message_), CodeFormatOutcome::Malformed);
    EXPECT_NE(message_.find("truncated"), std::string::npos) << message_;
}

// A try that no path reaches (after a bare raise) still has its handler in
// the exception table, which the loader checks against the stack size: what
// compiles must load.
TEST_F(ModuleCodeTest, UnreachableHandlersLoad) {
    // The first try body is a lone constant, the second stores a name; both handlers evaluate n.
    for (char const* const source : {"raise\ntry:5\nexcept:n\n", "raise\ntry:\n    x = 1\nexcept:\n    n\n"}) {
        SCOPED_TRACE(source);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(compileModuleBytes(heap(), interns_, budget_, source, "m.py", bytes, issue_)) << issue_.message;
        Rooted<Code> code(heap());
        EXPECT_EQ(loadModuleCode(heap(), interns_, budget_, bytes, code, message_), CodeFormatOutcome::Ok) << message_;
    }
}

}  // namespace
}  // namespace vastrel::script::py::test
