/*
 * Turns picture files into device textures and keeps textures and decoded pictures in two separate
 * maps, so later requests end at a lookup. For a whole picture, pictureEntry() builds the key,
 * looks it up, and on a miss loads, sizes, uploads and files the result, even a failed one. Entry
 * sizes are logical, while the texture may hold more pixels to suit the UI scale. Nonzero handles
 * in textures_ are owned here, so a texture is destroyed when its entry goes.
 */
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"
#include "media/picture_decode.h"
#include "media/picture_info.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vastrel::client {

namespace {

TextureCache* currentCache = nullptr;

// A size known for a mod's picture is taken as its logical size only when it
// is smaller: a smaller replacement keeps its own size.
bool shrinksTo(std::optional<PictureSize> const& size, Image const& image) {
    // Neither side may be larger and at least one must be smaller: for a 200 by 100 image, 100 by
    // 50 passes, while 200 by 100 and 50 by 120 do not.
    return size && size->width > 0 && size->height > 0 && size->width <= image.width &&
           size->height <= image.height && (size->width < image.width || size->height < image.height);
}

// The pixels a side of `logical` classic pixels takes at the UI scale, at
// most the picture's own.
std::int32_t scaledSide(std::int32_t logical, float scale, std::int32_t pixels) {
    // 33 classic pixels at scale 1.5 want 49.5, so 50, but get only 40 when the picture has 40.
    float const wanted = std::ceil(static_cast<float>(logical) * scale);
    return static_cast<std::int32_t>(std::min(wanted, static_cast<float>(pixels)));
}

}  // namespace

TextureCache::TextureCache(gfx::Device& device, MediaFiles media) : device_(device), media_(std::move(media)) {}

TextureCache::~TextureCache() {
    // Otherwise current() would hand out a dead pointer; another cache made current since then is
    // left alone.
    if (currentCache == this) currentCache = nullptr;
    for (auto const& [key, entry] : textures_) {
        if (entry.texture != 0) device_.destroyTexture(entry.texture);
    }
}

void TextureCache::setCurrent(TextureCache* cache) noexcept { currentCache = cache; }

TextureCache* TextureCache::current() noexcept { return currentCache; }

void TextureCache::setFilter(gfx::TextureFilter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    // A texture's filter is given when it is made. Filed failures go too, so missing pictures are
    // looked for again.
    dropAllEntries();
    images_.clear();
}

void TextureCache::setUiScale(float scale) {
    // The 0.01 absorbs small excesses: 1.004 gives 1.998 and so 1.0, while 1.25 gives 2.49 and so
    // 1.5. NaN counts as 1.
    float const stepped = std::isnan(scale) ? 1.0f : std::max(std::ceil(2.0f * scale - 0.01f) * 0.5f, 1.0f);
    if (stepped == uiScale_) return;
    uiScale_ = stepped;
    for (auto at = textures_.begin(); at != textures_.end();) {
        at = at->second.scaled ? dropEntry(at) : std::next(at);
    }
}

TextureCache::SizedImage TextureCache::loadImage(std::string_view name, bool keyed) {
    bool installed = false;
    std::optional<std::filesystem::path> const path = media_.findPicture(name, &installed);
    if (!path) {
        media_.noteMissing(name);
        return {};
    }
    std::optional<Image> decoded = loadPicture(*path, keyed);
    if (!decoded || decoded->empty()) return {};
    SizedImage sized{std::move(*decoded)};
    sized.logicalWidth = sized.width;
    sized.logicalHeight = sized.height;
    if (!installed) {
        // A mod's larger picture stands in for the classic one at its size,
        // its extra pixels serving higher UI scales.
        std::optional<PictureSize> size = expectedPictureSize(name);
        // When the expected size does not shrink the picture, the installed file's own size is
        // tried. A 200 by 100 replacement for a 100 by 50 original keeps its pixels but gets the
        // logical size 100 by 50.
        if (!shrinksTo(size, sized)) {
            std::optional<std::filesystem::path> const original = media_.findInstalledPicture(name);
            size = original ? readPictureSize(*original) : std::nullopt;
        }
        if (shrinksTo(size, sized)) {
            sized.logicalWidth = size->width;
            sized.logicalHeight = size->height;
        }
    }
    return sized;
}

TextureCache::Entry TextureCache::createTexture(Image const& image, std::int32_t logicalWidth,
                                                std::int32_t logicalHeight, std::string const& key) {
    Entry entry{0, logicalWidth, logicalHeight, false};
    if (image.empty()) return entry;
    Image resampled;
    Image const* upload = &image;
    if (image.width > logicalWidth || image.height > logicalHeight) {
        // Set even when nothing is resampled now, since another scale could need another size. A
        // 200 by 100 image shown at 100 by 50 is uploaded as 150 by 75 at scale 1.5, and unchanged
        // from scale 2 on.
        entry.scaled = true;
        std::int32_t const width = scaledSide(logicalWidth, uiScale_, image.width);
        std::int32_t const height = scaledSide(logicalHeight, uiScale_, image.height);
        if (width < image.width || height < image.height) {
            resampled = resampleImage(image, width, height);
            upload = &resampled;
        }
    }
    if (upload->empty()) return entry;
    entry.texture = device_.createTexture(gfx::TextureDesc{upload->width, upload->height, filter_, key},
                                          upload->pixels.data());
    return entry;
}

TextureCache::Entry const& TextureCache::insertEntry(std::string const& key, Entry entry) {
    auto [at, inserted] = textures_.try_emplace(key, entry);
    if (!inserted) {
        // Filing the same handle again must not destroy it.
        if (at->second.texture != 0 && at->second.texture != entry.texture) device_.destroyTexture(at->second.texture);
        at->second = entry;
        return at->second;
    }
    if (isCombatBackgroundKey(key)) {
        combatBackgrounds_.push_back(key);
        // Each battle asks for a background of its own seed; without a bound
        // a long game would keep a full-screen texture for every battle.
        while (combatBackgrounds_.size() > kCombatBackgroundsKept) {
            // dropEntry also takes the key out of the deque, so both branches shorten it and the
            // loop ends. The key just filed is at the back and stays, so the iterator returned
            // through below remains valid.
            auto const oldest = textures_.find(combatBackgrounds_.front());
            if (oldest != textures_.end()) {
                dropEntry(oldest);
            } else {
                combatBackgrounds_.pop_front();
            }
        }
    }
    return at->second;
}

TextureCache::Entry const* TextureCache::findEntry(std::string_view key) const {
    auto const at = textures_.find(key);
    return at != textures_.end() ? &at->second : nullptr;
}

TextureCache::EntryMap::iterator TextureCache::dropEntry(EntryMap::iterator at) {
    if (at->second.texture != 0) device_.destroyTexture(at->second.texture);
    // Must come before the erase, which frees the key that at->first refers to.
    if (isCombatBackgroundKey(at->first)) std::erase(combatBackgrounds_, at->first);
    return textures_.erase(at);
}

void TextureCache::dropAllEntries() {
    for (auto const& [key, entry] : textures_) {
        if (entry.texture != 0) device_.destroyTexture(entry.texture);
    }
    textures_.clear();
    combatBackgrounds_.clear();
}

Picture TextureCache::pictureOf(Entry const& entry) {
    if (entry.texture == 0) return {};
    Picture picture;
    picture.texture = entry.texture;
    picture.width = static_cast<float>(entry.width);
    picture.height = static_cast<float>(entry.height);
    return picture;
}

TextureCache::Entry const* TextureCache::pictureEntry(std::string_view name, bool keyed) {
    writePictureKey(pictureKey_, name, keyed);
    auto at = textures_.find(pictureKey_);
    if (at == textures_.end()) {
        std::string key = pictureKey_;
        SizedImage const loaded = loadImage(name, keyed);
        // Left as it is, the entry has texture 0; filing it lets the next request return null
        // without reading the file again.
        Entry entry;
        if (!loaded.empty()) entry = createTexture(loaded, loaded.logicalWidth, loaded.logicalHeight, key);
        at = textures_.emplace(std::move(key), entry).first;
    }
    return at->second.texture != 0 ? &at->second : nullptr;
}

Picture TextureCache::picture(std::string_view name, bool keyed) {
    Entry const* const entry = pictureEntry(name, keyed);
    return entry != nullptr ? pictureOf(*entry) : Picture{};
}

TextureCache::SizedImage const& TextureCache::image(std::string_view name, bool keyed) {
    writePictureKey(imageKey_, name, keyed);
    auto at = images_.find(imageKey_);
    // A failed load is kept as an empty picture. Map nodes do not move, so references handed out
    // survive later additions.
    if (at == images_.end()) at = images_.emplace(imageKey_, loadImage(name, keyed)).first;
    return at->second;
}

}  // namespace vastrel::client
