#pragma once
// The compiler from the syntax tree to code objects, one per module,
// function and lambda, with every name reached as the symbol table says
// (fast locals, cells, globals or the frame's namespace). It covers so far:
// classes (bodies run by __build_class__, with the __class__ cell for
// super()), functions and lambdas with defaults, keyword-only and positional-only
// parameters, decorators and closures; comprehensions and generator
// expressions (each a function called with the first iterator), yield,
// assignment expressions; import statements; expressions, assignments (to names, attributes, items and
// unpacked tuples and lists), augmented assignments, del, if, while and for
// with break and continue, try with except, else and finally (return,
// break and continue leaving a finally block run it on the way out), with
// statements, raise and assert, calls with positional and
// keyword arguments, * and ** unpacking in calls and displays and
// starred assignment targets, f-strings, slices, annotations (kept as their text in
// `__annotations__`), and the displays of tuples, lists, sets and dicts. Anything else is refused with a SyntaxError-shaped issue
// naming the construct, so nothing is silently miscompiled.
//
// Output depends on the tree alone: names and constants are numbered in
// order of first use, and no container ordered by address takes part, so
// the same source gives the same bytes on every build and run.

#include "script/py/ast.h"
#include "script/py/budget.h"
#include "script/py/code.h"
#include "script/py/rooted.h"
#include "script/py/syntax_error.h"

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

}  // namespace vastrel::script::py
