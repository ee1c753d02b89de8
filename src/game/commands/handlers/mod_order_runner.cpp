// A rules mod's own order, handed whole to the mod order runner.

#include "game/commands/handlers/mod_order_runner.h"

#include "core/format.h"
#include "game/commands/dispatch/command_handlers.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

// The turn job runs on a thread of its own, so the runner is read atomically
// even though it is set only at start-up.
std::atomic<ModOrderRunner> installedRunner{nullptr};

}  // namespace

ModOrderRunner installModOrderRunner(ModOrderRunner runner) noexcept { return installedRunner.exchange(runner); }

CommandResult runModOrder(Rules const& rules, GameState& state, EmpireId empire, cmd::ModCommand const& command) {
    ModOrderRunner const runner = installedRunner.load();
    if (runner == nullptr) {
        return CommandResult::refused(core::format(
            "The order {} of the mod {} needs the modding SDK, which this program does not have.", command.name,
            command.mod));
    }
    return runner(rules, state, empire, command);
}

namespace detail {
namespace {

// The targets a mod order names must exist before any mod code sees them:
// the order may come from a file or a peer, and a mod's own check should
// never be the only thing between a made-up id and the state's tables.
std::optional<std::string_view> missingTarget(GameState const& state, cmd::ModCommand const& command) {
    if (command.vehicle.isSome() && state.findVehicle(command.vehicle) == nullptr) return "No such vehicle";
    if (command.fleet.isSome() && state.fleet(command.fleet) == nullptr) return "No such fleet";
    if (command.planet.isSome() && state.findObject(command.planet) == nullptr) return "No such planet";
    if (command.empire.isSome() && state.findEmpire(command.empire) == nullptr) return "No such empire";
    return std::nullopt;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::ModCommand const& command) {
    if (std::optional<std::string_view> const missing = missingTarget(state, command)) {
        return CommandResult::refused(std::string{*missing});
    }
    return runModOrder(rules, state, empire, command);
}

}  // namespace detail
}  // namespace vastrel::game
