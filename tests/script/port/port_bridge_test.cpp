// The port's bridge: reading and making objects, modules, attributes, calls,
// texts and engine functions.
#include "port_fixture.h"

#include "script/port/bridge.h"

#include <limits>

namespace vastrel::script::port::test {
namespace {

using BridgeTest = PortTest;

// Subclasses of list, tuple, dict and OrderedDict keep the kind of the builtin they extend, with
// tuples counted as List. Subclasses of int and str do not: I(3) and S('x') are Other, so a caller
// that switches on the kind can't treat them as plain numbers or texts.
TEST_F(BridgeTest, KindsOfObjects) {
    // The classes are defined in __main__ first, since eval looks up the names in the table there.
    ASSERT_EQ(run("from ucollections import OrderedDict\n"
                  "class L(list): pass\n"
                  "class T(tuple): pass\n"
                  "class D(dict): pass\n"
                  "class O(OrderedDict): pass\n"
                  "class I(int): pass\n"
                  "class S(str): pass\n"),
              0)
        << message(exception);
    struct Case {
        char const* expression;
        ValueKind kind;
    };
    // Some rows check the value's form as well as its type: 2 ** 100 is beyond 64 bits and must
    // still be Int, and ''.join(['a', 'b']) is a string built at run time rather than a literal.
    for (Case const c : {Case{"None", ValueKind::None},
                         {"True", ValueKind::Bool},
                         {"False", ValueKind::Bool},
                         {"7", ValueKind::Int},
                         {"2 ** 100", ValueKind::Int},
                         {"3.0", ValueKind::Float},
                         {"'x'", ValueKind::Str},
                         {"''.join(['a', 'b'])", ValueKind::Str},
                         {"[1]", ValueKind::List},
                         {"(1,)", ValueKind::List},
                         {"L([1, 2])", ValueKind::List},
                         {"T((1, 2))", ValueKind::List},
                         {"{}", ValueKind::Dict},
                         {"D(a=1)", ValueKind::Dict},
                         {"OrderedDict()", ValueKind::OrderedDict},
                         {"O(a=1)", ValueKind::OrderedDict},
                         {"I(3)", ValueKind::Other},
                         {"S('x')", ValueKind::Other},
                         {"b'x'", ValueKind::Other},
                         {"{1}", ValueKind::Other},
                         {"len", ValueKind::Other},
                         {"L", ValueKind::Other}}) {
        Word const w = eval(c.expression);
        EXPECT_EQ(valueKind(w), c.kind) << c.expression;
    }
}

// An instance of a container subclass wraps a builtin object. builtinBase returns that inner
// object, while itemsOf, dictSize and dictNext accept the instance itself and look inside on their
// own.
TEST_F(BridgeTest, SubclassesAreReadThroughTheBuiltinInside) {
    ASSERT_EQ(run("class L(list): pass\nclass D(dict): pass\nl = L([4, 5, 6])\nd = D()\nd['k'] = 1\n"), 0);
    Word const l = eval("l");
    Word const inside = builtinBase(l);
    EXPECT_NE(inside, l);
    EXPECT_EQ(valueKind(inside), ValueKind::List);
    Items const items = itemsOf(l);
    ASSERT_EQ(items.length, 3u);
    EXPECT_EQ(items.items[2], Word::smallInt(6));
    Word const d = eval("d");
    EXPECT_EQ(dictSize(d), 1u);
    // dictNext keeps its place in `at`, which has to start at 0 for each dict walked; that is why
    // it is set back before `o` is read.
    std::size_t at = 0;
    Word key, value;
    ASSERT_EQ(dictNext(d, at, key, value), 1);
    EXPECT_EQ(textOf(key), "k");
    // The keywords come as b, then a, so a walk that sorted its keys would give "a" first and fail
    // the check below.
    ASSERT_EQ(run("from ucollections import OrderedDict\nclass O(OrderedDict): pass\no = O(b=1, a=2)\n"), 0);
    Word const o = eval("o");
    Word const ordered = builtinBase(o);
    EXPECT_NE(ordered, o);
    EXPECT_EQ(valueKind(ordered), ValueKind::OrderedDict);
    EXPECT_EQ(dictSize(o), 2u);
    at = 0;
    ASSERT_EQ(dictNext(o, at, key, value), 1);
    EXPECT_EQ(textOf(key), "b");
    Word const plain = eval("[1]");
    // A value that is no subclass instance comes back unchanged, so builtinBase can be called
    // without testing the kind first.
    EXPECT_EQ(builtinBase(plain), plain);
    Word const number = eval("5");
    EXPECT_EQ(builtinBase(number), number);
}

// toInt64 gives 0 and the number when it fits 64 signed bits, and 1 for a wider integer or for
// something that is no integer, such as the text '7'.
TEST_F(BridgeTest, Int64Range) {
    struct Case {
        char const* expression;
        int status;
        std::int64_t value;
    };
    std::int64_t const lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t const highest = std::numeric_limits<std::int64_t>::max();
    // The rows stand on both sides of 2 ** 62 and of the 64-bit limits: 2 ** 63 - 1 is the highest
    // that fits and 2 ** 63 is one too many, while -2 ** 63 fits and one less does not. The powers
    // 2 ** 64 and 2 ** 200 have only zeros in their low 64 bits, so a conversion that merely cut
    // off the top would report a false 0.
    for (Case const c : {Case{"0", 0, 0},
                         {"-5", 0, -5},
                         {"2 ** 62 - 1", 0, (std::int64_t{1} << 62) - 1},
                         {"2 ** 62", 0, std::int64_t{1} << 62},
                         {"-2 ** 62 - 1", 0, -(std::int64_t{1} << 62) - 1},
                         {"2 ** 63 - 1", 0, highest},
                         {"-2 ** 63", 0, lowest},
                         {"2 ** 63", 1, 0},
                         {"-2 ** 63 - 1", 1, 0},
                         {"2 ** 64", 1, 0},
                         {"-2 ** 64", 1, 0},
                         {"2 ** 80 - 1", 1, 0},
                         {"2 ** 200", 1, 0},
                         {"'7'", 1, 0}}) {
        Word const w = eval(c.expression);
        // Preset to a number no row expects, so a toInt64 that reports success without writing the
        // value fails even for "0".
        std::int64_t value = 12345;
        EXPECT_EQ(toInt64(w, value), c.status) << c.expression;
        if (c.status == 0) {
            EXPECT_EQ(value, c.value) << c.expression;
        }
    }
}

TEST_F(BridgeTest, IntegersMadeAndReadBack) {
    // The small limits are followed by their neighbours one step outside, kSmallMax + 1 and
    // kSmallMin - 1, which no longer fit a small Word and take the long form.
    for (std::int64_t const n : {std::int64_t{0}, std::int64_t{-1}, Word::kSmallMax, Word::kSmallMin,
                                 Word::kSmallMax + 1, Word::kSmallMin - 1, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()}) {
        Word made;
        ASSERT_EQ(protectedly([&] {
                      made = newInt(n);
                      // The number is read after the protected call has ended, so it is made the
                      // result root to stay reachable until then.
                      setResultRoot(made);
                  }),
                  0);
        std::int64_t back = 0;
        ASSERT_EQ(toInt64(made, back), 0) << n;
        EXPECT_EQ(back, n);
        EXPECT_EQ(valueKind(made), ValueKind::Int);
    }
    // The long ones equal the same numbers computed in Python.
    ASSERT_EQ(run("def check(x, y):\n    return x == -2 ** 63 and y == 2 ** 63 - 1\n"), 0);
    Word answer;
    ASSERT_EQ(protectedly([&] {
                  Word const check = attribute(module("__main__"), "check");
                  // Making the two long numbers can allocate, so the function is kept alive across
                  // that.
                  keepAlive(check);
                  // The first number is held while the second is made. The second needs no holder,
                  // because it goes into the call with nothing made in between.
                  Held const lowest(newInt(std::numeric_limits<std::int64_t>::min()));
                  Word const args[] = {lowest.get(), newInt(std::numeric_limits<std::int64_t>::max())};
                  answer = callFunction(check, 2, args);
              }),
              0)
        << message(exception);
    EXPECT_EQ(answer, Word::trueWord());
}

// Removing 'a' and adding it again moves it to the end, so the walk gives b, c, a and not the
// order of the literal.
TEST_F(BridgeTest, DictNextFollowsInsertionOrderAfterARemoveAndReAdd) {
    ASSERT_EQ(run("d = {'a': 1, 'b': 2, 'c': 3}\ndel d['a']\nd['a'] = 4\n"), 0);
    Word const d = eval("d");
    EXPECT_EQ(dictSize(d), 3u);
    std::vector<std::string> keys;
    std::size_t at = 0;
    Word key, value;
    while (dictNext(d, at, key, value) == 1) keys.emplace_back(textOf(key));
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "a"}));
    // The loop ended on a fourth dictNext that returned 0. `value` still holds 4 from the third,
    // so a finished walk must leave the outputs alone.
    EXPECT_EQ(value, Word::smallInt(4));
    // Asking again past the end gives 0 again instead of starting over.
    EXPECT_EQ(dictNext(d, at, key, value), 0);
}

TEST_F(BridgeTest, TextsListsAndDictsMade) {
    // Using the name in a script interns it, which the identity check on newText below depends on.
    ASSERT_EQ(run("interned_name_here = 1\n"), 0);
    Word list;
    ASSERT_EQ(protectedly([&] {
                  list = newList(3);
                  // Rooted before anything else is made: the texts and the dict are then reachable
                  // through the list's slots while later calls allocate.
                  setResultRoot(list);
                  Word const t = newText("interned_name_here");
                  setListItem(list, 0, t);
                  // The interned string itself, where one exists.
                  EXPECT_EQ(newText("interned_name_here"), t);
                  Word const fresh = newText("not a name, so not interned");
                  setListItem(list, 1, fresh);
                  // `fresh` sits in slot 1 during this second call, so its memory can't be reused
                  // and differing Words really mean two objects.
                  EXPECT_NE(newText("not a name, so not interned"), fresh);
                  setListItem(list, 0, t);
                  setListItem(list, 1, newBool(true));
                  Word const d = newDict();
                  // The dict goes into the list before its key is made, so it is reachable while
                  // newText allocates.
                  setListItem(list, 2, d);
                  Word const k = newText("é");
                  ASSERT_FALSE(k.isEmpty());
                  ASSERT_TRUE(dictStore(d, k, none()));
              }),
              0)
        << message(exception);
    Items const items = itemsOf(list);
    ASSERT_EQ(items.length, 3u);
    EXPECT_TRUE(isTrue(items.items[1]));
    // isTrue asks for the True object itself, not for truthiness: the number 1 is not true here.
    EXPECT_FALSE(isTrue(Word::smallInt(1)));
    EXPECT_EQ(dictSize(items.items[2]), 1u);

    // Bad UTF-8 raises UnicodeError.
    for (std::string_view const bad : {std::string_view("\x80"), std::string_view("\xC0\xAF"),
                                       std::string_view("\xED\xA0\x80"), std::string_view("\xE2\x82")}) {
        ASSERT_EQ(protectedly([&] { (void)newText(bad); }), 1);
        EXPECT_EQ(typeName(exception), "UnicodeError");
    }
}

TEST_F(BridgeTest, ModulesAreMadeOnceAndImportGivesTheNamedModule) {
    // Importing a.b needs both entries: "a" has to be known as a package folder, and its
    // __init__.py has to be found, before a/b.py is loaded.
    host.packages = {"a"};
    host.sources = {{"a/__init__.py", "top = 1\n"}, {"a/b.py", "inner = 2\n"}};
    Word made, again, imported, missing;
    ASSERT_EQ(protectedly([&] {
                  made = module("engine_mod");
                  keepAlive(made);
                  again = module("engine_mod");
                  // Gives the module a.b itself, where Python's __import__ would give the top
                  // package a; the check on __name__ below tells them apart.
                  imported = importModule("a.b");
                  keepAlive(imported);
                  missing = attribute(imported, "nope");
              }),
              0)
        << message(exception);
    EXPECT_EQ(made, again);
    // No source for engine_mod exists in the host, so the script's import can succeed only by
    // finding the module made from the engine's side.
    EXPECT_EQ(run("import engine_mod\nprint(engine_mod.__name__)\n"), 0) << message(exception);
    ASSERT_FALSE(imported.isEmpty());
    EXPECT_TRUE(missing.isEmpty());
    Word name, inner;
    ASSERT_EQ(protectedly([&] {
                  name = attribute(imported, "__name__");
                  // Rooted before the next lookup, and because textOf reads it after the protected
                  // call.
                  setResultRoot(name);
                  inner = attribute(imported, "inner");
              }),
              0);
    EXPECT_EQ(textOf(name), "a.b");
    EXPECT_EQ(inner, Word::smallInt(2));
    EXPECT_EQ(host.output, "engine_mod\n");

    // A module that is nowhere raises ModuleNotFoundError.
    EXPECT_EQ(protectedly([&] { (void)importModule("nowhere"); }), 1);
    EXPECT_EQ(typeName(exception), "ModuleNotFoundError");
}

// attribute returns methods already bound, so callers pass only the arguments after self. Its
// empty result has two meanings that the protected call's status separates: 0 for a missing
// attribute, 1 for a lookup that raised.
TEST_F(BridgeTest, AttributesComeBoundAndCallsArePositional) {
    ASSERT_EQ(run("class C:\n    def __init__(self):\n        self.n = 10\n    def add(self, a, b=1):\n"
                  "        return self.n + a + b\n"
                  "    @property\n    def broken(self):\n        raise ValueError('inside')\n"
                  "c = C()\n"),
              0);
    Word const c = eval("c");
    Word result;
    ASSERT_EQ(protectedly([&] {
                  Word const method = attribute(c, "add");
                  ASSERT_FALSE(method.isEmpty());
                  keepAlive(method);
                  Word const args[] = {Word::smallInt(5), Word::smallInt(100)};
                  result = callFunction(method, 2, args);
              }),
              0)
        << message(exception);
    // 10 from self.n, plus 5, plus 100. Had the second argument been dropped, the default b=1
    // would give 16.
    EXPECT_EQ(result, Word::smallInt(115));
    // A missing attribute is no exception; one that raises while looked up is.
    EXPECT_EQ(protectedly([&] { EXPECT_TRUE(attribute(c, "absent").isEmpty()); }), 0);
    EXPECT_EQ(protectedly([&] { (void)attribute(c, "broken"); }), 1);
    EXPECT_EQ(message(exception), "inside");
}

// The last argument of execute picks the mode: false runs statements and gives None, true
// evaluates one expression and gives its value. Both work on the names of __main__, so later calls
// see what earlier ones defined.
TEST_F(BridgeTest, ExecuteRunsInMainAndEvaluatesExpressions) {
    Word statements;
    ASSERT_EQ(protectedly([&] {
                  std::string const text = "total = 0\nfor i in range(5):\n    total += i\n";
                  statements = execute(text.data(), text.size(), false);
              }),
              0)
        << message(exception);
    EXPECT_TRUE(statements.isNone());
    // The loop adds 0 + 1 + 2 + 3 + 4 = 10, and twice that is 20.
    EXPECT_EQ(eval("total * 2"), Word::smallInt(20));
    EXPECT_EQ(eval("__name__ == '__main__'"), Word::trueWord());

    ASSERT_EQ(protectedly([&] {
                  std::string const text = "1 +";
                  (void)execute(text.data(), text.size(), true);
              }),
              1);
    EXPECT_EQ(classifyException(exception), kSyntax);
    // The mode also sets the file name shown in errors: <eval> for expressions, <exec> for
    // statements. The message is read at once, as the next failing call puts its own exception in
    // the same member.
    EXPECT_NE(message(exception).find("<eval>"), std::string::npos);
    ASSERT_EQ(protectedly([&] {
                  std::string const text = "def f(:\n";
                  (void)execute(text.data(), text.size(), false);
              }),
              1);
    EXPECT_NE(message(exception).find("<exec>"), std::string::npos);
    ASSERT_EQ(protectedly([&] {
                  std::string const text = "raise KeyError('k')\n";
                  (void)execute(text.data(), text.size(), false);
              }),
              1);
    EXPECT_NE(traceback(exception).find("File \"<exec>\", line 1"), std::string::npos);
}

TEST_F(BridgeTest, EngineFunctionsCallTheHost) {
    std::vector<std::int64_t> seen;
    host.engine = [&](std::uint64_t index, std::size_t count, Word const* arguments, Word* result) {
        // Each call leaves its index followed by its arguments: move(1, 2) adds 3, 1, 2, then
        // move() adds 3 alone, and fail(7) adds 9, 7. Arguments are read as small integers, so the
        // script must pass nothing else.
        seen.push_back(static_cast<std::int64_t>(index));
        for (std::size_t i = 0; i < count; ++i) seen.push_back(arguments[i].smallIntValue());
        if (index == 9) {
            *result = newException("KeyError", "no such thing", 13);
            // A non-zero return makes the port raise what was put in `result`, so the script can
            // catch it like an exception of its own.
            return 1;
        }
        *result = Word::smallInt(static_cast<std::int64_t>(count) * 100);
        return 0;
    };
    ASSERT_EQ(protectedly([&] {
                  Word const m = module("_engine");
                  keepAlive(m);
                  // The index given here is what the host receives on a call; the name serves the
                  // script's lookup and the printed form.
                  ASSERT_TRUE(addEngineFunction(m, "move", 3));
                  ASSERT_TRUE(addEngineFunction(m, "fail", 9));
              }),
              0);
    ASSERT_EQ(run("import _engine\n"
                  "print(_engine.move(1, 2), _engine.move())\n"
                  "print(_engine.move, repr(_engine.move), type(_engine.move).__name__)\n"
                  "try:\n    _engine.fail(7)\nexcept KeyError as e:\n    print('caught', e)\n"
                  "try:\n    _engine.move(1, x=2)\nexcept TypeError as e:\n    print('refused', e)\n"),
              0)
        << message(exception);
    EXPECT_EQ(host.output,
              "200 0\n"
              "<engine function move> <engine function move> function\n"
              "caught 'no such thing'\n"
              "refused engine functions take positional arguments only\n");
    // The keyword call never reached the host.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{3, 1, 2, 3, 9, 7}));
    Word const f = eval("_engine.move");
    EXPECT_TRUE(isEngineFunction(f));
    EXPECT_EQ(engineFunctionIndex(f), 3u);
}

TEST_F(BridgeTest, AnEngineExceptionNeverUnwindsThroughTheMachine) {
    // A C++ exception leaving the callback is stopped at the port and reaches the script as a
    // MemoryError, which it can catch; the run then ends normally with 0.
    host.engine = [](std::uint64_t, std::size_t, Word const*, Word*) -> int { throw std::runtime_error("engine"); };
    ASSERT_EQ(protectedly([&] {
                  Word const m = module("_thrower");
                  keepAlive(m);
                  ASSERT_TRUE(addEngineFunction(m, "go", 0));
              }),
              0);
    EXPECT_EQ(run("import _thrower\ntry:\n    _thrower.go()\nexcept MemoryError:\n    print('memory')\n"), 0)
        << message(exception);
    EXPECT_EQ(host.output, "memory\n");
}

}  // namespace
}  // namespace vastrel::script::port::test
