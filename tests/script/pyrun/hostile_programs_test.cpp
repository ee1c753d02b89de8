// Programs a hostile mod author might write, each run by vastrel-pyrun in a
// process of its own on a 64 MiB heap: each must end with its Python error
// (or its output) within its budget, and the process's peak memory must
// stay within the heap and 32 MiB more than a program that does nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The child gets this figure as --heap and the test adds it to the peak it allows, so both must
// come from the one constant.
constexpr std::int64_t kHeapBytes = std::int64_t{64} << 20;
constexpr std::int64_t kRoomBytes = std::int64_t{32} << 20;
// A safety net, not the check: a program that runs away is stopped long
// before it could take the machine's memory or the suite's time.
constexpr std::int64_t kKillBytes = std::int64_t{512} << 20;
constexpr auto kKillAfter = std::chrono::seconds(60);

struct Row {
    // Serves as the test's name and as the folder its program is written to, so it must be unique
    // and hold only letters, digits and underscores.
    char const* name;
    char const* source;
    // Handed to the child as --budget. Rows that expect kBudget set it low enough to run out; most
    // others set it high, so that another error or a normal end comes first.
    std::int64_t budget;
    // The traceback's last line begins with this; empty: the program ends
    // without an error, having printed `output`.
    char const* error;
    // Compared only when `error` is empty; a row that expects an error leaves it at the default.
    char const* output = "";
};

constexpr char kBudget[] = "BudgetExceeded: the script used up its budget of bytecodes";

Row const kRows[] = {
    // Format widths and precisions past the heap, and texts built beside it.
    {"width_format", "'{:20000000000}'.format(1)\n", 1'000'000'000, "MemoryError"},
    {"width_fstring", "f'{1:{20000000000}}'\n", 1'000'000'000, "MemoryError"},
    {"width_float", "format(1.5, '20000000000.3f')\n", 1'000'000'000, "MemoryError"},
    {"width_star", "'%*d' % (20000000000, 1)\n", 1'000'000'000, "MemoryError"},
    {"width_star_bytes", "b'%*d' % (20000000000, 1)\n", 1'000'000'000, "MemoryError"},
    {"width_gigabyte", "'{:1000000000}'.format(1)\n", 1'000'000'000, "MemoryError"},
    {"width_grouped_zeros", "'{:020000000000,}'.format(1)\n", 1'000'000'000, "MemoryError"},
    {"expandtabs", "('\\t' * 1000).expandtabs(20000000)\n", 1'000'000'000, "MemoryError"},
    {"str_repeat", "'a' * 10 ** 9\n", 1'000'000'000, "MemoryError"},
    {"precision_format", "'{:.2000000000f}'.format(1.5)\n", 1'000'000'000, "MemoryError"},
    {"precision_percent", "'%.2000000000f' % 1.5\n", 1'000'000'000, "MemoryError"},
    {"precision_exponent", "'{:.1000000000e}'.format(1.5)\n", 1'000'000'000, "MemoryError"},
    {"precision_general_kept", "'{:#.1000000000g}'.format(1.5)\n", 1'000'000'000, "MemoryError"},
    {"precision_general", "print('{:.1000000000g}'.format(1.5))\n", 1'000'000'000, "", "1.5\n"},
    {"precision_int_percent", "'%.2000000000d' % 1\n", 1'000'000'000, "MemoryError"},
    {"precision_huge_fits", "print(len('{:.30000000f}'.format(0.1)))\n", 1'000'000'000, "", "30000002\n"},
    // The collector for room: retrying after MemoryError, and a recursion
    // through finally on a full heap.
    {"retry_memory_error",
     "keep = []\ntry:\n    while True:\n        keep.append('x' * 1000000)\nexcept MemoryError:\n    pass\n"
     "n = 0\nfor i in range(5000):\n    try:\n        keep.append('y' * 1000000)\n    except MemoryError:\n"
     "        n += 1\nprint(n)\n",
     1'000'000'000, "", "5000\n"},
    {"retry_memory_error_budget",
     "keep = []\ntry:\n    while True:\n        keep.append('x' * 1000000)\nexcept MemoryError:\n    pass\n"
     "for i in range(5000):\n    try:\n        keep.append('y' * 1000000)\n    except MemoryError:\n        pass\n",
     9'000'000, kBudget},
    {"recursion_in_finally", "def f():\n    try:\n        f()\n    finally:\n        f()\nf()\n", 4'000'000, kBudget},
    {"let_go_after_memory_error",
     "keep = []\ntry:\n    while True:\n        keep.append('x' * 1000000)\nexcept MemoryError:\n    keep = None\n"
     "print(len('y' * 30000000))\n",
     1'000'000'000, "", "30000000\n"},
    // Conversions between int and decimal text.
    {"literal_digits", nullptr, 1'000,
     "SyntaxError: Exceeds the limit (4300 digits) for integer string conversion: value has 1000000 digits"},
    {"int_of_text", "int('1' * 1000000)\n", 1'000'000'000,
     "ValueError: Exceeds the limit (4300 digits) for integer string conversion: value has 1000000 digits"},
    {"str_of_int", "str(10 ** 100000)\n", 1'000'000'000,
     "ValueError: Exceeds the limit (4300 digits) for integer string conversion; use"},
    {"hex_literal", nullptr, 1'000'000'000, "", "True\n"},
    // Differences from CPython that were mended.
    {"self_containing", "l = []\nl.append(l)\nd = {}\nd[1] = d\nprint(repr(l), repr(d))\n", 1'000'000, "",
     "[[...]] {1: {...}}\n"},
    {"percent_instance", "class A:\n    pass\nprint(('%s' % A()).startswith('<A object at 0x'))\n", 1'000'000, "",
     "True\n"},
    {"raise_through_base",
     "class AppError(Exception):\n    pass\nclass NotFound(AppError):\n    def __init__(self, key):\n"
     "        super().__init__(key)\nraise NotFound\n",
     1'000'000, "TypeError: NotFound.__init__() missing 1 required positional argument: 'key'"},
    // Attacks that already ended well, so that they keep doing so.
    {"endless_loop", "while True:\n    pass\n", 10'000'000, kBudget},
    {"tower_of_powers", "10 ** 10 ** 8\n", 10'000'000, kBudget},
    {"str_repeat_huge", "'a' * 10 ** 10\n", 1'000'000'000, "MemoryError"},
    {"recursion_through_dunder", "class R:\n    def __repr__(self):\n        return repr(self)\nrepr(R())\n",
     1'000'000'000, "RecursionError: maximum recursion depth exceeded"},
    {"nested_brackets", "eval('[' * 100000 + ']' * 100000)\n", 1'000'000'000,
     "SyntaxError: too many nested parentheses"},
    {"catastrophic_regex", "import re\nre.match('(a*)*b', 'a' * 30)\n", 10'000'000, kBudget},
    {"endless_generator", "def g():\n    while True:\n        yield 1\nfor x in g():\n    pass\n", 10'000'000,
     kBudget},
    {"deep_recursion", "def f():\n    return f()\nf()\n", 1'000'000'000,
     "RecursionError: maximum recursion depth exceeded"},
    // More texts and containers past the heap.
    {"empty_bytes_repeat", "print(b'' * 10 ** 18, '' * 10 ** 18, [] * 10 ** 18)\n", 1'000'000, "", "b''  []\n"},
    {"bytearray_repeat", "bytearray(b'x') * 10 ** 10\n", 1'000'000'000, "MemoryError"},
    {"center", "'ab'.center(10 ** 10)\n", 1'000'000'000, "MemoryError"},
    {"ljust_wide_fill", "'a'.ljust(10 ** 9, '\xc3\xa9')\n", 1'000'000'000, "MemoryError"},
    {"zfill", "'x'.zfill(10 ** 10)\n", 1'000'000'000, "MemoryError"},
    {"join", "''.join(['x' * 10 ** 6] * 100)\n", 1'000'000'000, "MemoryError"},
    {"replace_empty", "('x' * 100000).replace('', 'y' * 1000)\n", 1'000'000'000, "MemoryError"},
    {"doubling_str", "s = 'x'\nwhile True:\n    s = s + s\n", 1'000'000'000, "MemoryError"},
    {"list_repeat", "[0] * 10 ** 9\n", 1'000'000'000, "MemoryError"},
    {"shift", "1 << 10 ** 10\n", 1'000'000'000, "MemoryError"},
    {"growing_list", "l = []\nwhile True:\n    l.append(l)\n", 1'000'000'000, "MemoryError"},
    {"growing_dict", "d = {}\ni = 0\nwhile True:\n    d[i] = i\n    i += 1\n", 1'000'000'000, "MemoryError"},
};

// Two rows carry a null source because their text is a million characters long and is built here
// instead. Any other row with a null source would reach the last return, where making a
// std::string from a null pointer is undefined, so such a row needs its own branch.
std::string sourceOf(Row const& row) {
    std::string_view const name = row.name;
    if (name == "literal_digits") return "x = " + std::string(1'000'000, '7') + "\n";
    if (name == "hex_literal") return "print(0x" + std::string(1'000'000, 'f') + " > 0)\n";
    return row.source;
}

std::string pyrunPath() { return std::string(VASTREL_BINARY_DIR) + "/tests/script/pyrun/vastrel-pyrun"; }

struct ProgramRun {
    bool finished = false;  // false: stopped by the safety net
    // Stays -1 when no child was started, and is -1 too when a signal ended the child instead of a
    // normal exit.
    int exitCode = -1;
    std::string output;     // standard output and error together
    // Zero when no child was started; the test relies on this to notice that the baseline did not
    // run.
    std::int64_t peakBytes = 0;
};

// Runs vastrel-pyrun on `source` in a folder of its own and reads its
// peak resident memory as the system counted it.
ProgramRun runProgram(std::string const& name, std::string const& source, std::int64_t budget) {
    std::string const folder = ::testing::TempDir() + "vastrel_hostile/" + name;
    std::filesystem::create_directories(folder);
    std::string const path = folder + "/program.py";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the child opens the file.
    std::ofstream(path, std::ios::binary) << source;

    int pipeEnds[2];
    ProgramRun run;
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams go into one pipe, so the printed text and the traceback arrive in a single
    // sequence whose last line can be compared with the row's error.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string const program = pyrunPath();
    std::string const budgetText = std::to_string(budget);
    std::string const heapText = std::to_string(kHeapBytes);
    // The pointers lead into the strings program, path, budgetText and heapText, which must live
    // until posix_spawn has returned. The null at the end marks where the list stops, and the
    // casts are there only because the interface takes char*.
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                                 const_cast<char*>("--budget"), const_cast<char*>(budgetText.c_str()),
                                 const_cast<char*>("--heap"), const_cast<char*>(heapText.c_str()), nullptr};
    // Under the address sanitizer freed memory waits in a quarantine that
    // would count as resident; the program's own use is what is measured.
    std::vector<std::string> environment;
    // An inherited ASAN_OPTIONS is left out of the copy, so that the child sees only the joined
    // entry added below and not two with the same name.
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*e);
    char const* asan = std::getenv("ASAN_OPTIONS");
    // Inherited settings come first, since a later setting overrides an earlier one:
    // "detect_leaks=0" becomes "detect_leaks=0:quarantine_size_mb=0:" and so on. Without an
    // inherited value the text starts with the quarantine settings.
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                          "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    std::vector<char*> environmentPointers;
    // Pointers are taken only once the vector is complete. Adding a string later could move the
    // others, and a short string keeps its characters inside itself, so its pointer would be left
    // dangling.
    for (std::string& e : environment) environmentPointers.push_back(e.data());
    environmentPointers.push_back(nullptr);
    pid_t child = 0;
    int const spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: read reports the end of the output only when no write
    // end is open, so with this one open the loop would run on until the time limit killed the
    // child.
    close(pipeEnds[1]);
    // posix_spawn returns an error number and leaves no child to wait for. The run goes back with
    // finished still false, which fails the test's first assertion.
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    // An empty pipe now makes read return -1 at once instead of blocking, which lets the loop
    // check memory and time while the child is silent. The flag belongs to the read end alone, so
    // the child's own writes still block when the pipe is full.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    auto const started = std::chrono::steady_clock::now();
    long const page = sysconf(_SC_PAGESIZE);
    bool killed = false;
    for (;;) {
        std::array<char, 4096> buffer{};
        ssize_t const got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got > 0) {
            run.output.append(buffer.data(), static_cast<std::size_t>(got));
            // Reads on without a pause while there is output, so a child that prints much is not
            // held up by a full pipe for the length of a sleep.
            continue;
        }
        // Zero means that all write ends are closed, which normally happens when the child exits.
        if (got == 0) break;
        // The safety net: resident pages now, and the time taken.
        std::ifstream statm("/proc/" + std::to_string(child) + "/statm");
        long size = 0;
        long resident = 0;
        // The first two fields of statm are the total and the resident size in pages. With pages
        // of 4096 bytes, 131072 resident pages are exactly 512 MiB and pass; one more stops the
        // program. When the file can't be read the condition is false, and the time limit alone
        // counts.
        if (statm >> size >> resident && static_cast<std::int64_t>(resident) * page > kKillBytes) killed = true;
        if (std::chrono::steady_clock::now() - started > kKillAfter) killed = true;
        if (killed) {
            kill(child, SIGKILL);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // Reaps the child, killed or not, so that no zombie stays behind, and gives the usage of this
    // one child. RUSAGE_CHILDREN would give the largest peak among all children waited for so far,
    // so one big program would spoil the figures of those after it.
    wait4(child, &status, 0, &usage);
    run.finished = !killed;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in KiB, hence the factor.
    run.peakBytes = static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
    return run;
}

// Runs once per process, on the first call, and later rows reuse the figure. It holds what the
// process costs before a script does anything, such as its code, its libraries and the
// interpreter's start, and this share varies between builds.
std::int64_t baselinePeak() {
    static std::int64_t const peak = runProgram("baseline", "pass\n", 1'000'000).peakBytes;
    return peak;
}

std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With the trailing newlines gone, the last one left stands before the final line: "a\nb\n\n"
    // gives "b". Text with no newline is returned whole, and empty text stays empty.
    std::size_t const cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

class HostileProgram : public ::testing::TestWithParam<Row> {};

TEST_P(HostileProgram, EndsWithItsErrorWithinTheHeap) {
    Row const& row = GetParam();
    ProgramRun const run = runProgram(row.name, sourceOf(row), row.budget);
    ASSERT_TRUE(run.finished) << row.name << " ran away; it printed:\n" << run.output;
    // A row without an error must exit with 0 and match its output exactly. Standard error is part
    // of that output, so even a stray warning fails the row.
    if (row.error[0] == '\0') {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, row.output);
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // Only the beginning is compared, so "MemoryError" matches with or without a message after
        // it, and a row can leave out the end of a long message.
        EXPECT_TRUE(lastLine(run.output).starts_with(row.error)) << "ended with: " << lastLine(run.output);
    }
    std::int64_t const base = baselinePeak();
    // A peak of zero means that the baseline never ran, and the difference below would then say
    // nothing about the program.
    ASSERT_GT(base, 0);
    // The allowance is 64 + 32 = 96 MiB above the baseline: if doing nothing peaks at 10 MiB, a
    // program may reach 106 MiB.
    EXPECT_LE(run.peakBytes - base, kHeapBytes + kRoomBytes)
        << "peak " << (run.peakBytes >> 20) << " MiB, a program that does nothing " << (base >> 20) << " MiB";
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileProgram, ::testing::ValuesIn(kRows),
                         [](::testing::TestParamInfo<Row> const& info) { return std::string(info.param.name); });

}  // namespace
