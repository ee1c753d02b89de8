#pragma once
// The learning files the program carries: a memory source filled from a
// table of embedded files (vastrel_embed_folder), with the client's prefix.

#include "core/embedded_file.h"
#include "learn/source.h"

#include <memory>
#include <span>
#include <string_view>

namespace vastrel::learn {

inline constexpr std::string_view kBuiltInPrefix = "assets/learn/";

// Every file of the table whose path begins with "assets/learn/", under its
// path less that prefix ("manual/01-getting-started.md"); the source names
// the files with the prefix again.
[[nodiscard]] std::unique_ptr<MemorySource> builtInSource(std::span<core::EmbeddedFile const> files);

}  // namespace vastrel::learn
