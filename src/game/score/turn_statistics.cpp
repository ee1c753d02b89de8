// The first step of an empire's end of turn: its statistics history and,
// for a human empire, its player log record and the figures it saw.

#include "game/rules/rules.h"
#include "game/score/player_logs.h"
#include "game/score/statistics_sheet.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vastrel::game {

void TurnContext::recordTurnStatistics(EmpireId empire) {
    Empire* const record = state->findEmpire(empire);
    if (record == nullptr || !record->isAlive()) return;
    if (!record->isHuman()) {
        EmpireId const self[] = {empire};
        record->statistics.edit().push_back(statisticsOfEmpires(*rules, *state, self).front());
        return;
    }
    // Its own figures and those it may see of the others, in one pass.
    std::vector<OtherEmpireStats> seen = visibleStatistics(*rules, *state, empire);
    auto const own = std::find_if(seen.begin(), seen.end(),
                                  [&](OtherEmpireStats const& each) { return each.empire == empire; });
    record->statistics.edit().push_back(own != seen.end() ? own->stats : rules->empireStatistics(*state, empire));
    turnReports.push_back(buildPlayerLogFiles(*rules, *state, empire, seen));
    std::vector<OtherEmpireStats>& others = record->others_statistics.edit();
    others.insert(others.end(), std::make_move_iterator(seen.begin()), std::make_move_iterator(seen.end()));
}

}  // namespace vastrel::game
