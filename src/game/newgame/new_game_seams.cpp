// The steps of a new game that are built apart from it. Each default stands
// in until its step lands: no empires, so no homeworlds, planets or designs.

#include "game/newgame/new_game_seams.h"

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

std::optional<std::string> NewGameSeams::buildEmpires(NewGameWork& /*work*/) { return std::nullopt; }

std::optional<std::string> NewGameSeams::placeHomeworlds(NewGameWork& /*work*/) { return std::nullopt; }

void NewGameSeams::settleStartingPlanets(NewGameWork& /*work*/) {}

void NewGameSeams::addStartingDesigns(NewGameWork& /*work*/) {}

}  // namespace vastrel::game
