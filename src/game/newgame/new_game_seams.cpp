// The steps of a new game that are built apart from it. The empires are
// built here; the other defaults stand in until their steps land.

#include "game/newgame/new_game_seams.h"

#include "game/galaxy/starting_empires.h"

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

std::optional<std::string> NewGameSeams::placeHomeworlds(NewGameWork& /*work*/) { return std::nullopt; }

void NewGameSeams::settleStartingPlanets(NewGameWork& /*work*/) {}

void NewGameSeams::addStartingDesigns(NewGameWork& /*work*/) {}

}  // namespace vastrel::game
