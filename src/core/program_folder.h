#pragma once
// The folder the running program was started from. A portable copy keeps its
// user files beside it, so this folder decides where everything else lives.

#include <filesystem>

namespace vastrel::core {

// The running program's file as the system gives it; empty when it cannot.
[[nodiscard]] std::filesystem::path runningProgramPath();

// The folder a program at `programPath` belongs to: its parent folder, or on
// a platform that packs programs in bundles (`bundles`, true for macOS) the
// folder that holds the ".app" bundle when the program sits in
// "X.app/Contents/MacOS". Names are compared exactly. Empty for an empty path.
[[nodiscard]] std::filesystem::path programFolderOf(bool bundles, std::filesystem::path const& programPath);

// The running program's folder, found once per process; empty when the system
// cannot tell.
[[nodiscard]] std::filesystem::path programFolder();

}  // namespace vastrel::core
