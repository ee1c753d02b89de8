#pragma once
// The diplomacy game (Kell, Voss and Tarn in Sol and Vega) with data-set
// lists of its own: names for empires and leaders, race presets and events.
// Changing them makes new rules and a new turn context.

#include "../diplomacy/diplomacy_fixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

class EventsFixture : public DiplomacyFixture {
protected:
    // The rules with `adjust` applied to a copy of their data set, and the
    // race presets given.
    template <typename Adjust>
    void changeRules(Adjust adjust, std::vector<RacePreset> presets = {}) {
        ruleset::Ruleset copy = static_cast<ruleset::Ruleset const&>(*rules);
        adjust(copy);
        auto made = std::make_shared<Rules>(std::move(copy), std::filesystem::path{});
        made->racePresets = std::move(presets);
        rules = std::move(made);
        context = std::make_unique<TurnContext>(*rules, state);
    }

    static RacePreset preset(std::string style, std::string race, bool neutral) {
        RacePreset made;
        made.folder = std::move(style);
        made.name = std::move(race);
        made.neutral = neutral;
        return made;
    }

    Empire& addEmpire(std::string name) {
        Empire made;
        made.id = EmpireId{static_cast<std::int32_t>(state.empires.size())};
        made.name = std::move(name);
        state.empires.push_back(std::move(made));
        for (Empire& each : state.empires) each.relations.resize(state.empires.size());
        return state.empires.back();
    }
};

}  // namespace vastrel::game::testing
