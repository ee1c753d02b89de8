// The diplomacy planner's own initiatives toward one empire, in four stages:
// war, a broken treaty, a treaty proposal, then a demand, a request or a
// greeting.

#include "game/ai/diplomacy/diplomacy_planner.h"
#include "game/ai/situation/seen_vehicles.h"

#include "game/commands/records/fields.h"
#include "game/diplomacy/message_types.h"
#include "game/numbers/saturating.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game::ai {
namespace {

// Turns our standing toward one empire into at most one kind of approach, with the harshest tried
// first. takeInitiative leads; each stage either ends the attempt or lets the next one look.
// Proposals compare anger with a computed threshold and then pick a level from the race's list,
// while demands come from remembered offences, shared systems and the treaties of third empires.
// Most stages roll dice as they go, so changing the order of the tests also changes which rolls
// later choices get.
constexpr std::uint8_t kNoTreaty = static_cast<std::uint8_t>(Treaty::None);

bool atLeast(std::uint8_t treaty, Treaty level) noexcept { return treaty >= static_cast<std::uint8_t>(level); }
bool is(std::uint8_t treaty, Treaty level) noexcept { return treaty == static_cast<std::uint8_t>(level); }

// Reads the record that `from` keeps about `toward`, not the reverse. An unknown empire or an
// index outside its list gives no treaty; a negative id becomes a very large unsigned index and
// fails the size test too.
std::uint8_t treatyBetween(GameState const& state, EmpireId from, EmpireId toward) {
    Empire const* const empire = state.findEmpire(from);
    auto const index = static_cast<std::size_t>(static_cast<std::uint32_t>(toward.value));
    return empire != nullptr && index < empire->relations.size() ? empire->relations[index].treaty : kNoTreaty;
}

// Per system id: whether the empire has a colony there.
std::vector<bool> colonySystems(GameState const& state, EmpireId owner) {
    // One entry per system, so a system id serves directly as the index.
    std::vector<bool> systems(state.galaxy.systems.size(), false);
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != owner) continue;
        Object const* const planet = state.findObject(colony->planet);
        // The system must be found before its id is used as an index; a colony whose planet or
        // system is unknown is left out.
        if (planet != nullptr && state.findSystem(planet->system) != nullptr)
            systems[static_cast<std::size_t>(planet->system.value)] = true;
    }
    return systems;
}

// Per system id: whether a vehicle of `owner` that `viewer`'s sensors show
// is there.
std::vector<bool> shownVehicleSystems(GameState const& state, Empire const& viewer, EmpireId owner) {
    // Sized like the colony map, so that drawSharedSystem can compare the two entry by entry.
    std::vector<bool> systems(state.galaxy.systems.size(), false);
    for (Vehicle const* const vehicle : seenVehicles(state, viewer.knowledge.seen_vehicles)) {
        if (vehicle->owner != owner || state.findSystem(vehicle->location.system) == nullptr)
            continue;
        systems[static_cast<std::size_t>(vehicle->location.system.value)] = true;
    }
    return systems;
}

}  // namespace

// True means that a declaration, a treaty break or a proposal was sent, and run then leaves this
// empire for the turn where it checks the result. The later stages are reached only when no war or
// break was chosen.
bool DiplomacyPlanner::takeInitiative(EmpireId other) {
    if (shouldDeclareWar(other)) {
        // The mega evil empire gets its own set of speeches; the others get the set named after
        // the message type. Both leave the tone to be worked out from the relative score.
        bool const sent = isMegaEvilEmpire(other)
                              ? sendMessage(other, kMessageDeclareWar, "Mega Evil Declarations", kNoTreaty,
                                            EmpireId::none(), -1, {}, {}, kWorkOutTone, std::nullopt)
                              : sendStandardMessage(other, kMessageDeclareWar, kNoTreaty, EmpireId::none(), -1);
        if (sent) return true;
        // Without words for it, the race goes to war all the same.
        static_cast<void>(context_.submitCommand(cmd::DecideWar{other}));
        return false;
    }
    if (shouldBreakTreaty(other))
        return sendStandardMessage(other, kMessageBreakTreaty, treatyWith(other), EmpireId::none(), -1);
    // A subject skips proposals but may still make demands. For the others an empty result means
    // that no proposal was attempted and demands may follow, while false means that sending failed
    // and ends the attempt.
    if (!isSubject()) {
        if (std::optional<bool> const proposed = proposeTreaty(other)) return *proposed;
    }
    return demandOrRequest(other);
}

// `ok` marks a proposal that has a reason beyond the dice: a team mate, or a peace demand whose
// command went through. It gets past the waiting time, the chance roll and the anger test, but
// propose must still find a level to offer.
std::optional<bool> DiplomacyPlanner::proposeTreaty(EmpireId other) {
    bool const team = teamMode();
    bool sameTeam = false;
    bool ok = false;
    if (team) {
        sameTeam = onOurTeam(other);
        ok = sameTeam;
    } else if (relationTo(other).peace_list > 0) {
        // Submitting the command uses the demand entry even if no suitable treaty level is found
        // afterwards.
        ok = context_.submitCommand(cmd::UseDemandEntry{cmd::kDemandListPeace, other});
    }
    std::int64_t constexpr kPlainThreshold = 50;
    // Used where no threshold has been worked out, so the level is then chosen against a fixed 50.
    auto const onlyWhenAsked = [&]() -> std::optional<bool> {
        if (ok) return propose(other, kPlainThreshold, sameTeam);
        return std::nullopt;
    };
    // Two computer players need not wait after a war. As soon as either side is human, the waiting
    // time applies, unless team mode or a mega evil empire lifts it.
    bool const considered = (!us().isHuman() && !isHuman(other)) || team || hasMegaEvilEmpire() ||
                            relationTo(other).turns_since_war >= politics_.turnsSinceWarBeforeFriendlyTreaty;
    if (!considered) return onlyWhenAsked();
    // A mega evil empire makes the others three times as likely to approach each other: a setting
    // of 10 percent passes on rolls below 30 instead of below 10.
    std::int64_t const chances = hasMegaEvilEmpire() && !isMegaEvilEmpire(other) ? 3 : 1;
    // Rolled before team mode is tested, so the random sequence moves on even where the roll
    // cannot matter.
    std::int32_t const roll = d100();
    if (!(roll < saturatingMultiply(chances, politics_.proposeTreatyPercentPerTurn) || team)) return onlyWhenAsked();
    std::int64_t const threshold = proposalThreshold(other);
    std::int32_t const anger = angerToward(other);
    // Anger equal to the threshold still passes. Above it only a proposal with `ok` goes on.
    if (anger > threshold) {
        if (ok) return propose(other, threshold, sameTeam);
        return std::nullopt;
    }
    // From 71 upward a passing anger needs a second roll of at least 50, unless `ok` is set. An
    // anger of 70 is proposed to at once.
    if (anger < 71) return propose(other, threshold, sameTeam);
    std::int32_t const second = d100();
    if (ok || second >= 50) return propose(other, threshold, sameTeam);
    return std::nullopt;
}

// In team mode 101 stands for a team mate and -1 for everyone else, so the usual anger test lets
// the first through and stops an anger of 0 or more toward the second.
std::int64_t DiplomacyPlanner::proposalThreshold(EmpireId other) const {
    if (teamMode()) return onOurTeam(other) ? 101 : -1;
    std::int64_t threshold = modifiedLevel(politics_.proposeTreaty, other, true);
    if (planTurn() <= 49) threshold = saturatingAdd(threshold, politics_.proposeTreaty.first50Turns);
    // For the mega evil empire the computed value is dropped altogether; for the others 30 becomes
    // 100, which favours treaties among its rivals.
    if (hasMegaEvilEmpire()) threshold = isMegaEvilEmpire(other) ? -1 : saturatingAdd(threshold, 70);
    return threshold;
}

// An empty result means that there is nothing higher to offer, so takeInitiative can go on to
// demands. A team mate is offered Partnership directly, without regard to the highest allowed
// treaty or the threshold.
std::optional<bool> DiplomacyPlanner::propose(EmpireId other, std::int64_t threshold, bool sameTeam) {
    std::uint8_t const current = treatyWith(other);
    std::optional<std::uint8_t> level;
    if (sameTeam) {
        if (is(current, Treaty::Partnership)) return std::nullopt;
        level = static_cast<std::uint8_t>(Treaty::Partnership);
    } else {
        std::int32_t const anger = angerToward(other);
        auto const highest = static_cast<std::uint8_t>(politics_.highestAllowedTreaty);
        // The last entry that qualifies wins.
        for (TreatyProposal const& entry : politics_.proposeTreatyTypes) {
            auto const treaty = static_cast<std::uint8_t>(entry.treaty);
            // Only a step up within the allowed maximum qualifies. With a threshold of 60 and an
            // entry set 20 below it, an anger of 40 qualifies and 41 does not. The order of the
            // race's list matters, since a later entry replaces an earlier one even if its treaty
            // is lower.
            if (treaty <= highest && treaty > current &&
                anger <= saturatingSubtract(threshold, entry.angerLevelBelowComputed))
                level = treaty;
        }
    }
    if (!level) return std::nullopt;
    return sendStandardMessage(other, kMessageProposeTreaty, *level, EmpireId::none(), -1);
}

// Every path returns false, also after a message was submitted, so the caller cannot tell from the
// result whether anything was said.
bool DiplomacyPlanner::demandOrRequest(EmpireId other) {
    if (d100() > 24) return false;
    if (std::optional<Demand> const demand = chooseDemand(other)) {
        // A demand the race will not send to this side still ends the attempt; no other one is
        // chosen in its place.
        if (willSendTo(demand->type, other)) sendRequest(other, demand->type, demand->third, demand->system);
        return false;
    }
    std::uint8_t const treaty = treatyWith(other);
    if (is(treaty, Treaty::War)) {
        Relation const& toward = relationTo(other);
        // Widened before adding, so two large counters cannot overflow the sum.
        std::int64_t const battles = std::int64_t{toward.memory_value5} + std::int64_t{toward.memory_value6};
        // The surrender demand needs a total of at least two as well as the roll, which is made
        // even when the total is too low.
        if (d100() <= 32 && battles >= 2) sendRequest(other, kMessageDemandSurrender, EmpireId::none(), -1);
    } else if (atLeast(treaty, Treaty::TradeAlliance)) {
        if (d100() <= 9)
            sendMessage(other, kMessageGeneral, "Send General Message", kNoTreaty, EmpireId::none(), -1, {}, {},
                        kNeutralTone, std::nullopt);
    }
    return false;
}

// The first demand that fits wins. Remembered attacks and espionage need no dice; each later kind
// has its own roll, made only when the ones before it gave nothing. None of this looks at whether
// the race is willing to send the demand; the caller checks that.
std::optional<DiplomacyPlanner::Demand> DiplomacyPlanner::chooseDemand(EmpireId other) {
    Relation const& toward = relationTo(other);
    // Attacked in one of our claims: where the battle was.
    if (toward.first_memory_flag != 0)
        return Demand{kMessageDemandStopAttacks, EmpireId::none(), toward.remembered_turn};
    if (toward.second_memory_flag != 0) return Demand{kMessageDemandStopEspionage, EmpireId::none(), -1};
    GameState const& state = context_.state;
    if (d100() <= 19) {
        std::vector<bool> const ours = colonySystems(state, context_.empire);
        // Ships count only where our sensors show them, so the demand gives away no knowledge we
        // lack.
        if (auto const system = drawSharedSystem(ours, shownVehicleSystems(state, us(), other)))
            return Demand{kMessageDemandRemoveShips, EmpireId::none(), *system};
    }
    if (d100() <= 19) {
        std::vector<bool> const ours = colonySystems(state, context_.empire);
        if (auto const system = drawSharedSystem(ours, colonySystems(state, other)))
            return Demand{kMessageDemandRemoveColonies, EmpireId::none(), *system};
    }
    std::uint8_t const treaty = treatyWith(other);
    // The treaty is tested first, so no roll is spent on an empire that is not close enough to be
    // asked.
    if (atLeast(treaty, Treaty::TradeAlliance) && d100() <= 19) {
        if (auto demand = thirdEmpireRequest(other)) return demand;
    }
    if (atLeast(treaty, Treaty::MilitaryAlliance)) {
        if (d100() <= 19) {
            if (auto demand = peaceRequest(other)) return demand;
        }
        if (d100() <= 19) {
            if (auto demand = attackRequest(other)) return demand;
        }
    }
    return std::nullopt;
}

// Goes through the shared systems in id order and takes each with a chance of one in three, so low
// ids are favoured: the first is taken in 1/3 of cases, the second in 2/3 * 1/3 = 2/9. With two
// shared systems, 4/9 of the draws give none.
std::optional<std::int32_t> DiplomacyPlanner::drawSharedSystem(std::vector<bool> const& ours,
                                                               std::vector<bool> const& theirs) {
    std::size_t const count = std::min(ours.size(), theirs.size());
    for (std::size_t system = 0; system < count; ++system) {
        if (ours[system] && theirs[system] && context_.uniformBelow(3) == 0) return static_cast<std::int32_t>(system);
    }
    return std::nullopt;
}

// Takes the first empire in the state's order that is on good terms with `other` and on bad terms
// with us; no dice are involved.
std::optional<DiplomacyPlanner::Demand> DiplomacyPlanner::thirdEmpireRequest(EmpireId other) const {
    GameState const& state = context_.state;
    for (Empire const& third : state.empires) {
        if (third.id == other || third.id == context_.empire) continue;
        std::uint8_t const ours = treatyWith(third.id);
        if (!atLeast(treatyBetween(state, other, third.id), Treaty::TradeAlliance)) continue;
        if (!is(ours, Treaty::War) && !is(ours, Treaty::NonIntercourse)) continue;
        // Joining a war is asked only of a military ally, and only when we are at war with the
        // third empire ourselves. Otherwise the request is to break the treaty.
        bool const joinWar = atLeast(treatyWith(other), Treaty::MilitaryAlliance) && is(ours, Treaty::War);
        return Demand{joinWar ? kMessageRequestDeclareWar : kMessageRequestBreakTreaty, third.id, -1};
    }
    return std::nullopt;
}

std::optional<DiplomacyPlanner::Demand> DiplomacyPlanner::peaceRequest(EmpireId other) const {
    GameState const& state = context_.state;
    for (Empire const& third : state.empires) {
        if (third.id == other || third.id == context_.empire) continue;
        // We speak up for our own ally: the third empire must be at least a military ally of ours,
        // and the record `other` keeps must show war with it.
        if (atLeast(treatyWith(third.id), Treaty::MilitaryAlliance) &&
            is(treatyBetween(state, other, third.id), Treaty::War))
            return Demand{kMessageRequestMakePeace, third.id, -1};
    }
    return std::nullopt;
}

std::optional<DiplomacyPlanner::Demand> DiplomacyPlanner::attackRequest(EmpireId other) const {
    GameState const& state = context_.state;
    std::vector<BattleRecord> const& battles = state.battles;
    // Held in 64 bits so that the turn before can be computed without overflow.
    std::int64_t const turn = state.turn;
    // Searched from the back, so the battle stored last is found first. Only battles of this turn
    // or the one before, with us among the participants, count.
    auto const newest = std::find_if(battles.rbegin(), battles.rend(), [&](BattleRecord const& battle) {
        std::vector<EmpireId> const& sides = battle.participants;
        return (battle.turn == turn || std::int64_t{battle.turn} == turn - 1) &&
               std::find(sides.begin(), sides.end(), context_.empire) != sides.end();
    });
    if (newest == battles.rend()) return std::nullopt;
    std::optional<EmpireId> enemy;
    // Of the other participants the one with the highest id is taken: with us as 2 beside 4 and 7,
    // the enemy is 7.
    for (EmpireId const side : newest->participants) {
        if (side != context_.empire && (!enemy || side.value > enemy->value)) enemy = side;
    }
    // If that one is `other` itself the request is dropped; the remaining participants are not
    // tried.
    if (!enemy || *enemy == other || enemy->isNone()) return std::nullopt;
    return Demand{kMessageRequestAttackEmpire, *enemy, newest->location.system.value};
}

}  // namespace vastrel::game::ai
