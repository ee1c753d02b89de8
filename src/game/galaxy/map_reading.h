#pragma once
// Reading map files: the TOML text of a map (docs/MAPS.md) checked against the
// data set in use and turned into a map a new game can be played on. Files
// written by hand are welcome: missing keys take defaults, and a system type
// or sector type the data set lacks is replaced by a fitting one with a
// warning. The first error ends the read, and only the error comes back.
//
// A read touches nothing but its arguments and only reads the rules, so reads
// may run on several threads at once.

#include "core/result.h"
#include "game/galaxy/galaxy_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// A map read from a file, with the warnings met on the way in the order they
// arose.
struct LoadedMap {
    GalaxyMap map;
    std::vector<std::string> warnings;

    friend bool operator==(LoadedMap const&, LoadedMap const&) = default;
};

using MapReadResult = core::Result<LoadedMap, std::string>;

// The map in a map file's text, or the first thing wrong with it. A key
// given with a value of the wrong kind is refused, named with its place:
// "SOURCE:LINE: 'width' should be a whole number" (or "line LINE: ..." when
// no source is given).
[[nodiscard]] MapReadResult parseMapFile(Rules const& rules, std::string_view text, std::string_view source = {});

// The SectType record for an object read from a map: the given record when it
// is of the object's kind; else the first record of the kind whose size and
// surface and atmosphere (planets, asteroid fields) or size and star colour
// (stars, destroyed stars) match the object's, compared as data-set names
// ("Gas" and "Gas Giant" differ here), with a warning naming the given number
// (-1 when none was given); else the first record of the kind with a
// warning. None when the data set has no record of the kind.
[[nodiscard]] std::optional<std::uint32_t> chooseSectType(Rules const& rules, std::int64_t given, std::uint8_t kind,
                                                          Object const& object, std::string_view label,
                                                          std::vector<std::string>& warnings);

}  // namespace vastrel::game
