#pragma once
// The asset side of vastrel-sdk check: the race pictures the mod's hulls
// need, the icon cells its components and facilities name, and every file
// of its assets by folder, type, header and size.

#include "media/media_index.h"
#include "mods/game_data.h"
#include "mods/package.h"

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// Appends what it finds to the check's two lists.
void checkModAssets(mods::Package const& package, mods::GameData const& gameData,
                    std::filesystem::path const& gameFolder, std::span<mods::Package const> resolvedPackages,
                    std::vector<std::string>& warnings, std::vector<std::string>& errors);

// Whether a race picture of `kind` ("Mini", "Portrait") exists for the
// bitmap name: the generic one, else one in any of the race folders.
[[nodiscard]] bool hasRacePicture(client::MediaFiles const& media, std::set<std::string> const& raceFolders,
                                  std::string_view kind, std::string_view name);

}  // namespace vastrel::sdktool
