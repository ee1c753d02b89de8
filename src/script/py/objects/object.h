#pragma once
// The header every object begins with, and the type record that says what an
// object is and how it behaves. Every object starts with one header word, a
// pointer to its type; built-in types are static records shared by every
// interpreter of the process, classes defined in Python are records on the
// interpreter heap. A type record is itself an object (its own type is `type`
// or a metaclass), so it begins with a header too.

#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::script::py {

struct Type;
class Tracer;
// The state every operation of the interpreter runs in (the machine's
// stacks, the pending exception, the budget); comes with the virtual machine.
class Runtime;

struct Object {
    Type const* type;
};

static_assert(sizeof(Object) == 8);

// Views an object pointer as the record of a concrete kind of object. Every
// record is standard-layout with its Object header as first member.
template <typename T>
[[nodiscard]] T* as(Object* object) noexcept {
    return reinterpret_cast<T*>(object);
}
template <typename T>
[[nodiscard]] T const* as(Object const* object) noexcept {
    return reinterpret_cast<T const*>(object);
}

namespace type_flags {
// Instances hold no references (floats, text bytes, raw arrays): the
// collector marks them and never looks inside. Only static types may say so,
// since a heap class must itself be kept alive by its instances.
inline constexpr std::uint32_t kNoScan = 1u << 0;
// Instances keep their identity number in the word right after the header
// (instances of classes defined in Python).
inline constexpr std::uint32_t kIdentityField = 1u << 1;
// The record lies on the interpreter heap.
inline constexpr std::uint32_t kHeapType = 1u << 2;
// Python code may derive classes from the type.
inline constexpr std::uint32_t kBaseType = 1u << 3;
// Instances cannot be hashed (a class defining __eq__ without __hash__).
inline constexpr std::uint32_t kUnhashable = 1u << 4;
// A second record of its base type, for instances the base's record cannot
// hold (ranges beyond 64 bits): type() and __class__ give the base.
inline constexpr std::uint32_t kSecondForm = 1u << 5;
// A class defined in Python whose resolution order defines
// __getattribute__: reading an attribute of its instances (of the classes
// it is the metaclass of) calls it.
inline constexpr std::uint32_t kGetattributeHook = 1u << 6;
}  // namespace type_flags

// An object whose type has kIdentityField: the identity number is 0 until
// one is given, and it never changes afterwards.
struct IdentifiedObject {
    Object header;
    std::uint64_t identity;
};

enum class UnaryOp : std::uint8_t { Negative, Positive, Invert };

enum class BinaryOp : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    MatrixMultiply,
    TrueDivide,
    FloorDivide,
    Remainder,
    Power,
    LeftShift,
    RightShift,
    And,
    Xor,
    Or,
};

enum class CompareOp : std::uint8_t { Less, LessEqual, Equal, NotEqual, Greater, GreaterEqual };

// Calls every reference an object holds, and nothing else, with
// tracer.visit(). A trace function never allocates.
using TraceFunction = void (*)(Object const* self, Tracer& tracer);

// The operation slots. Any slot may be null: the type does not offer the
// operation. The convention for failures: a slot returning a Word returns an
// empty word when it raised (the exception then waits in the Runtime); a
// slot returning a number returns -1.
struct TypeSlots {
    Word (*repr)(Runtime&, Word self) = nullptr;
    Word (*str)(Runtime&, Word self) = nullptr;
    // 0 to 2^30 - 1.
    std::int64_t (*hash)(Runtime&, Word self) = nullptr;
    // 1 true, 0 false.
    int (*truth)(Runtime&, Word self) = nullptr;
    std::int64_t (*length)(Runtime&, Word self) = nullptr;
    Word (*unary)(Runtime&, UnaryOp, Word operand) = nullptr;
    // The NotImplemented object when the operands are not the type's to
    // handle; `inPlace` for the augmented assignments.
    Word (*binary)(Runtime&, BinaryOp, bool inPlace, Word left, Word right) = nullptr;
    Word (*compare)(Runtime&, CompareOp, Word left, Word right) = nullptr;
    // `keywordNames` is empty or a tuple naming the last arguments.
    Word (*call)(Runtime&, Word callable, std::span<Word const> arguments, Word keywordNames) = nullptr;
    Word (*getAttribute)(Runtime&, Word self, Word name) = nullptr;
    // An empty `value` deletes.
    int (*setAttribute)(Runtime&, Word self, Word name, Word value) = nullptr;
    Word (*getItem)(Runtime&, Word self, Word key) = nullptr;
    // An empty `value` deletes.
    int (*setItem)(Runtime&, Word self, Word key, Word value) = nullptr;
    int (*contains)(Runtime&, Word self, Word item) = nullptr;
    Word (*iterate)(Runtime&, Word self) = nullptr;
    // The unbound marker when the iterator is exhausted.
    Word (*next)(Runtime&, Word self) = nullptr;
};

struct Type {
    Object header;
    std::string_view name;
    std::uint32_t flags = 0;
    // The built-in type this one derives from (object's is null).
    Type const* base = nullptr;
    // Null for instances that hold no references.
    TraceFunction trace = nullptr;
    TypeSlots slots;

    [[nodiscard]] constexpr bool has(std::uint32_t flag) const noexcept { return (flags & flag) != 0; }
};

// `type`, the type of every built-in type record.
extern Type const typeType;

[[nodiscard]] inline Type const* typeOf(Object const* object) noexcept { return object->type; }

}  // namespace vastrel::script::py
