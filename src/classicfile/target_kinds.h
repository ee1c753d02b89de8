#pragma once
// What the bare target number of a classic timed event or intelligence
// project counts: the kind of the event or project decides.

#include <cstddef>
#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

enum class EventTarget : std::uint8_t { Vehicle = 0, SpaceObject = 1, System = 2, Empire = 3 };
enum class IntelTarget : std::uint8_t { None = 0, Vehicle = 1, Planet = 2, TechArea = 3, ThirdEmpire = 4, System = 5 };

// By the "Type" of an Events.txt record (0-based); Empire for one beyond
// the table.
[[nodiscard]] EventTarget eventTargetKind(game::Rules const& rules, std::size_t event);
// By the "Type" of an IntelProjects.txt record (0-based); None for one
// beyond the table.
[[nodiscard]] IntelTarget intelTargetKind(game::Rules const& rules, std::size_t project);

}  // namespace vastrel::classicfile
