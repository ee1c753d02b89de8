/*
 * Holds at most one empire's reading in a slot of the current thread, open while a
 * SituationKeeping lives. keepSituation fills it, takeKeptSituation empties it, and both do
 * nothing for another empire.
 */
#include "game/ai/planning/kept_situation.h"

#include "game/ai/planning/planner_seams.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <variant>

namespace vastrel::game::ai {
namespace {

struct Keeping {
    EmpireId empire = EmpireId::none();
    std::optional<EmpireSituation> kept;
};

thread_local Keeping keeping;

}  // namespace

SituationKeeping::SituationKeeping(EmpireId empire) noexcept {
    keeping.empire = empire;
    keeping.kept.reset();
}

// Clears the slot instead of restoring an earlier one, so keepings on one thread must not be
// nested.
SituationKeeping::~SituationKeeping() {
    keeping.empire = EmpireId::none();
    keeping.kept.reset();
}

bool keepsSituationOf(EmpireId empire) noexcept {
    if (keeping.empire.isNone() || keeping.empire != empire) return false;
    PlannerSeams& seams = plannerSeams();
    // typeid of the reference gives the object's actual class, so a class derived from
    // PlannerSeams does not match.
    return typeid(seams) == typeid(PlannerSeams);
}

void keepSituation(EmpireId empire, EmpireSituation const& situation) {
    if (keepsSituationOf(empire)) keeping.kept = situation;
}

std::optional<EmpireSituation> takeKeptSituation(EmpireId empire) {
    if (!keepsSituationOf(empire) || !keeping.kept) return std::nullopt;
    std::optional<EmpireSituation> taken = std::move(keeping.kept);
    // A moved-from optional still counts as holding a value, so it must be reset.
    keeping.kept.reset();
    return taken;
}

void forgetKeptSituation() noexcept { keeping.kept.reset(); }

bool isMessageCommand(cmd::Command const& command) noexcept {
    return std::holds_alternative<cmd::SendMessage>(command) || std::holds_alternative<cmd::AnswerMessage>(command);
}

bool onlyMessageCommands(std::span<cmd::Command const> commands) noexcept {
    // An empty list passes, here and in leavesSituationStanding.
    return std::ranges::all_of(commands, isMessageCommand);
}

bool leavesSituationStanding(std::span<cmd::Command const> commands) noexcept {
    return std::ranges::all_of(commands, [](cmd::Command const& command) {
        return isMessageCommand(command) || std::holds_alternative<cmd::CarryOutDemand>(command) ||
               std::holds_alternative<cmd::UseDemandEntry>(command);
    });
}

}  // namespace vastrel::game::ai
