#pragma once
// The compiler from the syntax tree to code objects, one per module,
// function, lambda, class body and comprehension, with every name reached
// as the symbol table says (fast locals, cells, globals or the frame's
// namespace). It covers the whole language the parser accepts: classes
// (bodies run by __build_class__, with the __class__ cell for super()),
// functions and lambdas with every kind of parameter, decorators and
// closures; comprehensions and generator expressions (each a function
// called with the first iterator), yield, yield from, assignment
// expressions; imports; assignments of every kind, starred targets
// included; if, while and for with break and continue; try with except,
// else and finally, and with statements, through a zero-cost exception
// table (return, break and continue leaving a finally block or a with run
// it on the way out); raise, assert and del; calls and displays with * and
// ** unpacking; f-strings, slices, annotations (kept as their text in
// `__annotations__`), and literals of every kind (minus folded into number
// literals, nothing else folded). An eval compiles one expression into code
// returning its value.
//
// Output depends on the tree alone: names and constants are numbered in
// order of first use, and no container ordered by address takes part, so
// the same source gives the same bytes on every build and run.

#include "script/py/syntax/ast.h"
#include "script/py/vm/budget.h"
#include "script/py/compiler/code.h"
#include "script/py/objects/rooted.h"
#include "script/py/syntax/syntax_error.h"

#include <cstddef>
#include <string_view>

namespace vastrel::script::py {

class InternTable;

struct CompileOptions {
    std::string_view fileName = "<exec>";
    // C stack bytes the compiler may use below its entry; deeper trees are
    // refused as nested too deeply.
    std::size_t stackBytes = std::size_t{2} << 20;
};

// Compiles a Module node into `out`; false with the refusal in `issue`.
[[nodiscard]] bool compileModule(Heap& heap, InternTable& interns, Budget& budget, Node const* module,
                                 CompileOptions const& options, Rooted<Code>& out, SyntaxIssue& issue);

// Compiles the Expression node of an eval (ParseMode::Expression): code
// that runs like a module's and returns the expression's value.
[[nodiscard]] bool compileExpression(Heap& heap, InternTable& interns, Budget& budget, Node const* expression,
                                     CompileOptions const& options, Rooted<Code>& out, SyntaxIssue& issue);

}  // namespace vastrel::script::py
