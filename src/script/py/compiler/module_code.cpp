// Compiling a module to bytes and loading them back.
#include "script/py/compiler/module_code.h"

#include "script/py/syntax/ast.h"
#include "script/py/compiler/compiler.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py {

bool compileModuleBytes(Heap& heap, InternTable& interns, Budget& budget, std::string_view source,
                        std::string_view path, std::vector<std::uint8_t>& out, SyntaxIssue& issue) {
    Rooted<Code> code(heap);
    {
        AstArena arena(heap);
        Node* tree = parse(arena, source, ParseOptions{path}, issue);
        if (tree == nullptr) return false;
        if (!compileModule(heap, interns, budget, tree, CompileOptions{path}, code, issue)) return false;
    }
    std::string message;
    if (writeCode(code.get(), out, message) != CodeFormatOutcome::Ok) {
        // The compiler makes only constants the format holds.
        issue.kind = SyntaxErrorKind::Syntax;
        issue.message = message;
        issue.fileName = std::string(path);
        return false;
    }
    return true;
}

CodeFormatOutcome loadModuleCode(Heap& heap, InternTable& interns, Budget& budget,
                                 std::span<std::uint8_t const> bytes, Rooted<Code>& out, std::string& message) {
    Rooted<Code> code(heap);
    CodeFormatOutcome const outcome = loadCode(heap, interns, budget, bytes, code, message);
    out.set(nullptr);
    if (outcome != CodeFormatOutcome::Ok) return outcome;
    Code const* c = code.get();
    if (c->argCount != 0 || c->keywordOnlyCount != 0 || c->flags != 0 || asTuple(c->cellvars)->length != 0 ||
        asTuple(c->freevars)->length != 0) {
        message = "bad compiled code: the code is not a module's";
        return CodeFormatOutcome::Malformed;
    }
    out.set(code.get());
    return CodeFormatOutcome::Ok;
}

}  // namespace vastrel::script::py
