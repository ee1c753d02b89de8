#include "client/classic/mode/classic_mode_hooks.h"

#include "client/classic/main_window/attack_sector.h"

namespace vastrel::client {

ClassicModeHooks defaultModeHooks() {
    ClassicModeHooks hooks;
    hooks.attackSector = classic::drawAttackSector;
    hooks.statusBars = [] {};
    hooks.savedGameModsScreen = [](std::filesystem::path const&) { return std::unique_ptr<classic::FrontScreen>(); };
    return hooks;
}

}  // namespace vastrel::client
