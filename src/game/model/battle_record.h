#pragma once
// One battle of the last turn, as the combat reports and the replay show it.
// Beyond what the comments say, the values belong to the combat code.

#include "game/model/cargo.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct BattleRecord {
    // The numbers of Piece::kind and Event::kind, shared by the battle engine
    // and everything that reads its records. Saved games and battle logs
    // store them: never renumber one.
    struct PieceKind {
        static constexpr std::uint8_t Vehicle = 0;
        static constexpr std::uint8_t Planet = 1;  // a colony
        static constexpr std::uint8_t UnitGroup = 2;
        static constexpr std::uint8_t Seeker = 3;
        static constexpr std::uint8_t Obstacle = 4;  // a body without a colony
    };
    // Who is who by kind, as (piece, target): Move the mover and itself;
    // Fire, Hit and Miss the shooter and the piece shot at; Destroyed the
    // piece and what destroyed it (or itself); Captured the piece and its
    // captor; Launch the group and its launcher; CloseOn the seeker and its
    // target; LoseUnits the piece; Board the boarder and the boarded piece;
    // Recover the group and its carrier.
    struct EventKind {
        static constexpr std::uint8_t Move = 0;
        static constexpr std::uint8_t Fire = 1;
        static constexpr std::uint8_t Hit = 2;
        static constexpr std::uint8_t Miss = 3;
        static constexpr std::uint8_t Destroyed = 4;
        static constexpr std::uint8_t Captured = 5;
        static constexpr std::uint8_t Launch = 6;
        static constexpr std::uint8_t CloseOn = 7;
        static constexpr std::uint8_t LoseUnits = 8;
        static constexpr std::uint8_t Board = 9;
        static constexpr std::uint8_t Recover = 10;
        static constexpr std::uint8_t Count = 11;  // kinds at or above it are unknown
    };

    struct Piece {
        std::uint8_t kind = 0;  // PieceKind
        EmpireId owner;
        VehicleId vehicle;
        ObjectId planet;
        std::int32_t design = -1;
        std::string name;
        std::int16_t x = 0;  // starting square on the combat map
        std::int16_t y = 0;
        std::int32_t count = 0;
        std::int16_t damage = -1;  // percent at the end; -1 when the log does not list it
        EmpireId survivor;         // its owner at the end when it survived

        friend bool operator==(Piece const&, Piece const&) = default;
    };

    // One step of the replay.
    struct Event {
        std::uint8_t kind = 0;  // EventKind
        std::uint8_t combat_turn = 0;
        std::int32_t piece = 0;   // index in pieces
        std::int32_t target = 0;  // index in pieces
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int32_t amount = 0;
        std::int32_t component = 0;
        std::uint8_t value1 = 0;
        std::int32_t value2 = 0;
        std::int32_t value3 = 0;

        friend bool operator==(Event const&, Event const&) = default;
    };

    struct GroundRound {
        std::vector<std::int32_t> attacker_counts;  // per attacker stack
        std::vector<std::int32_t> defender_counts;  // per defender stack
        std::int32_t militia = 0;

        friend bool operator==(GroundRound const&, GroundRound const&) = default;
    };

    // A fight of troops at a planet during the battle.
    struct GroundCombat {
        std::uint8_t kind = 0;
        std::int32_t value1 = 0;  // the place: system id, then sector x and y bytes
        std::int32_t value2 = 0;
        std::int32_t value3 = 0;
        std::int32_t planet = -1;
        std::int32_t attacker = -1;
        std::int32_t defender = -1;
        std::int64_t population = 0;
        std::vector<std::int32_t> facilities;
        UnitStacks attacker_troops;
        UnitStacks defender_troops;
        UnitStacks stacks3;
        UnitStacks stacks4;
        std::int32_t militia = 0;
        std::int32_t value4 = 0;
        std::int32_t rounds_fought = 0;
        std::uint8_t attacker_won = 0;
        std::vector<GroundRound> rounds;

        friend bool operator==(GroundCombat const&, GroundCombat const&) = default;
    };

    std::int32_t turn = 0;
    Location location;
    // The attacking empire: the one the anger update and lostBy count as
    // attacking. A turn-based game stores the empire whose player turn it
    // was, which brought the battle about; a simultaneous game has no such
    // empire and stores the highest empire id (the number of empires less
    // one) in its place, whoever moved.
    std::int32_t turn_empire = -1;
    std::vector<EmpireId> participants;
    std::vector<Piece> pieces;
    std::vector<Event> events;  // in order, for the replay
    std::vector<std::string> summary;
    std::vector<GroundCombat> ground_combats;

    // --- Outcome for one empire (game/score/battle_outcome.cpp). ---
    // 0 victory, 1 defeat, 2 stalemate.
    [[nodiscard]] std::int32_t outcomeFor(EmpireId empire) const noexcept;
    // The empire took part, it was not the attacking empire (turn_empire),
    // and it was defeated.
    [[nodiscard]] bool lostBy(EmpireId empire) const noexcept;

    friend bool operator==(BattleRecord const&, BattleRecord const&) = default;
};

inline constexpr std::int32_t kBattleVictory = 0;
inline constexpr std::int32_t kBattleDefeat = 1;
inline constexpr std::int32_t kBattleStalemate = 2;

// The name under which the state format and scripts carry a piece.
using BattlePiece = BattleRecord::Piece;

}  // namespace vastrel::game
