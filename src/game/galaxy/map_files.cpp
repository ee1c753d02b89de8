#include "game/galaxy/map_files.h"

#include "core/device_names.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_text.h"
#include "game/model/game_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Long enough for any name a player types, short enough that a folder path
// and the extension still fit the usual 255-byte limit of a file name.
constexpr std::size_t kLongestStem = 100;

bool keptInStem(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

void trimSpaces(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    text.erase(0, start);
}

// The name of the first warp point whose far end does not lead back to it.
std::optional<std::string> oneWayWarpPoint(Galaxy const& galaxy) {
    for (Object const& object : galaxy.objects) {
        if (object.kind != kObjectWarpPoint || object.destination.isNone()) continue;
        auto const far = static_cast<std::uint32_t>(object.destination.value);
        if (far >= galaxy.objects.size()) continue;  // not written at all
        if (galaxy.objects[far].destination != object.id) return object.name;
    }
    return std::nullopt;
}

}  // namespace

MapReadResult loadMapFile(std::filesystem::path const& path, Rules const& rules) {
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    // The reader's text names the file and says why: missing, a folder, too large.
    if (!bytes) return MapReadResult::failure(core::format("Cannot read {}", bytes.error()));
    std::vector<std::uint8_t> const& content = bytes.value();
    std::string_view const text(reinterpret_cast<char const*>(content.data()), content.size());
    MapReadResult read = parseMapFile(rules, text, core::pathToUtf8(path));
    if (read && read.value().map.name.empty()) read.value().map.name = core::pathToUtf8(path.stem());
    return read;
}

core::Result<std::monostate, std::string> saveMapFile(std::filesystem::path const& path, Rules const& rules,
                                                      GalaxyMap const& map) {
    using SaveResult = core::Result<std::monostate, std::string>;
    std::string const text = writeMapText(rules, map);
    // The writer keeps whatever the map holds, and some maps (a one-way or
    // chained link, a text that is not UTF-8, a sector off the grid) make a
    // file the reader refuses: better no save than a map that never loads.
    MapReadResult const check = parseMapFile(rules, text);
    if (!check) return SaveResult::failure(core::format("Cannot write {}: {}", core::pathToUtf8(path), check.error()));
    // A file names a link at either end, so reading makes every link run both
    // ways: a one-way warp point would come back leading home too.
    if (std::optional<std::string> const oneWay = oneWayWarpPoint(map.galaxy))
        return SaveResult::failure(core::format("Cannot write {}: The warp point {} leads one way only.",
                                                core::pathToUtf8(path), *oneWay));
    auto const written = core::writeFileAtomically(
        path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
    if (!written) return SaveResult::failure(core::format("Cannot write {}", core::pathToUtf8(path)));
    return SaveResult::success({});
}

GalaxyMap mapOfGame(GameState const& state, std::string name) {
    return GalaxyMap{std::move(name), state.galaxy, state.starting_points};
}

std::string mapFileStem(std::string_view name) {
    std::string stem;
    for (char const c : name)
        if (keptInStem(c)) stem += c;
    trimSpaces(stem);
    if (stem.size() > kLongestStem) {
        stem.resize(kLongestStem);
        trimSpaces(stem);
    }
    if (stem.empty()) return "Map";
    if (core::isDeviceName(stem)) stem += '_';
    return stem;
}

}  // namespace vastrel::game
