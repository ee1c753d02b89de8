// Any bytes given to the lexer and parser, as a module and as an
// expression, on a small heap: no crash, and every refusal is a syntax
// error pointing inside the source, or a MemoryError.
#include "script/py/annotation_text.h"
#include "script/py/ast.h"
#include "script/py/ast_dump.h"
#include "script/py/heap.h"
#include "script/py/lexer.h"
#include "script/py/parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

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
                if (mode == ParseMode::Expression) (void)annotationText(tree->a);
                continue;
            }
        }
        if (issue.message.empty()) std::abort();
        if (issue.kind != SyntaxErrorKind::Memory && !insideSource(text, issue.line, issue.column)) std::abort();
    }
    return 0;
}
