// The diplomacy planner's treaty decisions: whether to accept a treaty
// level, declare war or break a treaty. Each compares our anger with a
// threshold made of the race's values, which may each reach 2^31, so the
// thresholds are summed in 64 bits and saturate.

#include "game/ai/diplomacy/diplomacy_planner.h"

#include "game/commands/records/fields.h"
#include "game/numbers/saturating.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// These three questions steer the planner's harshest and friendliest steps toward one empire. In
// team mode the sides alone decide and neither anger nor dice are used. Otherwise modifiedLevel
// supplies the threshold for war and for breaking a treaty, while acceptsTreaty builds its own in
// a fixed order. Acceptance needs anger below its limit; the two hostile answers need anger at or
// above theirs. The hostile questions also roll dice and may submit a command, so asking one twice
// can give two answers.
constexpr std::uint8_t kWar = static_cast<std::uint8_t>(Treaty::War);
constexpr std::uint8_t kNonAggression = static_cast<std::uint8_t>(Treaty::NonAggression);

}  // namespace

// With a base of 40, 5 per other war and two strong wars the level is 40 + 2 * 5 = 50; the score
// modifiers then come on top. A relative score equal to strongerPlayerPercent already counts as
// stronger, while one equal to weakerPlayerPercent does not count as weaker.
std::int64_t DiplomacyPlanner::modifiedLevel(AngerModifiers const& block, EmpireId other,
                                             bool strongerCounts) const {
    std::int64_t const relative = relativeScore(other);
    std::int64_t level = saturatingAdd(saturatingMultiply(strongWars(), block.perOtherWar), block.baseAngerLevel);
    if (strongerCounts && relative >= block.strongerPlayerPercent)
        level = saturatingAdd(level, block.strongerPlayerAmount);
    if (relative < block.weakerPlayerPercent) level = saturatingAdd(level, block.weakerPlayerAmount);
    return level;
}

bool DiplomacyPlanner::acceptsTreaty(EmpireId other, std::uint8_t treaty) const {
    // Team mode answers before the treaty ceiling and the turns since war are looked at, so
    // neither can refuse a team mate.
    if (teamMode()) return onOurTeam(other);
    Relation const& toward = relationTo(other);
    if (treaty > static_cast<std::uint8_t>(politics_.highestAllowedTreaty) ||
        toward.turns_since_war < politics_.turnsSinceWarBeforeFriendlyTreaty || isMegaEvilEmpire(other))
        return false;
    std::int64_t const relative = relativeScore(other);
    AngerModifiers const& block = politics_.acceptTreaty;
    std::int64_t level = block.baseAngerLevel;
    if (treaty >= static_cast<std::uint8_t>(Treaty::TradeAlliance)) {
        // The level moves by one step for each treaty value above 6: a qualifying treaty of value
        // 8 with -5 per level changes it by 2 * -5 = -10.
        level = saturatingAdd(level, saturatingMultiply(std::int64_t{treaty} - 6,
                                                        politics_.acceptTreatyAngerPerHigherLevel));
    }
    // The minimum holds only for the base and treaty step. The war, turn and score modifiers below
    // may still take the level under it.
    level = std::max<std::int64_t>(level, politics_.acceptTreatyMinimumAngerChance);
    level = saturatingAdd(level, saturatingMultiply(strongWars(), block.perOtherWar));
    // This replaces the level reached so far instead of lowering it, so it must stay ahead of the
    // turn and score modifiers, which add to it.
    if (treaty >= static_cast<std::uint8_t>(Treaty::TradeAndResearchAlliance) &&
        toward.memory_counter < politics_.acceptTreatyMinimumTurnsFromLast)
        level = -1;
    if (planTurn() < 50) level = saturatingAdd(level, block.first50Turns);
    if (relative >= block.strongerPlayerPercent) level = saturatingAdd(level, block.strongerPlayerAmount);
    if (relative < block.weakerPlayerPercent) level = saturatingAdd(level, block.weakerPlayerAmount);
    std::int64_t limit = hasMegaEvilEmpire() ? saturatingAdd(level, 60) : level;
    // The two score refusals come after the bonus of 60 so that it cannot lift them: with a limit
    // of -1, an anger of 0 or more is refused.
    if (treaty == static_cast<std::uint8_t>(Treaty::Protectorate) && relative < politics_.protectorateScorePercent)
        limit = -1;
    if (treaty == static_cast<std::uint8_t>(Treaty::Subjugation) && relative < politics_.subjugationScorePercent)
        limit = -1;
    return toward.anger < limit;
}

bool DiplomacyPlanner::shouldDeclareWar(EmpireId other) {
    Relation const& toward = relationTo(other);
    if (toward.treaty == kWar) return false;
    if (teamMode()) return !onOurTeam(other);
    // A waiting war demand is tried before the dice and the anger. If the command is refused, the
    // decision goes on as if there were no demand.
    if (toward.war_list > 0 && context_.submitCommand(cmd::UseDemandEntry{cmd::kDemandListWar, other})) return true;
    if (d100() >= 50) return false;
    bool const mega = isMegaEvilEmpire(other);
    // Against the mega evil empire a high relative score does not change the threshold; the weaker
    // modifier still applies.
    std::int64_t threshold = modifiedLevel(politics_.declareWar, other, !mega);
    // A threshold of 70 becomes 30 against the mega evil empire and 130 against the others, which
    // turns our wars toward it.
    if (hasMegaEvilEmpire()) threshold = saturatingAdd(threshold, mega ? -40 : 60);
    return angerToward(other) >= threshold;
}

bool DiplomacyPlanner::shouldBreakTreaty(EmpireId other) {
    Relation const& toward = relationTo(other);
    // Treaties are compared by their numeric order, so those below Non Aggression, war among them,
    // leave nothing to break.
    if (toward.treaty < kNonAggression) return false;
    if (teamMode()) return !onOurTeam(other);
    if (toward.break_list > 0 && context_.submitCommand(cmd::UseDemandEntry{cmd::kDemandListBreak, other}))
        return true;
    if (d100() >= 50) return false;
    std::int64_t threshold = modifiedLevel(politics_.breakTreaty, other, true);
    // A threshold of 70 becomes 50 for the mega evil empire and 130 for the others.
    if (hasMegaEvilEmpire()) threshold = saturatingAdd(threshold, isMegaEvilEmpire(other) ? -20 : 60);
    return angerToward(other) >= threshold;
}

}  // namespace vastrel::game::ai
