#pragma once
// The Python texts built into the programs: the tables the generated source
// (vastrel_embed_texts) defines. Reach them through
// vastrel::sdk::packageSources (script/package.h) and
// vastrel::script::standardLibrarySources (script/standard_library.h).

#include "script/texts/source_file.h"

#include <span>

namespace vastrel::sdk {
// The package table: "vastrel/__init__.py" ... in path order, byte by byte.
[[nodiscard]] std::span<script::SourceFile const> packageSources() noexcept;
}  // namespace vastrel::sdk

namespace vastrel::script::detail {
// The standard-library table as built into the program.
[[nodiscard]] std::span<SourceFile const> embeddedStandardLibrary() noexcept;
}  // namespace vastrel::script::detail
