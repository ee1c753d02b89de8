// What treaties do every turn for the empire whose turn ends: pairs that
// disagree fall back to no treaty, a master reads its subjects' designs, the
// trade step pays, Partners share their charts and designs, and the trade
// counters advance.

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace vastrel::game {
namespace {

// Relations are indexed by empire id. A list too short for `to` grows to one entry per empire, so
// even a lookup can change `from` and end the life of references taken earlier from the same list.
Relation& relation(GameState& state, Empire& from, EmpireId to) {
    auto const index = static_cast<std::size_t>(to.value);
    if (from.relations.size() <= index) from.relations.resize(state.empires.size());
    return from.relations[index];
}

std::string titleOf(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empireTitle(*empire) : std::string{"an unknown empire"};
}

void repairTreaties(GameState& state, EmpireId self) {
    for (Empire& other : state.empires) {
        if (other.id == self || !other.isAlive()) continue;
        Relation& ours = relation(state, *state.findEmpire(self), other.id);
        // The two references lie in the lists of different empires, so growing one list cannot
        // leave the other reference dangling. This relies on `self` being skipped above.
        Relation& theirs = relation(state, other, self);
        if (ours.treaty == theirs.treaty) continue;
        // Both sides are reset so that the pair agrees again: with Partnership on one side and
        // None on the other, each ends at None with a trade counter of 0. Pairs whose treaties
        // match are left alone, even if their other fields differ.
        for (Relation* side : {&ours, &theirs}) {
            side->treaty = static_cast<std::uint8_t>(Treaty::None);
            side->dominant = 0;
            side->trade_turns = 0;
        }
    }
}

void learnSubjectDesigns(Rules const& rules, GameState& state, EmpireId self) {
    for (Empire const& subject : state.empires) {
        if (subject.id == self || !subject.isAlive()) continue;
        Relation const& ours = relation(state, *state.findEmpire(self), subject.id);
        // The treaty alone does not tell who rules; a nonzero `dominant` on our side marks us as
        // the master.
        if (static_cast<Treaty>(ours.treaty) != Treaty::Subjugation || ours.dominant == 0) continue;
        EmpireKnowledge& knowledge = state.findEmpire(self)->knowledge;
        for (std::int32_t const id : subject.designs) {
            if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
            Design const& design = state.designs[static_cast<std::size_t>(id)];
            // A design already seen keeps its recorded turn, and one the subject cannot build now
            // is passed over until a later step finds it buildable.
            if (knowledge.hasSeenDesign(id) || !rules.canBuildDesign(subject, design)) continue;
            knowledge.markDesignSeen(id, design.created_turn);
        }
    }
}

// One partner's knowledge flows to the empire; the partner's own step sends
// the other way.
void shareWithPartner(TurnContext& context, EmpireId self, Empire const& partner) {
    GameState& state = *context.state;
    EmpireKnowledge& ours = state.findEmpire(self)->knowledge;
    EmpireKnowledge const& theirs = partner.knowledge;
    // The loop below indexes both lists by the partner's size, so ours must be at least as long.
    // Added systems start unexplored and can still count as new.
    if (ours.systems_explored.size() < theirs.systems_explored.size()) {
        ours.systems_explored.resize(theirs.systems_explored.size(), 0);
    }
    std::int32_t newlyExplored = 0;
    for (std::size_t i = 0; i < theirs.systems_explored.size(); ++i) {
        if (theirs.systems_explored[i] != 0 && ours.systems_explored[i] == 0) {
            ours.systems_explored[i] = 1;
            ++newlyExplored;
        }
    }
    if (ours.objects_known.size() < theirs.objects_known.size()) {
        ours.objects_known.resize(theirs.objects_known.size(), 0);
    }
    for (std::size_t i = 0; i < theirs.objects_known.size(); ++i) {
        if (theirs.objects_known[i] != 0) ours.objects_known[i] = 1;
    }
    // Only systems count towards the message: objects learned alone arrive silently, and unchanged
    // charts post nothing on later turns.
    if (newlyExplored > 0) {
        context.postMessage(self, static_cast<std::int32_t>(LogCategory::Miscellaneous), "New System Maps Available",
                            core::format("The {} has shared its star charts with us.", titleOf(state, partner.id)),
                            std::nullopt, "GiftReceived");
    }
    for (SeenDesign const& seen : theirs.seen_designs) {
        if (seen.design < 0 || static_cast<std::size_t>(seen.design) >= state.designs.size()) continue;
        if (state.designs[static_cast<std::size_t>(seen.design)].owner == self) continue;
        ours.markDesignSeen(seen.design, seen.turn);
    }
}

}  // namespace

void TurnContext::diplomacyEndOfTurn(EmpireId empire) {
    Empire const* const self = state->findEmpire(empire);
    if (self == nullptr || !self->isAlive()) return;
    // Runs first so that the steps below work from treaties on which both sides agree.
    repairTreaties(*state, empire);
    learnSubjectDesigns(*rules, *state, empire);
    // Income before the counters below rise.
    tradePhase(empire);
    for (std::size_t i = 0; i < state->empires.size(); ++i) {
        Empire const& partner = state->empires[i];
        if (partner.id == empire || !partner.isAlive()) continue;
        if (static_cast<Treaty>(relation(*state, *state->findEmpire(empire), partner.id).treaty) !=
            Treaty::Partnership) {
            continue;
        }
        shareWithPartner(*this, empire, partner);
    }
    for (Empire const& other : state->empires) {
        if (other.id == empire || !other.isAlive()) continue;
        Relation& toward = relation(*state, *state->findEmpire(empire), other.id);
        // The counter rises whatever the treaty, and only on this empire's side. Adding in 64 bits
        // lets 2147483647 stay where it is instead of overflowing.
        toward.trade_turns = static_cast<std::int32_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(toward.trade_turns) + 1, std::numeric_limits<std::int32_t>::max()));
    }
}

}  // namespace vastrel::game
