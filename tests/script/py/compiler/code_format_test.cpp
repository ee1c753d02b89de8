// Code objects, the verifier and the compiled-code format.
#include "../table_fixture.h"

#include "script/py/compiler/code.h"
#include "script/py/compiler/code_format.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/tuple.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

using O = Opcode;
// An instruction is one 32-bit word with the opcode in the lowest byte and the argument in the 24
// bits above it, so an argument of 2^24 or more needs an ExtendedArg in front.
constexpr std::uint32_t I(Opcode op, std::uint32_t argument = 0) { return encodeInstruction(op, argument); }

// What a hand-made code object holds.
struct Shape {
    // The tests fill this struct by position, so moving or inserting a field would silently change
    // the meaning of their braces. The defaults describe a small valid frame: two stack slots, one
    // name, one constant and no locals, which makes index 1 the first bad name or constant and
    // index 0 already a bad local.
    std::vector<std::uint32_t> instructions;
    std::uint32_t stackSize = 2;
    std::vector<std::string> names{"x"};
    std::vector<std::string> varnames{};
    std::uint32_t constantCount = 1;  // all None unless set afterwards
    // An entry holds the first covered instruction, the one after the last, the handler, and the
    // stack depth to keep when entering it: {2, 11, 13, 0} covers 2 to 10 and goes to 13 with an
    // emptied stack.
    std::vector<ExceptionEntry> exceptions{};
    // A run is its first instruction and a line number, and it lasts until the next run begins.
    std::vector<LineRun> lines{{0, 1}};
    std::uint32_t cacheSlots = 0;
};

class CodeFormatTest : public TableTest {
protected:
    Word strTuple(std::vector<std::string> const& items) {
        // The tuple is rooted because each text() in the loop allocates, and a collection at that
        // point would otherwise find nothing that refers to the half-filled tuple.
        Rooted<Tuple> tuple(heap(), newTuple(heap(), items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) tuple->items()[i] = text(items[i]);
        return tuple.word();
    }

    // The fields are filled in with rooted words, since each allocation may
    // collect.
    Code* make(Shape const& shape) {
        // The three counts fix the size of the arrays behind instructions(), exceptions() and
        // lineRuns(), so they have to match the vectors that are copied in at the end.
        Rooted<Code> code(heap(), newCode(heap(), static_cast<std::uint32_t>(shape.instructions.size()),
                                          static_cast<std::uint32_t>(shape.exceptions.size()),
                                          static_cast<std::uint32_t>(shape.lines.size())));
        EXPECT_NE(code.get(), nullptr);
        Word w = text("f");
        code->name = w;
        w = text("f");
        code->qualifiedName = w;
        w = text("m.py");
        code->filename = w;
        w = strTuple(shape.names);
        code->names = w;
        w = strTuple(shape.varnames);
        code->varnames = w;
        code->cellvars = emptyTuple();
        code->freevars = emptyTuple();
        // A bare pointer is enough here: the tuple is stored in the rooted code object before
        // anything else is allocated.
        Tuple* constants = newTuple(heap(), shape.constantCount);
        code->constants = Word::object(&constants->header);
        code->stackSize = shape.stackSize;
        code->firstLine = 1;
        code->cacheSlots = shape.cacheSlots;
        for (std::size_t i = 0; i < shape.instructions.size(); ++i) code->instructions()[i] = shape.instructions[i];
        for (std::size_t i = 0; i < shape.exceptions.size(); ++i) code->exceptions()[i] = shape.exceptions[i];
        for (std::size_t i = 0; i < shape.lines.size(); ++i) code->lineRuns()[i] = shape.lines[i];
        // The root ends with this function, so a caller must put the result into a Rooted of its
        // own before the next allocation.
        return code.get();
    }

    std::vector<std::uint8_t> bytesOf(Code const* code) {
        std::vector<std::uint8_t> out;
        std::string message;
        EXPECT_EQ(writeCode(code, out, message), CodeFormatOutcome::Ok) << message;
        return out;
    }

    // Loads into the fixture's heap and intern table, so names in the loaded code can be looked up
    // in interns_ afterwards.
    CodeFormatOutcome load(std::vector<std::uint8_t> const& bytes, Rooted<Code>& out, std::string& message) {
        return loadCode(heap(), interns_, budget_, bytes, out, message);
    }

    // A module with every kind of constant, a nested code object, a loop, a
    // handler and a prefixed argument.
    Code* sample() {
        // The nested function returns its only parameter: local 0 is "a", and there are neither
        // names nor constants. argCount and flags are not part of Shape and are set by hand.
        Rooted<Code> inner(heap(), make({{I(O::LoadFast, 0), I(O::ReturnValue)}, 1, {}, {"a"}, 0}));
        inner->argCount = 1;
        inner->flags = code_flags::kOptimized | code_flags::kNewLocals;
        // Two paths lead to instruction 1, from LoadConst at 0 and from the Jump at 10, and both
        // arrive with one value on the stack, as the verifier demands. The comparison leaves the
        // loop for 11. The handler at 13 starts with just the exception, which PopTop removes.
        Shape shape{{
                        I(O::LoadConst, 0),         // 0
                        I(O::StoreName, 0),         // 1
                        I(O::LoadName, 0),          // 2
                        I(O::LoadConst, 1),         // 3
                        I(O::CompareOp, 0),         // 4
                        I(O::PopJumpIfFalse, 11),   // 5
                        I(O::LoadName, 0),          // 6
                        I(O::ExtendedArg, 1),       // 7
                        I(O::LoadConst, 2),         // 8  (argument 2^24 + 2 is out of range: patched below)
                        I(O::BinaryOp, 0),          // 9
                        I(O::Jump, 1),              // 10
                        I(O::LoadConst, 4),         // 11
                        I(O::ReturnValue),          // 12
                        I(O::PopTop),               // 13 handler
                        I(O::LoadConst, 4),         // 14
                        I(O::ReturnValue),          // 15
                    },
                    3, {"x"}, {}, 12, {{2, 11, 13, 0}}, {{0, 1}, {2, 2}, {11, 4}}, 0};
        // Putting a Nop in its place, and not taking the instruction out, keeps the numbering, so
        // the jump targets, handler range and line runs above still fit.
        shape.instructions[7] = I(O::Nop);  // the prefix is tried on its own below
        Rooted<Code> code(heap(), make(shape));
        Rooted<Tuple> nested(heap(), newTuple(heap(), 3));
        // 70000 is 65536 + 4464, so this number does not fit in one 16-bit digit and exercises a
        // second one inside a nested tuple.
        nested->items()[0] = Word::smallInt(-70000);
        nested->items()[1] = emptyTuple();
        nested->items()[2] = text("deep");
        Word* constants = asTuple(code->constants)->items();
        constants[0] = Word::smallInt(0);
        constants[1] = Word::smallInt(Word::kSmallMax);
        constants[2] = Word::smallInt(Word::kSmallMin);
        constants[3] = text("h\xc3\xa9");
        constants[4] = Word::none();
        constants[5] = nested.word();
        constants[6] = inner.word();
        Word w = intFromDecimal(heap(), true, "123456789012345678901234567890");
        asTuple(code->constants)->items()[7] = w;
        // Negative zero compares equal to 0.0 and a NaN compares unequal even to itself, so these
        // two constants can only be checked by their bits. The NaN also carries a payload, 0x123,
        // that must not be lost.
        w = Word::object(&newFloat(heap(), -0.0)->header);
        asTuple(code->constants)->items()[8] = w;
        w = Word::object(&newFloat(heap(), std::bit_cast<double>(std::uint64_t{0x7ff8000000000123}))->header);
        asTuple(code->constants)->items()[9] = w;
        // The length is given because the first byte is zero, and a view made from the literal
        // alone would be empty.
        w = Word::object(&newBytes(heap(), std::string_view("\0\xff", 2))->header);
        asTuple(code->constants)->items()[10] = w;
        asTuple(code->constants)->items()[11] = ellipsis();
        return code.get();
    }

    InternTable interns_{heap()};
};

TEST_F(CodeFormatTest, SampleVerifiesAndRoundTripsToTheSameBytes) {
    // Stress is switched on before anything is built, so the making, writing and loading of the
    // sample all take place under it.
    heap().setStress(true);
    Rooted<Code> code(heap(), sample());
    EXPECT_EQ(verifyCode(code.get()), "");
    std::vector<std::uint8_t> const first = bytesOf(code.get());
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "VPYC");

    Rooted<Code> loaded(heap());
    std::string message;
    ASSERT_EQ(load(first, loaded, message), CodeFormatOutcome::Ok) << message;
    // Collecting here, with only the loaded code object rooted, shows that all its parts can be
    // reached from it.
    heap().collect();
    // Writing the loaded object again and getting identical bytes covers every field the format
    // holds, including those not looked at one by one below.
    EXPECT_EQ(bytesOf(loaded.get()), first);
    EXPECT_EQ(loaded->lineOf(0), 1u);
    EXPECT_EQ(loaded->lineOf(10), 2u);
    EXPECT_EQ(loaded->lineOf(15), 4u);
    Tuple const* constants = asTuple(loaded->constants);
    EXPECT_EQ(constants->items()[2], Word::smallInt(Word::kSmallMin));
    EXPECT_EQ(asTuple(constants->items()[5])->items()[0], Word::smallInt(-70000));
    EXPECT_EQ(asStr(constants->items()[3])->text(), "h\xc3\xa9");
    // 123456789012345678901234567890 is 0x18ee90ff6c373e0ee4e3f0ad2.
    ASSERT_TRUE(isBigInt(constants->items()[7]));
    BigInt const* big = asBigInt(constants->items()[7]);
    EXPECT_EQ(big->negative, 1u);
    ASSERT_EQ(big->digitCount, 7u);
    // The lowest digit comes first, 16 bits each: the hexadecimal value above splits from the
    // right into 0ad2, 4e3f, e0ee and so on, with a single 1 left over as the seventh digit. The
    // sign is kept apart in negative.
    std::uint16_t const expected[] = {0x0ad2, 0x4e3f, 0xe0ee, 0xc373, 0x0ff6, 0x8ee9, 0x1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(big->digits()[i], expected[i]) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(asFloat(constants->items()[8])->value), 0x8000000000000000u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(asFloat(constants->items()[9])->value), 0x7ff8000000000123u);
    EXPECT_EQ(asBytes(constants->items()[10])->bytes(), std::string_view("\0\xff", 2));
    EXPECT_TRUE(isEllipsis(constants->items()[11]));
    Code const* inner = asCode(constants->items()[6]);
    EXPECT_EQ(inner->argCount, 1u);
    EXPECT_EQ(asStr(asTuple(inner->varnames)->items()[0])->text(), "a");
    // Names come back interned.
    StrOutcome outcome{};
    // This compares pointers, not text: the loaded names tuple must hold the very object that the
    // intern table returns for "x".
    EXPECT_EQ(interns_.find("x"), asStr(asTuple(loaded->names)->items()[0]));
    (void)outcome;
}

// The bytes of a fixed small module; any change to them is a change of the
// format and needs a new format number.
TEST_F(CodeFormatTest, GoldenBytes) {
    Rooted<Code> code(heap(), make({{I(O::LoadConst, 0), I(O::StoreName, 0), I(O::LoadConst, 0), I(O::ReturnValue)},
                                    1}));
    // 258 is 0x0102, so the constant is written as tag 04, sign 01, a count of one digit, and the
    // digit 02 01 with its low byte first.
    asTuple(code->constants)->items()[0] = Word::smallInt(-258);
    std::string hex;
    for (std::uint8_t b : bytesOf(code.get())) hex += fmt::format("{:02x}", b);
    EXPECT_EQ(hex,
              "5650594301000000"                                  // magic, format 1
              "00000000000000000000000001000000000000000100000000000000"  // counts, stack 1, flags, line 1, caches
              "0100000066" "0100000066" "040000006d2e7079"        // name, qualified name, file name
              "010000000100000078" "00000000" "00000000" "00000000"  // names ["x"], varnames, cells, frees
              "01000000" "04" "01" "01000000" "0201"               // constants: -258
              "04000000" "05000000" "07000000" "05000000" "2c000000"  // instructions
              "00000000"                                          // exception entries
              "01000000" "0000000001000000");                     // line runs
}

TEST_F(CodeFormatTest, VerifierRefusesUnsoundCode) {
    struct Case {
        std::string_view what;
        // Fields that a case leaves out take the defaults of Shape, so each case spells out little
        // more than what makes it unsound.
        Shape shape;
        std::string_view expected;  // a part of the message
    };
    // Some cases need counting. In "paths disagree" instruction 3 is reached with depth 0 by the
    // jump and depth 1 by falling through. UnpackEx with 1 | 1 << 8 takes one value and leaves
    // three: one before the star, one after it and the list. In "underflow in a handler" the
    // exception makes depth 1, PushExcInfo 2, the two PopExcept bring it to 0, and Reraise finds
    // nothing to take.
    std::vector<Case> const cases{
        {"constant index", {{I(O::LoadConst, 1), I(O::ReturnValue)}}, "constant index out of range: 1"},
        {"name index", {{I(O::LoadName, 1), I(O::ReturnValue)}}, "name index out of range: 1"},
        {"local index", {{I(O::LoadFast, 0), I(O::ReturnValue)}}, "local index out of range: 0"},
        {"cell index", {{I(O::LoadDeref, 0), I(O::ReturnValue)}}, "cell index out of range"},
        {"jump past the end", {{I(O::Jump, 2), I(O::ReturnValue)}}, "jump target is not an instruction: 2"},
        {"jump into a prefixed instruction",
         {{I(O::Jump, 2), I(O::ExtendedArg, 0), I(O::LoadConst, 0), I(O::ReturnValue)}},
         "jump target is not an instruction"},
        {"unknown opcode", {{0xfe, I(O::ReturnValue)}}, "unknown opcode 254"},
        {"prefix at the end", {{I(O::LoadConst, 0), I(O::ExtendedArg, 1)}}, "ExtendedArg at the end"},
        {"two prefixes", {{I(O::ExtendedArg, 0), I(O::ExtendedArg, 0), I(O::Nop), I(O::ReturnValue)}},
         "follows another ExtendedArg"},
        {"argument where none is taken", {{I(O::LoadConst, 0), I(O::ReturnValue, 1)}}, "takes no argument"},
        {"bad operator", {{I(O::LoadConst, 0), I(O::UnaryOp, 9), I(O::ReturnValue)}}, "unknown unary operator"},
        {"underflow", {{I(O::PopTop), I(O::LoadConst, 0), I(O::ReturnValue)}}, "stack underflow"},
        {"underflow of a call", {{I(O::LoadConst, 0), I(O::Call, 1), I(O::ReturnValue)}}, "stack underflow"},
        {"past the declared depth",
         {{I(O::LoadConst, 0), I(O::LoadConst, 0), I(O::LoadConst, 0), I(O::BuildTuple, 3), I(O::ReturnValue)}},
         "stack depth 3 passes the declared 2"},
        {"runs off the end", {{I(O::LoadConst, 0), I(O::PopTop)}}, "runs past the end"},
        {"paths disagree",
         {{I(O::LoadConst, 0), I(O::PopJumpIfFalse, 3), I(O::LoadConst, 0), I(O::LoadConst, 0), I(O::ReturnValue)}},
         "stack depth"},
        {"no instructions", {{}}, "without instructions"},
        {"cache slots", {{I(O::LoadGlobal, 0), I(O::ReturnValue)}}, "declares 0 cache slots but has 1"},
        {"handler past the end",
         {{I(O::LoadConst, 0), I(O::ReturnValue)}, 2, {"x"}, {}, 1, {{0, 1, 2, 0}}},
         "handler 2 is not an instruction"},
        {"empty handler range",
         {{I(O::LoadConst, 0), I(O::ReturnValue)}, 2, {"x"}, {}, 1, {{1, 1, 0, 0}}},
         "bad range"},
        {"overlapping handler ranges",
         {{I(O::LoadConst, 0), I(O::ReturnValue), I(O::ReturnValue)}, 2, {"x"}, {}, 1, {{0, 2, 2, 0}, {1, 2, 2, 0}}},
         "overlapping"},
        {"handler depth above the stack",
         {{I(O::LoadConst, 0), I(O::ReturnValue)}, 2, {"x"}, {}, 1, {{0, 1, 1, 2}}},
         "passes the stack size"},
        // Code reached only through a handler is checked too.
        {"underflow in a handler",
         {{I(O::Nop), I(O::LoadConst, 0), I(O::ReturnValue), I(O::PushExcInfo), I(O::PopExcept), I(O::PopExcept),
           I(O::Reraise)},
          3, {"x"}, {}, 1, {{0, 1, 3, 0}}},
         "instruction 6 (Reraise): stack underflow"},
        {"handler past the declared depth",
         {{I(O::Nop), I(O::LoadConst, 0), I(O::ReturnValue), I(O::PushExcInfo), I(O::WithExceptStart),
           I(O::Reraise)},
          2, {"x"}, {}, 1, {{0, 1, 3, 0}}},
         "stack underflow"},
        {"handler deeper than the stack it covers",
         {{I(O::Nop), I(O::LoadConst, 0), I(O::ReturnValue), I(O::Reraise)}, 2, {"x"}, {}, 1, {{0, 1, 3, 1}}},
         "below its handler's 1"},
        {"too few items for UnpackEx",
         {{I(O::LoadConst, 0), I(O::UnpackEx, 1 | 1 << 8), I(O::ReturnValue)}}, "stack depth 3 passes the declared 2"},
        {"Send without a receiver", {{I(O::LoadConst, 0), I(O::Send, 2), I(O::ReturnValue)}}, "stack underflow"},
        {"CallFunctionEx flag", {{I(O::LoadConst, 0), I(O::CallFunctionEx, 2), I(O::ReturnValue)}},
         "flag out of range"},
        {"lines out of order", {{I(O::LoadConst, 0), I(O::ReturnValue)}, 2, {"x"}, {}, 1, {}, {{1, 1}, {0, 2}}},
         "line run 1"},
    };
    for (Case const& c : cases) {
        Shape shape = c.shape;
        Rooted<Code> code(heap(), make(shape));
        std::string const problem = verifyCode(code.get());
        // Only a part of the message is compared, since the verifier may put the instruction's
        // number and name in front. An accepted shape gives an empty string and fails here, as
        // find() then returns npos.
        EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
    }
    // Sound counterparts: a prefixed argument, a handler and a loop.
    Shape loop{{I(O::LoadName, 0), I(O::GetIter), I(O::ForIter, 5), I(O::StoreName, 0), I(O::Jump, 2),
                I(O::LoadConst, 0), I(O::ReturnValue), I(O::PopTop), I(O::LoadConst, 0), I(O::ReturnValue)},
               2, {"x"}, {}, 1, {{2, 5, 7, 1}}};
    // The handler covers 2 to 4 and keeps depth 1, the iterator, so it starts with the exception
    // on top at depth 2, exactly the declared stack. PopTop makes room for the LoadConst that
    // follows. The Jump returns to ForIter with the iterator still in place, which matches the
    // depth left by GetIter.
    Rooted<Code> code(heap(), make(loop));
    EXPECT_EQ(verifyCode(code.get()), "");
}

// The stack effects of the exception, with, unpacking and generator
// instructions, which the machine relies on as much as the verifier.
TEST(OpcodeTable, StackEffectsOfHandlersUnpackingAndSend) {
    struct Case {
        Opcode op;
        std::uint64_t argument;
        // The change in depth when execution goes on to the next instruction, and when it jumps.
        // An empty value means that there is no such path: Reraise never goes on, and of the
        // opcodes listed only Send jumps.
        std::optional<std::int64_t> next, jumped;
        std::uint64_t inputs;
    };
    std::optional<std::int64_t> const none;
    // UnpackEx with 2 | 3 << 8 takes one value and pushes 2 + 1 + 3, a change of 5. CallFunctionEx
    // with flag 1 takes one more input than with 0 and still leaves one result, hence -2 instead
    // of -1. ListExtend with 2 reaches three deep for its list but removes just the top item.
    Case const cases[] = {
        {O::PushExcInfo, 0, 1, none, 1},        {O::PopExcept, 0, -1, none, 1},
        {O::CheckExcMatch, 0, 0, none, 2},      {O::Reraise, 0, none, none, 1},
        {O::BeforeWith, 0, 1, none, 1},         {O::WithExceptStart, 0, 1, none, 3},
        {O::ListExtend, 2, -1, none, 3},        {O::SetUpdate, 1, -1, none, 2},
        {O::DictUpdate, 1, -1, none, 2},        {O::DictMerge, 1, -1, none, 2},
        {O::ListToTuple, 0, 0, none, 1},        {O::UnpackEx, 2 | 3 << 8, 5, none, 1},
        {O::CallFunctionEx, 0, -1, none, 2},    {O::CallFunctionEx, 1, -2, none, 3},
        {O::GetYieldFromIter, 0, 0, none, 1},   {O::Send, 7, 0, -1, 2},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(stackEffect(c.op, c.argument, false), c.next) << opcodeInfo(c.op).name;
        EXPECT_EQ(stackEffect(c.op, c.argument, true), c.jumped) << opcodeInfo(c.op).name;
        EXPECT_EQ(stackInputs(c.op, c.argument), c.inputs) << opcodeInfo(c.op).name;
    }
    EXPECT_TRUE(opcodeInfo(O::Reraise).terminal);
    EXPECT_EQ(opcodeInfo(O::Send).argument, ArgumentKind::Jump);
}

TEST_F(CodeFormatTest, LoaderRefusesDamagedBytes) {
    Rooted<Code> code(heap(), sample());
    std::vector<std::uint8_t> const good = bytesOf(code.get());
    std::string message;
    Rooted<Code> out(heap());

    // Every truncation is refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // The cut runs from no bytes at all to all but the last one, so each field of the format
        // is the broken one at some point. The target must stay null, with no half-loaded object
        // left in it.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(load(cut, out, message), CodeFormatOutcome::Malformed) << n;
        EXPECT_EQ(out.get(), nullptr);
    }
    // The vector is taken by value, so iterators into the caller's bytes, such as zeroAt below,
    // remain usable for a second change after the call.
    auto refused = [&](std::vector<std::uint8_t> bytes, std::string_view expected) {
        EXPECT_EQ(load(bytes, out, message), CodeFormatOutcome::Malformed) << expected;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    };
    std::vector<std::uint8_t> bytes = good;
    bytes[0] = 'X';
    refused(bytes, "bad magic");
    bytes = good;
    // Byte 4 is the low byte of the format number, which follows the four bytes of magic.
    bytes[4] = 2;
    refused(bytes, "format 2, this interpreter reads format 1");
    bytes = good;
    bytes.push_back(0);
    refused(bytes, "left over");

    // A forged instruction: LoadName 0 in the module becomes LoadName 5.
    bytes = good;
    // The word is searched for in its stored form, lowest byte first: the opcode and then three
    // argument bytes, all zero. Changing the second byte makes the argument 5 while the module has
    // one name. The bytes are still well formed, so it is the verifier's message that comes back
    // through the loader.
    std::uint32_t const word = I(O::LoadName, 0);
    std::vector<std::uint8_t> const pattern{static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, bytes.end());
    at[1] = 5;
    refused(bytes, "name index out of range: 5");

    // Counts far beyond the input are caught before anything is made.
    Rooted<Code> tiny(heap(), make({{I(O::LoadConst, 0), I(O::ReturnValue)}, 1}));
    bytes = bytesOf(tiny.get());
    // Magic and format take 8 bytes, the seven counts 28, "f" twice with its length 10, and "m.py"
    // with its length 8, which puts the names count at offset 54. Setting its highest byte to 0x7f
    // turns a count of 1 into 2130706433, far more than the input could hold.
    std::size_t const names = 8 + 7 * 4 + 4 + 1 + 4 + 1 + 4 + 4;  // the count of the names list
    bytes[names + 3] = 0x7f;
    refused(bytes, "count passes the end");

    // Constants: a bad UTF-8 string, a non-canonical integer, unknown and
    // unsupported tags.
    Rooted<Code> withText(heap(), make({{I(O::LoadConst, 0), I(O::ReturnValue)}, 1}));
    asTuple(withText->constants)->items()[0] = text("ab");
    bytes = bytesOf(withText.get());
    auto textAt = std::search(bytes.begin(), bytes.end(), std::begin("ab"), std::begin("ab") + 2);
    // No UTF-8 text contains the byte 0xff, so the string has the right length but bad content.
    textAt[0] = 0xff;
    refused(bytes, "not UTF-8");
    Rooted<Code> withInt(heap(), make({{I(O::LoadConst, 0), I(O::ReturnValue)}, 1}));
    asTuple(withInt->constants)->items()[0] = Word::smallInt(0);
    bytes = bytesOf(withInt.get());
    // Zero is stored as tag 4, sign 0 and a digit count of 0, with no digits after it. Setting the
    // sign byte gives a second spelling of the same number, which the loader refuses.
    std::vector<std::uint8_t> const zero{4, 0, 0, 0, 0, 0};
    auto zeroAt = std::search(bytes.begin(), bytes.end(), zero.begin(), zero.end());
    ASSERT_NE(zeroAt, bytes.end());
    zeroAt[1] = 1;
    refused(bytes, "negative zero");
    // The sign is put back first so that the tag is the only thing wrong in the next attempt.
    zeroAt[1] = 0;
    zeroAt[0] = 42;
    refused(bytes, "unknown constant tag 42");
    asTuple(withInt->constants)->items()[0] = Word::smallInt(1);
    bytes = bytesOf(withInt.get());
    // One is stored with a digit count of 1 and the digit 01 00. Clearing byte 6 leaves a single
    // digit that is zero, which the format does not allow because zero has to be written without
    // digits.
    std::vector<std::uint8_t> const one{4, 0, 1, 0, 0, 0, 1, 0};
    auto oneAt = std::search(bytes.begin(), bytes.end(), one.begin(), one.end());
    ASSERT_NE(oneAt, bytes.end());
    oneAt[6] = 0;
    refused(bytes, "leading zero digit");
}

// Flipped bytes are refused or loaded, never a crash; what loads verifies.
TEST_F(CodeFormatTest, DamagedBytesNeverCrash) {
    Rooted<Code> code(heap(), sample());
    std::vector<std::uint8_t> const good = bytesOf(code.get());
    // The seed is fixed and unsigned arithmetic wraps at 2^32, so each run damages the same bytes
    // in the same way and a failing round can be repeated.
    std::uint32_t state = 12345;
    std::string message;
    Rooted<Code> out(heap());
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        // Rounds take turns with one, two and three changed bytes.
        for (int flips = 0; flips < 1 + round % 3; ++flips) {
            state = state * 1103515245u + 12345u;
            // The lowest bits of such a generator repeat after a short period, so they are shifted
            // away before a position is chosen. A second step then supplies the new byte from bits
            // 16 to 23.
            std::size_t const at = (state >> 8) % bytes.size();
            state = state * 1103515245u + 12345u;
            bytes[at] = static_cast<std::uint8_t>(state >> 16);
        }
        CodeFormatOutcome const outcome = load(bytes, out, message);
        // A damaged count must be recognised as malformed. If it were first used to ask for
        // memory, the outcome could be NoMemory instead.
        ASSERT_NE(outcome, CodeFormatOutcome::NoMemory);
        if (outcome == CodeFormatOutcome::Ok) {
            // Some changes, such as another letter in a name, still give a valid module. Whatever
            // loads must pass the verifier again when it is called directly.
            EXPECT_EQ(verifyCode(out.get()), "");
        }
    }
}

}  // namespace
}  // namespace vastrel::script::py::test
