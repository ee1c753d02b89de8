// What the intelligence phase, the windows, scripts and computer players ask
// about intelligence projects: which are defense projects, what they need,
// an empire's counter-intelligence, the check that stops an attack, why an
// entry cannot run, and whether a report blames an empire.

#include "game/diplomacy/effect_kinds.h"
#include "game/diplomacy/event_texts.h"
#include "game/intelligence/intel_reports.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// Turns the stored points of defense projects into a defense value and spends it when an operation
// arrives. intelDefense adds up a whole queue and changes nothing, while counterIntelligence walks
// the queue from the back and uses the points up. Both pick their entries with isDefenseProject
// and value them through defenseValue and addDefense, so they clamp alike. intelProjectProblem
// gives the first reason an entry cannot run, or an empty text when it can.
constexpr std::int64_t kDefenseLimit = 999'999'999;
constexpr std::int64_t kDefenseCap = 1'000'000'000;
constexpr EffectKind kDefenseKind = 44;  // "Intelligence Defense"

std::int64_t defenseModifier(Rules const& rules) {
    return rules.settings.integer("Intelligence Defense Modifier Percent", 100);
}

// The defense a project gives for its stored points. Progress from a saved
// game may be anything, so the product saturates before the percentage.
std::int64_t defenseValue(std::int64_t stored, std::int32_t amount, std::int64_t percent) {
    // With 200 points stored, an amount of 3 and 50 percent, the product is 600 and the defense
    // 300.
    return percentOf(saturatingMultiply(stored, amount), percent);
}

// A value of zero or less adds nothing, so one project cannot lower what the others give. A total
// of 999,999,999 stays as it is; anything higher becomes 1,000,000,000.
std::int64_t addDefense(std::int64_t total, std::int64_t value) {
    if (value > 0) total = saturatingAdd(total, value);
    return total > kDefenseLimit ? kDefenseCap : total;
}

// The points a defense project keeps after stopping an attack: the surplus
// turned back into stored points.
std::int64_t refund(std::int64_t surplus, std::int64_t stored, std::int32_t amount, std::int64_t percent) {
    // These values would make the division below divide by zero or flip the sign, so the surplus
    // itself is taken as points, up to what was stored.
    if (percent <= 0 || amount < 1) return std::min(surplus, stored);
    Extended const perPoint = Extended::fromInteger(percent) / Extended::fromInteger(100);
    // Undoes defenseValue. With 100 points stored, an amount of 2 and 50 percent, the defense is
    // 100; against a strength of 40 the surplus is 60, and 60 / 2 / 0.5 gives 60 points back.
    // Fractions are cut off, and the result never exceeds the stored points.
    Extended const points = Extended::fromInteger(surplus) / Extended::fromInteger(amount) / perPoint;
    return std::min(Extended::truncate(points), stored);
}

bool livingEmpire(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

}  // namespace

IntelProject const* Rules::intelProject(std::uint32_t project) const noexcept {
    return project < intelProjects.size() ? &intelProjects[project] : nullptr;
}

bool Rules::isDefenseProject(std::uint32_t project) const noexcept {
    IntelProject const* const found = intelProject(project);
    // An effect name without an id gives an empty optional, which equals no kind, so such a
    // project is never a defense project.
    return found != nullptr && eventEffectId(found->type) == kDefenseKind;
}

std::int64_t Rules::intelRequirementLevels(std::uint32_t project) const noexcept {
    IntelProject const* const found = intelProject(project);
    if (found == nullptr) return 0;
    // Levels 3 and 2 give 5. The defense hunt in the intelligence phase compares this sum with its
    // own project's effect amount.
    std::int64_t sum = 0;
    for (TechRequirement const& requirement : found->requirements) sum = saturatingAdd(sum, requirement.level);
    return sum;
}

std::int64_t Rules::intelDefense(GameState const& state, EmpireId empireId) const {
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr) return 0;
    std::int64_t const percent = defenseModifier(*this);
    std::int64_t total = 0;
    for (IntelProjectOrder const& entry : empire->intelligence.queue) {
        auto const index = static_cast<std::uint32_t>(entry.project);
        if (!isDefenseProject(index)) continue;
        std::int64_t const stored = std::max<std::int64_t>(entry.progress, 0);
        // isDefenseProject has already shown that the index is in range, so the list can be read
        // directly.
        total = addDefense(total, defenseValue(stored, intelProjects[index].effectAmount, percent));
    }
    return total;
}

// Returns the queue position of the project that brought the defense up to the strength, or -1
// when the operation gets through. Projects used on the way stay at 0 in both cases, so even a
// successful attack wears the defense down. With amount 1, 100 percent and a queue of 80 then 50,
// a strength of 100 empties the 50, reaches 130 with the 80, leaves 30 points there and returns 0.
std::int32_t Rules::counterIntelligence(GameState& state, EmpireId target, std::int64_t strength) const {
    Empire* const empire = state.findEmpire(target);
    if (empire == nullptr || !empire->isAlive() || empire->intelligence.queue.empty()) return -1;
    std::int64_t const percent = defenseModifier(*this);
    std::int64_t defense = 0;
    std::vector<IntelProjectOrder>& queue = empire->intelligence.queue;
    // The projects at the back of the queue are spent first.
    for (std::size_t i = queue.size(); i-- > 0;) {
        auto const index = static_cast<std::uint32_t>(queue[i].project);
        if (!isDefenseProject(index)) continue;
        std::int32_t const amount = intelProjects[index].effectAmount;
        std::int64_t const stored = std::max<std::int64_t>(queue[i].progress, 0);
        defense = addDefense(defense, defenseValue(stored, amount, percent));
        queue[i].progress = 0;
        if (defense >= strength) {
            queue[i].progress = refund(saturatingSubtract(defense, strength), stored, amount, percent);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::string Rules::intelProjectProblem(GameState const& state, EmpireId empire, IntelProjectOrder const& entry) const {
    if (!state.options.allow_intel) return "Intelligence is disabled in this game";
    auto const index = static_cast<std::uint32_t>(entry.project);
    IntelProject const* const project = intelProject(index);
    if (project == nullptr) return "Unknown project type";
    // A defense project is accepted before the target tests, which apply only to attacks.
    if (isDefenseProject(index)) return {};
    // A type without a built-in effect still passes when a rules mod provides it.
    if (!eventEffectId(project->type).has_value() && !hasModIntelProject(project->type)) {
        return "Unknown project type";
    }
    EmpireId const target{entry.target_empire};
    if (target == empire || !livingEmpire(state, target)) return "No target empire";
    if (!state.inContact(empire, target)) return "No contact with the target empire";
    return {};
}

bool GameState::messageBlamesEmpire(LogEntry const& message, EmpireId empireId) const {
    if (message.category != static_cast<std::uint8_t>(LogCategory::Intelligence)) return false;
    Empire const* const empire = findEmpire(empireId);
    if (empire == nullptr) return false;
    // The blame is read from the message text itself, by looking for the evidence sentence with
    // the empire's present title, not the title it had when the message was written.
    return message.text.find(evidenceText(empireTitle(*empire))) != std::string::npos;
}

}  // namespace vastrel::game
