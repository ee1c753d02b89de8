// What a player learns from a foreign vehicle's report, and what the
// Politics minister and the computer players record of their decisions about
// other empires: war without a declaration, demands carried out and demand
// list entries used up.

#include "game/actions/detail/resource_math.h"
#include "game/commands/records/fields.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vastrel::game::detail {
namespace {

// The demand and request kinds of diplomatic messages, by their number.
enum DemandType : std::uint8_t {
    kDemandRemoveShips = 20,
    kDemandRemoveColonies = 21,
    kDemandLeavePlanet = 22,
    kRequestStopHostilities = 23,
    kRequestBreakTreaty = 24,
    kRequestDeclareWar = 25,
    kRequestMakePeace = 26,
    kRequestSupport = 27,
    kRequestAttackEmpire = 28,
    kRequestAttackPlanet = 29,
    kDemandStopEspionage = 30,
    kDemandStopSabotage = 31,
    kDemandStopAttacks = 32,
};

// The empire's relation record toward another empire; null for the empire
// itself and for ids its records do not reach (a state from a file may hold
// fewer records than empires).
Relation* relationToward(Empire& empire, EmpireId acting, EmpireId other) noexcept {
    if (other.isNone() || other == acting || other.value < 0 ||
        static_cast<std::size_t>(other.value) >= empire.relations.size()) {
        return nullptr;
    }
    return &empire.relations[static_cast<std::size_t>(other.value)];
}

// A system id a message carries: messages come from other empires, so an id
// the galaxy lacks counts as none rather than reaching the computer player's
// lists.
std::optional<std::int32_t> systemOf(GameState const& state, std::int32_t system) noexcept {
    if (state.findSystem(SystemId{system}) == nullptr) return std::nullopt;
    return system;
}

std::optional<std::int32_t> systemOfPlanet(GameState const& state, std::int32_t planet) noexcept {
    Object const* const object = state.findObject(ObjectId{planet});
    if (object == nullptr) return std::nullopt;
    return systemOf(state, object->system.value);
}

void addSystem(std::vector<std::int32_t>& list, std::optional<std::int32_t> system) {
    if (!system || std::find(list.begin(), list.end(), *system) != list.end()) return;
    list.push_back(*system);
}

void countUp(std::int32_t& counter) noexcept { counter = held::add32(counter, 1); }

Message const* deliveredTo(GameState const& state, std::uint32_t id, EmpireId empire) noexcept {
    if (id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
    auto const wanted = static_cast<std::int32_t>(id);
    auto const found = std::find_if(state.messages.begin(), state.messages.end(),
                                    [&](Message const& message) { return message.id == wanted; });
    if (found == state.messages.end() || found->to_empire != empire || found->delivered == 0) return nullptr;
    return &*found;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::OpenVehicleReport const& command) {
    Vehicle const* const vehicle = state.findVehicle(command.vehicle);
    if (vehicle == nullptr || vehicle->owner == empire) {
        return CommandResult::refused("Not a foreign vehicle");
    }
    if (!state.findEmpire(empire)->isHuman()) {
        return CommandResult::refused("Only a human player opens reports");
    }
    if (!rules.canScanVehicle(state, empire, *vehicle)) {
        return CommandResult::refused("Our scanners do not reach it");
    }
    (void)rules.learnDesignsFromReport(state, empire, vehicle->id);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::DecideWar const& command) {
    Empire const* const target = state.findEmpire(command.target);
    if (target == nullptr || command.target == empire) {
        return CommandResult::refused("Invalid empire");
    }
    if (!target->isAlive()) {
        return CommandResult::refused("That empire is gone");
    }
    Relation* const relation = relationToward(*state.findEmpire(empire), empire, command.target);
    if (relation == nullptr || relation->contact == 0) {
        return CommandResult::refused("No contact with that empire");
    }
    relation->anger = 100;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::CarryOutDemand const& command) {
    Message const* const message = deliveredTo(state, command.demand, empire);
    if (message == nullptr) {
        return CommandResult::refused("No such message");
    }
    if (message->type < kDemandRemoveShips || message->type > kDemandStopAttacks) {
        return CommandResult::refused("Not a demand or request");
    }
    Empire& acting = *state.findEmpire(empire);
    std::optional<std::int32_t> const system = systemOf(state, message->system);
    std::optional<std::int32_t> const placeOrPlanet = system ? system : systemOfPlanet(state, message->planet);
    Relation* const relation = relationToward(acting, empire, message->third_empire);
    std::vector<std::int32_t>& toLeave = acting.ai_memory.systems_to_leave;
    std::vector<std::int32_t>& toAttack = acting.ai_memory.systems_to_attack;
    switch (message->type) {
    case kDemandRemoveShips:
    case kDemandRemoveColonies: addSystem(toLeave, system); break;
    case kDemandLeavePlanet: addSystem(toLeave, placeOrPlanet); break;
    case kRequestStopHostilities:
        if (relation != nullptr) countUp(relation->stop_hostilities_count);
        break;
    case kRequestBreakTreaty:
        if (relation != nullptr) countUp(relation->break_list);
        break;
    case kRequestDeclareWar:
    case kRequestSupport:
        if (relation != nullptr) countUp(relation->war_list);
        break;
    case kRequestMakePeace:
        if (relation != nullptr) countUp(relation->peace_list);
        break;
    case kRequestAttackEmpire: addSystem(toAttack, system); break;
    case kRequestAttackPlanet: addSystem(toAttack, placeOrPlanet); break;
    case kDemandStopEspionage:
    case kDemandStopSabotage: {
        // A message without a sender must not take the defensive projects
        // (those without a target) with it.
        std::int32_t const sender = message->from_empire.value;
        if (message->from_empire.isSome())
            std::erase_if(acting.intelligence.queue,
                          [&](IntelItem const& item) { return item.target_empire == sender; });
        break;
    }
    default: break;  // Stop Attacks asks for nothing the records keep
    }
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::UseDemandEntry const& command) {
    Relation* const relation = relationToward(*state.findEmpire(empire), empire, command.about);
    if (relation == nullptr) {
        return CommandResult::refused("Invalid empire");
    }
    std::int32_t& counter = command.list == cmd::kDemandListWar     ? relation->war_list
                            : command.list == cmd::kDemandListBreak ? relation->break_list
                                                                    : relation->peace_list;
    if (counter <= 0) {
        return CommandResult::refused("No such entry");
    }
    --counter;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
