// A small program that the child-process tests start, to see from inside a
// child what it was given. Its first argument picks what it does:
//   exit N                  end with exit code N
//   print OUT ERR           write OUT to standard output and ERR to standard error
//   stdin                   count the bytes standard input gives until its end
//   fds                     list the open descriptors above 2
//   env NAME...             show every entry of each variable, or that it is unset
//   cwd                     show the current folder
//   signal N                end by signal N
//   sleep                   wait until killed
//   grandchild-then-sleep   start "sleep" as a plain child, show its id, wait
//   grandchild-then-exit    start "sleep" as a plain child, show its id, end
//   owner                   start "sleep" through ChildProcess, show its id, wait

#include "core/process.h"
#include "core/program_folder.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <variant>

extern char** environ;

namespace {

void say(std::string const& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Ends without the sanitizers' exit checks, which could change the code.
[[noreturn]] void end(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

[[noreturn]] void sleepForever() {
    while (true) ::pause();
}

std::string self() { return vastrel::core::runningProgramPath().string(); }

pid_t spawnPlainSleeper() {
    std::string const program = self();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("sleep"), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) end(90);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) end(64);
    std::string const mode = argv[1];
    if (mode == "exit" && argc == 3) end(std::atoi(argv[2]));
    if (mode == "print" && argc == 4) {
        say(argv[2]);
        std::fputs((std::string(argv[3]) + "\n").c_str(), stderr);
        end(0);
    }
    if (mode == "stdin") {
        std::size_t total = 0;
        char buffer[256];
        ssize_t n;
        while ((n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(n);
        say("stdin " + std::to_string(total) + (n < 0 ? " error" : ""));
        end(0);
    }
    if (mode == "fds") {
        std::string line = "fds:";
        DIR* dir = ::opendir("/proc/self/fd");
        if (dir == nullptr) end(91);
        while (dirent* entry = ::readdir(dir)) {
            int const fd = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && fd > 2 && fd != ::dirfd(dir)) line += " " + std::to_string(fd);
        }
        ::closedir(dir);
        say(line);
        end(0);
    }
    if (mode == "env") {
        for (int i = 2; i < argc; ++i) {
            std::string const prefix = std::string(argv[i]) + "=";
            bool found = false;
            for (char** entry = environ; *entry != nullptr; ++entry) {
                if (std::strncmp(*entry, prefix.c_str(), prefix.size()) == 0) {
                    say(*entry);
                    found = true;
                }
            }
            if (!found) say(std::string(argv[i]) + " is unset");
        }
        end(0);
    }
    if (mode == "cwd") {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer) == nullptr) end(92);
        say(buffer);
        end(0);
    }
    if (mode == "signal" && argc == 3) {
        ::raise(std::atoi(argv[2]));
        end(93);
    }
    if (mode == "sleep") sleepForever();
    if (mode == "grandchild-then-sleep" || mode == "grandchild-then-exit") {
        say("grandchild " + std::to_string(spawnPlainSleeper()));
        if (mode == "grandchild-then-exit") end(0);
        sleepForever();
    }
    if (mode == "owner") {
        vastrel::core::ChildOptions options;
        options.arguments = {self(), "sleep"};
        auto started = vastrel::core::ChildProcess::start(options);
        auto* child = std::get_if<vastrel::core::ChildProcess>(&started);
        if (child == nullptr) end(94);
        say("grandchild " + std::to_string(child->pid()));
        sleepForever();
    }
    end(65);
}
