/*
 * Works out marks, cell sizes, label corners and empire lists for galaxy views as plain values,
 * leaving the drawing to the caller. systemPresence filters vehicles and colonies by what the
 * viewer knows, and its lists have the form that ownerSystemMark takes. The mark functions fall
 * back on plainSystemMark's grey when they have nothing to show.
 */
#include "client/classic/kit/galaxy_marks.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// Appends the empire unless the list holds it: the lists hold a handful.
void addOnce(std::vector<game::EmpireId>& list, game::EmpireId empire) {
    // Keeps the order of first finding.
    if (std::ranges::find(list, empire) == list.end()) list.push_back(empire);
}

// The edges are inclusive: a label at 90 that is 10 wide fits a limit of 100.
bool fits(double left, double top, double width, double height, double maxX, double maxY) noexcept {
    return left >= 0 && left + width <= maxX && top >= 0 && top + height <= maxY;
}

}  // namespace

// Division drops the remainder: 700 by 500 gives cells of 10 by 10, and a width of 40 gives 0,
// raised to 1.
CellSize galaxyCellSize(std::int32_t width, std::int32_t height) noexcept {
    return CellSize{std::max(1, width / kGalaxyColumns), std::max(1, height / kGalaxyRows)};
}

SystemMark plainSystemMark(bool explored) noexcept {
    SystemMark mark;
    mark.colour = explored ? kExploredGrey : kUnexploredGrey;
    return mark;
}

// Expects each empire once, because the size alone decides between disc and triangle.
SystemMark ownerSystemMark(bool explored, std::span<game::EmpireId const> present, game::EmpireId viewer) noexcept {
    if (present.empty()) return plainSystemMark(explored);
    SystemMark mark;
    if (present.size() == 1) {
        mark.empire = present.front();
        return mark;
    }
    mark.shape = kMarkTriangle;
    if (std::ranges::find(present, viewer) != present.end()) {
        mark.empire = viewer;
    } else {
        // With empires 2, 5 and 3 present and viewer 1, the mark takes empire 5.
        mark.empire = *std::ranges::max_element(present, {}, [](game::EmpireId id) { return id.value; });
    }
    return mark;
}

SystemMark ownSystemMark(bool explored, bool flagged, game::EmpireId viewer) noexcept {
    // A flag on an unexplored system is ignored.
    if (!explored || !flagged) return plainSystemMark(explored);
    SystemMark mark;
    mark.empire = viewer;
    return mark;
}

SystemMark sideSystemMark(bool explored, std::span<game::EmpireId const> sides) noexcept {
    if (sides.empty()) return plainSystemMark(explored);
    SystemMark mark;
    if (sides.size() == 1) {
        mark.empire = sides.front();
        return mark;
    }
    mark.shape = kMarkMixedDot;
    mark.colour = kMarkYellow;
    mark.mixed = true;
    return mark;
}

SystemMark stateSystemMark(bool explored, bool a, bool b) noexcept {
    SystemMark mark = plainSystemMark(explored);
    // `b` counts only together with `a`: alone it leaves the grey.
    if (a) mark.colour = b ? kMarkGreen : kMarkYellow;
    return mark;
}

std::vector<std::vector<game::EmpireId>> systemPresence(game::Rules const& rules, game::GameState const& state,
                                                        game::EmpireId viewer) {
    std::vector<std::vector<game::EmpireId>> lists(state.galaxy.systems.size());
    // The result still has one empty list per system, so callers can index it by system.
    if (viewer.value < 0 || static_cast<std::size_t>(viewer.value) >= state.empires.size()) return lists;
    game::EmpireKnowledge const& knows = state.empires[static_cast<std::size_t>(viewer.value)].knowledge;
    auto const listOf = [&lists](game::SystemId system) -> std::vector<game::EmpireId>* {
        // A location outside the galaxy's systems gets no list, and its vehicle or colony is
        // passed over.
        if (system.value < 0 || static_cast<std::size_t>(system.value) >= lists.size()) return nullptr;
        return &lists[static_cast<std::size_t>(system.value)];
    };
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner.isNone()) continue;
        // The viewer's own vehicles need no sighting.
        if (vehicle.owner != viewer && !knows.hasVehicleInView(vehicle.id)) continue;
        if (std::vector<game::EmpireId>* const list = listOf(vehicle.location.system)) addOnce(*list, vehicle.owner);
    }
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony) continue;
        game::Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr) continue;
        // Own colonies pass untested; a foreign one needs both an explored system and a detected
        // planet.
        if (colony->owner != viewer &&
            (!knows.hasExplored(planet->system) || !rules.detectsPlanet(state, viewer, colony->planet))) {
            continue;
        }
        if (std::vector<game::EmpireId>* const list = listOf(planet->system)) addOnce(*list, colony->owner);
    }
    return lists;
}

LabelCorner placeLabel(double x, double y, double dx, double dy, double width, double height, double maxX,
                       double maxY) noexcept {
    double const right = x + dx;
    double const left = x - width;
    double const above = y - height;
    double const below = y + dy;
    // With x 95, dx 5, width 20 and maxX 100, both right corners end at 120 and fail, so the label
    // starts at 75 on the left.
    if (right >= 0) {
        if (fits(right, above, width, height, maxX, maxY)) return {right, above};
        if (fits(right, below, width, height, maxX, maxY)) return {right, below};
    }
    if (fits(left, above, width, height, maxX, maxY)) return {left, above};
    // Returned untested, so a label too large for the view may reach outside it.
    return {left, below};
}

}  // namespace vastrel::client::classic
