// Any bytes given as a module's source to the path the interpreter compiles
// module files through (source to compiled bytes, then the bytes loaded as
// a module's code), on a small heap and the compile budget: no crash, and
// every refusal is a syntax error (SyntaxError, IndentationError, TabError)
// whose line and column lie inside the source, or a MemoryError. What
// compiles loads, and compiling it again on a fresh heap gives the same
// bytes: compiled code must never depend on where objects lie.
#include "script/py/objects/heap.h"
#include "script/py/syntax/lexer.h"
#include "script/py/compiler/module_code.h"
#include "script/py/objects/str_object.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace vastrel::script::py;

namespace {

constexpr std::size_t kHeapBytes = 256 * 1024;
// The budget a module's compilation runs on.
constexpr std::int64_t kCompileBudget = 10'000'000;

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

struct Compiled {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    SyntaxIssue issue;
};

Compiled compileOnce(std::byte* block, std::string_view text, bool load) {
    Compiled out;
    Heap heap(block, kHeapBytes);
    InternTable interns(heap);
    Budget budget{kCompileBudget};
    out.ok = compileModuleBytes(heap, interns, budget, text, "fuzz.py", out.bytes, out.issue);
    if (!out.ok || !load) return out;
    Budget unmetered;
    Rooted<Code> code(heap);
    std::string message;
    CodeFormatOutcome const outcome = loadModuleCode(heap, interns, unmetered, out.bytes, code, message);
    if (outcome != CodeFormatOutcome::Ok && outcome != CodeFormatOutcome::NoMemory) std::abort();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto block = std::make_unique<std::byte[]>(kHeapBytes);
    Compiled const first = compileOnce(block.get(), text, true);
    if (!first.ok) {
        if (first.issue.message.empty()) std::abort();
        if (first.issue.kind != SyntaxErrorKind::Memory &&
            !insideSource(text, first.issue.line, first.issue.column))
            std::abort();
        return 0;
    }
    // A heap at another address, dirtied first: the same bytes.
    auto other = std::make_unique<std::byte[]>(kHeapBytes);
    for (std::size_t i = 0; i < kHeapBytes; ++i) other[i] = std::byte{0xA5};
    Compiled const second = compileOnce(other.get(), text, false);
    if (!second.ok || second.bytes != first.bytes) std::abort();
    return 0;
}
