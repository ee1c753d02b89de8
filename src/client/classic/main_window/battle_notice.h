#pragma once
// Whether a waiting battle question is announced by the combat notice before
// its window opens, decided once per question: a question is known by its
// system, sector and place among the turn's battle questions, compared as a
// whole so that two questions can never pass for one.

#include "game/model/game_state.h"
#include "game/turn/battle.h"

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

struct BattleKey {
    std::int32_t system = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint64_t position = 0;

    friend bool operator==(BattleKey const&, BattleKey const&) = default;
};

[[nodiscard]] BattleKey battleKey(game::BattleQuestion const& question) noexcept;

[[nodiscard]] bool isGroundBattle(game::BattleQuestion const& question) noexcept;

// A ground battle always; a space battle only in a turn-based game whose
// player-turn empire (in the question's own copy of the state when it has
// one, else `state`) exists and is not human.
[[nodiscard]] bool announcesBattle(game::BattleQuestion const& question, game::GameState const& state);

// "Ground combat in the Sol system", "Combat in the ? system" for a system
// the galaxy does not hold.
[[nodiscard]] std::string battleNoticeTitle(game::BattleQuestion const& question, game::GameState const& state);

// The question's own copy of the state when it has one, else `state`.
[[nodiscard]] game::GameState const& battleState(game::BattleQuestion const& question,
                                                 game::GameState const& state) noexcept;

}  // namespace vastrel::client::classic
