// Code objects and the table of instructions.
#include "script/py/compiler/code.h"

#include "script/py/objects/heap.h"
#include "script/py/vm/tracer.h"

#include <fmt/format.h>

#include <array>
#include <bit>

namespace vastrel::script::py {
namespace {

// Defines how code objects are allocated, traced and printed, and holds the facts about each
// opcode that other code needs to check or run them. The opcode table gives names, argument kinds
// and flags, while stackEffect and stackInputs describe what an instruction does to the stack and
// what it needs there. newCode makes one block for the record and its three trailing tables, which
// the caller fills in. lineOf and disassemble then read those tables back, relying on the counts
// that newCode stored.
void traceCode(Object const* self, Tracer& tracer) {
    auto const* code = as<Code>(self);
    tracer.visit(code->name);
    tracer.visit(code->qualifiedName);
    tracer.visit(code->filename);
    tracer.visit(code->names);
    tracer.visit(code->varnames);
    tracer.visit(code->cellvars);
    tracer.visit(code->freevars);
    tracer.visit(code->constants);
}

using K = ArgumentKind;

// Rows stand in the order of the Opcode enum, since opcodeInfo uses the opcode's number as the
// index; a new opcode needs its row at the same position as its enumerator. The two flags are
// cached and terminal: only LoadGlobal and LoadAttr take a cache slot, and only Jump, ReturnValue,
// RaiseVarargs and Reraise never go on to the next instruction.
constexpr std::array<OpcodeInfo, kOpcodeCount> kOpcodes{{
    {"Nop", K::None, false, false},
    {"ExtendedArg", K::Extended, false, false},
    {"PopTop", K::None, false, false},
    {"Copy", K::Position, false, false},
    {"Swap", K::Position, false, false},
    {"LoadConst", K::Constant, false, false},
    {"LoadName", K::Name, false, false},
    {"StoreName", K::Name, false, false},
    {"DeleteName", K::Name, false, false},
    {"LoadGlobal", K::Name, true, false},
    {"StoreGlobal", K::Name, false, false},
    {"DeleteGlobal", K::Name, false, false},
    {"LoadFast", K::Local, false, false},
    {"StoreFast", K::Local, false, false},
    {"DeleteFast", K::Local, false, false},
    {"LoadDeref", K::Deref, false, false},
    {"StoreDeref", K::Deref, false, false},
    {"DeleteDeref", K::Deref, false, false},
    {"LoadClosure", K::Deref, false, false},
    {"LoadAttr", K::Name, true, false},
    {"StoreAttr", K::Name, false, false},
    {"DeleteAttr", K::Name, false, false},
    {"BinarySubscr", K::None, false, false},
    {"StoreSubscr", K::None, false, false},
    {"DeleteSubscr", K::None, false, false},
    {"UnaryOp", K::Unary, false, false},
    {"UnaryNot", K::None, false, false},
    {"BinaryOp", K::Binary, false, false},
    {"CompareOp", K::Compare, false, false},
    {"IsOp", K::Flag, false, false},
    {"ContainsOp", K::Flag, false, false},
    {"BuildTuple", K::Count, false, false},
    {"BuildList", K::Count, false, false},
    {"BuildSet", K::Count, false, false},
    {"BuildMap", K::Count, false, false},
    {"Call", K::Count, false, false},
    {"CallKw", K::Count, false, false},
    {"Jump", K::Jump, false, true},
    {"PopJumpIfFalse", K::Jump, false, false},
    {"PopJumpIfTrue", K::Jump, false, false},
    {"JumpIfFalseOrPop", K::Jump, false, false},
    {"JumpIfTrueOrPop", K::Jump, false, false},
    {"GetIter", K::None, false, false},
    {"ForIter", K::Jump, false, false},
    {"ReturnValue", K::None, false, true},
    {"UnpackSequence", K::Count, false, false},
    {"RaiseVarargs", K::Raise, false, true},
    {"LoadAssertionError", K::None, false, false},
    {"FormatValue", K::Format, false, false},
    {"BuildString", K::Count, false, false},
    {"BuildSlice", K::Slice, false, false},
    {"SetupAnnotations", K::None, false, false},
    {"MakeFunction", K::Make, false, false},
    {"ListAppend", K::Position, false, false},
    {"SetAdd", K::Position, false, false},
    {"MapAdd", K::Position, false, false},
    {"YieldValue", K::None, false, false},
    {"LoadBuildClass", K::None, false, false},
    {"LoadClassDeref", K::Deref, false, false},
    {"ImportName", K::Name, false, false},
    {"ImportFrom", K::Name, false, false},
    {"ImportStar", K::None, false, false},
    {"PushExcInfo", K::None, false, false},
    {"PopExcept", K::None, false, false},
    {"CheckExcMatch", K::None, false, false},
    {"Reraise", K::None, false, true},
    {"BeforeWith", K::None, false, false},
    {"WithExceptStart", K::None, false, false},
    {"ListExtend", K::Position, false, false},
    {"SetUpdate", K::Position, false, false},
    {"DictUpdate", K::Position, false, false},
    {"DictMerge", K::Position, false, false},
    {"ListToTuple", K::None, false, false},
    {"UnpackEx", K::Unpack, false, false},
    {"CallFunctionEx", K::Flag, false, false},
    {"GetYieldFromIter", K::None, false, false},
    {"Send", K::Jump, false, false},
    {"LoadMethod", K::Name, false, false},
    {"CallMethod", K::Count, false, false},
    {"CallMethodKw", K::Count, false, false},
}};

}  // namespace

// traceCode is hooked in here, so the collector reaches the eight words of a code object through
// its type. The trailing instructions, exception entries and line runs are plain numbers and need
// no tracing.
Type const codeType{{&typeType}, "code", 0, nullptr, traceCode, {}};

// There is no range check, so a raw opcode number must be compared with kOpcodeCount first, as
// disassemble does.
OpcodeInfo const& opcodeInfo(Opcode op) noexcept { return kOpcodes[static_cast<std::size_t>(op)]; }

// The result is a net change only and does not show how deep the instruction reaches: Swap 5 gives
// 0 here, yet needs five items. A depth check therefore needs stackInputs for the state before the
// instruction and this function for the state after it.
std::optional<std::int64_t> stackEffect(Opcode op, std::uint64_t argument, bool jumped) noexcept {
    // An argument has at most 48 bits even with its prefix, so the signed copy, its negation and 2
    // * n below cannot overflow.
    auto const n = static_cast<std::int64_t>(argument);
    bool const jumps = opcodeInfo(op).argument == ArgumentKind::Jump;
    // Only opcodes whose argument is a jump target have a second way out, so asking for the jump
    // effect of any other one has no answer.
    if (jumped && !jumps) return std::nullopt;
    switch (op) {
    case Opcode::Nop:
    case Opcode::ExtendedArg:
    case Opcode::Swap:
    case Opcode::DeleteName:
    case Opcode::DeleteGlobal:
    case Opcode::DeleteFast:
    case Opcode::DeleteDeref:
    case Opcode::LoadAttr:
    case Opcode::UnaryOp:
    case Opcode::UnaryNot:
    case Opcode::GetIter:
        return 0;
    case Opcode::Copy:
    case Opcode::LoadConst:
    case Opcode::LoadName:
    case Opcode::LoadGlobal:
    case Opcode::LoadFast:
    case Opcode::LoadDeref:
    case Opcode::LoadClosure:
        return 1;
    case Opcode::PopTop:
    case Opcode::StoreName:
    case Opcode::StoreGlobal:
    case Opcode::StoreFast:
    case Opcode::StoreDeref:
    case Opcode::DeleteAttr:
    case Opcode::BinarySubscr:
    case Opcode::BinaryOp:
    case Opcode::CompareOp:
    case Opcode::IsOp:
    case Opcode::ContainsOp:
    // The returned value is popped, so this gives -1 although the table marks the opcode terminal;
    // a number here does not by itself mean that control goes on.
    case Opcode::ReturnValue:
        return -1;
    case Opcode::StoreAttr:
    case Opcode::DeleteSubscr:
        return -2;
    case Opcode::StoreSubscr:
        return -3;
    case Opcode::BuildTuple:
    case Opcode::BuildList:
    case Opcode::BuildSet:
        // n items are replaced by one container, so an empty display grows the stack by 1 and one
        // of three items shrinks it by 2.
        return 1 - n;
    case Opcode::BuildMap:
        // Each entry takes a key and a value: three entries remove six items and push one dict,
        // which gives -5.
        return 1 - 2 * n;
    case Opcode::Call:
        // The callable and n arguments leave and the result arrives, so the callable and the
        // result cancel out.
        return -n;
    case Opcode::CallKw:
        return -n - 1;
    case Opcode::LoadMethod:
        return 1;
    case Opcode::CallMethod:
        // The self slot is on the stack even when it holds the unbound marker, so it is always
        // counted: with two arguments, four items become one, which gives -3.
        return -n - 1;
    case Opcode::CallMethodKw:
        return -n - 2;
    case Opcode::Jump:
        if (!jumped) return std::nullopt;
        return 0;
    case Opcode::PopJumpIfFalse:
    case Opcode::PopJumpIfTrue:
        return -1;
    case Opcode::JumpIfFalseOrPop:
    case Opcode::JumpIfTrueOrPop:
        // The tested value stays for the target and is dropped on the way through, so the two
        // paths differ by one item.
        return jumped ? 0 : -1;
    case Opcode::ForIter:
        // Going on keeps the iterator and adds the next item; the jump at the end drops the
        // iterator.
        return jumped ? -1 : 1;
    case Opcode::UnpackSequence:
        // The sequence itself is popped, so unpacking into no targets gives -1 and into three
        // gives 2.
        return n - 1;
    case Opcode::RaiseVarargs:
        return std::nullopt;
    case Opcode::LoadAssertionError:
        return 1;
    case Opcode::FormatValue:
        return (argument & kFormatSpec) != 0 ? -1 : 0;
    case Opcode::BuildString:
        return 1 - n;
    case Opcode::BuildSlice:
        return 1 - n;
    case Opcode::SetupAnnotations:
        return 0;
    case Opcode::MakeFunction:
        // Every flag bit set stands for one optional item under the code. The code object is
        // replaced by the function, so only those items count: kMakeDefaults with kMakeClosure is
        // 5, two bits, which gives -2.
        return -static_cast<std::int64_t>(std::popcount(argument));
    case Opcode::ListAppend:
    case Opcode::SetAdd:
        return -1;
    case Opcode::MapAdd:
        return -2;
    case Opcode::YieldValue:
        return 0;
    case Opcode::LoadBuildClass:
    case Opcode::LoadClassDeref:
    case Opcode::ImportFrom:
        return 1;
    case Opcode::ImportName:
    case Opcode::ImportStar:
        return -1;
    case Opcode::PushExcInfo:
    case Opcode::BeforeWith:
    case Opcode::WithExceptStart:
        return 1;
    case Opcode::PopExcept:
    case Opcode::ListExtend:
    case Opcode::SetUpdate:
    case Opcode::DictUpdate:
    case Opcode::DictMerge:
        return -1;
    case Opcode::CheckExcMatch:
    case Opcode::ListToTuple:
    case Opcode::GetYieldFromIter:
        return 0;
    case Opcode::Reraise:
        return std::nullopt;
    case Opcode::UnpackEx:
        // The popped sequence and the pushed middle list cancel out, leaving the items before and
        // after it. Argument 0x0201 means one before and two after, so the effect is 3.
        return static_cast<std::int64_t>((argument & 0xff) + (argument >> 8));
    case Opcode::CallFunctionEx:
        return -1 - n;
    case Opcode::Send:
        // A yielded value takes the place of the sent one, while the jump replaces receiver and
        // value with a single result.
        return jumped ? -1 : 0;
    // The enumerators are listed without a default label, so a compiler that checks enum switches
    // can report an opcode added without an effect.
    case Opcode::Count:
        break;
    }
    return std::nullopt;
}

// Counts items that are only looked at as well as those popped, so the number can be larger than
// what stackEffect removes. WithExceptStart reads three items and leaves them all in place under
// its result.
std::uint64_t stackInputs(Opcode op, std::uint64_t argument) noexcept {
    switch (op) {
    case Opcode::Copy:
    case Opcode::Swap:
        return argument;
    case Opcode::PopTop:
    case Opcode::StoreName:
    case Opcode::StoreGlobal:
    case Opcode::StoreFast:
    case Opcode::StoreDeref:
    case Opcode::LoadAttr:
    case Opcode::DeleteAttr:
    case Opcode::UnaryOp:
    case Opcode::UnaryNot:
    case Opcode::PopJumpIfFalse:
    case Opcode::PopJumpIfTrue:
    case Opcode::JumpIfFalseOrPop:
    case Opcode::JumpIfTrueOrPop:
    case Opcode::GetIter:
    case Opcode::ForIter:
    case Opcode::ReturnValue:
    case Opcode::UnpackSequence:
        return 1;
    case Opcode::RaiseVarargs:
    case Opcode::BuildString:
    case Opcode::BuildSlice:
        return argument;
    case Opcode::FormatValue:
        return (argument & kFormatSpec) != 0 ? 2 : 1;
    case Opcode::MakeFunction:
        // The code object is always there, and each flag adds one item, so all three flags (7)
        // need four items.
        return 1 + static_cast<std::uint64_t>(std::popcount(argument));
    case Opcode::ListAppend:
    case Opcode::SetAdd:
        // The argument is the container's position once the value is off, so the value adds one:
        // ListAppend 1 needs the list and the value right above it, two items.
        return argument + 1;
    case Opcode::MapAdd:
        // Key and value both lie above the dict, hence two more than its position.
        return argument + 2;
    case Opcode::YieldValue:
    case Opcode::ImportFrom:
    case Opcode::ImportStar:
        return 1;
    case Opcode::ImportName:
        return 2;
    case Opcode::StoreAttr:
    case Opcode::BinarySubscr:
    case Opcode::DeleteSubscr:
    case Opcode::BinaryOp:
    case Opcode::CompareOp:
    case Opcode::IsOp:
    case Opcode::ContainsOp:
        return 2;
    case Opcode::StoreSubscr:
        return 3;
    case Opcode::PushExcInfo:
    case Opcode::PopExcept:
    case Opcode::Reraise:
    case Opcode::BeforeWith:
    case Opcode::ListToTuple:
    case Opcode::UnpackEx:
    case Opcode::GetYieldFromIter:
        return 1;
    case Opcode::CheckExcMatch:
    case Opcode::Send:
        return 2;
    case Opcode::WithExceptStart:
        return 3;
    case Opcode::ListExtend:
    case Opcode::SetUpdate:
    case Opcode::DictUpdate:
    case Opcode::DictMerge:
        return argument + 1;
    case Opcode::CallFunctionEx:
        return 2 + argument;
    case Opcode::BuildTuple:
    case Opcode::BuildList:
    case Opcode::BuildSet:
        return argument;
    case Opcode::BuildMap:
        return 2 * argument;
    case Opcode::Call:
        return argument + 1;
    case Opcode::CallKw:
        return argument + 2;
    case Opcode::LoadMethod:
        return 1;
    case Opcode::CallMethod:
        return argument + 2;
    case Opcode::CallMethodKw:
        return argument + 3;
    // Opcodes that read nothing, such as the loads of constants and names, end up here. So would a
    // new opcode without a case, so one that takes operands must be added above.
    default:
        return 0;
    }
}

std::uint32_t Code::lineOf(std::uint32_t index) const noexcept {
    std::uint32_t line = 0;
    LineRun const* runs = lineRuns();
    for (std::uint32_t i = 0; i < lineRunCount && runs[i].first <= index; ++i) line = runs[i].line;
    return line;
}

// Nothing here roots the new object, so the caller has to keep it reachable before anything can
// run a collection.
Code* newCode(Heap& heap, std::uint32_t instructions, std::uint32_t exceptions, std::uint32_t lineRuns) {
    // The sum is done in 64 bits, where three 32-bit counts times these small sizes cannot
    // overflow, and is compared with the heap's capacity before it is narrowed to size_t. Ten
    // instructions, one exception entry and two line runs need 40 + 16 + 16 = 72 bytes.
    std::uint64_t const extra = std::uint64_t{instructions} * sizeof(std::uint32_t) +
                                std::uint64_t{exceptions} * sizeof(ExceptionEntry) +
                                std::uint64_t{lineRuns} * sizeof(LineRun);
    if (extra > heap.capacity()) return nullptr;
    Code* code = heap.make<Code>(&codeType, static_cast<std::size_t>(extra));
    if (code == nullptr) return nullptr;
    // traceCode visits these eight words, so each needs a valid value before a collection can meet
    // the object, even if the caller has filled in only some of them.
    for (Word* w : {&code->name, &code->qualifiedName, &code->filename, &code->names, &code->varnames,
                    &code->cellvars, &code->freevars, &code->constants})
        *w = Word::none();
    // The counts also fix the layout: exceptions() starts after instructionCount words, and
    // lineRuns() after exceptionCount entries. They must be set before either table is written,
    // and changing one later would move the tables behind it.
    code->instructionCount = instructions;
    code->exceptionCount = exceptions;
    code->lineRunCount = lineRuns;
    return code;
}

}  // namespace vastrel::script::py

namespace vastrel::script::py {

std::string disassemble(Code const* code) {
    std::string out;
    std::uint32_t const* words = code->instructions();
    for (std::uint32_t i = 0; i < code->instructionCount; ++i) {
        // Keeps the index of the prefix when there is one, because that is the index jump targets
        // and table entries refer to.
        std::uint32_t const start = i;
        std::uint64_t argument = argumentOf(words[i]);
        // A prefix in the last position has nothing to extend, so it is printed as an instruction
        // of its own and no word past the end is read.
        if (opcodeOf(words[i]) == static_cast<std::uint32_t>(Opcode::ExtendedArg) && i + 1 < code->instructionCount) {
            ++i;
            // The prefix supplies bits 24 to 47, which is why the argument is 64 bits wide: a
            // prefix of 1 before LoadConst 2 prints as LoadConst 16777218.
            argument = (argument << 24) | argumentOf(words[i]);
        }
        std::uint32_t const op = opcodeOf(words[i]);
        // Checked before the table lookup, so an unknown number is printed with a question mark
        // instead of indexing past the table.
        if (op >= kOpcodeCount) {
            out += fmt::format("{} ?{}\n", start, op);
            continue;
        }
        OpcodeInfo const& info = opcodeInfo(static_cast<Opcode>(op));
        if (info.argument == ArgumentKind::None)
            out += fmt::format("{} {}\n", start, info.name);
        else
            out += fmt::format("{} {} {}\n", start, info.name, argument);
    }
    for (std::uint32_t i = 0; i < code->exceptionCount; ++i) {
        ExceptionEntry const& e = code->exceptions()[i];
        out += fmt::format("{} to {} -> {} [{}]\n", e.start, e.end, e.handler, e.depth);
    }
    return out;
}

}  // namespace vastrel::script::py
