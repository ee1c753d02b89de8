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
#include "client/textures/picture.h"
#include "media/image.h"
#include "media/media_index.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct Hull;
}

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
    // The classic game's pictures by what they show, with its file names,
    // sheet cells, fallbacks between race folders and screen layouts. A
    // ship set is a race's picture folder (its picture style): its files
    // are looked for under Races, then RaceNeutral, then in the generic set.
    // Names from game states and mods only form keys of the media index, so
    // "../" in one finds nothing.

    // "Pictures/Planets/p0001.bmp" for index 0, keyed.
    [[nodiscard]] Picture planetPicture(std::int32_t index);
    // Cell `index` (from 0) of the planets' sheet of 36 by 36 cells.
    [[nodiscard]] Picture planetIcon(std::int32_t index, bool keyed);
    // Cell n (from 1) of the components' sheet, keyed.
    [[nodiscard]] Picture componentIcon(std::int32_t n);
    // "Pictures/Components/Comp_007.bmp" for 7, keyed.
    [[nodiscard]] Picture componentPicture(std::int32_t n);
    [[nodiscard]] Picture facilityIcon(std::int32_t n);
    [[nodiscard]] Picture facilityPicture(std::int32_t n);
    // Icons of the general sheet, keyed: of 16 along its top row and of 32
    // along the row at 32, both from 0; of 20 from 1, 19 to a row, on the
    // rows at 136 and 156.
    [[nodiscard]] Picture generalIcon16(std::int32_t n);
    [[nodiscard]] Picture generalIcon32(std::int32_t n);
    [[nodiscard]] Picture generalIcon20(std::int32_t n);
    // A 34 by 34 cell of the main buttons' sheet, opaque.
    [[nodiscard]] Picture mainButton(std::int32_t column, std::int32_t row);
    // "Pictures/Events/{name}.bmp", opaque; a name that ends in ".bmp" or
    // ".png" (any letter case) keeps it as it is. Nothing is looked up for
    // an empty name.
    [[nodiscard]] Picture eventPicture(std::string_view name);
    // A system type's own picture, in the systems folder itself, opaque;
    // nothing is looked up for an empty name.
    [[nodiscard]] Picture systemFilePicture(std::string_view name);
    // A system's background in the layout whose systems folder is given
    // (the classic layout's), or that folder's Starmap.bmp when it has none.
    [[nodiscard]] Picture systemPicture(std::string_view name, std::string_view systemsFolder);
    // The intro screen of the layout in use, else the other layout's.
    [[nodiscard]] Picture introPicture(bool smallLayout);

    // The path of a ship set's file: the set's own under Races or
    // RaceNeutral when the media index holds one, else the generic set's,
    // which is not looked up.
    [[nodiscard]] std::string const& shipSetPath(std::string_view set, std::string_view file) const;
    // Opaque. Without the generic fallback only the set's own files count,
    // and a missing one is not noted.
    [[nodiscard]] Picture shipSetPicture(std::string_view set, std::string_view file, bool genericFallback);
    // The large emblem (26 by 18) or the small one (14 by 10) of Main.bmp.
    [[nodiscard]] Picture raceEmblem(std::string_view set, bool large);
    [[nodiscard]] Picture racePortrait(std::string_view set);
    [[nodiscard]] Picture populationIcon(std::string_view set);
    // The colour of Main.bmp at the classic point 28.5, 13.5, scaled to the
    // picture's resolution, as 0xRRGGBB; none when the set has no Main.bmp
    // of at least 29 by 14. Kept per set name (in its own letter case) for
    // the cache's life, through filter and UI-scale changes.
    [[nodiscard]] std::optional<std::uint32_t> raceColor(std::string_view set);
    // The map picture of a fleet or group ("Fleet", "MineGroup", ...),
    // turned to the direction (taken mod 8).
    [[nodiscard]] Picture namedMini(std::string_view set, std::string_view name, bool keyed, std::int32_t direction);
    [[nodiscard]] Picture namedPortrait(std::string_view set, std::string_view name);
    // Whether the media index holds the set's map picture of a design's own
    // picture name; false for an empty name.
    [[nodiscard]] bool hasDesignMini(std::string_view set, std::string_view designPicture) const;
    // The hull's map picture by its primary bitmap name, else its alternate
    // one, turned; only the primary one is noted missing, and only when
    // neither is there.
    [[nodiscard]] Picture hullMini(std::string_view set, game::Hull const& hull, bool keyed, std::int32_t direction);
    // The design's own map picture when the set has it, else the hull's.
    [[nodiscard]] Picture vehicleMini(std::string_view set, game::Hull const& hull, std::string_view designPicture,
                                      bool keyed, std::int32_t direction);
    // Keyed, by the primary bitmap name, else the alternate one.
    [[nodiscard]] Picture hullPortrait(std::string_view set, game::Hull const& hull);
    [[nodiscard]] Picture designPortrait(std::string_view set, game::Hull const& hull,
                                         std::string_view designPicture);
    // The design pictures that mods offer for the set: names whose map
    // picture and portrait both lie directly in the set's Races or
    // RaceNeutral folder or in the generic set, in order of their lower-case
    // forms, each once (the Races folder's letter case first).
    [[nodiscard]] std::vector<std::string> designPictureNames(std::string_view set) const;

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
    // Whether the media index holds the picture, asked once per name.
    [[nodiscard]] bool holdsPicture(std::string_view name) const;
    // "{prefix}{name}.bmp" in setFile_.
    [[nodiscard]] std::string_view setFile(std::string_view prefix, std::string_view name) const;
    EntryMap::iterator dropEntry(EntryMap::iterator at);
    void dropAllEntries();

    std::map<std::string, SizedImage, std::less<>> images_;
    gfx::Device& device_;
    MediaFiles media_;
    EntryMap textures_;
    // raceColor's samples by ship-set name.
    std::map<std::string, std::optional<std::uint32_t>, std::less<>> raceColours_;
    // The combat backgrounds filed, oldest first.
    std::deque<std::string> combatBackgrounds_;
    // The keys of the last lookups, one per kind, so that a lookup that
    // finds its entry builds its key in room it already has (a kind's
    // lookup may start another kind's while its key is still needed).
    std::string pictureKey_;
    std::string imageKey_;
    std::string regionKey_;
    std::string rotatedKey_;
    // shipSetPath's answers by set, then file: the media index does not
    // change in a cache's life.
    using ShipSetFiles = std::map<std::string, std::string, std::less<>>;
    mutable std::map<std::string, ShipSetFiles, std::less<>> shipSetPaths_;
    // The file names of ship-set pictures ("Mini_Frigate.bmp") as they are
    // put together.
    mutable std::string setFile_;
    mutable std::map<std::string, bool, std::less<>> held_;
    gfx::TextureFilter filter_ = gfx::TextureFilter::Linear;
    float uiScale_ = 1.0f;
};

// The name with ".bmp" appended unless it already ends in ".bmp" in any
// letter case.
[[nodiscard]] std::string withBmpExtension(std::string_view name);

}  // namespace vastrel::client
