// Intelligence projects of the Types that rules mods declare: the first mod
// in the engine's order that declares the project's Type runs it.

#include "datafile/names.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// An id of the order, all bits set for none.
Value orderId(std::int32_t id) { return idValue(static_cast<std::uint32_t>(id)); }

}  // namespace

// The answer is a set of bits. 0 says that no mod here claims the project, the handled bit alone
// that a mod claims it but it had no effect, and both bits that it took effect.
std::uint16_t RulesEngine::intelProjectOutcome(game::TurnContext& context, game::EmpireId empire,
                                               game::IntelProjectOrder const& order) {
    // A project number outside the rules' list is answered like a project that no mod claims.
    if (order.project < 0 || static_cast<std::size_t>(order.project) >= rules_->intelProjects.size()) return 0;
    game::IntelProject const& project = rules_->intelProjects[static_cast<std::size_t>(order.project)];

    std::size_t mod = mods_.size();
    mods::IntelProjectDecl const* declared = nullptr;
    // The break leaves only the inner loop; the outer one stops through its test of declared. A
    // later mod that declares the same Type is therefore never reached.
    for (std::size_t i = 0; i < mods_.size() && declared == nullptr; ++i) {
        for (mods::IntelProjectDecl const& decl : mods_[i]->manifest.rules.intelProjects) {
            if (datafile::sameName(decl.type, project.type)) {
                mod = i;
                declared = &decl;
                break;
            }
        }
    }
    if (declared == nullptr) return 0;
    // The function is registered under the Type as the mod writes it.
    std::string const& type = declared->type;
    // A declared Type without a function still counts as handled: the declaration alone claims the
    // project, which then has no effect.
    if (!isRegistered(mod, "intel_project", type)) return game::kIntelProjectHandled;

    Value const projectMap{Value::Map{{"type", Value(type)},
                                      {"project", Value(order.project)},
                                      {"name", Value(project.name)},
                                      {"empire", orderId(empire.value)},
                                      {"target", orderId(order.target_empire)},
                                      {"target_planet", orderId(order.target_planet)},
                                      {"target_vehicle", orderId(order.target_vehicle)},
                                      {"third_empire", orderId(order.third_empire)},
                                      {"target_tech", orderId(order.target_tech)},
                                      {"amount", Value(project.effectAmount)}}};
    std::optional<Value> const result = callModFunction(context, mod, "intel_project", type,
                                                        Value(Value::Map{{"project", projectMap}}), "intel:" + type);
    // A failed call has no result and counts as no effect, as do None and False. Anything else
    // counts as an effect, even 0 or an empty text, so a function has to return None or False to
    // report that nothing happened.
    bool const tookEffect = result && !result->isNull() && (!result->isBool() || result->asBool());
    return tookEffect ? static_cast<std::uint16_t>(game::kIntelProjectHandled | game::kIntelProjectTookEffect)
                      : game::kIntelProjectHandled;
}

}  // namespace vastrel::sdk::detail
