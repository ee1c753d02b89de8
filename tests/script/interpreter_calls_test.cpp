// The interpreter's calls: budgets and their refusals, errors of every kind,
// engine functions charging and failing, results and printed output.
#include "interpreter_fixture.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::script::test {
namespace {

using Kind = Error::Kind;

// Keeps one interpreter per test and lets a test swap it for one with other options through
// made(). The tests go through the public calls (exec, eval, run, call), so budget, busy claim and
// output behave as they do for an engine.
class CallTest : public InterpreterTest {
protected:
    // The base class goes first, because it puts the tests' own library table in place before an
    // interpreter is created.
    void SetUp() override {
        InterpreterTest::SetUp();
        made(smallOptions());
    }

    // The old interpreter has to end before create() runs: only one may be alive in the process,
    // and a second is refused with a Usage error. Whatever the old one held (modules, engine
    // functions, output, spent budget) goes with it, and references taken from interpreter()
    // before this call are no longer valid.
    void made(Interpreter::Options const& options) {
        interpreter_.reset();
        auto created = Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
    }

    // Needs a successful made() before it, since the optional is dereferenced without a check.
    Interpreter& interpreter() { return *interpreter_; }

    // The interpreter is as usable as before the call.
    void expectIdle() {
        // Looks past the public interface at the state a call sets while it runs: the busy claim,
        // the engine-function flag, the pending engine charge and the port's meter. A leftover in
        // one of them would show up in the next call as a false refusal or a wrong cost.
        detail::InterpreterState const& s = *interpreter().state();
        EXPECT_EQ(s.busy.load(), 0);
        EXPECT_FALSE(s.inEngineFunction);
        EXPECT_EQ(s.engineCharge, 0);
        EXPECT_EQ(port::budget(), port::unmetered);
    }

    void TearDown() override {
        // The reverse of SetUp: the interpreter ends while the tests' library table is still
        // installed, and then the base class puts the previous table back.
        interpreter_.reset();
        InterpreterTest::TearDown();
    }

private:
    // An optional, because an interpreter comes out of create() and can fail to; it is empty until
    // made() has succeeded.
    std::optional<Interpreter> interpreter_;
};

// Has no end of its own, so a call that runs it can return only because a limit stopped it.
constexpr char const* kSpin = "while True:\n    pass\n";

TEST_F(CallTest, ARequestOfNothingIsRefusedAndMinusOneTakesWhatRemains) {
    // A request of 0 is an error, not a call that runs for free. It leaves both the last cost and
    // the total at 0, which is what lets the sum below be compared exactly.
    auto refused = interpreter().exec("x = 1\n", 0);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, Kind::Budget);
    EXPECT_EQ(refused.error().message, "the call was given no budget");
    EXPECT_EQ(interpreter().lastCallCost(), 0);
    EXPECT_EQ(interpreter().budgetUsed(), 0);

    ASSERT_TRUE(interpreter().exec("total = 0\nfor i in range(1000):\n    total += i\n", -1).ok());
    std::int64_t const cost = interpreter().lastCallCost();
    // The loop body runs 1000 times and takes more than one bytecode a turn, so a cost of 1000 or
    // less would mean that work went uncounted.
    EXPECT_GT(cost, 1000);
    EXPECT_EQ(interpreter().budgetUsed(), cost);
    // Used and left always have to add up to the budget the interpreter was created with.
    EXPECT_EQ(interpreter().budgetLeft(), smallOptions().budget - cost);
    expectIdle();
}

// A call can be stopped by its own request or by the interpreter's total, and the message tells
// which. The total is named when the request is larger, when it is -1 and also on a tie (100 of
// 100); the call is named only when some of the total remains, as with 50 of 1000.
TEST_F(CallTest, RunningOutNamesTheBudgetThatRanOut) {
    struct Case {
        std::int64_t total;
        std::int64_t request;
        std::string message;
        std::int64_t leftAfter;
    };
    for (Case const& c : {
             Case{100, 500, "the interpreter used up its budget of 100 bytecodes", 0},
             Case{100, -1, "the interpreter used up its budget of 100 bytecodes", 0},
             Case{100, 100, "the interpreter used up its budget of 100 bytecodes", 0},
             Case{1000, 50, "the call used up its budget of 50 bytecodes", 950},
         }) {
        Interpreter::Options options = smallOptions();
        options.budget = c.total;
        made(options);
        auto spun = interpreter().exec(kSpin, c.request);
        ASSERT_FALSE(spun.ok());
        EXPECT_EQ(spun.error().kind, Kind::Budget);
        EXPECT_EQ(spun.error().type, "BudgetExceeded");
        EXPECT_EQ(spun.error().message, c.message);
        EXPECT_NE(spun.error().traceback.find("BudgetExceeded"), std::string::npos);
        // The stop is exact, with no overshoot charged: in the last case 1000 - 950 = 50 is the
        // cost, the same as the request.
        EXPECT_EQ(interpreter().budgetLeft(), c.leftAfter);
        EXPECT_EQ(interpreter().lastCallCost(), c.total - c.leftAfter);
        expectIdle();
    }
    // The total is spent: every later call is refused without running.
    auto after = interpreter().exec("print('ran')\n", -1);
    ASSERT_TRUE(after.ok());  // 950 remain in the last case
    // The last case left 950 bytecodes, so a new interpreter with a total of 100 is made and then
    // spent completely.
    made([] {
        Interpreter::Options options = smallOptions();
        options.budget = 100;
        return options;
    }());
    ASSERT_FALSE(interpreter().exec(kSpin, -1).ok());
    // The spent total is checked before the request is looked at, so even a request of 0 gets this
    // message and not "the call was given no budget".
    for (std::int64_t request : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{5}}) {
        auto refused = interpreter().exec("print('ran')\n", request);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, "the interpreter has used up its budget") << request;
    }
    // The output is that of the new interpreter; the text printed just before belonged to the one
    // it replaced.
    EXPECT_EQ(interpreter().output(), "");
}

TEST_F(CallTest, APythonExceptionIsAnErrorAndItsWorkIsCharged) {
    // The module is only stored here. Its import happens inside the call below, which therefore
    // pays for it as well.
    ASSERT_TRUE(interpreter().addModule("checks.py", "def refuse(x):\n    raise ValueError(x)\n").ok());
    std::vector<Value> const arguments{Value("no such order")};
    auto failed = interpreter().call("checks", "refuse", arguments, -1);
    ASSERT_FALSE(failed.ok());
    Error const& error = failed.error();
    EXPECT_EQ(error.kind, Kind::Exception);
    EXPECT_EQ(error.type, "ValueError");
    EXPECT_EQ(error.message, "no such order");
    EXPECT_NE(error.traceback.find("line 2, in refuse"), std::string::npos) << error.traceback;
    EXPECT_TRUE(error.traceback.ends_with("ValueError: no such order\n")) << error.traceback;
    EXPECT_GT(interpreter().lastCallCost(), 0);
    // A failed call counts like any other: what ran up to the exception is in the total.
    EXPECT_EQ(interpreter().budgetUsed(), interpreter().lastCallCost());
    expectIdle();
}

TEST_F(CallTest, AMissingAttributeIsNotFoundAfterTheImportWasCharged) {
    // Class a exists but has no b, so the lookup of "a.b" gets through its first step and fails at
    // the second. The message names just the part that was missing, together with the module.
    ASSERT_TRUE(interpreter().addModule("orders.py", "x = [i for i in range(50)]\nclass a:\n    pass\n").ok());
    auto missing = interpreter().call("orders", "a.b", {}, -1);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, Kind::NotFound);
    EXPECT_EQ(missing.error().message, "module 'orders' has no 'b'");
    // The comprehension at the module's top level goes round 50 times, so a cost above 50 shows
    // that the import was metered.
    EXPECT_GT(interpreter().lastCallCost(), 50);
    std::int64_t const charged = interpreter().budgetUsed();
    // Imported once: the second look costs next to nothing.
    auto again = interpreter().call("orders", "c", {}, -1);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().message, "module 'orders' has no 'c'");
    // A failed lookup leaves the module imported. Were the import repeated, this cost would be
    // above 50 again.
    EXPECT_LT(interpreter().lastCallCost(), 10);
    EXPECT_EQ(interpreter().budgetUsed(), charged + interpreter().lastCallCost());
}

TEST_F(CallTest, SyntaxErrorsOnImportAndInTexts) {
    // Adding a module does not compile it, so a broken text is accepted and the error appears at
    // the first import.
    ASSERT_TRUE(interpreter().addModule("broken.py", "def f(:\n    pass\n").ok());
    auto imported = interpreter().run("broken", -1);
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.error().kind, Kind::Syntax);
    EXPECT_EQ(imported.error().type, "SyntaxError");
    // The failed import leaves no half-made module behind: the second try reports the syntax error
    // again, not a missing 'f'.
    auto called = interpreter().call("broken", "f", {}, -1);
    ASSERT_FALSE(called.ok());
    EXPECT_EQ(called.error().kind, Kind::Syntax);
    auto executed = interpreter().exec("x = (\n", -1);
    ASSERT_FALSE(executed.ok());
    EXPECT_EQ(executed.error().kind, Kind::Syntax);
    // A valid statement, but eval takes an expression, so an assignment is a syntax error there.
    auto evaluated = interpreter().eval("x = 1", -1);
    ASSERT_FALSE(evaluated.ok());
    EXPECT_EQ(evaluated.error().kind, Kind::Syntax);
    // An empty text is a valid program that does nothing, not a usage error.
    EXPECT_TRUE(interpreter().exec("", -1).ok());
    expectIdle();
}

TEST_F(CallTest, RefusalsBeforeTheBudgetStepChangeNoTotals) {
    ASSERT_TRUE(interpreter().addModule("m.py", "def f(*a):\n    return len(a)\n").ok());
    // One successful call first, so that the last cost is above zero. A refusal that reset it to 0
    // would otherwise go unnoticed.
    ASSERT_TRUE(interpreter().call("m", "f", {}, -1).ok());
    std::int64_t const cost = interpreter().lastCallCost();
    std::int64_t const left = interpreter().budgetLeft();
    ASSERT_GT(cost, 0);

    struct Case {
        std::string module;
        std::string function;
        std::vector<Value> arguments;
        Kind kind;
        std::string message;
    };
    // Malformed names are Usage errors, while well-formed names that lead nowhere are NotFound;
    // 'm.sub' is one of these even though m itself exists. Arguments are counted from 1 in the
    // message, so the bad text after Value(1) is argument 2. Its bytes C0 AF are an overlong form,
    // which UTF-8 forbids.
    for (Case const& c : {
             Case{"1m", "f", {}, Kind::Usage, "'1m' is not a module name"},
             Case{"m.", "f", {}, Kind::Usage, "'m.' is not a module name"},
             Case{"", "f", {}, Kind::Usage, "'' is not a module name"},
             Case{"m", "a..b", {}, Kind::Usage, "'a..b' is not a function name"},
             Case{"m", "f-g", {}, Kind::Usage, "'f-g' is not a function name"},
             Case{"nosuch", "f", {}, Kind::NotFound, "no module named 'nosuch'"},
             Case{"m.sub", "f", {}, Kind::NotFound, "no module named 'm.sub'"},
             Case{"m", "f", {Value(1), Value("\xC0\xAF")}, Kind::Conversion, "argument 2 is not valid UTF-8 text"},
         }) {
        auto refused = interpreter().call(c.module, c.function, c.arguments, -1);
        ASSERT_FALSE(refused.ok()) << c.message;
        EXPECT_EQ(refused.error().kind, c.kind) << c.message;
        EXPECT_EQ(refused.error().message, c.message);
        // The refused call is not recorded as the last call: the cost still belongs to the
        // successful one above.
        EXPECT_EQ(interpreter().lastCallCost(), cost) << c.message;
        EXPECT_EQ(interpreter().budgetLeft(), left) << c.message;
    }
    // FF never occurs in UTF-8, and ED A0 80 would encode the surrogate U+D800, which UTF-8
    // excludes. The second text therefore checks that the test for valid text looks at code points
    // and not just at the byte pattern.
    for (std::string_view source : {std::string_view("x = '\xFF'"), std::string_view("'\xED\xA0\x80'")}) {
        auto executed = interpreter().exec(source, -1);
        ASSERT_FALSE(executed.ok());
        EXPECT_EQ(executed.error().message, "the source is not valid UTF-8 text");
        auto evaluated = interpreter().eval(source, -1);
        ASSERT_FALSE(evaluated.ok());
        EXPECT_EQ(evaluated.error().kind, Kind::Usage);
    }
    // run() looks the module up before the budget step too, so the totals stay as they were.
    auto run = interpreter().run("no.such", -1);
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error().message, "no module named 'no.such'");
    EXPECT_EQ(interpreter().lastCallCost(), cost);
    EXPECT_EQ(interpreter().budgetLeft(), left);
}

TEST_F(CallTest, ValuesGoInAndComeOut) {
    ASSERT_TRUE(interpreter()
                    .addModule("pkg/tools.py",
                               "class Box:\n    @staticmethod\n    def size(m):\n        return {'n': len(m), 'keys': list(m)}\n"
                               "def echo(*a):\n    return a\n")
                    .ok());
    // The keys go in as b, a, out of alphabetical order, and 'keys' must list them in that same
    // order. A conversion that sorted or hashed them would fail the comparison below.
    std::vector<Value> const arguments{Value(Value::Map{Entry{"b", Value(2)}, Entry{"a", Value(true)}})};
    // The function name may be a dotted path: Box is looked up in the module, then size in the
    // class.
    auto sized = interpreter().call("pkg.tools", "Box.size", arguments, -1);
    ASSERT_TRUE(sized.ok()) << sized.error().text();
    EXPECT_EQ(sized.value(),
              Value(Value::Map{Entry{"n", Value(2)}, Entry{"keys", Value(Value::List{Value("b"), Value("a")})}}));
    auto echoed = interpreter().call("pkg.tools", "echo", std::vector<Value>{Value(), Value(-7), Value("é")}, -1);
    ASSERT_TRUE(echoed.ok());
    // echo returns its arguments as a tuple, which comes out as a List like any Python list.
    EXPECT_EQ(echoed.value(), Value(Value::List{Value(), Value(-7), Value("é")}));

    ASSERT_TRUE(interpreter().exec("x = 41\n", -1).ok());
    // exec and eval share one namespace that lasts between calls, so the x set above is seen here:
    // 41 + 1 = 42.
    auto evaluated = interpreter().eval("x + 1", -1);
    ASSERT_TRUE(evaluated.ok());
    EXPECT_EQ(evaluated.value(), Value(42));
    // The code itself runs; it is the conversion of the result that fails. The message gives the
    // path to the offending value: index 1, since 2.5 is the second item.
    auto fraction = interpreter().eval("[1, 2.5]", -1);
    ASSERT_FALSE(fraction.ok());
    EXPECT_EQ(fraction.error().kind, Kind::Conversion);
    EXPECT_TRUE(fraction.error().message.starts_with("the result[1] is a float")) << fraction.error().message;
    expectIdle();
}

TEST_F(CallTest, AModuleRunsItsTopLevelOnce) {
    ASSERT_TRUE(interpreter().addModule("hello.py", "print('top')\n").ok());
    ASSERT_TRUE(interpreter().run("hello", -1).ok());
    // The second run succeeds but finds the module already imported, so its print does not happen
    // again.
    ASSERT_TRUE(interpreter().run("hello", -1).ok());
    EXPECT_EQ(interpreter().output(), "top\n");
}

TEST_F(CallTest, AnEngineChargeCanEndACallButNeverExtendIt) {
    // The engine function holds these by reference and reads charge when it is called, so one
    // registration serves all the cases below.
    int returned = 0;
    std::int64_t charge = 0;
    ASSERT_TRUE(interpreter()
                    .addFunction("eng", "work",
                                 [&](std::span<Value const>) {
                                     // Charging twice in one call shows that charges add up, and
                                     // with the largest 64-bit value it makes a plain sum
                                     // overflow.
                                     interpreter().addBudget(charge);
                                     interpreter().addBudget(charge);
                                     ++returned;
                                     return Value();
                                 })
                    .ok());
    // Imported on its own first, so that the costs compared below contain just the call of the
    // function.
    ASSERT_TRUE(interpreter().exec("import eng\n", -1).ok());

    // A negative charge gives nothing back.
    charge = -1'000'000;
    ASSERT_TRUE(interpreter().exec("eng.work()\n", -1).ok());
    std::int64_t const plain = interpreter().lastCallCost();
    charge = 10;
    ASSERT_TRUE(interpreter().exec("eng.work()\n", -1).ok());
    // Two charges of 10 on top of the plain cost. Had the negative charges been given back, plain
    // would be too low and this would not match.
    EXPECT_EQ(interpreter().lastCallCost(), plain + 20);

    // Far more than the call has left (and beyond any sum): the function
    // still returns, and the next check ends the call.
    for (std::int64_t big : {std::int64_t{1000}, std::numeric_limits<std::int64_t>::max()}) {
        charge = big;
        returned = 0;
        auto ended = interpreter().exec("eng.work()\nprint('after')\n", 100);
        ASSERT_FALSE(ended.ok());
        EXPECT_EQ(ended.error().kind, Kind::Budget);
        EXPECT_EQ(ended.error().message, "the call used up its budget of 100 bytecodes");
        // The first charge alone is already beyond the 100 allowed, yet the function reaches its
        // end: addBudget records the charge and does not interrupt the engine's code.
        EXPECT_EQ(returned, 1);
        // The cost is cut to the request, so a huge charge cannot take more from the interpreter's
        // total than this call was allowed.
        EXPECT_EQ(interpreter().lastCallCost(), 100);
        expectIdle();
    }
    // The call ended between the engine function's return and the print after it, in both rounds.
    EXPECT_EQ(interpreter().output(), "");

    // Outside an engine function nothing is charged.
    std::int64_t const left = interpreter().budgetLeft();
    // If this charge were kept for later, the next call, with a budget of 1000, would be ended by
    // it at once.
    interpreter().addBudget(1'000'000);
    EXPECT_EQ(interpreter().state()->engineCharge, 0);
    EXPECT_TRUE(interpreter().exec("pass\n", 1000).ok());
    EXPECT_EQ(interpreter().budgetLeft(), left - interpreter().lastCallCost());
}

// While an engine function runs, its interpreter is still busy with the outer call, so a nested
// call gets a Usage error. The refusal must leave the outer call unharmed, which is why that call
// goes on to return a value.
TEST_F(CallTest, EngineFunctionsCannotCallBack) {
    std::string refusal;
    ASSERT_TRUE(interpreter()
                    .addFunction("eng", "again",
                                 [&](std::span<Value const>) {
                                     auto inner = interpreter().eval("1", -1);
                                     refusal = inner.ok() ? "ran" : inner.error().text();
                                     auto run = interpreter().run("eng", -1);
                                     // False if the nested run succeeded or failed for some other
                                     // reason, so the outer result carries the verdict out.
                                     return Value(!run.ok() && run.error().message == kBusyMessage);
                                 })
                    .ok());
    // eval takes an expression, so the module is fetched with __import__ instead of an import
    // statement.
    auto outcome = interpreter().eval("__import__('eng').again()", -1);
    ASSERT_TRUE(outcome.ok()) << outcome.error().text();
    EXPECT_EQ(outcome.value(), Value(true));
    EXPECT_EQ(refusal, "Usage: " + std::string(kBusyMessage));
    expectIdle();
}

TEST_F(CallTest, EngineFailuresRaiseNamedExceptions) {
    ASSERT_TRUE(interpreter()
                    .addFunction("eng", "fail",
                                 [](std::span<Value const> a) -> Value {
                                     // The first argument picks the exception's name, so that one
                                     // engine function can raise every kind the cases ask for.
                                     throw NativeError(std::string(a[0].asString()), "no planet 7");
                                 })
                    .ok());
    ASSERT_TRUE(interpreter()
                    .addFunction("eng", "deep",
                                 [](std::span<Value const>) {
                                     Value v = Value(Value::List{});
                                     // 101 wrappings around an empty list put the innermost list
                                     // 101 steps down, just past the limit of 100.
                                     for (int i = 0; i < 101; ++i) v = Value(Value::List{std::move(v)});
                                     return v;
                                 })
                    .ok());
    ASSERT_TRUE(interpreter().addModule("probe.py",
                                        "import eng\n"
                                        "def probe(name, *a):\n"
                                        "    try:\n"
                                        "        getattr(eng, name)(*a)\n"
                                        "    except Exception as e:\n"
                                        "        return [type(e).__name__, e.args[0]]\n")
                    .ok());
    std::string steps;
    // The error spells out the whole path to the value that is too deep, one [0] for each of the
    // 101 steps.
    for (int i = 0; i < 101; ++i) steps += "[0]";
    struct Case {
        std::vector<Value> arguments;
        Value expected;
    };
    // Names of built-in exceptions are raised as those. An unknown name such as PlanetError
    // becomes a RuntimeError with its message kept, and so does a result that cannot be converted.
    for (Case const& c : {
             Case{{Value("fail"), Value("KeyError")}, Value(Value::List{Value("KeyError"), Value("no planet 7")})},
             Case{{Value("fail"), Value("ZeroDivisionError")},
                  Value(Value::List{Value("ZeroDivisionError"), Value("no planet 7")})},
             Case{{Value("fail"), Value("PlanetError")}, Value(Value::List{Value("RuntimeError"), Value("no planet 7")})},
             Case{{Value("deep")},
                  Value(Value::List{Value("RuntimeError"),
                                    Value("the result of eng.deep" + steps + " is nested more than 100 levels deep")})},
         }) {
        auto outcome = interpreter().call("probe", "probe", c.arguments, -1);
        ASSERT_TRUE(outcome.ok()) << outcome.error().text();
        EXPECT_EQ(outcome.value(), c.expected);
    }
    // Uncaught, the engine's exception is the call's error.
    auto uncaught = interpreter().call("eng", "fail", std::vector<Value>{Value("KeyError")}, -1);
    ASSERT_FALSE(uncaught.ok());
    EXPECT_EQ(uncaught.error().kind, Kind::Exception);
    EXPECT_EQ(uncaught.error().type, "KeyError");
    // The quotes come from Python: the text of a KeyError is the repr of its argument. The probe
    // above read args[0] and so got the message without them.
    EXPECT_EQ(uncaught.error().message, "'no planet 7'");
    expectIdle();
}

TEST_F(CallTest, AScriptsOwnTextOfAnErrorIsWrittenUnderItsOwnLimitUncharged) {
    ASSERT_TRUE(interpreter()
                    .exec("class Endless(Exception):\n"
                          "    def __str__(self):\n"
                          "        while True:\n"
                          "            pass\n",
                          -1)
                    .ok());
    // Writing the message calls the endless __str__, and so does writing the traceback. Each is
    // given up and replaced by a fixed text, while the kind and the type stay right because they
    // do not depend on that method.
    auto failed = interpreter().exec("raise Endless()\n", -1);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, Kind::Exception);
    EXPECT_EQ(failed.error().type, "Endless");
    EXPECT_EQ(failed.error().message, "(the message could not be written)");
    EXPECT_EQ(failed.error().traceback, "(the traceback could not be written)\n");
    // Two writes of a million units each ran, and none of it was charged.
    EXPECT_LT(interpreter().lastCallCost(), 100);
    expectIdle();
}

TEST_F(CallTest, AFailedCallWritesItsOwnExceptionOnceAndNoChain) {
    // Each run of __str__ adds to the list, so the script itself counts how often its exception
    // was written.
    ASSERT_TRUE(interpreter()
                    .exec("writes = []\n"
                          "class Loud(Exception):\n"
                          "    def __str__(self):\n"
                          "        writes.append(1)\n"
                          "        return 'loud'\n"
                          "def f():\n"
                          "    try:\n"
                          "        raise Loud()\n"
                          "    except Loud:\n"
                          "        raise Loud() from Loud()\n",
                          -1)
                    .ok());
    // The exception that leaves f has both an explicit cause (from Loud()) and the one being
    // handled as its context. Standard Python would introduce a chained exception with one of the
    // two phrases looked for below.
    auto failed = interpreter().exec("f()\n", -1);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "loud");
    EXPECT_EQ(failed.error().traceback.find("The above exception"), std::string::npos) << failed.error().traceback;
    EXPECT_EQ(failed.error().traceback.find("During handling"), std::string::npos);
    EXPECT_TRUE(failed.error().traceback.starts_with("Traceback (most recent call last):\n"));
    EXPECT_TRUE(failed.error().traceback.ends_with("Loud: loud\n"));
    // Once for the message, once for the traceback's last line.
    auto writes = interpreter().eval("len(writes)", -1);
    ASSERT_TRUE(writes.ok());
    // Writing the cause or the context as well would have raised the count above two.
    EXPECT_EQ(writes.value(), Value(2));
}

TEST_F(CallTest, PrintedOutputIsCappedWithOneNotice) {
    struct Case {
        char const* first;
        char const* kept;
    };
    // Exactly 10 bytes fit without a notice; the 11th byte is dropped and brings the notice. The
    // notice comes on top of the limit and does not count against it.
    for (Case const& c : {
             Case{"print('0123456789', end='')", "0123456789"},
             Case{"print('0123456789A', end='')", "0123456789\n[further output dropped]\n"},
         }) {
        Interpreter::Options options = smallOptions();
        options.maxOutputBytes = 10;
        made(options);
        ASSERT_TRUE(interpreter().exec(c.first, -1).ok());
        EXPECT_EQ(interpreter().output(), c.kept);
        // Nothing of 'later' is kept in either case. Where the first print just filled the limit,
        // the notice is due now; where it was already written, it must not appear again.
        ASSERT_TRUE(interpreter().exec("print('later')", -1).ok());
        // A kept text of 10 bytes is the one without a notice yet.
        std::string const expected = std::string(c.kept).size() == 10 ? std::string(c.kept) + "\n[further output dropped]\n"
                                                                       : std::string(c.kept);
        EXPECT_EQ(interpreter().output(), expected) << c.first;
    }
}

}  // namespace
}  // namespace vastrel::script::test
