#pragma once
// One fleet formation ("Formations.txt"): where the leader and each other
// ship stand in combat.

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct FormationPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string designType; // as written
};

struct Formation {
    std::string name;
    std::string description;
    std::int32_t leaderX = 0;
    std::int32_t leaderY = 0;
    std::string leaderDesignType;
    std::vector<FormationPosition> positions;
};

}  // namespace vastrel::game
