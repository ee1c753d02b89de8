#pragma once
// Where the client's own assets (its fonts) are: beside the program, or a
// few folders up from it in a build tree.

#include <filesystem>
#include <optional>
#include <string_view>

namespace vastrel::client {

// `given` (the "--assets" text) when it is not empty. Otherwise, from the
// program's folder `base`: the first of base/assets, base/../assets,
// base/../../assets and base/../../../assets that has a "fonts" entry, made
// weakly canonical, else base/assets as it is; "assets" when there is no
// base. A missing folder is no error: the built-in fonts stand in.
[[nodiscard]] std::filesystem::path chooseAssetsFolder(std::string_view given,
                                                       std::optional<std::filesystem::path> const& base);

}  // namespace vastrel::client
