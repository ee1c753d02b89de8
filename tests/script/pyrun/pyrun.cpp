// vastrel-pyrun: runs one Python file in the embedded interpreter, for
// tests and for trying the interpreter by hand.
//
//   vastrel-pyrun FILE [--budget N] [--heap BYTES] [--depth N] [--path DIR]... [--module] [--report]
//   vastrel-pyrun --tests FILE [--budget N] [--heap BYTES] [--depth N] [--path DIR]...
//   vastrel-pyrun FILE --golden
//   vastrel-pyrun --texts-digest
//
// Prints what the program prints, and on an uncaught exception its
// traceback (on standard error); --report adds the budget used and the
// files of the folder the interpreter would not take as module files. The
// interpreter is made as the engine makes one, with the .py files of the
// file's folder (and of its package folders) added as module files, then
// those of each --path folder, also at the top level; the file's text runs
// in the main namespace as __main__, or with --module is imported as the
// module its name gives. Exit 0, 1 on a Python error, 2 on bad usage.
// --tests runs a file of the package's tests: every test_ function, each
// with a budget of its own (--budget, 100 million bytecodes by default),
// one "PASS name", "SKIP name: reason" or "FAIL name: text" line each,
// exit 1 on any failure;
// its tests may read the JSON files under tests/data/ with _fixtures.load.
// --golden runs the file as the golden suite does and prints
// its record (what NAME.golden holds), then "== heap N" on standard error;
// run it in the file's folder. --texts-digest prints the digest of the Python texts built into
// the program, so that tests can compare the programs' copies.
#include "core/standard_streams.h"
#include "program_runner.h"
#include "test_file_runner.h"

#include "script/package.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Enough for any of the package's tests; a runaway loop stops within seconds.
constexpr std::int64_t kTestBudget = 100'000'000;

int usage(std::string_view problem) {
    std::fprintf(stderr,
                 "vastrel-pyrun: %.*s\nusage: vastrel-pyrun FILE [--budget N] [--heap BYTES] [--depth N] [--path DIR]... "
                 "[--module] [--report] [--golden]\n       vastrel-pyrun --tests FILE [--budget N] [--heap BYTES] "
                 "[--depth N] [--path DIR]...\n",
                 static_cast<int>(problem.size()), problem.data());
    return 2;
}

template <typename T>
bool number(char const* text, T& out) {
    std::string_view const s(text);
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    using namespace vastrel::script::pyrun;
    if (argc == 2 && std::string_view(argv[1]) == "--texts-digest") {
        std::printf("%016llx\n", static_cast<unsigned long long>(vastrel::script::embeddedTextsDigest()));
        return 0;
    }
    RunOptions options;
    std::string file;
    bool report = false;
    bool golden = false;
    bool tests = false;
    std::int64_t budget = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a(argv[i]);
        bool const valued = a == "--budget" || a == "--heap" || a == "--depth" || a == "--path" || a == "--tests";
        if (valued && i + 1 >= argc) return usage(std::string(a) + " needs a value");
        if (a == "--budget") {
            if (!number(argv[++i], budget)) return usage("--budget needs a positive number");
        } else if (a == "--path") {
            options.paths.emplace_back(argv[++i]);
        } else if (a == "--tests") {
            if (!file.empty()) return usage("--tests names the file itself");
            tests = true;
            file = argv[++i];
        } else if (a == "--heap") {
            if (!number(argv[++i], options.heapBytes) || options.heapBytes < 65536)
                return usage("--heap needs a number of bytes from 65536");
        } else if (a == "--depth") {
            if (!number(argv[++i], options.maxDepth)) return usage("--depth needs a positive number");
        } else if (a == "--module") {
            options.asModule = true;
        } else if (a == "--report") {
            report = true;
        } else if (a == "--golden") {
            golden = true;
        } else if (a.starts_with("--") || !file.empty()) {
            return usage(std::string("unexpected argument ") + std::string(a));
        } else {
            file = a;
        }
    }
    if (file.empty()) return usage("no file given");
    if (tests && (golden || report || options.asModule)) return usage("--tests runs alone");
    if (golden && !options.paths.empty()) return usage("--golden runs without --path");
    std::size_t const slash = file.rfind('/');
    options.folder = slash == std::string::npos ? "." : file.substr(0, slash);
    if (tests) {
        if (!std::filesystem::is_regular_file(file)) return usage("cannot read " + file);
        TestFileRun const run = runTestFile(file, options, budget > 0 ? budget : kTestBudget, VASTREL_TEST_DATA);
        std::fwrite(run.diagnostics.data(), 1, run.diagnostics.size(), stderr);
        std::fwrite(run.report.data(), 1, run.report.size(), stdout);
        return run.status;
    }
    if (budget > 0) options.budget = budget;
    std::ifstream in(file, std::ios::binary);
    if (!in) return usage("cannot read " + file);
    std::string const source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (golden) {
        RunResult const result = runGoldenProgram(source, file, goldenOptions(options.folder));
        if (!result.started) {
            std::fprintf(stderr, "vastrel-pyrun: %s\n", result.startError.c_str());
            return 1;
        }
        std::string const record = goldenRecord(result);
        std::fwrite(record.data(), 1, record.size(), stdout);
        std::fprintf(stderr, "== heap %zu\n", result.heapUsed);
        return 0;
    }

    RunResult const result = runProgramFile(source, file, options);
    if (!result.started) {
        std::fprintf(stderr, "vastrel-pyrun: %s\n", result.startError.c_str());
        return 1;
    }
    std::fwrite(result.output.data(), 1, result.output.size(), stdout);
    std::fflush(stdout);
    if (!result.ok) std::fwrite(result.traceback.data(), 1, result.traceback.size(), stderr);
    if (report) {
        std::fprintf(stderr, "budget used: %lld\nheap used: %zu\n", static_cast<long long>(result.budgetUsed),
                     result.heapUsed);
        for (std::string const& refusal : result.refused) std::fprintf(stderr, "not added: %s\n", refusal.c_str());
    }
    return result.ok ? 0 : 1;
}
