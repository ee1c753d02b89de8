#pragma once
// The standard-library modules the programs carry for their scripts: file
// names at the top level ("functools.py") with their source texts, built
// into the program. Their top-level names belong to the runtime: no mod may
// add a module file or engine module under one.

#include "script/texts/source_file.h"

#include <span>

namespace vastrel::script {

// The standard-library table, sorted by file name.
[[nodiscard]] std::span<SourceFile const> standardLibrarySources() noexcept;

namespace testing {
// Puts another table in place of the program's own until it is restored
// with the returned one; for tests of the module finder and the reserved
// names. Not for use while an interpreter is alive.
std::span<SourceFile const> replaceStandardLibrary(std::span<SourceFile const> table) noexcept;
}  // namespace testing

}  // namespace vastrel::script
