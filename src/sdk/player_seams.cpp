#include "sdk/player_seams.h"

#include "core/format.h"

namespace vastrel::sdk {
namespace {

// Every question unanswered, so the engine asks the built-in player.
class BuiltInAnswers final : public game::Players {
public:
    bool plan(game::TurnContext&, game::EmpireId, game::PlanCall, game::ApplyFunction const&) override {
        return false;
    }
    std::optional<std::string> chooseColonyType(game::TurnContext&, game::EmpireId, game::ObjectId,
                                                game::VehicleId) override {
        return std::nullopt;
    }
    bool enterSector(game::TurnContext&, game::EmpireId, std::vector<game::VehicleId> const&,
                     game::Location const&, std::vector<game::EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(game::TurnContext&, game::EmpireId, game::VehicleId, game::ObjectId,
                                      bool) override {
        return std::nullopt;
    }
    std::optional<std::vector<game::TacticalOrder>> battleRound(game::TurnContext&, game::EmpireId,
                                                                game::combat::TacticalView const&) override {
        return std::nullopt;
    }
    void battleRoundResults(game::EmpireId, std::vector<game::combat::TacticalRefusal> const&) override {}
    void replayJournal(std::vector<game::PlayerNotice> const&) override {}
    void endTurn(game::TurnContext&) override {}
};

PlayerSeams defaults() {
    PlayerSeams seams;
    seams.rulesMods = [](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        return std::vector<mods::Package>{};
    };
    seams.makeSession = [](game::Rules const&, game::GameState const&, SharedSetup) -> std::unique_ptr<game::Players> {
        return std::make_unique<BuiltInAnswers>();
    };
    seams.makeRulesSession = [](game::Rules const&, game::GameState const&, SharedSetup,
                                std::vector<mods::Package>) -> std::unique_ptr<game::RulesSession> { return nullptr; };
    seams.runInRunningSession = [](game::Rules const&, game::GameState&, game::EmpireId,
                                   game::cmd::ModCommand const&) -> std::optional<game::CommandResult> {
        return std::nullopt;
    };
    seams.runSessionOrder = [](game::Players&, game::TurnContext&, game::EmpireId,
                               game::cmd::ModCommand const& command) {
        return game::CommandResult::refused(core::format("The game has no rules of the mod {}.", command.mod));
    };
    seams.makeGenerators = [](SharedSetup) -> std::shared_ptr<mods::GeneratorRunner> {
        return std::make_shared<mods::NoScriptRuntime>();
    };
    return seams;
}

}  // namespace

PlayerSeams& playerSeams() {
    static PlayerSeams seams = defaults();
    return seams;
}

void resetPlayerSeams() { playerSeams() = defaults(); }

}  // namespace vastrel::sdk
