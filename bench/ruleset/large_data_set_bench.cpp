// Loading a data set ten times the size of the sample: every record of every
// file repeated, the copies renamed so that names stay unique. The goal is a
// full-size data set in at most 10 ms on one core, and a peak memory of at
// most three times the files' size (measured apart, on a large
// Components.txt); this shows how the load grows with the records.

#include "ruleset/load.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vastrel::ruleset;

fs::path const kClassicData = fs::path(VASTREL_TEST_DATA) / "classic" / "Data";
constexpr int kCopies = 10;

std::string readAll(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The copy number appended to the value of every "Name :=" line.
std::string renamed(std::string_view section, int copy) {
    std::string out;
    std::size_t start = 0;
    while (start < section.size()) {
        std::size_t end = section.find('\n', start);
        end = end == std::string_view::npos ? section.size() : end + 1;
        std::string line(section.substr(start, end - start));
        if (copy > 1 && line.rfind("Name :=", 0) == 0) {
            std::size_t const cut = line.find_last_not_of("\r\n") + 1;
            line.insert(cut, " " + std::to_string(copy));
        }
        out += line;
        start = end;
    }
    return out;
}

// The sample's records repeated `kCopies` times between one "*BEGIN*" and
// "*END*"; plain name lists repeated whole.
std::string enlarged(std::string const& text) {
    std::size_t const begin = text.find("*BEGIN*");
    std::size_t const end = text.rfind("*END*");
    if (begin == std::string::npos || end == std::string::npos) {
        std::string out;
        for (int copy = 0; copy < kCopies; ++copy) out += text;
        return out;
    }
    std::size_t const body = text.find('\n', begin) + 1;
    std::string_view const section(text.data() + body, end - body);
    std::string out = text.substr(0, body);
    for (int copy = 1; copy <= kCopies; ++copy) out += renamed(section, copy);
    return out + text.substr(end);
}

class LargeDataSet {
public:
    LargeDataSet() : folder_(fs::temp_directory_path() / ("vastrel-bench-large-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        for (fs::directory_entry const& entry : fs::directory_iterator(kClassicData)) {
            std::ofstream out(folder_ / entry.path().filename(), std::ios::binary);
            out << enlarged(readAll(entry.path()));
        }
    }
    LargeDataSet(LargeDataSet const&) = delete;
    LargeDataSet& operator=(LargeDataSet const&) = delete;
    ~LargeDataSet() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    [[nodiscard]] fs::path const& folder() const { return folder_; }

private:
    fs::path folder_;
};

void BM_LoadLargeDataSet(benchmark::State& state) {
    LargeDataSet const large;
    LoadResult const check = loadRuleset(large.folder());
    if (!check.ruleset || !check.problems.errors.empty()) {
        state.SkipWithError(check.problems.errors.empty() ? "no ruleset" : check.problems.errors.front().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(loadRuleset(large.folder()));
    state.counters["components"] = static_cast<double>(check.ruleset->components.size());
}
BENCHMARK(BM_LoadLargeDataSet)->Unit(benchmark::kMillisecond);

}  // namespace
