#pragma once
// The installed game's pictures, and the mods' in their place, as textures
// of the graphics device, made on first request and then found by one map
// lookup: whole pictures, rectangles cut from sheets, tiles and pictures
// turned in steps of 45 degrees. Failures are kept like pictures, so a
// missing or broken file is looked for once per cache.
//
// One cache per loaded data set; it owns that load's media index. Callers
// ask for their pictures every frame and keep none across frames: a filter
// change drops every texture, a UI-scale change those made from pictures
// larger than they are shown. Everything runs on the main thread.

#include "client/gfx/device.h"
#include "client/picture.h"
#include "media/image.h"
#include "media/media_index.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client {

class TextureCache {
public:
    struct Entry {
        gfx::TextureHandle texture = 0;  // 0 records a failure
        std::int32_t width = 0;          // logical size in classic pixels
        std::int32_t height = 0;
        // Made from a source larger than its logical size, so sized for the
        // UI scale.
        bool scaled = false;
    };

    // A decoded picture with the size the classic game shows it at: its
    // pixel size for the installed game's pictures, the classic picture's for
    // a larger one from a mod.
    struct SizedImage : Image {
        std::int32_t logicalWidth = 0;
        std::int32_t logicalHeight = 0;
    };

    // Of the combat backgrounds, which are made per battle, only this many
    // of the latest keep their textures.
    static constexpr std::size_t kCombatBackgroundsKept = 4;

    // The device must outlive the cache.
    TextureCache(gfx::Device& device, MediaFiles media);
    TextureCache(TextureCache const&) = delete;
    TextureCache& operator=(TextureCache const&) = delete;
    ~TextureCache();

    // A new filter drops every texture and decoded picture; they are made
    // again with it as they are asked for.
    void setFilter(gfx::TextureFilter filter);
    // Rounded up to a step of 0.5 (within 0.005), never below 1; a change
    // drops the scaled entries.
    void setUiScale(float scale);
    [[nodiscard]] gfx::TextureFilter filter() const noexcept { return filter_; }
    [[nodiscard]] float uiScale() const noexcept { return uiScale_; }

    // The whole picture of a game-relative name ("Pictures/Game/General.bmp",
    // any letter case); `keyed` makes pure black transparent (not in PNGs).
    [[nodiscard]] Picture picture(std::string_view name, bool keyed);
    // The first of the names the media index holds that gives a texture; the
    // first name noted missing when none does.
    [[nodiscard]] Picture firstPicture(std::span<std::string const> names, bool keyed);
    // A rectangle in logical pixels; empty when it does not lie inside.
    [[nodiscard]] Picture region(std::string_view name, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, bool keyed);
    // Tile `index` of equal tiles, left to right, then down.
    [[nodiscard]] Picture tile(std::string_view name, std::int32_t index, std::int32_t tileWidth,
                               std::int32_t tileHeight, bool keyed);
    // Turned clockwise by direction x 45 degrees (direction taken mod 8).
    [[nodiscard]] Picture rotated(std::string_view name, std::int32_t direction, bool keyed);

    // Whether a system kind's tile set (its combat tile name, no ".bmp")
    // has a first tile; false for an empty name.
    [[nodiscard]] bool hasCombatTiles(std::string_view tileSet) const;
    // The 432 by 432 background of a battle: 6 by 6 of the set's tiles in
    // an order drawn from the seed, the same for the same set and seed, or
    // the star map's corner when the set has none. Empty only when neither
    // can be shown.
    [[nodiscard]] Picture combatBackground(std::string_view tileSet, std::uint64_t seed);

    // The decoded picture, kept for what is cut from it; valid until the
    // next filter change.
    [[nodiscard]] SizedImage const& image(std::string_view name, bool keyed);
    // The entry of a whole picture; none when it has no texture.
    [[nodiscard]] Entry const* pictureEntry(std::string_view name, bool keyed);

    // Reads and decodes a picture without keeping it; empty when missing
    // (noted once) or broken.
    [[nodiscard]] SizedImage loadImage(std::string_view name, bool keyed);
    // A texture of the picture for that logical size: at most the logical
    // size times the UI scale when the picture is larger. The entry is not
    // filed; insertEntry does that.
    [[nodiscard]] Entry createTexture(Image const& image, std::int32_t logicalWidth, std::int32_t logicalHeight,
                                      std::string const& key);
    // Files an entry; the cache owns its texture from then on. A key filed
    // before has its old texture destroyed. Filing a combat background
    // beyond kCombatBackgroundsKept drops the oldest one.
    Entry const& insertEntry(std::string const& key, Entry entry);
    // The filed entry of a key, failures included; none when there is none.
    [[nodiscard]] Entry const* findEntry(std::string_view key) const;
    [[nodiscard]] std::size_t entryCount() const noexcept { return textures_.size(); }

    [[nodiscard]] MediaFiles& media() noexcept { return media_; }

    // The process-wide current cache; not owned.
    static void setCurrent(TextureCache* cache) noexcept;
    [[nodiscard]] static TextureCache* current() noexcept;

private:
    using EntryMap = std::map<std::string, Entry, std::less<>>;

    [[nodiscard]] static Picture pictureOf(Entry const& entry);
    EntryMap::iterator dropEntry(EntryMap::iterator at);
    void dropAllEntries();

    std::map<std::string, SizedImage, std::less<>> images_;
    gfx::Device& device_;
    MediaFiles media_;
    EntryMap textures_;
    // The combat backgrounds filed, oldest first.
    std::deque<std::string> combatBackgrounds_;
    gfx::TextureFilter filter_ = gfx::TextureFilter::Linear;
    float uiScale_ = 1.0f;
};

}  // namespace vastrel::client
