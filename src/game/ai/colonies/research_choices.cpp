// The Research minister: the empire's queue without finished areas, topped
// up from the race's research table for its AI state (with the mine
// sweepers' area every fifth turn once mines were met), else one open area
// drawn at random; one SetResearch when that differs from the queue.

#include "game/ai/planning/ai_context.h"

#include "game/ai/data/ai_vocabulary.h"
#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// The most entries addFromTable fills the queue up to.
constexpr std::size_t kMostProjects = 12;
// A queue this long is left alone while no research news came in.
constexpr std::size_t kSettledQueue = 4;
// Table levels above this stand for the area's maximum.
constexpr std::int32_t kHighestPlainLevel = 9998;
constexpr std::int64_t kFullQueuePercent = 100;
constexpr std::uint32_t kMineSweepingTurns = 5;

using Queue = std::vector<ResearchItem>;

bool holds(Queue const& queue, std::int64_t area) {
    return std::any_of(queue.begin(), queue.end(), [&](ResearchItem const& item) { return item.area == area; });
}

// A table level of 9999 becomes the area's own maximum, while 9998 and below are taken as written.
std::int32_t targetLevel(ResearchGoal const& goal, TechArea const& area) noexcept {
    return goal.techAreaLevel > kHighestPlainLevel ? area.maximumLevel : goal.techAreaLevel;
}

// Built for one planResearch call, with references to the empire and the table that must stay
// alive that long. The methods keep no state between them: the queue starts in unfinished() and is
// handed from one add method to the next.
class ResearchChoice {
public:
    ResearchChoice(AiContext& context, Empire const& own, std::vector<ResearchGoal> const& table)
        : context_(context), rules_(*context.rules), own_(own), table_(table),
          aiState_(static_cast<AiState>(context.aiState)) {}

    // The queue's projects that can still gain a level, in order.
    [[nodiscard]] Queue unfinished() const {
        Queue kept;
        for (ResearchItem const& item : own_.research.queue) {
            // Negative and unknown areas are dropped here, before the cast could misread them.
            // sharesOf relies on this when it indexes techAreas without a check.
            TechArea const* const area = item.area >= 0 ? rules_.techArea(static_cast<std::uint32_t>(item.area)) : nullptr;
            if (area != nullptr && level(item.area) < area->maximumLevel) kept.push_back(item);
        }
        return kept;
    }

    // Four projects without news are left as they are, while three are topped up in any case.
    // Without research points, or with twelve projects, nothing is added.
    [[nodiscard]] bool worthExtending(Queue const& queue) const {
        if (queue.size() >= kSettledQueue && !researchNewsLastTurn()) return false;
        return own_.research.points > 0 && queue.size() < kMostProjects;
    }

    void addMineSweeping(Queue& queue) const {
        if (context_.planTurn % kMineSweepingTurns != 0 || own_.ai_memory.mines_met == 0 || table_.empty()) return;
        for (std::uint32_t index = 0; index < rules_.components.size(); ++index) {
            if (!hasAbility(rules_.abilitiesOfComponent(index), AbilityType::MineSweeping)) continue;
            // Only the first sweeper counts, and only its first requirement.
            std::vector<TechRequirement> const& needs = rules_.components[index].requirements;
            if (needs.empty()) return;
            TechRequirement const need = needs.front();
            // Added only while our level is below what the sweeper needs and the area is not
            // queued yet. Since this runs before addFromTable, it stands ahead of the table's
            // areas.
            if (context_.isOpenArea(need.area) && level(need.area) < need.level && !holds(queue, need.area))
                queue.push_back(ResearchItem{static_cast<std::int32_t>(need.area), 0});
            return;
        }
    }

    // Each round appends an area that is not yet in the queue or returns, so the loop ends at
    // twelve entries at the latest. Shares of 40 and 35 make 75 and let another in; a third of 30
    // makes 105 and stops it.
    void addFromTable(Queue& queue) const {
        while (queue.size() < kMostProjects) {
            if (!queue.empty() && !table_.empty() && sharesOf(queue) >= kFullQueuePercent) return;
            std::optional<std::uint32_t> const next = nextTableArea(queue);
            if (!next) return;
            queue.push_back(ResearchItem{static_cast<std::int32_t>(*next), 0});
        }
    }

    void addRandomArea(Queue& queue) const {
        // The last resort, for a queue that is still empty after the table was used.
        if (!queue.empty()) return;
        std::vector<std::uint32_t> const open = rules_.researchableAreas(context_.state, own_);
        if (open.empty()) return;
        queue.push_back(ResearchItem{static_cast<std::int32_t>(open[context_.uniformBelow(open.size())]), 0});
    }

private:
    [[nodiscard]] std::int32_t level(std::int64_t area) const noexcept {
        return own_.research.level(static_cast<std::size_t>(area));
    }

    // Looks for a research entry in the log dated exactly one turn back. The subtraction is done
    // in 64 bits, so turn 0 gives -1.
    [[nodiscard]] bool researchNewsLastTurn() const {
        std::int64_t const previous = std::int64_t{context_.state.turn} - 1;
        return std::any_of(own_.turn_log.begin(), own_.turn_log.end(), [&](LogEntry const& entry) {
            return entry.category == static_cast<std::uint8_t>(LogCategory::Research) && entry.turn == previous;
        });
    }

    // What the table's first live entry of each queued area claims of a
    // full queue, in percent.
    [[nodiscard]] std::int64_t sharesOf(Queue const& queue) const {
        std::int64_t total = 0;
        for (ResearchItem const& item : queue) {
            TechArea const& area = rules_.techAreas[static_cast<std::size_t>(item.area)];
            for (ResearchGoal const& goal : table_) {
                // An entry counts if it fits the AI state, names the area and aims above our
                // level. An area without such an entry adds nothing to the total.
                if (!goal.states.contains(aiState_) || !datafile::sameName(goal.techAreaName, area.name) ||
                    targetLevel(goal, area) <= level(item.area))
                    continue;
                total = saturatingAdd(total, std::int64_t{goal.techAreaMinPercent});
                // Stops at the first live entry, so an area listed several times is not counted
                // more than once.
                break;
            }
        }
        return total;
    }

    // Table order is the priority. An area may be listed again with a higher goal: at level 3 an
    // entry aiming for 3 is passed over, and a later one aiming for 6 is taken.
    [[nodiscard]] std::optional<std::uint32_t> nextTableArea(Queue const& queue) const {
        for (ResearchGoal const& goal : table_) {
            if (!goal.states.contains(aiState_)) continue;
            std::optional<std::uint32_t> const area = rules_.techAreaIndex(goal.techAreaName);
            if (!area || !rules_.canResearchNow(context_.state, own_, *area) || holds(queue, *area)) continue;
            if (targetLevel(goal, rules_.techAreas[*area]) > level(*area)) return area;
        }
        return std::nullopt;
    }

    AiContext& context_;
    Rules const& rules_;
    Empire const& own_;
    std::vector<ResearchGoal> const& table_;
    AiState aiState_;
};

// Compares areas and their order only; differences in other fields of an item do not cause a
// command.
bool sameAreas(Queue const& a, Queue const& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](ResearchItem const& x, ResearchItem const& y) { return x.area == y.area; });
}

}  // namespace

// The range is checked in 64 bits before the cast to 32, so an outsized number cannot wrap round
// to a valid area.
bool AiContext::isOpenArea(std::int64_t area) const noexcept {
    Empire const* const own = self();
    return own != nullptr && area >= 0 && static_cast<std::uint64_t>(area) < rules->techAreas.size() &&
           rules->canResearchNow(state, *own, static_cast<std::uint32_t>(area));
}

void AiContext::planResearch() {
    Empire const* const own = self();
    if (own == nullptr) return;
    // A table the loader found malformed counts as no table at all.
    static std::vector<ResearchGoal> const kNoTable;
    std::vector<ResearchGoal> const& table =
        aiData != nullptr && !aiData->researchInvalid ? aiData->research : kNoTable;
    ResearchChoice const choice(*this, *own, table);
    Queue queue = choice.unfinished();
    if (choice.worthExtending(queue)) {
        // The order matters: the sweepers' area goes in first, the table fills up behind it, and
        // the random draw acts only if both left the queue empty.
        choice.addMineSweeping(queue);
        choice.addFromTable(queue);
        choice.addRandomArea(queue);
    }
    ResearchState const& current = own->research;
    // A queue that is set to spend evenly or to repeat is sent again even with the same areas,
    // because the command also switches both settings off.
    if (current.spend_evenly == 0 && current.repeat == 0 && sameAreas(queue, current.queue)) return;
    cmd::SetResearch command;
    command.queue = std::move(queue);
    command.evenly = false;
    command.repeat = false;
    submitCommand(std::move(command));
}

}  // namespace vastrel::game::ai
