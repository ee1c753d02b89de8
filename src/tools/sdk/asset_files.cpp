#include "tools/sdk/asset_files.h"

#include "core/text_encoding.h"
#include "media/media_name.h"

#include <system_error>

namespace vastrel::sdktool {

namespace fs = std::filesystem;

namespace {

// A game folder holds a few thousand files; a folder far beyond that is no
// game's, and the check looks no further into it.
constexpr std::size_t kMaxIndexedFiles = 200'000;

}  // namespace

std::string assetKey(std::string_view name) { return client::normalizeMediaName(name); }

AssetFiles::AssetFiles(fs::path const& gameFolder) : game_(indexFolder(gameFolder)) {}

void AssetFiles::addModFiles(fs::path const& folder) { mods_.push_back(indexFolder(folder)); }

AssetFiles::Layer AssetFiles::indexFolder(fs::path const& folder) {
    Layer layer;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return layer;
    for (fs::recursive_directory_iterator const end; it != end; it.increment(error)) {
        if (error || layer.size() >= kMaxIndexedFiles) break;
        std::error_code kind;
        if (!it->is_regular_file(kind) || kind) continue;
        std::string const relative = core::pathToUtf8(it->path().lexically_relative(folder));
        // The first of two names that differ only in case wins, as on a
        // case-blind file system.
        layer.emplace(assetKey(relative), it->path());
    }
    return layer;
}

std::optional<fs::path> AssetFiles::findIn(Layer const& layer, std::string_view name) {
    std::string const key = assetKey(name);
    std::size_t const slash = key.rfind('/');
    std::size_t const dot = key.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        if (auto const found = layer.find(key.substr(0, dot) + ".png"); found != layer.end()) return found->second;
    }
    if (auto const found = layer.find(key); found != layer.end()) return found->second;
    return std::nullopt;
}

std::optional<fs::path> AssetFiles::findPicture(std::string_view name) const {
    for (auto layer = mods_.rbegin(); layer != mods_.rend(); ++layer) {
        if (auto found = findIn(*layer, name)) return found;
    }
    return findIn(game_, name);
}

std::optional<fs::path> AssetFiles::findInstalledPicture(std::string_view name) const { return findIn(game_, name); }

}  // namespace vastrel::sdktool
