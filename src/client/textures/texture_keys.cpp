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

std::string pictureKey(std::string_view name, bool keyed) {
    std::string key;
    key.reserve(name.size() + 2);
    appendLowered(key, name);
    key += mark(keyed);
    return key;
}

std::string regionKey(std::string_view name, bool keyed, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) {
    return core::format("{}@{},{},{},{}", pictureKey(name, keyed), x, y, width, height);
}

std::string rotatedKey(std::string_view name, std::int32_t direction, bool keyed) {
    std::string key;
    appendLowered(key, name);
    core::formatTo(key, "#r{}", direction);
    key += mark(keyed);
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
