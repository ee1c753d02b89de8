// The virtual machine's evaluation loop (its frames: frames.cpp).
//
// Python-to-Python calls push a frame and go on in the same loop, so deep
// Python recursion never deepens the C stack; only natives that call back
// into Python (Runtime::call) re-enter the loop, behind the C stack check.
// Every dispatched instruction first takes the step charge, a decrement and
// a sign test; once the counter has run out each instruction raises
// BudgetExceeded again at that instruction, through the frame's own
// exception table, so a handler sees it but cannot go on working.
//
// Each instruction has a small handler below, reached by computed goto
// through a table in opcode order; work that is more than a few lines lives
// in the functions of MachineAccess.
#include "script/py/vm/runtime.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/attribute_fast.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/generators.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/slices.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_access.h"
#include "script/py/vm/vm_objects.h"

#include <cstring>

namespace vastrel::script::py {

// Runs the top frame, and the frames it pushes, until a frame marked `entry` returns or fails, or
// a generator frame yields. The answer is the value, or an empty word with the exception left
// pending. The position of the running frame lives in the locals below; the record in frames_ is
// only current after SAVE_FRAME.
Word Runtime::runFrames() {
// One list feeds both the jump table and the order checks, so a new opcode has to be entered here
// at the same place as in the Opcode enumeration.
#define VASTREL_OPCODE_LABELS(X)                                                                                      \
    X(Nop) X(ExtendedArg) X(PopTop) X(Copy) X(Swap) X(LoadConst) X(LoadName) X(StoreName) X(DeleteName)              \
    X(LoadGlobal) X(StoreGlobal) X(DeleteGlobal) X(LoadFast) X(StoreFast) X(DeleteFast) X(LoadDeref) X(StoreDeref)    \
    X(DeleteDeref) X(LoadClosure) X(LoadAttr) X(StoreAttr) X(DeleteAttr) X(BinarySubscr) X(StoreSubscr)              \
    X(DeleteSubscr) X(UnaryOp) X(UnaryNot) X(BinaryOp) X(CompareOp) X(IsOp) X(ContainsOp) X(BuildTuple)             \
    X(BuildList) X(BuildSet) X(BuildMap) X(Call) X(CallKw) X(Jump) X(PopJumpIfFalse) X(PopJumpIfTrue)               \
    X(JumpIfFalseOrPop) X(JumpIfTrueOrPop) X(GetIter) X(ForIter) X(ReturnValue) X(UnpackSequence) X(RaiseVarargs)   \
    X(LoadAssertionError) X(FormatValue) X(BuildString) X(BuildSlice) X(SetupAnnotations) X(MakeFunction)           \
    X(ListAppend) X(SetAdd) X(MapAdd) X(YieldValue) X(LoadBuildClass) X(LoadClassDeref) X(ImportName)               \
    X(ImportFrom) X(ImportStar) X(PushExcInfo) X(PopExcept) X(CheckExcMatch) X(Reraise) X(BeforeWith)              \
    X(WithExceptStart) X(ListExtend) X(SetUpdate) X(DictUpdate) X(DictMerge) X(ListToTuple) X(UnpackEx)             \
    X(CallFunctionEx) X(GetYieldFromIter) X(Send) X(LoadMethod) X(CallMethod) X(CallMethodKw)
#define VASTREL_LABEL_ADDRESS(name) &&op_##name,
    static void* const kLabels[] = {VASTREL_OPCODE_LABELS(VASTREL_LABEL_ADDRESS)};
#undef VASTREL_LABEL_ADDRESS
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == kOpcodeCount, "every opcode needs a handler");
#define VASTREL_CHECK_ORDER(name) static_assert(static_cast<std::uint32_t>(Opcode::name) == __COUNTER__ - kFirst);
    // __COUNTER__ grows by one with each use, so the checks number the list from zero. If it gives
    // 7 here, kFirst is 8, the check of Nop sees 8 - 8 = 0 and that of ExtendedArg 9 - 8 = 1.
    static constexpr std::uint32_t kFirst = __COUNTER__ + 1;
    VASTREL_OPCODE_LABELS(VASTREL_CHECK_ORDER)
#undef VASTREL_CHECK_ORDER
#undef VASTREL_OPCODE_LABELS

    Runtime& rt = *this;
    // Read once for the whole run, so the stack must not be moved while the loop is active. Frames
    // record their positions as indexes from S.
    Word* const S = stack_.get();
    // A reference and not a copy: what called functions take from the budget counts at the next
    // dispatch.
    std::int64_t& remaining = budget_.remaining;
    Code const* code = nullptr;
    std::uint32_t const* instructions = nullptr;
    Word const* constants = nullptr;
    Word const* names = nullptr;
    Word* frame = nullptr;  // the frame's slots
    Word* fast = nullptr;
    Word* sp = nullptr;
    std::uint32_t ip = 0;
    std::uint32_t instruction = 0;
    std::uint32_t arg = 0;
    Word result;
    // A call's keyword names (or empty) and the first of its arguments,
    // with the callable in the slot below them.
    Word callNames;
    Word* callArgs = nullptr;

// All cached locals describe one frame, so they are read again together after each push or pop of
// a frame. Leaving one out would run the new code with the old frame's constants, names or slots.
#define LOAD_FRAME()                                          \
    do {                                                      \
        Frame const& top = frames_.back();                    \
        code = top.code;                                      \
        instructions = code->instructions();                  \
        constants = asTuple(code->constants)->items();        \
        names = asTuple(code->names)->items();                \
        frame = S + top.base;                                 \
        fast = S + top.fast;                                  \
        sp = S + top.sp;                                      \
        ip = top.ip;                                          \
    } while (0)
// `stackTop` is where the frame's operands will end once the call has taken its own. With the
// callable in slot 10 and arguments in 11 and 12, a Python call saves 10, and the return value is
// later pushed into slot 10.
#define SAVE_FRAME(stackTop)                               \
    do {                                                   \
        frames_.back().sp = static_cast<std::size_t>((stackTop) - S); \
        frames_.back().ip = ip;                            \
    } while (0)
// The low 8 bits are the opcode and the upper 24 the argument: 0x0305 is opcode 5 with argument 3.
// ip moves on before the budget test, so in every handler, and after a refused instruction too, ip
// - 1 is the instruction at fault.
#define DISPATCH()                                  \
    do {                                            \
        instruction = instructions[ip++];           \
        if (remaining <= 0) goto budget_exhausted;  \
        --remaining;                                \
        arg = instruction >> 8;                     \
        goto* kLabels[instruction & 0xffu];         \
    } while (0)
#define TOP() sp[-1]
#define PUSH(w) (*sp++ = (w))
#define POP() (*--sp)
#define CHECK(w)                  \
    do {                          \
        if ((w).isEmpty()) goto error; \
    } while (0)

    LOAD_FRAME();
    // The frame is entered with an exception already pending, which is to be raised at ip - 1,
    // where the frame last stopped. The flag is cleared first, so that a later or nested run does
    // not throw again.
    if (throwOnEntry_) {
        throwOnEntry_ = false;
        goto error;
    }
    DISPATCH();

op_Nop:
    DISPATCH();
// Supplies bits 24 and up of the next instruction's argument: 1 here and 5 there give 16777221.
// The jump bypasses DISPATCH, so the pair costs one step, and `instruction` is replaced because
// shared handlers read the opcode from it.
op_ExtendedArg: {
    std::uint32_t const high = arg;
    instruction = instructions[ip++];
    arg = (instruction >> 8) | (high << 24);
    goto* kLabels[instruction & 0xffu];
}
op_PopTop:
    --sp;
    DISPATCH();
op_Copy: {
    // Positions count from 1 at the top, here and in Swap: Copy 1 doubles the top word and Swap 2
    // exchanges the two uppermost.
    Word const w = sp[-static_cast<std::ptrdiff_t>(arg)];
    PUSH(w);
    DISPATCH();
}
op_Swap: {
    Word const w = sp[-static_cast<std::ptrdiff_t>(arg)];
    sp[-static_cast<std::ptrdiff_t>(arg)] = sp[-1];
    sp[-1] = w;
    DISPATCH();
}
op_LoadConst:
    PUSH(constants[arg]);
    DISPATCH();
op_LoadName:
    result = MachineAccess::lookupName(rt, frame, names[arg], true);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_StoreName:
    if (!MachineAccess::storeName(rt, frame, names[arg], TOP(), true)) goto error;
    --sp;
    DISPATCH();
op_DeleteName:
    if (!MachineAccess::deleteName(rt, frame, names[arg], true)) goto error;
    DISPATCH();
op_LoadGlobal:
    result = MachineAccess::lookupName(rt, frame, names[arg], false);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_StoreGlobal:
    if (!MachineAccess::storeName(rt, frame, names[arg], TOP(), false)) goto error;
    --sp;
    DISPATCH();
op_DeleteGlobal:
    if (!MachineAccess::deleteName(rt, frame, names[arg], false)) goto error;
    DISPATCH();
op_LoadFast:
    // An empty word marks a local that has no value yet or was deleted; DeleteFast puts that mark
    // back.
    result = fast[arg];
    if (result.isEmpty()) {
        MachineAccess::unboundLocal(rt, asTuple(code->varnames)->items()[arg]);
        goto error;
    }
    PUSH(result);
    DISPATCH();
op_StoreFast:
    fast[arg] = POP();
    DISPATCH();
op_DeleteFast:
    if (fast[arg].isEmpty()) {
        MachineAccess::unboundLocal(rt, asTuple(code->varnames)->items()[arg]);
        goto error;
    }
    fast[arg] = Word();
    DISPATCH();
op_LoadDeref:
    // The cells lie behind the named variables in the fast slots: with three names, argument 1
    // means fast[4]. The variable's value is inside the cell, which lets closures share it, so
    // LoadClosure pushes the cell itself.
    result = asCell(fast[asTuple(code->varnames)->length + arg])->value;
    if (result.isEmpty()) {
        MachineAccess::unboundDeref(rt, code, arg);
        goto error;
    }
    PUSH(result);
    DISPATCH();
op_StoreDeref:
    asCell(fast[asTuple(code->varnames)->length + arg])->value = POP();
    DISPATCH();
op_DeleteDeref: {
    Cell* cell = asCell(fast[asTuple(code->varnames)->length + arg]);
    if (cell->value.isEmpty()) {
        MachineAccess::unboundDeref(rt, code, arg);
        goto error;
    }
    cell->value = Word();
    DISPATCH();
}
op_LoadClosure:
    PUSH(fast[asTuple(code->varnames)->length + arg]);
    DISPATCH();
op_LoadAttr:
    // The quick read answers false when it does not apply, and the general lookup then starts from
    // the beginning. The check after it covers a failure on either way.
    if (!readInstanceAttribute(rt, TOP(), names[arg], result)) result = getAttribute(rt, TOP(), names[arg]);
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_StoreAttr:
    // The object is on top with the value below it. NotTaken has to mean that nothing was stored,
    // since the general way then does the whole store itself.
    switch (replaceInstanceAttribute(rt, sp[-1], names[arg], sp[-2])) {
    case FastStore::Done: break;
    case FastStore::Failed: goto error;
    case FastStore::NotTaken:
        if (!setAttribute(rt, sp[-1], names[arg], sp[-2])) goto error;
        break;
    }
    sp -= 2;
    DISPATCH();
op_DeleteAttr:
    // An empty word as the value asks for deletion, as it does for setItem in DeleteSubscr.
    if (!setAttribute(rt, sp[-1], names[arg], Word())) goto error;
    --sp;
    DISPATCH();
op_BinarySubscr:
    // An item of a list or tuple by a small index, without a call.
    if (sp[-2].isObject()) {
        Type const* type = sp[-2].asObject()->type;
        // The types are compared exactly, so a value whose type is not list or tuple itself goes
        // to getItem, where its own rules for indexing can apply.
        if (sp[-1].isSmallInt() && (type == &listType || type == &tupleType)) {
            std::int64_t i = sp[-1].smallIntValue();
            bool const list = type == &listType;
            auto const n = static_cast<std::int64_t>(list ? asList(sp[-2])->length : asTuple(sp[-2])->length);
            // With three items, -1 becomes 2 and is served here, while -4 becomes -1 and falls
            // through. getItem then starts from the index as written, still on the stack.
            if (i < 0) i += n;
            if (i >= 0 && i < n) {
                result = list ? asList(sp[-2])->items()[i] : asTuple(sp[-2])->items()[i];
                --sp;
                TOP() = result;
                DISPATCH();
            }
        }
        // A plain dict by a text key, found: what the general way would do,
        // without its rooting and hashing. Any other outcome takes the
        // general way, which then charges the lookup itself.
        if (type == &dictType && isStr(sp[-1])) {
            Table const* table = asTable(sp[-2]);
            StrProbe const p = probeStrKey(table, sp[-1]);
            if (!p.unsure && p.entry >= 0) {
                tableChargeProbes(rt.budget(), table, p.probes);
                result = tableEntryValue(table, p.entry);
                --sp;
                TOP() = result;
                DISPATCH();
            }
        }
    }
    result = getItem(rt, sp[-2], sp[-1]);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
op_StoreSubscr:
    // The stack holds value, container, index, the index on top. An index out of range leaves the
    // operands untouched for setItem, which reports it.
    if (sp[-1].isSmallInt() && isList(sp[-2])) {
        std::int64_t i = sp[-1].smallIntValue();
        auto const n = static_cast<std::int64_t>(asList(sp[-2])->length);
        if (i < 0) i += n;
        if (i >= 0 && i < n) {
            asList(sp[-2])->items()[i] = sp[-3];
            sp -= 3;
            DISPATCH();
        }
    }
    if (!setItem(rt, sp[-2], sp[-1], sp[-3])) goto error;
    sp -= 3;
    DISPATCH();
op_DeleteSubscr:
    if (!setItem(rt, sp[-2], sp[-1], Word())) goto error;
    sp -= 2;
    DISPATCH();
op_UnaryOp:
    result = unaryOperation(rt, static_cast<UnaryOp>(arg), TOP());
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_UnaryNot: {
    int const t = truth(rt, TOP());
    if (t < 0) goto error;
    // truth has three answers, so the negative one must be sorted out before the negation;
    // otherwise a raised exception would read as a truth value.
    TOP() = Word::boolean(t == 0);
    DISPATCH();
}
op_BinaryOp: {
    Word const left = sp[-2];
    Word const right = sp[-1];
    // Small integers without a call: the common case of every loop.
    if (left.isSmallInt() && right.isSmallInt()) {
        std::int64_t const a = left.smallIntValue();
        std::int64_t const b = right.smallIntValue();
        std::int64_t r = 0;
        // The in-place flag is stripped because numbers are immutable: += on them gives the same
        // new value as +. Only the general way needs to know the difference.
        switch (static_cast<BinaryOp>(arg & ~kInPlace)) {
        case BinaryOp::Add: r = a + b; break;
        case BinaryOp::Subtract: r = a - b; break;
        case BinaryOp::Multiply:
            // A product can leave 64 bits, so it is checked as it is made. Sums and differences
            // rely on small integers being narrower than 64 bits, and fitsSmallInt catches what no
            // longer fits a word.
            if (__builtin_mul_overflow(a, b, &r)) goto binary_general;
            break;
        case BinaryOp::FloorDivide:
            if (b <= 0) goto binary_general;
            // Python rounds down where C++ rounds towards zero. For -7 // 2 this gives -((7 + 2 -
            // 1) / 2) = -4, where plain division would give -3. Zero and negative divisors have
            // gone to the general way.
            r = a >= 0 ? a / b : -((-a + b - 1) / b);
            break;
        case BinaryOp::Remainder:
            if (b <= 0) goto binary_general;
            r = a % b;
            // C++ gives the remainder the sign of the dividend. For -7 % 2 it is -1, and adding 2
            // gives Python's 1, which agrees with the quotient -4.
            if (r < 0) r += b;
            break;
        default: goto binary_general;
        }
        // A result too wide for a small integer is dropped and worked out again from the operands,
        // which are still on the stack.
        if (!Word::fitsSmallInt(r)) goto binary_general;
        --sp;
        TOP() = Word::smallInt(r);
        DISPATCH();
    }
    // Two floats, the common case of numeric code.
    if (isFloat(left) && isFloat(right)) {
        double const x = asFloat(left)->value;
        double const y = asFloat(right)->value;
        double r = 0;
        switch (static_cast<BinaryOp>(arg & ~kInPlace)) {
        case BinaryOp::Add: r = x + y; break;
        case BinaryOp::Subtract: r = x - y; break;
        case BinaryOp::Multiply: r = x * y; break;
        case BinaryOp::TrueDivide:
            // The test is true for -0.0 as well, so division by either zero is left to the general
            // way and never yields an infinity here.
            if (y == 0.0) goto binary_general;
            r = x / y;
            break;
        default: goto binary_general;
        }
        // The operands stay on the stack while the result is made.
        Float* f = heap_.make<Float>(&floatType);
        if (f == nullptr) {
            raiseNoMemory();
            goto error;
        }
        f->value = r;
        --sp;
        TOP() = Word::object(&f->header);
        DISPATCH();
    }
binary_general:
    // Operands that the quick ways do not take, or give up on, end here. Both are still on the
    // stack, and are popped only once there is a result.
    result = binaryOperation(rt, static_cast<BinaryOp>(arg & ~kInPlace), (arg & kInPlace) != 0, left, right);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
}
op_CompareOp: {
    Word const left = sp[-2];
    Word const right = sp[-1];
    if (left.isSmallInt() && right.isSmallInt()) {
        std::int64_t const a = left.smallIntValue();
        std::int64_t const b = right.smallIntValue();
        bool r = false;
        switch (static_cast<CompareOp>(arg)) {
        case CompareOp::Less: r = a < b; break;
        case CompareOp::LessEqual: r = a <= b; break;
        case CompareOp::Equal: r = a == b; break;
        case CompareOp::NotEqual: r = a != b; break;
        case CompareOp::Greater: r = a > b; break;
        case CompareOp::GreaterEqual: r = a >= b; break;
        }
        --sp;
        TOP() = Word::boolean(r);
        DISPATCH();
    }
    // The result need not be a bool, since a comparison method written in Python may return any
    // object; it is pushed as it comes.
    result = compareOperation(rt, static_cast<CompareOp>(arg), left, right);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
}
op_IsOp: {
    bool const same = sp[-2] == sp[-1];
    --sp;
    // Argument 1 stands for the negated form. For `a is not a`, same is true and true != true
    // gives False. ContainsOp turns its answer round in the same way.
    TOP() = Word::boolean(same != (arg == 1));
    DISPATCH();
}
op_ContainsOp: {
    // The container is on top and the item below it, hence the swapped order. A negative answer
    // means that the search raised.
    int const found = containsValue(rt, sp[-1], sp[-2]);
    if (found < 0) goto error;
    --sp;
    TOP() = Word::boolean((found == 1) != (arg == 1));
    DISPATCH();
}
op_BuildTuple:
op_BuildList:
    // The items stay on the stack until the new object exists, and sp drops only after that. The
    // opcode in `instruction` tells the two entries apart.
    result = MachineAccess::buildSequence(rt, sp - arg, arg, (instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::BuildList));
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildSet:
    result = MachineAccess::buildTable(rt, sp - arg, arg, false);
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildMap:
    // The argument counts pairs, so BuildMap 2 takes four slots.
    result = MachineAccess::buildTable(rt, sp - 2 * arg, arg, true);
    CHECK(result);
    sp -= 2 * arg;
    PUSH(result);
    DISPATCH();
op_Call:
op_CallKw: {
    // From the bottom the stack holds the callable, the arguments and, for CallKw, the tuple of
    // names. The argument counts keyword values too: f(1, x=2) has argument 2, and callArgs ends
    // up at the 1. sp itself is left alone, so the names stay on the stack.
    Word* top = sp;
    callNames = Word();
    if ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::CallKw)) {
        callNames = *--top;
        if (!MachineAccess::keywordNamesFit(rt, callNames, arg, "CallKw")) goto error;
    }
    callArgs = top - arg;
    goto call;
}
op_CallMethod:
op_CallMethodKw: {
    Word* top = sp;
    callNames = Word();
    if ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::CallMethodKw)) {
        callNames = *--top;
        if (!MachineAccess::keywordNamesFit(rt, callNames, arg, "CallMethodKw")) goto error;
    }
    callArgs = top - arg;
    // LoadMethod left two words below the arguments: the callable, and above it either self or the
    // unbound marker.
    Word const self = callArgs[-1];
    Word const callable = callArgs[-2];
    if (self.isUnbound()) {
        // A plain call: the arguments (and the names above them) slide over
        // the marker, which gives Call's layout.
        std::memmove(static_cast<void*>(callArgs - 1), callArgs,
                     static_cast<std::size_t>(sp - callArgs) * sizeof(Word));
        --sp;
        --callArgs;
        goto call;
    }
    if (isFunction(callable)) {
        // self is the first argument, in the slot before the others.
        SAVE_FRAME(callArgs - 2);
        // Starting one slot lower and counting one more makes self an ordinary argument: obj.m(a,
        // b) passes three. The saved top lies below the callable, so the return value replaces
        // callable, self and arguments together.
        if (!pushFunctionFrame(callable, callArgs - 1, arg + 1, callNames, false)) goto error;
        // Calling a generator function pushes no frame to run but leaves a finished generator
        // object to be collected here. The loop then stays in the current frame, so sp is set by
        // hand and LOAD_FRAME is not used.
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = callArgs - 2;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    // A method of a built-in type, of the type of self.
    if (!callable.isObject() || callable.asObject()->type != &nativeFunctionType || !self.isObject() ||
        !isNativeMethodOf(self.asObject()->type, as<NativeFunction>(callable.asObject()))) {
        MachineAccess::wrongOperand(rt, "CallMethod");
        goto error;
    }
    // Native code may come back into this loop through Runtime::call, so the frame's record must
    // hold the present top and ip first.
    SAVE_FRAME(sp);
    result = as<NativeFunction>(callable.asObject())
                 ->call(rt, self, std::span<Word const>(callArgs, arg), callNames);
    CHECK(result);
    sp = callArgs - 2;
    PUSH(result);
    DISPATCH();
}
op_LoadMethod: {
    Word const object = TOP();
    // Both successful outcomes leave two words, function and instance or callable and marker, so
    // CallMethod finds its operands at the same distance whichever was found.
    switch (loadMethod(rt, object, names[arg], result)) {
    case MethodLoad::WithSelf:
        TOP() = result;
        PUSH(object);
        break;
    case MethodLoad::Plain:
        TOP() = result;
        PUSH(Word::unbound());
        break;
    case MethodLoad::Failed: goto error;
    }
    DISPATCH();
}
// Call, CallKw and the plain case of CallMethod meet here. The operands come in callNames and
// callArgs, declared at the top of the function, because a goto may not jump into the scope of an
// initialised local.
call: {
    Word const keywordNames = callNames;
    Word* const args = callArgs;
    Word const callable = args[-1];
    if (isFunction(callable)) {
        SAVE_FRAME(args - 1);
        if (!pushFunctionFrame(callable, args, arg, keywordNames, false)) goto error;
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = args - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    if (isMethod(callable) && isFunction(asMethod(callable)->function)) {
        // The instance takes the method's slot as the first argument; the
        // function is held by the new frame before anything allocates.
        Word const function = asMethod(callable)->function;
        args[-1] = asMethod(callable)->self;
        SAVE_FRAME(args - 1);
        if (!pushFunctionFrame(function, args - 1, arg + 1, keywordNames, false)) goto error;
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = args - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    // Everything that is neither a Python function nor a method around one is called from C++ and
    // returns its result directly, without a frame for this loop to enter.
    SAVE_FRAME(sp);
    result = MachineAccess::callNative(rt, callable, args, arg, keywordNames);
    CHECK(result);
    sp = args - 1;
    PUSH(result);
    DISPATCH();
}
op_Jump:
    // Jump arguments are absolute instruction indexes, not distances, in all the jumping
    // instructions.
    ip = arg;
    DISPATCH();
op_PopJumpIfFalse:
op_PopJumpIfTrue: {
    Word const w = POP();
    // True and False are settled by comparing words, without calling truth; for False, t simply
    // keeps its 0.
    int t = 0;
    if (w == Word::trueWord())
        t = 1;
    else if (w != Word::falseWord() && (t = truth(rt, w)) < 0)
        goto error;
    // One test serves both opcodes: the jump is taken when the truth of the value agrees with the
    // opcode being PopJumpIfTrue.
    if ((t == 1) == ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::PopJumpIfTrue))) ip = arg;
    DISPATCH();
}
op_JumpIfFalseOrPop:
op_JumpIfTrueOrPop: {
    int const t = truth(rt, TOP());
    if (t < 0) goto error;
    // The value stays on the stack when the jump is taken, because it is then the value of the
    // whole expression: in `a or b` a true a is the result and b is skipped.
    if ((t == 1) == ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::JumpIfTrueOrPop)))
        ip = arg;
    else
        --sp;
    DISPATCH();
}
op_GetIter:
    result = getIterator(rt, TOP());
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_ForIter:
    result = nextItem(rt, TOP());
    CHECK(result);
    // nextItem has three answers: empty for a raised exception, the unbound marker for the end,
    // anything else an item. At the end the iterator is dropped; until then it stays below the
    // item for the next round.
    if (result.isUnbound()) {
        --sp;
        ip = arg;
    } else {
        PUSH(result);
    }
    DISPATCH();
op_ReturnValue: {
    result = POP();
    // Read before popFrame, since the frame's record is gone afterwards. An entry frame was
    // started from C++ and hands its result back there; for others the loop goes on in the caller,
    // whose saved top is where the result belongs.
    bool const entry = frames_.back().entry;
    if (!frame[frame_slot::kGenerator].isEmpty()) asGenerator(frame[frame_slot::kGenerator])->state = kGeneratorFinished;
    popFrame();
    if (entry) return result;
    LOAD_FRAME();
    PUSH(result);
    DISPATCH();
}
op_UnpackSequence:
    // The items replace the sequence, the first on top; the iterator the
    // unpacking makes keeps the sequence alive once its slot is taken.
    if (!MachineAccess::unpack(rt, TOP(), arg, sp - 1)) goto error;
    // The sequence's own slot is reused, so three items raise the top by two, and an empty
    // unpacking lowers it by one.
    sp += static_cast<std::ptrdiff_t>(arg) - 1;
    DISPATCH();
op_RaiseVarargs: {
    Word* items = sp - arg;
    bool const reraise = MachineAccess::raiseStatement(rt, items, arg);
    sp = items;
    // A re-raised exception goes to `unwind` and skips the traceback entry that `error` would add
    // for this frame.
    if (reraise) goto unwind;
    goto error;
}
op_LoadAssertionError:
    PUSH(typeWord(&assertionErrorType));
    DISPATCH();
op_FormatValue: {
    Word spec = Word();
    if ((arg & kFormatSpec) != 0) spec = sp[-1];
    // With a format specification the value is one slot lower, below the spec. Setting sp to its
    // address afterwards drops one or both.
    Word* value = (arg & kFormatSpec) != 0 ? sp - 2 : sp - 1;
    result = MachineAccess::formatValue(rt, *value, arg, spec);
    CHECK(result);
    sp = value;
    PUSH(result);
    DISPATCH();
}
op_BuildString:
    result = MachineAccess::buildString(rt, sp - arg, arg);
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildSlice:
    // With argument 3 the stack holds start, stop and step; otherwise only the first two, and None
    // stands in for the step.
    result = makeSlice(rt, arg == 3 ? sp[-3] : sp[-2], arg == 3 ? sp[-2] : sp[-1], arg == 3 ? sp[-1] : Word::none());
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_SetupAnnotations:
    if (!MachineAccess::setupAnnotations(rt, frame)) goto error;
    DISPATCH();
op_MakeFunction: {
    // Each flag adds one optional operand to the one that is always there, a comparison counting
    // as 0 or 1. Keyword defaults together with a closure, for instance, make three slots.
    std::uint32_t const items = 1 + ((arg & kMakeDefaults) != 0) + ((arg & kMakeKeywordDefaults) != 0) +
                                ((arg & kMakeClosure) != 0);
    result = MachineAccess::makeFunction(rt, frame, sp - items, arg);
    CHECK(result);
    sp -= items;
    PUSH(result);
    DISPATCH();
}
op_ListAppend:
    // The argument is the distance below the value: 1 means the slot right under it, 2 leaves one
    // word, such as an iterator, between. The kind is checked because the append takes the word
    // for a list.
    if (!isList(sp[-1 - static_cast<std::ptrdiff_t>(arg)])) {
        MachineAccess::wrongOperand(rt, "ListAppend");
        goto error;
    }
    if (!listAppend(heap_, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) {
        raiseNoMemory();
        goto error;
    }
    --sp;
    DISPATCH();
op_SetAdd:
    if (!isTable(sp[-1 - static_cast<std::ptrdiff_t>(arg)]) || !isSetKind(typeOfWord(sp[-1 - static_cast<std::ptrdiff_t>(arg)]))) {
        MachineAccess::wrongOperand(rt, "SetAdd");
        goto error;
    }
    if (!MachineAccess::addToTable(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1], Word::none())) goto error;
    --sp;
    DISPATCH();
op_MapAdd:
    // Key and value lie on top, so the distance to the dict is counted from below both: argument 1
    // means sp[-3].
    if (!isTable(sp[-2 - static_cast<std::ptrdiff_t>(arg)]) || !isDictKind(typeOfWord(sp[-2 - static_cast<std::ptrdiff_t>(arg)]))) {
        MachineAccess::wrongOperand(rt, "MapAdd");
        goto error;
    }
    if (!MachineAccess::addToTable(rt, sp[-2 - static_cast<std::ptrdiff_t>(arg)], sp[-2], sp[-1])) goto error;
    sp -= 2;
    DISPATCH();
op_LoadBuildClass:
    PUSH(Word::object(&buildClassFunction.header));
    DISPATCH();
op_LoadClassDeref:
    result = MachineAccess::loadClassDeref(rt, frame, code, fast, arg);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_YieldValue: {
    // Generator frames are always entered from resumeGenerator, so the
    // yielded value goes back to it.
    result = POP();
    Generator* g = asGenerator(frame[frame_slot::kGenerator]);
    auto* words = as<WordArray>(g->frame.asObject());
    // The count covers the frame's fixed slots, its variables and the operands still on the stack,
    // but not the yielded value, which is already popped. The copy must be made before popFrame
    // gives up the stack area.
    g->stackTop = static_cast<std::uint32_t>(sp - frame);
    std::memcpy(static_cast<void*>(words->items()), frame, g->stackTop * sizeof(Word));
    // ip is already past the yield, so a resumed generator goes on with the next instruction.
    g->ip = ip;
    g->state = kGeneratorSuspended;
    popFrame();
    return result;
}
op_GetYieldFromIter:
    // A generator is left in place as it is; other values are replaced by their iterator.
    if (!isGenerator(TOP())) {
        result = getIterator(rt, TOP());
        CHECK(result);
        TOP() = result;
    }
    DISPATCH();
op_Send: {
    bool finished = false;
    SAVE_FRAME(sp);
    // Below the sent value lies the iterator being delegated to. While it runs, only the top word
    // changes, to what it yielded. Once it has finished, its result replaces both words and the
    // jump leaves the loop. The frame is saved first because the step may run Python code.
    result = yieldFromStep(rt, sp[-2], sp[-1], finished);
    CHECK(result);
    if (finished) {
        --sp;
        TOP() = result;
        ip = arg;
    } else {
        TOP() = result;
    }
    DISPATCH();
}
op_ImportName:
    result = MachineAccess::importName(rt, names[arg], sp[-1], sp[-2], frame[frame_slot::kGlobals]);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
op_ImportFrom:
    result = MachineAccess::importFrom(rt, TOP(), names[arg]);
    CHECK(result);
    // The module stays below the imported value, ready for the next name.
    PUSH(result);
    DISPATCH();
op_ImportStar:
    if (!MachineAccess::importStar(rt, frame, TOP())) goto error;
    --sp;
    DISPATCH();

op_PushExcInfo: {
    if (!isException(TOP())) {
        MachineAccess::wrongOperand(rt, "PushExcInfo");
        goto error;
    }
    Word const exception = TOP();
    // The exception handled until now is tucked under the new one, where PopExcept finds it again.
    // That is how nested handlers restore the outer exception.
    TOP() = handled();
    PUSH(exception);
    setHandled(exception);
    DISPATCH();
}
op_PopExcept:
    // None is valid here: it is what PushExcInfo saved when no exception was being handled.
    if (!TOP().isNone() && !isException(TOP())) {
        MachineAccess::wrongOperand(rt, "PopExcept");
        goto error;
    }
    setHandled(POP());
    DISPATCH();
op_CheckExcMatch: {
    int const matches = MachineAccess::exceptionMatches(rt, sp[-2], sp[-1]);
    if (matches < 0) goto error;
    // Only the type being matched is replaced by the answer; the exception stays below it for the
    // next except clause.
    TOP() = Word::boolean(matches == 1);
    DISPATCH();
}
op_Reraise:
    if (!isException(TOP())) {
        MachineAccess::wrongOperand(rt, "Reraise");
        goto error;
    }
    reraise(POP());
    goto unwind;
op_BeforeWith:
    if (!MachineAccess::beforeWith(rt, sp - 1)) goto error;
    // The helper leaves two words in place of the context manager, the second one above the old
    // top. sp rises only on success, so a failure exposes no unset slot.
    ++sp;
    DISPATCH();
op_WithExceptStart:
    result = MachineAccess::withExceptStart(rt, sp[-3], sp[-1]);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_ListExtend:
    if (!isList(sp[-1 - static_cast<std::ptrdiff_t>(arg)])) {
        MachineAccess::wrongOperand(rt, "ListExtend");
        goto error;
    }
    if (!MachineAccess::extendList(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) goto error;
    --sp;
    DISPATCH();
op_SetUpdate:
    if (!isTable(sp[-1 - static_cast<std::ptrdiff_t>(arg)]) || !isSetKind(typeOfWord(sp[-1 - static_cast<std::ptrdiff_t>(arg)]))) {
        MachineAccess::wrongOperand(rt, "SetUpdate");
        goto error;
    }
    if (!MachineAccess::updateSet(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) goto error;
    --sp;
    DISPATCH();
op_DictUpdate:
op_DictMerge: {
    bool const merge = (instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::DictMerge);
    // The callable lies two slots below the dict, with the positional arguments between them: for
    // argument 1 the dict is sp[-2] and the callable sp[-4].
    Word const callable = merge ? sp[-3 - static_cast<std::ptrdiff_t>(arg)] : Word();
    if (!isTable(sp[-1 - static_cast<std::ptrdiff_t>(arg)]) || !isDictKind(typeOfWord(sp[-1 - static_cast<std::ptrdiff_t>(arg)]))) {
        MachineAccess::wrongOperand(rt, "DictUpdate");
        goto error;
    }
    if (!MachineAccess::updateDict(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1], merge, callable))
        goto error;
    --sp;
    DISPATCH();
}
op_ListToTuple:
    if (!isList(TOP())) {
        MachineAccess::wrongOperand(rt, "ListToTuple");
        goto error;
    }
    result = MachineAccess::buildSequence(rt, asList(TOP())->items(), static_cast<std::uint32_t>(asList(TOP())->length), false);
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_UnpackEx:
    if (!MachineAccess::unpackEx(rt, sp - 1, arg & 0xffu, arg >> 8)) goto error;
    // The low byte and the bits above it count the plain targets on the two sides of the starred
    // one. Argument 0x0201 has 1 + 2 of them, which with the starred list fill four slots, one of
    // them the sequence's own.
    sp += static_cast<std::ptrdiff_t>((arg & 0xffu) + (arg >> 8));
    DISPATCH();
op_CallFunctionEx: {
    // callable args [kwargs]: the arguments are gathered into one tuple
    // (positional values, then keyword values) and a tuple of the keyword
    // names, kept in the stack slots they replace.
    Word* slots = sp - 1 - static_cast<std::ptrdiff_t>(arg);
    if (!MachineAccess::gatherCallArguments(rt, slots, arg == 1)) goto error;
    Word const callable = slots[-1];
    Tuple const* gathered = asTuple(slots[0]);
    Word const keywordNames = arg == 1 ? slots[1] : Word();
    // The length includes the keyword values at the end of the tuple; keywordNames tells how many
    // of them there are.
    std::size_t const count = gathered->length;
    if (isFunction(callable)) {
        SAVE_FRAME(slots - 1);
        if (!pushFunctionFrame(callable, gathered->items(), count, keywordNames, false)) goto error;
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = slots - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    SAVE_FRAME(sp);
    result = MachineAccess::callNative(rt, callable, gathered->items(), count, keywordNames);
    CHECK(result);
    sp = slots - 1;
    PUSH(result);
    DISPATCH();
}

budget_exhausted:
    raiseBudgetExceeded();
    goto error;

error:
    // The instruction at ip - 1 raised: the frame joins the traceback.
    addTracebackEntry(rt, pending(), frame[frame_slot::kCode], code->lineOf(ip - 1));
// Looks for a handler in the running frame and, failing that, drops the frame and tries its
// caller. Re-raises enter here directly.
unwind:
    for (;;) {
        if (ExceptionEntry const* handler = MachineAccess::findHandler(code, ip - 1); handler != nullptr) {
            // The stack is cut back to the depth the handler expects, worked out from the frame
            // and not from sp. Instructions can therefore go to `error` with their operands still
            // in place.
            sp = S + frames_.back().stackBase + handler->depth;
            // Taking the exception clears the pending one and puts it on top, where PushExcInfo
            // looks for it.
            PUSH(takePending());
            ip = handler->handler;
            DISPATCH();
        }
        // As in a return, the mark is read before the frame goes. A generator left by an exception
        // is finished and cannot be resumed.
        bool const entry = frames_.back().entry;
        if (!frame[frame_slot::kGenerator].isEmpty())
            asGenerator(frame[frame_slot::kGenerator])->state = kGeneratorFinished;
        popFrame();
        if (entry) return Word();
        LOAD_FRAME();
        // The caller's ip was saved after its call instruction was fetched, so ip - 1 is the call.
        // Each frame passed on the way out adds its own line in this way.
        addTracebackEntry(rt, pending(), frame[frame_slot::kCode], code->lineOf(ip - 1));
    }

#undef LOAD_FRAME
#undef SAVE_FRAME
#undef DISPATCH
#undef TOP
#undef PUSH
#undef POP
#undef CHECK
}

}  // namespace vastrel::script::py
