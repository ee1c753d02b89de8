#pragma once
// Commands on research, intelligence, diplomatic messages and the decisions
// that computer players and the Politics minister record.

#include "game/commands/records/fields.h"
#include "game/model/ids.h"
#include "game/model/message.h"
#include "game/model/research.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::cmd {

// Replaces the research queue; progress is the engine's and is kept per area.
struct SetResearch {
    std::vector<ResearchProject> queue;
    bool evenly = true;
    bool repeat = false;

    friend bool operator==(SetResearch const&, SetResearch const&) = default;
};

struct SetIntel {
    std::vector<IntelProjectOrder> queue;
    bool evenly = true;
    bool repeat = false;

    friend bool operator==(SetIntel const&, SetIntel const&) = default;
};

// A message's text is at most kMaxMessageTextBytes and each of its packages
// at most kMaxPackageItems long, from computer players as from people.
inline constexpr std::size_t kMaxMessageTextBytes = 4096;
inline constexpr std::size_t kMaxPackageItems = 64;

// minister (here and in AnswerMessage) marks a message written by a computer
// player or a Politics minister, which skips the checks a human's message
// gets. Only the engine's own planners may set it: every command that enters
// from outside has it cleared by admitCommand (game/commands/dispatch/command_entry.h).
struct SendMessage {
    Message message;  // the engine fills in id, sender, dates and flags
    bool minister = false;

    friend bool operator==(SendMessage const&, SendMessage const&) = default;
};

struct AnswerMessage {
    std::uint32_t message = kNoIndex;  // a message id of the state
    bool accept = false;
    std::string text;
    bool minister = false;

    friend bool operator==(AnswerMessage const&, AnswerMessage const&) = default;
};

// A computer player goes to war without a declaration.
struct DecideWar {
    EmpireId target;

    friend bool operator==(DecideWar const&, DecideWar const&) = default;
};

// The Politics minister carries out an accepted demand.
struct CarryOutDemand {
    std::uint32_t demand = kNoIndex;  // a message id

    friend bool operator==(CarryOutDemand const&, CarryOutDemand const&) = default;
};

// The Politics minister uses up one entry of a demand list.
struct UseDemandEntry {
    std::uint8_t list = kDemandListWar;  // kDemandList...; carried as given
    EmpireId about;

    friend bool operator==(UseDemandEntry const&, UseDemandEntry const&) = default;
};

}  // namespace vastrel::game::cmd
