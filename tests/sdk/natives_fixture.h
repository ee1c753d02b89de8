#pragma once
// One empire's script calls with the engine's natives of "_vastrel"
// registered, on the sample game: empire 1 is played by the "basic" player
// of the mod "tester" (basic_player.Basic), whose module the test writes;
// the package is the one the programs carry.

#include "game/newgame/sample_new_game.h"
#include "game/turn/turn_context.h"
#include "script/package.h"
#include "sdk/sessions/engine_natives.h"
#include "sdk/sessions/player_call.h"
#include "sdk/sessions/player_session.h"
#include "sdk/sessions/session_runtime.h"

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

// The package as the programs carry it, with the tester's player module
// beside it.
inline std::vector<std::pair<std::string, std::string>> carriedPackageWith(std::string playerModule) {
    std::vector<std::pair<std::string, std::string>> files;
    for (script::SourceFile const& file : packageSources()) files.emplace_back(file.path, file.text);
    files.emplace_back("basic_player.py", std::move(playerModule));
    return files;
}

// A player whose every decision runs the request's steps, each a call of
// one native with the step's arguments, and keeps in its memory what each
// gave or raised (with a count, so that no two memories are the same).
inline constexpr char const* kStepsPlayer = R"(
import _vastrel

from vastrel import services
from vastrel.ai import Player


def _run(player):
    results = []
    for step in services.current().args["steps"]:
        native = getattr(_vastrel, step[0])
        try:
            results.append({"value": native(*step[1])})
        except Exception as error:
            results.append({"error": type(error).__name__ + ": " + str(error)})
    count = player.memory.get("request", 0) + 1
    player.memory = {"request": count, "answer": results}


class Basic(Player):
    def politics(self, view, orders):
        _run(self)

    def orders(self, view, orders):
        _run(self)

    def economy(self, view, orders):
        _run(self)

    def colony_type(self, view, question):
        _run(self)

    def enter_sector(self, view, question):
        _run(self)

    def decloak(self, view, question):
        _run(self)

    def battle_round(self, battle, orders):
        _run(self)
)";

// What a player of the steps kind kept, or what a bot answered.
inline script::Value const* stepAnswers(script::Value const& response) {
    script::Value const* memory = response.find("memory");
    if (memory != nullptr && memory->isMap() && memory->find("answer") != nullptr) return memory->find("answer");
    return response.find("answer");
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
    // The setup with the carried package and this player module, the state
    // made (and played on) by the test before, and the session's records
    // over both.
    void start(std::string playerModule) {
        setup_->packageFiles = carriedPackageWith(std::move(playerModule));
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
