// A map file from anywhere (a download, a mod's galaxy replacement) is either
// refused with a message or read into a map that the writer writes readably,
// and that then reads back unchanged.
//
// Input: the map file's text. The seeds are the maps in fuzz/corpus/map_file/
// and the writer's golden file in tests/data/maps/.

#include "game/galaxy/map_reading.h"
#include "game/galaxy/map_text.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace vastrel::game;

SectType record(std::string kind, std::string size = {}, std::string surface = {}, std::string atmosphere = {},
                std::string color = {}) {
    SectType sectType;
    sectType.physicalType = std::move(kind);
    sectType.planetSize = size;
    sectType.planetPhysicalType = std::move(surface);
    sectType.planetAtmosphere = std::move(atmosphere);
    sectType.starSize = std::move(size);
    sectType.starColor = std::move(color);
    sectType.starAge = "Old";
    sectType.stormSize = "Large";
    return sectType;
}

// Records of every kind, some matched by their texts, one of no kind, and
// two system types, one with a physical type.
Rules const& rules() {
    static Rules const* const made = [] {
        vastrel::ruleset::Ruleset set;
        set.sectTypes = {record("Star", "Large", {}, {}, "Yellow"), record("Star", "Small", {}, {}, "Red"),
                         record("Planet", "Medium", "Rock", "Oxygen"), record("Planet", "Large", "Gas Giant", "None"),
                         record("Asteroids", "Small", "Rock", "None"), record("Storm"), record("Warp Point"),
                         record("Destroyed Star"), record("Comet"), record("Nothing")};
        set.systemTypes.resize(2);
        set.systemTypes[0].name = "Ordinary";
        set.systemTypes[1].name = "Nebula";
        set.systemTypes[1].systemPhysicalType = "Dust";
        set.buildNameIndexes();
        return new Rules(std::move(set), std::filesystem::path{});
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    MapReadResult const first = parseMapFile(rules(), text);
    if (!first) {
        if (first.error().empty()) std::abort();
        return 0;
    }
    // A map the reader made always saves: what it writes reads again.
    MapReadResult const second = parseMapFile(rules(), writeMapText(rules(), first.value().map));
    if (!second) std::abort();
    // A size left empty takes the record's on the way, so only from the
    // second reading on is the map what it stays.
    std::string const again = writeMapText(rules(), second.value().map);
    MapReadResult const third = parseMapFile(rules(), again);
    if (!third || !(third.value().map == second.value().map)) std::abort();
    if (writeMapText(rules(), third.value().map) != again) std::abort();
    return 0;
}
