// Elimination and destruction of empires.

#include "game/score/empire_destruction.h"

#include "game/diplomacy/event_texts.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kPolitics = static_cast<std::int32_t>(LogCategory::Politics);

std::string titleOf(GameState const& state, EmpireId empire) {
    Empire const* const record = state.findEmpire(empire);
    return record != nullptr ? empireTitle(*record) : std::string("an unknown empire");
}

bool hasPopulatedColony(GameState const& state, EmpireId empire) noexcept {
    return std::any_of(state.colonies.begin(), state.colonies.end(), [empire](std::optional<Colony> const& colony) {
        // Slots can be empty, and a colony with a population of 0 doesn't keep its owner in the
        // game.
        return colony && colony->owner == empire && colony->totalPopulation() > 0;
    });
}

// Ships and bases, mothballed ones too: a fleet laid up is still a fleet.
bool hasShipOrBase(Rules const& rules, GameState const& state, EmpireId empire) noexcept {
    return std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](Vehicle const& vehicle) {
        // Relies on the order of VehicleType: only values before Fighter count, so an empire left
        // with nothing but fighters has no fleet by this test.
        return vehicle.owner == empire && vehicle.count > 0 && rules.vehicleType(state, vehicle) < VehicleType::Fighter;
    });
}

void post(TurnContext& context, EmpireId to, std::string title, std::string text, std::string subject) {
    if (LogEntry* const entry =
            context.postMessage(to, kPolitics, std::move(title), std::move(text), std::nullopt, std::move(subject))) {
        entry->go_to = kGoToNone;
    }
}

void dropEverything(TurnContext& context, EmpireId fallen) {
    GameState& state = *context.state;
    // Dereferenced without a check, because destroyEmpire has already found this empire.
    Empire& record = *state.findEmpire(fallen);
    record.alive = 0;
    record.research.queue.clear();
    record.research.points = 0;
    record.intelligence.queue.clear();
    record.intelligence.points = 0;

    for (std::optional<Colony>& colony : state.colonies) {
        // Empties the slot but leaves it in the list, so the other colonies keep their indices.
        if (colony && colony->owner == fallen) colony.reset();
    }

    // By id: a mod answering the hook may add or change vehicles.
    std::vector<VehicleId> owned;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == fallen) owned.push_back(vehicle.id);
    }
    for (VehicleId const id : owned) {
        if (Vehicle const* const vehicle = state.findVehicle(id); vehicle != nullptr && vehicle->owner == fallen) {
            context.vehicleDestroyedHook(*vehicle, "empire_destroyed");
        }
        // Looked up a second time because the hook may have moved the vehicle in memory, removed
        // it or given it to another empire. One that changed hands keeps its count and survives.
        if (Vehicle* const vehicle = state.findVehicle(id); vehicle != nullptr && vehicle->owner == fallen) {
            vehicle->count = 0;
        }
    }
    // Removal waits until the loop is over; until then a lost vehicle is only marked by its count
    // of 0.
    state.removeDestroyedVehicles();
}

void tellWhoKnewIt(TurnContext& context, EmpireId fallen) {
    GameState& state = *context.state;
    std::string const title = titleOf(state, fallen);
    std::string const text = empireDestroyedText(state, fallen);
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireId const listener{static_cast<std::int32_t>(i)};
        // The fallen empire is named separately because dropEverything has already cleared its
        // alive flag, so the test for living contacts can't be what includes it.
        bool const told = listener == fallen || (state.empires[i].isAlive() && state.inContact(listener, fallen));
        if (!told) continue;
        post(context, listener, "Empire Destroyed", text, "PlayerDied");
        state.addHistory(listener, fallen, fmt::format("The {} was destroyed", title), std::nullopt);
    }
}

void dropProjectsAgainst(GameState& state, EmpireId fallen) {
    for (Empire& empire : state.empires) {
        // Clears the orders other empires had aimed at the fallen one; its own queue was emptied
        // in dropEverything.
        std::erase_if(empire.intelligence.queue,
                      [fallen](IntelProjectOrder const& project) { return project.target_empire == fallen.value; });
    }
}

void announceLastEmpire(TurnContext& context) {
    GameState& state = *context.state;
    std::optional<EmpireId> survivor;
    std::size_t ordinary = 0;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        Empire const& empire = state.empires[i];
        if (!empire.isAlive() || empire.isNeutral()) continue;
        ++ordinary;
        survivor = EmpireId{static_cast<std::int32_t>(i)};
    }
    // Exactly one is required, which also guarantees that survivor is set when it is dereferenced
    // below. With two living empires, one of them neutral, ordinary is 1 and the other gets the
    // message; with none left, nothing is posted.
    if (ordinary != 1) return;
    post(context, *survivor, "Last Empire Standing", "Every other empire has been destroyed. The game goes on.", "");
    state.addHistory(*survivor, EmpireId::none(), "Every other empire has been destroyed", std::nullopt);
}

}  // namespace

// Either a populated colony or a ship or base is enough to stay in the game; the fleet is searched
// only when no such colony is found.
bool Rules::isEliminated(GameState const& state, EmpireId empire) const noexcept {
    return !hasPopulatedColony(state, empire) && !hasShipOrBase(*this, state, empire);
}

std::string empireDestroyedText(GameState const& state, EmpireId empire) {
    return fmt::format("The {} has been destroyed.", titleOf(state, empire));
}

// Does nothing unless the empire exists, is alive and is eliminated under the rules. The force
// flag lifts only the exemption for human players, so it can't destroy an empire that still has a
// populated colony or a ship. The alive check also keeps a repeated call from announcing the same
// fall twice.
void destroyEmpire(TurnContext& context, EmpireId empire, bool force) {
    GameState& state = *context.state;
    Empire const* const record = state.findEmpire(empire);
    if (record == nullptr || !record->isAlive()) return;
    if (!context.rules->isEliminated(state, empire)) return;
    if (!force && record->isHuman()) return;

    dropEverything(context, empire);
    // Told before the relations go, so that the contacts of the turn it fell
    // decide who hears of it.
    tellWhoKnewIt(context, empire);
    dropProjectsAgainst(state, empire);
    state.resetRelationsWith(empire);
    // Comes after dropEverything, so that the empire that just fell is no longer counted among the
    // living.
    announceLastEmpire(context);
}

}  // namespace vastrel::game
