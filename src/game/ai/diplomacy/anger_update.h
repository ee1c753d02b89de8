#pragma once
// The anger update: once per turn start each empire's computer player (or a
// human empire's politics minister) grows angrier or calmer toward every
// empire it has met, from the news since its last update: battles, traced
// intelligence operations, destroyed planets and stars, messages, colonies
// near or inside its territory, ships in it, the Mega Evil Empire and team
// mode. Each piece of news counts once, through the window below.

#include "game/model/ai_memory.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/seams.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Which battles, turn-log entries and messages are news. By turn: the
// entries of `turn` after the first `battlesSeen` (per empire `logSeen`)
// and, with `laterTurns`, those of later turns. By date: messages from
// `firstMessageId` dated `firstDate` or later.
struct AngerWindow {
    std::int32_t turn = 0;
    bool byTurn = false;
    std::int32_t battlesSeen = 0;
    std::vector<std::int32_t> logSeen;  // by empire id
    std::int32_t firstMessageId = 0;
    bool laterTurns = false;
    bool byDate = false;
    std::int32_t firstDate = 0;

    friend bool operator==(AngerWindow const&, AngerWindow const&) = default;
};

// What the update of one empire reads of the whole state, worked out once
// for it; the rest it reads as it goes.
struct AngerContext {
    EmpireId empire;                        // whose update it serves
    std::vector<std::int64_t> scores;       // by empire id; 0 for the dead
    std::vector<std::uint8_t> inTerritory;  // the empire's territory, a flag per system
    AngerWindow window;
    std::vector<std::uint8_t> battleIsNews;  // per battle of the state
};

// The window of a turn-based game from the mark of the empire's last update:
// a mark that is unset or older than the previous turn starts over from the
// previous turn and message id 0.
[[nodiscard]] AngerWindow turnBasedAngerWindow(GameState const& state, LastPlayerTurn const& mark);

// The context of the update of `empire`, over the state that update reads;
// with no empire named, only the scores and the news of the battles.
[[nodiscard]] AngerContext makeAngerContext(Rules const& rules, GameState const& state, AngerWindow const& window,
                                            EmpireId empire = EmpireId::none());

// The empire's anger toward every living empire it has met (and 0 toward
// the dead), from the context made for it of the same state. Nothing for a
// dead empire, or a human one whose politics minister is off.
void updateAnger(Rules const& rules, GameState& state, EmpireId empire, AngerContext const& context);

}  // namespace vastrel::game::ai

namespace vastrel::game {

// The window of a simultaneous turn: the previous turn's battles and
// reports, the messages from the review's message id dated this turn or
// later.
[[nodiscard]] ai::AngerWindow simultaneousAngerWindow(ai::MessageReview const& review);
// The same for the empire's own review of the state's turn.
[[nodiscard]] ai::AngerWindow simultaneousAngerWindow(GameState const& state, EmpireId empire);

}  // namespace vastrel::game
