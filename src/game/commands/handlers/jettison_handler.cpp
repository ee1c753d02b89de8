// Throwing a vehicle's or a colony's stored cargo away.

#include "game/actions/detail/resource_math.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/handlers/own_holders.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vastrel::game::detail {
namespace {

// Resolves the command to one cargo hold, adds up what its entries ask for, compares the sums with
// the hold, and only then takes anything away. Every check comes before the first write, so a
// refused command leaves both the cargo and the designs' loss counts alone. A vehicle and a colony
// differ only in how the hold is found; after that they share the same steps.
constexpr std::string_view kNothingToJettison = "Nothing to jettison";

// What the entries ask for, summed per race and per design. The sums hold at
// the 64-bit limit rather than wrap, so that no entry can turn a large ask
// into a small one and pass the checks against what is aboard.
struct Asked {
    std::map<EmpireId, std::int64_t> people;
    std::map<std::int32_t, std::int64_t> units;
};

// A key not seen before starts at 0. Entries of 30 and 40 for one race become 70, which a hold of
// 50 fails, although each entry alone would have passed.
Asked sumAsked(cmd::JettisonCargo const& command) {
    Asked asked;
    for (PopulationGroup const& group : command.population) {
        std::int64_t& sum = asked.people[group.race];
        sum = held::add(sum, group.amount);
    }
    for (UnitStack const& stack : command.units) {
        std::int64_t& sum = asked.units[stack.design];
        sum = held::add(sum, stack.count);
    }
    return asked;
}

// Gives the first group of that race, or null if there is none. The pointer leads into the cargo's
// own list, so it must not be kept across a removal from that list.
PopulationGroup* groupOf(Cargo& cargo, EmpireId race) {
    auto const found = std::find_if(cargo.population.begin(), cargo.population.end(),
                                    [&](PopulationGroup const& group) { return group.race == race; });
    return found == cargo.population.end() ? nullptr : &*found;
}

UnitStack* stackOf(Cargo& cargo, std::int32_t design) {
    auto const found = std::find_if(cargo.units.begin(), cargo.units.end(),
                                    [&](UnitStack const& stack) { return stack.design == design; });
    return found == cargo.units.end() ? nullptr : &*found;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::JettisonCargo const& command) {
    Cargo* source = nullptr;
    // The planet is looked at only when no vehicle is named, so a command naming both acts on the
    // vehicle.
    if (command.vehicle.isNone()) {
        // A colony throws away what it stores, never its own people.
        Colony* const colony = ownColonyOn(state, empire, command.planet);
        if (colony == nullptr) return CommandResult::refused("Not your planet");
        source = &colony->cargo;
    } else {
        Vehicle* const vehicle = ownLivingVehicle(state, empire, command.vehicle);
        if (vehicle == nullptr) return CommandResult::refused("Not your vehicle");
        // Relies on the order of VehicleType: Fighter and every type after it count as unit
        // groups.
        if (rules.vehicleType(state, *vehicle) >= VehicleType::Fighter) {
            return CommandResult::refused("Unit groups carry no cargo");
        }
        if (vehicle->status == kVehicleMothballed) {
            return CommandResult::refused("A mothballed vehicle cannot jettison cargo");
        }
        source = &vehicle->cargo;
    }
    if (command.population.empty() && command.units.empty()) {
        return CommandResult::refused(std::string{kNothingToJettison});
    }
    // A negative amount would add cargo when subtracted. One such entry, or a zero, refuses the
    // whole command, even if the others are sound.
    if (std::any_of(command.population.begin(), command.population.end(),
                    [](PopulationGroup const& group) { return group.amount <= 0; }) ||
        std::any_of(command.units.begin(), command.units.end(),
                    [](UnitStack const& stack) { return stack.count <= 0; })) {
        return CommandResult::refused(std::string{kNothingToJettison});
    }
    Asked const asked = sumAsked(command);
    for (auto const& [race, amount] : asked.people) {
        PopulationGroup const* const group = groupOf(*source, race);
        if (group == nullptr || group->amount < amount) {
            return CommandResult::refused("Not that much population aboard");
        }
    }
    for (auto const& [design, count] : asked.units) {
        UnitStack const* const stack = stackOf(*source, design);
        if (stack == nullptr || stack->count < count) {
            return CommandResult::refused("Not that many units aboard");
        }
    }

    // The lookups are not tested because the loops above found every race and design, and nothing
    // is removed from the hold until both loops here are done.
    for (auto const& [race, amount] : asked.people) groupOf(*source, race)->amount -= amount;
    for (auto const& [design, count] : asked.units) {
        // The count is no larger than the stack it is taken from, so narrowing it loses nothing.
        stackOf(*source, design)->count -= static_cast<std::int32_t>(count);
        // A stack whose design number is outside the list is still thrown away; only the loss
        // count is skipped.
        if (design >= 0 && static_cast<std::size_t>(design) < state.designs.size()) {
            std::int32_t& lost = state.designs.edit()[static_cast<std::size_t>(design)].lost;
            lost = held::add32(lost, count);
        }
    }
    // Emptied entries go last, so the hold keeps no zero groups: 50 less 50 disappears, while 50
    // less 20 stays as 30.
    erase_if(source->population, [](PopulationGroup const& group) { return group.amount <= 0; });
    erase_if(source->units, [](UnitStack const& stack) { return stack.count <= 0; });
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
