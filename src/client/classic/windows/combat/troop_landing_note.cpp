/*
 * Words the line about ships that keep their troops from the piece indices the battle reports:
 * none gives an empty string, one names the ship, and more give just their number.
 */
#include "client/classic/windows/combat/troop_landing_note.h"

#include "core/format.h"
#include "game/battle/tactical_battle.h"

#include <cstdint>
#include <vector>

namespace vastrel::client::classic {

std::string troopsKeptAboardNote(game::combat::TacticalBattle const& battle) {
    std::vector<std::int32_t> const kept = battle.troopsKeptAboard();
    if (kept.empty()) return {};
    constexpr char const* kHow = "A strategy whose primary movement is Drop Troops lands them.";
    if (kept.size() == 1) {
        // A negative index becomes a huge unsigned one, so the single bound test below also
        // catches it and falls back to "A ship".
        auto const index = static_cast<std::size_t>(kept.front());
        std::string const name = index < battle.views().size() ? battle.views()[index].name : std::string("A ship");
        return core::format("{} carries troops, but its strategy does not drop them: it will not land them. {}", name,
                            kHow);
    }
    return core::format("{} ships carry troops, but their strategies do not drop them: they will not land them. {}",
                        kept.size(), kHow);
}

}  // namespace vastrel::client::classic
