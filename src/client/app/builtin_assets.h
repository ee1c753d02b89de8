#pragma once
// The asset files the client carries inside itself, so that it runs when the
// assets folder beside it is missing or incomplete: the interface's fonts
// (assets/fonts/) and the learning content (assets/learn/), under their
// paths in the repository ("assets/fonts/NotoSans-Bold.ttf"), in the byte
// order of those paths. Everything here only reads a table the build made;
// the views stay valid for the whole run.

#include "core/embedded_file.h"

#include <span>
#include <string_view>
#include <vector>

namespace vastrel::client {

using BuiltinAsset = core::EmbeddedFile;

// The whole table. The learning side reads it through learn::builtInSource.
[[nodiscard]] std::span<BuiltinAsset const> builtinAssets() noexcept;

// The bytes of the file whose path is exactly `path` (case counts), or an
// empty view when the program carries none.
[[nodiscard]] std::string_view findBuiltinAsset(std::string_view path) noexcept;

// The paths that begin with `prefix`, in table order; all of them for an
// empty prefix.
[[nodiscard]] std::vector<std::string_view> listBuiltinAssets(std::string_view prefix);

}  // namespace vastrel::client
