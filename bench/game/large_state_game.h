#pragma once
// The large generated state as a game on the sample data set, for the
// benchmarks of hosts that hand it to the engine's views: the data set's
// tables padded with blank records so that every index the generator draws
// names one, and the state's few draws outside any data set brought in.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include "game/large_state.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace vastrel::game::bench {

inline std::shared_ptr<Rules const> const& largeStateRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        auto loaded = ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        ruleset::Ruleset data = loaded.ruleset ? std::move(*loaded.ruleset) : ruleset::Ruleset{};
        constexpr std::size_t kRoom = 1024;
        auto pad = [](auto& table) {
            if (table.size() < kRoom) table.resize(kRoom);
        };
        pad(data.systemTypes);
        pad(data.facilities);
        pad(data.vehicleSizes);
        pad(data.components);
        pad(data.mounts);
        pad(data.techAreas);
        return std::make_shared<Rules const>(std::move(data), std::filesystem::path{});
    }();
    return rules;
}

// The large state as a simultaneous game under way of living human empires.
inline GameState largeHumanGame() {
    GameState state = largeState();
    state.options.simultaneous = true;
    // The generator draws the tech area of a gift from the whole 32-bit
    // range; a game on a data set names one of its areas.
    for (Message& message : state.messages) {
        for (auto* items : {&message.offer, &message.request}) {
            for (PackageItem& item : *items) item.tech = item.tech < 0 ? -1 : item.tech % 64;
        }
    }
    state.game_over = 0;
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireHuman;
        empire.alive = 1;
    }
    return state;
}

}  // namespace vastrel::game::bench
