// Deterministic execution seen from the engine's side: every charge a script
// pays and every rule that makes two runs alike, observed through
// Interpreter::call and lastCallCost only.
//
// A charge is measured as the difference of two calls of the same function
// that differ only in the arguments, so the call's own work (finding the
// module and the function, converting the values) cancels out and the
// difference is the charge alone.
#include "interpreter_fixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::script::test {
namespace {

using Kind = Error::Kind;

// Joins the copies end to end, so repeated("1", 100) is a number of 100 digits, and a count of
// zero or less gives an empty string.
std::string repeated(std::string const& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The module every row calls into. Its tables are made at import, so that
// the calls measured only look them up.
std::string chargesModule() {
    // The eight spaces matter: these lines land inside the `if flag:` block of straight, itself
    // inside a function. Any other depth would break the module's syntax or move the assignments
    // out of the branch.
    std::string body;
    for (int i = 0; i < 10; ++i) body += "        a = 1\n";
    // Adjacent literals join before + applies, so body is spliced in right after `if flag:`.
    // SEARCHES and SHOW stand below the functions that use them, which works because a global is
    // looked up when the function runs, after the import. The value (1 << (16 * k)) - 1 is k
    // 16-bit digits with all bits set: k = 32 gives 32 digits. In divide, k = 16 gives a dividend
    // of 32 digits and a divisor of 16.
    return "import ure\n"
           "from ucollections import OrderedDict\n"
           "def ready():\n"
           "    return 0\n"
           // Ten assignments of two instructions each, or none.
           "def straight(flag):\n"
           "    if flag:\n" +
           body +
           "    return 0\n"
           "def loop(n):\n"
           "    for _ in range(n):\n"
           "        pass\n"
           "    return 0\n"
           "def drain(n):\n"
           "    return len(list(range(n)))\n"
           "def pull(n):\n"
           "    it = iter(range(n))\n"
           "    return sum(it)\n"
           "def sort(xs):\n"
           "    xs.sort()\n"
           "    return 0\n"
           "def sort_reversed(xs):\n"
           "    xs.sort(reverse=True)\n"
           "    return 0\n"
           "def compile(pattern):\n"
           "    ure.compile(pattern)\n"
           "    return 0\n"
           "STAR = ure.compile('a*')\n"
           "def star(text):\n"
           "    return STAR.match(text) is not None\n"
           "FIND_X = ure.compile('x')\n"
           "def search(text):\n"
           "    return FIND_X.search(text) is not None\n"
           "ORDERED = [OrderedDict(), OrderedDict()]\n"
           "for i in range(7):\n"
           "    ORDERED[0][i] = i\n"
           "for i in range(80):\n"
           "    ORDERED[1][i] = i\n"
           "def ordered(which, key):\n"
           "    return key in ORDERED[which]\n"
           // Keys that all start their probe at slot 0 of the index table.
           "CROWDED = {0: 0, 64: 1, 128: 2, 192: 3}\n"
           "CROWDED_SET = {0, 64, 128, 192}\n"
           "def crowded(key):\n"
           "    return CROWDED[key]\n"
           "def crowded_member(key):\n"
           "    return key in CROWDED_SET\n"
           "def contains(hay, needle):\n"
           "    return needle in hay\n"
           "def contains_bytes(hay, needle):\n"
           "    return needle.encode() in hay.encode()\n"
           "def find(hay, needle):\n"
           "    return hay.find(needle)\n"
           "def strip(text, chars):\n"
           "    return len(text.strip(chars))\n"
           "def parse(text):\n"
           "    return int(text) > 0\n"
           "def multiply(k):\n"
           "    a = (1 << (16 * k)) - 1\n"
           "    return a * a > 0\n"
           "def divide(k):\n"
           "    a = (1 << (32 * k)) - 1\n"
           "    b = (1 << (16 * k)) - 1\n"
           "    return a // b > 0\n"
           "def write(k):\n"
           "    a = (1 << (16 * k)) - 1\n"
           "    return len(str(a))\n"
           "def search_by(how, hay, needle):\n"
           "    try:\n"
           "        return SEARCHES[how](hay, needle)\n"
           "    except ValueError:\n"
           "        return -1\n"
           "SEARCHES = {\n"
           "    'rfind': lambda h, n: h.rfind(n),\n"
           "    'index': lambda h, n: h.index(n),\n"
           "    'rindex': lambda h, n: h.rindex(n),\n"
           "    'replace': lambda h, n: len(h.replace(n, 'c')),\n"
           "    'partition': lambda h, n: len(h.partition(n)[0]),\n"
           "    'rpartition': lambda h, n: len(h.rpartition(n)[2]),\n"
           "    'bytearray': lambda h, n: n.encode() in bytearray(h.encode()),\n"
           "    'bytes.find': lambda h, n: h.encode().find(n.encode()),\n"
           "    'bytes.replace': lambda h, n: len(h.encode().replace(n.encode(), b'c')),\n"
           "    'bytearray.rfind': lambda h, n: bytearray(h.encode()).rfind(n.encode()),\n"
           "}\n"
           "def strip_side(side, text, chars):\n"
           "    return len(text.lstrip(chars) if side == 'l' else text.rstrip(chars))\n"
           "def power(k):\n"
           "    a = (1 << (16 * k)) - 1\n"
           "    return a ** 2 > 0\n"
           "def modulo(k):\n"
           "    a = (1 << (32 * k)) - 1\n"
           "    b = (1 << (16 * k)) - 1\n"
           "    return a % b >= 0\n"
           "def quotient_and_rest(k):\n"
           "    a = (1 << (32 * k)) - 1\n"
           "    b = (1 << (16 * k)) - 1\n"
           "    return divmod(a, b)[1] >= 0\n"
           "import json\n"
           "SHOW = {\n"
           "    'repr': repr,\n"
           "    'format': lambda a: format(a, 'd'),\n"
           "    'format hex': lambda a: format(a, '#x'),\n"
           "    'fstring': lambda a: f'{a}',\n"
           "    'fstring spec': lambda a: f'{a:,}',\n"
           "    'percent': lambda a: '%d' % a,\n"
           "    'hex': hex,\n"
           "    'json': json.dumps,\n"
           "}\n"
           "def show(how, k):\n"
           "    a = (1 << (16 * k)) - 1\n"
           "    return len(SHOW[how](a))\n"
           "def json_read(text):\n"
           "    return json.loads(text) > 0\n"
           "def ordered_store(which, key):\n"
           "    ORDERED[which][key] = key\n"
           "    return 0\n"
           "def ordered_remove(which, key):\n"
           "    del ORDERED[which][key]\n"
           "    ORDERED[which][key] = key\n"
           "    return 0\n";
}

// Each test gets its own interpreter with charges.py already imported, so neither globals nor
// handed-out identities carry over from one test to the next.
class DeterminismTest : public InterpreterTest {
protected:
    // The base set-up runs first. A failed ASSERT inside make only returns from make, but
    // GoogleTest then skips the test body because SetUp recorded a fatal failure.
    void SetUp() override {
        InterpreterTest::SetUp();
        make();
    }
    // Destroys the interpreter before the base tears down. Left to the member's destructor, it
    // would outlive the base's TearDown.
    void TearDown() override {
        interpreter_.reset();
        InterpreterTest::TearDown();
    }

    // Replaces the interpreter with a fresh one, which drops the main namespace, the imported
    // modules and the identity count. The default of 200 is the depth the recursion test counts up
    // to, so changing it changes that test's numbers.
    void make(std::uint64_t maxDepth = 200) {
        interpreter_.reset();
        // Only the call depth is set here; the other limits stay as smallOptions gives them.
        Interpreter::Options options = smallOptions();
        options.maxCallDepth = maxDepth;
        auto created = Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
        // Adding the module does not yet run its top level. The loops that fill ORDERED and the
        // pattern compilations run with the first call into it, and would otherwise be counted in
        // whichever measured call came first.
        ASSERT_TRUE(interpreter().addModule("charges.py", chargesModule()).ok());
        // The first call imports the module; the measured ones must not.
        auto ready = interpreter().call("charges", "ready", {}, -1);
        // The budget of -1 sets no limit, here and in the other calls that are meant to finish.
        ASSERT_TRUE(ready.ok()) << ready.error().text();
    }

    // Valid only once make has succeeded, since it dereferences the optional. The reference ends
    // with the next make, so callers ask again rather than keep it.
    Interpreter& interpreter() { return *interpreter_; }

    // What one successful call of charges.function cost.
    std::int64_t cost(std::string const& function, std::vector<Value> const& arguments) {
        // The result includes the fixed work of the call, so a single cost means little by itself;
        // the table compares two of them.
        auto called = interpreter().call("charges", function, arguments, -1);
        // EXPECT is needed because ASSERT returns from the function without a value and so does
        // not compile here. The message is built only on failure, so error() is not touched for a
        // successful call.
        EXPECT_TRUE(called.ok()) << function << ": " << called.error().text();
        // Must be read before anything else runs in the interpreter, since it describes the last
        // call alone.
        return interpreter().lastCallCost();
    }

    // Runs the text in the main namespace and evaluates the expression.
    Value evaluate(std::string const& setup, std::string const& expression) {
        // Names defined by the setup stay in the main namespace, so the expression can use them,
        // and so can later evaluate calls in the same test until make is called again.
        auto ran = interpreter().exec(setup, -1);
        EXPECT_TRUE(ran.ok()) << ran.error().text();
        auto value = interpreter().eval(expression, -1);
        EXPECT_TRUE(value.ok()) << expression << ": " << value.error().text();
        // On failure an empty Value goes back instead of reading a result that does not exist. The
        // failure is already recorded, and the test goes on to its own comparison.
        return value.ok() ? value.value() : Value();
    }

private:
    // Optional so that make can destroy the old interpreter before it creates the next one. Empty
    // until SetUp has run.
    std::optional<Interpreter> interpreter_;
};

Value text(std::string s) { return Value(std::move(s)); }

// Serves both as a script argument and as an expected result, so a list returned by a script can
// be compared with it directly.
Value numbers(std::vector<int> const& items) {
    Value::List list;
    for (int const i : items) list.emplace_back(i);
    return Value(std::move(list));
}

// ascending(16) is 0 to 15, already in order, so sorting it takes the fewest comparisons.
std::vector<int> ascending(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
}

// descending(16) is 16 down to 1. No two items are equal, so each one has to move past all those
// before it in its run: for a run of eight, 1 + 2 + ... + 7 = 28 comparisons.
std::vector<int> descending(int n) {
    std::vector<int> out;
    for (int i = n; i > 0; --i) out.push_back(i);
    return out;
}

// One row per line of the charge table, and per changed place of the
// interpreter that takes a charge.
TEST_F(DeterminismTest, EveryChargeIsTakenAsTheTableSays) {
    // The rows share one interpreter and run in order, so a function that changes module state
    // must leave it costing the same. For example, ordered_remove puts its key back, so the map
    // holds 80 entries again for the repeated call, and ordered_store writes to a key that is
    // already there.
    struct Row {
        char const* what;
        char const* function;
        // Often picked just under the point where the charge begins: 63 candidates / 64 is 0, and
        // integers of four digits are free. The difference is then the whole charge of the dear
        // call.
        std::vector<Value> cheap;
        std::vector<Value> dear;
        // The exact difference, dear minus cheap. Divisions round down: 100 digits cost 100 * 100
        // / 64 = 156.25, taken as 156, and 65 digits cost 4225 / 64, taken as 66. Two numbers of
        // five 16-bit digits multiply for 25 / 16, taken as 1.
        std::int64_t difference;
        // False where the interpreter keeps what the first call made.
        bool again = true;
    };
    std::string const hundred = repeated("1", 100);
    // For the searches, the candidates are the positions where the needle could start. A needle of
    // 1 in a text of 640 has 640, which is 640 / 64 = 10 charges of 1 / 64 + 1 = 1. A needle of
    // 128 in a text of 767 has 767 - 128 + 1 = 640 as well, but each charge is 128 / 64 + 1 = 3,
    // so 30. In that row the cheap text of 127 is shorter than the needle and has no candidates.
    std::vector<Row> const rows{
        // 1 per dispatched instruction: ten two-instruction assignments.
        {"instructions", "straight", {Value(false)}, {Value(true)}, 20},
        // A for loop's item: its four instructions (the pass is one) and
        // the iterator step.
        {"for loop steps", "loop", {Value(0)}, {Value(10)}, 50},
        // Built-ins that iterate take one step per item, nothing else.
        {"list() steps", "drain", {Value(0)}, {Value(100)}, 100},
        {"sum() steps", "pull", {Value(0)}, {Value(100)}, 100},
        // Sixteen items: sorted input compares 7 + 7 in the runs and 8 in
        // the merge (22); reversed input 28 + 28 and 8 (64).
        {"sort comparisons", "sort", {numbers(ascending(16))}, {numbers(descending(16))}, 64 - 22},
        {"sort comparisons, reverse", "sort_reversed", {numbers(descending(16))}, {numbers(ascending(16))}, 64 - 22},
        // Two passes, each entering once more per group.
        // (Compiled patterns are kept, so only the first call compiles.)
        {"regex compiler", "compile", {text("ab")}, {text("(a)(b)")}, 4, false},
        // A repetition splits once per round, the last one failing.
        {"regex matcher splits", "star", {text("")}, {text("aaaa")}, 4},
        {"regex search advances", "search", {text("x")}, {text("aaaax")}, 4},
        // entries / 8: 7 entries cost nothing, 80 cost 10.
        {"ordered map lookup", "ordered", {Value(0), Value(3)}, {Value(1), Value(3)}, 10},
        // The fourth key of a crowded chain takes three extra probes.
        {"dict probes", "crowded", {Value(0)}, {Value(192)}, 3},
        {"set probes", "crowded_member", {Value(0)}, {Value(192)}, 3},
        // 640 candidates: 10 charges of needle / 64 + 1.
        {"in on str", "contains", {text(repeated("a", 63)), text("b")}, {text(repeated("a", 640)), text("b")}, 10},
        {"in on str, long needle",
         "contains",
         {text(repeated("a", 127)), text(repeated("b", 128))},
         {text(repeated("a", 767)), text(repeated("b", 128))},
         30},
        {"in on bytes",
         "contains_bytes",
         {text(repeated("a", 63)), text("b")},
         {text(repeated("a", 640)), text("b")},
         10},
        {"str.find", "find", {text(repeated("a", 63)), text("b")}, {text(repeated("a", 640)), text("b")}, 10},
        // A set of 128 compared in full at each end: 2 at each.
        {"strip", "strip", {text("q"), text(repeated("x", 63))}, {text("q"), text(repeated("x", 128))}, 4},
        // 100 * 100 / 64.
        {"int from text", "parse", {text("1")}, {text(hundred)}, 156},
        {"int from text, 65 digits", "parse", {text("1")}, {text(repeated("7", 65))}, 66},
        // 32 * 32 / 16; four digits are free.
        {"multiplication", "multiply", {Value(4)}, {Value(32)}, 64},
        {"multiplication, five digits", "multiply", {Value(4)}, {Value(5)}, 1},
        // 32 * 16 / 16.
        {"division", "divide", {Value(2)}, {Value(16)}, 32},
        {"writing an integer", "write", {Value(4)}, {Value(32)}, 64},
        // The other searches the table names, charged as find is.
        {"str.rfind", "search_by", {text("rfind"), text(repeated("a", 63)), text("b")},
         {text("rfind"), text(repeated("a", 640)), text("b")}, 10},
        {"str.index", "search_by", {text("index"), text(repeated("a", 63)), text("b")},
         {text("index"), text(repeated("a", 640)), text("b")}, 10},
        {"str.rindex", "search_by", {text("rindex"), text(repeated("a", 63)), text("b")},
         {text("rindex"), text(repeated("a", 640)), text("b")}, 10},
        {"str.replace", "search_by", {text("replace"), text(repeated("a", 63)), text("b")},
         {text("replace"), text(repeated("a", 640)), text("b")}, 10},
        {"str.partition", "search_by", {text("partition"), text(repeated("a", 63)), text("b")},
         {text("partition"), text(repeated("a", 640)), text("b")}, 10},
        {"str.rpartition", "search_by", {text("rpartition"), text(repeated("a", 63)), text("b")},
         {text("rpartition"), text(repeated("a", 640)), text("b")}, 10},
        {"in on bytearray", "search_by", {text("bytearray"), text(repeated("a", 63)), text("b")},
         {text("bytearray"), text(repeated("a", 640)), text("b")}, 10},
        {"bytes.find", "search_by", {text("bytes.find"), text(repeated("a", 63)), text("b")},
         {text("bytes.find"), text(repeated("a", 640)), text("b")}, 10},
        {"bytes.replace", "search_by", {text("bytes.replace"), text(repeated("a", 63)), text("b")},
         {text("bytes.replace"), text(repeated("a", 640)), text("b")}, 10},
        {"bytearray.rfind", "search_by", {text("bytearray.rfind"), text(repeated("a", 63)), text("b")},
         {text("bytearray.rfind"), text(repeated("a", 640)), text("b")}, 10},
        // One end only: 2.
        {"lstrip", "strip_side", {text("l"), text("q"), text(repeated("x", 63))},
         {text("l"), text("q"), text(repeated("x", 128))}, 2},
        {"rstrip", "strip_side", {text("r"), text("q"), text(repeated("x", 63))},
         {text("r"), text("q"), text(repeated("x", 128))}, 2},
        // The square by the power's loop: 1 times a (1 * 32 / 16), then a
        // times a.
        {"power", "power", {Value(4)}, {Value(32)}, 2 + 64},
        {"modulo", "modulo", {Value(2)}, {Value(16)}, 32},
        {"divmod", "quotient_and_rest", {Value(2)}, {Value(16)}, 32},
        {"repr of an integer", "show", {text("repr"), Value(4)}, {text("repr"), Value(32)}, 64},
        // Every way of writing an integer as text is charged alike.
        {"format of an integer", "show", {text("format"), Value(4)}, {text("format"), Value(32)}, 64},
        {"format of an integer in hexadecimal", "show", {text("format hex"), Value(4)}, {text("format hex"), Value(32)},
         64},
        {"f-string of an integer", "show", {text("fstring"), Value(4)}, {text("fstring"), Value(32)}, 64},
        {"f-string of an integer with a format", "show", {text("fstring spec"), Value(4)},
         {text("fstring spec"), Value(32)}, 64},
        {"% of an integer", "show", {text("percent"), Value(4)}, {text("percent"), Value(32)}, 64},
        {"hex of an integer", "show", {text("hex"), Value(4)}, {text("hex"), Value(32)}, 64},
        {"JSON of an integer", "show", {text("json"), Value(4)}, {text("json"), Value(32)}, 64},
        {"integer from JSON text", "json_read", {text("1")}, {text(hundred)}, 156},
        // Insertion and removal in the ordered map, each by the entries it
        // holds: 80 / 8, then 79 / 8 to add the key back.
        {"ordered map insertion", "ordered_store", {Value(0), Value(3)}, {Value(1), Value(3)}, 10},
        {"ordered map removal", "ordered_remove", {Value(0), Value(3)}, {Value(1), Value(3)}, 10 + 9},
    };
    // A wrong row is reported by name and the loop goes on, so one run shows all the charges that
    // have moved.
    for (Row const& row : rows) {
        // Cheap runs before dear. For the regex compiler row both are then first calls for their
        // pattern, so both really compile. An earlier row that compiled either pattern would spoil
        // the difference.
        std::int64_t const cheap = cost(row.function, row.cheap);
        std::int64_t const dear = cost(row.function, row.dear);
        // Both calls go to the same function with the same number of arguments, so what they have
        // in common cancels out.
        EXPECT_EQ(dear - cheap, row.difference) << row.what;
        // The same call costs the same again.
        if (row.again) {
            // Also shows that the first dear call left nothing behind that makes the second one
            // cheaper or dearer. The compile row is left out because its pattern is kept by now
            // and would cost less.
            EXPECT_EQ(cost(row.function, row.dear), dear) << row.what;
        }
    }
}

TEST_F(DeterminismTest, ABudgetOfNRunsExactlyNInstructions) {
    // Measured first, without a limit, so the test holds no fixed number and keeps working when
    // the fixed work of a call changes.
    std::int64_t const needed = cost("straight", {Value(true)});
    auto exact = interpreter().call("charges", "straight", std::vector<Value>{Value(true)}, needed);
    ASSERT_TRUE(exact.ok()) << exact.error().text();
    // A budget equal to the cost is enough: the limit is met only when a step would go beyond it,
    // not when the last unit is used up.
    EXPECT_EQ(interpreter().lastCallCost(), needed);
    auto short1 = interpreter().call("charges", "straight", std::vector<Value>{Value(true)}, needed - 1);
    ASSERT_FALSE(short1.ok());
    EXPECT_EQ(short1.error().kind, Kind::Budget);
    // The step that did not fit is not counted, so a call that ran out reports its budget as its
    // cost, not one more.
    EXPECT_EQ(interpreter().lastCallCost(), needed - 1);
}

TEST_F(DeterminismTest, ACaughtBudgetExceededStopsAtTheNextStep) {
    // The handler catches even BaseException and the outer loop enters the try again, so the
    // script never ends by itself. Only an error that is raised again at the next step, outside
    // the reach of the handler, can stop it.
    ASSERT_TRUE(interpreter()
                    .addModule("stubborn.py",
                               "def run():\n"
                               "    while True:\n"
                               "        try:\n"
                               "            while True:\n"
                               "                pass\n"
                               "        except BaseException:\n"
                               "            pass\n")
                    .ok());
    // The budget has to be finite here. If a handler could swallow the error for good, this call
    // would not return and the test would hang rather than fail.
    auto ran = interpreter().call("stubborn", "run", {}, 1000);
    ASSERT_FALSE(ran.ok());
    EXPECT_EQ(ran.error().kind, Kind::Budget);
}

TEST_F(DeterminismTest, CompilingAModuleCostsNothingButItsTopLevel) {
    std::string big = "def big():\n";
    // The 2000 assignments sit in the body of a function that is not called. They make the module
    // large to compile but add nothing to what its top level executes.
    for (int i = 0; i < 2000; ++i) big += "    x = " + std::to_string(i) + "\n";
    ASSERT_TRUE(interpreter().addModule("mod_a.py", big + "def ready():\n    return 0\n").ok());
    // The top level matches that of mod_a, two function definitions in the same order, so only the
    // amount of compiled code differs.
    ASSERT_TRUE(interpreter().addModule("mod_b.py", "def big():\n    pass\ndef ready():\n    return 0\n").ok());
    // This is the first call into mod_a, so its cost includes the import. Calling ready beforehand
    // would leave the import out of the measurement.
    auto a = interpreter().call("mod_a", "ready", {}, -1);
    ASSERT_TRUE(a.ok());
    // Saved now because the call into mod_b replaces the last cost.
    std::int64_t const large = interpreter().lastCallCost();
    auto b = interpreter().call("mod_b", "ready", {}, -1);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(interpreter().lastCallCost(), large);
}

TEST_F(DeterminismTest, HashesAreConfinedToThirtyBits) {
    // An integer hashes to its remainder modulo 1073741789, which is 2**30 - 35, and the remainder
    // is not negative: -1 gives 1073741788, while the modulus and its negative both give 0. 7 and
    // 1073741788 are below the modulus and stay as they are.
    EXPECT_EQ(evaluate("", "[hash(-1), hash(1073741789), hash(7), hash(-1073741789), hash(1073741788)]"),
              numbers({1073741788, 0, 7, 0, 1073741788}));
    // Takes in the kinds of value that hash by different means: large integers, floats with
    // infinity, text, bytes, containers, an instance, a class and a built-in. Only the range is
    // checked, so the hash of a string, for instance, may change without failing here.
    Value const big = evaluate("class P:\n    pass\nimport umath\n"
                               "values = [2**100, -2**70, 1.5, -0.25, umath.inf, 'text', b'bytes', (1, 'a'),\n"
                               "          frozenset({1, 2}), P(), P, print, None, True, 10**18]\n",
                               "all(0 <= hash(v) < 2**30 for v in values)");
    EXPECT_EQ(big, Value(true));
}

TEST_F(DeterminismTest, IdentitiesFollowCreationOrderAndValuesHaveFixedOnes) {
    // The comparisons are made in the script, so only booleans come back; 2**63 + 5 would not fit
    // a signed 64-bit integer. An integer's identity is 2**63 plus its value, which puts -1 just
    // below 2**63, and the three constants start at 3 * 2**62.
    EXPECT_EQ(evaluate("", "[id(5) == 2**63 + 5, id(-1) == 2**63 - 1, id(None) == 3 * 2**62,"
                           " id(False) == 3 * 2**62 + 1, id(True) == 3 * 2**62 + 2]"),
              Value(Value::List{Value(true), Value(true), Value(true), Value(true), Value(true)}));
    // Checks differences rather than absolute numbers, so it does not depend on how many
    // identities were handed out before. Three instances made in a row are one apart.
    Value const ids = evaluate("class A:\n    pass\nfirst = [A(), A(), A()]\n",
                               "[id(first[1]) - id(first[0]), id(first[2]) - id(first[1]),"
                               " id(first[0]) == id(first[0]), id('interned') == id('interned')]");
    EXPECT_EQ(ids, Value(Value::List{Value(1), Value(1), Value(true), Value(true)}));
    // A plain object's identity is handed out when first asked for.
    Value const asked = evaluate("o1 = object()\no2 = object()\nj = id(o2)\ni = id(o1)\n", "i - j");
    // o2 is asked first and o1 second, so o1 gets the higher number although it was made earlier.
    // Numbering at creation would give -1.
    EXPECT_EQ(asked, Value(1));
}

TEST_F(DeterminismTest, TwoRunsPrintTheSameReprsIdsAndSetOrder) {
    std::string const program =
        "class A:\n"
        "    def __init__(self, n):\n"
        "        self.n = n\n"
        "    def show(self):\n"
        "        return self.n\n"
        "def gen():\n"
        "    yield 1\n"
        "made = [A(i) for i in range(12)]\n"
        "seen = {a for a in reversed(made)}\n"
        "text = [repr(made[0]), repr(object()), repr(gen()), str([id(m) for m in made[:3]]),\n"
        "        str([a.n for a in seen]), repr(made[1].show)]\n";
    // Both results are kept so that they can be compared with each other and then with the exact
    // text. Equality alone would also accept two runs that are wrong in the same way.
    std::vector<Value> runs;
    for (int run = 0; run < 2; ++run) {
        // A new interpreter starts the identities over. Without it the second run would go on
        // counting, and its reprs would differ from the first. The expected 0x1 also relies on the
        // import of charges.py using up no identity, so an instance created at that module's top
        // level would shift the numbers below.
        make();
        runs.push_back(evaluate(program, "text"));
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Identities in hexadecimal where an address would be; the instances
    // took 1 to 12 as they were made, the rest were handed out when asked.
    // A set iterates in the order its items went in.
    EXPECT_EQ(runs[0], Value(Value::List{Value("<A object at 0x1>"), Value("<object object at 0xd>"),
                                         Value("<generator object 'gen' at 0xe>"), Value("[1, 2, 3]"),
                                         Value("[11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0]"),
                                         Value("<bound_method 0xf <A object at 0x2>.show>")}));
}

TEST_F(DeterminismTest, SortIsStableBothWaysAndRefusesAListChangedMeanwhile) {
    // Pairs with equal keys keep their original order in both directions: reverse puts key 1
    // before key 0 but still lists b before a. Sorting upwards and then turning the list round
    // would give a before b.
    EXPECT_EQ(evaluate("pairs = [(1, 'b'), (0, 'x'), (1, 'a'), (0, 'y')]\n",
                       "[p[1] for p in sorted(pairs, key=lambda p: p[0])] +"
                       " [p[1] for p in sorted(pairs, key=lambda p: p[0], reverse=True)]"),
              Value(Value::List{Value("x"), Value("y"), Value("b"), Value("a"), Value("b"), Value("a"), Value("x"),
                                Value("y")}));
    // The key function appends to the list that is being sorted, once for each of the three items,
    // so the change happens while sort is at work.
    Value const changed = evaluate("items = [3, 1, 2]\n"
                                   "def grow(x):\n"
                                   "    items.append(9)\n"
                                   "    return x\n"
                                   "try:\n"
                                   "    items.sort(key=grow)\n"
                                   "    outcome = 'sorted'\n"
                                   "except ValueError as e:\n"
                                   "    outcome = str(e)\n",
                                   "[outcome, items]");
    // The error does not leave the list half done: it holds the three original items in sorted
    // order, and the appended nines are gone.
    EXPECT_EQ(changed, Value(Value::List{Value("list modified during sort"), numbers({1, 2, 3})}));
    // Comparing a number with 'x' raises TypeError in the middle of the sort. Only the length is
    // checked: no item may be lost, but the order after a failure is left open.
    Value const failed = evaluate("items = [3, 1, 'x', 2]\n"
                                  "try:\n"
                                  "    items.sort()\n"
                                  "except TypeError:\n"
                                  "    pass\n",
                                  "len(items)");
    EXPECT_EQ(failed, Value(4));
}

TEST_F(DeterminismTest, TheTwoHundredAndFirstFrameRaisesRecursionError) {
    // start passes 2 to down, so n equals the number of the frame it runs in and deepest records
    // the last frame that was entered. DONE is run to its end at import, so a later next on it
    // raises StopIteration as long as the generator may be entered at all.
    ASSERT_TRUE(interpreter()
                    .addModule("deep.py",
                               "deepest = 0\n"
                               "def down(n):\n"
                               "    global deepest\n"
                               "    deepest = n\n"
                               "    return down(n + 1)\n"
                               "def start():\n"
                               "    return down(2)\n"
                               "def reached():\n"
                               "    return deepest\n"
                               // Resuming at the limit fails before the
                               // generator looks at its own state.
                               "def finished():\n"
                               "    yield 1\n"
                               "DONE = finished()\n"
                               "for _ in DONE:\n"
                               "    pass\n"
                               "def resume(n):\n"
                               "    if n > 1:\n"
                               "        return resume(n - 1)\n"
                               "    try:\n"
                               "        next(DONE)\n"
                               "    except StopIteration:\n"
                               "        return 'stopped'\n"
                               "    except RecursionError:\n"
                               "        return 'recursion'\n")
                    .ok());
    // down has no end of its own, so the depth limit is what stops it.
    auto deep = interpreter().call("deep", "start", {}, -1);
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.error().kind, Kind::Recursion);
    EXPECT_EQ(deep.error().message, "maximum recursion depth exceeded");
    // A separate call can read deepest because the module keeps its globals after the failed one.
    // It also shows that the interpreter still works after a recursion error.
    auto reached = interpreter().call("deep", "reached", {}, -1);
    ASSERT_TRUE(reached.ok());
    // start is frame 1, down(2) frame 2, ... down(200) frame 200.
    EXPECT_EQ(reached.value(), Value(200));
    // resume(199) is frame 1 and calls itself down to resume(1) in frame 199. The generator then
    // takes frame 200, the last one allowed, and reports that it has finished.
    auto below = interpreter().call("deep", "resume", std::vector<Value>{Value(199)}, -1);
    ASSERT_TRUE(below.ok()) << below.error().text();
    EXPECT_EQ(below.value(), Value("stopped"));
    // One level deeper, resume(1) is frame 200 and the generator would need frame 201. The error
    // is caught inside the script, so the call itself succeeds.
    auto at = interpreter().call("deep", "resume", std::vector<Value>{Value(200)}, -1);
    ASSERT_TRUE(at.ok()) << at.error().text();
    EXPECT_EQ(at.value(), Value("recursion"));
}

// The results must not depend on the math library of the platform, so equality is exact, with no
// tolerance. The struct format '<d' fixes the byte order as little-endian, so the hexadecimal text
// is the same on every host.
TEST_F(DeterminismTest, SoftwareMathGivesThePinnedResults) {
    // 1e22 is the last power of ten that a double holds exactly, and its logarithm must be exactly
    // 22. 1e23 is already rounded, and its result is pinned to the quotient of the natural
    // logarithm, which is not 23. 2.0**-1074 is the smallest positive double, and fmod by an
    // infinity returns its first argument unchanged.
    EXPECT_EQ(evaluate("import umath\n",
                       "[umath.log2(8.0) == 3.0, umath.log10(1e22) == 22.0,"
                       " umath.log10(1e23) == umath.log(1e23) / 2.302585092994046, umath.log10(1e23) != 23.0,"
                       " umath.fmod(5.0, umath.inf) == 5.0, umath.fmod(-5.0, -umath.inf) == -5.0,"
                       " umath.log2(2.0**-1074) == -1074.0, umath.log10(1.0) == 0.0]"),
              Value(Value::List{Value(true), Value(true), Value(true), Value(true), Value(true), Value(true),
                                Value(true), Value(true)}));
    // Bit patterns, not just values: exp(1), sin of a huge argument and the
    // quiet NaN.
    EXPECT_EQ(evaluate("import umath, struct\n",
                       "[struct.pack('<d', v).hex() for v in (umath.exp(1.0), umath.sin(1e22), umath.nan)]"),
              Value(Value::List{Value("6957148b0abf0540"), Value("97f36bb73a45ebbf"), Value("000000000000f87f")}));
}

TEST_F(DeterminismTest, ARemovedKeyComesBackLast) {
    // Removing a gives up its place, so adding it back yields b, c, a. In the larger map 20 of the
    // 40 keys are removed; adding 0 back makes 21 entries, with 0 last rather than in its old
    // first place.
    EXPECT_EQ(evaluate("d = {'a': 1, 'b': 2, 'c': 3}\ndel d['a']\nd['a'] = 4\n"
                       "s = {}\nfor i in range(40):\n    s[i] = i\nfor i in range(0, 40, 2):\n    del s[i]\ns[0] = 0\n",
                       "list(d) + [list(s)[-1], len(s)]"),
              Value(Value::List{Value("b"), Value("c"), Value("a"), Value(0), Value(21)}));
}

}  // namespace
}  // namespace vastrel::script::test
