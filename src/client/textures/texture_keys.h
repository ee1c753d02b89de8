#pragma once
// The names the texture cache files its entries under. A picture name is
// lower-cased in ASCII letters only (a backslash stays a backslash), then
// marked "#k" when black is keyed to transparent and "#o" when opaque.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::client {

// "pictures/game/general.bmp#k"
[[nodiscard]] std::string pictureKey(std::string_view name, bool keyed);
// The same keys written over `key`, whose room is kept: the cache looks its
// pictures up every frame and so builds them without allocating.
void writePictureKey(std::string& key, std::string_view name, bool keyed);
void writeRegionKey(std::string& key, std::string_view name, bool keyed, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height);
void writeRotatedKey(std::string& key, std::string_view name, std::int32_t direction, bool keyed);
// "pictures/game/general.bmp#k@32,0,16,16"
[[nodiscard]] std::string regionKey(std::string_view name, bool keyed, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height);
// "pictures/races/x/x_mini_frigate.bmp#r3#k", for a direction 1 to 7.
[[nodiscard]] std::string rotatedKey(std::string_view name, std::int32_t direction, bool keyed);
// "#combat#nebula#12345"
[[nodiscard]] std::string combatBackgroundKey(std::string_view tileSet, std::uint64_t seed);
[[nodiscard]] bool isCombatBackgroundKey(std::string_view key) noexcept;

}  // namespace vastrel::client
