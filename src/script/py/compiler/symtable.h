#pragma once
// Symbol tables: which names each scope of a module binds, and whether a
// name read in a scope is local to it, global (declared or not), free (a
// variable of an enclosing function) or a cell (a local that inner scopes
// read). Class bodies do not lend their names to their methods; a method
// that names `super` or `__class__` reads the class's `__class__` cell.
// Comprehensions and lambdas are scopes of their own. Scope errors come
// back with CPython's messages and positions.
//
// Scopes and names are kept in the order the tree gives them, so the
// tables are the same on every build and run.

#include "script/py/syntax/ast.h"
#include "script/py/syntax/syntax_error.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py {

enum class ScopeKind : std::uint8_t { Module, Function, Class };

enum class NameScope : std::uint8_t { Local, GlobalExplicit, GlobalImplicit, Free, Cell };

namespace symbol_flags {
inline constexpr std::uint32_t kGlobal = 1u << 0;     // named in a global statement
inline constexpr std::uint32_t kLocal = 1u << 1;      // assigned, deleted, defined
inline constexpr std::uint32_t kParameter = 1u << 2;
inline constexpr std::uint32_t kNonlocal = 1u << 3;   // named in a nonlocal statement
inline constexpr std::uint32_t kUsed = 1u << 4;
inline constexpr std::uint32_t kFreeClass = 1u << 5;  // a class name that a method also reads from outside
inline constexpr std::uint32_t kImported = 1u << 6;
inline constexpr std::uint32_t kAnnotated = 1u << 7;
inline constexpr std::uint32_t kComprehensionIteration = 1u << 8;
inline constexpr std::uint32_t kBound = kLocal | kParameter | kImported;
}  // namespace symbol_flags

struct Symbol {
    std::string name;
    std::uint32_t flags = 0;
    NameScope scope = NameScope::GlobalImplicit;
};

struct Scope {
    ScopeKind kind = ScopeKind::Module;
    std::string name;  // "top", a function or class name, "lambda", "listcomp", ...
    std::uint32_t line = 0;
    Node const* node = nullptr;
    std::size_t parent = 0;
    bool comprehension = false;
    bool needsClassCell = false;  // a class whose methods read __class__
    std::vector<Symbol> symbols;  // in order of first mention
    std::map<std::string, std::size_t, std::less<>> index;
    std::vector<std::size_t> children;
    // Where the first global or nonlocal statement naming each name stands.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>, std::less<>> directives;

    [[nodiscard]] Symbol const* find(std::string_view name) const;
};

struct SymbolTable {
    std::vector<Scope> scopes;  // the module's scope first, then depth first in source order
    // Lookup only: never walked, so the order of addresses cannot leak
    // into anything built from the table.
    std::map<Node const*, std::size_t> byNode;

    // The scope a FunctionDef, ClassDef, Lambda or comprehension opens.
    [[nodiscard]] Scope const* scopeOf(Node const* node) const;
};

// Builds the table of a Module node (or the Expression node of an eval); false with the error in `issue`.
[[nodiscard]] bool buildSymbolTable(Node const* module, std::string_view fileName, SymbolTable& table,
                                    SyntaxIssue& issue);

// The table as text, one line per scope and per name (names in byte
// order), for tests: "function f 3" then "  x cell parameter".
[[nodiscard]] std::string dumpSymbolTable(SymbolTable const& table);

}  // namespace vastrel::script::py
