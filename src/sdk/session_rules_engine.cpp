/*
 * Provides a rules engine for sessions that run no rules hooks: it keeps the given packages,
 * offers no hooks and adds no native functions.
 */
#include "sdk/session_rules_engine.h"

#include <utility>

namespace vastrel::sdk {
namespace {

class HooklessRulesEngine final : public SessionRulesEngine {
public:
    explicit HooklessRulesEngine(std::vector<mods::Package> packages) : packages_(std::move(packages)) {}
    game::RulesHooks* hooks() override { return nullptr; }
    // The span points into packages_, so it is valid only while this engine lives.
    std::span<mods::Package const> packages() const override { return packages_; }
    std::optional<std::string> addNatives(script::Interpreter&) override { return std::nullopt; }

private:
    std::vector<mods::Package> packages_;
};

}  // namespace

std::unique_ptr<SessionRulesEngine> makeHooklessRulesEngine(std::vector<mods::Package> rulesMods) {
    return std::make_unique<HooklessRulesEngine>(std::move(rulesMods));
}

}  // namespace vastrel::sdk
