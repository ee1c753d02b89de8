/*
 * Fills the default hooks: the attack sector goes to its drawing function, status bars do nothing,
 * lessons answer with a fixed text and the saved-game mods screen is null.
 */
#include "client/classic_mode_hooks.h"

#include "client/classic/attack_sector.h"

namespace vastrel::client {

ClassicModeHooks defaultModeHooks() {
    ClassicModeHooks hooks;
    hooks.attackSector = classic::drawAttackSector;
    hooks.statusBars = [] {};
    hooks.lesson = [](learn::LessonKind, std::string const&, bool) -> std::optional<std::string> {
        return std::string(kNoLessonsText);
    };
    hooks.savedGameModsScreen = [](std::filesystem::path const&) { return std::unique_ptr<classic::FrontScreen>(); };
    return hooks;
}

}  // namespace vastrel::client
