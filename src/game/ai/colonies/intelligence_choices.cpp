// The Intelligence minister: the empire's queue without the projects aimed
// at friends, plus up to ten projects drawn at random against the angriest
// hostile empire it has met while the draws cost no more than a turn's
// income; one SetIntel when that differs from the queue.

#include "game/ai/planning/ai_context.h"

#include "datafile/names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

constexpr int kMostDraws = 10;
// Draws stop once the queue holds more than this many entries.
constexpr std::size_t kFullQueue = 11;
// Non-Aggression and every better treaty.
constexpr std::uint8_t kFriendlyTreaty = static_cast<std::uint8_t>(Treaty::NonAggression);
// The one project that works for us rather than against someone.
constexpr std::string_view kDefenseProject = "Intelligence Defense";

using Queue = std::vector<IntelItem>;

bool aimedAtFriend(Empire const& own, IntelItem const& item) noexcept {
    if (item.target_empire < 0 || static_cast<std::size_t>(item.target_empire) >= own.relations.size()) return false;
    return own.relations[static_cast<std::size_t>(item.target_empire)].treaty >= kFriendlyTreaty;
}

// The living, met, hostile empire we are angriest with (above 0); the
// earlier one on equal anger.
std::optional<EmpireId> angriestHostile(GameState const& state, Empire const& own) {
    std::optional<EmpireId> target;
    std::int32_t highest = 0;
    for (Empire const& other : state.empires) {
        auto const index = static_cast<std::size_t>(other.id.value);
        if (other.id == own.id || !other.isAlive() || index >= own.relations.size()) continue;
        Relation const& relation = own.relations[index];
        if (relation.contact == 0 || !state.hostile(own.id, other.id) || relation.anger <= highest) continue;
        target = other.id;
        highest = relation.anger;
    }
    return target;
}

bool sameEntries(Queue const& a, Queue const& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](IntelItem const& x, IntelItem const& y) {
        return x.project == y.project && x.target_empire == y.target_empire;
    });
}

}  // namespace

void AiContext::planIntelligence() {
    Empire const* const own = self();
    if (own == nullptr || !state.options.allow_intel) return;
    IntelState const& current = own->intelligence;
    Queue queue;
    std::copy_if(current.queue.begin(), current.queue.end(), std::back_inserter(queue),
                 [&](IntelItem const& item) { return !aimedAtFriend(*own, item); });

    std::optional<EmpireId> const target = angriestHostile(state, *own);
    std::int64_t const income = own->economy.intelligence;
    if (target && income > 0) {
        std::vector<std::uint32_t> usable;
        for (std::uint32_t project = 0; project < rules->intelProjects.size(); ++project) {
            if (rules->meetsRequirements(*own, rules->intelProjects[project].requirements)) usable.push_back(project);
        }
        std::int64_t spent = 0;
        for (int draw = 0; draw < kMostDraws && !usable.empty() && queue.size() <= kFullQueue && spent <= income;
             ++draw) {
            std::uint32_t const project = usable[uniformBelow(usable.size())];
            IntelProject const& chosen = rules->intelProjects[project];
            IntelItem entry;
            entry.project = static_cast<std::int32_t>(project);
            entry.target_empire = datafile::sameName(chosen.name, kDefenseProject) ? -1 : target->value;
            queue.push_back(entry);
            spent = saturatingAdd(spent, chosen.cost);
        }
    }

    if (sameEntries(queue, current.queue)) return;
    cmd::SetIntel command;
    command.queue = std::move(queue);
    command.evenly = current.spend_evenly != 0;
    command.repeat = current.repeat != 0;
    submitCommand(std::move(command));
}

}  // namespace vastrel::game::ai
