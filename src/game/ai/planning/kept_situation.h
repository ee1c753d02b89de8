#pragma once
// An empire's situation as its turn start reads it, kept for its orders
// planning later in the same round, where reading it again would give the
// same figures.
//
// Between the two readings a simultaneous turn changes, of all the analysis
// reads, only what the orders planning puts back or ranks anew: the turn
// start's own writes (the empire's AI state, memory and counters), the
// angers (which the orders planning ranks the foreign colonies by again from
// the snapshot taken before the turn start), the mark of the messages seen,
// and the claimed systems (which the orders planning sets back to those of
// the turn start). The turn drops the kept reading when anything more may
// have changed: a politics command other than a message or an answer, a
// message that acts when it is delivered, or rules hooks that may run then.

#include "game/ai/situation/situation.h"
#include "game/commands/records/command.h"
#include "game/model/ids.h"

#include <optional>
#include <span>

namespace vastrel::game::ai {

// While one stands on the thread for an empire, advanceAiState reads its
// situation with the colony targets listed (every other figure comes out as
// without them) and keeps it, and the orders planning of the empire with a
// turn start snapshot takes it instead of reading its own. Only with the
// planners' default seams: a recording fake sees every reading asked of it.
class SituationKeeping {
public:
    explicit SituationKeeping(EmpireId empire) noexcept;
    ~SituationKeeping();
    SituationKeeping(SituationKeeping const&) = delete;
    SituationKeeping& operator=(SituationKeeping const&) = delete;
};

// Whether a SituationKeeping stands for the empire (and the seams are the
// default ones).
[[nodiscard]] bool keepsSituationOf(EmpireId empire) noexcept;
void keepSituation(EmpireId empire, EmpireSituation const& situation);
// The kept reading of the empire, taken from the keeping; none when none is
// kept.
[[nodiscard]] std::optional<EmpireSituation> takeKeptSituation(EmpireId empire);
// The state may have changed in what the kept reading was read from.
void forgetKeptSituation() noexcept;

// A message or an answer: applied, it changes only the messages, the message
// counter and the sender's marks of messages sent, none of which the
// analysis reads; what it does happens when it is delivered.
[[nodiscard]] bool isMessageCommand(cmd::Command const& command) noexcept;
[[nodiscard]] bool onlyMessageCommands(std::span<cmd::Command const> commands) noexcept;

// Politics commands whose application writes nothing the analysis reads: a
// message or an answer, a demand carried out (the empire's lists of systems
// to leave or attack, its relations' demand counters and its intelligence
// queue) and a demand entry used (a relation's demand counter). What a
// carried-out demand means to the empire's relations happens later, when
// its answer is delivered.
[[nodiscard]] bool leavesSituationStanding(std::span<cmd::Command const> commands) noexcept;

}  // namespace vastrel::game::ai
