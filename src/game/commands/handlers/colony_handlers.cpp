// SetColonyType and AbandonPlanet: what the Colony window decides about one
// colony of the empire.

#include "game/actions/order_kind.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/checks/order_checks.h"
#include "game/commands/handlers/own_holders.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::game::detail {

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetColonyType const& command) {
    Colony* const colony = ownColonyOn(state, empire, command.planet);
    if (colony == nullptr) return CommandResult::refused("Not your planet");
    if (colony->homeworld != 0) return CommandResult::refused("A homeworld's colony type is fixed");
    if (auto problem = nameTooLong(command.colony_type, "Colony type name"))
        return CommandResult::refused(std::move(*problem));

    // Any text may name a type (a mod's or the player's own), but it is
    // shown in the colony lists like every other name.
    colony->colony_type = cleanName(command.colony_type);
    if (Empire* const owner = state.findEmpire(empire))
        std::erase(owner->colony_type_choices, command.planet.value);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::AbandonPlanet const& command) {
    Colony* const colony = ownColonyOn(state, empire, command.planet);
    if (colony == nullptr) return CommandResult::refused("Not your planet");
    std::int64_t people = 0;
    for (PopulationGroup const& group : colony->population) people = saturatingAdd(people, group.amount);
    if (people > rules.abandonPopulationLimit())
        return CommandResult::refused("Too many people live there to abandon it");
    if (auto tooLong = checkOrderListLength(colony->orders.size() + 1)) return CommandResult::refused(*tooLong);

    Order order;
    order.kind = orderKindValue(OrderKind::AbandonPlanet);
    if (Object const* const planet = state.findObject(command.planet)) order.location = planet->location();
    order.object = command.planet.value;
    order.amount = command.scrap_facilities ? 1 : 0;
    // Behind the orders as the player gave them, so a repeating list keeps
    // its place.
    appendOrders(holderOf(*colony), {&order, 1}, colony->repeat_orders != 0);
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
