// The effects on an empire's stores, points and tech levels.

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/object_effects.h"
#include "sdk/codec/shared_records.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

constexpr std::string_view kModRulesSource = "a mod's rules";

game::Empire& empireOf(EffectCall const& call, game::EmpireId id) { return *call.turn.state->findEmpire(id); }

// A loaded game may hold a store anywhere in 64 bits: the sum saturates
// before it is held to the effects' bounds, so a huge store cannot wrap.
std::int64_t heldSum(std::int64_t old, std::int64_t change) noexcept {
    return std::clamp(game::saturatingAdd(old, change), std::int64_t{0}, kEffectAmountLimit);
}

std::int64_t readChange(EffectArgs const& args, std::string_view name, std::optional<std::int64_t> fallback) {
    return args.whole(name, fallback, -kEffectAmountLimit, kEffectAmountLimit);
}

using PoolOf = std::int64_t& (*)(game::Empire& empire);

Value addPoints(EffectCall const& call, EffectArgs const& args, PoolOf pool) {
    constexpr std::array<std::string_view, 2> kNames{"empire", "points"};
    args.allowOnly(kNames);
    game::EmpireId const id = args.empire(*call.turn.state, "empire", true);
    std::int64_t const points = readChange(args, "points", std::nullopt);
    std::int64_t& stored = pool(empireOf(call, id));
    stored = heldSum(stored, points);
    return Value(stored);
}

}  // namespace

Value addResourcesEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 4> kNames{"empire", "minerals", "organics", "radioactives"};
    args.allowOnly(kNames);
    game::EmpireId const id = args.empire(*call.turn.state, "empire", true);
    game::Resources const change{readChange(args, "minerals", 0), readChange(args, "organics", 0),
                                 readChange(args, "radioactives", 0)};
    game::Resources& stored = empireOf(call, id).stored;
    game::Resources const old = stored;
    stored = game::Resources{heldSum(old.minerals, change.minerals), heldSum(old.organics, change.organics),
                             heldSum(old.radioactives, change.radioactives)};
    // A loaded store far below 0 makes the difference too large for 64 bits.
    return encodeResources(game::saturatingSubtract(stored, old));
}

Value addResearchEffect(EffectCall const& call, EffectArgs const& args) {
    return addPoints(call, args, [](game::Empire& empire) -> std::int64_t& { return empire.research.points; });
}

Value addIntelligenceEffect(EffectCall const& call, EffectArgs const& args) {
    return addPoints(call, args, [](game::Empire& empire) -> std::int64_t& { return empire.intelligence.points; });
}

Value grantTechEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 3> kNames{"empire", "area", "levels"};
    args.allowOnly(kNames);
    game::GameState const& state = *call.turn.state;
    game::Rules const& rules = *call.turn.rules;
    game::EmpireId const id = args.empire(state, "empire", true);
    std::int64_t const areaNumber = args.whole("area", std::nullopt, 0, kLargestId);
    if (static_cast<std::uint64_t>(areaNumber) >= rules.techAreas.size()) {
        args.refuse("area", core::format("no tech area {}", areaNumber));
    }
    auto const area = static_cast<std::uint32_t>(areaNumber);
    std::int64_t const levels = args.whole("levels", 1, 1, 100);
    std::int32_t const maximum = rules.techAreas[area].maximumLevel;
    auto levelNow = [&] {
        game::Empire const* const empire = call.turn.state->findEmpire(id);
        return empire != nullptr ? empire->research.level(area) : 0;
    };
    for (std::int64_t step = 0; step < levels; ++step) {
        std::int32_t const current = levelNow();
        if ((maximum >= 1 && current >= maximum) || current == std::numeric_limits<std::int32_t>::max()) break;
        if (maximum >= 1) {
            call.turn.raiseTechLevel(id, area, current + 1, kModRulesSource);
        } else {
            // The tech raise caps at the area's maximum, and to the rest of
            // the game an area of maximum 0 has nothing to research; only a
            // mod's grant treats it as having no maximum, so it takes the
            // raise's own last step after the same open check.
            game::Empire const* const empire = state.findEmpire(id);
            if (empire != nullptr && rules.isAreaOpen(state, *empire, area)) {
                call.turn.applyTechLevel(id, area, current + 1, kModRulesSource);
            }
        }
        // A closed area stays closed for the further levels.
        if (levelNow() == current) break;
    }
    return Value(levelNow());
}

}  // namespace vastrel::sdk::detail
