#pragma once
// Rules whose hull N is a ship moving N sectors a turn, for the movement
// benchmarks: the speed of a vehicle is chosen by its design's hull.

#include "game/rules/rules.h"
#include "ruleset/ruleset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::game::bench {

inline std::shared_ptr<Rules const> speedHullRules(std::int32_t fastest) {
    ruleset::Ruleset set;
    for (std::int32_t speed = 0; speed <= fastest; ++speed) {
        Hull hull;
        hull.name = "Hull " + std::to_string(speed);
        hull.enginesPerMove = 1;
        hull.abilities = {Ability{"Standard Ship Movement", {}, std::to_string(speed), "0"},
                          Ability{"Master Computer", {}, "1", "0"}};
        set.vehicleSizes.push_back(hull);
    }
    return std::make_shared<Rules const>(std::move(set), std::filesystem::path{});
}

}  // namespace vastrel::game::bench
