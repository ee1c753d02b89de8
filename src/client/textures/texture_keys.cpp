/*
 * Builds the texture cache's keys as text. The write functions empty the caller's string and
 * append the parts in a fixed order; the picture, region and rotated functions that return a
 * string run them on a fresh one. Combat backgrounds are put together separately, behind a prefix
 * that isCombatBackgroundKey tests for.
 */
#include "client/textures/texture_keys.h"

#include "core/format.h"
#include "ruleset/ascii.h"

namespace vastrel::client {

namespace {

constexpr std::string_view kCombatPrefix = "#combat#";

void appendLowered(std::string& key, std::string_view name) {
    for (char c : name) key += ruleset::asciiLower(c);
}

std::string_view mark(bool keyed) { return keyed ? "#k" : "#o"; }

}  // namespace

void writePictureKey(std::string& key, std::string_view name, bool keyed) {
    // `name` must not view into `key`, which is emptied before the name is read.
    key.clear();
    appendLowered(key, name);
    key += mark(keyed);
}

void writeRegionKey(std::string& key, std::string_view name, bool keyed, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height) {
    writePictureKey(key, name, keyed);
    core::formatTo(key, "@{},{},{},{}", x, y, width, height);
}

void writeRotatedKey(std::string& key, std::string_view name, std::int32_t direction, bool keyed) {
    key.clear();
    appendLowered(key, name);
    // The direction goes before the mark, while a region's rectangle follows it: "A.BMP", 3, keyed
    // gives "a.bmp#r3#k".
    core::formatTo(key, "#r{}", direction);
    key += mark(keyed);
}

std::string pictureKey(std::string_view name, bool keyed) {
    std::string key;
    // Lowering keeps the length and the mark adds two characters, so this is the exact final size.
    key.reserve(name.size() + 2);
    writePictureKey(key, name, keyed);
    return key;
}

std::string regionKey(std::string_view name, bool keyed, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) {
    std::string key;
    writeRegionKey(key, name, keyed, x, y, width, height);
    return key;
}

std::string rotatedKey(std::string_view name, std::int32_t direction, bool keyed) {
    std::string key;
    writeRotatedKey(key, name, direction, keyed);
    return key;
}

std::string combatBackgroundKey(std::string_view tileSet, std::uint64_t seed) {
    std::string key(kCombatPrefix);
    appendLowered(key, tileSet);
    core::formatTo(key, "#{}", seed);
    return key;
}

bool isCombatBackgroundKey(std::string_view key) noexcept { return key.starts_with(kCombatPrefix); }

}  // namespace vastrel::client
