// The program benchmark: each bench/script/programs/NAME.py runs in a fresh
// interpreter with metering on (a budget of 2^60), so the figures include
// the step charge. compare_cpython.py runs this and times python3.11 on
// the same files.
#include "script/py/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void runProgram(benchmark::State& state, fs::path const& path) {
    using namespace vastrel::script::py;
    std::string const source = readFile(path);
    ProgramOptions options;
    options.budget = std::int64_t{1} << 60;
    options.heapBytes = std::size_t{8} << 20;
    // A program that needs a larger heap says so on its first line.
    if (std::string_view const mark = "# heap MiB: "; source.starts_with(mark))
        options.heapBytes = std::size_t{std::stoul(source.substr(mark.size()))} << 20;
    options.folder = path.parent_path().string();
    std::int64_t steps = 0;
    for (auto _ : state) {
        ProgramResult const result = vastrel::script::py::runProgram(source, path.filename().string(), options);
        if (!result.ok) {
            state.SkipWithError((result.lastLine).c_str());
            return;
        }
        steps = result.budgetUsed;
        benchmark::DoNotOptimize(result.output.data());
    }
    state.counters["instructions"] = static_cast<double>(steps);
}

int registerPrograms() {
    fs::path const folder = fs::path(VASTREL_BENCH_PROGRAMS);
    std::error_code error;
    for (auto const& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".py") continue;
        fs::path const path = entry.path();
        benchmark::RegisterBenchmark(("program/" + path.stem().string()).c_str(),
                                     [path](benchmark::State& state) { runProgram(state, path); })
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

int const registered = registerPrograms();

}  // namespace
