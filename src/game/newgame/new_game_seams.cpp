// The steps of a new game that are built apart from it, each wired to the
// subsystem that builds it.

#include "game/newgame/new_game_seams.h"

#include "game/ai/planning/ai_entries.h"
#include "game/galaxy/starting_designs.h"
#include "game/galaxy/starting_empires.h"
#include "game/galaxy/starting_planets.h"

#include <utility>

namespace vastrel::game {
namespace {

NewGameSeams*& installedSeams() noexcept {
    static NewGameSeams* installed = nullptr;
    return installed;
}

}  // namespace

NewGameSeams& newGameSeams() noexcept {
    static NewGameSeams defaults;
    NewGameSeams* const installed = installedSeams();
    return installed != nullptr ? *installed : defaults;
}

ScopedNewGameSeams::ScopedNewGameSeams(NewGameSeams& seams) noexcept : previous_(installedSeams()) {
    installedSeams() = &seams;
}

ScopedNewGameSeams::~ScopedNewGameSeams() { installedSeams() = previous_; }

std::optional<std::string> NewGameSeams::buildEmpires(NewGameWork& work) {
    auto built = addStartingEmpires(work.rules, work.state, work.setup);
    if (!built) return built.error();
    work.homeRequests = std::move(built).value();
    return std::nullopt;
}

std::optional<std::string> NewGameSeams::placeHomeworlds(NewGameWork& work) {
    GalaxyMap const* const map = work.setup.map ? &*work.setup.map : nullptr;
    // Read now: the mods' hooks may have changed the options and the quadrant.
    HomeworldOptions const options =
        homeworldOptions(work.state.options, map, work.hooksActive, work.state.galaxy.systems.size());
    auto placed = placeGameHomeworlds(work.rules, work.state, work.homeRequests, options);
    if (!placed) return placed.error();
    work.homeworlds = std::move(placed).value();
    return std::nullopt;
}

void NewGameSeams::settleStartingPlanets(NewGameWork& work) {
    game::settleStartingPlanets(work.rules, work.state, work.homeworlds);
}

void NewGameSeams::addStartingDesigns(NewGameWork& work) {
    addSetupDesigns(work.rules, work.state, work.setup);
    for (std::uint32_t const position : work.extras.designEmpires) {
        // The entry passes over an empire that is not alive.
        if (position < work.state.empires.size())
            ai::createStartingDesigns(work.rules, work.state, EmpireId{static_cast<std::int32_t>(position)});
    }
    addStartingShips(work.rules, work.state, work.extras.startingShips, work.homeworlds);
}

}  // namespace vastrel::game
