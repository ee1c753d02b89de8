// The crash tests' program. Run plainly it runs the tests; the tests run it
// again as a child that crashes in a chosen way:
//   --crash-child MODE FOLDER LINES BOX
// opens FOLDER/vastrel.log, logs LINES lines, installs the crash handlers
// (with the box when BOX is "box") and crashes as MODE says. The crash box
// starts the program itself with "--crash-message=LOGPATH": here that writes
// "crash box for LOGPATH" to standard error and waits for
// VASTREL_TEST_BOX_MILLISECONDS, standing in for a user reading the box.

#include "client/crash/crash_message.h"
#include "client/crash/crash_on_purpose.h"
#include "client/crash/crash_report.h"
#include "client/crash/platform/fault_handlers.h"
#include "core/environment.h"
#include "core/log.h"
#include "sdk/runtime/script_thread.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

// A function that puts 0x10 where its return address is, then writes to
// address 0x10: its caller's frame points outside every module.
asm(R"(
    .text
    .p2align 4
    .type vastrelTestSmashedReturn, @function
vastrelTestSmashedReturn:
    .cfi_startproc
    movq $0x10, (%rsp)
    movl $1, 0x10
    ud2
    .cfi_endproc
    .size vastrelTestSmashedReturn, .-vastrelTestSmashedReturn
)");
extern "C" void vastrelTestSmashedReturn();

namespace {

using namespace vastrel;

// Kept where the compiler cannot see their values, so that the faults are
// real accesses.
std::uintptr_t volatile gAddress16 = 16;
int volatile gZero = 0;
bool volatile gStop = false;
int volatile gSink = 0;

[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void readAddress16() {
    gSink = *reinterpret_cast<int volatile*>(gAddress16);
}

[[gnu::noinline]] void jumpToAddress16() { reinterpret_cast<void (*)()>(gAddress16)(); }

// A numerator the compiler knows would let it replace the division.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void divideByZero() { gSink = (gSink + 7) / gZero; }

[[gnu::noinline]] int recurse(int depth) {
    char volatile pad[256];
    pad[0] = static_cast<char>(depth);
    if (gStop) return 0;
    return recurse(depth + 1) + pad[0];
}

// `depth` frames of its own, then the fault.
[[gnu::noinline]] void deepThenFault(int depth) {
    if (depth == 0) readAddress16();
    else deepThenFault(depth - 1);
    gSink = gSink + depth;
}

// An exception whose text faults: a fault inside the terminate handler's
// report.
struct FaultingText : std::exception {
    char const* what() const noexcept override {
        readAddress16();
        return "never";
    }
};

void twoThreadsFault(int secondDelayMilliseconds) {
    std::atomic<int> ready{0};
    auto body = [&](int delay) {
        client::installCrashStack();
        ++ready;
        while (ready.load() < 2) {
        }
        client::platform::sleepMilliseconds(delay);
        readAddress16();
    };
    std::thread first(body, 0);
    std::thread second(body, secondDelayMilliseconds);
    first.join();
    second.join();
}

[[noreturn]] void crash(std::string_view mode) {
    if (mode == "read-16") readAddress16();
    if (mode == "jump-16") jumpToAddress16();
    if (mode == "smashed-return") vastrelTestSmashedReturn();
    if (mode == "divide") divideByZero();
    if (mode == "trap") __builtin_trap();
    if (mode == "deep") deepThenFault(100);
    if (mode == "overflow") gSink = recurse(0);
    if (mode == "overflow-thread") {
        std::thread([] {
            client::installCrashStack();
            gSink = recurse(0);
        }).join();
    }
    if (mode == "overflow-script-worker") {
        // The worker as the script players get it: nothing here gives it
        // its crash stack.
        vastrel::sdk::ScriptThread worker(vastrel::sdk::kScriptStackBytes);
        worker.run([] { gSink = recurse(0); });
    }
    if (mode == "two-threads") twoThreadsFault(0);
    if (mode == "second-while-box") twoThreadsFault(300);
    if (mode == "boom") throw std::runtime_error("boom");
    if (mode == "control-text") throw std::runtime_error("red \x1b[31mtext");
    if (mode == "not-std") throw 42;
    if (mode == "terminate") std::terminate();
    if (mode == "no-record") {
        client::reportException(nullptr);
        std::_Exit(0);
    }
    if (mode == "faulting-text") throw FaultingText();
    if (mode == "crash-test") {
        std::optional<std::string> const value = core::environmentVariable("VASTREL_CRASH_TEST");
        if (!value) std::_Exit(91);
        core::logInfo("VASTREL_CRASH_TEST={}: crashing on purpose", *value);
        client::crashOnPurpose(*value);
    }
    std::fprintf(stderr, "no crash mode %.*s\n", static_cast<int>(mode.size()), mode.data());
    std::_Exit(90);
}

int runCrashChild(char** arguments) {
    std::string_view const mode = arguments[0];
    std::filesystem::path const logPath = std::filesystem::path(arguments[1]) / "vastrel.log";
    int const lines = std::atoi(arguments[2]);
    if (!core::openLogFile(logPath)) return 92;
    for (int i = 0; i < lines; ++i) core::logInfo("line {} of {}", i, lines);
    client::installCrashHandlers({logPath, std::string_view(arguments[3]) == "box"});
    crash(mode);
}

int standInForTheBox(std::string_view argument) {
    std::fprintf(stderr, "crash box for %.*s\n", static_cast<int>(argument.size()), argument.data());
    if (std::optional<std::string> const wait = core::environmentVariable("VASTREL_TEST_BOX_MILLISECONDS"))
        client::platform::sleepMilliseconds(std::atoi(wait->c_str()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string_view(argv[1]) == "--crash-child") return runCrashChild(argv + 2);
    if (argc == 2 && std::string_view(argv[1]).starts_with(client::kCrashMessageOption))
        return standInForTheBox(std::string_view(argv[1]).substr(client::kCrashMessageOption.size()));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
