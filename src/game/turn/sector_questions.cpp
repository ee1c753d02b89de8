/*
 * Removes open questions from the player turn once a command has been handled. An EnterSector
 * matches questions by the group it names; accepted new orders are first turned into a list of
 * vehicles, and a question goes when its group includes one of them.
 */
#include "game/turn/sector_questions.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace vastrel::game {

void updateSectorQuestions(GameState& state, cmd::Command const& command, bool accepted) {
    std::vector<EntryQuestion>& questions = state.player_turn.questions;
    if (auto const* answer = std::get_if<cmd::EnterSector>(&command)) {
        std::erase_if(questions, [&](EntryQuestion const& question) {
            // The tagged list outranks the fleet, and the fleet outranks the vehicle, on both
            // sides. An answer for fleet 3 therefore leaves a question that names fleet 3 but also
            // carries a tagged list.
            if (!answer->tagged.empty()) {
                return question.tagged == answer->tagged;
            }
            if (answer->fleet.isSome()) {
                return question.fleet == answer->fleet && question.tagged.empty();
            }
            return question.vehicle == answer->vehicle && question.fleet.isNone() && question.tagged.empty();
        });
        return;
    }
    if (!accepted) {
        return;
    }
    std::vector<VehicleId> changed;
    if (auto const* tagged = std::get_if<cmd::OrderTagged>(&command)) {
        changed = tagged->vehicles;
    } else if (auto const* orders = std::get_if<cmd::SetOrders>(&command)) {
        if (orders->planet.isSome()) {
            return;
        }
        if (orders->fleet.isSome()) {
            if (Fleet const* const fleet = state.fleet(orders->fleet)) {
                // Orders to a fleet count for all its members; the single vehicle is used only
                // when the fleet is not found.
                changed = fleet->members;
            } else if (orders->vehicle.isSome()) {
                changed.push_back(orders->vehicle);
            }
        } else if (orders->vehicle.isSome()) {
            changed.push_back(orders->vehicle);
        }
    } else {
        return;
    }
    auto const isChanged = [&](VehicleId id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };
    std::erase_if(questions, [&](EntryQuestion const& question) {
        if (!question.tagged.empty()) {
            return std::any_of(question.tagged.begin(), question.tagged.end(), isChanged);
        }
        if (question.fleet.isSome()) {
            // One changed member is enough to end the whole fleet's question. Vehicles no longer
            // in the state match nothing.
            return std::any_of(changed.begin(), changed.end(), [&](VehicleId id) {
                Vehicle const* const vehicle = state.findVehicle(id);
                return vehicle != nullptr && vehicle->fleet == question.fleet;
            });
        }
        return isChanged(question.vehicle);
    });
}

}  // namespace vastrel::game
