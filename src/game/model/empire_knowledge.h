#pragma once
// What an empire knows of the galaxy and of other empires' designs.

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

struct EmpireKnowledge {
    // One flag per system, grown to the number of systems when a system is
    // marked; a system's name shows once it is explored.
    std::vector<std::uint8_t> systems_explored;
    std::vector<std::uint8_t> systems_present;  // one per system
    // One per space object, always as long as the object list.
    std::vector<std::uint8_t> objects_known;
    std::vector<std::int32_t> last_seen;      // turn, per system
    std::vector<std::int32_t> seen_vehicles;  // kept by the visibility code
    std::vector<SeenDesign> seen_designs;     // ascending by design, one per design
    std::vector<std::string> notes;           // the player's note per system

    [[nodiscard]] bool hasSeenDesign(std::int32_t design) const noexcept;
    [[nodiscard]] std::optional<std::int32_t> designSeenTurn(std::int32_t design) const noexcept;
    // A sighting never moves the recorded turn back.
    void markDesignSeen(std::int32_t design, std::int32_t turn);
    [[nodiscard]] std::vector<std::int32_t> seenDesigns() const;

    friend bool operator==(EmpireKnowledge const&, EmpireKnowledge const&) = default;
};

}  // namespace vastrel::game
