/*
 * Answers lookups by walking the embedded table from its start on each call; the results are
 * views, so no file's bytes are copied.
 */
#include "client/app/builtin_assets.h"

namespace vastrel::embedded {
std::span<core::EmbeddedFile const> builtinAssetFiles() noexcept;
}  // namespace vastrel::embedded

namespace vastrel::client {

std::span<BuiltinAsset const> builtinAssets() noexcept { return embedded::builtinAssetFiles(); }

std::string_view findBuiltinAsset(std::string_view path) noexcept {
    for (BuiltinAsset const& asset : builtinAssets()) {
        if (asset.path == path) return asset.bytes;
    }
    // A carried file with no bytes gives the same empty view as an unknown path.
    return {};
}

std::vector<std::string_view> listBuiltinAssets(std::string_view prefix) {
    std::vector<std::string_view> paths;
    for (BuiltinAsset const& asset : builtinAssets()) {
        if (asset.path.starts_with(prefix)) paths.push_back(asset.path);
    }
    return paths;
}

}  // namespace vastrel::client
