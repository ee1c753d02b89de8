// The names step of the state check: a state from outside (a saved game, a
// host's file, a turn sent over the network) brings no name of a length
// that would cost every list and label showing it.

#include "core/format.h"
#include "game/codec/validation_checks.h"

#include <string_view>
#include <utility>

namespace vastrel::game::validation {
namespace {

// "{what} is {n} bytes long; a name holds at most {limit}"; empty when the
// name fits.
std::string tooLongName(std::string_view name, std::string const& what) {
    // The limit counts bytes, not letters, and is inclusive: 1024 bytes pass and 1025 fail. A
    // UTF-8 name with multibyte letters reaches it with fewer letters.
    if (name.size() <= kStateNameMaxBytes) return {};
    // Gives the length and not the name itself, so the problem text stays short.
    return core::format("{} is {} bytes long; a name holds at most {}", what, name.size(), kStateNameMaxBytes);
}

// Covers the empire's own texts first and then its waypoints, and returns at the first one too
// long.
std::string checkEmpireNames(Empire const& empire, std::size_t e) {
    // Holds pointers into the empire, so no text is copied; they are used only while the empire is
    // in scope.
    std::pair<std::string_view, std::string const*> const names[] = {{"name", &empire.name},
                                                                    {"type", &empire.empire_type},
                                                                    {"leader title", &empire.leader_title},
                                                                    {"leader name", &empire.leader_name},
                                                                    {"race name", &empire.race.name}};
    for (auto const& [what, name] : names) {
        std::string problem = tooLongName(*name, core::format("empire {}'s {}", e, what));
        if (!problem.empty()) return problem;
    }
    // Waypoints are numbered from 1 in the text while empires are numbered from 0, so index 0 is
    // reported as waypoint 1.
    for (std::size_t w = 0; w < empire.waypoints.size(); ++w) {
        std::string problem = tooLongName(empire.waypoints[w].name, core::format("empire {}'s waypoint {}", e, w + 1));
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace

// Goes from empires through systems, objects, designs and fleets to vehicles, which come last so
// that a screen can spare their walk.
std::string checkNames(GameState const& state, VehicleScreen const* screen) {
    for (std::size_t e = 0; e < state.empires.size(); ++e) {
        std::string problem = checkEmpireNames(state.empires[e], e);
        if (!problem.empty()) return problem;
    }
    for (std::size_t s = 0; s < state.galaxy.systems.size(); ++s) {
        std::string problem = tooLongName(state.galaxy.systems[s].name, core::format("system {}'s name", s));
        if (!problem.empty()) return problem;
    }
    for (std::size_t o = 0; o < state.galaxy.objects.size(); ++o) {
        std::string problem = tooLongName(state.galaxy.objects[o].name, core::format("object {}'s name", o));
        if (!problem.empty()) return problem;
    }
    for (std::size_t d = 0; d < state.designs.size(); ++d) {
        Design const& design = state.designs[d];
        std::string problem = tooLongName(design.name, core::format("design {}'s name", d));
        // The type is looked at only when the name fits, so a long name is not overwritten by the
        // result for the type.
        if (problem.empty()) problem = tooLongName(design.design_type, core::format("design {}'s type", d));
        if (!problem.empty()) return problem;
    }
    // Fleets, like the vehicles below, are reported by id, where the lists above use the position.
    for (Fleet const& fleet : state.fleets) {
        std::string problem = tooLongName(fleet.name, core::format("fleet {}'s name", shown(fleet.id)));
        if (!problem.empty()) return problem;
    }
    // The screen counts only if it looked at as many vehicles as the state holds. With 499
    // screened of 500, its longest name could miss the one too long, so the walk below runs.
    bool const screened = screen != nullptr && screen->screened == state.vehicles.size();
    // The screen knows the greatest length but not whose name it is. When that length exceeds the
    // limit, the walk still has to find the vehicle and make its text.
    if (screened && screen->longest_name <= kStateNameMaxBytes) return {};
    for (Vehicle const& vehicle : state.vehicles) {
        std::string problem = tooLongName(vehicle.name, core::format("vehicle {}'s name", shown(vehicle.id)));
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace vastrel::game::validation
