#pragma once
// One empire's standing toward one empire (its own entry included).

#include "game/names/model_names.h"

#include <cstdint>

namespace vastrel::game {

struct Relation {
    std::uint8_t contact = 0;  // 1 once they have met
    std::uint8_t treaty = static_cast<std::uint8_t>(Treaty::None);
    std::uint8_t dominant = 0;  // master side of a Subjugation or Protectorate
    std::int32_t trade_turns = 0;
    std::int32_t treaty_turn = 0;     // when the treaty began
    std::int32_t last_war_turn = -1;  // -1: never at war
    std::int32_t anger = 50;          // toward the other empire, 0 to 100
    std::uint8_t message_sent_this_turn = 0;
    std::int32_t turns_since_war = 999;

    // Bookkeeping of the computer players and of diplomacy.
    std::int32_t memory_counter = 0;  // turnsSinceTreaty: turn starts the treaty has held
    std::uint8_t remembered_treaty = static_cast<std::uint8_t>(Treaty::None);  // previousTreaty, at the last count
    // Counters of the current turn's lists (clearTurnLists zeroes them).
    // stopHostilitiesRequests, declareWarRequests, breakTreatyRequests,
    // makePeaceRequests: zeroed every tenth turn.
    std::int32_t stop_hostilities_count = 0;
    std::int32_t war_list = 0;
    std::int32_t break_list = 0;
    std::int32_t peace_list = 0;
    std::uint8_t first_memory_flag = 0;   // attacked: a battle with it in one of our claims
    std::uint8_t second_memory_flag = 0;  // spied: a report traced an operation to it
    std::int32_t remembered_turn = -1;    // attackSystem: where that battle was
    std::int32_t memory_value5 = 0;  // surrenderCounters[0]: battles together last turn
    std::int32_t memory_value6 = 0;  // surrenderCounters[1]: the turn before

    void clearTurnCounters() noexcept {
        stop_hostilities_count = 0;
        war_list = 0;
        break_list = 0;
        peace_list = 0;
    }

    friend bool operator==(Relation const&, Relation const&) = default;
};

}  // namespace vastrel::game
