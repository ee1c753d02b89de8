#pragma once
// Code objects and the instruction set of the virtual machine.
//
// An instruction is one 32-bit word: the opcode in the low 8 bits, the
// argument in the high 24. An argument that needs more than 24 bits is
// preceded by one ExtendedArg, whose own argument gives bits 24 to 47.
// Instructions are fine-grained on purpose (one load, one store, one
// operation, one call each), since every dispatched instruction costs one
// budget unit. Jump targets are instruction indexes (the index of the
// ExtendedArg when the target has one).
//
// Stack effects below read "before -> after", top of stack on the right.
//
//   Nop                     -                        nothing
//   ExtendedArg a           -                        the next instruction's argument gets a << 24
//   PopTop                  x ->                     drops the top
//   Copy n                  .. x(n) .. -> .. x       pushes the n-th item from the top (1 is the top)
//   Swap n                  x(n) .. top -> top .. x  swaps the top with the n-th item (n >= 2)
//   LoadConst i             -> constants[i]
//   LoadName i              -> value                 names[i] in the frame's locals, then globals, then builtins
//   StoreName i             value ->                 names[i] in the frame's locals
//   DeleteName i            -                        removes names[i] from the frame's locals
//   LoadGlobal i            -> value                 names[i] in globals, then builtins; has a cache slot
//   StoreGlobal i           value ->
//   DeleteGlobal i          -
//   LoadFast i              -> value                 local variable i (varnames[i])
//   StoreFast i             value ->
//   DeleteFast i            -
//   LoadDeref i             -> value                 cell i (cellvars, then freevars)
//   StoreDeref i            value ->
//   DeleteDeref i           -
//   LoadClosure i           -> cell                  the cell object itself, for making closures
//   LoadAttr i              object -> value          attribute names[i]; has a cache slot
//   StoreAttr i             value object ->
//   DeleteAttr i            object ->
//   BinarySubscr            container key -> value
//   StoreSubscr             value container key ->
//   DeleteSubscr            container key ->
//   UnaryOp u               x -> result              u is a UnaryOp
//   UnaryNot                x -> bool
//   BinaryOp b              left right -> result     b is a BinaryOp, plus kInPlace for augmented assignment
//   CompareOp c             left right -> result     c is a CompareOp
//   IsOp k                  left right -> bool       k 1 for "is not"
//   ContainsOp k            item container -> bool   k 1 for "not in"
//   BuildTuple n            x1 .. xn -> tuple
//   BuildList n             x1 .. xn -> list
//   BuildSet n              x1 .. xn -> set
//   BuildMap n              k1 v1 .. kn vn -> dict
//   Call n                  callable a1 .. an -> result
//   CallKw n                callable a1 .. an names -> result
//                           names is a tuple naming the last of the n arguments
//   Jump t                  -                        goes to instruction t
//   PopJumpIfFalse t        x ->                     goes to t when x is false
//   PopJumpIfTrue t         x ->
//   JumpIfFalseOrPop t      x -> x (jumps) / ->      keeps x and goes to t when false, else drops it
//   JumpIfTrueOrPop t       x -> x (jumps) / ->
//   GetIter                 iterable -> iterator
//   ForIter t               iterator -> iterator next / ->   at the end drops the iterator and goes to t
//   ReturnValue             value ->                 ends the frame
//   UnpackSequence n        sequence -> xn .. x1     exactly n items, the first on top
//   RaiseVarargs n          [exception [cause]] ->   n 0 raises the exception being handled again
//   LoadAssertionError      -> AssertionError        the built-in class, whatever the name is bound to
//   FormatValue f           value [spec] -> str      f: kFormat* conversion, plus kFormatSpec when a spec is given
//   BuildString n           s1 .. sn -> str          joins n strings
//   BuildSlice n            start stop [step] -> slice   n is 2 or 3
//   SetupAnnotations        -                        makes `__annotations__` a dict in the frame's locals if missing
//   MakeFunction f          [defaults] [kwdefaults] [closure] code -> function
//                           f: kMakeDefaults (a tuple), kMakeKeywordDefaults (a dict),
//                           kMakeClosure (a tuple of cells, one per free name of the code)
//   ListAppend n            .. list .. value -> .. list ..   appends to the list n items down once value is off
//   SetAdd n                .. set .. value -> .. set ..
//   MapAdd n                .. dict .. key value -> .. dict ..
//   YieldValue              value -> sent            suspends a generator; resumes with the value sent in
//   LoadBuildClass          -> __build_class__       the built-in that runs a class body
//   LoadClassDeref i        -> value                 in a class body: the body's namespace first, then cell i
//   ImportName i            level fromlist -> module     imports module names[i]
//   ImportFrom i            module -> module value   attribute names[i] of the module (or its submodule)
//   ImportStar              module ->                copies the module's public names into the frame's locals
//
// Exceptions. A handler starts with the exception pushed on the stack cut
// to its entry's depth (see the exception table below). The frame keeps the
// "exception being handled" (what sys.exc_info() and a bare raise see):
//   PushExcInfo             exc -> prev exc          pushes the exception being handled (None when there is
//                                                    none) under exc, and makes exc the one being handled
//   PopExcept               prev ->                  makes prev the exception being handled again
//   CheckExcMatch           exc type -> exc bool     whether exc is an instance of type (a class or a tuple of
//                                                    classes); TypeError when type is neither
//   Reraise                 exc ->                   raises exc again as it is, traceback kept (no new entry
//                                                    for this frame's line)
//   BeforeWith              manager -> exit entered  looks up the manager's __exit__ (pushed bound) and calls
//                                                    its __enter__; TypeError "'T' object does not support the
//                                                    context manager protocol" (with " (missed __exit__
//                                                    method)" when only __exit__ is missing)
//   WithExceptStart         exit prev exc -> exit prev exc result
//                                                    calls exit(type(exc), exc, traceback of exc)
//
// Unpacking:
//   ListExtend n            .. list .. iterable -> .. list ..   extends the list n items down once iterable is off
//   SetUpdate n             .. set .. iterable -> .. set ..
//   DictUpdate n            .. dict .. mapping -> .. dict ..    dict.update; TypeError "'T' object is not a
//                                                    mapping" when it has no keys()
//   DictMerge n             .. dict .. mapping -> .. dict ..    as DictUpdate, for ** in calls (the callable
//                                                    lies 2 items under the dict): TypeError "f() argument after
//                                                    ** must be a mapping, not T", and a key already there is a
//                                                    TypeError "f() got multiple values for keyword argument 'k'"
//   ListToTuple             list -> tuple
//   UnpackEx a              sequence -> after items, list, before items
//                                                    a = before | after << 8: pushes the last `after` items (the
//                                                    last deepest), a list of the middle ones, then the first
//                                                    `before` items, so the first item ends on top; ValueError
//                                                    "not enough values to unpack (expected at least N, got M)"
//   CallFunctionEx k        callable args [kwargs] -> result
//                                                    k 1 when a kwargs dict lies on top. args is a tuple, except
//                                                    for a lone f(*x), where it is x as it is (TypeError "f()
//                                                    argument after * must be an iterable, not T"); kwargs is a
//                                                    fresh dict the compiler built, whose keys must be strings
//                                                    (TypeError "keywords must be strings")
//
// Method calls (a call whose callable is an attribute, without * or **):
//   LoadMethod i            object -> callable self  names[i] of the object as LoadAttr reads it, but a
//                                                    function found on the class (or a method of a built-in
//                                                    type) comes unbound, with the object beside it; anything
//                                                    else comes with the unbound marker as `self`
//   CallMethod n            callable self a1 .. an -> result       calls callable(self, a1, ..., an), or
//                                                    callable(a1, ..., an) when self is the marker
//   CallMethodKw n          callable self a1 .. an names -> result
//                           as CallMethod, names naming the last of the n arguments
//
// Generators:
//   GetYieldFromIter        iterable -> iterator     iter(x), but a generator is kept as it is
//   Send t                  receiver value -> receiver yielded / (jumps) -> result
//                           sends value to receiver (next() when value is None, else its send()); when it
//                           returns or raises StopIteration, drops both, pushes the result and goes to t.
//                           A frame suspended at the YieldValue after a Send delegates throw() and close()
//                           to the receiver lying under the yielded value.
//
// A class body is a function whose code keeps the body's namespace as its
// locals; when its methods read __class__ it ends by storing that cell as
// `__classcell__` and returning it.
//
// A frame starts with a fresh cell for every name in cellvars (holding the
// argument when the name is also a parameter) and the function's closure
// cells after them, so no instruction makes or copies cells.
//
// The exception table lists instruction ranges [start, end) with their
// handler: when an instruction in a range raises, the stack is cut to the
// entry's depth, the exception is pushed and the handler runs; an exception
// outside every range leaves the frame. The compiler's handlers for except
// clauses and with blocks begin with PushExcInfo and are themselves covered
// by a cleanup entry (Copy 2, PopExcept, Reraise) that puts the previous
// exception being handled back before the new one leaves. The line table
// lists runs: from instruction `first` on, the source line is `line`.
//
// The instruction set grows with the virtual machine; opcode numbers are
// part of the compiled-code format, so new opcodes take new numbers at the
// end and the format number changes when meanings change.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Heap;

enum class Opcode : std::uint8_t {
    Nop,
    ExtendedArg,
    PopTop,
    Copy,
    Swap,
    LoadConst,
    LoadName,
    StoreName,
    DeleteName,
    LoadGlobal,
    StoreGlobal,
    DeleteGlobal,
    LoadFast,
    StoreFast,
    DeleteFast,
    LoadDeref,
    StoreDeref,
    DeleteDeref,
    LoadClosure,
    LoadAttr,
    StoreAttr,
    DeleteAttr,
    BinarySubscr,
    StoreSubscr,
    DeleteSubscr,
    UnaryOp,
    UnaryNot,
    BinaryOp,
    CompareOp,
    IsOp,
    ContainsOp,
    BuildTuple,
    BuildList,
    BuildSet,
    BuildMap,
    Call,
    CallKw,
    Jump,
    PopJumpIfFalse,
    PopJumpIfTrue,
    JumpIfFalseOrPop,
    JumpIfTrueOrPop,
    GetIter,
    ForIter,
    ReturnValue,
    UnpackSequence,
    RaiseVarargs,
    LoadAssertionError,
    FormatValue,
    BuildString,
    BuildSlice,
    SetupAnnotations,
    MakeFunction,
    ListAppend,
    SetAdd,
    MapAdd,
    YieldValue,
    LoadBuildClass,
    LoadClassDeref,
    ImportName,
    ImportFrom,
    ImportStar,
    PushExcInfo,
    PopExcept,
    CheckExcMatch,
    Reraise,
    BeforeWith,
    WithExceptStart,
    ListExtend,
    SetUpdate,
    DictUpdate,
    DictMerge,
    ListToTuple,
    UnpackEx,
    CallFunctionEx,
    GetYieldFromIter,
    Send,
    LoadMethod,
    CallMethod,
    CallMethodKw,
    Count
};

inline constexpr std::uint32_t kOpcodeCount = static_cast<std::uint32_t>(Opcode::Count);
// FormatValue arguments: the conversion in the low bits, and whether a
// format spec lies on the stack.
inline constexpr std::uint32_t kFormatNone = 0;
inline constexpr std::uint32_t kFormatStr = 1;
inline constexpr std::uint32_t kFormatRepr = 2;
inline constexpr std::uint32_t kFormatAscii = 3;
inline constexpr std::uint32_t kFormatSpec = 4;
// MakeFunction arguments: which optional items lie under the code.
inline constexpr std::uint32_t kMakeDefaults = 1;
inline constexpr std::uint32_t kMakeKeywordDefaults = 2;
inline constexpr std::uint32_t kMakeClosure = 4;
// Added to a BinaryOp argument for the augmented assignments.
inline constexpr std::uint32_t kInPlace = 1u << 4;
inline constexpr std::uint32_t kMaxArgument = (std::uint32_t{1} << 24) - 1;

[[nodiscard]] constexpr std::uint32_t encodeInstruction(Opcode op, std::uint32_t argument) noexcept {
    return static_cast<std::uint32_t>(op) | (argument << 8);
}
[[nodiscard]] constexpr std::uint32_t opcodeOf(std::uint32_t instruction) noexcept { return instruction & 0xffu; }
[[nodiscard]] constexpr std::uint32_t argumentOf(std::uint32_t instruction) noexcept { return instruction >> 8; }

// What an instruction's argument indexes or means; the loader checks it.
enum class ArgumentKind : std::uint8_t {
    None,      // ignored, must be 0
    Constant,  // an index into constants
    Name,      // an index into names
    Local,     // an index into varnames
    Deref,     // an index into cellvars then freevars
    Jump,      // an instruction index
    Count,     // a count of stack items
    Position,  // a stack position for Copy (>= 1) and Swap (>= 2)
    Raise,     // 0, 1 or 2 items for RaiseVarargs
    Format,    // a FormatValue conversion and spec flag
    Slice,     // 2 or 3 items for BuildSlice
    Make,      // MakeFunction flags
    Unary,     // a UnaryOp
    Binary,    // a BinaryOp, perhaps with kInPlace
    Compare,   // a CompareOp
    Flag,      // 0 or 1
    Unpack,    // UnpackEx counts: before in the low 8 bits, after above
    Extended,  // bits of the next argument
};

struct OpcodeInfo {
    std::string_view name;
    ArgumentKind argument;
    bool cached;       // takes an inline cache slot
    bool terminal;     // control never goes on to the next instruction
};

[[nodiscard]] OpcodeInfo const& opcodeInfo(Opcode op) noexcept;

// The change of stack depth when the instruction goes on to the next one
// (`jumped` false) or to its jump target (`jumped` true); nullopt for a way
// the instruction cannot leave.
[[nodiscard]] std::optional<std::int64_t> stackEffect(Opcode op, std::uint64_t argument, bool jumped) noexcept;
// How many items the instruction reads from the stack (what must be there
// before it runs).
[[nodiscard]] std::uint64_t stackInputs(Opcode op, std::uint64_t argument) noexcept;

namespace code_flags {
inline constexpr std::uint32_t kOptimized = 1u << 0;  // locals live in slots (functions)
inline constexpr std::uint32_t kNewLocals = 1u << 1;
inline constexpr std::uint32_t kVarArgs = 1u << 2;
inline constexpr std::uint32_t kVarKeywords = 1u << 3;
inline constexpr std::uint32_t kNested = 1u << 4;
inline constexpr std::uint32_t kGenerator = 1u << 5;
inline constexpr std::uint32_t kAll = (1u << 6) - 1;
}  // namespace code_flags

struct ExceptionEntry {
    std::uint32_t start;    // first instruction covered
    std::uint32_t end;      // one past the last
    std::uint32_t handler;  // instruction index
    std::uint32_t depth;    // stack depth kept when the handler starts
};

struct LineRun {
    std::uint32_t first;  // first instruction of the run
    std::uint32_t line;
};

// A code object. Function code keeps its docstring (or None) as constant 0.
// The instructions, exception entries and line runs follow
// the record, in that order.
struct Code {
    Object header;
    Word name;          // str
    Word qualifiedName; // str
    Word filename;      // str
    Word names;         // tuple of str: globals, attributes, names of module and class scopes
    Word varnames;      // tuple of str: the locals, arguments first
    Word cellvars;      // tuple of str
    Word freevars;      // tuple of str
    Word constants;     // tuple
    std::uint32_t argCount = 0;
    std::uint32_t positionalOnlyCount = 0;
    std::uint32_t keywordOnlyCount = 0;
    std::uint32_t stackSize = 0;
    std::uint32_t flags = 0;
    std::uint32_t firstLine = 0;
    std::uint32_t cacheSlots = 0;
    std::uint32_t instructionCount = 0;
    std::uint32_t exceptionCount = 0;
    std::uint32_t lineRunCount = 0;

    [[nodiscard]] std::uint32_t* instructions() noexcept { return reinterpret_cast<std::uint32_t*>(this + 1); }
    [[nodiscard]] std::uint32_t const* instructions() const noexcept {
        return reinterpret_cast<std::uint32_t const*>(this + 1);
    }
    [[nodiscard]] ExceptionEntry* exceptions() noexcept {
        return reinterpret_cast<ExceptionEntry*>(instructions() + instructionCount);
    }
    [[nodiscard]] ExceptionEntry const* exceptions() const noexcept {
        return reinterpret_cast<ExceptionEntry const*>(instructions() + instructionCount);
    }
    [[nodiscard]] LineRun* lineRuns() noexcept { return reinterpret_cast<LineRun*>(exceptions() + exceptionCount); }
    [[nodiscard]] LineRun const* lineRuns() const noexcept {
        return reinterpret_cast<LineRun const*>(exceptions() + exceptionCount);
    }
    // The source line of instruction `index` (0 when no run covers it).
    [[nodiscard]] std::uint32_t lineOf(std::uint32_t index) const noexcept;
};

extern Type const codeType;

[[nodiscard]] inline bool isCode(Word word) noexcept { return word.isObject() && word.asObject()->type == &codeType; }
[[nodiscard]] inline Code* asCode(Word word) noexcept { return as<Code>(word.asObject()); }

// A code object with room for the given counts, its words all None and its
// numbers 0, to be filled in; null for MemoryError (also when the counts
// are beyond any heap).
[[nodiscard]] Code* newCode(Heap& heap, std::uint32_t instructions, std::uint32_t exceptions, std::uint32_t lineRuns);

}  // namespace vastrel::script::py

namespace vastrel::script::py {
// One line per instruction ("3 LoadConst 1"), prefixes folded in, then one
// per exception entry ("2 to 5 -> 9 [1]"), for tests and debugging.
[[nodiscard]] std::string disassemble(Code const* code);
}  // namespace vastrel::script::py
