// Any bytes given to the lexer and parser, as a module and as an
// expression, on a small heap: no crash, and every refusal is a syntax
// error pointing inside the source, or a MemoryError. A module that parses
// goes on through the compiler; what compiles is sound, and written, loaded
// and written again it gives the same bytes.
#include "script/py/syntax/annotation_text.h"
#include "script/py/syntax/ast.h"
#include "script/py/syntax/ast_dump.h"
#include "script/py/compiler/code_format.h"
#include "script/py/compiler/compiler.h"
#include "script/py/objects/heap.h"
#include "script/py/syntax/lexer.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/str_object.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace vastrel::script::py;

namespace {

// Whether (line, column) lies in the text, or just past the end of a line
// or of the text, where errors about what is missing point.
bool insideSource(std::string_view text, std::uint32_t line, std::uint32_t column) {
    if (line < 1 || column < 1) return false;
    std::size_t const start = lineStartOffset(text, line);
    if (start == std::string_view::npos) return false;
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t points = 0;
    for (std::size_t i = start; i < end; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++points;
    return column <= points + 2;
}

void compileAndRoundTrip(Heap& heap, Node const* tree) {
    InternTable interns(heap);
    Budget budget;
    SyntaxIssue issue;
    Rooted<Code> code(heap);
    if (!compileModule(heap, interns, budget, tree, CompileOptions{}, code, issue)) {
        if (issue.message.empty()) std::abort();
        return;
    }
    if (!verifyCode(code.get()).empty()) std::abort();
    std::vector<std::uint8_t> first, second;
    std::string message;
    if (writeCode(code.get(), first, message) != CodeFormatOutcome::Ok) std::abort();
    Rooted<Code> loaded(heap);
    CodeFormatOutcome const outcome = loadCode(heap, interns, budget, first, loaded, message);
    if (outcome == CodeFormatOutcome::NoMemory) return;
    if (outcome != CodeFormatOutcome::Ok) std::abort();
    if (writeCode(loaded.get(), second, message) != CodeFormatOutcome::Ok || first != second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    constexpr std::size_t kHeapBytes = 256 * 1024;
    auto block = std::make_unique<std::byte[]>(kHeapBytes);
    for (ParseMode mode : {ParseMode::Module, ParseMode::Expression}) {
        Heap heap(block.get(), kHeapBytes);
        SyntaxIssue issue;
        {
            AstArena arena(heap);
            ParseOptions options;
            options.mode = mode;
            Node* tree = parse(arena, text, options, issue);
            if (tree != nullptr) {
                heap.collect();
                (void)dumpAst(tree);
                if (mode == ParseMode::Module) compileAndRoundTrip(heap, tree);
                if (mode == ParseMode::Expression) (void)annotationText(tree->a);
                continue;
            }
        }
        if (issue.message.empty()) std::abort();
        if (issue.kind != SyntaxErrorKind::Memory && !insideSource(text, issue.line, issue.column)) std::abort();
    }
    return 0;
}
