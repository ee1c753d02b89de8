// The relations between empires as the rest of the engine asks about them:
// contact, who is whose master, who may see a treaty, and the one reset.

#include "game/model/game_state.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// Null unless both ids name empires of the state, differ, and `from` keeps a
// relation toward `to`.
Relation const* relationToward(GameState const& state, EmpireId from, EmpireId to) noexcept {
    Empire const* const empire = state.findEmpire(from);
    // The id of `to` is looked up before its value serves as an index, so a value that names no
    // empire never reaches the cast below.
    if (empire == nullptr || state.findEmpire(to) == nullptr || from == to) return nullptr;
    auto const index = static_cast<std::size_t>(to.value);
    // A relations list may be shorter than the list of empires. A missing entry gives null, which
    // the callers here read as no contact and no treaty.
    return index < empire->relations.size() ? &empire->relations[index] : nullptr;
}

// Takes the null that relationToward may return, so a missing record counts as no treaty. It
// depends on the order of the Treaty values: what ranks at or below None is not in force.
bool inForce(Relation const* relation) noexcept {
    return relation != nullptr && relation->treaty > static_cast<std::uint8_t>(Treaty::None);
}

// Clears contact, treaty, dominance and the trade count, but leaves treaty_turn and last_war_turn
// as they stand.
void forget(Relation& relation) noexcept {
    relation.contact = 0;
    relation.treaty = static_cast<std::uint8_t>(Treaty::None);
    relation.dominant = 0;
    relation.trade_turns = 0;
}

}  // namespace

// Only a's own record is read, so the answer for (a, b) may differ from that for (b, a).
bool GameState::inContact(EmpireId a, EmpireId b) const noexcept {
    Relation const* const toward = relationToward(*this, a, b);
    return toward != nullptr && toward->contact != 0;
}

// The first empire in list order that both records confirm as master. If empire 2 holds
// Subjugation toward 0 with dominant 0, and 0's record toward 2 has dominant 1, the overlord of 2
// is 0.
EmpireId GameState::overlordOf(EmpireId empire) const noexcept {
    Empire const* const subject = findEmpire(empire);
    if (subject == nullptr) return EmpireId::none();
    // The index is both an empire id and a place in the relations list, so the loop stops at the
    // shorter of the two.
    std::size_t const count = std::min(empires.size(), subject->relations.size());
    for (std::size_t i = 0; i < count; ++i) {
        Relation const& toward = subject->relations[i];
        auto const treaty = static_cast<Treaty>(toward.treaty);
        // A nonzero flag on this side means the empire is itself the master in that treaty.
        if ((treaty != Treaty::Subjugation && treaty != Treaty::Protectorate) || toward.dominant != 0) continue;
        EmpireId const other{static_cast<std::int32_t>(i)};
        Relation const* const back = relationToward(*this, other, empire);
        if (back != nullptr && back->dominant != 0) return other;
    }
    return EmpireId::none();
}

// An empire under a Protectorate has an overlord too but is no subject here. Without an overlord
// relationToward gives null, and the answer is false.
bool GameState::isSubject(EmpireId empire) const noexcept {
    Relation const* const toward = relationToward(*this, empire, overlordOf(empire));
    return toward != nullptr && static_cast<Treaty>(toward->treaty) == Treaty::Subjugation;
}

bool GameState::seesTreatyBetween(EmpireId viewer, EmpireId a, EmpireId b) const noexcept {
    if (findEmpire(viewer) == nullptr || findEmpire(a) == nullptr || findEmpire(b) == nullptr) return false;
    if (viewer == a || viewer == b) return true;
    // An outsider needs a treaty of its own in force with either party, as its own records tell
    // it.
    return inForce(relationToward(*this, viewer, a)) || inForce(relationToward(*this, viewer, b));
}

void GameState::resetRelationsWith(EmpireId e) noexcept {
    Empire* const empire = findEmpire(e);
    if (empire == nullptr) return;
    auto const index = static_cast<std::size_t>(e.value);
    for (std::size_t i = 0; i < empires.size(); ++i) {
        if (i == index) continue;
        std::vector<Relation>& theirs = empires[i].relations;
        // Both directions are cleared in one pass, each against the length of its own list,
        // because the two may differ.
        if (index < theirs.size()) forget(theirs[index]);
        if (i < empire->relations.size()) forget(empire->relations[i]);
    }
}

}  // namespace vastrel::game
