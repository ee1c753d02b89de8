#pragma once
// Forms and rules for the tests of the setup checks: listed empires made the
// way the Players page lists them, and the sample data set read with mods
// that declare computer players.

#include "client/classic/new_game/new_game_form.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "mods/game_data.h"
#include "mods/package.h"
#include "ruleset/load.h"

#include "race_rules_fixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

// A listed empire of that name and kind playing the preset at tier 0.
inline game::EmpireSetup listedEmpire(std::string name, std::string preset = "Korvane",
                                      std::uint8_t kind = game::kEmpireHuman) {
    game::EmpireSetup empire;
    empire.name = std::move(name);
    empire.preset = std::move(preset);
    empire.kind = kind;
    return empire;
}

// The sample's default form with these empires and no random ones.
inline NewGameForm formWith(game::Rules const& rules, std::vector<game::EmpireSetup> empires) {
    NewGameForm form = defaultNewGameForm(rules, 7);
    form.empires = std::move(empires);
    form.randomComputerEmpires = false;
    form.randomNeutralEmpires = false;
    return form;
}

// A mod declaring these computer players.
inline mods::Package modWithPlayers(std::string id, std::vector<std::string> players) {
    mods::Package package;
    package.manifest.id = std::move(id);
    package.holds = mods::kHoldsAi;
    for (std::string& name : players) {
        mods::PlayerDecl declared;
        declared.name = std::move(name);
        package.manifest.players.push_back(std::move(declared));
    }
    return package;
}

// The sample data set read through these enabled mods.
inline std::unique_ptr<game::Rules const> sampleRulesWithMods(std::vector<mods::Package> packages) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    std::vector<std::string> problems;
    loaded.ruleset->gameFiles = mods::GameData::make(kSampleInstall, {}, std::move(packages), nullptr, problems);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
}

}  // namespace vastrel::client::classic::testing
