// Combat backgrounds: a square of 6 by 6 tiles of 72 classic pixels, laid in
// an order drawn from the battle's seed, at the finest resolution that all
// of the tiles have and the UI scale can show.
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"
#include "core/format.h"
#include "game/numbers/random.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vastrel::client {

namespace {

constexpr std::int32_t kCells = 6;
constexpr std::int32_t kTile = 72;  // classic pixels
constexpr std::int32_t kSide = kCells * kTile;
constexpr int kMaxTiles = 100;
constexpr char kStarMap[] = "Pictures/Systems/1024X768/Starmap.bmp";

std::string tileName(std::string_view tileSet, int number) {
    return core::format("Pictures/Systems/{}Tile{}.bmp", tileSet, number);
}

struct Tile {
    Image image;
    double scale = 1;  // pixels per classic pixel
};

// The tile made `side` pixels square: the installed game's tiles are cut
// to their classic 72, finer ones resampled.
Image fitted(Tile const& tile, std::int32_t side) {
    if (tile.image.width == side && tile.image.height == side) return tile.image;
    if (tile.scale <= 1 && side == kTile) return cropImage(tile.image, 0, 0, kTile, kTile);
    return resampleImage(tile.image, side, side);
}

void copyInto(Image& canvas, Image const& tile, std::int32_t left, std::int32_t top) {
    std::size_t const row = std::size_t(tile.width) * 4;
    for (std::int32_t y = 0; y < tile.height; ++y) {
        std::size_t const to = (std::size_t(top + y) * std::size_t(canvas.width) + std::size_t(left)) * 4;
        std::memcpy(&canvas.pixels[to], &tile.pixels[std::size_t(y) * row], row);
    }
}

}  // namespace

bool TextureCache::hasCombatTiles(std::string_view tileSet) const {
    return !tileSet.empty() && media_.findPicture(tileName(tileSet, 1)).has_value();
}

Picture TextureCache::combatBackground(std::string_view tileSet, std::uint64_t seed) {
    std::string const key = combatBackgroundKey(tileSet, seed);
    if (Entry const* const known = findEntry(key)) return pictureOf(*known);

    std::vector<Tile> tiles;
    if (hasCombatTiles(tileSet)) {
        for (int number = 1; number <= kMaxTiles; ++number) {
            std::string const name = tileName(tileSet, number);
            if (!media_.findPicture(name)) break;
            SizedImage loaded = loadImage(name, false);
            // A tile that cannot be read, or is too small to fill its cell,
            // is passed over.
            if (loaded.width < kTile || loaded.height < kTile) continue;
            double const scale = static_cast<double>(loaded.width) / loaded.logicalWidth;
            tiles.push_back({std::move(static_cast<Image&>(loaded)), scale});
        }
    }

    if (tiles.empty()) {
        SizedImage const& map = image(kStarMap, false);
        Entry entry{0, kSide, kSide, false};
        if (!map.empty()) {
            // The corner of the map that 432 classic pixels cover, in the
            // picture's own pixels.
            auto const width = static_cast<std::int32_t>(std::lround(double(map.width) * kSide / map.logicalWidth));
            auto const height = static_cast<std::int32_t>(std::lround(double(map.height) * kSide / map.logicalHeight));
            entry = createTexture(cropImage(map, 0, 0, width, height), kSide, kSide, key);
        }
        return pictureOf(insertEntry(key, entry));
    }

    double finest = tiles.front().scale;
    for (Tile const& tile : tiles) finest = std::min(finest, tile.scale);
    auto const common = static_cast<std::int32_t>(std::lround(finest * kTile));
    auto const shown = std::max(static_cast<std::int32_t>(std::ceil(uiScale_ * static_cast<float>(kTile))), kTile);
    std::int32_t const side = common < kTile ? kTile : std::min(shown, common);

    std::vector<Image> cells;
    cells.reserve(tiles.size());
    for (Tile const& tile : tiles) cells.push_back(fitted(tile, side));
    tiles.clear();

    Image canvas;
    canvas.width = kCells * side;
    canvas.height = kCells * side;
    canvas.pixels.assign(std::size_t(canvas.width) * std::size_t(canvas.height) * 4, 255);
    game::RandomState random = game::RandomState::fromSeed(seed);
    for (std::int32_t row = 0; row < kCells; ++row) {
        for (std::int32_t column = 0; column < kCells; ++column) {
            std::uint64_t const pick = random.below(cells.size());
            copyInto(canvas, cells[pick], column * side, row * side);
        }
    }
    Entry entry = createTexture(canvas, kSide, kSide, key);
    // Tiles finer than the UI scale shows are laid again, in the same
    // order, when the scale grows.
    entry.scaled = entry.scaled || common > kTile;
    return pictureOf(insertEntry(key, entry));
}

}  // namespace vastrel::client
