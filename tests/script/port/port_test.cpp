// The port's start and end, protected calls, the budget counter and the
// reading, writing and making of exceptions.
#include "port_fixture.h"

#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"

namespace vastrel::script::port::test {
namespace {

// The 64-byte block is smaller than the 4096 bytes that init() refuses with 2 further down, so the
// 1 expected here shows that a running port is noticed before the new block is looked at. The old
// depth limit of 200, not the 5 passed in, the unchanged heap and the output reaching the first
// host together show that no argument of the refused call was taken over.
TEST_F(PortTest, SecondInitIsRefusedAndChangesNothing) {
    ASSERT_EQ(run("x = 1"), 0);
    std::size_t const used = heapUsed();
    std::byte other[64];
    Host otherHost;
    EXPECT_EQ(init(Host::callbacks(otherHost), other, sizeof other, 5), 1);
    EXPECT_EQ(heapUsed(), used);
    EXPECT_EQ(maxDepth(), 200u);
    ASSERT_EQ(run("print('still here')"), 0);
    EXPECT_EQ(host.output, "still here\n");
    EXPECT_EQ(otherHost.output, "");
}

// The counter is set to 5 before deinit(), so finding it unmetered afterwards proves that deinit()
// puts it back and not merely that nobody touched it. The expected number is 2^62.
TEST(PortStart, CounterIsUnmeteredAfterInitAndAfterDeinit) {
    EXPECT_EQ(unmetered, std::int64_t{4'611'686'018'427'387'904});
    std::unique_ptr<std::byte[]> block(new std::byte[std::size_t{8} << 20]);
    ASSERT_EQ(init(Callbacks{}, block.get(), std::size_t{8} << 20, 100), 0);
    EXPECT_EQ(budget(), unmetered);
    EXPECT_EQ(callDepth(), 0);
    setBudget(5);
    deinit();
    EXPECT_FALSE(initialised());
    EXPECT_EQ(budget(), unmetered);
    deinit();  // nothing when not initialised
}

// A null block gets the same 2 as one that is too small, even with a size of 1 MiB beside it. In
// both cases initialised() stays false, so a caller may try init() again without a deinit() in
// between.
TEST(PortStart, TooSmallHeapIsRefusedAndLeavesThePortFree) {
    std::byte tiny[4096];
    EXPECT_EQ(init(Callbacks{}, tiny, sizeof tiny, 100), 2);
    EXPECT_FALSE(initialised());
    EXPECT_EQ(init(Callbacks{}, nullptr, 1 << 20, 100), 2);
    EXPECT_FALSE(initialised());
}

// Run under the address sanitizer this also checks that nothing leaks.
TEST(PortStart, ManyStartsAndEndsLeaveNothingBehind) {
    // One 2 MiB block serves all 1000 rounds. The first round's heapUsed() after startUp() is the
    // measure for the others, so a start that depended on what the previous round left in the
    // block would show up as a different figure.
    std::size_t const bytes = std::size_t{2} << 20;
    std::unique_ptr<std::byte[]> block(new std::byte[bytes]);
    std::size_t firstUsed = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(init(Callbacks{}, block.get(), bytes, 50), 0) << i;
        startUp();
        ASSERT_TRUE(started());
        if (i == 0) firstUsed = heapUsed();
        EXPECT_EQ(heapUsed(), firstUsed) << i;
        EXPECT_EQ(protectedNesting(), 0);
        deinit();
    }
}

// RecursionError is visible to scripts as a subclass of RuntimeError, while the bare name
// BudgetExceeded ends in a name error. The host can still reach that exception through
// budgetExceeded(), and its type name and message are fixed before any script has run out.
TEST_F(PortTest, StartUpNamesRecursionErrorButNotBudgetExceeded) {
    EXPECT_EQ(run("assert issubclass(RecursionError, RuntimeError)"), 0);
    ASSERT_EQ(run("BudgetExceeded"), 1);
    EXPECT_EQ(message(exception), "name 'BudgetExceeded' is not defined");
    EXPECT_GE(rootListSize(), 3u);
    EXPECT_EQ(message(budgetExceeded()), budgetExceededMessage);
    EXPECT_EQ(typeName(budgetExceeded()), "BudgetExceeded");
}

// The loop can only end through the budget of 1000. Had "except Exception" matched, the script
// would have finished and run() would have returned 0, so the 1 shows that the budget's exception
// lies outside Exception.
TEST_F(PortTest, CatchingExceptionDoesNotStopTheBudget) {
    ASSERT_EQ(run("n = 0\n"
                  "try:\n"
                  "    while True:\n"
                  "        n += 1\n"
                  "except Exception:\n"
                  "    pass\n",
                  1000),
              1);
    EXPECT_EQ(exception, budgetExceeded());
    EXPECT_EQ(classifyException(exception), kBudget);
    EXPECT_LE(left, 0);
    EXPECT_EQ(lastException(), exception);
}

// "except BaseException" does match, but catching does not refill the counter, so the budget's
// exception is raised again before print() gets to run. The empty output is the proof that the
// script gained nothing by catching it.
TEST_F(PortTest, CatchingBaseExceptionOnlyDelaysTheBudget) {
    ASSERT_EQ(run("try:\n"
                  "    while True:\n"
                  "        pass\n"
                  "except BaseException:\n"
                  "    caught = 1\n"
                  "print('never')\n",
                  1000),
              1);
    EXPECT_EQ(exception, budgetExceeded());
    EXPECT_EQ(host.output, "");
}

// Running out is reported through one shared exception, which still carries the frames of the last
// script. resetForCall() has to drop them, or the next traceback would begin with frames of an
// earlier call. Without frames the "Traceback" heading is left out too, so only the last line
// remains.
TEST_F(PortTest, ResetForCallEmptiesTheBudgetTraceback) {
    ASSERT_EQ(run("def spin():\n    while True:\n        pass\nspin()\n", 100), 1);
    EXPECT_EQ(traceback(exception),
              "Traceback (most recent call last):\n"
              "  File \"main.py\", line 4, in <module>\n"
              "  File \"main.py\", line 2, in spin\n"
              "BudgetExceeded: the script used up its budget of bytecodes\n");
    resetForCall();
    EXPECT_EQ(callDepth(), 0);
    EXPECT_EQ(traceback(budgetExceeded()), "BudgetExceeded: the script used up its budget of bytecodes\n");
}

// The list named keep still holds everything when MemoryError is caught, so the second loop runs
// in a heap that is more than nine tenths full. The failure must still be the budget's own
// exception and not another MemoryError, which means that reporting it may not depend on free heap
// space.
TEST_F(PortTest, BudgetRunsOutWithAFullHeap) {
    ASSERT_EQ(run("keep = []\n"
                  "try:\n"
                  "    while True:\n"
                  "        keep.append([0] * 1000)\n"
                  "except MemoryError:\n"
                  "    pass\n"
                  "while True:\n"
                  "    pass\n",
                  10'000'000),
              1);
    EXPECT_EQ(exception, budgetExceeded());
    EXPECT_GT(heapUsed(), kHeapBytes / 10 * 9);
}

TEST_F(PortTest, ClassifiesExceptions) {
    struct Case {
        char const* source;
        int kind;
    };
    // A plain RuntimeError counts as recursion only if its single argument is exactly the
    // recursion message: a shortened text or a second argument makes it kOther. Subclasses follow
    // their base, so R counts as recursion and S as a syntax error.
    Case const cases[] = {
        {"raise RuntimeError('maximum recursion depth exceeded')", kRecursion},
        {"raise RuntimeError('maximum recursion depth')", kOther},
        {"raise RuntimeError('a', 'b')", kOther},
        {"def f(): f()\nf()", kRecursion},
        {"class R(RecursionError): pass\nraise R('x')", kRecursion},
        {"raise MemoryError", kMemory},
        {"x = (", kSyntax},
        {"class S(SyntaxError): pass\nraise S('x')", kSyntax},
        {"raise ValueError('x')", kOther},
        {"raise KeyError(1)", kOther},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(run(c.source), 1) << c.source;
        EXPECT_EQ(classifyException(exception), c.kind) << c.source;
    }
}

TEST_F(PortTest, RaisesTheRecursionErrorClass) {
    // The callback throws away what raiseRecursionError() returns. The failure reaches the caller
    // only through the result 1 of protectedCall() and the word it stores in exception.
    int const failed = protectedCall([](void*) { (void)raiseRecursionError(); }, nullptr, exception);
    ASSERT_EQ(failed, 1);
    EXPECT_EQ(typeName(exception), "RecursionError");
    EXPECT_EQ(message(exception), recursionMessage);
    EXPECT_EQ(classifyException(exception), kRecursion);
}

// The inner call hands its failure to inner.exception and returns 1, after which the outer
// callback ends normally and the outer call returns 0. A failure dealt with inside must not show
// in lastException(), so the slot is still empty at the end. Nesting is 1 inside the outer
// callback and back at 0 after both calls.
TEST_F(PortTest, OnlyTheOutermostFailureIsKeptInTheSlot) {
    struct Inner {
        Word exception;
        int failed = 0;
    } inner;
    int const failed = protectedCall(
        [](void* a) {
            auto* in = static_cast<Inner*>(a);
            EXPECT_EQ(protectedNesting(), 1);
            in->failed = protectedCall([](void*) { (void)raiseBudgetExceeded(); }, nullptr, in->exception);
        },
        &inner, exception);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(inner.failed, 1);
    EXPECT_EQ(inner.exception, budgetExceeded());
    EXPECT_TRUE(lastException().isEmpty());
    EXPECT_EQ(protectedNesting(), 0);
}

// Names are matched exactly, so "valueerror" and the empty name both give a RuntimeError.
// KeyboardInterrupt and SystemExit are real Python exceptions but are not among the accepted
// names, so they fall back as well, with the text kept.
TEST_F(PortTest, NewExceptionKnowsFifteenNamesAndFallsBackToRuntimeError) {
    struct Case {
        char const* name;
        char const* type;
        char const* message;
    };
    Case const cases[] = {
        {"ValueError", "ValueError", "went wrong"},
        {"KeyError", "KeyError", "'went wrong'"},  // str() of a KeyError shows its key's repr
        {"ZeroDivisionError", "ZeroDivisionError", "went wrong"},
        {"Exception", "Exception", "went wrong"},
        {"NotImplementedError", "NotImplementedError", "went wrong"},
        {"KeyboardInterrupt", "RuntimeError", "went wrong"},
        {"SystemExit", "RuntimeError", "went wrong"},
        {"valueerror", "RuntimeError", "went wrong"},
        {"", "RuntimeError", "went wrong"},
    };
    for (Case const& c : cases) {
        std::string const text = "went wrong";
        Word made;
        // protectedCall() takes a callback without captures and one void pointer, so everything
        // the callback reads or writes travels in this struct.
        struct Job {
            Case const* c;
            std::string const* text;
            Word* made;
        } job{&c, &text, &made};
        ASSERT_EQ(protectedCall(
                      [](void* a) {
                          auto* j = static_cast<Job*>(a);
                          *j->made = newException(j->c->name, j->text->data(), j->text->size());
                          // made is a plain local word that roots nothing. Storing the exception
                          // as the result root keeps it alive for typeName() and message(), which
                          // run after the protected call has ended.
                          setResultRoot(*j->made);
                      },
                      &job, exception),
                  0);
        EXPECT_EQ(typeName(made), c.type) << c.name;
        EXPECT_EQ(message(made), c.message) << c.name;
    }
}

TEST_F(PortTest, NewExceptionRefusesBadUtf8) {
    // The byte 0xff occurs in no valid UTF-8 text. newException() normally just builds an object,
    // so the 1 shows that it raised an error about the text instead of returning an exception.
    ASSERT_EQ(protectedCall([](void*) { (void)newException("ValueError", "\xff", 1); }, nullptr, exception), 1);
    EXPECT_EQ(typeName(exception), "ValueError");
}

// An exception with two arguments is written as the tuple of them, here ('bad', 3), and the last
// line of the traceback uses the same text after the type name.
TEST_F(PortTest, WritesMessageAndTraceback) {
    ASSERT_EQ(run("def f(x):\n    raise ValueError('bad', x) if x else KeyError('')\nf(3)\n"), 1);
    EXPECT_EQ(message(exception), "('bad', 3)");
    EXPECT_EQ(traceback(exception),
              "Traceback (most recent call last):\n"
              "  File \"main.py\", line 3, in <module>\n"
              "  File \"main.py\", line 2, in f\n"
              "ValueError: ('bad', 3)\n");
}

TEST_F(PortTest, WrittenMessagesUseTheClassesOwnStr) {
    ASSERT_EQ(run("class E(Exception):\n    def __str__(self):\n        return 'custom'\nraise E('args')\n"), 1);
    EXPECT_EQ(message(exception), "custom");
    EXPECT_EQ(traceback(exception),
              "Traceback (most recent call last):\n"
              "  File \"main.py\", line 4, in <module>\n"
              "E: custom\n");
}

TEST_F(PortTest, TracebacksShowTheChainAndFoldRepeatedFrames) {
    struct Case {
        char const* source;
        char const* traceback;
    };
    Case const cases[] = {
        {"def f():\n    try:\n        {}['k']\n    except KeyError:\n        raise ValueError('v')\nf()\n",
         "Traceback (most recent call last):\n"
         "  File \"main.py\", line 3, in f\n"
         "KeyError: 'k'\n"
         "\nDuring handling of the above exception, another exception occurred:\n\n"
         "Traceback (most recent call last):\n"
         "  File \"main.py\", line 6, in <module>\n"
         "  File \"main.py\", line 5, in f\n"
         "ValueError: v\n"},
        {"def f():\n    try:\n        {}['k']\n    except KeyError:\n        raise ValueError('v') from None\nf()\n",
         "Traceback (most recent call last):\n"
         "  File \"main.py\", line 6, in <module>\n"
         "  File \"main.py\", line 5, in f\n"
         "ValueError: v\n"},
        // Four equal frames: three shown, one counted.
        {"def f(n):\n    if n == 0: raise KeyError(n)\n    f(n - 1)\nf(4)\n",
         "Traceback (most recent call last):\n"
         "  File \"main.py\", line 4, in <module>\n"
         "  File \"main.py\", line 3, in f\n"
         "  File \"main.py\", line 3, in f\n"
         "  File \"main.py\", line 3, in f\n"
         "  [Previous line repeated 1 more time]\n"
         "  File \"main.py\", line 2, in f\n"
         "KeyError: 0\n"},
        // An exception that is its own context is written once.
        {"e = ValueError('loop')\ntry:\n    raise e\nexcept ValueError:\n    e.__context__ = e\n    raise\n",
         "Traceback (most recent call last):\n"
         "  File \"main.py\", line 3, in <module>\n"
         "ValueError: loop\n"},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(run(c.source), 1) << c.source;
        EXPECT_EQ(traceback(exception), c.traceback) << c.source;
    }
}

// Writing a message runs the script's own __str__, which may raise, loop for ever or return
// something that is not a string. Each must end in the fallback text, and the caller's state must
// look as if nothing had run: the budget is still 1234 even after the endless loop, and
// lastException() is still the exception being written.
TEST_F(PortTest, MessageThatCannotBeWrittenFallsBackAndRestoresTheCaller) {
    struct Case {
        char const* source;
    };
    Case const cases[] = {
        {"class E(Exception):\n    def __str__(self):\n        raise ValueError('no')\nraise E()\n"},
        {"class E(Exception):\n    def __str__(self):\n        while True: pass\nraise E()\n"},
        {"class E(Exception):\n    def __str__(self):\n        return 5\nraise E()\n"},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(run(c.source), 1) << c.source;
        Word const failed = exception;
        setBudget(1234);
        std::string const written = message(failed);
        EXPECT_EQ(written, messageFallback) << c.source;
        EXPECT_EQ(written.size(), 34u);
        EXPECT_EQ(budget(), 1234);
        EXPECT_EQ(lastException(), failed);
        setBudget(unmetered);
    }
    EXPECT_EQ(tracebackFallback.size(), 37u);
    // Words that are no exceptions at all, a small integer and None, also give the fallback texts.
    EXPECT_EQ(message(Word::smallInt(3)), messageFallback);
    EXPECT_EQ(traceback(Word::none()), tracebackFallback);
}

TEST_F(PortTest, OutputGoesToTheCallbackUnchanged) {
    ASSERT_EQ(run("print('a\\tb', 1, end='')\nprint()\nprint('\\u00e9')\n"), 0);
    // The tab arrives as one byte, the empty print() adds just the newline that end='' held back,
    // and U+00E9 comes out as its two UTF-8 bytes c3 a9.
    EXPECT_EQ(host.output, "a\tb 1\n\xc3\xa9\n");
}

// Callbacks{} names no output function. print() must then succeed quietly, so the protected call
// returns 0.
TEST(PortOutput, WithoutACallbackOutputIsDropped) {
    std::unique_ptr<std::byte[]> block(new std::byte[std::size_t{8} << 20]);
    ASSERT_EQ(init(Callbacks{}, block.get(), std::size_t{8} << 20, 100), 0);
    startUp();
    Word exception;
    EXPECT_EQ(protectedCall([](void*) { (void)runtime().runSource("print('x')", "__main__", "m.py"); }, nullptr,
                            exception),
              0);
    deinit();
}

// Nothing but the result root holds the string. Two collections, with a script making 10000
// strings between them, would free it or reuse its place if the collector did not visit that root.
TEST_F(PortTest, ResultRootSurvivesCollections) {
    ASSERT_EQ(protectedCall([](void*) { setResultRoot(runtime().newString("kept text")); }, nullptr, exception), 0);
    runtime().heap().collect();
    ASSERT_EQ(run("x = [str(i) for i in range(10000)]"), 0);
    runtime().heap().collect();
    EXPECT_EQ(py::asStr(resultRoot())->text(), "kept text");
}

using PortDeathTest = PortTest;

// EXPECT_DEATH runs its statement in a child process, so the pending exception and the abort never
// touch this test's port. GoogleTest runs suites whose names end in DeathTest before the others,
// which is the reason for the alias.
TEST_F(PortDeathTest, AnExceptionOutsideAProtectedCallEndsTheProcess) {
    EXPECT_DEATH((void)raiseBudgetExceeded(), "a Python exception was raised outside a protected call");
    // Raised straight into the interpreter, it is found at the next entry.
    EXPECT_DEATH(
        {
            (void)runtime().raiseRecursionError();
            (void)protectedCall([](void*) {}, nullptr, exception);
        },
        "a Python exception was raised outside a protected call");
}

}  // namespace
}  // namespace vastrel::script::port::test
