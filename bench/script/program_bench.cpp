// The program benchmark: each bench/script/programs/NAME.py runs in a fresh
// interpreter with metering on (a budget of 2^60), so the figures include
// the step charge; imports find the programs' folder, then the scripts'
// standard library. compare_cpython.py runs this and times python3.11 on
// the same files.
#include "script/py/program.h"
#include "script/standard_library.h"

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

// The programs' folder first, then the scripts' standard library, as a
// script finds its modules.
class ProgramFinder final : public vastrel::script::py::ModuleFinder {
public:
    explicit ProgramFinder(std::string folder) : folder_(std::move(folder)) {}
    [[nodiscard]] bool find(std::string_view name, std::string& source, std::string& fileName) override {
        if (folder_.find(name, source, fileName)) return true;
        std::string const file = std::string(name) + ".py";
        for (vastrel::script::SourceFile const& library : vastrel::script::standardLibrarySources()) {
            if (library.path != file) continue;
            source.assign(library.text);
            fileName = file;
            return true;
        }
        return false;
    }

private:
    vastrel::script::py::FolderFinder folder_;
};

void runProgram(benchmark::State& state, fs::path const& path) {
    using namespace vastrel::script::py;
    std::string const source = readFile(path);
    ProgramFinder finder(path.parent_path().string());
    ProgramOptions options;
    options.finder = &finder;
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
