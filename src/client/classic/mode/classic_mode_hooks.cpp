/*
 * Builds the starting set of hooks, so that the frame can call attackSector, statusBars and
 * savedGameModsScreen without testing them first.
 */
#include "client/classic/mode/classic_mode_hooks.h"

#include "client/classic/front/saved_game_mods_screen.h"
#include "client/classic/main_window/attack_sector.h"
#include "client/classic/session/mod_lists.h"
#include "client/classic/session/session_mods.h"

namespace vastrel::client {

ClassicModeHooks defaultModeHooks() {
    ClassicModeHooks hooks;
    hooks.attackSector = classic::drawAttackSector;
    hooks.statusBars = [] {};
    hooks.savedGameModsScreen = [](std::filesystem::path const& path, game::Rules const* rules) {
        if (rules == nullptr || !classic::savedGameMods(path, *rules, classic::sessionMods())) {
            return std::unique_ptr<classic::FrontScreen>();
        }
        return classic::makeSavedGameModsScreen(path, nullptr);
    };
    // The lesson hook is still empty here, and calling an empty std::function throws
    // std::bad_function_call.
    return hooks;
}

}  // namespace vastrel::client
