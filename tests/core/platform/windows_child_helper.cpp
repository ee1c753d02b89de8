// A small program that the Windows child-process tests start, to see from
// inside a child what it was given. Its first argument picks what it does:
//   exit N                  end with exit code N
//   args ARG...             print each argument between brackets, one a line
//   env NAME...             show each variable, or that it is unset
//   cwd                     show the current folder
//   sleep                   wait until ended
//   grandchild-then-sleep   start "sleep" as a plain child, show its id, wait

#include "core/standard_streams.h"
#include "core/environment.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void say(std::string const& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void sleepForever() {
    while (true) Sleep(INFINITE);
}

}  // namespace

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    std::vector<std::string> const args = vastrel::core::utf8Arguments(argc, argv);
    if (args.size() < 2) return 64;
    std::string const& mode = args[1];
    if (mode == "exit" && args.size() == 3) return std::atoi(args[2].c_str());
    if (mode == "args") {
        for (std::size_t i = 2; i < args.size(); ++i) say("[" + args[i] + "]");
        return 0;
    }
    if (mode == "env") {
        for (std::size_t i = 2; i < args.size(); ++i) {
            std::optional<std::string> const value = vastrel::core::environmentVariable(args[i].c_str());
            say(value ? args[i] + "=" + *value : args[i] + " is unset");
        }
        return 0;
    }
    if (mode == "cwd") {
        say(vastrel::core::pathToUtf8(std::filesystem::current_path()));
        return 0;
    }
    if (mode == "sleep") sleepForever();
    if (mode == "grandchild-then-sleep") {
        // A plain child, not one of ChildProcess's: only the job the test's
        // owner put this program in can end it.
        std::wstring line = L"\"" + vastrel::core::runningProgramPath().wstring() + L"\" sleep";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
            return 90;
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        say(std::to_string(started.dwProcessId));
        sleepForever();
    }
    return 64;
}
