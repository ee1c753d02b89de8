#pragma once
// A battle fought again, phase by phase, at the tactical combat window: a
// battle question's state (or the simulator's) copied and owned, with its own
// turn context, generator and engine. Windows read it through the queries and
// change it only through giveOrder; the session finishes it and hands the
// record, the journal of accepted orders and the new notices on with the
// player's answer. The same state, set-up and orders give the same battle.

#include "game/battle/piece_view.h"
#include "game/model/battle_record.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"
#include "game/turn/tactical_order.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
class Players;
class Rules;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::combat {

class Battle;

struct TacticalBattleSetup {
    Location location;
    // Absent: the minefield pass runs for every vehicle there; empty: no
    // pass; else the pass for these vehicles.
    std::optional<std::vector<VehicleId>> minefieldVehicles;
    std::vector<EmpireId> windowSides;  // whose players give orders at the window
    // Restored when a player turns the Auto switch off.
    std::optional<std::vector<EmpireId>> savedWindowSides;
    std::optional<std::int32_t> sensorInterference;  // replaces the sector's
    std::optional<std::int32_t> shieldDisruption;    // replaces the sector's
    std::vector<VehicleId> battleVehicles;           // the set-up's vehicles that moved in
    // Fixed strategies: (empire, strategy number) pairs.
    std::vector<std::pair<EmpireId, std::int32_t>> vehicleValues;
    bool watch = false;  // stepped by a window rather than played at it
    Players* players = nullptr;  // not owned; answers script players' questions
};

class TacticalBattle {
public:
    // Seeds the battle's generator from one draw of the state's, runs the
    // minefield pass, sets the battle up and plays it to the first phase a
    // window side must give orders in.
    TacticalBattle(Rules const& rules, GameState&& before, TacticalBattleSetup&& setup);
    TacticalBattle(TacticalBattle&& other) noexcept;
    TacticalBattle& operator=(TacticalBattle&& other) noexcept;
    TacticalBattle(TacticalBattle const&) = delete;
    TacticalBattle& operator=(TacticalBattle const&) = delete;
    ~TacticalBattle();

    // --- Orders and play: each answers a refusal, empty when accepted. ---
    // The one way a window changes the battle; accepted orders are journaled.
    std::string giveOrder(TacticalOrder const& order);
    [[nodiscard]] std::string checkOrder(TacticalOrder const& order) const;
    // Instance -1: any instance of the weapon.
    [[nodiscard]] std::string checkFire(std::int32_t piece, std::int32_t weapon, std::int32_t target,
                                        std::int32_t instance) const;
    // One phase while no side gives orders; true while the battle goes on.
    bool stepComputerPhase();
    // Plays to the end without the players and records the battle in the state.
    void finish();
    // The list the engine appends the orders of window sides' pieces to; null: none.
    void setOrderRecorder(std::vector<TacticalOrder>* recorder);

    // --- Queries; none changes the battle. ---
    [[nodiscard]] std::int32_t round() const;
    [[nodiscard]] std::int32_t lastRound() const;
    [[nodiscard]] std::int32_t sideGivingOrders() const;
    [[nodiscard]] bool ordersWanted() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool autoSwitch() const;
    [[nodiscard]] bool decided() const;
    [[nodiscard]] bool over() const;
    [[nodiscard]] std::vector<std::int32_t> sides() const;
    [[nodiscard]] std::vector<std::int32_t> phaseOrder() const;
    [[nodiscard]] bool playsAtWindow(std::int32_t empire) const;
    [[nodiscard]] bool hostile(std::int32_t a, std::int32_t b) const;
    // Once finished, the state's last battle record; else the live record.
    [[nodiscard]] BattleRecord const& currentStep() const;
    // -1 when empty, off the map, not live or finished.
    [[nodiscard]] std::int32_t pieceAt(std::int32_t x, std::int32_t y) const;
    // The squares toward (x, y), each x | y << 16.
    [[nodiscard]] std::vector<std::int32_t> pathTo(std::int32_t piece, std::int32_t x, std::int32_t y) const;
    [[nodiscard]] std::int32_t distance(std::int32_t a, std::int32_t b) const;
    [[nodiscard]] std::int32_t hitChance(std::int32_t piece, std::int32_t weapon, std::int32_t target) const;
    [[nodiscard]] std::int32_t expectedDamage(std::int32_t piece, std::int32_t weapon, std::int32_t target) const;
    [[nodiscard]] std::vector<PieceView> const& views() const noexcept { return views_; }
    [[nodiscard]] std::vector<TacticalOrder> const& journal() const noexcept { return journal_; }
    // The vehicles on the map of human empires that carry troops, face an
    // enemy planet and fight under a strategy whose movement in force is not
    // Drop Troops: left to themselves they never land their troops.
    [[nodiscard]] std::vector<std::int32_t> troopsKeptAboard() const;
    // Copies of the state's notices added since the battle was made.
    [[nodiscard]] std::vector<PlayerNotice> newNotices() const;
    // The battle's own state; not for a battle moved from.
    [[nodiscard]] GameState const& state() const noexcept { return *state_; }
    [[nodiscard]] Rules const& rules() const noexcept { return *rules_; }
    [[nodiscard]] bool live() const noexcept { return live_; }
    [[nodiscard]] bool finished() const noexcept { return finished_; }
    [[nodiscard]] TacticalBattleSetup const& setup() const noexcept { return setup_; }
    // The engine, for tests and the piece views; null after a move.
    [[nodiscard]] Battle const* engine() const noexcept { return battle_.get(); }

private:
    void refreshViews();
    [[nodiscard]] bool playing() const noexcept;  // live and not finished

    // Members are freed bottom up: the journal and views first, the state last.
    Rules const* rules_ = nullptr;
    std::unique_ptr<GameState> state_;
    TacticalBattleSetup setup_;
    std::unique_ptr<Random> random_;  // the battle's own generator
    std::unique_ptr<TurnContext> turnContext_;
    std::unique_ptr<Battle> battle_;
    std::vector<PieceView> views_;
    std::vector<TacticalOrder> journal_;
    std::size_t firstNotice_ = 0;
    bool live_ = false;
    bool finished_ = false;
};

}  // namespace vastrel::game::combat
