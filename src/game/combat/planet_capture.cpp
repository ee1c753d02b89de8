// A colony taken by force, after a space battle or a ground combat: the new
// owner, the troops that landed there, the two empires' reports and
// histories and the mood events of both peoples.

#include "game/names/subject_keys.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

namespace vastrel::game {
namespace {

constexpr std::int32_t kCombatMessageKind = 5;

// The empire's own name, as the capture reports write it.
std::string empireName(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empire->name : std::string{"an unknown empire"};
}

}  // namespace

void TurnContext::capturePlanet(Colony& colony, EmpireId newOwner) {
    EmpireId const oldOwner = colony.owner;
    ObjectId const planet = colony.planet;
    Object const* const object = state->findObject(planet);
    SystemId const system = object != nullptr ? object->system : SystemId::none();
    std::optional<Location> const where =
        object != nullptr ? std::optional<Location>(object->location()) : std::nullopt;
    std::string const name = object != nullptr ? object->name : std::string{};

    colony.owner = newOwner;
    colony.queue.clear();
    colony.minister = 0;
    colony.settleLandedTroops(colony.invader == newOwner);

    if (Empire* const captor = state->findEmpire(newOwner); captor != nullptr && system.isSome()) {
        std::vector<std::uint8_t>& explored = captor->knowledge.systems_explored;
        if (static_cast<std::size_t>(system.value) < explored.size())
            explored[static_cast<std::size_t>(system.value)] = 1;
    }

    happinessEvents.push_back(HappinessEvent{oldOwner, "Any Our Planet Captured", system, planet, 1});
    happinessEvents.push_back(HappinessEvent{newOwner, "Any Enemy Planet Captured", system, planet, 1});

    std::string const captorName = empireName(*state, newOwner);
    std::string const loserName = empireName(*state, oldOwner);
    std::string const title = fmt::format("{} captured", name);
    postMessage(oldOwner, kCombatMessageKind, title,
                fmt::format("{} troops overran our defenders and took {}.", captorName, name), where,
                planetSubject(planet));
    postMessage(newOwner, kCombatMessageKind, title, fmt::format("Our troops took {} from the {}.", name, loserName),
                where, planetSubject(planet));
    state->addHistory(oldOwner, newOwner, fmt::format("The {} captured {}", captorName, name), where);
    state->addHistory(newOwner, oldOwner, fmt::format("Captured {} from the {}", name, loserName), where);
}

}  // namespace vastrel::game
