#pragma once
// What an empire earns and spends, and the figures kept turn by turn.

#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

// What passed between the empire and one other empire in a turn.
struct EmpireExchange {
    EmpireId empire;                       // the other empire
    Resources trade;                       // trade received from it
    std::int64_t trade_research = 0;
    std::int64_t trade_intelligence = 0;
    Resources tariffs_in;                  // tariffs it pays us
    Resources tariffs_out;                 // tariffs we pay it

    friend bool operator==(EmpireExchange const&, EmpireExchange const&) = default;
};

// The last computed income and spending.
struct EmpireEconomy {
    Resources colonies;  // production of the colonies
    Resources trade;
    Resources tariffs_in;
    Resources remote_mining;
    Resources other_income;
    Resources tariffs_out;
    Resources maintenance;
    Resources construction;
    Resources lost_to_storage;
    Resources undelivered;
    Resources storage_capacity;
    std::int64_t research = 0;
    std::int64_t intelligence = 0;
    std::vector<EmpireExchange> exchanges;  // other empires in id order; all-zero ones left out

    // Income less spending, exact where it fits in 64 bits and held at the
    // nearer limit where it does not; computed, never stored.
    [[nodiscard]] Resources netIncome() const noexcept;

    friend bool operator==(EmpireEconomy const&, EmpireEconomy const&) = default;
};

struct EmpireStats {
    std::int32_t turn = 0;
    std::int64_t score = 0;
    Resources production;
    std::int64_t research = 0;
    std::int64_t intelligence = 0;
    std::int32_t tech_levels = 0;
    std::int32_t systems = 0;
    std::int32_t planets = 0;
    std::int64_t population = 0;
    std::int32_t units = 0;
    std::int32_t ships = 0;
    std::int32_t bases = 0;

    friend bool operator==(EmpireStats const&, EmpireStats const&) = default;
};

// Another empire's figures as this empire saw them on a turn when that
// empire's score was visible to it.
struct OtherEmpireStats {
    EmpireId empire;
    EmpireStats stats;

    friend bool operator==(OtherEmpireStats const&, OtherEmpireStats const&) = default;
};

}  // namespace vastrel::game

namespace vastrel::game {

// The names under which the state format and scripts carry these records.
using EconomyReport = EmpireEconomy;
using TurnStats = EmpireStats;
using EmpireStatistics = EmpireStats;

}  // namespace vastrel::game
