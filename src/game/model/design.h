#pragma once
// A design: a hull with components, from which vehicles are built.

#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct DesignEntry {
    std::int32_t component = 0;
    std::int32_t mount = -1;  // -1: no mount

    friend bool operator==(DesignEntry const&, DesignEntry const&) = default;
};

struct Design {
    // Defaulted below the record, so that a design made as a list's new
    // element (as a decode makes hundreds) takes its members' own initial
    // values only: a constructor defaulted here would have the whole record
    // cleared first, which costs more than its members' values.
    Design() noexcept;

    std::int32_t id = -1;  // equal to its index in the state
    EmpireId owner;        // every design is listed by its owner
    std::string name;      // unique among all empires' designs when made
    std::string design_type;
    std::int32_t hull = 0;
    std::vector<DesignEntry> entries;
    std::int32_t strategy = 0;  // index into the owner's strategies
    std::uint8_t obsolete = 0;
    std::int32_t created_turn = 0;
    std::string template_name;  // the design it was made from; empty for none
    std::uint8_t retrofitted = 0;  // while 1 the design is no prototype
    std::uint8_t ever_built = 0;
    std::int32_t built = 0;
    std::int32_t lost = 0;
    std::int64_t enemy_tonnage_destroyed = 0;
    std::int32_t scrapped = 0;
    std::string picture;

    // Built, lost, scrapped and enemy tonnage destroyed back to zero.
    void resetCounts() noexcept;
    // Never built and not marked as a retrofit of a built design.
    [[nodiscard]] bool isPrototype() const noexcept;

    friend bool operator==(Design const&, Design const&) = default;
};

inline Design::Design() noexcept = default;

}  // namespace vastrel::game
