// The compiler: the instructions of small modules, sound code for a corpus
// of them, the same bytes every time, and its refusals.
#include "../table_fixture.h"

#include "script/py/syntax/ast.h"
#include "script/py/compiler/code.h"
#include "script/py/compiler/code_format.h"
#include "script/py/compiler/compiler.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/tuple.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

// Takes Python source through the parser and the compiler and pins what comes out: the instruction
// listing, the constants and names, the stack depth, the written bytes or the refusal. A source is
// parsed into an arena, the tree is compiled into a rooted Code, and the tests then read that code
// through disassemble, verifyCode and the write and load pair. The intern table lives as long as
// one test, so repeated compiles in a test share it. issue_ is shared in the same way and holds
// the last refusal, so it has to be read before the next compile.
class CompilerTest : public TableTest {
protected:
    // The module's code, or null with the refusal in issue_.
    Code* compile(std::string_view source, std::string_view fileName = "m.py") {
        // The arena holds the tree and ends with this call, so the tree is usable only until
        // compileModule has returned.
        AstArena arena(heap());
        py::Node* tree = parse(arena, source, ParseOptions{fileName}, issue_);
        // A source that doesn't parse fails the test here, while a refusal by compileModule just
        // returns null. Tests that expect null therefore still prove that the parser accepted the
        // source.
        EXPECT_NE(tree, nullptr) << issue_.message;
        if (tree == nullptr) return nullptr;
        Rooted<Code> code(heap());
        if (!compileModule(heap(), interns_, budget_, tree, CompileOptions{fileName}, code, issue_)) return nullptr;
        // The root ends with this return and the caller gets a bare pointer. Callers that go on to
        // use the code put it straight into a Rooted of their own, before anything else can
        // allocate.
        return code.get();
    }

    // Writes the code in its stored form. A failed write is recorded but doesn't stop the test,
    // since a fatal assertion can't be used in a function that returns a value; the caller then
    // gets whatever out holds.
    std::vector<std::uint8_t> bytesOf(Code const* code) {
        std::vector<std::uint8_t> out;
        std::string message;
        EXPECT_EQ(writeCode(code, out, message), CodeFormatOutcome::Ok) << message;
        return out;
    }

    // Built on the fixture's heap, which exists by then because the base class is constructed
    // first.
    InternTable interns_{heap()};
    SyntaxIssue issue_;
};

TEST_F(CompilerTest, InstructionsOfSmallModules) {
    // In a listing each line is the instruction's index, its name and its argument if it has one.
    // Jump arguments are indices in the same listing: in the if/else case, PopJumpIfFalse 5 goes
    // to the line that starts with 5.
    struct Case {
        std::string_view source;
        std::string_view instructions;
    };
    // Constants and names are numbered in order of first use, so in the first case 1 is constant
    // 0, 2 is constant 1 and the None returned at the end is constant 2. Stack order explains the
    // swaps. For d[k] -= 1 the stack before the store is d, k, result; Swap 3 gives result, k, d
    // and Swap 2 gives result, d, k, the order StoreSubscr takes. In a < b < c, Swap 2 and Copy 2
    // keep one b below the first comparison, so b is evaluated once; instructions 9 and 10 drop it
    // when that comparison is false.
    Case const cases[] = {
        {"x = 1\ny = x + 2\n",
         "0 LoadConst 0\n1 StoreName 0\n2 LoadName 0\n3 LoadConst 1\n4 BinaryOp 0\n5 StoreName 1\n"
         "6 LoadConst 2\n7 ReturnValue\n"},
        {"a = b = -5\n", "0 LoadConst 0\n1 Copy 1\n2 StoreName 0\n3 StoreName 1\n4 LoadConst 1\n5 ReturnValue\n"},
        {"f(1, k=2)\n",
         "0 LoadName 0\n1 LoadConst 0\n2 LoadConst 1\n3 LoadConst 2\n4 CallKw 2\n5 PopTop\n6 LoadConst 3\n"
         "7 ReturnValue\n"},
        {"if x:\n    y = 1\nelse:\n    y = 2\n",
         "0 LoadName 0\n1 PopJumpIfFalse 5\n2 LoadConst 0\n3 StoreName 1\n4 Jump 7\n5 LoadConst 1\n"
         "6 StoreName 1\n7 LoadConst 2\n8 ReturnValue\n"},
        {"while x:\n    if y:\n        break\n    continue\n",
         "0 LoadName 0\n1 PopJumpIfFalse 7\n2 LoadName 1\n3 PopJumpIfFalse 5\n4 Jump 7\n5 Jump 0\n6 Jump 0\n"
         "7 LoadConst 0\n8 ReturnValue\n"},
        {"a < b < c\n",
         "0 LoadName 0\n1 LoadName 1\n2 Swap 2\n3 Copy 2\n4 CompareOp 0\n5 JumpIfFalseOrPop 9\n6 LoadName 2\n"
         "7 CompareOp 0\n8 Jump 11\n9 Swap 2\n10 PopTop\n11 PopTop\n12 LoadConst 0\n13 ReturnValue\n"},
        {"o.n += 1\n",
         "0 LoadName 0\n1 Copy 1\n2 LoadAttr 1\n3 LoadConst 0\n4 BinaryOp 16\n5 Swap 2\n6 StoreAttr 1\n"
         "7 LoadConst 1\n8 ReturnValue\n"},
        {"d[k] -= 1\n",
         "0 LoadName 0\n1 LoadName 1\n2 Copy 2\n3 Copy 2\n4 BinarySubscr\n5 LoadConst 0\n6 BinaryOp 17\n"
         "7 Swap 3\n8 Swap 2\n9 StoreSubscr\n10 LoadConst 1\n11 ReturnValue\n"},
        {"\"doc\"\n", "0 LoadConst 0\n1 StoreName 0\n2 LoadConst 1\n3 ReturnValue\n"},
        {"for a, b in c:\n    if a:\n        break\nelse:\n    del a, b.x\n",
         "0 LoadName 0\n1 GetIter\n2 ForIter 11\n3 UnpackSequence 2\n4 StoreName 1\n5 StoreName 2\n"
         "6 LoadName 1\n7 PopJumpIfFalse 10\n8 PopTop\n9 Jump 14\n10 Jump 2\n11 DeleteName 1\n12 LoadName 2\n"
         "13 DeleteAttr 3\n14 LoadConst 0\n15 ReturnValue\n"},
        {"x: list[int] = y[1:]\n",
         "0 SetupAnnotations\n1 LoadName 0\n2 LoadConst 0\n3 LoadConst 1\n4 BuildSlice 2\n5 BinarySubscr\n"
         "6 StoreName 1\n7 LoadConst 2\n8 LoadName 2\n9 LoadConst 3\n10 StoreSubscr\n11 LoadConst 1\n"
         "12 ReturnValue\n"},
        {"f'a{x!r:>{w}}'\n",
         "0 LoadConst 0\n1 LoadName 0\n2 LoadConst 1\n3 LoadName 1\n4 FormatValue 0\n5 BuildString 2\n"
         "6 FormatValue 6\n7 BuildString 2\n8 PopTop\n9 LoadConst 2\n10 ReturnValue\n"},
        {"import os.path as p, sys\nfrom .x import a, b as c\nfrom m import *\n",
         "0 LoadConst 0\n1 LoadConst 1\n2 ImportName 0\n3 ImportFrom 1\n4 Swap 2\n5 PopTop\n6 StoreName 2\n"
         "7 LoadConst 0\n8 LoadConst 1\n9 ImportName 3\n10 StoreName 3\n11 LoadConst 2\n12 LoadConst 3\n"
         "13 ImportName 4\n14 ImportFrom 5\n15 StoreName 5\n16 ImportFrom 6\n17 StoreName 7\n18 PopTop\n"
         "19 LoadConst 0\n20 LoadConst 4\n21 ImportName 8\n22 ImportStar\n23 LoadConst 1\n24 ReturnValue\n"},
        // Unpacking: a lone *x goes to the call as it is; keyword arguments
        // and ** mappings make one dict.
        {"f(*a)\nf(**d)\nf(1, *a, k=2, **d)\na, *b, c = x\n[*a, 1]\n{**a, 'k': 1}\n",
         "0 LoadName 0\n1 LoadName 1\n2 CallFunctionEx 0\n3 PopTop\n4 LoadName 0\n5 BuildTuple 0\n6 BuildMap 0\n"
         "7 LoadName 2\n8 DictMerge 1\n9 CallFunctionEx 1\n10 PopTop\n11 LoadName 0\n12 LoadConst 0\n13 BuildList 1\n"
         "14 LoadName 1\n15 ListExtend 1\n16 ListToTuple\n17 LoadConst 1\n18 LoadConst 2\n19 BuildMap 1\n"
         "20 LoadName 2\n21 DictMerge 1\n22 CallFunctionEx 1\n23 PopTop\n24 LoadName 3\n25 UnpackEx 257\n"
         "26 StoreName 1\n27 StoreName 4\n28 StoreName 5\n29 BuildList 0\n30 LoadName 1\n31 ListExtend 1\n"
         "32 LoadConst 0\n33 ListAppend 1\n34 PopTop\n35 BuildMap 0\n36 LoadName 1\n37 DictUpdate 1\n"
         "38 LoadConst 1\n39 LoadConst 0\n40 BuildMap 1\n41 DictUpdate 1\n42 PopTop\n43 LoadConst 3\n"
         "44 ReturnValue\n"},
        {"class C(*b, **k):\n    pass\n{*s, 1}\n",
         "0 LoadBuildClass\n1 LoadConst 0\n2 MakeFunction 0\n3 LoadConst 1\n4 BuildList 2\n5 LoadName 0\n"
         "6 ListExtend 1\n7 ListToTuple\n8 BuildMap 0\n9 LoadName 1\n10 DictMerge 1\n11 CallFunctionEx 1\n"
         "12 StoreName 2\n13 BuildSet 0\n14 LoadName 3\n15 SetUpdate 1\n16 LoadConst 2\n17 SetAdd 1\n18 PopTop\n"
         "19 LoadConst 3\n20 ReturnValue\n"},
        {"assert x, 'm'\nraise E from c\n",
         "0 LoadName 0\n1 PopJumpIfTrue 6\n2 LoadAssertionError\n3 LoadConst 0\n4 Call 1\n5 RaiseVarargs 1\n"
         "6 LoadName 1\n7 LoadName 2\n8 RaiseVarargs 2\n9 LoadConst 1\n10 ReturnValue\n"},
    };
    for (Case const& c : cases) {
        // Rooted at once, because disassembling and verifying come after the compile and the code
        // has to stay alive through both.
        Rooted<Code> code(heap(), compile(c.source));
        ASSERT_NE(code.get(), nullptr) << c.source << issue_.message;
        EXPECT_EQ(disassemble(code.get()), c.instructions) << c.source;
        // verifyCode answers with an empty string for sound code, so a failure prints its
        // complaint next to the source.
        EXPECT_EQ(verifyCode(code.get()), "") << c.source;
    }
}

TEST_F(CompilerTest, TryExceptFinallyAndWith) {
    // Here the listing goes on after the last instruction with the exception table. In 0 to 4 -> 8
    // [0], instructions 0 up to but not including 4 are covered, 8 is the handler and the number
    // in brackets is the stack depth kept when it is entered.
    struct Case {
        std::string_view source;
        std::string_view instructions;
    };
    // A finally body appears once for each way out: z() is at 4 to 6 for the normal end and at 9
    // to 11 for an exception. The name in except E as e is set to None and then deleted on both
    // ways out, at 17 and at 21, so the delete works even if the body had already deleted it.
    // Nested with statements each keep an entry on the stack, which is why the outer ranges keep
    // depth 1 and the inner one depth 2. In the last case depth 1 is the loop's iterator, and the
    // continue in finally drops the value to be returned at 6.
    Case const cases[] = {
        {"try:\n    f()\nexcept E as e:\n    g()\nexcept:\n    raise\nelse:\n    h()\n",
         "0 Nop\n1 LoadName 0\n2 Call 0\n3 PopTop\n4 LoadName 1\n5 Call 0\n6 PopTop\n7 Jump 32\n"
         "8 PushExcInfo\n9 LoadName 2\n10 CheckExcMatch\n11 PopJumpIfFalse 25\n12 StoreName 3\n"
         "13 LoadName 4\n14 Call 0\n15 PopTop\n16 PopExcept\n17 LoadConst 0\n18 StoreName 3\n"
         "19 DeleteName 3\n20 Jump 32\n21 LoadConst 0\n22 StoreName 3\n23 DeleteName 3\n24 Reraise\n"
         "25 PopTop\n26 RaiseVarargs 0\n27 PopExcept\n28 Jump 32\n29 Copy 2\n30 PopExcept\n31 Reraise\n"
         "32 LoadConst 0\n33 ReturnValue\n0 to 4 -> 8 [0]\n8 to 13 -> 29 [1]\n13 to 16 -> 21 [1]\n"
         "21 to 27 -> 29 [1]\n"},
        {"try:\n    f()\nfinally:\n    z()\n",
         "0 Nop\n1 LoadName 0\n2 Call 0\n3 PopTop\n4 LoadName 1\n5 Call 0\n6 PopTop\n7 Jump 16\n"
         "8 PushExcInfo\n9 LoadName 1\n10 Call 0\n11 PopTop\n12 Reraise\n13 Copy 2\n14 PopExcept\n"
         "15 Reraise\n16 LoadConst 0\n17 ReturnValue\n0 to 4 -> 8 [0]\n8 to 13 -> 13 [1]\n"},
        {"with a as b, c:\n    f()\n",
         "0 LoadName 0\n1 BeforeWith\n2 StoreName 1\n3 LoadName 2\n4 BeforeWith\n5 PopTop\n6 LoadName 3\n"
         "7 Call 0\n8 PopTop\n9 LoadConst 0\n10 LoadConst 0\n11 LoadConst 0\n12 Call 3\n13 PopTop\n"
         "14 Jump 25\n15 PushExcInfo\n16 WithExceptStart\n17 PopJumpIfTrue 22\n18 Reraise\n19 Copy 2\n"
         "20 PopExcept\n21 Reraise\n22 PopTop\n23 PopExcept\n24 PopTop\n25 LoadConst 0\n26 LoadConst 0\n"
         "27 LoadConst 0\n28 Call 3\n29 PopTop\n30 Jump 41\n31 PushExcInfo\n32 WithExceptStart\n"
         "33 PopJumpIfTrue 38\n34 Reraise\n35 Copy 2\n36 PopExcept\n37 Reraise\n38 PopTop\n39 PopExcept\n"
         "40 PopTop\n41 LoadConst 0\n42 ReturnValue\n2 to 5 -> 31 [1]\n5 to 9 -> 15 [2]\n"
         "9 to 15 -> 31 [1]\n15 to 19 -> 19 [3]\n19 to 22 -> 31 [1]\n22 to 23 -> 19 [3]\n"
         "23 to 25 -> 31 [1]\n31 to 35 -> 35 [2]\n38 to 39 -> 35 [2]\n"},
        {"def f():\n    for x in y:\n        try:\n            return x\n        finally:\n            continue\n",
         "0 LoadGlobal 0\n1 GetIter\n2 ForIter 22\n3 StoreFast 0\n4 Nop\n5 LoadFast 0\n6 PopTop\n"
         "7 Jump 2\n8 Swap 2\n9 PopTop\n10 ReturnValue\n11 Jump 2\n12 Jump 21\n13 PushExcInfo\n14 PopTop\n"
         "15 PopExcept\n16 Jump 2\n17 Reraise\n18 Copy 2\n19 PopExcept\n20 Reraise\n21 Jump 2\n"
         "22 LoadConst 0\n23 ReturnValue\n4 to 6 -> 13 [1]\n13 to 15 -> 18 [2]\n17 to 18 -> 18 [2]\n"},
    };
    for (Case const& c : cases) {
        Rooted<Code> code(heap(), compile(c.source));
        ASSERT_NE(code.get(), nullptr) << c.source << issue_.message;
        Code const* shown = code.get();
        // If the first constant is itself code, the source was a def and the function's listing is
        // compared instead of the module's. Only the last case takes this path; in the others
        // constant 0 is None. The length is checked first so that an empty tuple is never indexed.
        if (asTuple(shown->constants)->length > 0 && isCode(asTuple(shown->constants)->items()[0])) shown = asCode(asTuple(shown->constants)->items()[0]);
        EXPECT_EQ(disassemble(shown), c.instructions) << c.source;
        EXPECT_EQ(verifyCode(shown), "") << c.source;
    }
}

TEST_F(CompilerTest, FunctionsAndClosures) {
    // Turned on before the first compile, so that all of the allocation below happens under heap
    // stress.
    heap().setStress(true);
    Rooted<Code> module(heap(), compile("def outer(a, /, b=1, *args, c, d=2, **kw):\n"
                                        "    \"Doc.\"\n"
                                        "    e = a\n"
                                        "    def inner(x):\n"
                                        "        nonlocal e\n"
                                        "        e = x + a\n"
                                        "        return e\n"
                                        "    return inner, lambda: len(args)\n"
                                        "@wrap\n"
                                        "def g():\n"
                                        "    global count\n"
                                        "    count = 1\n"));
    ASSERT_NE(module.get(), nullptr) << issue_.message;
    // MakeFunction's argument tells which extras lie below the code. For outer it is 3: the tuple
    // of positional defaults, holding b's 1, and the map of keyword-only defaults, holding d's 2.
    // For g it is 0, and inside outer it is 4 when a tuple of closure cells is passed. The
    // decorator wrap is loaded before g is made, so that Call 1 finds it below its argument.
    EXPECT_EQ(disassemble(module.get()),
              "0 LoadConst 0\n1 BuildTuple 1\n2 LoadConst 1\n3 LoadConst 2\n4 BuildMap 1\n5 LoadConst 3\n"
              "6 MakeFunction 3\n7 StoreName 0\n8 LoadName 1\n9 LoadConst 4\n10 MakeFunction 0\n11 Call 1\n"
              "12 StoreName 2\n13 LoadConst 5\n14 ReturnValue\n");
    Tuple const* constants = asTuple(module->constants);
    // Constants 0 to 2 are the default 1, the key 'd' and its value 2, so outer's code is constant
    // 3 and g's is constant 4. A change to how defaults are built moves these indices.
    Code const* outer = asCode(constants->items()[3]);
    // Joins a tuple of strings with a space after each one, the last included, so the expected
    // texts end in a space and an empty tuple gives an empty text.
    auto names = [](Word tuple) {
        std::string out;
        for (std::uint64_t i = 0; i < asTuple(tuple)->length; ++i) out += std::string(asStr(asTuple(tuple)->items()[i])->text()) + " ";
        return out;
    };
    // Parameters come first: the positional ones, then the keyword-only ones, then args and kw,
    // although *args stands before c in the source. Plain locals follow. The local e isn't here
    // because inner captures it and it lives only in a cell, while the captured parameters a and
    // args are in both lists.
    EXPECT_EQ(names(outer->varnames), "a b c d args kw inner ");
    EXPECT_EQ(names(outer->cellvars), "a args e ");
    EXPECT_EQ(names(outer->freevars), "");
    // Counts a and b, so the positional-only a is included here as well as in the next count.
    // *args and **kw are in none of the counts and show only as flags.
    EXPECT_EQ(outer->argCount, 2u);
    EXPECT_EQ(outer->positionalOnlyCount, 1u);
    EXPECT_EQ(outer->keywordOnlyCount, 2u);
    // Compared whole, not masked, so an extra flag such as kNested or kGenerator on a top-level
    // function would fail too.
    EXPECT_EQ(outer->flags, code_flags::kOptimized | code_flags::kNewLocals | code_flags::kVarArgs |
                                code_flags::kVarKeywords);
    // The docstring takes constant 0 even though no instruction of outer loads it. That is why the
    // None at the end of outer is constant 3, after the two code objects.
    EXPECT_EQ(asStr(asTuple(outer->constants)->items()[0])->text(), "Doc.");
    // Deref and closure arguments index the cells in the order of cellvars: 0 is a, 1 is args and
    // 2 is e. The None return at 15 and 16 is emitted although the return before it already ends
    // the function.
    EXPECT_EQ(disassemble(outer),
              "0 LoadDeref 0\n1 StoreDeref 2\n2 LoadClosure 0\n3 LoadClosure 2\n4 BuildTuple 2\n5 LoadConst 1\n"
              "6 MakeFunction 4\n7 StoreFast 6\n8 LoadFast 6\n9 LoadClosure 1\n10 BuildTuple 1\n11 LoadConst 2\n"
              "12 MakeFunction 4\n13 BuildTuple 2\n14 ReturnValue\n15 LoadConst 3\n16 ReturnValue\n");
    Code const* inner = asCode(asTuple(outer->constants)->items()[1]);
    // Must be in the same order as the tuple outer builds for it. Outer loads cells 0 and 2, a and
    // e, so inside inner a is 0 and e is 1; if the two orders differed, inner would read the wrong
    // variable.
    EXPECT_EQ(names(inner->freevars), "a e ");
    EXPECT_EQ(asStr(inner->qualifiedName)->text(), "outer.<locals>.inner");
    // Masked, so this checks the nested bit alone and leaves the other flags open.
    EXPECT_EQ(inner->flags & code_flags::kNested, code_flags::kNested);
    EXPECT_EQ(disassemble(inner),
              "0 LoadFast 0\n1 LoadDeref 0\n2 BinaryOp 0\n3 StoreDeref 1\n4 LoadDeref 1\n5 ReturnValue\n"
              "6 LoadConst 0\n7 ReturnValue\n");
    Code const* lambda = asCode(asTuple(outer->constants)->items()[2]);
    EXPECT_EQ(asStr(lambda->qualifiedName)->text(), "outer.<locals>.<lambda>");
    // A lambda returns the value of its expression and has no None return after it, unlike the def
    // bodies.
    EXPECT_EQ(disassemble(lambda), "0 LoadGlobal 0\n1 LoadDeref 0\n2 Call 1\n3 ReturnValue\n");
    EXPECT_EQ(lambda->cacheSlots, 1u);
    Code const* g = asCode(constants->items()[4]);
    // With no docstring constant 0 is None, so the 1 assigned to count comes after it as constant
    // 1. The global statement turns the store into StoreGlobal, and not StoreFast as for other
    // locals.
    EXPECT_EQ(disassemble(g), "0 LoadConst 1\n1 StoreGlobal 0\n2 LoadConst 0\n3 ReturnValue\n");
    for (Code const* code : std::initializer_list<Code const*>{module.get(), outer, inner, lambda, g}) EXPECT_EQ(verifyCode(code), "");
}

TEST_F(CompilerTest, Comprehensions) {
    Rooted<Code> module(heap(), compile("def f(rows, k):\n    return [x * k for row in rows if row for x in row]\n"));
    ASSERT_NE(module.get(), nullptr) << issue_.message;
    Code const* f = asCode(asTuple(module->constants)->items()[0]);
    // The first iterable, rows, is loaded and turned into an iterator here in f, and then passed
    // as the comprehension's one argument. Only k, used inside, goes through a closure cell.
    EXPECT_EQ(disassemble(f),
              "0 LoadClosure 0\n1 BuildTuple 1\n2 LoadConst 1\n3 MakeFunction 4\n4 LoadFast 0\n5 GetIter\n"
              "6 Call 1\n7 ReturnValue\n8 LoadConst 0\n9 ReturnValue\n");
    Code const* comprehension = asCode(asTuple(f->constants)->items()[1]);
    EXPECT_EQ(asStr(comprehension->qualifiedName)->text(), "f.<locals>.<listcomp>");
    EXPECT_EQ(comprehension->argCount, 1u);
    // Local 0 is the iterator passed in, 1 is row and 2 is x. A false condition jumps to 2 for the
    // next row; the end of the inner loop at 15 does the same. At ListAppend 3 the value is on top
    // of the list and two iterators; once it is taken off, the list is third from the top. Each
    // further for clause adds one to that argument.
    EXPECT_EQ(disassemble(comprehension),
              "0 BuildList 0\n1 LoadFast 0\n2 ForIter 16\n3 StoreFast 1\n4 LoadFast 1\n5 PopJumpIfFalse 2\n"
              "6 LoadFast 1\n7 GetIter\n8 ForIter 15\n9 StoreFast 2\n10 LoadFast 2\n11 LoadDeref 0\n"
              "12 BinaryOp 2\n13 ListAppend 3\n14 Jump 8\n15 Jump 2\n16 ReturnValue\n");
    EXPECT_EQ(verifyCode(comprehension), "");
}

// yield from: Send loops on the receiver until it returns its result.
TEST_F(CompilerTest, YieldFrom) {
    Rooted<Code> module(heap(), compile("def g(x):\n    r = yield from x\n    return r\n"));
    ASSERT_NE(module.get(), nullptr) << issue_.message;
    Code const* g = asCode(asTuple(module->constants)->items()[0]);
    // Constant 0, None, is the first value sent. While the receiver yields, the loop runs through
    // 3, 4 and 5, and YieldValue leaves the next value to send. When the receiver finishes, Send
    // jumps to 6 with its result, which is stored in r.
    EXPECT_EQ(disassemble(g),
              "0 LoadFast 0\n1 GetYieldFromIter\n2 LoadConst 0\n3 Send 6\n4 YieldValue\n5 Jump 3\n6 StoreFast 1\n"
              "7 LoadFast 1\n8 ReturnValue\n9 LoadConst 0\n10 ReturnValue\n");
    EXPECT_EQ(g->flags & code_flags::kGenerator, code_flags::kGenerator);
    // The receiver and the value being sent or yielded are the most the loop ever holds.
    EXPECT_EQ(g->stackSize, 2u);
    EXPECT_EQ(verifyCode(g), "");
}

// eval: the expression's value is returned; names are reached as in a
// module, and a comprehension still gets its own function.
TEST_F(CompilerTest, EvalExpressions) {
    // The fixture's compile handles modules only, so the steps are written out here. The arena has
    // to stay alive until compileExpression is done with the tree.
    AstArena arena(heap());
    py::Node* tree = parse(arena, "(a + f(b)\n  if c else [i * a for i in d])", ParseOptions{"<string>", ParseMode::Expression},
                           issue_);
    ASSERT_NE(tree, nullptr) << issue_.message;
    Rooted<Code> code(heap());
    ASSERT_TRUE(compileExpression(heap(), interns_, budget_, tree, CompileOptions{"<string>"}, code, issue_))
        << issue_.message;
    // The condition is evaluated first, so c is name 0 although a comes first in the source. Both
    // arms meet at 13 with one value on the stack, which is returned directly with no None
    // constant. The comprehension takes a from the global names, so MakeFunction gets 0 and no
    // cells.
    EXPECT_EQ(disassemble(code.get()),
              "0 LoadName 0\n1 PopJumpIfFalse 8\n2 LoadName 1\n3 LoadName 2\n4 LoadName 3\n5 Call 1\n6 BinaryOp 0\n"
              "7 Jump 13\n8 LoadConst 0\n9 MakeFunction 0\n10 LoadName 4\n11 GetIter\n12 Call 1\n13 ReturnValue\n");
    EXPECT_EQ(asStr(code->name)->text(), "<module>");
    EXPECT_EQ(verifyCode(code.get()), "");
    std::vector<std::uint8_t> const bytes = bytesOf(code.get());
    Rooted<Code> loaded(heap());
    std::string message;
    ASSERT_EQ(loadCode(heap(), interns_, budget_, bytes, loaded, message), CodeFormatOutcome::Ok) << message;
    // Comparing the bytes written before and after the load covers everything the format stores,
    // without walking the two objects.
    EXPECT_EQ(bytesOf(loaded.get()), bytes);
}

TEST_F(CompilerTest, Classes) {
    Rooted<Code> module(heap(), compile("@deco\nclass Ship(Base, metaclass=Meta):\n    \"Doc.\"\n    speed: int = 3\n"
                                        "    def move(self):\n        return super().move()\n"));
    ASSERT_NE(module.get(), nullptr) << issue_.message;
    // The class call has four arguments: the body's function, the name, Base and Meta. CallKw 4
    // counts positional and keyword values together, and the tuple of keyword names on top isn't
    // counted. The decorator lies below all of this from instruction 0 until Call 1 applies it.
    EXPECT_EQ(disassemble(module.get()),
              "0 LoadName 0\n1 LoadBuildClass\n2 LoadConst 0\n3 MakeFunction 0\n4 LoadConst 1\n5 LoadName 1\n"
              "6 LoadName 2\n7 LoadConst 2\n8 CallKw 4\n9 Call 1\n10 StoreName 3\n11 LoadConst 3\n12 ReturnValue\n");
    Code const* body = asCode(asTuple(module->constants)->items()[0]);
    // No __class__ is written in the source; the cell exists because move calls super() without
    // arguments.
    EXPECT_EQ(asStr(asTuple(body->cellvars)->items()[0])->text(), "__class__");
    // The cell is handed to move at 13 to 16 even though move's own listing never reads it by
    // name. At the end the body stores the cell under a name and also returns it, so a body with
    // this cell doesn't return None.
    EXPECT_EQ(disassemble(body),
              "0 LoadName 0\n1 StoreName 1\n2 LoadConst 0\n3 StoreName 2\n4 SetupAnnotations\n5 LoadConst 1\n"
              "6 StoreName 3\n7 LoadConst 2\n8 StoreName 4\n9 LoadConst 3\n10 LoadName 5\n11 LoadConst 4\n"
              "12 StoreSubscr\n13 LoadClosure 0\n14 BuildTuple 1\n15 LoadConst 5\n16 MakeFunction 4\n"
              "17 StoreName 6\n18 LoadClosure 0\n19 Copy 1\n20 StoreName 7\n21 ReturnValue\n");
    Code const* move = asCode(asTuple(body->constants)->items()[5]);
    // A class scope adds only its name, whereas a function scope adds <locals> as well, as in
    // outer.<locals>.inner.
    EXPECT_EQ(asStr(move->qualifiedName)->text(), "Ship.move");
    // super().move(): a method call loads the method without binding it.
    EXPECT_EQ(disassemble(move), "0 LoadGlobal 0\n1 Call 0\n2 LoadMethod 1\n3 CallMethod 0\n4 ReturnValue\n"
                                 "5 LoadConst 0\n6 ReturnValue\n");
    for (Code const* code : std::initializer_list<Code const*>{module.get(), body, move}) EXPECT_EQ(verifyCode(code), "");
}

// Literals of every kind; minus folds into number literals only, and equal
// constants are kept once (0.0 and -0.0 are not equal here).
TEST_F(CompilerTest, LiteralConstants) {
    // The tuple has 16 items but the second 1.5 shares constant 0, so the items take constants 0
    // to 14 and None is 15. The integers sit on both sides of the small integer limits, 2^62 - 1
    // and -2^62.
    Rooted<Code> code(heap(), compile("x = (1.5, -1.5, 0.0, -0.0, 1.5, 4611686018427387903, 4611686018427387904,\n"
                                      "     -4611686018427387904, -4611686018427387905, 0x1_0000_0000_0000_0000,\n"
                                      "     -18446744073709551616, b'\\x00b', b'', ..., -True, 1e400)\n"));
    ASSERT_NE(code.get(), nullptr) << issue_.message;
    Tuple const* constants = asTuple(code->constants);
    ASSERT_EQ(constants->length, 16u);  // and inf, None
    // Compares raw bits, because 0.0 == -0.0 is true for doubles and would hide a lost sign.
    auto bits = [&](int i) { return std::bit_cast<std::uint64_t>(asFloat(constants->items()[i])->value); };
    EXPECT_EQ(bits(0), std::bit_cast<std::uint64_t>(1.5));
    EXPECT_EQ(bits(1), std::bit_cast<std::uint64_t>(-1.5));
    EXPECT_EQ(bits(2), 0u);
    EXPECT_EQ(bits(3), 0x8000000000000000u);
    EXPECT_EQ(constants->items()[4], Word::smallInt(Word::kSmallMax));
    ASSERT_TRUE(isBigInt(constants->items()[5]));
    // The digits hold 16 bits each, lowest first: 2^62 needs four, and the top one is 0x4000
    // because 0x4000 * 2^48 = 2^62. In the same way 2^64 below needs a fifth digit, which is 1.
    EXPECT_EQ(asBigInt(constants->items()[5])->digitCount, 4u);
    EXPECT_EQ(asBigInt(constants->items()[5])->digits()[3], 0x4000u);
    // The literal 4611686018427387904 alone is a big integer, but its negative fits a small one.
    // Folding the minus must therefore bring the result back to the small form, or equal numbers
    // would have two representations.
    EXPECT_EQ(constants->items()[6], Word::smallInt(Word::kSmallMin));
    ASSERT_TRUE(isBigInt(constants->items()[7]));
    EXPECT_EQ(asBigInt(constants->items()[7])->negative, 1u);
    BigInt const* wide = asBigInt(constants->items()[8]);
    ASSERT_EQ(wide->digitCount, 5u);
    EXPECT_EQ(wide->negative, 0u);
    EXPECT_EQ(wide->digits()[4], 1u);
    EXPECT_EQ(asBigInt(constants->items()[9])->negative, 1u);
    // The length is given because the text starts with a zero byte and would otherwise be taken as
    // empty.
    EXPECT_EQ(asBytes(constants->items()[10])->bytes(), std::string_view("\0b", 2));
    EXPECT_EQ(asBytes(constants->items()[11])->bytes(), "");
    EXPECT_TRUE(isEllipsis(constants->items()[12]));
    EXPECT_EQ(constants->items()[13], Word::trueWord());
    // 1e400 is beyond the range of a double and becomes infinity, whose bits these are.
    EXPECT_EQ(bits(14), 0x7ff0000000000000u);
    // -True stays an operation.
    EXPECT_NE(disassemble(code.get()).find("14 LoadConst 13\n15 UnaryOp 0\n16 LoadConst 14\n"), std::string::npos)
        << disassemble(code.get());
}

TEST_F(CompilerTest, ConstantsNamesLinesAndDepth) {
    Rooted<Code> code(heap(), compile("x = 'a'\ny = 'a'\nz = [1, 'a', (x, y), {x: 2}]\nprint(z, sep=x)\n"));
    ASSERT_NE(code.get(), nullptr) << issue_.message;
    Tuple const* constants = asTuple(code->constants);
    ASSERT_EQ(constants->length, 5u);  // 'a', 1, 2, ('sep',), None
    EXPECT_EQ(asStr(constants->items()[0])->text(), "a");
    EXPECT_EQ(asStr(asTuple(constants->items()[3])->items()[0])->text(), "sep");
    EXPECT_EQ(asTuple(code->names)->length, 4u);  // x y z print
    // The deepest point is inside the dict: 1, 'a' and the finished tuple make three, and the key
    // x and the value 2 make five. The print call needs only four: print, z, x and the tuple of
    // names.
    EXPECT_EQ(code->stackSize, 5u);               // list: 1 'a' (x, y) -> x y on top of two, then the dict
    EXPECT_EQ(code->lineOf(0), 1u);
    EXPECT_EQ(code->lineOf(code->instructionCount - 3), 4u);
    EXPECT_EQ(verifyCode(code.get()), "");
}

// Every module of the corpus compiles to sound code; written, loaded and
// written again it gives the same bytes, and compiling it again does too.
TEST_F(CompilerTest, CorpusRoundTripsAndIsDeterministic) {
    // Covers both compiles and the load of each source, not just the first compile.
    heap().setStress(true);
    // The sources favour control flow that leaves blocks early, such as return, break and continue
    // through finally and with, and constants at the limits of their types. A new kind of
    // statement or expression should get an entry here.
    std::string_view const corpus[] = {
        "pass\n",
        "x = 1\nx += 2\nprint(x)\n",
        "i = 0\nwhile i < 10:\n    i = i + 1\n    if i == 5:\n        continue\n    if i > 8:\n        break\nelse:\n"
        "    done = True\n",
        "a = b = c = None\nif a is not b and not c or a in [1, 2]:\n    r = a if b else c\nelif a:\n    pass\n",
        "t = (1, -2, 'x', True, False, None)\ns = {1, 2}\nd = {'k': t, 'j': s}\nd['k'] = ~t[0] ** 2 // 3 % 4\n",
        "obj.attr.other = f(g(1), h(k=2, j=3), h(k=4, j=5))\n",
        "x = 4611686018427387903\ny = -4611686018427387904\n",
        "for i in range(3):\n    for [j, k] in pairs:\n        if j:\n            continue\n        break\n"
        "    else:\n        assert k\n    del d[i]\n",
        "if x:\n    raise\n",
        "def make(base):\n    hidden = 1\n    class Inner(base):\n        hidden = hidden\n"
        "        def get(self):\n            return hidden, __class__\n    return Inner\n",
        "squares = {n: n * n for n in range(9) if (last := n)}\nodd = {n for n in squares if n % 2}\n"
        "def gen(a):\n    yield a\n    total = sum(x + a for x in range(a) for y in [x])\n    yield\n",
        "def f(a, *b, c=1, **d):\n    def g():\n        nonlocal a\n        a = lambda: b + c\n        return a\n"
        "    x: int = 1\n    return g\nf2 = deco(1)(lambda q=f: q)\n",
        "s = f'{a}' + f'' + f'x{b!s:{c}.{d}}y'\nt = s[::2], s[1:2:3], s[:]\nif s:\n    z: int\n    q.r: int\n",
        "try:\n    a = 1\nexcept (E, F) as e:\n    raise G from e\nexcept H:\n    pass\nelse:\n    b = 2\nfinally:\n"
        "    c = 3\n",
        "def f(x):\n    try:\n        try:\n            return g(x)\n        except E as e:\n            return e\n"
        "        finally:\n            del x\n    finally:\n        try:\n            pass\n        finally:\n"
        "            return 5\n",
        "def f(items):\n    for i in items:\n        with lock, open(i) as (h, k):\n            try:\n"
        "                if i:\n                    break\n                continue\n            except:\n"
        "                for j in i:\n                    return j\n            finally:\n                while i:\n"
        "                    break\n    else:\n        return 0\n",
        "print(*a, *b, sep=1, **c, end=2)\nx = *a, *b\nfor p, *q in r:\n    (s, [*t, u]) = q\n"
        "d = {**x, 1: 2, **x, 3: 4}\n",
        "def chain(*its):\n    for it in its:\n        try:\n            x = yield from it\n        finally:\n"
        "            yield x\nf = lambda: (yield from chain())\n",
        "n = (-1.5, 2e-3, -0.0, 1e400, -2 ** 70, 123456789012345678901234567890, b'\\x00\\xff', ..., 0xffff_ffff_ffff)\n",
        "def g():\n    while True:\n        try:\n            yield 1\n        except GeneratorExit:\n            raise\n"
        "        except BaseException as e:\n            with e:\n                return\n",
    };
    for (std::string_view source : corpus) {
        Rooted<Code> code(heap(), compile(source));
        ASSERT_NE(code.get(), nullptr) << source << issue_.message;
        EXPECT_EQ(verifyCode(code.get()), "") << source;
        std::vector<std::uint8_t> const first = bytesOf(code.get());
        Rooted<Code> loaded(heap());
        std::string message;
        ASSERT_EQ(loadCode(heap(), interns_, budget_, first, loaded, message), CodeFormatOutcome::Ok) << message;
        EXPECT_EQ(bytesOf(loaded.get()), first) << source;
        // This compile runs with an intern table already filled by the first one and by the load,
        // so the bytes must not depend on what was interned before.
        Rooted<Code> again(heap(), compile(source));
        ASSERT_NE(again.get(), nullptr);
        EXPECT_EQ(bytesOf(again.get()), first) << source;
    }
}

// Reads in binary mode so that line ends and zero bytes arrive unchanged, which the byte
// comparisons need. A file that can't be opened is recorded as a failure and gives an empty
// string.
std::string readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed bytes of a fixed module: the cache and every build depend
// on the same source giving the same bytes.
TEST_F(CompilerTest, GoldenCompiledBytes) {
    std::filesystem::path const dir = std::filesystem::path(VASTREL_TEST_DATA) / "script" / "golden";
    // The compiler gets the bare file name and not the full path, so the result can't depend on
    // where the test data lies.
    Rooted<Code> code(heap(), compile(readFile(dir / "compiled_module.py"), "compiled_module.py"));
    ASSERT_NE(code.get(), nullptr) << issue_.message;
    std::string const golden = readFile(dir / "compiled_module.code");
    std::vector<std::uint8_t> const bytes = bytesOf(code.get());
    // A deliberate change to the instructions, the order of constants or the written format shows
    // up here and needs the stored file to be made again. The listing is printed on failure
    // because the bytes are hard to read.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), golden) << disassemble(code.get());
}

// The parser's and the symbol tables' corpus programs compile to sound
// code that round-trips to the same bytes, and compile the same again.
TEST_F(CompilerTest, ParserCorpusRoundTrips) {
    std::filesystem::path const data = std::filesystem::path(VASTREL_TEST_DATA) / "script";
    std::vector<std::filesystem::path> files;
    for (char const* folder : {"parse", "symtable"})
        for (auto const& entry : std::filesystem::directory_iterator(data / folder))
            if (entry.path().extension() == ".py" || entry.path().extension() == ".expr") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes every run go through the files in the
    // same order.
    std::sort(files.begin(), files.end());
    // Without this an empty folder would let the loop below pass without testing anything.
    ASSERT_GE(files.size(), 10u);
    for (std::filesystem::path const& file : files) {
        std::string const source = readFile(file);
        bool const eval = file.extension() == ".expr";
        // Parses and compiles into the caller's root with a new arena each time. A failed
        // assertion in here leaves only the lambda and not the test, so out stays null and the
        // caller has to check it.
        auto compileIt = [&](Rooted<Code>& out) {
            AstArena arena(heap());
            py::Node* tree =
                parse(arena, source, ParseOptions{"f.py", eval ? ParseMode::Expression : ParseMode::Module}, issue_);
            ASSERT_NE(tree, nullptr) << file << issue_.message;
            bool const ok = eval ? compileExpression(heap(), interns_, budget_, tree, CompileOptions{"f.py"}, out, issue_)
                                 : compileModule(heap(), interns_, budget_, tree, CompileOptions{"f.py"}, out, issue_);
            ASSERT_TRUE(ok) << file << ": " << issue_.message << " at " << issue_.line << ":" << issue_.column;
        };
        Rooted<Code> code(heap());
        compileIt(code);
        // The failure has already been recorded in the lambda; the remaining files are still
        // tried.
        if (code.get() == nullptr) continue;
        std::vector<std::uint8_t> const first = bytesOf(code.get());
        Rooted<Code> loaded(heap());
        std::string message;
        ASSERT_EQ(loadCode(heap(), interns_, budget_, first, loaded, message), CodeFormatOutcome::Ok) << file << message;
        EXPECT_EQ(bytesOf(loaded.get()), first) << file;
        Rooted<Code> again(heap());
        compileIt(again);
        if (again.get() != nullptr) {
            EXPECT_EQ(bytesOf(again.get()), first) << file;
        }
    }
}

// Each finally block is compiled once per way out of it, so nested ones
// multiply: the compiler stops once the code could not fit the heap.
TEST_F(CompilerTest, MultipliedFinallyBlocksStopAtTheHeapSize) {
    std::string source;
    std::string indent;
    // Each level puts the next try statement inside its finally block. With one copy for the
    // normal end and one for an exception, the number of copies doubles per level, so the
    // innermost block would be compiled 2^40 times, about a million million.
    for (int level = 0; level < 40; ++level) {
        source += indent + "try:\n" + indent + "    x = 1\n" + indent + "finally:\n";
        indent += "    ";
    }
    source += indent + "x = 2\n";
    // The source itself is short and must parse, so the null has to come from the compiler. It
    // also has to come early: without the limit this call would practically never return.
    EXPECT_EQ(compile(source), nullptr);
    EXPECT_EQ(issue_.message, "the module is too large to compile");
}

TEST_F(CompilerTest, Refusals) {
    struct Case {
        std::string_view source;
        std::string_view message;
        // Both count from 1, so a statement indented by four spaces starts at column 5.
        std::uint32_t line, column;
    };
    // These sources all parse; the rules they break are checked only when the module is compiled.
    // For two starred targets the position is the start of the whole target list, column 1, and
    // not the second star.
    Case const cases[] = {
        {"def f():\n    nonlocal q\n", "no binding for nonlocal 'q' found", 2, 5},
        {"def f():\n    from m import *\n", "import * only allowed at module level", 2, 5},
        {"*a = b\n", "starred assignment target must be in a list or tuple", 1, 1},
        {"x = 1\nfor *a in b: pass\n", "starred assignment target must be in a list or tuple", 2, 5},
        {"a, *b, *c = d\n", "multiple starred expressions in assignment", 1, 1},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(compile(c.source), nullptr) << c.source;
        EXPECT_EQ(issue_.message, c.message) << c.source;
        EXPECT_EQ(issue_.line, c.line) << c.source;
        EXPECT_EQ(issue_.column, c.column) << c.source;
        // The name passed through the options by the default argument of compile, so a refusal can
        // be traced to its file.
        EXPECT_EQ(issue_.fileName, "m.py");
    }
}

}  // namespace
}  // namespace vastrel::script::py::test
