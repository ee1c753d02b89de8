// The empire that goes into an empire file, and the empire of a running game
// as an empire of a setup (the game menu's Save Empire).
#include "client/classic/new_game/empire_files.h"

#include "game/galaxy/empire_settings.h"
#include "game/model/game_state.h"
#include "net/secrets.h"

#include <span>

namespace vastrel::client::classic {

game::EmpireSetup empireForFile(game::EmpireSetup const& setup, bool keepDesigns) {
    game::EmpireSetup copy = setup;
    copy.kind = game::kEmpireHuman;
    copy.computerPlayer = game::ComputerPlayer{};
    // A form's empire may still hold the password as typed; a file holds
    // neither it nor a check of it.
    net::wipe(std::span<char>(copy.password));
    copy.password.clear();
    if (!keepDesigns) copy.designs.clear();
    return copy;
}

game::EmpireSetup empireSetupFromGame(game::GameState const& state, std::size_t empireId, bool withDesigns) {
    game::Empire const& empire = state.empires[empireId];
    game::EmpireSetup setup;
    setup.name = empire.name;
    setup.empireType = empire.empire_type;
    setup.leaderTitle = empire.leader_title;
    setup.leaderName = empire.leader_name;
    setup.preset = empire.race.style;
    setup.race = empire.race;
    setup.password = empire.password_check;
    setup.email = empire.email;
    setup.ministerStyle = empire.minister_style;
    setup.useRaceMinisterStyle = empire.use_race_style != 0;
    setup.experience = empire.experience;
    setup.strategies = empire.strategies.list();
    setup.settings = game::empireSettingsOf(empire);
    setup.designTypes = empire.design_types.list();
    setup.colonyTypes = empire.colony_types.list();
    setup.repairPriorities = empire.repair_priorities.list();
    if (withDesigns) {
        std::vector<game::Design> const& designs = state.designs.list();
        for (std::int32_t const id : empire.designs) {
            if (id < 0 || static_cast<std::size_t>(id) >= designs.size()) continue;
            game::Design& copy = setup.designs.emplace_back(designs[static_cast<std::size_t>(id)]);
            copy.obsolete = 0;
            copy.retrofitted = 0;
            copy.ever_built = 0;
        }
    }
    return setup;
}

}  // namespace vastrel::client::classic
