// The compiler-made members of GameState, made here once.
#include "game/model/game_state.h"

namespace vastrel::game {

GameState::GameState() = default;
GameState::GameState(GameState const&) = default;
GameState::GameState(GameState&&) noexcept = default;
GameState& GameState::operator=(GameState const&) = default;
GameState& GameState::operator=(GameState&&) noexcept = default;
GameState::~GameState() = default;

bool operator==(GameState const&, GameState const&) = default;

}  // namespace vastrel::game
