#pragma once
// The syntax tree the parser builds, in the shape of CPython's `ast` module
// so that one dump compares with the other. Every node is the same record
// (a kind, its positions, four child slots, four lists, a text, a number);
// the schema table in ast_dump.cpp says which slot holds which field of
// each kind (the defaults of `arguments` sit in a ListHolder in slot c). Nodes
// live in an AstArena whose chunks come from the interpreter heap, so the
// tree of a script is bounded by the heap like everything else it makes.

#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

enum class NodeKind : std::uint8_t {
    // modules
    Module,
    Expression,
    // statements
    FunctionDef,
    ClassDef,
    Return,
    Delete,
    Assign,
    AugAssign,
    AnnAssign,
    For,
    While,
    If,
    With,
    Raise,
    Try,
    Assert,
    Import,
    ImportFrom,
    Global,
    Nonlocal,
    Expr,
    Pass,
    Break,
    Continue,
    // expressions
    BoolOp,
    NamedExpr,
    BinOp,
    UnaryOp,
    Lambda,
    IfExp,
    Dict,
    Set,
    ListComp,
    SetComp,
    DictComp,
    GeneratorExp,
    Yield,
    YieldFrom,
    Compare,
    Call,
    FormattedValue,
    JoinedStr,
    Constant,
    Attribute,
    Subscript,
    Starred,
    Name,
    List,
    Tuple,
    Slice,
    // helpers
    Comprehension,
    ExceptHandler,
    Arguments,
    Arg,
    Keyword,
    Alias,
    WithItem,
    Identifier,  // one name of a Global or Nonlocal (text)
    ListHolder,  // a fifth list of its owner, in its l1 (the defaults of arguments)
    CmpOpItem,   // one operator of a Compare (op)
    Count
};

enum class Ctx : std::uint8_t { Load, Store, Del };

// BinOp and AugAssign operators, in the order of their names in ast.cpp.
enum class AstOp : std::uint8_t { Add, Sub, Mult, MatMult, Div, Mod, Pow, LShift, RShift, BitOr, BitXor, BitAnd, FloorDiv };
enum class AstBoolOp : std::uint8_t { And, Or };
enum class AstUnaryOp : std::uint8_t { Invert, Not, UAdd, USub };
enum class AstCmpOp : std::uint8_t { Eq, NotEq, Lt, LtE, Gt, GtE, Is, IsNot, In, NotIn };

// What a Constant holds: `text` carries big integers (decimal digits, or
// "0x" and hexadecimal ones for the power-of-two bases),
// strings (UTF-8) and bytes; `number` small integers; `real` floats.
enum class ConstKind : std::uint8_t { None, True, False, Ellipsis, Int, BigInt, Float, Str, Bytes };

struct Node;

struct NodeList {
    Node** items = nullptr;
    std::uint32_t size = 0;

    [[nodiscard]] Node* operator[](std::size_t i) const noexcept { return items[i]; }
    [[nodiscard]] Node** begin() const noexcept { return items; }
    [[nodiscard]] Node** end() const noexcept { return items + size; }
};

namespace node_flags {
inline constexpr std::uint8_t kParenthesized = 1u << 0;  // written inside its own parentheses
inline constexpr std::uint8_t kUnicodePrefix = 1u << 1;  // a string constant with the u prefix
}  // namespace node_flags

struct Node {
    NodeKind kind;
    std::uint8_t op = 0;  // Ctx, an operator or a ConstKind, by kind
    std::uint8_t flags = 0;
    std::uint32_t line = 0, col = 0, endLine = 0, endCol = 0;  // lines from 1, columns in bytes from 0
    // With kParenthesized: the span of the outermost parentheses, which the
    // enclosing node's span takes in.
    std::uint32_t outerLine = 0, outerCol = 0, outerEndLine = 0, outerEndCol = 0;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    NodeList l1, l2, l3, l4;
    std::string_view text;
    union {
        std::int64_t number = 0;
        double real;  // of a float Constant
    };

    [[nodiscard]] Ctx ctx() const noexcept { return static_cast<Ctx>(op); }
    [[nodiscard]] ConstKind constKind() const noexcept { return static_cast<ConstKind>(op); }
};

// Bump allocation in chunks taken from the heap. The chunks are chained
// through a traced word, and the newest is rooted, so a collection during
// parsing keeps the whole tree. Failure is a null pointer (MemoryError).
class AstArena {
public:
    explicit AstArena(Heap& heap) noexcept : heap_(heap), newest_(heap) {}
    AstArena(AstArena const&) = delete;
    AstArena& operator=(AstArena const&) = delete;

    [[nodiscard]] void* allocate(std::size_t bytes) noexcept;
    [[nodiscard]] Node* newNode(NodeKind kind) noexcept;
    [[nodiscard]] Node** newList(std::size_t count) noexcept;
    // A copy of the text in the arena; null data only when it failed.
    [[nodiscard]] bool copyText(std::string_view text, std::string_view& out) noexcept;

    [[nodiscard]] Heap& heap() noexcept { return heap_; }
    [[nodiscard]] std::size_t bytesTaken() const noexcept { return taken_; }

private:
    Heap& heap_;
    Rooted<Object> newest_;
    std::byte* next_ = nullptr;
    std::byte* limit_ = nullptr;
    std::size_t taken_ = 0;
};

// The name CPython gives the kind ("FunctionDef", "arguments", ...).
[[nodiscard]] std::string_view nodeKindName(NodeKind kind) noexcept;

}  // namespace vastrel::script::py
