/*
 * Reads an empire's avoided and claimed systems to build toggle commands and lines of text, and
 * picks empires for a borders preset. The toggles change nothing themselves; they return a command
 * for the caller to give. What is said about other empires depends on the viewer's relations,
 * which are indexed by empire id.
 */
#include "client/classic/windows/empire/system_flags.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The lists are in the order the commands left them.
bool holds(std::vector<game::SystemId> const& systems, game::SystemId system) {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

// The id is tested for its sign because a negative one becomes a huge index in the cast. An id
// beyond the list counts as no contact.
bool inContact(game::Empire const& viewer, game::EmpireId other) noexcept {
    auto const index = static_cast<std::size_t>(other.value);
    return other.value >= 0 && index < viewer.relations.size() && viewer.relations[index].contact != 0;
}

game::Treaty treatyToward(game::Empire const& viewer, game::EmpireId other) noexcept {
    auto const index = static_cast<std::size_t>(other.value);
    if (other.value < 0 || index >= viewer.relations.size()) return game::Treaty::None;
    return static_cast<game::Treaty>(viewer.relations[index].treaty);
}

}  // namespace

// The command carries the wanted state, not a request to flip: a system already on the list gives
// false. The claim is left without a value.
game::cmd::SetSystemFlags avoidToggle(game::Empire const& empire, game::SystemId system) {
    return game::cmd::SetSystemFlags{system, !holds(empire.systems_to_avoid, system), std::nullopt};
}

game::cmd::SetSystemFlags claimToggle(game::Empire const& empire, game::SystemId system) {
    return game::cmd::SetSystemFlags{system, std::nullopt, !holds(empire.claimed_systems, system)};
}

std::string systemFlagsLine(game::GameState const& state, game::EmpireId viewer, game::SystemId system) {
    game::System const* const found = state.findSystem(system);
    game::Empire const* const us = state.findEmpire(viewer);
    // An unknown system or viewer gives an empty line.
    if (found == nullptr || us == nullptr) return {};
    std::string line = found->name;
    if (holds(us->systems_to_avoid, system)) line += "  -  avoided";
    for (game::Empire const& empire : state.empires) {
        // Claims of dead empires are passed over. A claim by an empire the viewer has no contact
        // with is left out without a hint.
        if (!empire.isAlive() || !holds(empire.claimed_systems, system)) continue;
        if (empire.id == viewer) {
            line += "  -  claimed by us";
        } else if (inContact(*us, empire.id)) {
            line += core::format("  -  claimed by {}", empire.name);
        }
    }
    return line;
}

std::string systemFlagsSummary(game::Empire const& empire) {
    return core::format("{} systems avoided, {} claimed by us", empire.systems_to_avoid.size(),
                        empire.claimed_systems.size());
}

std::vector<game::EmpireId> bordersPresetEmpires(UiContext const& ui, BordersPreset preset) {
    std::vector<game::EmpireId> chosen;
    if (ui.session == nullptr) return chosen;
    game::EmpireId const self = ui.session->empire;
    game::Empire const* const us = ui.session->state.findEmpire(self);
    // The viewer counts as its own ally, so it never appears among the enemies. Otherwise it takes
    // contact and a treaty value above None.
    auto const ally = [&](game::EmpireId other) {
        return other == self || (us != nullptr && inContact(*us, other) &&
                                 static_cast<std::uint8_t>(treatyToward(*us, other)) >
                                     static_cast<std::uint8_t>(game::Treaty::None));
    };
    for (game::EmpireId const empire : knownEmpires(ui)) {
        // Enemies are all known empires that are not allies, so those without a treaty are
        // included. Any preset other than the three named takes the viewer alone.
        bool const take = preset == BordersPreset::All       ? true
                          : preset == BordersPreset::Allies  ? ally(empire)
                          : preset == BordersPreset::Enemies ? !ally(empire)
                                                             : empire == self;
        if (take) chosen.push_back(empire);
    }
    return chosen;
}

}  // namespace vastrel::client::classic
