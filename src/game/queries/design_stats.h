#pragma once
// A design's figures and the reasons why it is not acceptable. Designs are
// checked before they are made, changed or built, and whenever a window, a
// computer player or a script shows what a design would be; a design is
// acceptable exactly when its problem list is empty, and the messages are
// shown to the player as they stand.

#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/model/resources.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

struct DesignStats {
    std::int32_t tonnageUsed = 0;  // kT of the mounted components
    std::int32_t hullSize = 0;     // kT of the hull
    Resources cost;                // the hull's and every mounted component's
    std::int32_t structure = 0;
    std::int32_t speed = 0;  // movement points
    std::int64_t supplyStorage = 0;
    std::int32_t cargoSpace = 0;
    std::int32_t shields = 0;
    std::int32_t phasedShields = 0;
    std::int32_t engines = 0;  // entries that move the ship
    std::int32_t weapons = 0;  // entries that are weapons
    std::int32_t maxRange = 0; // greatest weapon range, 0 without weapons
    bool hasSpaceYard = false;
    bool colonizeRock = false;
    bool colonizeIce = false;
    bool colonizeGas = false;
    VehicleType vehicleType = VehicleType::Ship;
    std::vector<std::string> problems;  // empty: the design is acceptable

    // "Rock", "Ice", or any other surface text for gas giants.
    [[nodiscard]] bool canColonize(std::string_view surface) const noexcept;

    friend bool operator==(DesignStats const&, DesignStats const&) = default;
};

// The figures of a hull with its entries. With an empire the research checks
// are made for it; without one (a design seen in the abstract) they are not.
[[nodiscard]] DesignStats designStats(Rules const& rules, Empire const* empire, std::int32_t hull,
                                      std::span<DesignEntry const> entries);
// Whether the empire has what the research checks ask of the hull, each
// component and each mount that fits the hull: then designStats gives the
// same for the empire as without one. False says only that it may not.
[[nodiscard]] bool passesResearchChecks(Rules const& rules, Empire const& empire, std::int32_t hull,
                                        std::span<DesignEntry const> entries) noexcept;

// Why the picture name cannot name a design's picture; nothing when it can
// (an empty name can).
[[nodiscard]] std::optional<std::string> checkDesignPictureName(std::string_view name);

}  // namespace vastrel::game
