#pragma once
// The objects the virtual machine makes as it runs: functions, cells,
// modules, exceptions, native functions and their bound forms, ranges and
// the iterators of the built-in sequences; and the types of the values kept
// without an object (int, bool, None).

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

extern Type const intType;
extern Type const boolType;
extern Type const noneType;
extern Type const objectType;
extern Type const functionType;
extern Type const cellType;
extern Type const moduleType;
extern Type const nativeFunctionType;
extern Type const boundNativeType;
extern Type const rangeType;
extern Type const sequenceIteratorType;
extern Type const rangeIteratorType;
extern Type const generatorType;

// The type of any value word; inline, as nearly every operation asks it.
[[nodiscard]] inline Type const* typeOfWord(Word word) noexcept {
    if (word.isSmallInt()) return &intType;
    if (word.isBool()) return &boolType;
    if (word.isObject()) return word.asObject()->type;
    return &noneType;
}
// Whether `type` is `base` or derives from it.
[[nodiscard]] bool isSubtype(Type const* type, Type const* base) noexcept;
[[nodiscard]] inline bool isTypeObject(Word word) noexcept {
    return word.isObject() && word.asObject()->type == &typeType;
}
[[nodiscard]] inline Type const* asTypeObject(Word word) noexcept { return as<Type>(word.asObject()); }
[[nodiscard]] inline Word typeWord(Type const* type) noexcept { return Word::object(&type->header); }

struct Function {
    Object header;
    Word code;
    Word globals;        // dict
    Word name;           // str
    Word qualifiedName;  // str
    Word defaults;       // tuple or empty
    Word keywordDefaults;  // dict or empty
    Word closure;        // tuple of cells or empty
    Word module;         // __module__: str or None
};

struct Cell {
    Object header;
    Word value;  // unbound when empty
};

struct Module {
    Object header;
    Word name;  // str
    Word dict;
};

// A function written in C++. On failure it returns an empty word with the
// exception set in the runtime. `self` is the bound object of a method, or
// empty for a plain function.
using NativeCall = Word (*)(Runtime&, Word self, std::span<Word const> arguments, Word keywordNames);

// Native functions are static records: they refer to no heap object.
struct NativeFunction {
    Object header;
    std::string_view name;
    NativeCall call;
};

struct BoundNative {
    Object header;
    Word self;
    NativeFunction const* function;
};

struct Range {
    Object header;
    std::int64_t start;
    std::int64_t stop;
    std::int64_t step;
};

struct SequenceIterator {
    Object header;
    Word sequence;  // list, tuple, str or a table (dict keys)
    std::uint64_t position;
};

struct RangeIterator {
    Object header;
    std::int64_t next;
    std::int64_t stop;
    std::int64_t step;
};

// A generator keeps its frame's words between resumptions; a resumption
// copies them onto the machine's stack and a yield copies them back.
struct Generator {
    Object header;
    Word function;
    Word frame;  // word array with room for the whole frame
    Word handled;  // the exception being handled inside it while suspended, or None
    std::uint32_t ip;
    std::uint32_t stackTop;  // words of the frame in use, from its base
    std::uint32_t state;     // GeneratorState
    std::uint32_t unused;
};

enum GeneratorState : std::uint32_t { kGeneratorCreated, kGeneratorSuspended, kGeneratorRunning, kGeneratorFinished };

[[nodiscard]] inline bool isGenerator(Word w) noexcept { return w.isObject() && w.asObject()->type == &generatorType; }
[[nodiscard]] inline Generator* asGenerator(Word w) noexcept { return as<Generator>(w.asObject()); }

[[nodiscard]] inline bool isFunction(Word w) noexcept { return w.isObject() && w.asObject()->type == &functionType; }
[[nodiscard]] inline Function* asFunction(Word w) noexcept { return as<Function>(w.asObject()); }
[[nodiscard]] inline bool isCell(Word w) noexcept { return w.isObject() && w.asObject()->type == &cellType; }
[[nodiscard]] inline Cell* asCell(Word w) noexcept { return as<Cell>(w.asObject()); }
[[nodiscard]] inline bool isModule(Word w) noexcept { return w.isObject() && w.asObject()->type == &moduleType; }
[[nodiscard]] inline Module* asModule(Word w) noexcept { return as<Module>(w.asObject()); }

}  // namespace vastrel::script::py
