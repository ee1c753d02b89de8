#pragma once
// The vastrel Python package written to disk for bots that run under
// CPython, and the PYTHONPATH that finds it.

#include "core/result.h"

#include <filesystem>
#include <string>

namespace vastrel::sdktool {

using FolderResult = core::Result<std::filesystem::path, std::string>;

// The user folder's python/<version>, blanks of the version as '-'; not
// created here.
[[nodiscard]] std::filesystem::path pythonFolder();

// Every file of the built-in package below `folder`; files already holding
// exactly their text are left untouched.
[[nodiscard]] FolderResult writePythonPackage(std::filesystem::path const& folder);

// The folder, then the inherited PYTHONPATH after the platform's list
// separator when that is set and not empty.
[[nodiscard]] std::string pythonPath(std::filesystem::path const& folder);

}  // namespace vastrel::sdktool
