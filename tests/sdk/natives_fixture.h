#pragma once
// One empire's script calls with the engine's natives of "_vastrel"
// registered, on the sample game: empire 1 is played by the "basic" player
// of the mod "tester", whose package files the test chooses (the engine
// module among them decides what the calls do).

#include "game/newgame/sample_new_game.h"
#include "game/turn/turn_context.h"
#include "sdk/engine_natives.h"
#include "sdk/player_call.h"
#include "sdk/player_session.h"
#include "sdk/session_runtime.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::sdk::test {

inline constexpr game::EmpireId kScriptEmpire{1};

inline script::Value map(std::initializer_list<std::pair<char const*, script::Value>> entries) {
    script::Value result{script::Value::Map{}};
    for (auto const& [key, value] : entries) result.set(key, value);
    return result;
}

inline script::Value list(std::initializer_list<script::Value> items) {
    return script::Value(script::Value::List(items));
}

// The mod "tester" with its one player, "basic" (basic_player.Basic).
inline mods::Package testerPackage() {
    mods::Package package;
    package.manifest.id = "tester";
    mods::PlayerDecl declared;
    declared.name = "basic";
    declared.module = "basic_player";
    declared.className = "Basic";
    package.manifest.players.push_back(declared);
    return package;
}

// The empire is played by tester's "basic".
inline void playByTester(game::GameState& state, game::EmpireId empire) {
    game::ComputerPlayer& player = state.empires[static_cast<std::size_t>(empire.value)].computer_player;
    player.kind = game::ComputerPlayerKind::Script;
    player.mod = "tester";
    player.player = "basic";
}

class NativesFixture : public ::testing::Test {
protected:
    // The setup with these package files, the state made (and played on) by
    // the test before, and the session's records over both.
    void start(std::vector<std::pair<std::string, std::string>> packageFiles) {
        setup_->packageFiles = std::move(packageFiles);
        setup_->packages.push_back(testerPackage());
        // Room for several "builtin" calls in one call of the player.
        state_.options.ai_call_budget = 100'000'000;
        playByTester(state_, kScriptEmpire);

        RuntimeSources sources;
        sources.setup = setup_;
        sources.playerMods = {"tester"};
        sources.addEngineNatives = [this](script::Interpreter& interpreter) {
            return addEngineNatives(interpreter, services_);
        };
        runtime_ = std::make_unique<SessionRuntime>(std::move(sources));
        shared_.rules = &rules();
        shared_.setup = setup_;
        shared_.runtime = runtime_.get();
        calls_.setServices([this](std::string_view name, script::Value const& argument) {
            return services_.service(name, argument);
        });
        context_ = std::make_unique<game::TurnContext>(rules(), state_);
    }

    static game::Rules const& rules() { return game::testing::sampleInstallation(); }

    std::shared_ptr<PlayerSetup> setup_ = std::make_shared<PlayerSetup>();
    game::GameState state_ = game::testing::madeGame(game::testing::fourEmpires());
    SessionShared shared_;
    std::unique_ptr<SessionRuntime> runtime_;
    PlayerCalls calls_{shared_};
    EngineServices services_{shared_, calls_};
    EmpireSession session_;
    std::unique_ptr<game::TurnContext> context_;
};

}  // namespace vastrel::sdk::test
