#pragma once
// How a battle that needs a human player's answer leaves a turn, and how the
// answer comes back. Combat builds the question and reads the answers; the
// turn flow only carries them: a question unwinds the whole turn as
// detail::BattleQuestionRaised, the turn entry restores the state it started
// from and returns the question, and once the player has answered, the same
// turn runs again with one more answer. Every random draw comes from the game
// state and script players replay their journal, so the rerun meets the same
// battles in the same order.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/turn/piece_view.h"
#include "game/turn/tactical_order.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game {

// One order of a tactical battle; its meaning is combat's.
using TacticalOrder = combat::TacticalOrder;

// The view a script-played side is shown and the refusals it is told of.
using TacticalRound = combat::TacticalView;
using RoundOutcome = combat::TacticalRefusal;

inline constexpr std::uint8_t kBattleQuestionTactical = 0;
inline constexpr std::uint8_t kBattleQuestionStrategic = 1;
inline constexpr std::uint8_t kBattleQuestionGround = 2;
inline constexpr std::uint8_t kBattleQuestionEnterSector = 3;

struct BattleQuestion {
    std::uint8_t kind = kBattleQuestionTactical;
    Location location;
    std::optional<std::vector<VehicleId>> vehicles;
    std::vector<VehicleId> check;
    std::vector<EmpireId> humanSides;  // who must answer
    std::vector<EmpireId> sides;       // who takes part
    std::shared_ptr<GameState const> stateBefore;
    std::uint64_t answerIndex = 0;  // the place its answer takes in the list
    // Entering a sector with enemies: the entry a refusal declines.
    std::optional<EntryQuestion> entry;
    // A ground combat question's fight as it went, for the player to see.
    std::optional<BattleRecord::GroundCombat> groundCombat;

    friend bool operator==(BattleQuestion const&, BattleQuestion const&) = default;
};

struct BattleAnswer {
    std::vector<EmpireId> tactical;  // the empires that fight it tactically
    std::vector<TacticalOrder> orders;
    // The script players' answers recorded while the battle was fought,
    // replayed to them when the battle is fought again.
    std::vector<PlayerNotice> journal;
    bool scriptsMayControl = false;
    std::optional<bool> enter;  // the answer to entering a sector with enemies

    friend bool operator==(BattleAnswer const&, BattleAnswer const&) = default;
};

namespace detail {

// Not an error: the turn entries catch it and return the question.
class BattleQuestionRaised : public std::runtime_error {
public:
    BattleQuestionRaised(BattleQuestion question, std::vector<MovementStep> steps, std::vector<ReplayNote> notes)
        : std::runtime_error("a battle needs a player's answer"),
          question(std::move(question)),
          movementSteps(std::move(steps)),
          replayNotes(std::move(notes)) {}

    BattleQuestion question;
    std::vector<MovementStep> movementSteps;
    std::vector<ReplayNote> replayNotes;
};

}  // namespace detail
}  // namespace vastrel::game
