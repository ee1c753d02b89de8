// Script values into Python objects and back: depths, ranges, kinds, UTF-8,
// the paths in the messages, the engine-call path, and round trips.
#include "interpreter_fixture.h"

#include "script/json.h"
#include "script/value_bridge.h"

#include <random>

namespace vastrel::script::test {
namespace {

// `lists` lists, one inside the other, the innermost empty.
Value nestedLists(std::size_t lists) {
    // The innermost list is already one of the count, so the loop starts at 1: a count of 3 gives
    // [[[]]], and 1 gives [].
    Value v(Value::List{});
    for (std::size_t i = 1; i < lists; ++i) v = Value(Value::List{std::move(v)});
    return v;
}

// `lists` lists around a scalar, which stands `lists` levels down.
Value around(std::size_t lists, Value scalar) {
    // Unlike nestedLists, this wraps once per count: 2 around the scalar 1 gives [[1]], and 0
    // gives the scalar itself.
    for (std::size_t i = 0; i < lists; ++i) scalar = Value(Value::List{std::move(scalar)});
    return scalar;
}

// Spells the path part of an expected message, one step for each level: a count of 2 gives
// "[0][0]".
std::string steps(std::size_t count, std::string_view step = "[0]") {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += step;
    return out;
}

// Gives each test its own interpreter and three ways to the bridge: check() looks at a Value
// without touching Python, fromExpression() converts what a Python expression yields, and
// roundTrip() goes through both directions.
class ValueBridgeTest : public InterpreterTest {
protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        auto made = Interpreter::create(smallOptions());
        ASSERT_TRUE(made.ok());
        // The optional stays empty until creation has succeeded. When the assertion above fails,
        // googletest skips the test body, so interpreter() is not called on an empty optional.
        interpreter_.emplace(std::move(made.value()));
    }
    void TearDown() override {
        // The interpreter is destroyed before the base fixture's own TearDown runs.
        interpreter_.reset();
        InterpreterTest::TearDown();
    }

    Interpreter& interpreter() { return *interpreter_; }

    // Runs the body inside the port's protected call, where a Python exception comes back as a
    // nonzero result and fails the test with its text. The body goes through a void pointer
    // because the callback is a plain function without captures; it lives in this frame, which
    // outlasts the call.
    template <typename Body>
    void protectedly(Body body) {
        // Gives the port this frame's address and a stack size of 1 MiB (2 to the power 20 bytes)
        // before anything runs in it.
        port::setStack(__builtin_frame_address(0), std::size_t{1} << 20);
        port::Word exception;
        int const failed = port::protectedCall([](void* a) { (*static_cast<Body*>(a))(); }, &body, exception);
        ASSERT_EQ(failed, 0) << detail::errorOfException(exception).text();
    }

    // The Python expression's value as a value, or the refusal.
    std::string fromExpression(std::string const& expression, Value& out) {
        // An empty string means the value crossed. A failed assertion inside the body leaves only
        // the lambda, so the string is empty then too, but the test is already marked as failed.
        std::string refusal;
        protectedly([&] {
            port::Word const w = port::execute(expression.data(), expression.size(), true);
            ASSERT_FALSE(w.isEmpty());
            port::setResultRoot(w);
            std::string path = "the result";
            // The path is passed by reference so that the walk can name the place it has reached.
            // After a refusal the caller's base text must be back, without the steps to the
            // refused object.
            if (!detail::fromPython(w, path, out, refusal)) {
                EXPECT_EQ(path, "the result");
            }
        });
        return refusal;
    }

    // Into Python and back.
    Value roundTrip(Value const& value) {
        // Stays null if an assertion below leaves the body early, so a comparison with any other
        // value fails as well.
        Value back;
        protectedly([&] {
            std::string path = "argument 1";
            // The value is checked before it is built in Python: toPython() returns a word and no
            // refusal text, so wrong depths and bad texts have to be caught here.
            ASSERT_EQ(detail::checkValue(value, path), "");
            EXPECT_EQ(path, "argument 1");
            port::Word const w = detail::toPython(value);
            ASSERT_FALSE(w.isEmpty());
            port::setResultRoot(w);
            std::string message;
            path = "the result";
            EXPECT_TRUE(detail::fromPython(w, path, back, message)) << message;
        });
        return back;
    }

    // The base is taken by value because checkValue() needs a string it can change, while the
    // tests pass literals.
    std::string check(Value const& value, std::string base = "argument 1") { return detail::checkValue(value, base); }

private:
    std::optional<Interpreter> interpreter_;
};

TEST_F(ValueBridgeTest, DepthLimitBothWays) {
    // 101 lists: the innermost stands 100 levels below the top.
    Value const deepest = nestedLists(101);
    EXPECT_EQ(check(deepest), "");
    EXPECT_EQ(roundTrip(deepest), deepest);
    // With 102 lists the innermost is 101 steps down, one too many. The path in the message leads
    // to that list, not to the outermost one.
    EXPECT_EQ(check(nestedLists(102)), "argument 1" + steps(101) + " is nested more than 100 levels deep");
    // A scalar 101 levels down is refused as well.
    EXPECT_EQ(check(around(100, Value(1))), "");
    // A scalar counts as a level of its own: under 100 lists it stands at level 100 and passes,
    // under 101 it does not.
    EXPECT_EQ(check(around(101, Value(1))), "argument 1" + steps(101) + " is nested more than 100 levels deep");
    // The loop puts 101 maps around an empty one, so the innermost is 101 levels down and the path
    // has 101 key steps.
    Value map = Value(Value::Map{});
    for (int i = 0; i < 101; ++i) map = Value(Value::Map{Entry{"k", std::move(map)}});
    EXPECT_EQ(check(map), "argument 1" + steps(101, "['k']") + " is nested more than 100 levels deep");

    Value out;
    EXPECT_EQ(fromExpression("eval('[' * 101 + ']' * 101)", out), "");
    EXPECT_EQ(out, deepest);
    Value const kept = out;
    // Coming from Python the message adds "or contains itself", because an object holding itself
    // also shows up only as too much depth.
    EXPECT_EQ(fromExpression("eval('[' * 102 + ']' * 102)", out),
              "the result" + steps(101) + " is nested more than 100 levels deep (or contains itself)");
    EXPECT_EQ(out, kept);  // nothing partial left behind
}

TEST_F(ValueBridgeTest, AContainerHoldingItselfIsRefused) {
    // The list becomes [1, loop] and the map {'me': self_map}. Neither walk would end without the
    // depth limit.
    ASSERT_EQ(exec(interpreter(), "loop = [1]\nloop.append(loop)\nself_map = {}\nself_map['me'] = self_map\n"), "");
    Value out;
    // The depth check comes first for every object, so the first refusal
    // is the 1 at the head of the 101st copy.
    EXPECT_EQ(fromExpression("loop", out),
              "the result" + steps(100, "[1]") + "[0] is nested more than 100 levels deep (or contains itself)");
    // Here no scalar stands before the inner reference, so the walk goes on through the map itself
    // and is refused 101 steps down.
    EXPECT_EQ(fromExpression("self_map", out),
              "the result" + steps(101, "['me']") + " is nested more than 100 levels deep (or contains itself)");
}

TEST_F(ValueBridgeTest, PythonObjectsAsValues) {
    ASSERT_EQ(exec(interpreter(), "from ucollections import OrderedDict\n"
                                  "class L(list): pass\nclass D(dict): pass\nclass Thing: pass\n"
                                  "class O(OrderedDict): pass\n"),
              "");
    // When a refusal is given, the expected value is not looked at.
    struct Case {
        char const* expression;
        Value expected;
        char const* refusal;  // null: crosses
    };
    std::int64_t const lowest = std::numeric_limits<std::int64_t>::min();
    // The integers sit on both ends of the 64-bit range and one beyond each. Tuples come back as
    // lists, and subclasses of list, dict and OrderedDict cross like their bases. In {'a': 1.5, 2:
    // 0} the wrong key is reported although the float stands earlier. A quote inside a key is not
    // escaped in the path, hence ['q''].
    std::vector<Case> const cases = {
        {"None", Value(), nullptr},
        {"True", Value(true), nullptr},
        {"False", Value(false), nullptr},
        {"2 ** 63 - 1", Value(std::numeric_limits<std::int64_t>::max()), nullptr},
        {"-2 ** 63", Value(lowest), nullptr},
        {"2 ** 63", {}, "the result is an integer that doesn't fit in 64 bits"},
        {"-2 ** 63 - 1", {}, "the result is an integer that doesn't fit in 64 bits"},
        {"3.0", {}, "the result is a float; only whole numbers cross to the engine (use round() or int())"},
        {"'h\u00e9'", Value("h\u00e9"), nullptr},
        {"()", Value(Value::List{}), nullptr},
        {"(1, 'a')", Value(Value::List{1, "a"}), nullptr},
        {"L([1, [2]])", Value(Value::List{1, Value(Value::List{2})}), nullptr},
        {"{}", Value(Value::Map{}), nullptr},
        {"{'b': 1, 'a': [True]}", Value(Value::Map{{"b", 1}, {"a", Value(Value::List{true})}}), nullptr},
        {"D(z=1, y=2)", Value(Value::Map{{"z", 1}, {"y", 2}}), nullptr},
        {"OrderedDict([('y', 1), ('x', None)])", Value(Value::Map{{"y", 1}, {"x", Value()}}), nullptr},
        {"O([('y', O(b=1, a=2)), ('x', 0)])", Value(Value::Map{{"y", Value(Value::Map{{"b", 1}, {"a", 2}})}, {"x", 0}}),
         nullptr},
        {"O(k={1})", {},
         "the result['k'] is a set; what crosses to the engine is None, bool, int, str, list, tuple and dict"},
        {"{'a': 1.5, 2: 0}", {}, "the result has a key of type int; map keys must be strings"},
        {"{'ids': {1, 2}}", {},
         "the result['ids'] is a set; what crosses to the engine is None, bool, int, str, list, tuple and dict"},
        {"[0, b'x']", {},
         "the result[1] is a bytes; what crosses to the engine is None, bool, int, str, list, tuple and dict"},
        {"{'it': [Thing()]}", {},
         "the result['it'][0] is a Thing; what crosses to the engine is None, bool, int, str, list, tuple and dict"},
        {"{\"q'\": 0.5}", {},
         "the result['q''] is a float; only whole numbers cross to the engine (use round() or int())"},
    };
    for (Case const& c : cases) {
        // Starts with a recognisable value, to show that a refused conversion leaves the caller's
        // value as it was.
        Value out("untouched");
        std::string const refusal = fromExpression(c.expression, out);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "") << c.expression;
            EXPECT_EQ(out, c.expected) << c.expression;
        } else {
            EXPECT_EQ(refusal, c.refusal) << c.expression;
            EXPECT_EQ(out, Value("untouched")) << c.expression;
        }
    }
    Value out;
    ASSERT_EQ(fromExpression("True", out), "");
    EXPECT_TRUE(out.isBool());  // a bool, never the integer 1
}

TEST_F(ValueBridgeTest, TextsMustBeStrictUtf8) {
    // In turn: a continuation byte alone, an overlong slash, a surrogate, a code point above
    // U+10FFFF, and a three-byte sequence cut short at the end of the text.
    for (std::string const& bad : {std::string("\x80"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
                                  std::string("\xF4\x90\x80\x80"), std::string("ab\xE2\x82")}) {
        Value const value(Value::Map{{"orders", Value(Value::List{"fine", bad})}});
        EXPECT_EQ(check(value, "argument 2"), "argument 2['orders'][1] is not valid UTF-8 text");
        // For a bad key the path includes that key, raw bytes and all. A key of the wrong type is
        // reported differently, with the path ending at the map.
        Value const key(Value::Map{{"ok", 1}, {bad, 2}});
        EXPECT_EQ(check(key), "argument 1['" + bad + "'] has a key that is not valid UTF-8 text");
    }
    // A complete four-byte sequence is valid, so characters beyond the basic plane do cross.
    EXPECT_EQ(check(Value("\xF0\x9F\x98\x80 fine")), "");
}

TEST_F(ValueBridgeTest, MapsKeepTheirOrderInPython) {
    Value const map(Value::Map{{"zeta", 1}, {"alpha", 2}, {"mid", Value(Value::Map{})}});
    // Two maps with the same entries in another order are unequal, so this comparison also proves
    // the order: zeta, alpha, mid.
    EXPECT_EQ(roundTrip(map), map);
    Value const empty(Value::Map{});
    EXPECT_EQ(roundTrip(empty), empty);
}

// Random values of every kind, a few levels deep, with unique map keys.
Value randomValue(std::mt19937_64& random, int depth) {
    // From depth 5 on only the four scalar kinds are drawn, which ends the recursion far below the
    // depth limit.
    std::uniform_int_distribution<int> kind(0, depth >= 5 ? 3 : 5);
    switch (kind(random)) {
        case 0: return Value();
        case 1: return Value(random() % 2 == 0);
        case 2: {
            // The ends of the port's small integers and the numbers just past them are where the
            // representation in Python may change, so they are drawn on purpose; chance would
            // hardly ever hit them.
            std::int64_t const specials[] = {0, -1, port::Word::kSmallMax, port::Word::kSmallMin, port::Word::kSmallMax + 1,
                                             port::Word::kSmallMin - 1, std::numeric_limits<std::int64_t>::max(),
                                             std::numeric_limits<std::int64_t>::min()};
            if (random() % 3 == 0) return Value(specials[random() % 8]);
            // The unsigned draw is converted to a signed number, so negative values occur as often
            // as positive ones.
            return Value(static_cast<std::int64_t>(random()));
        }
        case 3: {
            std::string text;
            // The pieces cover UTF-8 sequences of one to four bytes, and the quote, backslash and
            // newline that the JSON text has to carry as well.
            char const* pieces[] = {"a", "Z", " ", "\u00e9", "\u20ac", "\U0001F600", "'", "\\", "\n", ""};
            for (std::size_t n = random() % 6; n > 0; --n) text += pieces[random() % 10];
            return Value(text);
        }
        case 4: {
            Value::List items;
            for (std::size_t n = random() % 5; n > 0; --n) items.push_back(randomValue(random, depth + 1));
            return Value(std::move(items));
        }
        default: {
            Value::Map entries;
            // The key holds the number of entries so far, as in k0, k1 and k2, with or without an
            // accented letter at the end. The numbers differ, so no key can occur twice.
            for (std::size_t n = random() % 5; n > 0; --n)
                entries.push_back(Entry{"k" + std::to_string(entries.size()) + (random() % 2 ? "\u00e9" : ""),
                                        randomValue(random, depth + 1)});
            return Value(std::move(entries));
        }
    }
}

TEST_F(ValueBridgeTest, RandomValuesCrossAndComeBackEqual) {
    // A fixed seed makes a failure repeatable.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 300; ++i) {
        Value const value = randomValue(random, 0);
        ASSERT_EQ(roundTrip(value), value) << toJson(value, false).value();
        // The same value also goes through JSON text, so both ways out of a Value are held to the
        // same equality.
        auto text = toJson(value, false);
        ASSERT_TRUE(text.ok());
        auto parsed = parseJson(text.value());
        ASSERT_TRUE(parsed.ok()) << text.value() << ": " << parsed.error().message;
        EXPECT_EQ(parsed.value(), value);
    }
    // What may cross at the depth limit also crosses as JSON.
    Value const deepest = nestedLists(101);
    auto text = toJson(deepest, false);
    ASSERT_TRUE(text.ok());
    // The depth limit is passed explicitly, to let the parser accept exactly what the bridge lets
    // through.
    auto parsed = parseJson(text.value(), kMaxValueDepth);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value(), deepest);
}

TEST_F(ValueBridgeTest, EngineFunctionsTakeAndGiveValues) {
    // The function registered below writes to this local by reference, so it may be called only
    // while this test's body runs.
    std::vector<Value> seen;
    auto echo = [&](std::span<Value const> args) {
        // Copies the arguments and replaces those of the call before, so only the last call that
        // arrived is kept.
        seen.assign(args.begin(), args.end());
        return args.empty() ? Value() : args[0];
    };
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "query", echo).ok());
    // One list more than may cross: the call itself succeeds, and its result is what gets refused.
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "deep", [](std::span<Value const>) { return nestedLists(102); })
                    .ok());
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "bad_text", [](std::span<Value const>) {
                                 return Value(Value::List{Value("\xC0\xAF")});
                             }).ok());
    // The script chooses the Python error type by name, which lets it ask for allowed and
    // disallowed types through one function.
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "native", [](std::span<Value const> args) -> Value {
                                 throw NativeError(args[0].asString(), "from the engine");
                             }).ok());
    // An ordinary C++ exception must not escape into the interpreter; it becomes a RuntimeError
    // carrying its text. The function after this one throws an int, which has no text to carry.
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "plain", [](std::span<Value const>) -> Value {
                                 throw std::out_of_range("index 9");
                             }).ok());
    ASSERT_TRUE(interpreter().addFunction("_vastrel", "odd", [](std::span<Value const>) -> Value { throw 5; }).ok());
    // The helper catches BaseException, so even a SystemExit would be printed and the calls after
    // it would still run.
    std::string const script =
        "import _vastrel\n"
        "def show(f, *args):\n"
        "    try:\n"
        "        print(repr(f(*args)))\n"
        "    except BaseException as e:\n"
        "        print(type(e).__name__ + ':', e)\n"
        "show(_vastrel.query, {'b': [1, (2, 3)], 'a': None, 'n': -2 ** 63})\n"
        "show(_vastrel.query, {'ids': {1}})\n"
        "show(_vastrel.query, 1, 2.5)\n"
        "show(_vastrel.deep)\n"
        "show(_vastrel.bad_text)\n"
        "show(_vastrel.native, 'KeyError')\n"
        "show(_vastrel.native, 'ValueError')\n"
        "show(_vastrel.native, 'SystemExit')\n"
        "show(_vastrel.plain)\n"
        "show(_vastrel.odd)\n";
    ASSERT_EQ(exec(interpreter(), script), "");
    std::string const others = "what crosses to the engine is None, bool, int, str, list, tuple and dict";
    // A bad argument is the script's mistake and gives TypeError; a bad result is the engine's and
    // gives RuntimeError. The inner tuple returns as a list. KeyError shows its message in quotes
    // because Python prints that error's argument by its repr. SystemExit is not passed on as
    // asked but turned into RuntimeError.
    EXPECT_EQ(interpreter().output(),
              "{'b': [1, [2, 3]], 'a': None, 'n': -9223372036854775808}\n"
              "TypeError: argument 1 of _vastrel.query['ids'] is a set; " + others + "\n"
              "TypeError: argument 2 of _vastrel.query is a float; only whole numbers cross to the engine (use "
              "round() or int())\n"
              "RuntimeError: the result of _vastrel.deep" + steps(101) + " is nested more than 100 levels deep\n"
              "RuntimeError: the result of _vastrel.bad_text[0] is not valid UTF-8 text\n"
              "KeyError: 'from the engine'\n"
              "ValueError: from the engine\n"
              "RuntimeError: from the engine\n"
              "RuntimeError: _vastrel.plain failed: index 9\n"
              "RuntimeError: _vastrel.odd failed\n");
    // The call with 1 and 2.5 has two arguments, so the size would be 2 had it reached the
    // function before being refused.
    EXPECT_EQ(seen.size(), 1u);  // the last call that reached the function
    // The last calls ended in C++ exceptions, so the flag has to be cleared on that way out too.
    EXPECT_FALSE(interpreter().state()->inEngineFunction);
}

}  // namespace
}  // namespace vastrel::script::test
