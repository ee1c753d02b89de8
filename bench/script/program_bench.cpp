// The program benchmark: each bench/script/programs/NAME.py is imported as
// the module NAME through Interpreter::run in a fresh interpreter with
// metering on (a budget of 2^60), so the figures include the step charge.
// The compiled-module cache keeps the module's code after the first round,
// as CPython's timing in compare_cpython.py leaves out compiling too.
//
// The same program times the longest single instructions on a 64 MiB heap
// (a search of a list that fills the heap, comparing two such lists,
// repeating a text into most of the heap, exec of a large text): none of
// them takes a charge of its own beyond the table, so what bounds them is
// the heap, and these figures show how far.
#include "script/interpreter.h"
#include "script/package.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vastrel::script::Interpreter;

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Interpreter> makeInterpreter(std::uint64_t heapBytes, benchmark::State& state) {
    Interpreter::Options options;
    options.heapBytes = heapBytes;
    options.budget = std::int64_t{1} << 60;
    options.maxCallDepth = 1000;
    auto created = Interpreter::create(options);
    if (!created.ok()) {
        state.SkipWithError(created.error().text().c_str());
        return std::nullopt;
    }
    Interpreter python = std::move(created).value();
    // The package as a host gives it to its scripts, so programs that use
    // vastrel.rng or the record helpers time the carried files.
    if (auto added = vastrel::script::addPackage(python); !added.ok()) {
        state.SkipWithError(added.error().text().c_str());
        return std::nullopt;
    }
    return std::optional<Interpreter>(std::move(python));
}

void runProgram(benchmark::State& state, fs::path const& path) {
    std::string const source = readFile(path);
    std::uint64_t heapBytes = std::uint64_t{8} << 20;
    // A program that needs a larger heap says so on its first line.
    if (std::string_view const mark = "# heap MiB: "; source.starts_with(mark))
        heapBytes = std::uint64_t{std::stoul(source.substr(mark.size()))} << 20;
    std::string const module = path.stem().string();
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Interpreter> python = makeInterpreter(heapBytes, state);
        if (!python) return;
        if (auto added = python->addModule(path.filename().string(), source); !added.ok()) {
            state.SkipWithError(added.error().text().c_str());
            return;
        }
        state.ResumeTiming();
        auto ran = python->run(module, -1);
        state.PauseTiming();
        if (!ran.ok()) {
            state.SkipWithError(ran.error().text().c_str());
            return;
        }
        steps = python->lastCallCost();
        python.reset();
        state.ResumeTiming();
    }
    state.counters["instructions"] = static_cast<double>(steps);
}

int registerPrograms() {
    fs::path const folder = fs::path(VASTREL_BENCH_PROGRAMS);
    std::vector<fs::path> found;
    std::error_code error;
    for (auto const& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".py") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    for (fs::path const& path : found)
        benchmark::RegisterBenchmark(("program/" + path.stem().string()).c_str(),
                                     [path](benchmark::State& state) { runProgram(state, path); })
            ->Unit(benchmark::kMillisecond);
    return 0;
}

int const registered = registerPrograms();

// One instruction's worth of work on a 64 MiB heap: `setup` runs once in
// the main namespace, then each round calls longest.probe(), whose body is
// the one long instruction and a return. The budget counter reports what
// the call paid: a handful of units, whatever the size of the data.
void longestInstruction(benchmark::State& state, std::string const& setup, std::string const& probe) {
    std::optional<Interpreter> python = makeInterpreter(std::uint64_t{64} << 20, state);
    if (!python) return;
    if (auto added = python->addModule("longest.py", setup + "def probe():\n    return " + probe + "\n"); !added.ok()) {
        state.SkipWithError(added.error().text().c_str());
        return;
    }
    if (auto ran = python->run("longest", -1); !ran.ok()) {
        state.SkipWithError(ran.error().text().c_str());
        return;
    }
    std::int64_t cost = 0;
    for (auto _ : state) {
        auto result = python->call("longest", "probe", {}, -1);
        if (!result.ok()) {
            state.SkipWithError(result.error().text().c_str());
            return;
        }
        cost = python->lastCallCost();
    }
    state.counters["call_cost"] = static_cast<double>(cost);
    state.counters["heap_MiB"] = static_cast<double>(python->heapUsed()) / (1 << 20);
}

void BM_LongestSearchOfAFullHeapList(benchmark::State& state) {
    // Seven million words: 56 MiB of the 64.
    longestInstruction(state, "L = [0] * (7 * 2**20)\n", "-1 in L");
}
BENCHMARK(BM_LongestSearchOfAFullHeapList)->Unit(benchmark::kMillisecond);

void BM_LongestComparisonOfTwoHalfHeapLists(benchmark::State& state) {
    longestInstruction(state, "A = [0] * (7 * 2**19)\nB = [0] * (7 * 2**19)\n", "A == B");
}
BENCHMARK(BM_LongestComparisonOfTwoHalfHeapLists)->Unit(benchmark::kMillisecond);

void BM_LongestRepeatOfAText(benchmark::State& state) {
    // 48 MiB made and dropped again every round.
    longestInstruction(state, "S = 'ab'\nN = 24 * 2**20\n", "len(S * N)");
}
BENCHMARK(BM_LongestRepeatOfAText)->Unit(benchmark::kMillisecond);

void BM_LongestExecOfALargeText(benchmark::State& state) {
    // 600 kB of statements, compiled and run by one exec: the tree and
    // the code take most of the heap.
    longestInstruction(state, "T = 'x = 1\\n' * 100000\n", "exec(T, {})");
}
BENCHMARK(BM_LongestExecOfALargeText)->Unit(benchmark::kMillisecond);

}  // namespace
