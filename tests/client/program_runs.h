#pragma once
// Whole runs of the built vastrel program on the test's virtual screen, at
// 800x600, by default on the test installation without audio, each with a
// user folder of its own inside the test's folder.

#include "core/environment_block.h"

#include "support/test_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::testing {

using vastrel::test::TempFolder;

struct Finished {
    int exitCode = -1;
    std::string output;  // standard output and standard error
    std::string log;
};

// What a run changes from the usual one: another installation, sound and
// variables of its own.
struct RunSetup {
    std::string classicDir = VASTREL_TEST_INSTALLATION;
    bool audio = false;
    core::EnvironmentOverrides environment;
    // A run still going then fails the test (one waiting on a box would).
    int deadlineMilliseconds = 120'000;
};

// The log's warning lines other than those about files the installation
// lacks (the test installation names a track it does not have), each
// ending in a line feed.
std::string warningsBeyondTheInstallation(std::string const& log);

// One run in `folder` (its working folder) with the arguments added; a run
// that could not reach the virtual screen is tried again.
Finished runProgram(TempFolder const& folder, std::vector<std::string> const& arguments, RunSetup const& setup = {});

// The first autosaved game ("AutoSav*.gam") anywhere below the folder;
// empty when there is none.
std::filesystem::path autosaveIn(std::filesystem::path const& folder);

}  // namespace vastrel::client::testing
