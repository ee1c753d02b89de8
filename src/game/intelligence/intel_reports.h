#pragma once
// The reports of intelligence operations: the minister's voice, the evidence
// sentence that names an attacker, the two reports of an operation and the
// failure report. Every report goes to the turn log under "intelligence".

#include "game/diplomacy/event_texts.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"
#include "ruleset/tables/intel_project.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct TurnContext;

// "Intelligence Minister: " and the text.
[[nodiscard]] std::string ministerText(std::string_view text);

// " Evidence points to the {title}.", with its leading blank: appended to a
// victim's report, and what a message must hold to blame the empire.
[[nodiscard]] std::string evidenceText(std::string_view empireTitle);

// What one operation reports. The acting empire hears one of the project's
// source messages (or its fallback), the other empire one of its target
// messages (or its fallback) with `extraForOther` appended. Defense reports
// point the actor to its intelligence window.
struct IntelOperationReport {
    IntelProject const* project = nullptr;
    EmpireId actor;
    EmpireId other;
    EventTexts texts;
    std::string fallbackForActor;
    std::string fallbackForOther;
    std::string extraForOther;
    std::optional<Location> location;
    bool defense = false;
    std::vector<std::string> extraLines;  // each on a line of its own after the actor's text
};

// Draws, in order, the source message (two or more) and the target message
// (two or more) from `random`. An empire the state lacks hears nothing.
void reportIntelOperation(TurnContext& context, IntelOperationReport const& report, Random& random);

// "The operation failed: {reason}." to the empire that ran the project.
void reportIntelFailure(TurnContext& context, EmpireId empire, IntelProject const& project, std::string_view reason,
                        std::optional<Location> location);

}  // namespace vastrel::game
