#pragma once
// The longer instruction bodies of the virtual machine, kept out of the
// evaluation loop (vm.cpp) so that each handler there stays a few lines.
// They see the frame's words through plain pointers into the machine's
// stack, which never moves and whose words are roots.

#include "script/py/compiler/code.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

struct MachineAccess {
    static Word callNative(Runtime& rt, Word callable, Word const* arguments, std::size_t count, Word names);
    static Word lookupName(Runtime& rt, Word const* frame, Word name, bool useLocals);
    static bool storeName(Runtime& rt, Word const* frame, Word name, Word value, bool useLocals);
    static bool deleteName(Runtime& rt, Word const* frame, Word name, bool useLocals);
    static Word unboundLocal(Runtime& rt, Word name);
    static Word unboundDeref(Runtime& rt, Code const* code, std::uint32_t index);
    // Builds a tuple or list of the n words at `items`.
    static Word buildSequence(Runtime& rt, Word const* items, std::uint32_t n, bool list);
    static Word buildTable(Runtime& rt, Word const* items, std::uint32_t n, bool map);
    static bool addToTable(Runtime& rt, Word table, Word key, Word value);
    static Word buildString(Runtime& rt, Word const* items, std::uint32_t n);
    // The compiler never gives an instruction an operand of another kind,
    // but loaded code may: such an operand raises this instead of being
    // taken for what it is not.
    static void wrongOperand(Runtime& rt, std::string_view instruction);
    // A keyword call's names: a tuple of strings, no more than the call's
    // `count` values. Anything else raises as wrongOperand does: the callees
    // read the names as strings and take the values before them as the
    // positional ones.
    static bool keywordNamesFit(Runtime& rt, Word names, std::uint32_t count, std::string_view instruction);
    static Word formatValue(Runtime& rt, Word value, std::uint32_t how, Word spec);
    // Pushes the n items of the sequence, the first on top; false when raised.
    static bool unpack(Runtime& rt, Word sequence, std::uint32_t n, Word* out);
    // The exception a raise statement names: an instance, or a class
    // called without arguments.
    static Word exceptionOf(Runtime& rt, Word value, bool cause);
    static bool raiseStatement(Runtime& rt, Word* items, std::uint32_t count);
    static Word makeFunction(Runtime& rt, Word const* frame, Word* items, std::uint32_t flags);
    // `globals` (a dict, or None) names the importing module, from which a
    // relative import (level above 0) starts.
    static Word importName(Runtime& rt, Word name, Word fromList, Word level, Word globals);
    static Word importFrom(Runtime& rt, Word module, Word name);
    static bool importStar(Runtime& rt, Word const* frame, Word module);
    static bool setupAnnotations(Runtime& rt, Word const* frame);
    // In a class body: the body's namespace first, then the cell.
    static Word loadClassDeref(Runtime& rt, Word const* frame, Code const* code, Word const* fast, std::uint32_t index);
    // 1 when the exception matches the class (or a class of the tuple).
    static int exceptionMatches(Runtime& rt, Word exception, Word classes, int depth = 0);
    // slot[0] holds the manager; it becomes the bound __exit__ and the
    // result of __enter__ goes above it.
    static bool beforeWith(Runtime& rt, Word* slot);
    static Word lookupSpecial(Runtime& rt, Word object, std::string_view name, std::string_view missing);
    static Word withExceptStart(Runtime& rt, Word exit, Word exception);
    static bool extendList(Runtime& rt, Word list, Word iterable);
    static bool updateSet(Runtime& rt, Word set, Word iterable);
    static std::string callableDescription(Word callable);
    static bool updateDict(Runtime& rt, Word dict, Word mapping, bool merge, Word callable);
    // The sequence at slot[0] becomes: after items, a list of the middle,
    // before items, the first on top.
    static bool unpackEx(Runtime& rt, Word* slot, std::uint32_t before, std::uint32_t after);
    // slots[0] args (any iterable), slots[1] kwargs (a dict) when `keywords`:
    // slots[0] becomes a tuple of the positional then keyword values, and
    // slots[1] the tuple of keyword names.
    static bool gatherCallArguments(Runtime& rt, Word* slots, bool keywords);
    // The handler of the instruction at `index`, or null.
    static ExceptionEntry const* findHandler(Code const* code, std::uint32_t index) noexcept;
};

}  // namespace vastrel::script::py
