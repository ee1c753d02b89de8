// What the texture cache cuts from pictures: rectangles, tiles and turns,
// and the first of several names.
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client {

Picture TextureCache::region(std::string_view name, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, bool keyed) {
    // The decoded picture is fetched before the entry is looked up, because its logical size
    // decides whether the rectangle is valid. A refused rectangle returns an empty picture and
    // files nothing.
    SizedImage const& source = image(name, keyed);
    // The sums are made in 64 bits, as x + width could overflow 32. A rectangle that ends exactly
    // on the picture's edge is accepted.
    if (width < 1 || height < 1 || x < 0 || y < 0 || source.empty() ||
        std::int64_t{x} + width > source.logicalWidth || std::int64_t{y} + height > source.logicalHeight) {
        return {};
    }
    // A rectangle that covers everything shares the whole picture's entry instead of making a
    // second texture.
    if (x == 0 && y == 0 && width == source.logicalWidth && height == source.logicalHeight) {
        return picture(name, keyed);
    }
    writeRegionKey(regionKey_, name, keyed, x, y, width, height);
    if (Entry const* const known = findEntry(regionKey_)) return pictureOf(*known);
    // Making the texture works on a copy of the key, since the member is overwritten by the next
    // region lookup.
    std::string const key = regionKey_;

    // The rectangle in the source's own pixels, which are finer than the
    // logical ones in a mod's larger picture.
    double const across = static_cast<double>(source.width) / source.logicalWidth;
    double const down = static_cast<double>(source.height) / source.logicalHeight;
    // Both edges are rounded, not the width, so that neighbouring cells meet without gap or
    // overlap. At 1.5 source pixels per logical one, the one-pixel cells at 0 and 1 take source
    // columns 0 to 2 and 2 to 3.
    auto const left = static_cast<std::int64_t>(std::lround(x * across));
    auto const top = static_cast<std::int64_t>(std::lround(y * down));
    auto const right = static_cast<std::int64_t>(std::lround((std::int64_t{x} + width) * across));
    auto const bottom = static_cast<std::int64_t>(std::lround((std::int64_t{y} + height) * down));
    // Where the source is coarser than its logical size both edges can round to the same pixel;
    // the block then still takes one.
    std::int64_t const blockWidth = std::max<std::int64_t>(std::min<std::int64_t>(right, source.width) - left, 1);
    std::int64_t const blockHeight = std::max<std::int64_t>(std::min<std::int64_t>(bottom, source.height) - top, 1);
    // The texture stays 0 if that one pixel falls past the source's edge. Filing this entry keeps
    // the failure, so the next request ends at the lookup.
    Entry entry{0, width, height, false};
    if (left + blockWidth <= source.width && top + blockHeight <= source.height) {
        Image const block = cropImage(source, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                                      static_cast<std::int32_t>(blockWidth), static_cast<std::int32_t>(blockHeight));
        entry = createTexture(block, width, height, key);
    }
    return pictureOf(insertEntry(key, entry));
}

Picture TextureCache::tile(std::string_view name, std::int32_t index, std::int32_t tileWidth,
                           std::int32_t tileHeight, bool keyed) {
    // Index 23 of 36 by 36 tiles on a sheet 360 wide is column 3 of row 2, so region() is asked
    // for 108, 72. It also refuses a tile cut off by the bottom edge.
    if (tileWidth <= 0 || tileHeight <= 0 || index < 0) return {};
    SizedImage const& source = image(name, keyed);
    if (source.empty()) return {};
    std::int32_t const perRow = source.logicalWidth / tileWidth;
    // A tile wider than the sheet would otherwise divide by zero below.
    if (perRow == 0) return {};
    std::int64_t const column = index % perRow;
    std::int64_t const row = index / perRow;
    std::int64_t const y = std::int64_t{tileHeight} * row;
    // Below the last row, where the position may no longer fit a coordinate.
    if (y > source.logicalHeight) return {};
    return region(name, static_cast<std::int32_t>(tileWidth * column), static_cast<std::int32_t>(y), tileWidth,
                  tileHeight, keyed);
}

Picture TextureCache::rotated(std::string_view name, std::int32_t direction, bool keyed) {
    // The unsigned cast makes negative directions wrap round: -1 becomes 7, a turn of 315 degrees.
    std::int32_t const turn = static_cast<std::int32_t>(static_cast<std::uint32_t>(direction) & 7u);
    if (turn == 0) return picture(name, keyed);
    writeRotatedKey(rotatedKey_, name, turn, keyed);
    if (Entry const* const known = findEntry(rotatedKey_)) return pictureOf(*known);
    std::string const key = rotatedKey_;
    // The source is decoded without being kept, as only the turned texture is needed afterwards.
    SizedImage const loaded = loadImage(name, keyed);
    Entry entry;
    if (!loaded.empty()) {
        // The unturned picture's logical size is kept, so the size shown does not change with the
        // direction.
        entry = createTexture(rotateImage(loaded, turn * 45.0, keyed), loaded.logicalWidth, loaded.logicalHeight, key);
    }
    return pictureOf(insertEntry(key, entry));
}

Picture TextureCache::firstPicture(std::span<std::string const> names, bool keyed) {
    for (std::string const& name : names) {
        // Names the index lacks are passed over before anything is loaded; a held one that gives
        // no texture is passed over too.
        if (!media().findPicture(name)) continue;
        if (Entry const* const entry = pictureEntry(name, keyed)) return pictureOf(*entry);
    }
    if (!names.empty()) media().noteMissing(names.front());
    return {};
}

}  // namespace vastrel::client
