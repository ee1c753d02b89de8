// Parsing speed of the script interpreter: 5 MB of generated Python (classes,
// functions, loops, calls, literals and f-strings) lexed and parsed into a
// syntax tree on the heap. Reports bytes per second; the goal is at least
// 20 MB/s.
#include "script/py/syntax/ast.h"
#include "script/py/objects/heap.h"
#include "script/py/syntax/parser.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

using namespace vastrel::script::py;

// Repeats one class template until the source reaches the wanted size, then times parsing it. The
// text and the heap's memory block are made once, outside the timed loop. Each iteration puts a
// fresh Heap and AstArena over that same block, so trees do not pile up from round to round. A
// null tree ends the benchmark with the parser's own message.
std::string generatedSource(std::size_t bytes) {
    // Python wants the __future__ import ahead of other statements, so the imports stand outside
    // the repeated part.
    std::string s = "from __future__ import annotations\nimport math\n\n";
    // The size is tested before a class is added, so the text ends on a whole class and may run
    // past the request by less than one class.
    for (int i = 0; s.size() < bytes; ++i) {
        // Doubled braces come out as single ones, for the dict and the f-string fields. With i =
        // 26 the class is Fleet26, its speed 26 and the hexadecimal literal 0x1a.
        s += fmt::format(
            "class Fleet{0}(Base, metaclass=Meta):\n"
            "    speed: int = {0}\n"
            "    ships: list[Ship] = []\n\n"
            "    def move(self, target: Planet, *, fast: bool = False) -> tuple[int, int] | None:\n"
            "        \"\"\"Moves the fleet toward a planet.\"\"\"\n"
            "        total = 0\n"
            "        for index, ship in enumerate(self.ships):\n"
            "            if ship.fuel > {0} and not ship.damaged or fast:\n"
            "                total += ship.speed * 2 ** index // 3 - (index % 7)\n"
            "            elif ship.name in ('scout', \"frigate\"):\n"
            "                continue\n"
            "        values = [x * x for x in range(total) if x % 2 == 0]\n"
            "        table = {{'a': 1, 'b': 2.5e-3, 'c': 0x{0:x}}}\n"
            "        try:\n"
            "            result = math.floor(total / len(values))\n"
            "        except ZeroDivisionError as error:\n"
            "            raise ValueError(f\"no ships in fleet {{self.name!r}}: {{error}}\") from error\n"
            "        return (result, table['a']) if result else None\n\n\n",
            i);
    }
    return s;
}

void BM_ParseGeneratedSource(benchmark::State& state) {
    std::string const source = generatedSource(5u << 20);
    std::size_t const heapBytes = std::size_t{256} << 20;
    // make_unique zeroes the array, so the 256 MiB are written once before timing begins.
    auto block = std::make_unique<std::byte[]>(heapBytes);
    for (auto _ : state) {
        // Setting up and tearing down the heap and arena is part of the timed work. The arena is
        // declared after the heap it uses, so it is destroyed first.
        Heap heap(block.get(), heapBytes);
        AstArena arena(heap);
        SyntaxIssue issue;
        Node* tree = parse(arena, source, {}, issue);
        if (tree == nullptr) {
            state.SkipWithError(issue.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(tree);
        // Read inside the loop because the arena ends with the iteration; the source is the same
        // each time, so overwriting the counter loses nothing.
        state.counters["tree_MiB"] = static_cast<double>(arena.bytesTaken()) / (1 << 20);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_ParseGeneratedSource)->Unit(benchmark::kMillisecond);

}  // namespace
