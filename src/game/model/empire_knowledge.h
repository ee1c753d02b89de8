#pragma once
// What an empire knows of the galaxy and of other empires' designs.

#include "game/model/ids.h"
#include "game/model/shared_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

struct SeenDesign {
    std::int32_t design = -1;
    std::int32_t turn = 0;  // the latest turn the design was seen

    friend bool operator==(SeenDesign const&, SeenDesign const&) = default;
};

// The per-system and per-object lists are as long as the galaxy's after a
// knowledge update, but states from files and peers may carry shorter ones:
// read and mark them through the accessors, which treat a missing entry as
// unknown and grow a list to mark one.
struct EmpireKnowledge {
    // One flag per system, never cleared once set; a system's name shows
    // once it is explored.
    std::vector<std::uint8_t> systems_explored;
    std::vector<std::uint8_t> systems_present;  // in view this turn, per system
    // Per space object: where the warp point leads is known.
    std::vector<std::uint8_t> objects_known;
    std::vector<std::int32_t> last_seen;      // turn the system was last in view, 0 never
    std::vector<std::int32_t> seen_vehicles;  // foreign vehicles in view, ascending by id
    std::vector<SeenDesign> seen_designs;     // ascending by design, one per design
    // The player's note per system: mostly empty and seldom written, so the
    // state copies share them (see shared_list.h).
    SharedList<std::string> notes;

    [[nodiscard]] bool hasSeenDesign(std::int32_t design) const noexcept;
    [[nodiscard]] std::optional<std::int32_t> designSeenTurn(std::int32_t design) const noexcept;
    // A sighting never moves the recorded turn back.
    void markDesignSeen(std::int32_t design, std::int32_t turn);
    [[nodiscard]] std::vector<std::int32_t> seenDesigns() const;

    [[nodiscard]] bool hasExplored(SystemId system) const noexcept;
    [[nodiscard]] bool hasInView(SystemId system) const noexcept;
    [[nodiscard]] std::int32_t lastSeen(SystemId system) const noexcept;
    [[nodiscard]] bool knowsLink(ObjectId object) const noexcept;
    [[nodiscard]] bool hasVehicleInView(VehicleId vehicle) const noexcept;
    // Grow the list to `count` entries (and past the id when needed), then
    // set the flag; none does nothing.
    void markExplored(SystemId system, std::size_t count);
    void markLinkKnown(ObjectId object, std::size_t count);

    friend bool operator==(EmpireKnowledge const&, EmpireKnowledge const&) = default;
};

}  // namespace vastrel::game
