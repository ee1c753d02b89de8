#pragma once
// Where the game would take a picture from: the installed game's files and,
// above them, each mod's assets folder, the last added first. Names are
// game-relative ("Pictures/Races/X/X_Mini_Y.bmp"), compared in ASCII lower
// case with '\' as '/'.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

class AssetFiles {
public:
    explicit AssetFiles(std::filesystem::path const& gameFolder);

    void addModFiles(std::filesystem::path const& folder);

    // The name with its extension made ".png", then as given; in each layer
    // from the last mod's down to the installed game's.
    [[nodiscard]] std::optional<std::filesystem::path> findPicture(std::string_view name) const;
    // The same among the installed game's files only.
    [[nodiscard]] std::optional<std::filesystem::path> findInstalledPicture(std::string_view name) const;

private:
    using Layer = std::map<std::string, std::filesystem::path, std::less<>>;

    [[nodiscard]] static Layer indexFolder(std::filesystem::path const& folder);
    [[nodiscard]] static std::optional<std::filesystem::path> findIn(Layer const& layer, std::string_view name);

    Layer game_;
    std::vector<Layer> mods_;
};

// ASCII lower case with '\' as '/'.
[[nodiscard]] std::string assetKey(std::string_view name);

}  // namespace vastrel::sdktool
