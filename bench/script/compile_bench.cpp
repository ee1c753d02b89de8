// Compiling and loading speed of the script interpreter: 1 MB of generated
// module-level Python (assignments, arithmetic, calls, displays, if and
// while) compiled to a code object, and its compiled bytes loaded back.
// Reports bytes of source (compiling) and of compiled code (loading) per
// second; the goals are 5 MB/s compiling and 50 MB/s loading.
#include "script/py/syntax/ast.h"
#include "script/py/compiler/code_format.h"
#include "script/py/compiler/compiler.h"
#include "script/py/objects/heap.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/str_object.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::script::py;

// Appends whole blocks until the text has reached the requested size, so the result is never
// shorter than `bytes` and overshoots it by less than one block. The block number goes into the
// names, so each block brings a new fleet variable and a new table key. The text is only parsed
// and compiled here, never run, so make_fleet, table and report need no definitions.
std::string generatedSource(std::size_t bytes) {
    std::string s = "\"Generated module.\"\n";
    for (int i = 0; s.size() < bytes; ++i) {
        // Doubled braces come out of the formatting as single ones: for i = 3 the table line reads
        // table[3] = {'a': total, 'b': fleet3, 'c': {total, 3}}.
        s += fmt::format(
            "fleet{0} = make_fleet('fleet {0}', speed={0}, ships=[{0}, -{0}, None])\n"
            "total = 0\n"
            "while total < fleet{0}.speed * 2 ** 3 // 7 - (total % 5):\n"
            "    if fleet{0}.fuel > {0} and not fleet{0}.damaged or total in (1, 2, 3):\n"
            "        total += fleet{0}.ships[0]\n"
            "    elif 0 < total <= 10:\n"
            "        continue\n"
            "    else:\n"
            "        break\n"
            "table[{0}] = {{'a': total, 'b': fleet{0}, 'c': {{total, {0}}}}}\n"
            "report(table[{0}], fleet{0}.name if total else 'empty')\n\n",
            i);
    }
    return s;
}

// Member order matters: the heap works in memory owned by `block`, and the intern table is built
// on the heap. Construction follows the declarations and destruction reverses them, so the memory
// is there before its users and outlasts them.
struct Compiled {
    explicit Compiled(std::size_t heapBytes)
        : block(std::make_unique<std::byte[]>(heapBytes)), heap(block.get(), heapBytes), interns(heap) {}
    std::unique_ptr<std::byte[]> block;
    Heap heap;
    InternTable interns;
    Budget budget;
};

void BM_CompileGeneratedSource(benchmark::State& state) {
    std::string const source = generatedSource(1u << 20);
    Compiled c(std::size_t{256} << 20);
    AstArena arena(c.heap);
    SyntaxIssue issue;
    // Parsed once before the loop, so only compiling is timed. Every round compiles this same
    // tree, so the arena and its heap must last until the loop is over.
    Node* tree = parse(arena, source, {}, issue);
    if (tree == nullptr) {
        state.SkipWithError(issue.message.c_str());
        return;
    }
    for (auto _ : state) {
        Rooted<Code> code(c.heap);
        if (!compileModule(c.heap, c.interns, c.budget, tree, {}, code, issue)) {
            state.SkipWithError(issue.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(code.get());
        // Assigned, not added up, so the counter shows the instructions of one compiled module
        // however many rounds are run.
        state.counters["instructions"] = code->instructionCount;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_CompileGeneratedSource)->Unit(benchmark::kMillisecond);

void BM_LoadCompiledCode(benchmark::State& state) {
    std::string const source = generatedSource(1u << 20);
    // Declared outside the inner scope so that the written code outlives the heap it was compiled
    // on. That scope releases the 256 MiB heap before the loading heap is made.
    std::vector<std::uint8_t> bytes;
    {
        Compiled c(std::size_t{256} << 20);
        AstArena arena(c.heap);
        SyntaxIssue issue;
        Node* tree = parse(arena, source, {}, issue);
        Rooted<Code> code(c.heap);
        std::string message;
        // The order of the tests matters: a failed parse stops before the compiler is given a null
        // tree, and the code is written out only once compiling has filled it in.
        if (tree == nullptr || !compileModule(c.heap, c.interns, c.budget, tree, {}, code, issue) ||
            writeCode(code.get(), bytes, message) != CodeFormatOutcome::Ok) {
            state.SkipWithError("could not compile the generated source");
            return;
        }
    }
    // A heap and intern table of their own, so loading starts without the names interned while
    // compiling. All the rounds then share them.
    Compiled c(std::size_t{64} << 20);
    for (auto _ : state) {
        Rooted<Code> code(c.heap);
        std::string message;
        if (loadCode(c.heap, c.interns, c.budget, bytes, code, message) != CodeFormatOutcome::Ok) {
            state.SkipWithError(message.c_str());
            break;
        }
        benchmark::DoNotOptimize(code.get());
    }
    state.counters["compiled_KiB"] = static_cast<double>(bytes.size()) / 1024;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadCompiledCode)->Unit(benchmark::kMillisecond);

}  // namespace
